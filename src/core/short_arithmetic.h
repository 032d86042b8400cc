// 16-bit sums, differences and products: each is formed exactly and then scaled.
#pragma once

#include "core/scaling.h"
#include "simd/complex_vec.h"
#include "simd/loops.h"

namespace vek {

// a * weights.re + b * weights.im.
inline I32x8 WeightedSum(I16x8 a, I16x8 b, WCplx weights) {
  return {MulAddPairs(InterleaveLow(a, b), Splat(weights)),
          MulAddPairs(InterleaveHigh(a, b), Splat(weights))};
}

// Each operation gives its Exact results. It may add the unscaled Wrapped and Saturated ones,
// where a single instruction does that.

struct ShortSum {
  static I16x8 Wrapped(I16x8 a, I16x8 b) { return AddWrap(a, b); }
  static I16x8 Saturated(I16x8 a, I16x8 b) { return AddSat(a, b); }
  static I32x8 Exact(I16x8 a, I16x8 b) { return WeightedSum(a, b, {1, 1}); }
};

struct ShortDifference {
  static I16x8 Wrapped(I16x8 a, I16x8 b) { return SubWrap(a, b); }
  static I16x8 Saturated(I16x8 a, I16x8 b) { return SubSat(a, b); }
  static I32x8 Exact(I16x8 a, I16x8 b) { return WeightedSum(a, b, {1, -1}); }
};

struct ShortProduct {
  static I16x8 Wrapped(I16x8 a, I16x8 b) { return MulLow(a, b); }
  static I32x8 Exact(I16x8 a, I16x8 b) { return MulWide(a, b); }
};

struct WCplxProduct {
  static I32x8 Exact(I16x8 a, I16x8 b) { return Interleave(MulComplexWide(a, b)); }
};

template <class Op>
inline constexpr bool kReachesTwoTo31 = std::same_as<Op, WCplxProduct>;

// The lanes of Op's exact results that stand for 2^31.
template <class Op>
I32x8 TwoTo31Mask(I32x8 exact) {
  return kReachesTwoTo31<Op> ? I32x8{exact.low == INT32_MIN, exact.high == INT32_MIN} : I32x8{};
}

// The least right shift at which every result fits 16 bits.
template <class Op, class T, class B>
int LeastFittingShift(const T* srcA, B srcB, Index n) {
  I32x4 lanes = {};
  const auto visit = [&](const T* a, B b) {
    const I32x8 x = Op::Exact(Load(a), Load(b));
    const I32x8 top = TwoTo31Mask<Op>(x);
    lanes |= (x.low ^ (x.low >> 31)) | (x.high ^ (x.high >> 31)) | top.low | top.high;
  };
  ForBlocks<kLanes<T>>(n, visit, srcA, srcB);
  const std::uint32_t bits = lanes[0] | lanes[1] | lanes[2] | lanes[3];
  return std::max(32 - std::countl_zero(bits) - 15, 0);
}

// dst = scaling(srcA op srcB), where srcB is an array or a Repeat.
template <class Op, class T, class B>
void CombineShorts(const T* srcA, B srcB, T* dst, Index n, Scaling scaling) {
  if constexpr (requires { Op::Wrapped; }) {
    if (scaling.factor == 0 && !scaling.saturate) return Map(dst, n, Op::Wrapped, srcA, srcB);
  }
  if constexpr (requires { Op::Saturated; }) {
    if (scaling.factor == 0 && scaling.saturate) return Map(dst, n, Op::Saturated, srcA, srcB);
  }
  const I16x8 scaledTwoTo31 = Splat(scaling(std::int64_t{1} << 31));
  WithNarrowing(scaling, [=](auto narrow) {
    const auto combine = [=](I16x8 a, I16x8 b) {
      const I32x8 exact = Op::Exact(a, b);
      const I32x8 top = TwoTo31Mask<Op>(exact);
      return kReachesTwoTo31<Op> ? Select(PackSat(top), scaledTwoTo31, narrow(exact))
                                 : narrow(exact);
    };
    Map<2>(dst, n, combine, srcA, srcB);
  });
}

}  // namespace vek
