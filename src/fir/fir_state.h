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

// Releases an earlier set-up and makes a new one, all but the values of the taps. On a failure it
// reports at `site` and leaves the record unset.
template <class S, class T>
bool FirSetupState(const Site& site, int tapsLen, const S* dlyVals, FirRates rates,
                   FirState& state) {
  constexpr int kLeastRoom = 127;
  if (IsSetUp(state)) vekFirFree(&state);
  state = {};
  rates.StoreIn(state);
  state.tapsLen = tapsLen;
  state.dlyLen = HistoryLen(state);
  const int room = std::max(state.dlyLen, kLeastRoom), down = rates.downFactor;
  const std::int64_t workLen =
      state.isMultiRate ? std::int64_t{DivideUp(room, down)} * down : room + 1;
  const std::int64_t bufLen = state.dlyLen + workLen;
  const int phases = state.isMultiRate ? rates.upFactor : 0;

  Buffer<T> taps;
  Buffer<S> buf;
  Buffer<FirPhaseEntry> table;
  if (std::max({std::uint64_t{sizeof(T)} * tapsLen, std::uint64_t{sizeof(S)} * bufLen,
                std::uint64_t{sizeof(FirPhaseEntry)} * phases}) <= INT_MAX) {
    taps = Buffer<T>(tapsLen);
    buf = Buffer<S>(bufLen);
    if (phases) table = Buffer<FirPhaseEntry>(phases);
  }
  if (site.Refuses(!taps || !buf || (phases && !table), "Allocation failure",
                   VEK_STATUS_OUT_OF_MEMORY)) {
    return false;
  }
  CopyOrClear(buf.get(), dlyVals, state.dlyLen);
  state.self = &state;
  state.tapsLen8 = tapsLen / 8 * 8;
  state.callerTapsLen = tapsLen;
  state.workLen = static_cast<int>(workLen);
  state.workEnd = buf.get() + workLen;
  state.window = state.buf = buf.release();
  state.taps = taps.release();
  state.phaseTable = table.release();
  if (phases) FirBuildPhaseTable(state);
  return true;
}

template <class S>
void SetFirDlyl(const CheckSites& site, const S* dlyVals, FirState* state) {
  if (RefusesFirState(site, state)) return;
  CopyOrClear(static_cast<S*>(state->window), dlyVals, state->dlyLen);
}

template <class S>
void GetFirDlyl(const CheckSites& site, const FirState* state, S* outDly) {
  if (RefusesFirOutput(site, state, outDly)) return;
  FastCopy(outDly, static_cast<const S*>(state->window), state->dlyLen);
}

template <class S>
void RewindWindow(FirState& state) {
  if (state.window == state.buf) return;
  FastMove(static_cast<S*>(state.buf), static_cast<const S*>(state.window), state.dlyLen);
  state.window = state.buf;
}

// Enters one sample, and returns sum(the last tapsLen samples).
template <class S, class Sum>
auto StepFirState(FirState& state, S sample, Sum sum) {
  S* window = static_cast<S*>(state.window);
  window[state.dlyLen] = sample;
  const auto result = sum(window);
  state.window = window + 1;
  if (state.window == state.workEnd) RewindWindow<S>(state);
  return result;
}

// Enters a block, and calls the kernel as ForEachRun does.
template <class S, class Kernel>
void RunFirState(FirState& state, const S* src, Index periods, Kernel kernel) {
  RewindWindow<S>(state);
  S* line = static_cast<S*>(state.buf);
  const Index head = std::min<Index>(periods, state.workLen / state.downFactor);
  ForEachRunOfBlock(state, line + state.dlyLen, head, src, periods, kernel);
  PushOldestFirst(line, state.dlyLen, src, periods * state.downFactor);
}

}  // namespace vek
