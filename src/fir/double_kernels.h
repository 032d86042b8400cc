// The FIR sums in double precision. A register holds one complex sum or two real ones.
#pragma once

#include <array>

#include "fir/fir_branch.h"

namespace vek {

// The way through the samples, which are in time order, as the taps go on.
enum FirWay { kFromNewest = -1, kFromOldest = 1 };

namespace fir_kernels {

inline F64x2 Times(double tap, F64x2 x) { return x * Splat(tap); }
inline F64x2 Times(DCplx tap, F64x2 z) {
  return z * Splat(tap.re) + SwapParts(z) * F64x2{-tap.im, tap.im};
}

// One complex sample, or two real ones `step` apart.
template <bool kAdjacent, class S>
F64x2 LoadDoubles(const S* x, Index step) {
  if constexpr (std::same_as<Scalar<S>, double>) {
    return kAdjacent ? Load(Scalars(x)) : F64x2{*Scalars(x), *Scalars(x + step)};
  } else if constexpr (kAdjacent) {
    return LoadAsDoubles(Scalars(x));
  } else {
    return LowToDouble(InterleaveLow(F32x4{x[0]}, F32x4{x[step]}));
  }
}

// As many outputs as fill whole registers.
template <FirWay kWay, bool kAdjacent, class S, class T>
void RunningSums(FirBranch<T> h, const S* x, Index srcStep, S* dst, Index dstStep, Index n) {
  constexpr int kOutputs = 2 / kParts<S>;
  SideBySide<kSumRegisters>(n / kOutputs, [=]<int kSums>(Index first) {
    const Index step = kAdjacent && !Complex<S> ? 1 : srcStep;
    const S* in = x + first * kOutputs * step;
    std::array<F64x2, kSums> sums = {};
    for (Index j = 0; j < h.count; ++j) {
      const auto tap = InPrecision<double>(h[j]);
#pragma GCC unroll 8
      for (int g = 0; g < kSums; ++g) {
        sums[g] += Times(tap, LoadDoubles<kAdjacent>(in + g * kOutputs * step + j * kWay, step));
      }
    }
#pragma GCC unroll 8
    for (int g = 0; g < kSums; ++g) {
      S* out = dst + (first + g) * kOutputs * dstStep;
      if constexpr (Complex<S>) {
        *out = InPrecision<Scalar<S>>(DCplx{sums[g][0], sums[g][1]});
      } else {
        out[0] = static_cast<S>(sums[g][0]);
        out[dstStep] = static_cast<S>(sums[g][1]);
      }
    }
  });
}

// Two taps give two neighbouring outputs with three products, of which the outputs share one.
template <int kPairs, class S, class T>
[[gnu::always_inline]] inline auto PairSums(FirBranch<T> h, const S* newest) {
  std::array<F64x2, kPairs * kParts<S>> sums = {};
  if (h.count % 2) {
#pragma GCC unroll 8
    for (int g = 0; g < kPairs * kParts<S>; ++g) {
      sums[g] = Times(h[0], Load(newest + g * kLanes<S>));
    }
  }
  for (Index j = h.count % 2; j < h.count; j += 2) {
    const T a = h[j], b = h[j + 1];
#pragma GCC unroll 8
    for (int g = 0; g < kPairs; ++g) {
      const S* x = newest + 2 * g - j;
      const F64x2 shared = Times(a + b, Splat(*x));
      if constexpr (Complex<S>) {
        sums[2 * g] = sums[2 * g] + Times(b, Load(x - 1) - Load(x)) + shared;
        sums[2 * g + 1] = sums[2 * g + 1] + Times(a, Load(x + 1) - Load(x)) + shared;
      } else {
        sums[g] = sums[g] + F64x2{-b, a} * (Load(x) - Load(x - 1)) + shared;
      }
    }
  }
  return sums;
}

}  // namespace fir_kernels

// dst[i * dstStep] = sum over j of h[j] * x[i * srcStep + j * kWay], for i < n. Each output is one
// running sum in double, rounded once.
template <FirWay kWay, class S, class T>
void FilterInDouble(FirBranch<T> h, const S* x, Index srcStep, ProductOf<S, T>* dst, Index dstStep,
                    Index n) {
  using fir_kernels::RunningSums;
  if constexpr (Complex<S>) {
    RunningSums<kWay, true>(h, x, srcStep, dst, dstStep, n);
  } else if constexpr (Complex<T>) {
    for (const int part : {0, 1}) {
      FilterInDouble<kWay>(h.Part(part), x, srcStep, Scalars(dst) + part, 2 * dstStep, n);
    }
  } else {
    srcStep == 1 ? RunningSums<kWay, true>(h, x, 1, dst, dstStep, n)
                 : RunningSums<kWay, false>(h, x, srcStep, dst, dstStep, n);
    if (n % 2 == 0) return;
    double sum = 0;
    for (Index j = 0; j < h.count; ++j) sum += double{h[j]} * x[(n - 1) * srcStep + j * kWay];
    dst[(n - 1) * dstStep] = static_cast<S>(sum);
  }
}

// dst[i] = sum over j of h[j] * newest[i - j], for i < n, by the two-output scheme. An odd first
// output is a running sum.
template <class S, class T>
void FilterInPairs(FirBranch<T> h, const S* newest, ProductOf<S, T>* dst, Index n) {
  using fir_kernels::PairSums;
  const Index odd = n % 2;
  FilterInDouble<kFromNewest>(h, newest, 1, dst, 1, odd);
  SideBySide<kSumRegisters / kParts<S>>(n / 2, [=]<int kPairs>(Index pair) {
    const Index i = odd + 2 * pair;
    if constexpr (Complex<T> && !Complex<S>) {
      const auto re = PairSums<kPairs>(h.Part(0), newest + i);
      const auto im = PairSums<kPairs>(h.Part(1), newest + i);
#pragma GCC unroll 8
      for (int g = 0; g < kPairs; ++g) StoreInterleaved(dst + i + 2 * g, Split{re[g], im[g]});
    } else {
      const auto sums = PairSums<kPairs>(h, newest + i);
#pragma GCC unroll 8
      for (int g = 0; g < kPairs * kParts<S>; ++g) Store(dst + i + g * kLanes<S>, sums[g]);
    }
  });
}

}  // namespace vek
