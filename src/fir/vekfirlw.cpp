// The low-level 16-bit FIR filter. The quantised taps lie, in filtering order, in the first half of
// the caller's float array, and the delay line holds the oldest input first.
#include "core/narrow.h"
#include "fir/checks.h"
#include "fir/delay_line.h"
#include "fir/output_scale.h"
#include "fir/short_kernels.h"
#include "fir/short_taps.h"
#include "vek/fir.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekfirlw";
constexpr char kNullBuffer[] = "Null buffer pointer";
constexpr char kNullTapState[] = "Null Tap State pointer";
constexpr char kNullDlyState[] = "Null Dly State pointer";
constexpr char kTapsNotSetUp[] = "Filter Taps is not setup";
constexpr char kDlylNotSetUp[] = "Filter Dlyl is not setup";

// The record is filled in first, because vekwFirlSetTaps takes the array and its length from
// there. It gets the same taps pointer, so the conversion overwrites the caller's floats.
void Init(const Site& site, float* taps, int tapsLen, FirRates rates, FirTapState* tapState) {
  if (RefusesFirlInit(LinePerCheck(site), kNullTapState, taps, tapsLen, rates, tapState)) return;
  *tapState = NewTapState(taps, tapsLen, rates);
  vekwFirlSetTaps(taps, tapState);
}

// A conversion goes through a copy, since it may be in place. Only the status tells its outcome.
Buffer<short> WorkingCopy(const FirTapState& tapState) {
  Buffer<short> copy(tapState.tapsLen);
  vekSetErrStatus(copy ? VEK_STATUS_NO_ERROR : VEK_STATUS_OUT_OF_MEMORY);
  return copy;
}

bool RefusesRecords(const Checks& checks, const FirTapState* tapState,
                    const FirDlyState* dlyState) {
  return checks[0].Refuses(!tapState, kNullTapState) ||
         checks[1].Refuses(!dlyState, kNullDlyState) ||
         checks[2].Refuses(!tapState->filterMode, kTapsNotSetUp) ||
         checks[3].Refuses(!dlyState->filterMode, kDlylNotSetUp);
}

// The scaling for these sums. As in the core converters, a fixed left shift stops at 15 places.
Scaling ScaleModeCodeFirl(VekScaleMode scaleMode, int* scaleFactor, int tapsFactor,
                          const std::int32_t* sums, Index n) {
  const OutputScaleCode code = ScaleModeCode(scaleMode, scaleFactor, tapsFactor);
  if (code.automatic) return HighestBitScaling(sums, n, tapsFactor, scaleFactor);
  // A negative factor is a left shift: -20 becomes -15, while 3 stays 3.
  return {std::max(code.scaling.factor, -15), code.scaling.saturate};
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwFirlInit(float* taps, int tapsLen, FirTapState* tapState) {
  Init(Site(kFile, 153), taps, tapsLen, {}, tapState);
}

void VEK_CALL vekwFirlInitMr(float* taps, int tapsLen, int upFactor, int upPhase, int downFactor,
                             int downPhase, FirTapState* tapState) {
  Init(Site(kFile, 177), taps, tapsLen, {upFactor, upPhase, downFactor, downPhase}, tapState);
}

// Keeps the caller's buffer, not a copy, so the buffer must outlive the record. The length is
// rounded up: 10 taps with upFactor 3 need 4 entries. filterMode starts at 0, so filtering is
// refused until vekwFirlSetDlyl has filled the line.
void VEK_CALL vekwFirlInitDlyl(const FirTapState* tapState, short* dlyl, FirDlyState* dlyState) {
  if (Site(kFile, 212).Refuses(!dlyl, kNullBuffer) ||
      Site(kFile, 214).Refuses(!dlyState || !tapState, kNullDlyState)) {
    return;
  }
  *dlyState = {dlyl, DivideUp(tapState->tapsLen, tapState->upFactor), 0};
}

void VEK_CALL vekwFirlSetTaps(const float* taps, FirTapState* tapState) {
  const Site site(kFile, 413);
  if (site.Refuses(!tapState, kNullTapState)) return;
  // Null taps mean an all-zero filter. The fill covers tapsLen floats, and zero floats are also
  // zero shorts, so the first half already holds valid quantised taps.
  if (!taps) {
    FastFill(static_cast<float*>(tapState->taps), 0, tapState->tapsLen);
    tapState->filterMode = 1;
    return;
  }
  // Once filterMode is set, this array holds shorts, which must not be read as floats again. With
  // filterMode 0, as after an in-place vekwFirlGetTaps, it holds floats and is converted.
  if (taps == tapState->taps && tapState->filterMode) return;
  const std::optional factor = FirTapsFactor(taps, tapState->tapsLen);
  if (site.Refuses(!factor, "Invalid taps value")) return;
  // Bad taps were refused above with the old ones intact, but a failed allocation clears
  // filterMode, and the filters then refuse the record until a later conversion succeeds.
  const Buffer<short> quantised = WorkingCopy(*tapState);
  tapState->filterMode = quantised ? 1 : 0;
  if (!quantised) return;
  tapState->tapsFactor = *factor;
  QuantiseTaps(*tapState, taps, quantised.get(), TapTies::kToEven);
  // Copied back only now that the floats have been read: taps may be this same array, where the
  // first two shorts overlay the first float.
  FastCopy(static_cast<short*>(tapState->taps), quantised.get(), tapState->tapsLen);
}

void VEK_CALL vekwFirlGetTaps(FirTapState* tapState, float* taps) {
  if (Site(kFile, 583).Refuses(!tapState, kNullTapState) ||
      Site(kFile, 585).Refuses(!taps, kNullBuffer) ||
      Site(kFile, 587).Refuses(tapState->filterMode != 1, kTapsNotSetUp)) {
    return;
  }
  const Buffer<short> quantised = WorkingCopy(*tapState);
  if (!quantised) return;
  // The shorts are taken out first, as restored floats may land on them: in place, taps[0] covers
  // the first two.
  FastCopy(quantised.get(), static_cast<const short*>(tapState->taps), tapState->tapsLen);
  RestoreTaps(*tapState, quantised.get(), taps);
  // The array holds floats again, so the filters have to refuse it until vekwFirlSetTaps converts
  // it.
  if (taps == tapState->taps) tapState->filterMode = 0;
}

void VEK_CALL vekwFirlSetDlyl(const FirTapState* tapState, const short* dlyl,
                              FirDlyState* dlyState) {
  if (Site(kFile, 608).Refuses(!dlyState, kNullDlyState) ||
      Site(kFile, 610).Refuses(!tapState, kNullTapState)) {
    return;
  }
  CopyOrClear(static_cast<short*>(dlyState->dlyl), dlyl, dlyState->dlyLen);
  dlyState->filterMode = 1;
}

void VEK_CALL vekwFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState, short* dlyl) {
  if (Site(kFile, 627).Refuses(!dlyState, kNullDlyState) ||
      Site(kFile, 629).Refuses(!tapState, kNullTapState) ||
      Site(kFile, 631).Refuses(!dlyl, kNullBuffer) ||
      Site(kFile, 633).Refuses(dlyState->filterMode != 1, kDlylNotSetUp)) {
    return;
  }
  FastCopy(dlyl, static_cast<const short*>(dlyState->dlyl), dlyState->dlyLen);
  // Reading the line into its own buffer hands it back to the caller; vekwFirlSetDlyl must run
  // before the next filtering.
  if (dlyl == dlyState->dlyl) dlyState->filterMode = 0;
}

