// The life of a high-level FIR record, and its delay line, for all element types.
//
// The buffer holds the delay line, oldest first, and room for inputs behind it. Single samples
// slide a window through the buffer, so that the line moves only when the room is used up.
#pragma once

#include <climits>

#include "fir/checks.h"
#include "fir/delay_line.h"
#include "fir/polyphase.h"

namespace vek {

// What a record's tapsLen, dlyLen and workLen are to be, if they fit.
struct FirLengths {
  std::int64_t taps, dly, work;
};

// A 16-bit record holds the place of its window as an index, the others as a pointer.
template <class S>
S* FirWindow(const FirState& state) {
  return std::same_as<S, short> ? static_cast<S*>(state.buf) + state.pos
                                : static_cast<S*>(state.window);
}

template <class S>
void PlaceFirWindow(FirState& state, S* window) {
  if constexpr (std::same_as<S, short>) {
    state.pos = static_cast<int>(window - static_cast<S*>(state.buf));
  } else {
    state.window = window;
  }
}

// The end of the delay line, which the caller's taps reach and the caller exchanges.
template <class S>
S* FirHistory(const FirState& state) {
  return FirWindow<S>(state) + (state.dlyLen - HistoryLen(state));
}

// Releases an earlier set-up and makes a new one, all but the values of the taps. On a failure it
// reports at `site` and leaves the record unset.
template <class S, class T>
bool FirSetupState(const Site& site, int tapsLen, FirLengths lengths, const S* dlyVals,
                   FirRates rates, FirState& state) {
  if (IsSetUp(state)) vekFirFree(&state);
  state = {};
  rates.StoreIn(state);
  const std::int64_t bufLen = lengths.dly + lengths.work;
  const int phases = state.isMultiRate ? rates.upFactor : 0;

  Buffer<T> taps;
  Buffer<S> buf;
  Buffer<FirPhaseEntry> table;
  if (std::max({std::uint64_t{sizeof(T)} * lengths.taps, std::uint64_t{sizeof(S)} * bufLen,
                std::uint64_t{sizeof(FirPhaseEntry)} * phases}) <= INT_MAX) {
    taps = Buffer<T>(lengths.taps);
    buf = Buffer<S>::Zeroed(bufLen);
    if (phases) table = Buffer<FirPhaseEntry>(phases);
  }
  if (site.Refuses(!taps || !buf || (phases && !table), "Allocation failure",
                   VEK_STATUS_OUT_OF_MEMORY)) {
    return false;
  }
  state.self = &state;
  state.callerTapsLen = tapsLen;
  state.tapsLen = static_cast<int>(lengths.taps);
  state.dlyLen = static_cast<int>(lengths.dly);
  state.workLen = static_cast<int>(lengths.work);
  if constexpr (!std::same_as<S, short>) {
    state.tapsLen8 = tapsLen / 8 * 8;
    state.window = buf.get();
    state.workEnd = buf.get() + state.workLen;
  }
  state.buf = buf.release();
  state.taps = taps.release();
  state.phaseTable = table.release();
  FastCopy(FirHistory<S>(state), dlyVals, HistoryLen(state));
  if (phases) FirBuildPhaseTable(state);
  return true;
}

template <class S>
void SetFirDlyl(const Checks& checks, const S* dlyVals, FirState* state) {
  if (RefusesFirState(checks, state)) return;
  CopyOrClear(FirHistory<S>(*state), dlyVals, HistoryLen(*state));
}

template <class S>
void GetFirDlyl(const Checks& checks, const FirState* state, S* outDly) {
  if (RefusesFirOutput(checks, state, outDly)) return;
  FastCopy(outDly, FirHistory<S>(*state), HistoryLen(*state));
}

template <class S>
void RewindWindow(FirState& state) {
  S *buf = static_cast<S*>(state.buf), *window = FirWindow<S>(state);
  if (window == buf) return;
  FastMove(buf, window, state.dlyLen);
  PlaceFirWindow(state, buf);
}

// Enters one sample, and returns sum(the last callerTapsLen samples).
template <class S, class Sum>
auto StepFirState(FirState& state, S sample, Sum sum) {
  S* window = FirWindow<S>(state);
  window[state.dlyLen] = sample;
  const auto result = sum(window + (state.dlyLen + 1 - state.callerTapsLen));
  PlaceFirWindow(state, ++window);
  if (window == static_cast<S*>(state.buf) + state.workLen) RewindWindow<S>(state);
  return result;
}

// Enters a block, and calls the kernel as ForEachRun does.
template <class S, class Kernel>
void RunFirState(FirState& state, const S* src, Index periods, Kernel kernel) {
  RewindWindow<S>(state);
  S* line = static_cast<S*>(state.buf);
  const Index head =
      std::min<Index>(periods, state.isMultiRate ? state.workLen / state.downFactor : state.dlyLen);
  ForEachRunOfBlock(state, line + state.dlyLen, head, src, periods, kernel);
  PushOldestFirst(line, state.dlyLen, src, periods * state.downFactor);
}

}  // namespace vek
