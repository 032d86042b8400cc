// Cross- and auto-correlation of 16-bit signals.
#include "convcorr/correlation.h"
#include "convcorr/short_sums.h"
#include "core/memory.h"
#include "core/narrow.h"
#include "vek/convolution.h"

namespace vek {
namespace {

// Correlates real and complex 16-bit signals in 32-bit integers and scales the results back to 16
// bits. CrossCorr and AutoCorr check the arguments, let Correlate fill a temporary buffer run by
// run, and only then write dst, so a lack of memory for the sums leaves dst as it was.
// CorrelatePiece breaks complex products into real ones. Normalised auto-correlations pass through
// float before the final scaling.
constexpr char kFile[] = "vekcorrw";
constexpr int kCheckSpacing = 2;
constexpr int kFactorCheckBelow = 13;  // Lines below a function's first check.

// The exact sums for results of type Y.
template <class Y>
using SumOf = std::conditional_t<Complex<Y>, ICplx, std::int32_t>;

// The real parts (0) or the imaginary parts (1).
template <class T>
ShortRun Part(const T* src, Index len, int part) {
  // Complex values lie as real, imaginary, real and so on, so part 1 begins one short later, and
  // the step from value to value is kParts<T>.
  return {Scalars(src) + part, len, kParts<T>};
}

void CorrelatePiece(const short* a, Index lenA, const short* b, Index lenB, std::int64_t lag,
                    std::int32_t* sums, Index n) {
  // AddShortCorrelation adds to what is there, so the run has to be zero first.
  FastFill(sums, 0, n);
  AddShortCorrelation({a, lenA}, {b, lenB}, lag, sums, n);
}

// The parts are correlated one by one, so no 16-bit value is ever negated.
template <class A, class B>
void CorrelatePiece(const A* a, Index lenA, const B* b, Index lenB, std::int64_t lag, ICplx* sums,
                    Index n) {
  std::int32_t re[kShortSumsAtOnce], plus[kShortSumsAtOnce], minus[kShortSumsAtOnce];
  for (std::int32_t* part : {re, plus, minus}) FastFill(part, 0, n);
  for (int i = 0; i < kParts<A>; ++i) {
    for (int j = 0; j < kParts<B>; ++j) {
      // The first signal is conjugated: equal parts go to re, real by imaginary to plus, imaginary
      // by real to minus. For a = 1 + 2i and b = 3 + 4i, re = 3 + 8 = 11 and the imaginary part is
      // 4 - 6 = -2.
      std::int32_t* const target = i == j ? re : i < j ? plus : minus;
      AddShortCorrelation(Part(a, lenA, i), Part(b, lenB, j), lag, target, n);
    }
  }
  for (Index t = 0; t < n; ++t) {
    // The difference is taken in 64 bits and cut to 32, so it wraps round like the other sums
    // where an int subtraction could overflow.
    sums[t] = {re[t], static_cast<std::int32_t>(std::int64_t{plus[t]} - minus[t])};
  }
}

// The sums of all lags, modulo 2^32. The buffer is empty after a report.
template <class Y, class A, class B>
Buffer<SumOf<Y>> Correlate(const Site& memory, const A* a, Index lenA, const B* b, Index lenB,
                           std::int64_t loLag, Index nLags) {
  Buffer<SumOf<Y>> sums(nLags);
  if (memory.Refuses(!sums, "Allocation failure", VEK_STATUS_OUT_OF_MEMORY)) return sums;
  for (Index t = 0; t < nLags; t += kShortSumsAtOnce) {
    // sums[t] belongs to lag loLag + t. A piece may not exceed kShortSumsAtOnce, the size of the
    // local arrays in the complex CorrelatePiece.
    CorrelatePiece(a, lenA, b, lenB, loLag + t, &sums[t], std::min(kShortSumsAtOnce, nLags - t));
  }
  return sums;
}

template <class A, class B, class Y>
void CrossCorr(const Site& site, int memoryLine, const A* srcA, int lenA, const B* srcB, int lenB,
               Y* dst, int loLag, int hiLag, VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesCrossCorr({site, kCheckSpacing}, srcA, lenA, srcB, lenB, dst, loLag, hiLag) ||
      RefusesNullFactor(site.Below(kFactorCheckBelow), scaleMode, scaleFactor)) {
    return;
  }
  const Index nLags = hiLag - loLag + 1;
  const auto sums = Correlate<Y>(site.At(memoryLine), srcA, lenA, srcB, lenB, loLag, nLags);
  if (!sums) return;
  // Real and imaginary parts are scaled in one call, so they share one scale factor.
  ScaleIntsToShorts(Scalars(sums.get()), Scalars(dst), nLags * kParts<Y>, scaleMode, scaleFactor);
}

template <class T>
void AutoCorr(const Site& site, int memoryLine, const T* src, int len, T* dst, int nLags, int type,
              VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesAutoCorr({site, kCheckSpacing}, src, len, dst, nLags, type) ||
      RefusesNullFactor(site.Below(kFactorCheckBelow), scaleMode, scaleFactor)) {
    return;
  }
  const auto sums = Correlate<T>(site.At(memoryLine), src, len, src, len, 0, nLags);
  if (!sums) return;
  const Index count = Index{nLags} * kParts<T>;
  if (type == kRawAutoCorr) {
    ScaleIntsToShorts(Scalars(sums.get()), Scalars(dst), count, scaleMode, scaleFactor);
  } else {
    // A float takes the place of each 32-bit sum, so no second buffer is needed, but the integer
    // sums are lost once NormaliseLags has run.
    auto* const floats =
        reinterpret_cast<std::conditional_t<Complex<T>, SCplx, float>*>(sums.get());
    NormaliseLags(sums.get(), floats, nLags, len, type);
    ScaleFloatsToShorts(Scalars(floats), Scalars(dst), count, scaleMode, scaleFactor);
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwCrossCorr(const short* srcA, int lenA, const short* srcB, int lenB, short* dst,
                            int loLag, int hiLag, VekScaleMode scaleMode, int* scaleFactor) {
  CrossCorr(Site(kFile, 163), 195, srcA, lenA, srcB, lenB, dst, loLag, hiLag, scaleMode,
            scaleFactor);
}

void VEK_CALL vekvCrossCorr(const WCplx* srcA, int lenA, const WCplx* srcB, int lenB, WCplx* dst,
                            int loLag, int hiLag, VekScaleMode scaleMode, int* scaleFactor) {
  CrossCorr(Site(kFile, 286), 318, srcA, lenA, srcB, lenB, dst, loLag, hiLag, scaleMode,
            scaleFactor);
}

void VEK_CALL vekwvCrossCorr(const short* srcA, int lenA, const WCplx* srcB, int lenB, WCplx* dst,
                             int loLag, int hiLag, VekScaleMode scaleMode, int* scaleFactor) {
  CrossCorr(Site(kFile, 407), 439, srcA, lenA, srcB, lenB, dst, loLag, hiLag, scaleMode,
            scaleFactor);
}

// srcA is the conjugated signal, so 1 + 2i with 3 gives 3 - 6i here, while vekwvCrossCorr with the
// two exchanged gives 3 + 6i.
void VEK_CALL vekvwCrossCorr(const WCplx* srcA, int lenA, const short* srcB, int lenB, WCplx* dst,
                             int loLag, int hiLag, VekScaleMode scaleMode, int* scaleFactor) {
  CrossCorr(Site(kFile, 528), 559, srcA, lenA, srcB, lenB, dst, loLag, hiLag, scaleMode,
            scaleFactor);
}

void VEK_CALL vekwAutoCorr(const short* src, int len, short* dst, int nLags, int type,
                           VekScaleMode scaleMode, int* scaleFactor) {
  AutoCorr(Site(kFile, 635), 681, src, len, dst, nLags, type, scaleMode, scaleFactor);
}

void VEK_CALL vekvAutoCorr(const WCplx* src, int len, WCplx* dst, int nLags, int type,
                           VekScaleMode scaleMode, int* scaleFactor) {
  AutoCorr(Site(kFile, 756), 807, src, len, dst, nLags, type, scaleMode, scaleFactor);
}
