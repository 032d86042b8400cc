// |z| = sqrt(re^2 + im^2), right for every finite z whose modulus is representable. As in the plain
// formula, a NaN part gives NaN even beside an infinite one.
#pragma once

#include <limits>

#include "core/complex.h"
#include "simd/complex_vec.h"

namespace vek {

// The powers re^2 + im^2 that have all their digits.
template <class S>
inline constexpr S kLowestSafePower =
    std::numeric_limits<S>::min() / std::numeric_limits<S>::epsilon();
template <class S>
inline constexpr S kHighestSafePower = std::numeric_limits<S>::max();

// f(z), for an f that squares the parts and has f(s * z) = growth(s) * f(z). Elements whose squares
// leave the range are scaled by a power of four, which changes no rounding.
template <FloatVector V, class F, class Growth>
[[gnu::always_inline]] inline V OverWholeRange(Split<V> z, F f, Growth growth) {
  using S = Lane<V>;
  const I32x4 tiny = Less(SquaredMagnitude(z), Splat(kLowestSafePower<S>));
  const I32x4 huge = Less(Splat(kHighestSafePower<S>), SquaredMagnitude(z));
  if (!Any(tiny | huge)) [[likely]] {
    return f(z);
  }
  constexpr S kStep = std::same_as<S, float> ? 0x1p100 : 0x1p600;
  const V scale = Select(tiny, Splat(kStep), Select(huge, Splat(1 / kStep), Splat(S{1})));
  return f(Split{z.re * scale, z.im * scale}) / growth(scale);
}

template <FloatVector V>
[[gnu::always_inline]] inline V Modulus(Split<V> z) {
  const auto plain = [](Split<V> w) { return Sqrt(SquaredMagnitude(w)); };
  return OverWholeRange(z, plain, [](V scale) { return scale; });
}

// One element, in double precision for both types.
template <FloatComplex T>
double Modulus(T z) {
  return Modulus(Split{Splat<double>(z.re), Splat<double>(z.im)})[0];
}

}  // namespace vek
