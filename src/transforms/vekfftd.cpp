// The FFTs in double precision.
#include "transforms/fft_operations.h"

namespace {

// Exposes the double-precision transforms and spectrum products as exported functions that hold no
// algorithm and no mutable state of their own. An export builds a Site from kFile, then passes its
// arguments to a shared function that also serves the single-precision exports. Constants such as
// kRealFft or SpectrumLayout::kRCPack choose the variant where several exports share one function.
// The two-signal exports go one step further and hand over a one-signal export from here as the
// worker.
constexpr char kFile[] = "vekfftd";

}  // namespace

using namespace vek;

void VEK_CALL vekzFft(DCplx* samps, int order, int flags) { Fft(Site(kFile), samps, order, flags); }

void VEK_CALL vekzFftNip(const DCplx* inSamps, DCplx* outSamps, int order, int flags) {
  FftNip(Site(kFile), inSamps, outSamps, order, flags);
}

void VEK_CALL vekzrFft(double* reSamps, double* imSamps, int order, int flags) {
  // Planar joins the two separate arrays into one argument. The real part goes first, and as both
  // have the same type, a swap would still compile.
  SplitFft(Site(kFile), Planar{reSamps, imSamps}, order, flags);
}

void VEK_CALL vekzrFftNip(const double* reInSamps, const double* imInSamps, double* reOutSamps,
                          double* imOutSamps, int order, int flags) {
  SplitFftNip(Site(kFile), Planar{reInSamps, imInSamps}, Planar{reOutSamps, imOutSamps}, order,
              flags);
}

void VEK_CALL vekdRealFftl(double* samps, int order, int flags) {
  // The constant is all that separates this call from those of vekdCcsFftl, vekdRealFft and
  // vekdCcsFft, so a wrong one would compile and run another transform.
  RealFft(Site(kFile), kRealFftl, samps, order, flags);
}

void VEK_CALL vekdRealFftlNip(const double* inSamps, double* outSamps, int order, int flags) {
  RealFftNip(Site(kFile), kRealFftl, inSamps, outSamps, order, flags);
}

void VEK_CALL vekdCcsFftl(double* samps, int order, int flags) {
  RealFft(Site(kFile), kCcsFftl, samps, order, flags);
}

void VEK_CALL vekdCcsFftlNip(const double* inSamps, double* outSamps, int order, int flags) {
  RealFftNip(Site(kFile), kCcsFftl, inSamps, outSamps, order, flags);
}

void VEK_CALL vekdRealFft(double* samps, int order, int flags) {
  RealFft(Site(kFile), kRealFft, samps, order, flags);
}

void VEK_CALL vekdRealFftNip(const double* inSamps, double* outSamps, int order, int flags) {
  RealFftNip(Site(kFile), kRealFft, inSamps, outSamps, order, flags);
}

void VEK_CALL vekdCcsFft(double* samps, int order, int flags) {
  RealFft(Site(kFile), kCcsFft, samps, order, flags);
}

void VEK_CALL vekdCcsFftNip(const double* inSamps, double* outSamps, int order, int flags) {
  RealFftNip(Site(kFile), kCcsFft, inSamps, outSamps, order, flags);
}

void VEK_CALL vekdReal2Fft(double* xSamps, double* ySamps, int order, int flags) {
  // The worker is passed with a text that names it. Nothing ties the two together, so change both
  // at once.
  TwoFfts(Site(kFile, 2046), vekdRealFft, "out vekdRealFft", xSamps, ySamps, order, flags);
}

// The arrays come as x in, x out, y in, y out. The 16-bit vekwReal2FftNip takes both inputs before
// both outputs, so arguments can't be copied from one call to the other.
void VEK_CALL vekdReal2FftNip(const double* xInSamps, double* xOutSamps, const double* yInSamps,
                              double* yOutSamps, int order, int flags) {
  TwoFftsNip(Site(kFile, 2148), vekdRealFftNip, "out vekdRealFftNip", xInSamps, xOutSamps, yInSamps,
             yOutSamps, order, flags);
}

void VEK_CALL vekdCcs2Fft(double* xSamps, double* ySamps, int order, int flags) {
  TwoFfts(Site(kFile, 2341), vekdCcsFft, "out vekdCcsFft", xSamps, ySamps, order, flags);
}

void VEK_CALL vekdCcs2FftNip(const double* xInSamps, double* xOutSamps, const double* yInSamps,
                             double* yOutSamps, int order, int flags) {
  TwoFftsNip(Site(kFile, 2465), vekdCcsFftNip, "out vekdCcsFftNip", xInSamps, xOutSamps, yInSamps,
             yOutSamps, order, flags);
}

void VEK_CALL vekdMpyRCPack2(const double* src, double* dst, int order) {
  // The layout constant must match how the spectra are stored, as the arrays themselves carry no
  // mark of it.
  MpyRC2(Site(kFile, 2501), SpectrumLayout::kRCPack, src, dst, order);
}

void VEK_CALL vekdMpyRCPack3(const double* srcA, const double* srcB, double* dst, int order) {
  MpyRC3(Site(kFile, 2543), SpectrumLayout::kRCPack, srcA, srcB, dst, order);
}

void VEK_CALL vekdMpyRCPerm2(const double* src, double* dst, int order) {
  MpyRC2(Site(kFile, 2584), SpectrumLayout::kRCPerm, src, dst, order);
}

void VEK_CALL vekdMpyRCPerm3(const double* srcA, const double* srcB, double* dst, int order) {
  MpyRC3(Site(kFile, 2625), SpectrumLayout::kRCPerm, srcA, srcB, dst, order);
}
