// The FFT methods of the 1-D convolution. The whole transform is overlap-save with a single block.
// Spectra stay in natural order, which is the cheaper one for this library's FFT.
#pragma once

#include "convcorr/direct_sums.h"
#include "core/moves.h"
#include "transforms/fft_exports.h"

namespace vek {

// Y is the type of the result. Each step returns whether the work goes on.
template <class Y>
class OverlapSave {
 public:
  // The thread's status must not be negative.
  OverlapSave(const Site& site, int order) : site_(site), order_(order) {}

  template <class X, class H>
  void Run(const X* x, Index m, const H* h, Index n, Y* y, bool checksTables) const {
    if constexpr (Complex<Y>) {
      Exports::Fft(nullptr, order_, VEK_Init);
    } else {
      Exports::RealFftl(nullptr, order_, VEK_Init);
    }
    if (checksTables && !GoesOn()) return;
    const Buffer<Y> block(std::int64_t{1} << order_), kernel(std::int64_t{1} << order_);
    if (site_.Refuses(!block || !kernel, "NULL Pointer", VEK_STATUS_OUT_OF_MEMORY) ||
        !Transform(h, n, kernel.get())) {
      return;
    }
    // The first block needs no history: what wraps round to its front meets only zeros.
    const Index total = m + n - 1, step = total <= Length() ? total : Length() - n + 1;
    for (Index done = 0; done < total; done += step) {
      const Index history = done > 0 ? n - 1 : 0, first = done - history;
      if (!Transform(x + first, std::min(history + step, m - first), block.get()) ||
          !Filter(block.get(), kernel.get())) {
        return;
      }
      FastCopy(y + done, block.get() + history, std::min(step, total - done));
    }
  }

 private:
  using R = Scalar<Y>;
  using Exports = FftExports<R>;

  Index Length() const { return Index{1} << order_; }

  // A handler that answers a Backtrace with 0 lets the work go on with whatever was left.
  bool GoesOn() const {
    return vekGetErrStatus() >= 0 || site_.Report(VEK_STATUS_BACKTRACE, nullptr) == 0;
  }

  template <class T>
  void CopyPadded(const T* src, Index count, T* dst) const {
    FastCopy(dst, src, count);
    FastFill(dst + count, 0, Length() - count);
  }

  // The spectrum of `count` samples: RCPack if Y is real, or else all bins.
  template <class T>
  bool Transform(const T* src, Index count, Y* spectrum) const {
    if constexpr (Complex<T>) {
      CopyPadded(src, count, spectrum);
      Exports::Fft(spectrum, order_, VEK_FORWARD);
    } else {
      // From the second scalar on, the pairs of RCPack fall on the complex elements.
      R* const reals = Scalars(spectrum) + (Complex<Y> ? 1 : 0);
      CopyPadded(src, count, reals);
      Exports::RealFftl(reals, order_, VEK_FORWARD | VEK_OUT_RCPACK);
      if constexpr (Complex<Y>) {
        const Index half = Length() / 2;
        spectrum[0] = {reals[0], 0};
        spectrum[half].im = 0;
        ConjugateFlipped(spectrum + 1, spectrum + half + 1, half - 1);
      }
    }
    return GoesOn();
  }

  // From the spectrum of a block to its circular convolution with the kernel.
  bool Filter(Y* block, const Y* kernel) const {
    if constexpr (Complex<Y>) {
      for (Index k = 0, n = Length(); k < n; ++k) {
        const F64x2 product = MulComplex(LoadElement(block + k), LoadElement(kernel + k));
        StoreFromDoubles(Scalars(block + k), product);
      }
      Exports::Fft(block, order_, VEK_INVERSE);
    } else {
      Exports::MpyRCPack2(kernel, block, order_);
      if (!GoesOn()) return false;
      Exports::CcsFftl(block, order_, VEK_INVERSE | VEK_IN_RCPACK);
    }
    return GoesOn();
  }

  Site site_;
  int order_;
};

}  // namespace vek
