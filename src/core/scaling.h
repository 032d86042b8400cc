// The arithmetic under every scale mode: value * 2^-factor, rounded down, then wrapped or clamped
// to 16 bits. It is exact for every factor. The families differ in how they read a mode word.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "simd/vec.h"
#include "vek/types.h"

namespace vek {

inline constexpr VekScaleMode kFixedSaturate = VEK_FIXED_SCALE | VEK_SATURATE;

// The caller's factor, where a null pointer counts as 0.
inline int FactorOrZero(const int* scaleFactor) { return scaleFactor ? *scaleFactor : 0; }

// value * 2^-factor, for every factor.
inline double ScaledByFactor(double value, int factor) {
  return std::ldexp(value, -std::max(factor, -INT32_MAX));
}

constexpr short SaturateToShort(std::int64_t value) {
  return static_cast<short>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

// floor(log2 |x|), and 0 for 0.
constexpr int HighestBitIndex(std::int32_t x) {
  const auto bits = static_cast<std::uint32_t>(x);
  return 31 - std::countl_zero((x < 0 ? 0u - bits : bits) | 1u);
}

// The bits that x needs besides its sign. It fits 16 bits if they are at most 15.
constexpr int ValueBits(std::int32_t x) {
  return 32 - std::countl_zero(static_cast<std::uint32_t>(x < 0 ? ~x : x));
}

// The power of two that brings a finite magnitude between 32767/2 and 32767; 0 for 0.
constexpr int FractionBitsFor(double magnitude) {
  int bits = 0;
  for (; magnitude > 0 && 2 * magnitude < INT16_MAX; magnitude *= 2) ++bits;
  for (; magnitude > INT16_MAX; magnitude /= 2) --bits;
  return bits;
}

struct Scaling {
  int factor = 0;
  bool saturate = false;

  // Sixteen places leave nothing of a wrapped value and saturate every other but 0.
  constexpr int LeftShift() const { return -std::clamp(factor, -16, 0); }

  constexpr short operator()(std::int64_t value) const {
    if (factor >= 0) {
      value >>= std::min(factor, 63);
    } else {
      value = std::int64_t{saturate ? SaturateToShort(value) : static_cast<short>(value)}
              << LeftShift();
    }
    return saturate ? SaturateToShort(value) : static_cast<short>(value);
  }
};

// Chooses the vector form of `scaling` once, outside the loop: calls loop(narrow), where
// narrow(I32x8) gives the I16x8.
template <class Loop>
void WithNarrowing(Scaling scaling, Loop loop) {
  const auto shiftedRight = [count = scaling.factor](I32x8 v) {
    return I32x8{ShiftRight(v.low, count), ShiftRight(v.high, count)};
  };
  const int left = scaling.LeftShift();
  if (scaling.factor >= 0 && scaling.saturate) {
    loop([=](I32x8 v) { return PackSat(shiftedRight(v)); });
  } else if (scaling.factor >= 0) {
    loop([=](I32x8 v) { return PackWrap(shiftedRight(v)); });
  } else if (scaling.saturate) {
    loop([=](I32x8 v) {
      const I32x8 clamped = Widen(PackSat(v));
      return PackSat({ShiftLeft(clamped.low, left), ShiftLeft(clamped.high, left)});
    });
  } else {
    loop([=](I32x8 v) { return ShiftLeft(PackWrap(v), left); });
  }
}

}  // namespace vek
