// Work in double precision on registers of any width.
#pragma once

#include "simd/complex_vec.h"

namespace vek {

template <class V>
Split<F64x2> LowToDouble(Split<V> z) {
  return {LowToDouble(z.re), LowToDouble(z.im)};
}

template <class V>
Split<F64x2> HighToDouble(Split<V> z) {
  return {HighToDouble(z.re), HighToDouble(z.im)};
}

// op of a register, or of a Split pair of them. Floats and integers are widened half by half, and
// the results rounded to float.
template <class X, class Op>
auto InDouble(X x, Op op) {
  if constexpr (std::same_as<X, F64x2> || std::same_as<X, Split<F64x2>>) {
    return op(x);
  } else {
    return ToFloat(op(LowToDouble(x)), op(HighToDouble(x)));
  }
}

}  // namespace vek
