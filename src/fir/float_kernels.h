// The FIR sums in single precision. How each is split into partial sums fixes its rounding.
#pragma once

#include <array>

#include "core/dot_product.h"
#include "fir/double_kernels.h"

namespace vek {

enum class PartialSums {
  kOne,      // All taps in their order.
  kEvenOdd,  // The even taps and the odd taps.
  kPairs,    // The first and the second of each pair; an odd tap 0 opens the first sum.
};

namespace fir_kernels {

// ---- A register for each output, whose lanes are its partial sums ----

// The products of the next four taps, of two if one side is complex, or of one if both are.
inline F32x4 Products(const float* h, const float* x) { return Load(h) * Load(x); }
inline F32x4 Products(const float* h, const SCplx* x) {
  return Shuffle<0, 0, 1, 1>(LoadLow(h)) * Load(x);
}
inline F32x4 Products(const SCplx* h, const float* x) { return Products(x, h); }
inline F32x4 Products(const SCplx* h, const SCplx* x) {
  return Shuffle<0, 0, 1, 1>(LoadLow(h)) * Shuffle<0, 1, 1, 0>(LoadLow(x));
}

inline F32x4 InFirstLanes(float x) { return F32x4{x}; }
inline F32x4 InFirstLanes(SCplx z) { return F32x4{z.re, z.im}; }

template <class S, class T>
ProductOf<S, T> Total(F32x4 a) {
  if constexpr (Complex<S> && Complex<T>) {
    return {((a[0] + a[2]) - a[2]) - a[2], a[1] + a[3]};
  } else if constexpr (Complex<S> || Complex<T>) {
    return {a[0] + a[2], a[1] + a[3]};
  } else {
    return (a[0] + a[2]) + (a[1] + a[3]);
  }
}

// dst[g] = sum over k < n of h[k] * x[k - g]. The taps that would not fill a register come first.
template <int kSums, class S, class T>
[[gnu::always_inline]] inline void Dots(const T* h, const S* x, Index n, ProductOf<S, T>* dst) {
  constexpr int kTaps = 4 / (kParts<S> * kParts<T>);
  std::array<F32x4, kSums> sums = {};
  Index k = 0;
  for (; k < n % kTaps; ++k) {
#pragma GCC unroll 4
    for (int g = 0; g < kSums; ++g) sums[g] += InFirstLanes(h[k] * x[k - g]);
  }
  for (; k < n; k += kTaps) {
#pragma GCC unroll 4
    for (int g = 0; g < kSums; ++g) sums[g] += Products(h + k, x + k - g);
  }
#pragma GCC unroll 4
  for (int g = 0; g < kSums; ++g) dst[g] = Total<S, T>(sums[g]);
}

// ---- A lane for each output, or for each of its parts ----

// Adds every kEvery-th tap from j up to `end`.
template <int kEvery, class S, std::size_t kSums>
[[gnu::always_inline]] inline void AddTaps(std::array<F32x4, kSums>& sums, FirBranch<float> h,
                                           Index j, Index end, const S* newest) {
  for (; j < end; j += kEvery) {
    const F32x4 tap = Splat(h[j]);
#pragma GCC unroll 8
    for (int g = 0; g < int{kSums}; ++g) sums[g] += Load(newest - j + g * kLanes<S>) * tap;
  }
}

template <PartialSums kPartial, int kSums, class S>
[[gnu::always_inline]] inline auto PackedSums(FirBranch<float> h, const S* newest) {
  std::array<F32x4, kSums> first = {};
  if constexpr (kPartial == PartialSums::kOne) {
    AddTaps<1>(first, h, 0, h.count, newest);
  } else {
    std::array<F32x4, kSums> second = {};
    const Index lead = kPartial == PartialSums::kPairs ? h.count % 2 : 0;
    AddTaps<1>(first, h, 0, lead, newest);
    AddTaps<2>(first, h, lead, h.count, newest);
    AddTaps<2>(second, h, lead + 1, h.count, newest);
#pragma GCC unroll 8
    for (int g = 0; g < kSums; ++g) first[g] += second[g];
  }
  return first;
}

// Two outputs from real samples, which fill only half a register, with even and odd taps apart.
inline void TwoOutputs(FirBranch<SCplx> h, const float* newest, SCplx* dst) {
  F32x4 sums[2] = {};
  for (Index j = 0; j < h.count; ++j) {
    sums[j % 2] += Splat(h[j]) * Shuffle<0, 0, 1, 1>(LoadLow(newest - j));
  }
  Store(dst, sums[0] + sums[1]);
}

}  // namespace fir_kernels

// One output, in either precision, from taps and samples that run the same way.
template <class S, class T>
ProductOf<S, T> FirDot(const T* taps, const S* samples, Index n) {
  if constexpr (std::same_as<Scalar<S>, double>) {
    return SumProducts(taps, samples, n);
  } else {
    ProductOf<S, T> sum;
    fir_kernels::Dots<1>(taps, samples, n, &sum);
    return sum;
  }
}

// dst[i] = FirDot(taps, samples - i, tapsLen), for i < n.
template <class S, class T>
void FirDots(const T* taps, const S* samples, Index tapsLen, ProductOf<S, T>* dst, Index n) {
  if constexpr (std::same_as<Scalar<S>, double>) {
    // From the last output back, so that the samples of neighbouring sums ascend.
    FilterInDouble<kFromOldest>(FirBranch<T>{taps, 1, tapsLen}, samples - (n - 1), 1, dst + (n - 1),
                                -1, n);
  } else {
    SideBySide<4>(n, [=]<int kSums>(Index i) {
      fir_kernels::Dots<kSums>(taps, samples - i, tapsLen, dst + i);
    });
  }
}

// dst[i] = sum over j of h[j] * newest[i - j], for i < n. Complex taps are two real filters, whose
// outputs a and b combine to a + i*b. Outputs that do not fill a register are summed in double.
template <PartialSums kPartial, class S, class T>
void FilterPacked(FirBranch<T> h, const S* newest, ProductOf<S, T>* dst, Index n) {
  using namespace fir_kernels;
  SideBySide<kSumRegisters>(n / kLanes<S>, [=]<int kSums>(Index first) {
    const S* in = newest + first * kLanes<S>;
    const auto a = PackedSums<kPartial, kSums>(h.Part(0), in);
    const auto b = Complex<T> ? PackedSums<kPartial, kSums>(h.Part(1), in) : a;
#pragma GCC unroll 8
    for (int g = 0; g < kSums; ++g) {
      auto* out = dst + (first + g) * kLanes<S>;
      if constexpr (!Complex<T>) {
        Store(out, a[g]);
      } else if constexpr (Complex<S>) {
        Store(out, a[g] + NegateReal(SwapParts(b[g])));
      } else {
        StoreInterleaved(out, Split{a[g], b[g]});
      }
    }
  });
  Index done = n - n % kLanes<S>;
  if constexpr (Complex<T> && !Complex<S>) {
    static_assert(kPartial == PartialSums::kEvenOdd);
    if (n - done >= 2) {
      TwoOutputs(h, newest + done, dst + done);
      done += 2;
    }
  }
  if (done < n) FilterInDouble<kFromNewest>(h, newest + done, 1, dst + done, 1, n - done);
}

}  // namespace vek
