// Natural and decimal logarithms of registers. With x = m * 2^k and s = (m - 1) / (m + 1),
// ln x = k ln 2 + 2 atanh s, and the series of atanh converges fast for m near 1.
#pragma once

#include <numbers>

#include "simd/rounding.h"
#include "vecmath/series.h"

namespace vek {

enum class LogBase { kE, kTen };

// m * 2^k, with m in [sqrt(1/2), sqrt(2)).
template <class V>
struct ReducedForLog {
  V m, k;
};

// For positive normal x. Once the pattern of sqrt(1/2) is subtracted, the exponent field holds k.
inline ReducedForLog<F32x4> ReduceForLog(F32x4 x) {
  constexpr int kRootHalf = 0x3F3504F2, kFraction = 0x7FFFFF;
  const I32x4 offset = As<I32x4>(x) - kRootHalf;
  return {As<F32x4>((offset & kFraction) + kRootHalf), ToFloat(offset >> 23)};
}

inline ReducedForLog<F64x2> ReduceForLog(F64x2 x) {
  constexpr std::uint64_t kRootHalf = 0x3FE6A09E'00000000, kFraction = 0xFFFFF'FFFFFFFF;
  const U64x2 offset = As<U64x2>(x) - kRootHalf;
  return {As<F64x2>((offset & kFraction) + kRootHalf),
          LowToDouble(Shuffle<1, 3, 1, 3>(As<I32x4>(offset)) >> 20)};
}

template <LogBase kBase>
[[gnu::always_inline]] inline F32x4 LogOfReduced(ReducedForLog<F32x4> x) {
  static constexpr float kSeries[] = {2, 0.666666627f, 0.400005966f, 0.285253823f, 0.237624556f};
  const F32x4 s = (x.m - 1) / (x.m + 1);
  const F32x4 ln = x.k * std::numbers::ln2_v<float> + s * Horner(s * s, kSeries);
  return kBase == LogBase::kE ? ln : ln * std::numbers::log10e_v<float>;
}

// The small terms are added first. That also makes the decimal logarithm of a power of ten exact.
template <LogBase kBase>
[[gnu::always_inline]] inline F64x2 LogOfReduced(ReducedForLog<F64x2> x) {
  static constexpr double kSeries[] = {
      0.6666666666666734,  0.399999999994167,   0.28571428742008753, 0.22222198607186278,
      0.18183562745289936, 0.15314087275331442, 0.14795612545334175};
  constexpr double kLg2High = 0x1.34413509p-2, kLg2Low = 5.630334806675098e-11;
  const F64x2 f = x.m - 1, h = 0.5 * f * f, s = f / (x.m + 1), z = s * s;
  const F64x2 t = s * (h + z * Horner(z, kSeries));
  if constexpr (kBase == LogBase::kE) {
    return (t + x.k * kLn2Low - h + f) + x.k * kLn2High;
  } else {
    return ((t - h + f) * std::numbers::log10e + x.k * kLg2Low) + x.k * kLg2High;
  }
}

// For a register that holds something other than positive normal numbers.
template <LogBase kBase, FloatVector V>
[[gnu::noinline]] V LogOfAny(V x) {
  using Limits = std::numeric_limits<Lane<V>>;
  constexpr Lane<V> kLiftBits = 64, kLift = 0x1p64;  // Makes every denormal normal.
  const V one = Splat(Lane<V>{1});
  const I32x4 regular = Less(V{}, x) & Less(x, Infinities<V>());
  const I32x4 denormal = regular & Less(x, Splat(Limits::min()));

  ReducedForLog<V> reduced =
      ReduceForLog(Select(regular, x, one) * Select(denormal, Splat(kLift), one));
  reduced.k -= And(Splat(kLiftBits), denormal);

  V special = AndNot(x, regular) + 1;  // +inf stays, and a NaN becomes quiet.
  special = Select(Less(x, V{}), Splat(-Limits::quiet_NaN()), special);
  special = Select(Equal(x, V{}), -Infinities<V>(), special);
  return Select(regular, LogOfReduced<kBase>(reduced), special);
}

// -inf for both zeros and NaN for a negative number.
template <LogBase kBase, FloatVector V>
[[gnu::always_inline]] inline V Logarithm(V x) {
  const V smallest = Splat(std::numeric_limits<Lane<V>>::min());
  if (!All(LessEqual(smallest, x) & Less(x, Infinities<V>()))) [[unlikely]] {
    return LogOfAny<kBase>(x);
  }
  return LogOfReduced<kBase>(ReduceForLog(x));
}

[[gnu::always_inline]] inline F64x2 LgFromLn(F64x2 x) {
  return Logarithm<LogBase::kE>(x) * std::numbers::log10e;
}

template <LogBase kBase>
void Logarithms(const float* src, float* dst, Index n) {
  MapInGroups<ThroughDouble<Logarithm<kBase, F64x2>>, Logarithm<kBase, F32x4>>(src, dst, n);
}

template <LogBase kBase>
void Logarithms(const double* src, double* dst, Index n) {
  const RoundingScope nearest(Rounding::kNearest);
  if constexpr (kBase == LogBase::kE) {
    MapFunction<Logarithm<kBase, F64x2>>(src, dst, n);
  } else {
    MapInGroups<Logarithm<kBase, F64x2>, LgFromLn>(src, dst, n);
  }
}

}  // namespace vek
