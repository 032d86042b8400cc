// High-level 16-bit IIR filters.
#include "iirlms/iir_state.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekiirhw";

// Success clears the status of earlier calls, as the low-level set-ups do.
template <class InitTaps>
void Init(const Site& site, int iirType, const float* tapVals, IirShape shape, IirState* statePtr,
          InitTaps initTaps) {
  // A failure skips the reset, so its status is still there for the caller to read. The delay line
  // is the same integer one for all three set-ups.
  if (InitIirOnCopy(site, iirType, tapVals, shape, statePtr, initTaps, vekwIirlInitDlyl)) {
    vekSetErrStatus(VEK_STATUS_NO_ERROR);
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

// The coefficients arrive as floats and are converted to 16 bits by the low-level set-up, which
// assumes samples of 16 bits when no inBits is given.
void VEK_CALL vekwIirInit(int iirType, const float* tapVals, int order, IirState* statePtr) {
  Init(Site(kFile, 113), iirType, tapVals, IirShape::Order(order), statePtr, vekwIirlInit);
}

void VEK_CALL vekwIirInitGain(int iirType, const float* tapVals, int order, IirState* statePtr,
                              float gain, int inBits) {
  // InitIirOnCopy calls its set-up without a gain or a bit count, so the lambda carries both by
  // value and appends them to whatever arguments it receives.
  Init(Site(kFile, 137), iirType, tapVals, IirShape::Order(order), statePtr,
       [=](auto... arguments) { vekwIirlInitGain(arguments..., gain, inBits); });
}

void VEK_CALL vekwIirInitBq(int iirType, const float* tapVals, int numQuads, IirState* statePtr) {
  Init(Site(kFile, 238), iirType, tapVals, IirShape::Biquads(numQuads), statePtr, vekwIirlInitBq);
}

short VEK_CALL vekwIir(IirState* statePtr, short samp, VekScaleMode scaleMode, int* scaleFactor) {
  // The refusal value 0 is also an ordinary output sample, so only the status tells the two apart.
  if (RefusesIirState(Site(kFile, 314), statePtr)) return 0;
  return vekwIirl(&statePtr->tapState, &statePtr->dlyState, samp, scaleMode, scaleFactor);
}

void VEK_CALL vekwbIir(IirState* statePtr, const short* inSamps, short* outSamps, int numIters,
                       VekScaleMode scaleMode, int* scaleFactor) {
  const Site site(kFile, 387);
  // The null tests precede RefusesIirState, and all of these checks come before the low-level
  // call, so a refused call changes neither outSamps nor the delay line.
  if (site.RefusesNull(
          {{statePtr, "statePtr==0"}, {inSamps, "inSamps==0"}, {outSamps, "outSamps==0"}}) ||
      site.Refuses(numIters < 1, "numIters <= 0") || RefusesIirState(site, statePtr)) {
    return;
  }
  vekwbIirl(&statePtr->tapState, &statePtr->dlyState, inSamps, outSamps, numIters, scaleMode,
            scaleFactor);
}
