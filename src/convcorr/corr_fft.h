// The FFT method of the correlations. The first operand is cut into blocks of P >= nLags samples,
// padded to 2P. Their cross-spectra are added up, and transformed back once.
#pragma once

#include "convcorr/costs.h"
#include "convcorr/direct_sums.h"
#include "convcorr/real_split.h"
#include "core/moves.h"
#include "transforms/fft_exports.h"

namespace vek {

// Y is the type of the result. Spectra are in natural order: RCPerm if Y is real, or else all bins.
// A method returns false if memory ran out, which only a transform or a table reports.
template <class Y>
class CorrFft {
 public:
  explicit CorrFft(int nLags)
      : order_(ownFloorLog2(ownTwiceNextPow2(nLags))),
        first_(std::int64_t{1} << order_),
        second_(std::int64_t{1} << order_),
        sum_(Buffer<Y>::Zeroed(std::int64_t{1} << order_)) {}

  explicit operator bool() const { return first_ && second_ && sum_; }

  // Each operand has its own transform, so neither drowns in the rounding of the other.
  template <class A, class B>
  bool Cross(const A* a, Index lenA, const B* b, Index lenB, std::int64_t loLag) {
    for (std::int64_t start = 0; start < lenA; start += Half()) {
      if (!Transform(a, lenA, start, Half(), first_.get()) ||
          !Transform(b, lenB, loLag + start, 2 * Half(), second_.get())) {
        return false;
      }
      Accumulate(first_.get(), [s = Scalars(second_.get())](Index k, double) {
        return LoadAsDoubles(s + 2 * k);
      });
    }
    return TransformBack();
  }

  // A block meets only itself and the next one, whose shift by P turns the sign of the odd bins.
  // Going backwards, that spectrum is already there.
  bool Auto(const Y* src, Index len) {
    Y *block = first_.get(), *next = second_.get();
    FastFill(next, 0, 2 * Half());
    for (Index start = (len - 1) / Half() * Half(); start >= 0; start -= Half()) {
      if (!Transform(src, len, start, Half(), block)) return false;
      Accumulate(block, [y = Scalars(block), v = Scalars(next)](Index k, double sign) {
        return LoadAsDoubles(y + 2 * k) + LoadAsDoubles(v + 2 * k) * sign;
      });
      std::swap(block, next);
    }
    return TransformBack();
  }

  // The lags from the lowest on, which are yet to be multiplied by Gain().
  const Y* Sums() const { return sum_.get(); }
  double Gain() const { return 0.5 / Half(); }

 private:
  using R = Scalar<Y>;
  using Exports = FftExports<R>;

  Index Half() const { return Index{1} << (order_ - 1); }

  bool Fft(Y* data, int order, int flags) const {
    Exports::Fft(reinterpret_cast<Cplx<R>*>(data), order, flags);
    return !calls_.Failed();
  }

  // The spectrum of `count` samples from number `start` on. Those outside src count as 0.
  template <class T>
  bool Transform(const T* src, Index len, std::int64_t start, Index count, Y* spectrum) {
    T* const samples = reinterpret_cast<T*>(spectrum);
    const auto begin = static_cast<Index>(std::clamp<std::int64_t>(-start, 0, count));
    const auto end = static_cast<Index>(std::clamp<std::int64_t>(len - start, 0, count));
    FastFill(samples, 0, begin);
    if (begin < end) FastCopy(samples + begin, src + (start + begin), end - begin);
    FastFill(samples + end, 0, 2 * Half() - end);
    if constexpr (Complex<T>) {
      return Fft(spectrum, order_, VEK_FORWARD);
    } else {
      if (!Fft(spectrum, order_ - 1, VEK_FORWARD)) return false;
      if (!roots_ && !(roots_ = Exports::GetFftTwdTbl(order_))) return false;
      SplitOrMergeReal<true>(samples, Half(), roots_);
      if constexpr (Complex<Y>) {
        spectrum[Half()] = {std::exchange(spectrum[0].im, 0), 0};
        ConjugateFlipped(spectrum + 1, spectrum + Half() + 1, Half() - 1);
      }
      return true;
    }
  }

  // sum[k] += conj(spectrum[k]) * partner(k, (-1)^k), formed in double. There are two bins or more.
  template <class Partner>
  void Accumulate(const Y* spectrum, Partner partner) {
    const R* const in = Scalars(spectrum);
    R* const out = Scalars(sum_.get());
    const auto add = [=](Index k, double sign) {
      const F64x2 a = LoadAsDoubles(in + 2 * k), b = partner(k, sign);
      const bool twoRealBins = !Complex<Y> && sign > 0 && k == 0;
      const F64x2 product = twoRealBins ? a * b : MulComplex(b, Conj(a));
      StoreFromDoubles(out + 2 * k, LoadAsDoubles(out + 2 * k) + product);
    };
    for (Index k = 0, bins = kParts<Y> * Half(); k < bins; k += 2) {
      add(k, 1);
      add(k + 1, -1);
    }
  }

  bool TransformBack() {
    if constexpr (!Complex<Y>) SplitOrMergeReal<false>(sum_.get(), Half(), roots_);
    return Fft(sum_.get(), Complex<Y> ? order_ : order_ - 1, VEK_INVERSE | VEK_UNSCALED);
  }

  InnerCalls calls_;
  int order_;
  Buffer<Y> first_, second_, sum_;
  const Cplx<R>* roots_ = nullptr;
};

}  // namespace vek
