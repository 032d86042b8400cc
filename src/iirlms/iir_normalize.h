// Brings IIR coefficients into their working layout, in place:
//
//   order form: b0 ... bN, a1 ... aN, all divided by a0
//   biquads:    the product of all b0/a0, then a1/a0, a2/a0, b1/b0, b2/b0 for each quad
#pragma once

#include <algorithm>

#include "core/complex.h"
#include "iirlms/iir_record.h"
#include "vek/arithmetic.h"

namespace vek {

// A NaN counts as zero.
template <class C>
bool IsZeroIirTap(C c) {
  if constexpr (Complex<C>) {
    return IsZeroIirTap(c.re) && IsZeroIirTap(c.im);
  } else {
    return !(c < 0 || c > 0);
  }
}

namespace iir {

inline float Reciprocal(float c) { return 1 / c; }
inline double Reciprocal(double c) { return 1 / c; }
inline SCplx Reciprocal(SCplx c) { return vekcDiv({1, 0}, c); }
inline DCplx Reciprocal(DCplx c) { return vekzDiv({1, 0}, c); }

// c * factor, formed in double precision and rounded once.
template <class C, class F>
C Scaled(C c, F factor) {
  return InPrecision<Scalar<C>>(InPrecision<double>(c) * InPrecision<double>(factor));
}

// gain * b0 / a0. The types differ in where they round.
template <class G>
G NextGain(G gain, G b0, G a0Inverse) {
  if constexpr (Complex<G>) {
    return Scaled(Scaled(gain, b0), a0Inverse);
  } else if constexpr (std::same_as<G, float>) {
    return static_cast<float>(double{gain} * b0 * a0Inverse);
  } else {
    return gain * (b0 * a0Inverse);
  }
}

template <class R, class C>
bool NormalizeOrder(C* taps, Index order) {
  if (IsZeroIirTap(taps[order + 1])) return false;
  const auto inverse = Reciprocal(InPrecision<R>(taps[order + 1]));
  for (Index i = 0; i <= order; ++i) taps[i] = Scaled(taps[i], inverse);
  for (Index i = order + 1; i <= 2 * order; ++i) taps[i] = Scaled(taps[i + 1], inverse);
  return true;
}

template <class R, class C>
bool NormalizeBiquads(C* taps, Index quads) {
  auto gain = InPrecision<R>(C{});
  Scalars(&gain)[0] = 1;
  for (Index q = 0; q < quads; ++q) {
    const C *b = taps + 6 * q, *a = b + 3;
    if (IsZeroIirTap(b[0]) || IsZeroIirTap(a[0])) return false;
    const auto b0 = InPrecision<R>(b[0]);
    const auto b0Inverse = Reciprocal(b0), a0Inverse = Reciprocal(InPrecision<R>(a[0]));
    gain = NextGain(gain, b0, a0Inverse);
    const C quad[] = {Scaled(a[1], a0Inverse), Scaled(a[2], a0Inverse), Scaled(b[1], b0Inverse),
                      Scaled(b[2], b0Inverse)};
    std::ranges::copy(quad, taps + 1 + 4 * q);
  }
  taps[0] = InPrecision<Scalar<C>>(gain);
  return true;
}

}  // namespace iir

// Stops and returns false at a leading coefficient that is zero. R is the precision of the
// reciprocals and of the running gain.
template <class C, class R = Scalar<C>>
bool NormalizeIir(C* taps, IirShape shape) {
  return shape.biquads ? iir::NormalizeBiquads<R>(taps, shape.count)
                       : iir::NormalizeOrder<R>(taps, shape.count);
}

}  // namespace vek
