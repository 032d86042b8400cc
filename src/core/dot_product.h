// Dot products: their checks and their kernels. The order of every floating-point sum is fixed.
#pragma once

#include "core/complex.h"
#include "core/report.h"
#include "simd/complex_vec.h"
#include "simd/loops.h"

namespace vek {

inline bool RefusesDotProd(const Site& site, const void* srcA, const void* srcB, int n) {
  return site.Refuses(!srcA || !srcB, "Null buffer pointer") ||
         site.Refuses(n < 0, "Invalid value");
}

// Eight running sums from the end of the arrays; the first n mod 8 products follow in double.
inline float SumProducts(const float* a, const float* b, Index n) {
  F32x4 lower = {}, upper = {};
#pragma GCC unroll 2
  for (; n >= 8; n -= 8) {
    upper += Load(a + n - 4) * Load(b + n - 4);
    lower += Load(a + n - 8) * Load(b + n - 8);
  }
  const F32x4 t = lower + upper;
  double sum = (t[0] + t[2]) + (t[1] + t[3]);
  while (n-- > 0) sum += double{a[n]} * b[n];
  return static_cast<float>(sum);
}

// The SCplx forms start with an odd last element and go on in pairs from the end.
inline SCplx SumProducts(const SCplx* a, const SCplx* b, Index n) {
  F32x4 straight = {}, crossed = {};
  if (n % 2) {
    --n;
    straight = LoadLow(a + n) * LoadLow(b + n);
    crossed = SwapParts(LoadLow(a + n)) * LoadLow(b + n);
  }
  for (; n > 0; n -= 2) {
    straight += Load(a + n - 2) * Load(b + n - 2);
    crossed += SwapParts(Load(a + n - 2)) * Load(b + n - 2);
  }
  return {(straight[0] - straight[1]) + (straight[2] - straight[3]),
          (crossed[0] + crossed[1]) + (crossed[2] + crossed[3])};
}

inline SCplx SumProducts(const float* a, const SCplx* b, Index n) {
  F32x4 sums = {};
  if (n % 2) {
    --n;
    sums = F32x4{a[n], a[n]} * LoadLow(b + n);
  }
  for (; n > 0; n -= 2) sums += Shuffle<0, 0, 1, 1>(LoadLow(a + n - 2)) * Load(b + n - 2);
  return {sums[0] + sums[2], sums[1] + sums[3]};
}

// The double forms keep one running sum, from the first element on.
template <class A, class B, std::same_as<double> = Scalar<A>>
auto SumProducts(const A* a, const B* b, Index n) {
  ProductOf<A, B> sum = {};
  for (Index i = 0; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

// The 16-bit sums are exact modulo 2^32.
inline std::int32_t SumProducts(const short* srcA, const short* srcB, Index n) {
  I32x4 sums = {};
  const auto add = [&](const short* a, const short* b) {
    sums = AddWrap(sums,
                   AddWrap(MulAddPairs(Load(a), Load(b)), MulAddPairs(Load(a + 8), Load(b + 8))));
  };
  ForBlocks<16, Padding::kZeros>(n, add, srcA, srcB);
  return SumLanes(sums);
}

// The products of the next four elements.
inline Split<I32x4> FourProducts(const WCplx* a, const WCplx* b) {
  return MulComplexWide(Load(a), Load(b));
}

inline Split<I32x4> FourProducts(const short* a, const WCplx* b) {
  return {MulAddPairs(InterleaveLow(LoadLow(a), I16x8{}), Load(b)),
          MulAddPairs(InterleaveLow(I16x8{}, LoadLow(a)), Load(b))};
}

template <class A>
ICplx SumProducts(const A* srcA, const WCplx* srcB, Index n) {
  I32x4 re = {}, im = {};
  const auto add = [&](const A* a, const WCplx* b) {
    const Split products = FourProducts(a, b);
    re = AddWrap(re, products.re);
    im = AddWrap(im, products.im);
  };
  ForBlocks<4, Padding::kZeros>(n, add, srcA, srcB);
  return {SumLanes(re), SumLanes(im)};
}

}  // namespace vek
