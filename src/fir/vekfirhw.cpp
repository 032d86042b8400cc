// The high-level 16-bit FIR filter.
#include "fir/fir_state.h"
#include "fir/output_scale.h"
#include "fir/short_kernels.h"
#include "fir/short_taps.h"
#include "vek/fir.h"

namespace vek {
namespace {

// Filters 16-bit samples with float taps that are turned into shorts sharing one scale factor,
// tapsFactor. Init and the tap setter work out that factor before they store anything, and the
// filter calls form 32-bit sums and scale them down to shorts by the tap factor and the caller's
// scale mode. Stored taps are padded with zeros, so state.tapsLen is the padded length and
// callerTapsLen the one the caller gave.
constexpr char kFile[] = "vekfirhw";

// Null taps keep the factor that they find.
std::optional<int> FactorOf(const float* taps, int tapsLen, int current) {
  return taps ? FirTapsFactor(taps, tapsLen) : current;
}

// QuantiseTaps is given the state but no factor, so tapsFactor is put in place first. The fill
// covers the padding as well, and with null taps it is all that happens.
void StoreTaps(const float* taps, int factor, FirState& state) {
  auto* stored = static_cast<short*>(state.taps);
  state.tapsFactor = factor;
  FastFill(stored, 0, state.tapsLen);
  if (taps) QuantiseTaps(state, taps, stored, TapTies::kAwayFromZero);
}

// Every branch has a row of whole groups of four taps, which starts with at least three zeros.
FirLengths LengthsFor(int tapsLen, FirRates rates) {
  // Five taps at a single rate give a row of 8 and lengths 8, 4, 8. Ten taps with upFactor 3 and
  // downFactor 2 have 4 taps a branch, so again a row of 8, and lengths 24, 5, 6. The 64-bit sums
  // keep a tapsLen near the int limit from overflowing.
  const std::int64_t row = RoundedUp(std::int64_t{DivideUp(tapsLen, rates.upFactor)} + 3, 4);
  if (!rates.IsMultiRate()) return {row, row - 4, row};
  return {row * rates.upFactor, row - 3, RoundedUp(row - 3, rates.downFactor)};
}

// The part from the check of the taps on, which reports at `site`.
void Init(const Site& site, const float* taps, int tapsLen, const short* dlyVals, FirRates rates,
          FirState& state) {
  const std::optional factor = FactorOf(taps, tapsLen, 0);
  if (site.Refuses(tapsLen < 1 || !factor, "Invalid value")) return;
  // A refusal above returns before this, so its status is not wiped out.
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  if (FirSetupState<short, short>(site.Below(5), tapsLen, LengthsFor(tapsLen, rates), dlyVals,
                                  rates, state)) {
    StoreTaps(taps, *factor, state);
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwFirInit(const float* taps, int tapsLen, const short* dlyVals, FirState* state) {
  if (Site(kFile, 337).Refuses(!state, "Null state pointer")) return;
  Init(Site(kFile, 339), taps, tapsLen, dlyVals, {}, *state);
}

void VEK_CALL vekwFirInitMr(const float* taps, int tapsLen, const short* dlyVals, int upFactor,
                            int upPhase, int downFactor, int downPhase, FirState* state) {
  const FirRates rates = {upFactor, upPhase, downFactor, downPhase};
  if (Site(kFile, 356).Refuses(!state, "Null state pointer") ||
      RefusesFirRates(LinePerCheck(Site(kFile, 358)), rates)) {
    return;
  }
  Init(Site(kFile, 366), taps, tapsLen, dlyVals, rates, *state);
}

void VEK_CALL vekwFirSetTaps(const float* taps, FirState* state) {
  if (RefusesFirState(LinePerCheck(Site(kFile, 605)), state)) return;
  // The factor is worked out from the caller's tap count, as the padded one would read past the
  // array. If none is found, the old taps and factor stay.
  const std::optional factor = FactorOf(taps, state->callerTapsLen, state->tapsFactor);
  if (!Site(kFile, 607).Refuses(!factor, "Invalid value")) StoreTaps(taps, *factor, *state);
}

void VEK_CALL vekwFirGetTaps(const FirState* state, float* outTaps) {
  if (RefusesFirOutput(LinePerCheck(Site(kFile, 790)), state, outTaps)) return;
  // The values come from the quantised shorts, so the rounding done on storing them remains.
  RestoreTaps(*state, static_cast<const short*>(state->taps), outTaps);
}

void VEK_CALL vekwFirSetDlyl(const short* dlyVals, FirState* state) {
  SetFirDlyl(LinePerCheck(Site(kFile, 812)), dlyVals, state);
}

void VEK_CALL vekwFirGetDlyl(const FirState* state, short* outDly) {
  GetFirDlyl(LinePerCheck(Site(kFile, 836)), state, outDly);
}

short VEK_CALL vekwFir(FirState* state, short samp, VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesFirSample(LinePerCheck(Site(kFile, 885)), state) ||
      RefusesNullFactor(Site(kFile, 891), scaleMode, scaleFactor)) {
    return 0;
  }
  return StepFirState(*state, samp, [=](const short* window) {
    std::int32_t sum;
    const int len = state->callerTapsLen;
    // Skips the zeros in front of the taps: 5 taps stored in 8 places start at place 3.
    SlidingShortSums(static_cast<const short*>(state->taps) + (state->tapsLen - len), len, window,
                     1, &sum, 1);
    const OutputScaleCode code = ScaleModeCode(scaleMode, scaleFactor, state->tapsFactor);
    if (!code.automatic) return code.scaling(sum);
    return HighestBitScaling(&sum, 1, state->tapsFactor, scaleFactor)(sum);
  });
}

void VEK_CALL vekwbFir(FirState* state, const short* src, short* dst, int numIters,
                       VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesFirBlock(LinePerCheck(Site(kFile, 1326)), state, src, dst, numIters) ||
      RefusesNullFactor(Site(kFile, 1338), scaleMode, scaleFactor)) {
    return;
  }
  // One scaler serves the whole block, so the kernel captures it by reference and its state
  // carries over from run to run.
  OutputScaler scaler(ScaleModeCode(scaleMode, scaleFactor, state->tapsFactor));
  const Index up = state->upFactor;
  const auto kernel = [&](FirPhase phase, const short* newest, Index first, Index count) {
    std::int32_t sums[kLongestFirRun];
    // The run length must not exceed kLongestFirRun, or the sums would overflow this stack array.
    BranchSums(*state, phase, newest, sums, count);
    // The outputs of earlier phases lie scattered over these periods.
    scaler.Admit(sums, count, dst, (first + count) * up);
    // Storing comes after Admit, which has then seen the sums of this run.
    scaler.Store(sums, count, dst + first * up + phase.output, up);
  };
  RunFirState(*state, src, numIters, kernel);
  // The factor is handed over once, after the last run.
  scaler.Finish(scaleFactor);
}
