// 16-bit windows from a source to a destination.
#include "generators/kaiser.h"
#include "generators/short_windows.h"
#include "vek/window.h"

namespace vek {
namespace {

// Applies windows to 16-bit real and complex data, writing the result to a second array. The entry
// points have the same structure as the floating-point ones, but the products must be brought back
// to 16 bits by the Weigh overloads for shorts, so results depend on how those round.
constexpr char kFile[] = "vekwin2w";

}  // namespace
}  // namespace vek

using namespace vek;

// With double window values, Weigh rounds under the current rounding mode; with fixed-point ones
// it rounds down. Under the latter, -3 times one half is -1.5 and becomes -2.
void VEK_CALL vekwWinBartlett2(const short* src, short* dst, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 323, 2), src, dst, n));
}

void VEK_CALL vekvWinBartlett2(const WCplx* src, WCplx* dst, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 371, 2), src, dst, n));
}

void VEK_CALL vekwWinHann2(const short* src, short* dst, int n) {
  HannWindow(WindowCall(Checks(kFile, 416, 2), src, dst, n));
}

void VEK_CALL vekvWinHann2(const WCplx* src, WCplx* dst, int n) {
  HannWindow(WindowCall(Checks(kFile, 489, 2), src, dst, n));
}

void VEK_CALL vekwWinHamming2(const short* src, short* dst, int n) {
  HammingWindow(WindowCall(Checks(kFile, 549, 2), src, dst, n));
}

void VEK_CALL vekvWinHamming2(const WCplx* src, WCplx* dst, int n) {
  HammingWindow(WindowCall(Checks(kFile, 630, 2), src, dst, n));
}

// Alpha stays float although the samples are 16-bit, because it is a fractional shape parameter.
void VEK_CALL vekwWinBlackman2(const short* src, short* dst, int n, float alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 697, 2), src, dst, n), alpha);
}

void VEK_CALL vekvWinBlackman2(const WCplx* src, WCplx* dst, int n, float alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 777, 2), src, dst, n), alpha);
}

void VEK_CALL vekwWinBlackmanStd2(const short* src, short* dst, int n) {
  vekwWinBlackman2(src, dst, n, static_cast<float>(kBlackmanStdAlpha));
}

void VEK_CALL vekvWinBlackmanStd2(const WCplx* src, WCplx* dst, int n) {
  vekvWinBlackman2(src, dst, n, static_cast<float>(kBlackmanStdAlpha));
}

// The alpha is worked out before any check of src, dst or n, so an invalid length reaches
// BlackmanOptAlpha first.
void VEK_CALL vekwWinBlackmanOpt2(const short* src, short* dst, int n) {
  vekwWinBlackman2(src, dst, n, static_cast<float>(BlackmanOptAlpha(n)));
}

void VEK_CALL vekvWinBlackmanOpt2(const WCplx* src, WCplx* dst, int n) {
  vekvWinBlackman2(src, dst, n, static_cast<float>(BlackmanOptAlpha(n)));
}

void VEK_CALL vekwWinKaiser2(const short* src, short* dst, int n, float beta) {
  KaiserWindow(WindowCall(Checks(kFile, 189, 2), src, dst, n), beta);
}

void VEK_CALL vekvWinKaiser2(const WCplx* src, WCplx* dst, int n, float beta) {
  KaiserWindow(WindowCall(Checks(kFile, 243, 2), src, dst, n), beta);
}
