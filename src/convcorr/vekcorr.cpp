// Cross- and auto-correlation of float and double signals.
#include "convcorr/corr_direct.h"
#include "convcorr/corr_fft.h"
#include "convcorr/correlation.h"
#include "vek/convolution.h"

namespace vek {
namespace {

// Correlates float and double signals, real or complex, by whichever of two methods an operation
// count finds cheaper. The public functions call CrossCorr or AutoCorr, which check the arguments,
// compare the counts and try the FFT if it wins; should that run out of memory, the direct sums
// are computed instead. On the FFT path a CorrFft object holds the unscaled sums until
// NormaliseLags writes them to dst.
constexpr char kFile[] = "vekcorr";

// The cost models count operations for blocks of p samples and transforms of q = 2p. Neither
// chooses the FFT for a single lag.

template <class A, class B>
bool CrossUseFft(int lenA, int nLags) {
  // For 100 lags of 1000 samples, p = 128, q = 256 and there are 8 blocks.
  const std::int64_t p = ownNextPow2(nLags), q = 2 * p, blocks = DivideUp(lenA, p);
  // Each lag is charged for the whole of srcA, whatever the length of srcB. The cast comes before
  // the product, which could exceed an int.
  const double products = static_cast<double>(nLags) * lenA;
  if constexpr (Complex<A> && Complex<B>) {
    return 14 * products > ownFftCost(q) + blocks * (2 * ownFftCost(q) + 14.0 * q);
  } else if constexpr (Complex<A> || Complex<B>) {
    const double block = ownFftCost(q) + ownRealSplitCost(p) + ownFftCost(p) + 14.0 * q;
    return 8 * products > ownFftCost(q) + blocks * block;
  } else {
    const double block = 2 * ownLinearCost(p) + 0.75 * ownFftCost(q) + 14.0 * p;
    return 4 * products > 0.75 * ownFftCost(p) + blocks * block + ownRealMergeCost(p);
  }
}

template <class T>
bool AutoUseFft(int len, int nLags) {
  const std::int64_t p = ownNextPow2(nLags), q = 2 * p, blocks = DivideUp(len, p);
  // Lag k has len - k products, and this is their sum: 3 lags of 10 samples give 3 * (10 - 1) = 27
  // = 10 + 9 + 8. Dividing by 2.0 keeps the half that an even number of lags brings.
  const double products = nLags * (len - (nLags - 1) / 2.0);
  if constexpr (Complex<T>) {
    return 11 * products > 2 * ownFftCost(q) + 6.0 * q + (blocks - 1) * (ownFftCost(q) + 20.0 * q);
  } else {
    const double block = ownFftCost(p) + ownRealSplitCost(p) + 20.0 * p;
    return 4 * products > ownFftCost(p) + blocks * block + ownRealMergeCost(p);
  }
}

// The FFT methods return false, with dst untouched, if memory ran out.

template <class A, class B, class Y>
bool CrossCorrFft(const A* srcA, int lenA, const B* srcB, int lenB, Y* dst, int loLag, int nLags) {
  CorrFft<Y> fft(nLags);
  if (!fft) return false;
  const bool done = fft.Cross(srcA, lenA, srcB, lenB, loLag);
  // The tables are freed even if Cross failed. Two complex signals leave them in place.
  if (!Complex<A> || !Complex<B>) {
    FftExports<Scalar<Y>>::FreeTwdTbls();
    vekFreeBitRevTbls();
  }
  // Cross-correlation offers no choice of normalisation, so the raw type goes in together with the
  // gain of the transforms. dst is not written before this point, which leaves it to the direct
  // method after a failure.
  if (done) NormaliseLags(fft.Sums(), dst, nLags, lenA, kRawAutoCorr, fft.Gain());
  return done;
}

template <class T>
bool AutoCorrFft(const T* src, int len, T* dst, int nLags, int type) {
  CorrFft<T> fft(nLags);
  if (!fft) return false;
  const bool done = fft.Auto(src, len);
  if (!Complex<T>) FftExports<Scalar<T>>::FreeTwdTbls();
  // Unlike in CrossCorrFft, these tables are freed for complex signals too.
  vekFreeBitRevTbls();
  if (done) NormaliseLags(fft.Sums(), dst, nLags, len, type, fft.Gain());
  return done;
}

template <class A, class B>
void CrossCorr(const Site& site, const A* srcA, int lenA, const B* srcB, int lenB,
               ProductOf<A, B>* dst, int loLag, int hiLag) {
  if (RefusesCrossCorr(site, srcA, lenA, srcB, lenB, dst, loLag, hiLag)) return;
  // Both ends count: -3 to 5 are 9 lags.
  const int nLags = hiLag - loLag + 1;
  // The order matters: the FFT is attempted only if it is cheaper, and false from either call
  // leads on to the direct sums.
  if (CrossUseFft<A, B>(lenA, nLags) && CrossCorrFft(srcA, lenA, srcB, lenB, dst, loLag, nLags)) {
    return;
  }
  CrossCorrDirect(srcA, lenA, srcB, lenB, dst, loLag, nLags);
}

template <class T>
void AutoCorr(const Site& site, const T* src, int len, T* dst, int nLags, int type) {
  if (RefusesAutoCorr(site, src, len, dst, nLags, type)) return;
  if (AutoUseFft<T>(len, nLags) && AutoCorrFft(src, len, dst, nLags, type)) return;
  // The signal is correlated with itself from lag 0 upwards.
  CorrelateShifts<T, T>({src, len, src, len}, 0, dst, nLags, CorrKind::kAuto);
  // Here dst is both source and target. The direct sums are already the raw result, so that type
  // needs no second pass, whereas AutoCorrFft has a gain to apply for every type.
  if (type != kRawAutoCorr) NormaliseLags(dst, dst, nLags, len, type);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksCrossCorr(const float* srcA, int lenA, const float* srcB, int lenB, float* dst,
                            int loLag, int hiLag) {
  CrossCorr(Site(kFile, 164), srcA, lenA, srcB, lenB, dst, loLag, hiLag);
}

// One complex operand makes the results complex, so dst is SCplx although srcA is real.
void VEK_CALL vekscCrossCorr(const float* srcA, int lenA, const SCplx* srcB, int lenB, SCplx* dst,
                             int loLag, int hiLag) {
  CrossCorr(Site(kFile, 181), srcA, lenA, srcB, lenB, dst, loLag, hiLag);
}

void VEK_CALL vekcsCrossCorr(const SCplx* srcA, int lenA, const float* srcB, int lenB, SCplx* dst,
                             int loLag, int hiLag) {
  CrossCorr(Site(kFile, 198), srcA, lenA, srcB, lenB, dst, loLag, hiLag);
}

void VEK_CALL vekcCrossCorr(const SCplx* srcA, int lenA, const SCplx* srcB, int lenB, SCplx* dst,
                            int loLag, int hiLag) {
  CrossCorr(Site(kFile, 215), srcA, lenA, srcB, lenB, dst, loLag, hiLag);
}

void VEK_CALL vekdCrossCorr(const double* srcA, int lenA, const double* srcB, int lenB, double* dst,
                            int loLag, int hiLag) {
  CrossCorr(Site(kFile, 221), srcA, lenA, srcB, lenB, dst, loLag, hiLag);
}

void VEK_CALL vekdzCrossCorr(const double* srcA, int lenA, const DCplx* srcB, int lenB, DCplx* dst,
                             int loLag, int hiLag) {
  CrossCorr(Site(kFile, 227), srcA, lenA, srcB, lenB, dst, loLag, hiLag);
}

void VEK_CALL vekzdCrossCorr(const DCplx* srcA, int lenA, const double* srcB, int lenB, DCplx* dst,
                             int loLag, int hiLag) {
  CrossCorr(Site(kFile, 233), srcA, lenA, srcB, lenB, dst, loLag, hiLag);
}

void VEK_CALL vekzCrossCorr(const DCplx* srcA, int lenA, const DCplx* srcB, int lenB, DCplx* dst,
                            int loLag, int hiLag) {
  CrossCorr(Site(kFile, 239), srcA, lenA, srcB, lenB, dst, loLag, hiLag);
}

void VEK_CALL veksAutoCorr(const float* src, int len, float* dst, int nLags, int type) {
  AutoCorr(Site(kFile, 338), src, len, dst, nLags, type);
}

void VEK_CALL vekdAutoCorr(const double* src, int len, double* dst, int nLags, int type) {
  AutoCorr(Site(kFile, 344), src, len, dst, nLags, type);
}

void VEK_CALL vekcAutoCorr(const SCplx* src, int len, SCplx* dst, int nLags, int type) {
  AutoCorr(Site(kFile, 356), src, len, dst, nLags, type);
}

void VEK_CALL vekzAutoCorr(const DCplx* src, int len, DCplx* dst, int nLags, int type) {
  AutoCorr(Site(kFile, 362), src, len, dst, nLags, type);
}
