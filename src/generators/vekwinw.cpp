// 16-bit windows in place.
#include "generators/kaiser.h"
#include "generators/short_windows.h"
#include "vek/window.h"

namespace vek {
namespace {

// Windows 16-bit real and complex arrays in place. The calls pair each array with its checks in a
// WindowCall and share the short window templates with the two-array variants; the fixed and
// length-dependent Blackman forms are routed through the general one.
constexpr char kFile[] = "vekwinw";

}  // namespace
}  // namespace vek

using namespace vek;

// The original samples are overwritten with rounded products, so applying a window cannot be
// undone exactly.
void VEK_CALL vekwWinBartlett(short* vec, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 331, 2), vec, n));
}

void VEK_CALL vekvWinBartlett(WCplx* vec, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 376, 2), vec, n));
}

void VEK_CALL vekwWinHann(short* vec, int n) {
  HannWindow(WindowCall(Checks(kFile, 428, 2), vec, n));
}

// The real and imaginary parts are rounded separately after multiplication by one shared window
// value.
void VEK_CALL vekvWinHann(WCplx* vec, int n) {
  HannWindow(WindowCall(Checks(kFile, 494, 2), vec, n));
}

void VEK_CALL vekwWinHamming(short* vec, int n) {
  HammingWindow(WindowCall(Checks(kFile, 553, 2), vec, n));
}

void VEK_CALL vekvWinHamming(WCplx* vec, int n) {
  HammingWindow(WindowCall(Checks(kFile, 629, 2), vec, n));
}

void VEK_CALL vekwWinBlackman(short* vec, int n, float alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 700, 2), vec, n), alpha);
}

void VEK_CALL vekvWinBlackman(WCplx* vec, int n, float alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 775, 2), vec, n), alpha);
}

// Only alpha is settled here; the array and length are checked in vekwWinBlackman.
void VEK_CALL vekwWinBlackmanStd(short* vec, int n) {
  vekwWinBlackman(vec, n, static_cast<float>(kBlackmanStdAlpha));
}

void VEK_CALL vekvWinBlackmanStd(WCplx* vec, int n) {
  vekvWinBlackman(vec, n, static_cast<float>(kBlackmanStdAlpha));
}

void VEK_CALL vekwWinBlackmanOpt(short* vec, int n) {
  vekwWinBlackman(vec, n, static_cast<float>(BlackmanOptAlpha(n)));
}

// The length must be the full element count, since it fixes both alpha and the mirror positions.
void VEK_CALL vekvWinBlackmanOpt(WCplx* vec, int n) {
  vekvWinBlackman(vec, n, static_cast<float>(BlackmanOptAlpha(n)));
}

void VEK_CALL vekwWinKaiser(short* vec, int n, float beta) {
  KaiserWindow(WindowCall(Checks(kFile, 205, 2), vec, n), beta);
}

void VEK_CALL vekvWinKaiser(WCplx* vec, int n, float beta) {
  KaiserWindow(WindowCall(Checks(kFile, 249, 2), vec, n), beta);
}
