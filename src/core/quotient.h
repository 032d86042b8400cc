// Division kernels.
#pragma once

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "core/complex.h"
#include "core/unbounded.h"
#include "simd/complex_vec.h"
#include "simd/loops.h"

namespace vek {

// ---- One DCplx quotient, over the whole range of double ----

// The two ways to finish a / b = a * conj(b) / |b|^2. They differ in the last bit.
enum class Finish { kByReciprocal, kByDivision };

// For DCplx, and for UnboundedCplx, whose steps round alike but never leave the range.
template <Finish kFinish, Complex T>
T PlainQuotient(T a, T b) {
  const auto m = SquaredMagnitude(b);
  const T p = MulConj(a, b);
  if constexpr (kFinish == Finish::kByReciprocal) {
    const auto r = decltype(m)(1) / m;
    return {p.re * r, p.im * r};
  } else {
    return {p.re / m, p.im / m};
  }
}

// Whether no product of such parts, nor a quotient of two products, leaves the normal range.
inline bool IsModerate(DCplx z) {
  const F64x2 size = Abs(F64x2{z.re, z.im});
  return All(Less(size, Splat(0x1p250)) & (Less(Splat(0x1p-250), size) | Equal(size, F64x2{})));
}

// Each step rounds as in double, and each part is rounded into the range once at the end, so that
// a small part beside a large one keeps its bits. Cold, so that the loops around it stay lean.
template <Finish kFinish>
[[gnu::cold]] DCplx WideQuotient(DCplx a, DCplx b) {
  const auto widened = [](DCplx z) { return UnboundedCplx{Unbounded(z.re), Unbounded(z.im)}; };
  const UnboundedCplx q = PlainQuotient<kFinish>(widened(a), widened(b));
  return {q.re.Value(), q.im.Value()};
}

template <Finish kFinish>
DCplx Quotient(DCplx a, DCplx b) {
  return IsModerate(a) && IsModerate(b) ? PlainQuotient<kFinish>(a, b)
                                        : WideQuotient<kFinish>(a, b);
}

// ---- Quotients of registers ----

// What stands in for a / 0: the largest finite value with a's sign, or a itself if it is zero.
template <FloatVector V>
V Overflowed(V a) {
  return Or(SignBits(a), AndNot(Splat(std::numeric_limits<Lane<V>>::max()), Equal(a, V{})));
}

inline I16x8 Overflowed(I16x8 a) { return ((a > 0) ^ Splat<short>(INT16_MIN)) & (a != 0); }

// Applies op to both halves as floats, and rounds and saturates the results.
template <class Op, std::same_as<I16x8>... V>
I16x8 ThroughFloat(Op op, V... v) {
  return PackSat(
      {RoundToInt(op(ToFloat(Widen(v).low)...)), RoundToInt(op(ToFloat(Widen(v).high)...))});
}

// Four WCplx quotients in single precision.
inline I16x8 DivideWCplx(I16x8 a, I16x8 b) {
  const auto split = [](I16x8 z) { return Split{ToFloat(WidenEvens(z)), ToFloat(WidenOdds(z))}; };
  const Split p = MulConj(split(a), split(b));
  const F32x4 m = SquaredMagnitude(split(b));
  return PackSat(Interleave({RoundToInt(p.re / m), RoundToInt(p.im / m)}));
}

// ---- An array by a scalar that is not zero ----

template <std::floating_point T>
void DivideBy(T val, T* dst, Index n) {
  if (const T r = 1 / val; std::isnormal(r)) {
    Map(dst, n, std::multiplies{}, dst, Repeat(r));
  } else {
    Map(dst, n, std::divides{}, dst, Repeat(val));
  }
}

inline void DivideBy(SCplx val, SCplx* dst, Index n) {
  const Split b = SplitToDouble(Splat(val));
  const F64x2 r = 1.0 / SquaredMagnitude(b);
  const auto divide = [=](F32x4 a) {
    const Split p = MulConj(SplitToDouble(a), b);
    return JoinToFloat(p.re * r, p.im * r);
  };
  Map<2>(dst, n, divide, dst);
}

inline void DivideBy(DCplx val, DCplx* dst, Index n) {
  const bool moderate = IsModerate(val);
  const double r = moderate ? 1 / SquaredMagnitude(val) : 0;
  for (Index i = 0; i < n; ++i) {
    dst[i] = moderate && IsModerate(dst[i]) ? MulConj(dst[i], val) * r
                                            : WideQuotient<Finish::kByReciprocal>(dst[i], val);
  }
}

inline void DivideBy(short val, short* dst, Index n) {
  const auto scale = [r = 1.0f / val](F32x4 a) { return a * r; };
  Map<2>(
      dst, n, [=](I16x8 a) { return ThroughFloat(scale, a); }, dst);
}

inline void DivideBy(WCplx val, WCplx* dst, Index n) {
  Map<1>(dst, n, DivideWCplx, dst, Repeat(val));
}

// ---- An array by an array. Each returns whether a divisor was zero, and never divides by it. ----

template <Finish, std::floating_point T>
bool Divide(const T* srcA, const T* srcB, T* dst, Index n) {
  bool sawZero = false;
  const auto divide = [&](Vec<T> a, Vec<T> b) {
    const I32x4 zero = Equal(b, Vec<T>{});
    if (!Any(zero)) [[likely]] {
      return a / b;
    }
    sawZero = true;
    return Select(zero, Overflowed(a), a / Select(zero, Splat(T{1}), b));
  };
  Map<1>(dst, n, divide, srcA, srcB);
  return sawZero;
}

// A divisor counts as zero when its squared magnitude is zero in single precision.
template <Finish>
bool Divide(const SCplx* srcA, const SCplx* srcB, SCplx* dst, Index n) {
  const auto quotient = [](F32x4 a, F32x4 b) {
    const Split p = MulConj(SplitToDouble(a), SplitToDouble(b));
    const F64x2 m = SquaredMagnitude(SplitToDouble(b));
    return JoinToFloat(p.re / m, p.im / m);
  };
  bool sawZero = false;
  const auto divide = [&](F32x4 a, F32x4 b) {
    const I32x4 zero = Equal(b * b + SwapParts(b * b), F32x4{});
    if (!Any(zero)) [[likely]] {
      return quotient(a, b);
    }
    sawZero = true;
    const F32x4 substitute = Or(Splat(FLT_MAX), SignBits(MulComplex(a, Conj(b))));
    return Select(zero, substitute, quotient(a, Select(zero, Splat(1.0f), b)));
  };
  Map<1>(dst, n, divide, srcA, srcB);
  return sawZero;
}

template <Finish kFinish>
bool Divide(const DCplx* srcA, const DCplx* srcB, DCplx* dst, Index n) {
  bool sawZero = false;
  for (Index i = 0; i < n; ++i) {
    const bool zero = IsZero(srcB[i]);
    sawZero |= zero;
    dst[i] = zero ? DCplx{} : Quotient<kFinish>(srcA[i], srcB[i]);
  }
  return sawZero;
}

// Subtracting the mask of zero divisors turns them into ones.
template <Finish>
bool Divide(const short* srcA, const short* srcB, short* dst, Index n) {
  I16x8 zeros = {};
  const auto divide = [&](I16x8 a, I16x8 b) {
    const I16x8 zero = b == 0;
    zeros |= zero;
    const I16x8 substitute = (a > 0) ^ Splat<short>(INT16_MIN);
    return Select(zero, substitute, ThroughFloat(std::divides{}, a, b - zero));
  };
  Map<1>(dst, n, divide, srcA, srcB);
  return Any(zeros);
}

template <Finish>
bool Divide(const WCplx* srcA, const WCplx* srcB, WCplx* dst, Index n) {
  I16x8 zeros = {};
  const auto divide = [&](I16x8 a, I16x8 b) {
    const I16x8 zero = As<I16x8>(As<I32x4>(b) == 0);
    zeros |= zero;
    return Select(zero, Splat<short>(INT16_MIN), DivideWCplx(a, b - zero));
  };
  Map<1>(dst, n, divide, srcA, srcB);
  return Any(zeros);
}

}  // namespace vek