short VEK_CALL vekwFirl(FirTapState* tapState, FirDlyState* dlyState, short samp,
                        VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesRecords(LinePerCheck(Site(kFile, 675)), tapState, dlyState) ||
      Site(kFile, 683).Refuses(tapState->isMultiRate, "MultiRate filter") ||
      RefusesNullFactor(Site(kFile, 687), scaleMode, scaleFactor)) {
    return 0;
  }
  const int tapsLen = tapState->tapsLen;
  auto* line = static_cast<short*>(dlyState->dlyl);
  // The last slot is free, since the previous call moved the line down by one. With 4 taps and a
  // line a b c c, sample d gives a b c d for the sum, then b c d d after the move.
  line[tapsLen - 1] = samp;
  std::int32_t sum;
  SlidingShortSums(static_cast<const short*>(tapState->taps), tapsLen, line, 1, &sum, 1);
  FastMove(line, line + 1, tapsLen - 1);
  return ScaleModeCodeFirl(scaleMode, scaleFactor, tapState->tapsFactor, &sum, 1)(sum);
}

void VEK_CALL vekwbFirl(FirTapState* tapState, FirDlyState* dlyState, const short* src, short* dst,
                        int numIters, VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesRecords(LinePerCheck(Site(kFile, 1034)), tapState, dlyState) ||
      Site(kFile, 1042).Refuses(!src, kNullBuffer) ||
      Site(kFile, 1044).Refuses(!dst, kNullBuffer) ||
      Site(kFile, 1046).Refuses(numIters < 1, "Invalid array length") ||
      RefusesNullFactor(Site(kFile, 1050), scaleMode, scaleFactor)) {
    return;
  }
  const Index up = tapState->upFactor, down = tapState->downFactor;
  const Index history = HistoryLen(*tapState), head = HeadPeriods(*tapState, numIters);
  // The 32-bit sums are kept until the end: an automatic scale factor needs the whole block, and
  // dst may be src, which is still read when the delay line is updated.
  const Buffer<std::int32_t> sums(std::int64_t{numIters} * up);
  // Holds the history followed by the first periods of src, so that windows reaching back before
  // src[0] read contiguous memory.
  const Buffer<short> joined(history + std::int64_t{head} * down);
  if (Site(kFile, 1092).Refuses(!sums || !joined, "Allocation failure", VEK_STATUS_OUT_OF_MEMORY)) {
    return;
  }
  auto* line = static_cast<short*>(dlyState->dlyl);
  FastCopy(joined.get(), line, history);
  // Outputs of one phase lie `up` places apart: with up 3 and phase.output 1, periods 4, 5 and 6
  // go to 13, 16 and 19. BranchSums writes contiguously, so for up > 1 they pass through run, and
  // count must not exceed kLongestFirRun.
  const auto kernel = [&](FirPhase phase, const short* newest, Index first, Index count) {
    std::int32_t* out = &sums[first * up + phase.output];
    if (up == 1) return BranchSums(*tapState, phase, newest, out, count);
    std::int32_t run[kLongestFirRun];
    BranchSums(*tapState, phase, newest, run, count);
    for (Index i = 0; i < count; ++i) out[i * up] = run[i];
  };
  ForEachRunOfBlock(*tapState, &joined[history], head, src, numIters, kernel);
  PushOldestFirst(line, history, src, numIters * down);

  const Index n = numIters * up;
  IntsToShorts(sums.get(), dst, n,
               ScaleModeCodeFirl(scaleMode, scaleFactor, tapState->tapsFactor, sums.get(), n));
}
