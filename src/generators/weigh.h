// The kernel under every window: it multiplies both ends of an array by the same values.
#pragma once

#include <cstring>

#include "simd/vec.h"

namespace vek {

// A 16-bit window value with kBits bits after the point.
template <int kBits>
struct FixedWeight {
  short raw;
};

// A register of scalars times as many window values.

inline F32x4 Weigh(F32x4 x, const float* w) { return x * F32x4{w[0], w[1], w[2], w[3]}; }
inline F64x2 Weigh(F64x2 x, const double* w) { return x * F64x2{w[0], w[1]}; }

inline F32x4 Weigh(F32x4 x, const double* w) {
  return ToFloat(Weigh(LowToDouble(x), w), Weigh(HighToDouble(x), w + 2));
}

// Rounds under the mode in force and keeps the low 16 bits, which are 0 for a NaN.
inline I16x8 Weigh(I16x8 x, const double* w) {
  const auto half = [](I32x4 v, const double* by) {
    return RoundToInt(Weigh(LowToDouble(v), by), Weigh(HighToDouble(v), by + 2));
  };
  const I32x8 wide = Widen(x);
  return PackWrap({half(wide.low, w), half(wide.high, w + 4)});
}

// Rounds down and saturates.
template <int kBits>
I16x8 Weigh(I16x8 x, const FixedWeight<kBits>* w) {
  const I32x8 products = MulWide(x, Load(&w->raw));
  return PackSat({products.low >> kBits, products.high >> kBits});
}

// The kCount elements from k on and their mirror images. Both ends are read before either is
// written, so a middle element that both reach is multiplied once.
template <int kCount, class T, class Next>
[[gnu::always_inline]] inline void WeighBlock(const T* src, T* dst, Index n, Index k, Next& next) {
  decltype(next()) w[kLanes<Scalar<T>>] = {};
#pragma GCC unroll 8
  for (int i = 0; i < kCount * kParts<T>; ++i) w[i] = i % kParts<T> ? w[i - 1] : next();

  const auto mirrored = [](Vec<T> v) { return kCount > 1 ? Reverse<T>(v) : v; };
  const Index mirror = n - k - kCount;
  Vec<T> left = {}, right = {};
  std::memcpy(&left, src + k, kCount * sizeof(T));
  std::memcpy(&right, src + mirror, kCount * sizeof(T));
  left = Weigh(left, w);
  right = mirrored(Weigh(mirrored(right), w));
  std::memcpy(dst + k, &left, kCount * sizeof(T));
  std::memcpy(dst + mirror, &right, kCount * sizeof(T));
}

// For k from `begin` up to `end`, multiplies elements k and n - 1 - k by next(). The products are
// formed while the recurrence behind next() waits for its own results. Returns next as it is then.
template <class T, class Next>
[[gnu::flatten]] Next WeighEnds(const T* src, T* dst, Index n, Index begin, Index end, Next next) {
  Index k = begin;
  for (; k <= end - kLanes<T>; k += kLanes<T>) WeighBlock<kLanes<T>>(src, dst, n, k, next);
  for (; k < end; ++k) WeighBlock<1>(src, dst, n, k, next);
  return next;
}

}  // namespace vek
