// The floating-point FIR sums, for every pair of sample type S and tap type T.
//
// One sum is bound by the latency of its additions, so several outputs run side by side. Complex
// taps are two real filters, whose outputs a and b combine to a + i*b.
#pragma once

#include <array>

#include "core/complex.h"
#include "core/dot_product.h"
#include "simd/complex_vec.h"

namespace vek {

template <class S, class T>
using FirResult = std::conditional_t<Complex<S>, S, T>;

// One output from taps and samples that run the same way.
template <class S, class T>
FirResult<S, T> FirDot(const T* taps, const S* samples, Index n) {
  if constexpr (Complex<T>) {
    return SumProducts(samples, taps, n);
  } else {
    return SumProducts(taps, samples, n);
  }
}

// Taps at any spacing. Tap j meets the input j samples before the newest.
template <class T>
struct FirBranch {
  const T* taps;
  Index step;
  Index count;

  T operator[](Index j) const { return taps[j * step]; }

  // The real parts (0) or the imaginary parts (1).
  FirBranch<Scalar<T>> Part(int part) const {
    return {Scalars(taps) + part, count > 1 ? step * kParts<T> : 0, count};
  }
};

namespace fir_kernels {

// Half of the processor's registers.
inline constexpr int kMostSums = sizeof(void*);

// ---- Adjacent outputs: a lane for each, in the precision of the samples ----

// The sums over every kEvery-th tap from tap j on.
template <int kSums, int kEvery, class S>
[[gnu::always_inline]] inline auto PartialSums(FirBranch<Scalar<S>> h, Index j, const S* newest) {
  std::array<Vec<S>, kSums> sums = {};
  for (; j < h.count; j += kEvery) {
    const Vec<S> tap = Splat(h[j]);
#pragma GCC unroll 8
    for (int g = 0; g < kSums; ++g) sums[g] += Load(newest - j + g * kLanes<S>) * tap;
  }
  return sums;
}

// Single precision sums the even and the odd taps apart.
template <int kSums, class S>
[[gnu::always_inline]] inline auto AdjacentSums(FirBranch<Scalar<S>> h, const S* newest) {
  if constexpr (std::same_as<Scalar<S>, double>) {
    return PartialSums<kSums, 1>(h, 0, newest);
  } else {
    auto sums = PartialSums<kSums, 2>(h, 0, newest);
    const auto odd = PartialSums<kSums, 2>(h, 1, newest);
#pragma GCC unroll 8
    for (int g = 0; g < kSums; ++g) sums[g] += odd[g];
    return sums;
  }
}

template <int kSums, class S, class T>
void Adjacent(FirBranch<T> h, const S* newest, FirResult<S, T>* dst, Index n) {
  constexpr int kOutputs = kSums * kLanes<S>;
  for (; n >= kOutputs; n -= kOutputs, newest += kOutputs, dst += kOutputs) {
    const auto a = AdjacentSums<kSums>(h.Part(0), newest);
    const auto b = Complex<T> ? AdjacentSums<kSums>(h.Part(1), newest) : a;
#pragma GCC unroll 8
    for (int g = 0; g < kSums; ++g) {
      if constexpr (!Complex<T>) {
        Store(dst + g * kLanes<S>, a[g]);
      } else if constexpr (Complex<S>) {
        Store(dst + g * kLanes<S>, a[g] + NegateReal(SwapParts(b[g])));
      } else {
        StoreInterleaved(dst + g * kLanes<S>, Split{a[g], b[g]});
      }
    }
  }
  if constexpr (kSums > 1) {
    if (n > 0) Adjacent<kSums / 2>(h, newest, dst, n);
  }
}

// ---- Spaced outputs: a register of doubles for each ----

inline F64x2 LoadDoubles(const double* src) { return Load(src); }
inline F64x2 LoadDoubles(const float* src) { return LowToDouble(LoadLow(src)); }

// The lanes hold the parts of a complex sum, or the odd and the even taps of a real one.
template <int kSums, class S>
[[gnu::always_inline]] inline auto SpacedSums(FirBranch<Scalar<S>> h, const S* newest, Index step) {
  constexpr int kTaps = 2 / kParts<S>;
  std::array<F64x2, kSums> sums = {};
  Index j = 0;
  for (; j + kTaps <= h.count; j += kTaps) {
    const F64x2 taps = {h[j + kTaps - 1], h[j]};
    const S* x = newest - j - (kTaps - 1);
#pragma GCC unroll 8
    for (int g = 0; g < kSums; ++g) sums[g] += LoadDoubles(Scalars(x + g * step)) * taps;
  }
  std::array<decltype(InPrecision<double>(*newest)), kSums> outputs;
#pragma GCC unroll 8
  for (int g = 0; g < kSums; ++g) {
    if constexpr (Complex<S>) {
      outputs[g] = {sums[g][0], sums[g][1]};
    } else {
      outputs[g] = sums[g][0] + sums[g][1];
      if (j < h.count) outputs[g] += double{h[j]} * newest[g * step - j];
    }
  }
  return outputs;
}

inline DCplx PlusImaginary(double a, double b) { return {a, b}; }
inline DCplx PlusImaginary(DCplx a, DCplx b) { return {a.re - b.im, a.im + b.re}; }

// Outputs from number i on.
template <int kSums, class S, class T>
void Spaced(FirBranch<T> h, const S* newest, Index srcStep, FirResult<S, T>* dst, Index dstStep,
            Index i, Index n) {
  for (; i + kSums <= n; i += kSums) {
    const auto a = SpacedSums<kSums>(h.Part(0), newest + i * srcStep, srcStep);
    const auto b = Complex<T> ? SpacedSums<kSums>(h.Part(1), newest + i * srcStep, srcStep) : a;
#pragma GCC unroll 8
    for (int g = 0; g < kSums; ++g) {
      if constexpr (Complex<T>) {
        dst[(i + g) * dstStep] = InPrecision<Scalar<S>>(PlusImaginary(a[g], b[g]));
      } else {
        dst[(i + g) * dstStep] = InPrecision<Scalar<S>>(a[g]);
      }
    }
  }
  if constexpr (kSums > 1) {
    if (i < n) Spaced<kSums / 2>(h, newest, srcStep, dst, dstStep, i, n);
  }
}

}  // namespace fir_kernels

// dst[i * dstStep] = sum over j of h[j] * newest[i * srcStep - j], for i < n. Multi-rate outputs,
// and single-rate ones that do not fill a register, are summed in double and rounded once.
template <class S, class T>
void FilterBranch(FirBranch<T> h, const S* newest, Index srcStep, FirResult<S, T>* dst,
                  Index dstStep, Index n) {
  using namespace fir_kernels;
  const Index adjacent = srcStep == 1 && dstStep == 1 ? n - n % kLanes<S> : 0;
  if (adjacent > 0) Adjacent<kMostSums>(h, newest, dst, adjacent);
  if (adjacent < n) Spaced<kMostSums>(h, newest, srcStep, dst, dstStep, adjacent, n);
}

}  // namespace vek
