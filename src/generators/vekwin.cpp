// Floating-point windows in place.
#include "generators/float_windows.h"
#include "generators/kaiser.h"
#include "vek/window.h"

namespace vek {
namespace {

// Multiplies an array by a window in place, for real and complex data in float and double. Each
// entry point wraps the array, its length and the checks in a WindowCall and passes it to a window
// template chosen by name, with the element type deduced from the pointer. The Blackman variants
// with a fixed or length-dependent alpha go through the general Blackman entry point instead, so
// they share its checks.
constexpr char kFile[] = "vekwin";

}  // namespace
}  // namespace vek

using namespace vek;

// Working in place relies on WeighBlock loading both ends before storing either. In an array of 5,
// element 2 is its own mirror image and is still multiplied once.
void VEK_CALL veksWinBartlett(float* vec, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 239, 2), vec, n));
}

void VEK_CALL vekdWinBartlett(double* vec, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 288, 2), vec, n));
}

// Both parts of a complex element get the same window value, so the window changes its magnitude
// and not its angle, apart from rounding.
void VEK_CALL vekcWinBartlett(SCplx* vec, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 263, 2), vec, n));
}

void VEK_CALL vekzWinBartlett(DCplx* vec, int n) {
  BartlettWindow(WindowCall(Checks(kFile, 307, 2), vec, n));
}

void VEK_CALL veksWinHann(float* vec, int n) {
  HannWindow(WindowCall(Checks(kFile, 333, 2), vec, n));
}

void VEK_CALL vekdWinHann(double* vec, int n) {
  HannWindow(WindowCall(Checks(kFile, 391, 2), vec, n));
}

void VEK_CALL vekcWinHann(SCplx* vec, int n) {
  HannWindow(WindowCall(Checks(kFile, 361, 2), vec, n));
}

void VEK_CALL vekzWinHann(DCplx* vec, int n) {
  HannWindow(WindowCall(Checks(kFile, 412, 2), vec, n));
}

void VEK_CALL veksWinHamming(float* vec, int n) {
  HammingWindow(WindowCall(Checks(kFile, 440, 2), vec, n));
}

void VEK_CALL vekdWinHamming(double* vec, int n) {
  HammingWindow(WindowCall(Checks(kFile, 501, 2), vec, n));
}

void VEK_CALL vekcWinHamming(SCplx* vec, int n) {
  HammingWindow(WindowCall(Checks(kFile, 469, 2), vec, n));
}

void VEK_CALL vekzWinHamming(DCplx* vec, int n) {
  HammingWindow(WindowCall(Checks(kFile, 523, 2), vec, n));
}

// Alpha arrives as float here and as double in the double variants, so the same decimal alpha can
// give slightly different windows.
void VEK_CALL veksWinBlackman(float* vec, int n, float alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 553, 2), vec, n), alpha);
}

void VEK_CALL vekdWinBlackman(double* vec, int n, double alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 611, 2), vec, n), alpha);
}

void VEK_CALL vekcWinBlackman(SCplx* vec, int n, float alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 581, 2), vec, n), alpha);
}

void VEK_CALL vekzWinBlackman(DCplx* vec, int n, double alpha) {
  BlackmanWindow(WindowCall(Checks(kFile, 632, 2), vec, n), alpha);
}

// Narrows the constant to float to match the parameter; the double variants pass it on in full
// precision.
void VEK_CALL veksWinBlackmanStd(float* vec, int n) {
  veksWinBlackman(vec, n, static_cast<float>(kBlackmanStdAlpha));
}

void VEK_CALL vekdWinBlackmanStd(double* vec, int n) { vekdWinBlackman(vec, n, kBlackmanStdAlpha); }

void VEK_CALL vekcWinBlackmanStd(SCplx* vec, int n) {
  vekcWinBlackman(vec, n, static_cast<float>(kBlackmanStdAlpha));
}

void VEK_CALL vekzWinBlackmanStd(DCplx* vec, int n) { vekzWinBlackman(vec, n, kBlackmanStdAlpha); }

// BlackmanOptAlpha is evaluated before the general entry point checks anything, so it has to cope
// with every n, including zero and negative ones.
void VEK_CALL veksWinBlackmanOpt(float* vec, int n) {
  veksWinBlackman(vec, n, static_cast<float>(BlackmanOptAlpha(n)));
}

void VEK_CALL vekdWinBlackmanOpt(double* vec, int n) {
  vekdWinBlackman(vec, n, BlackmanOptAlpha(n));
}

void VEK_CALL vekcWinBlackmanOpt(SCplx* vec, int n) {
  vekcWinBlackman(vec, n, static_cast<float>(BlackmanOptAlpha(n)));
}

void VEK_CALL vekzWinBlackmanOpt(DCplx* vec, int n) {
  vekzWinBlackman(vec, n, BlackmanOptAlpha(n));
}

// The shape parameter stays outside WindowCall, as alpha does, so the array checks are set up
// alike for all windows.
void VEK_CALL veksWinKaiser(float* vec, int n, float beta) {
  KaiserWindow(WindowCall(Checks(kFile, 657, 2), vec, n), beta);
}

void VEK_CALL vekdWinKaiser(double* vec, int n, double beta) {
  KaiserWindow(WindowCall(Checks(kFile, 684, 2), vec, n), beta);
}

void VEK_CALL vekcWinKaiser(SCplx* vec, int n, float beta) {
  KaiserWindow(WindowCall(Checks(kFile, 710, 2), vec, n), beta);
}

void VEK_CALL vekzWinKaiser(DCplx* vec, int n, double beta) {
  KaiserWindow(WindowCall(Checks(kFile, 740, 2), vec, n), beta);
}
