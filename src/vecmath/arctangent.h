// Arctangents of registers. Every argument is reduced to [0, 1] by atan x = pi/2 - atan(1/x).
#pragma once

#include <numbers>

#include "simd/complex_vec.h"
#include "vecmath/series.h"

namespace vek {

// Within 4.7e-7. The error is absolute: it does not shrink with y.
[[gnu::always_inline]] inline F32x4 ArctanUpToOne(F32x4 y) {
  static constexpr float kSeries[] = {
      4.0811900703374704e-07f, 0.9999740719795227f,  0.00013779093569610268f, -0.33092567324638367f,
      -0.027039138600230217f,  0.30998924374580383f, -0.21796093881130219f,   0.05122286081314087f};
  return Horner(y, kSeries);
}

[[gnu::always_inline]] inline F64x2 ArctanUpToOne(F64x2 y) {
  static constexpr double kNumerator[] = {
      2.949220131364055e-20, 0.06152589308173906,  0.16562803159089803,  0.1665219024781521,
      0.07740968919218316,   0.016666208496175557, 0.001443255490489221, 3.2828074051574014e-05};
  static constexpr double kDenominator[] = {
      0.18457767924521717, 0.6076307023198234,   0.7850394091498596,    0.5043654480105728,
      0.16837663361034763, 0.027756313845352945, 0.0019179513216930214, 3.5869490790335996e-05};
  return y - y * (Horner(y * y, kNumerator) / Horner(y * y, kDenominator));
}

// atan(rise / run), for operands that are not negative and not both zero.
template <FloatVector V>
[[gnu::always_inline]] inline V ArctanOfRatio(V rise, V run) {
  const V angle = ArctanUpToOne(Min(rise, run) / Max(rise, run));
  return Select(Less(rise, run), angle, std::numbers::pi_v<Lane<V>> / 2 - angle);
}

// atan |x|.
template <FloatVector V>
[[gnu::always_inline]] inline V ArctanOfSize(V x) {
  return ArctanOfRatio(Abs(x), Splat(Lane<V>{1}));
}

// atan2(im, re), for finite parts that are not both zero.
inline F64x2 AngleOf(Split<F64x2> z) {
  const F64x2 acute = ArctanOfRatio(Abs(z.im), Abs(z.re));
  return Or(Select(SignMask(z.re), std::numbers::pi - acute, acute), SignBits(z.im));
}

// A quiet NaN keeps its sign, and a double one its high word. A signalling NaN counts as infinite.
template <FloatVector V>
V ArctanOfNonFinite(V x) {
  using S = Lane<V>;
  constexpr bool kFloat = std::same_as<S, float>;
  const V kept =
      And(x, kFloat ? As<U64x2>(Splat(0xFFC00000u)) : Splat<std::uint64_t>(0xFFFFFFFF'00000000));
  const I32x4 infinite = Equal(And(x, Splat(std::numeric_limits<S>::quiet_NaN())), Infinities<V>());
  return Select(infinite, Or(Splat(std::numbers::pi_v<S> / 2), SignBits(x)), kept);
}

// Both zeros give +0.
template <FloatVector V, V (*kOfSize)(V) = ArctanOfSize<V>>
[[gnu::always_inline]] inline V Arctangent(V x) {
  const V angle = Or(kOfSize(x), SignBits(x));
  const I32x4 regular = Less(V{}, Abs(x)) & Less(Abs(x), Infinities<V>());
  if (All(regular)) [[likely]] {
    return angle;
  }
  return Select(regular, angle, AndNot(ArctanOfNonFinite(x), Equal(x, V{})));
}

inline void Arctangents(const float* src, float* dst, Index n) {
  MapInGroups<Arctangent<F32x4, ThroughDouble<ArctanOfSize<F64x2>>>, Arctangent<F32x4>>(src, dst,
                                                                                        n);
}

inline F64x2 SignedArctangent(F64x2 x) { return Or(Arctangent(x), SignBits(x)); }

// A -0 keeps its sign among the elements that groups of four leave over.
inline void Arctangents(const double* src, double* dst, Index n) {
  if (n < 4) return MapFunction<Arctangent<F64x2>>(src, dst, n);
  MapInGroups<SignedArctangent, Arctangent<F64x2>>(src, dst, n);
}

}  // namespace vek
