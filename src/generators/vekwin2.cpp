// Floating-point windows from a source to a destination.
#include "generators/float_windows.h"
#include "generators/kaiser.h"
#include "vek/window.h"

namespace vek {
namespace {

// Writes the windowed source to a separate destination and leaves the source as it was, for real
// and complex data in float and double. WindowCall takes both pointers here, and the same window
// templates then do the work as for the in-place calls. The fixed and length-dependent Blackman
// variants only choose alpha and hand over to the general Blackman entry points, where the checks
// are made.
constexpr char kFile[] = "vekwin2";

}  // namespace
}  // namespace vek

using namespace vek;

// A single n covers both arrays, so dst needs room for as many elements as src holds.
void VEK_CALL veksWinBartlett2(const float* src, float* dst, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 200, 2), src, dst, n));
}

void VEK_CALL vekdWinBartlett2(const double* src, double* dst, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 260, 2), src, dst, n));
}

// One window value serves the real and the imaginary part, and n counts complex elements, not
// scalars.
void VEK_CALL vekcWinBartlett2(const SCplx* src, SCplx* dst, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 229, 2), src, dst, n));
}

void VEK_CALL vekzWinBartlett2(const DCplx* src, DCplx* dst, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 284, 2), src, dst, n));
}

// WeighBlock loads both ends before it stores them, so at that level dst may equal src. With a
// shifted overlap, such as dst = src + 1, storing element 0 would overwrite source element 1
// before a later block reads it.
void VEK_CALL veksWinHann2(const float* src, float* dst, int n) {
  HannWindow(WindowCall(Checks(kFile, 316, 2), src, dst, n));
}

void VEK_CALL vekdWinHann2(const double* src, double* dst, int n) {
  HannWindow(WindowCall(Checks(kFile, 387, 2), src, dst, n));
}

void VEK_CALL vekcWinHann2(const SCplx* src, SCplx* dst, int n) {
  HannWindow(WindowCall(Checks(kFile, 351, 2), src, dst, n));
}

void VEK_CALL vekzWinHann2(const DCplx* src, DCplx* dst, int n) {
  HannWindow(WindowCall(Checks(kFile, 413, 2), src, dst, n));
}

void VEK_CALL veksWinHamming2(const float* src, float* dst, int n) {
  HammingWindow(WindowCall(Checks(kFile, 447, 2), src, dst, n));
}

void VEK_CALL vekdWinHamming2(const double* src, double* dst, int n) {
  HammingWindow(WindowCall(Checks(kFile, 525, 2), src, dst, n));
}

void VEK_CALL vekcWinHamming2(const SCplx* src, SCplx* dst, int n) {
  HammingWindow(WindowCall(Checks(kFile, 482, 2), src, dst, n));
}

void VEK_CALL vekzWinHamming2(const DCplx* src, DCplx* dst, int n) {
  HammingWindow(WindowCall(Checks(kFile, 552, 2), src, dst, n));
}

// Alpha is used as given, without a range test at this level.
void VEK_CALL veksWinBlackman2(const float* src, float* dst, int n, float alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 588, 2), src, dst, n), alpha);
}

void VEK_CALL vekdWinBlackman2(const double* src, double* dst, int n, double alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 659, 2), src, dst, n), alpha);
}

void VEK_CALL vekcWinBlackman2(const SCplx* src, SCplx* dst, int n, float alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 622, 2), src, dst, n), alpha);
}

void VEK_CALL vekzWinBlackman2(const DCplx* src, DCplx* dst, int n, double alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 685, 2), src, dst, n), alpha);
}

// Calls the public float function rather than the template, so the checks carry the number given
// there and not one of their own.
void VEK_CALL veksWinBlackmanStd2(const float* src, float* dst, int n) {
  veksWinBlackman2(src, dst, n, static_cast<float>(kBlackmanStdAlpha));
}

void VEK_CALL vekdWinBlackmanStd2(const double* src, double* dst, int n) {
  vekdWinBlackman2(src, dst, n, kBlackmanStdAlpha);
}

void VEK_CALL vekcWinBlackmanStd2(const SCplx* src, SCplx* dst, int n) {
  vekcWinBlackman2(src, dst, n, static_cast<float>(kBlackmanStdAlpha));
}

void VEK_CALL vekzWinBlackmanStd2(const DCplx* src, DCplx* dst, int n) {
  vekzWinBlackman2(src, dst, n, kBlackmanStdAlpha);
}

// Alpha is computed in double from the length and only then narrowed, so it is rounded to float
// once.
void VEK_CALL veksWinBlackmanOpt2(const float* src, float* dst, int n) {
  veksWinBlackman2(src, dst, n, static_cast<float>(BlackmanOptAlpha(n)));
}

// Alpha depends on n, so arrays of different length get windows of different shape, unlike the
// variant with the fixed alpha.
void VEK_CALL vekdWinBlackmanOpt2(const double* src, double* dst, int n) {
  vekdWinBlackman2(src, dst, n, BlackmanOptAlpha(n));
}

// For complex data n is still the number of elements, so a real and a complex array of equal n get
// the same alpha.
void VEK_CALL vekcWinBlackmanOpt2(const SCplx* src, SCplx* dst, int n) {
  vekcWinBlackman2(src, dst, n, static_cast<float>(BlackmanOptAlpha(n)));
}

void VEK_CALL vekzWinBlackmanOpt2(const DCplx* src, DCplx* dst, int n) {
  vekzWinBlackman2(src, dst, n, BlackmanOptAlpha(n));
}

// Beta is float here and double for double data, as alpha is.
void VEK_CALL veksWinKaiser2(const float* src, float* dst, int n, float beta) {
  KaiserWindow(WindowCall(Checks(kFile, 723, 2), src, dst, n), beta);
}

void VEK_CALL vekdWinKaiser2(const double* src, double* dst, int n, double beta) {
  KaiserWindow(WindowCall(Checks(kFile, 755, 2), src, dst, n), beta);
}

void VEK_CALL vekcWinKaiser2(const SCplx* src, SCplx* dst, int n, float beta) {
  KaiserWindow(WindowCall(Checks(kFile, 788, 2), src, dst, n), beta);
}

void VEK_CALL vekzWinKaiser2(const DCplx* src, DCplx* dst, int n, double beta) {
  KaiserWindow(WindowCall(Checks(kFile, 823, 2), src, dst, n), beta);
}
