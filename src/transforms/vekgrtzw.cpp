// Goertzel filters on 16-bit samples.
#include "core/narrow.h"
#include "transforms/goertzel.h"

namespace vek {
namespace {

// Runs the same kind of filter on 16-bit samples and narrows the complex float result to shorts.
// Both the filter arguments and the scaling arguments are checked before RunGoertzel, so a refused
// call returns zeros without advancing the filter. The state is a GoertzState owned by the caller,
// prepared by an Init call and passed on from call to call.
constexpr char kFile[] = "vekgrtzw";
// The bound holds on both sides: -14 and 14 are accepted, -15 and 15 are refused.
constexpr int kLargestFactor = 14;

// In the automatic mode the factor is only an output, so its old value is not looked at.
bool RefusesScale(const Site& site, VekScaleMode scaleMode, const int* scaleFactor) {
  if (scaleMode == VEK_WRAP) return false;
  // Has to come before the range test, which reads *scaleFactor.
  if (site.Refuses(!scaleFactor, "Zero scale factor pointer")) return true;
  const bool tooLarge = scaleMode != VEK_AUTO_SCALE &&
                        (*scaleFactor < -kLargestFactor || *scaleFactor > kLargestFactor);
  // The mode test relies on VEK_AUTO_SCALE being the largest valid mode. It comes second, so a bad
  // mode with a factor of 20 is reported as a bad factor.
  return site.Below(2).Refuses(tooLarge, "Too large scale factor") ||
         site.Below(5).Refuses(scaleMode > VEK_AUTO_SCALE, "Erroneus scale mode");
}

WCplx Narrow(SCplx output, VekScaleMode scaleMode, int* scaleFactor) {
  const float parts[] = {output.re, output.im};
  short narrowed[2];
  // Both parts go through one call, so they share a single scale factor.
  ScaleFloatsToShorts(parts, narrowed, 2, scaleMode, scaleFactor);
  return {narrowed[0], narrowed[1]};
}

template <class T>
WCplx Goertz(const Site& site, GoertzState* state, T x, VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesGoertzState(site, state) || RefusesScale(site.Below(3), scaleMode, scaleFactor)) {
    return {};
  }
  // Placed after the checks, so it can't wipe out an error they have just set.
  vekSetErrStatus(VEK_STATUS_NO_ERROR);  // As the conversions to float do.
  return Narrow(RunGoertzel<double>(*state, &x, 1), scaleMode, scaleFactor);
}

// Work can't be deduced and is named by the callers: double for real samples, float for complex
// ones.
template <class Work, class T>
WCplx BlockGoertz(const Site& site, GoertzState* state, const T* src, int len,
                  VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesGoertzBlock(site, state, src, len) ||
      RefusesScale(site.Below(7), scaleMode, scaleFactor)) {
    return {};
  }
  return Narrow(RunGoertzel<Work>(*state, src, len), scaleMode, scaleFactor);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwGoertzInit(float freq, GoertzState* state) {
  GoertzInit<short>(Site(kFile, 68), 70, freq, state);
}

void VEK_CALL vekvGoertzInit(float freq, GoertzState* state) {
  GoertzInit<WCplx>(Site(kFile, 83), 85, freq, state);
}

void VEK_CALL vekwGoertzReset(GoertzState* state) { GoertzReset<short>(Site(kFile, 105), state); }

void VEK_CALL vekvGoertzReset(GoertzState* state) { GoertzReset<WCplx>(Site(kFile, 114), state); }

WCplx VEK_CALL vekwGoertz(GoertzState* state, short x, VekScaleMode scaleMode, int* scaleFactor) {
  return Goertz(Site(kFile, 133), state, x, scaleMode, scaleFactor);
}

WCplx VEK_CALL vekvGoertz(GoertzState* state, WCplx x, VekScaleMode scaleMode, int* scaleFactor) {
  return Goertz(Site(kFile, 164), state, x, scaleMode, scaleFactor);
}

WCplx VEK_CALL vekwbGoertz(GoertzState* state, const short* src, int len, VekScaleMode scaleMode,
                           int* scaleFactor) {
  return BlockGoertz<double>(Site(kFile, 206), state, src, len, scaleMode, scaleFactor);
}

WCplx VEK_CALL vekvbGoertz(GoertzState* state, const WCplx* src, int len, VekScaleMode scaleMode,
                           int* scaleFactor) {
  return BlockGoertz<float>(Site(kFile, 254), state, src, len, scaleMode, scaleFactor);
}
