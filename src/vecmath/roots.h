// Square and square-root kernels.
#pragma once

#include "core/complex.h"
#include "simd/complex_vec.h"
#include "simd/loops.h"
#include "vecmath/modulus.h"
#include "vecmath/short_powers.h"

namespace vek {

// ---- Squares ----

template <std::floating_point T>
void Squares(const T* src, T* dst, Index n) {
  Map(
      dst, n, [](Vec<T> x) { return x * x; }, src);
}

// (re - im) * (re + im) does not cancel as re^2 - im^2 does.
template <FloatComplex T>
void Squares(const T* src, T* dst, Index n) {
  const auto square = [](const T* in, T* out) {
    const auto [re, im] = LoadSplit(in);
    const Vec<T> twice = std::same_as<T, SCplx> ? (re + re) * im : re * im + re * im;
    StoreInterleaved(out, {(re - im) * (re + im), twice});
  };
  ForBlocks<2 * kLanes<T>>(n, square, src, dst);
}

// ---- Real roots. Each returns whether an element had its sign bit set. ----

// A negative element gives +0. So do a float NaN and a double -0.
template <std::floating_point T>
bool SquareRoots(const T* src, T* dst, Index n) {
  Vec<T> signs = {};
  const auto root = [&](Vec<T> x) {
    signs = Or(signs, x);
    return Sqrt(And(x, std::same_as<T, float> ? LessEqual(Vec<T>{}, x) : ~SignMask(x)));
  };
  Map<2>(dst, n, root, src);
  return Any(SignMask(signs));
}

// Elements are read as unsigned. The sixteenth keeps a square from falling below its root.
inline bool SquareRoots(const short* src, short* dst, Index n) {
  I16x8 signs = {};
  const auto root = [](I16x8 wide) { return RoundToInt(Sqrt(ToFloat(As<I32x4>(wide)) + 0.0625f)); };
  const auto roots = [&](I16x8 x) {
    signs |= x;
    return PackSat({root(InterleaveLow(x, I16x8{})), root(InterleaveHigh(x, I16x8{}))});
  };
  Map<1>(dst, n, roots, src);
  return Any(signs < 0);
}

// ---- Principal complex roots ----

// The larger part of the root, sqrt((|z| + |re|) / 2). |z| itself need not be representable.
template <FloatVector V>
V LargerPartOfRoot(Split<V> z) {
  const auto plain = [](Split<V> w) { return Sqrt((Sqrt(SquaredMagnitude(w)) + Abs(w.re)) / 2); };
  return OverWholeRange(z, plain, [](V scale) { return Sqrt(scale); });
}

// The smaller part comes from im = 2 * re' * im', which does not cancel near the real axis.
template <FloatComplex T>
void PrincipalRoots(const T* src, T* dst, Index n) {
  using V = Vec<T>;
  const auto root = [](const T* in, T* out) {
    const Split z = LoadSplit(in);
    const V larger = LargerPartOfRoot(z);
    const V smaller = Abs(z.im) / Select(Equal(larger, V{}), Splat(Scalar<T>{1}), larger + larger);
    const I32x4 left = Less(z.re, V{});
    V im = Or(Select(left, larger, smaller), SignBits(z.im));
    if constexpr (std::same_as<T, DCplx>) im = AndNot(im, Equal(im, V{}));  // Never -0.
    StoreInterleaved(out, {Select(left, smaller, larger), im});
  };
  ForBlocks<2 * kLanes<T>>(n, root, src, dst);
}

inline void PrincipalRoots(const WCplx* src, WCplx* dst, Index n) {
  const auto root = [](I16x8 z) {
    // The float root is close, and the exact power decides its rounding.
    const I32x4 power = MulAddPairs(z, z);
    const U32x4 below = As<U32x4>(TruncateToInt(FloatRoots(power)));
    const I32x4 size = As<I32x4>(below) - (SubWrap(power, As<I32x4>(below * (below + 1))) > 0);

    const auto rootOfHalf = [](I32x4 sum) { return RoundToInt(Sqrt(ToFloat((sum + 1) >> 1))); };
    const I32x4 re = WidenEvens(z), sign = WidenOdds(z) >> 31;
    return PackSat(Interleave({rootOfHalf(size + re), (rootOfHalf(size - re) ^ sign) - sign}));
  };
  Map<1>(dst, n, root, src);
}

}  // namespace vek
