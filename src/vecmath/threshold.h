// Threshold and inverse-threshold kernels. `lower` chooses between lowering what lies above the
// threshold and raising what lies below it.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/complex.h"
#include "core/unbounded.h"
#include "simd/complex_vec.h"
#include "simd/loops.h"
#include "vecmath/short_powers.h"

namespace vek {

// ---- Real thresholds ----

// For float and short. A NaN element becomes the threshold.
template <class T>
void ThreshReals(const T* src, T* dst, Index n, T thresh, bool lower) {
  if (lower) {
    Map(
        dst, n, [](Vec<T> x, Vec<T> t) { return Min(x, t); }, src, Repeat(thresh));
  } else {
    Map(
        dst, n, [](Vec<T> x, Vec<T> t) { return Max(x, t); }, src, Repeat(thresh));
  }
}

// An element equal to the threshold stays. A NaN is raised, but not lowered.
inline void ThreshReals(const double* src, double* dst, Index n, double thresh, bool lower) {
  if (lower) {
    Map(
        dst, n, [](F64x2 x, F64x2 t) { return Min(t, x); }, src, Repeat(thresh));
  } else {
    const auto raise = [](F64x2 x, F64x2 t) { return Select(LessEqual(t, x), x, t); };
    Map(dst, n, raise, src, Repeat(thresh));
  }
}

// Compares bit patterns as sign and magnitude: -0 lies below +0, and a NaN beyond its infinity.
inline void ThreshInTotalOrder(double* vec, Index n, double thresh, bool lower) {
  const U64x2 t = As<U64x2>(Splat(thresh));
  const U64x2 sense = lower ? t : ~t;
  const auto limit = [=](F64x2 element) {
    // Under different signs, that of t says which is above. Under one sign, that of t - x says
    // which is further out.
    const U64x2 x = As<U64x2>(element);
    return Select(SignMask(As<F64x2>(sense ^ ((t - x) & ~(t ^ x)))), As<F64x2>(t), element);
  };
  Map(vec, n, limit, vec);
}

// ---- Real inverse thresholds ----
// Like the complex ones, they return whether a zero element met a zero threshold, and are never
// inlined, so that they stay inside a caller's RoundingScope.

// Only a float passes on the sign of a zero or a NaN.
template <std::floating_point T>
[[gnu::noinline]] bool InvThreshElements(const T* src, T* dst, Index n, T thresh) {
  using V = Vec<T>;
  constexpr bool kFloat = std::same_as<T, float>;
  if (thresh == 0 || (!kFloat && std::isnan(thresh))) {
    I32x4 zeros = {};
    const auto invert = [&](V x) {
      zeros |= Equal(x, V{});
      return 1 / (kFloat ? x : AndNot(x, Equal(x, V{})));
    };
    Map<2>(dst, n, invert, src);
    return Any(zeros);
  }
  const auto invert = [](V x, V t) {
    return 1 / Or(Max(Abs(x), t), SignBits(kFloat ? x : And(x, Less(x, V{}))));
  };
  Map<2>(dst, n, invert, src, Repeat(thresh));
  return false;
}

// ---- Complex elements and thresholds of any finite size ----

// What becomes of an element that is not zero: it is multiplied by factor(|z|, threshold).
template <class T, class Factor>
[[gnu::noinline]] T ScaledByModulus(T z, double thresh, Factor factor) {
  const int shift = std::ilogb(std::max(std::abs(z.re), std::abs(z.im)));
  const DCplx moderate = {std::ldexp(double{z.re}, -shift), std::ldexp(double{z.im}, -shift)};
  const Unbounded f =
      factor(Unbounded(std::sqrt(SquaredMagnitude(moderate)), shift), Unbounded(thresh));
  return InPrecision<Scalar<T>>(
      DCplx{(Unbounded(z.re) * f).Value(), (Unbounded(z.im) * f).Value()});
}

// dst = plain(z, |z|^2, mask of zero elements), a register of split parts at a time. Where a
// magnitude or the threshold is too extreme to be squared, dst = careful(z) for that element alone.
// Zeros, infinities and NaNs are always left to `plain`.
template <FloatComplex T, class Plain, class Careful>
void MapByMagnitude(const T* src, T* dst, Index n, Scalar<T> thresh, Plain plain, Careful careful) {
  using S = Scalar<T>;
  using V = Vec<T>;
  constexpr int kStep = 2 * kLanes<T>;
  constexpr S kLargestSquare = std::same_as<S, float> ? 0x1p100 : 0x1p500;
  const auto moderate = [](V square) {
    return Less(Splat(1 / kLargestSquare), square) & Less(square, Splat(S{kLargestSquare}));
  };
  const bool plainThresh =
      thresh == 0 || !std::isfinite(thresh) || All(moderate(Splat(thresh * thresh)));
  const I32x4 usable = Splat(plainThresh ? -1 : 0);

  const auto block = [&](const T* in, T* out) {
    const Split z = LoadSplit(in);
    const V power = SquaredMagnitude(z);
    if (All(moderate(power) & usable)) [[likely]] {
      return StoreInterleaved(out, plain(z, power, I32x4{}));
    }
    const I32x4 zero = Equal(z.re, V{}) & Equal(z.im, V{});
    const I32x4 done = zero | (moderate(power) & usable);
    StoreInterleaved(out, plain(z, power, zero));
    for (int i = 0; i < kStep; ++i) {
      if (!done[i * 4 / kStep] && std::isfinite(z.re[i]) && std::isfinite(z.im[i]) &&
          std::isfinite(thresh)) {
        out[i] = careful(T{z.re[i], z.im[i]});
      }
    }
  };
  ForBlocks<kStep>(n, block, src, dst);
}

// ---- Complex thresholds ----

template <FloatComplex T>
void ThreshMagnitudes(const T* src, T* dst, Index n, Scalar<T> thresh, bool lower) {
  using V = Vec<T>;
  constexpr bool kFloat = std::same_as<T, SCplx>;
  const V t = Splat(thresh), square = t * t, one = Splat(Scalar<T>{1});
  const auto plain = [=](Split<V> z, V power, I32x4 zero) {
    I32x4 chosen = Less(square, power);
    if (!lower) {
      // What has no direction is raised along the real axis.
      const I32x4 undirected = (zero & ~Equal(t, V{})) | (kFloat ? I32x4{} : ~Equal(power, power));
      z.re = Select(undirected, t, z.re);
      chosen = ~(LessEqual(square, power) | undirected);
    }
    if (!Any(chosen)) return z;
    const V divisor = Select(chosen, power, one);
    const V factor = kFloat ? t / Sqrt(divisor) : Sqrt(square / divisor);
    return Split{Select(chosen, z.re * factor, z.re), Select(chosen, z.im * factor, z.im)};
  };
  const auto factor = [=](Unbounded size, Unbounded limit) {
    const double ratio = (limit / size).Value();
    return (lower ? ratio < 1 : ratio > 1) ? limit / size : Unbounded(1);
  };
  MapByMagnitude(src, dst, n, thresh, plain,
                 [=](T z) { return ScaledByModulus(z, thresh, factor); });
}

// For a positive threshold. The parts are rounded toward zero when an element is lowered and away
// from zero when it is raised, so that it ends on the right side of the threshold.
inline void ThreshMagnitudes(const WCplx* src, WCplx* dst, Index n, short thresh, bool lower) {
  constexpr double kSlack = 0x1p-33;  // Keeps a product that should be whole from being rounded on.
  const auto rounded = [=](F64x2 low, F64x2 high) {
    if (lower) return TruncateToInt(low + kSlack, high + kSlack);
    const I32x4 whole = TruncateToInt(low - kSlack, high - kSlack);
    return whole -
           Evens(Less(LowToDouble(whole), low - kSlack), Less(HighToDouble(whole), high - kSlack));
  };
  const auto limit = [=](I16x8 z) {
    // The power wraps for (-32768, -32768), but its difference from the square is still right.
    const I32x4 power = MulAddPairs(z, z), zero = power == 0;
    const I32x4 excess = SubWrap(power, Splat(thresh * thresh));
    const I32x4 chosen = lower ? excess > 0 : (excess < 0) & ~zero;
    if (!lower) z = Or(z, zero & int{thresh});
    if (!Any(chosen)) return z;

    const I32x4 divisor = Select(chosen, power, Splat(thresh * thresh));
    const F64x2 lowFactor = double(thresh) / LowRoots(divisor);
    const F64x2 highFactor = double(thresh) / HighRoots(divisor);
    const auto scaled = [&](I32x4 part) {
      const I32x4 sign = part >> 31, size = (part ^ sign) - sign;
      return (rounded(LowToDouble(size) * lowFactor, HighToDouble(size) * highFactor) ^ sign) -
             sign;
    };
    // An element that is not chosen has the factor 1.
    return PackSat(Interleave({scaled(WidenEvens(z)), scaled(WidenOdds(z))}));
  };
  Map<1>(dst, n, limit, src);
}

// ---- Complex inverse thresholds ----

// conj(z) / (|z| * max(|z|, thresh)).
template <FloatComplex T>
[[gnu::noinline]] bool InvThreshElements(const T* src, T* dst, Index n, Scalar<T> thresh) {
  using S = Scalar<T>;
  using V = Vec<T>;
  const V square = Splat(thresh * thresh);
  const V largest = Splat(thresh == 0 ? std::numeric_limits<S>::infinity() : 1 / thresh);
  I32x4 zeros = {};
  const auto plain = [&](Split<V> z, V power, I32x4 zero) {
    V factor = 1 / Select(zero, Splat(S{1}), power);
    if (const I32x4 below = Less(power, square); Any(below)) {
      // The product under the root could leave the range of a float.
      const V limited =
          std::same_as<S, float> ? Sqrt(factor) * largest : Sqrt(factor * (1 / square));
      factor = Select(below, limited, factor);
    }
    // Only an SCplx zero passes on its signs.
    const Split ofZero =
        std::same_as<S, float> ? Split{Or(largest, SignBits(z.re)), -z.im} : Split{largest, V{}};
    zeros |= zero;
    return Split{Select(zero, ofZero.re, z.re * factor), Select(zero, ofZero.im, -z.im * factor)};
  };
  const auto factor = [](Unbounded size, Unbounded limit) {
    return Unbounded(1) / (size * ((limit / size).Value() > 1 ? limit : size));
  };
  MapByMagnitude(src, dst, n, thresh, plain,
                 [=](T z) { return ScaledByModulus(Conj(z), thresh, factor); });
  return thresh == 0 && Any(zeros);
}

}  // namespace vek
