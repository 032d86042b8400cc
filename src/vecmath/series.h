// What the logarithm, the exponential and the arctangent share.
#pragma once

#include <limits>

#include "simd/loops.h"
#include "vecmath/in_double.h"

namespace vek {

template <FloatVector V>
V Infinities() {
  return Splat(std::numeric_limits<Lane<V>>::infinity());
}

// c[0] + x * (c[1] + x * (c[2] + ...)).
template <FloatVector V, int kCount>
[[gnu::always_inline]] inline V Horner(V x, const Lane<V> (&c)[kCount]) {
  V sum = Splat(c[kCount - 1]);
#pragma GCC unroll 8
  for (int i = kCount - 2; i >= 0; --i) sum = sum * x + c[i];
  return sum;
}

// kFunction in double precision, rounded to float.
template <F64x2 (*kFunction)(F64x2)>
F32x4 ThroughDouble(F32x4 x) {
  return InDouble(x, [](F64x2 wide) { return kFunction(wide); });
}

// dst = kFunction(src). Never inlined, so that it stays inside a caller's RoundingScope.
template <auto kFunction, class T>
[[gnu::noinline]] void MapFunction(const T* src, T* dst, Index n) {
  Map<1>(
      dst, n, [](Vec<T> x) { return kFunction(x); }, src);
}

// Groups of four take the fast form. The first n % 4 elements fill no group and take the precise
// form, so a call for one value gets it to the last place.
template <auto kPrecise, auto kFast, class T>
void MapInGroups(const T* src, T* dst, Index n) {
  const Index head = n % 4;
  MapFunction<kPrecise>(src, dst, head);
  MapFunction<kFast>(src + head, dst + head, n - head);
}

// ln 2 in two parts. The high part is short enough for its multiples to be exact.
inline constexpr double kLn2High = 0.6931471803691238;
inline constexpr double kLn2Low = 1.9082149292705877e-10;

}  // namespace vek
