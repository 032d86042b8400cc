// The cosine transforms of 2, 4 and 8 points. They read all their input first, so they work in
// place. Floats are widened to double, and 16-bit values are summed without overflow.
#pragma once

#include <array>
#include <numbers>

#include "core/scaling.h"

namespace vek {

template <class T>
using DctSum = std::conditional_t<std::integral<T>, std::int64_t, double>;

// The matrix of a transform of kN points. Entry 0 of `cosines` is the weight of X[0], and entry i
// the weight of the others times cos(i pi / 2kN). Integers have `fractionBits`.
template <class Sum, int kN>
struct DctBasis {
  constexpr Sum Weight(int j, int k) const {
    const int turn = (2 * j + 1) * k % (4 * kN), i = std::min(turn, 4 * kN - turn);
    return i < kN ? cosines[i] : -cosines[2 * kN - i];
  }

  template <class T>
  T Result(Sum sum) const {
    if constexpr (std::integral<T>) {
      return SaturateToShort((sum + (1 << (fractionBits - 1))) >> fractionBits);
    } else {
      return static_cast<T>(sum);
    }
  }

  constexpr DctBasis Scaled(Sum first, Sum others) const {
    DctBasis scaled = *this;
    for (int i = 0; i < kN; ++i) scaled.cosines[i] *= i ? others : first;
    return scaled;
  }

  Sum cosines[kN];
  int fractionBits = 0;
};

// The raw basis has all weights 1; the others are orthonormal.
template <class Sum>
struct DctBases;

template <>
struct DctBases<double> {
  static constexpr double kSqrtHalf = std::numbers::sqrt2 / 2;
  static constexpr DctBasis<double, 8> kRaw8 = {
      {1, 0.98078528040323044913, 0.92387953251128675613, 0.83146961230254523708, kSqrtHalf,
       0.55557023301960222474, 0.38268343236508977173, 0.19509032201612826785}};
  static constexpr DctBasis<double, 8> k8 = kRaw8.Scaled(kSqrtHalf / 2, 0.5);
  static constexpr DctBasis<double, 4> k4 = {
      {0.5, 0.65328148243818826393, 0.5, 0.27059805007309849220}};
  static constexpr DctBasis<double, 2> k2 = {{kSqrtHalf, kSqrtHalf}};
};

template <>
struct DctBases<std::int64_t> {
  static constexpr DctBasis<std::int64_t, 8> kRaw8 = {
      {16384, 16069, 15137, 13623, 11585, 9102, 6270, 3196}, 14};
  static constexpr DctBasis<std::int64_t, 8> k8 = {
      {23170, 32138, 30274, 27246, 23170, 18205, 12540, 6393}, 16};
  static constexpr DctBasis<std::int64_t, 4> k4 = {{8192, 10703, 8192, 4433}, 14};
  static constexpr DctBasis<std::int64_t, 2> k2 = {{11585, 11585}, 14};
};

// Even outputs come from the sums x[j] + x[kN - 1 - j] and odd ones from the differences. From 4
// points on these saturate in 16 bits.
template <class T, class Sum, int kN>
[[gnu::always_inline]] inline void SmallDct(const DctBasis<Sum, kN>& basis, const T* in, T* out) {
  Sum folded[2][kN / 2];
#pragma GCC unroll 4
  for (int j = 0; j < kN / 2; ++j) {
    const Sum front = in[j], back = in[kN - 1 - j];
    folded[0][j] = front + back;
    folded[1][j] = front - back;
    if constexpr (std::integral<T> && kN > 2) {
      for (auto& half : folded) half[j] = SaturateToShort(half[j]);
    }
  }
#pragma GCC unroll 8
  for (int k = 0; k < kN; ++k) {
    Sum sum = folded[k % 2][0] * basis.Weight(0, k);
#pragma GCC unroll 4
    for (int j = 1; j < kN / 2; ++j) sum += folded[k % 2][j] * basis.Weight(j, k);
    out[k] = basis.template Result<T>(sum);
  }
}

template <class T, class Sum, int kN>
[[gnu::always_inline]] inline void SmallIDct(const DctBasis<Sum, kN>& basis, const T* in, T* out) {
  Sum x[kN];
  std::copy_n(in, kN, x);
#pragma GCC unroll 4
  for (int j = 0; j < kN / 2; ++j) {
    Sum sums[2] = {x[0] * basis.Weight(j, 0), x[1] * basis.Weight(j, 1)};
#pragma GCC unroll 8
    for (int k = 2; k < kN; ++k) sums[k % 2] += x[k] * basis.Weight(j, k);
    out[j] = basis.template Result<T>(sums[0] + sums[1]);
    out[kN - 1 - j] = basis.template Result<T>(sums[0] - sums[1]);
  }
}

// The raw transform of doubles, or of registers of them.
template <class V>
[[gnu::always_inline]] inline std::array<V, 8> Dct8Flowgraph(const std::array<V, 8>& x) {
  constexpr const double* kCos = DctBases<double>::kRaw8.cosines;
  const V s07 = x[0] + x[7], s34 = x[3] + x[4], s16 = x[1] + x[6], s25 = x[2] + x[5];
  const V outer = s07 + s34, inner = s16 + s25, outerGap = s07 - s34, innerGap = s16 - s25;
  const V a = x[7] - x[0], b = x[3] - x[4], c = x[5] - x[2], e = b - (x[6] - x[1]);
  const V p = (a + b) * kCos[4] + c, r = c - (a + b) * kCos[4];
  const V q = (c - a) * kCos[6] + e * kCos[2], v = e * kCos[6] - (c - a) * kCos[2];
  return {outer + inner,
          (p - q) * (-0.5 / kCos[5]),
          outerGap * kCos[2] + innerGap * kCos[6],
          (v - r) * (-0.5 / kCos[1]),
          (outer - inner) * kCos[4],
          (v + r) * (-0.5 / kCos[7]),
          outerGap * kCos[6] - innerGap * kCos[2],
          (p + q) * (-0.5 / kCos[3])};
}

// X[0] is multiplied by `first`, and the rest by `others`.
template <std::floating_point R>
void WeightedDct8(const R* in, R* out, double first, double others) {
  std::array<double, 8> x;
  std::copy_n(in, 8, x.begin());
  x = Dct8Flowgraph(x);
  for (int k = 0; k < 8; ++k) out[k] = static_cast<R>(x[k] * (k ? others : first));
}

// The orthonormal transform of 1, 2, 4 or 8 points.
template <class T>
void FixedDct(const T* in, T* out, int n, bool inverse) {
  using Bases = DctBases<DctSum<T>>;
  if (n == 1) {
    out[0] = in[0];
  } else if (n == 2) {
    SmallDct(Bases::k2, in, out);  // It is its own inverse.
  } else if (n == 4) {
    inverse ? SmallIDct(Bases::k4, in, out) : SmallDct(Bases::k4, in, out);
  } else if (inverse) {
    SmallIDct(Bases::k8, in, out);
  } else if constexpr (std::integral<T>) {
    SmallDct(Bases::k8, in, out);
  } else {
    WeightedDct8(in, out, Bases::k8.cosines[0], 0.5);
  }
}

}  // namespace vek
