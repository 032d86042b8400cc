// |z| = sqrt(re^2 + im^2), right for every finite z whose modulus is representable. As in the plain
// formula, a NaN part gives NaN even beside an infinite one.
#pragma once

#include <cfloat>

#include "core/complex.h"
#include "simd/complex_vec.h"

namespace vek {

// Two DCplx elements. Those whose squares leave the range are scaled by a power of two, which
// changes no rounding.
inline F64x2 Modulus(Split<F64x2> z) {
  const F64x2 power = SquaredMagnitude(z);
  const I32x4 tiny = Less(power, Splat(DBL_MIN / DBL_EPSILON));
  const I32x4 huge = Less(Splat(DBL_MAX), power);
  if (!Any(tiny | huge)) [[likely]] {
    return Sqrt(power);
  }
  const F64x2 scale = Select(tiny, Splat(0x1p600), Select(huge, Splat(0x1p-600), Splat(1.0)));
  return Sqrt(SquaredMagnitude(Split{z.re * scale, z.im * scale})) / scale;
}

// Four SCplx elements. Those whose squares leave the range of float are done in double.
inline F32x4 Modulus(Split<F32x4> z) {
  const F32x4 power = SquaredMagnitude(z);
  const I32x4 extreme = Less(power, Splat(FLT_MIN / FLT_EPSILON)) | Less(Splat(FLT_MAX), power);
  if (!Any(extreme)) [[likely]] {
    return Sqrt(power);
  }
  const F64x2 low = SquaredMagnitude(Split{LowToDouble(z.re), LowToDouble(z.im)});
  const F64x2 high = SquaredMagnitude(Split{HighToDouble(z.re), HighToDouble(z.im)});
  return Select(extreme, ToFloat(Sqrt(low), Sqrt(high)), Sqrt(power));
}

// One element, in double precision for both types.
template <FloatComplex T>
double Modulus(T z) {
  return Modulus(Split{Splat<double>(z.re), Splat<double>(z.im)})[0];
}

}  // namespace vek
