// Exponentials of registers. With n the integer nearest to x / ln 2 and r = x - n ln 2,
// e^x = 2^n * e^r, and e^r is a ratio of two short polynomials.
#pragma once

#include <numbers>

#include "vecmath/series.h"

namespace vek {

// These two are for arguments whose exponential is a normal number.

[[gnu::always_inline]] inline F32x4 ExpInRange(F32x4 x) {
  constexpr float kLn2Above = 355.0f / 512, kExcess = 0.00021219444f;  // Their difference is ln 2.
  const I32x4 n = RoundToInt(x * std::numbers::log2e_v<float>);
  const F32x4 r = (x - ToFloat(n) * kLn2Above) + ToFloat(n) * kExcess;

  // The Pade approximant (120 + 60r + 12r^2 + r^3) / (120 - 60r + 12r^2 - r^3).
  const F32x4 q = r * r + 10, odd = r * (q + 50), even = q * 12;
  return (even + odd) / (even - odd) * As<F32x4>((n + 127) << 23);
}

[[gnu::always_inline]] inline F64x2 ExpInRange(F64x2 x) {
  static constexpr double kOdd[] = {0.25, 0.006943600015117929, 1.6520330026827912e-05};
  static constexpr double kEven[] = {0.5, 0.05555386669690012, 0.0004958628849054413};
  constexpr double kShifter = 0x1.8p52;  // Adding it leaves the nearest integer in the low bits.
  const F64x2 shifted = x * std::numbers::log2e + kShifter, n = shifted - kShifter;
  const F64x2 r = (x - n * kLn2High) - n * kLn2Low;
  const F64x2 odd = r * Horner(r * r, kOdd), even = Horner(r * r, kEven);

  // n is added to the exponent field, because 2^n itself overflows for n = 1024.
  return As<F64x2>(As<U64x2>(1 + odd * (2 / (even - odd))) + (As<U64x2>(shifted) << 52));
}

// exp(x) between the bounds. From there on, and for a NaN, +0 or +inf by the sign bit.
template <FloatVector V, class Exp>
[[gnu::always_inline]] inline V ExpBetween(Lane<V> lower, Lane<V> upper, V x, Exp exp) {
  const I32x4 inside = Less(Splat(lower), x) & Less(x, Splat(upper));
  if (All(inside)) [[likely]] {
    return exp(x);
  }
  return Select(inside, exp(And(x, inside)), AndNot(Infinities<V>(), SignMask(x)));
}

// In a group of four floats, an argument this small counts as 0.
inline F32x4 FlushTinyExponents(F32x4 x) { return AndNot(x, LessEqual(Abs(x), Splat(1e-8f))); }

inline constexpr float kLowestFloatExponent = -87.3365f, kHighestFloatExponent = 87.1f;

[[gnu::always_inline]] inline F32x4 FastExp(F32x4 x) {
  const auto exp = [](F32x4 inside) { return ExpInRange(FlushTinyExponents(inside)); };
  return ExpBetween(kLowestFloatExponent, kHighestFloatExponent, x, exp);
}

inline F32x4 PreciseExp(F32x4 x) {
  const auto exp = [](F32x4 inside) { return ThroughDouble<ExpInRange>(inside); };
  return ExpBetween(kLowestFloatExponent, kHighestFloatExponent, x, exp);
}

[[gnu::always_inline]] inline F64x2 DoubleExp(F64x2 x) {
  return ExpBetween(-708.3935546875, 709.7822265625, x,
                    [](F64x2 inside) { return ExpInRange(inside); });
}

// For floats that were widened: the bounds are the floats nearest to where the normal range ends.
[[gnu::always_inline]] inline F64x2 WidenedExp(F64x2 x) {
  return ExpBetween(-708.396423f, 709.782715f, x, [](F64x2 inside) { return ExpInRange(inside); });
}

}  // namespace vek
