// How a block is cut into runs of one polyphase branch, for both levels and all element types.
//
// A period takes downFactor inputs and gives upFactor outputs. Branch p has the taps h[p],
// h[p + upFactor], ..., and an output's place in the period decides which branch it uses. A
// single-rate filter has one branch. A Record is a FirTapState or a FirState.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/memory.h"
#include "vek/fir.h"

namespace vek {

struct FirRates {
  int upFactor = 1, upPhase = 0, downFactor = 1, downPhase = 0;

  bool IsMultiRate() const { return upFactor > 1 || downFactor > 1; }

  // The number of earlier inputs that a block needs.
  int HistoryLen(int tapsLen) const {
    return IsMultiRate() ? DivideUp(tapsLen, upFactor) : tapsLen - 1;
  }

  template <class Record>
  void StoreIn(Record& record) const {
    record.upFactor = upFactor;
    record.upPhase = upPhase;
    record.downFactor = downFactor;
    record.downPhase = downPhase;
    record.isMultiRate = IsMultiRate();
  }
};

// A low-level record whose taps are not yet in working form. The array is written only on request.
inline FirTapState NewTapState(const void* taps, int tapsLen, FirRates rates) {
  FirTapState state = {};
  state.taps = const_cast<void*>(taps);
  state.tapsLen = tapsLen;
  rates.StoreIn(state);
  return state;
}

// A 16-bit FirState counts in its tapsLen the zeros that follow the caller's taps.
inline int CallerTapsLen(const FirTapState& record) { return record.tapsLen; }
inline int CallerTapsLen(const FirState& record) { return record.callerTapsLen; }

template <class Record>
int HistoryLen(const Record& record) {
  return FirRates{.upFactor = record.upFactor, .downFactor = record.downFactor}.HistoryLen(
      CallerTapsLen(record));
}

// How many of a block's periods to join with the history: those that reach back into it, rounded
// up for a single-rate filter to a count that keeps the widest kernels busy.
inline Index HeadPeriods(const FirTapState& record, Index periods) {
  constexpr std::int64_t kWidest = 32;
  const int history = HistoryLen(record);
  const std::int64_t head = record.isMultiRate ? DivideUp(history, record.downFactor)
                                               : DivideUp(history, kWidest) * kWidest;
  return static_cast<Index>(std::min<std::int64_t>(periods, head));
}

// Calls visit(k, place) for each tap h[k]. In filtering order the branches follow one another,
// each reversed, so that taps and samples in time order run the same way.
template <class Record, class Visit>
void ForEachTapPlace(const Record& record, Visit visit) {
  const int len = record.tapsLen, up = record.upFactor;
  int place = 0;
  for (int branch = 0; branch < std::min(up, len); ++branch) {
    for (int j = DivideUp(len - branch, up); j-- > 0; ++place) {
      if (const int k = branch + j * up; k < CallerTapsLen(record)) visit(k, place);
    }
  }
}

// One output of a period.
struct FirPhase {
  int output;  // Its place in the period.
  int branch;
  int taps;    // The length of the branch, which may be 0.
  int block;   // Where the branch starts in filtering order.
  int newest;  // The last input that it reads; -1 is the one before the period.
};

template <class Record, class Visit>
void WalkPhases(const Record& record, Visit visit) {
  const int up = record.upFactor, shortest = record.tapsLen / up, longer = record.tapsLen % up;
  const int wholeStep = record.downFactor / up, partStep = record.downFactor % up;
  const int start = record.downPhase - record.upPhase;
  std::int64_t newest = start < 0 ? -1 : start / up, position = start - newest * up;
  for (int i = 0; i < up; ++i) {
    const auto branch = static_cast<int>(position);
    visit(FirPhase{i, branch, shortest + (branch < longer),
                   branch * shortest + std::min(branch, longer), static_cast<int>(newest)});
    newest += wholeStep;
    position += partStep;
    if (position >= up) position -= up, ++newest;
  }
}

inline void FirBuildPhaseTable(FirState& state) {
  const int longest = DivideUp(state.tapsLen, state.upFactor);
  WalkPhases(state, [&](FirPhase p) {
    state.phaseTable[p.output] = {p.branch, p.taps, longest - p.taps + p.newest + 1, p.block};
  });
}

template <class Visit>
void ForEachPhase(const FirTapState& record, Visit visit) {
  WalkPhases(record, visit);
}

// The zeros in front of every branch of a 16-bit record are left out.
template <class Visit>
void ForEachPhase(const FirState& state, Visit visit) {
  const int longest = DivideUp(state.tapsLen, state.upFactor);
  const int zeros = longest - DivideUp(state.callerTapsLen, state.upFactor);
  const FirPhaseEntry singleRate = {0, longest, 1, 0};
  const FirPhaseEntry* table = state.isMultiRate ? state.phaseTable : &singleRate;
  for (int i = 0; i < state.upFactor; ++i) {
    const FirPhaseEntry& e = table[i];
    visit(FirPhase{i, e.phase, e.phaseTaps - zeros, e.blockOffset + zeros,
                   e.inputOffset - 1 - (longest - e.phaseTaps)});
  }
}

// Every branch passes over the same inputs, so a run is kept short enough to stay in the cache.
inline constexpr Index kLongestFirRun = 512;

// Covers the periods from `first` to `end`, whose inputs start at x and follow their history, with
// calls of kernel(phase, newest, first, count): the outputs of `phase` in `count` periods, of which
// the first reads up to the input at `newest`.
template <class Record, class S, class Kernel>
void ForEachRun(const Record& record, const S* x, Index first, Index end, Kernel kernel) {
  while (first < end) {
    const Index count = std::min(end - first, kLongestFirRun);
    ForEachPhase(record, [&](FirPhase phase) { kernel(phase, x + phase.newest, first, count); });
    x += count * record.downFactor;
    first += count;
  }
}

// The same for a whole block. The inputs of its first `head` periods are copied to `room`, which
// the history precedes; the others, which must not reach back beyond src, are read in place.
template <class Record, class S, class Kernel>
void ForEachRunOfBlock(const Record& record, S* room, Index head, const S* src, Index periods,
                       Kernel kernel) {
  const Index joined = head * record.downFactor;
  FastCopy(room, src, joined);
  ForEachRun(record, room, 0, head, kernel);
  ForEachRun(record, src + joined, head, periods, kernel);
}

}  // namespace vek
