// The FFTs in single precision.
#include "transforms/fft_operations.h"

namespace {

// Exposes the single-precision transforms and spectrum products through the same shared functions
// as vekfftd.cpp, with float and SCplx arguments selecting the precision. The Site numbers repeat
// those of the double versions, so kFile is what tells the two sets apart. The in-place transforms
// have a second use: the forms in vekfftw.cpp name them as the float step of the 16-bit
// transforms. Changing one of their signatures therefore affects that file too.
constexpr char kFile[] = "vekffts";

}  // namespace

using namespace vek;

// As the parameter is SCplx* and not float*, FloatExport in vekfftw.cpp has to convert its float
// array before it can call this.
void VEK_CALL vekcFft(SCplx* samps, int order, int flags) { Fft(Site(kFile), samps, order, flags); }

void VEK_CALL vekcFftNip(const SCplx* inSamps, SCplx* outSamps, int order, int flags) {
  FftNip(Site(kFile), inSamps, outSamps, order, flags);
}

// FloatExport recognises this function by its two float pointers followed by two ints, the same
// shape as veksReal2Fft.
void VEK_CALL vekcrFft(float* reSamps, float* imSamps, int order, int flags) {
  SplitFft(Site(kFile), Planar{reSamps, imSamps}, order, flags);
}

void VEK_CALL vekcrFftNip(const float* reInSamps, const float* imInSamps, float* reOutSamps,
                          float* imOutSamps, int order, int flags) {
  SplitFftNip(Site(kFile), Planar{reInSamps, imInSamps}, Planar{reOutSamps, imOutSamps}, order,
              flags);
}

void VEK_CALL veksRealFftl(float* samps, int order, int flags) {
  RealFft(Site(kFile), kRealFftl, samps, order, flags);
}

void VEK_CALL veksRealFftlNip(const float* inSamps, float* outSamps, int order, int flags) {
  RealFftNip(Site(kFile), kRealFftl, inSamps, outSamps, order, flags);
}

void VEK_CALL veksCcsFftl(float* samps, int order, int flags) {
  RealFft(Site(kFile), kCcsFftl, samps, order, flags);
}

void VEK_CALL veksCcsFftlNip(const float* inSamps, float* outSamps, int order, int flags) {
  RealFftNip(Site(kFile), kCcsFftl, inSamps, outSamps, order, flags);
}

// Used in two more places: as the worker of veksReal2Fft below, and in kRealFftForm for the 16-bit
// transform.
void VEK_CALL veksRealFft(float* samps, int order, int flags) {
  RealFft(Site(kFile), kRealFft, samps, order, flags);
}

void VEK_CALL veksRealFftNip(const float* inSamps, float* outSamps, int order, int flags) {
  RealFftNip(Site(kFile), kRealFft, inSamps, outSamps, order, flags);
}

void VEK_CALL veksCcsFft(float* samps, int order, int flags) {
  RealFft(Site(kFile), kCcsFft, samps, order, flags);
}

void VEK_CALL veksCcsFftNip(const float* inSamps, float* outSamps, int order, int flags) {
  RealFftNip(Site(kFile), kCcsFft, inSamps, outSamps, order, flags);
}

void VEK_CALL veksReal2Fft(float* xSamps, float* ySamps, int order, int flags) {
  // Both signals share one order and one set of flags, so they must have the same length.
  TwoFfts(Site(kFile, 2046), veksRealFft, "out veksRealFft", xSamps, ySamps, order, flags);
}

void VEK_CALL veksReal2FftNip(const float* xInSamps, float* xOutSamps, const float* yInSamps,
                              float* yOutSamps, int order, int flags) {
  TwoFftsNip(Site(kFile, 2148), veksRealFftNip, "out veksRealFftNip", xInSamps, xOutSamps, yInSamps,
             yOutSamps, order, flags);
}

void VEK_CALL veksCcs2Fft(float* xSamps, float* ySamps, int order, int flags) {
  TwoFfts(Site(kFile, 2341), veksCcsFft, "out veksCcsFft", xSamps, ySamps, order, flags);
}

void VEK_CALL veksCcs2FftNip(const float* xInSamps, float* xOutSamps, const float* yInSamps,
                             float* yOutSamps, int order, int flags) {
  // The not-in-place worker is needed here, since its signature takes a separate input and output
  // for a signal.
  TwoFftsNip(Site(kFile, 2465), veksCcsFftNip, "out veksCcsFftNip", xInSamps, xOutSamps, yInSamps,
             yOutSamps, order, flags);
}

void VEK_CALL veksMpyRCPack2(const float* src, float* dst, int order) {
  MpyRC2(Site(kFile, 2501), SpectrumLayout::kRCPack, src, dst, order);
}

void VEK_CALL veksMpyRCPack3(const float* srcA, const float* srcB, float* dst, int order) {
  // Both operands are const and the result has its own parameter, whereas veksMpyRCPack2 has just
  // src and dst.
  MpyRC3(Site(kFile, 2543), SpectrumLayout::kRCPack, srcA, srcB, dst, order);
}

void VEK_CALL veksMpyRCPerm2(const float* src, float* dst, int order) {
  MpyRC2(Site(kFile, 2584), SpectrumLayout::kRCPerm, src, dst, order);
}

void VEK_CALL veksMpyRCPerm3(const float* srcA, const float* srcB, float* dst, int order) {
  MpyRC3(Site(kFile, 2625), SpectrumLayout::kRCPerm, srcA, srcB, dst, order);
}
