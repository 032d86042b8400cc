// Test signals, and the type that reference results are computed in. The benchmark shares this.
#pragma once

#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "simd/element.h"

namespace vek::test {

// Any element, in the type that reference results are computed in.
using Exact = std::complex<double>;

template <class T>
Exact ToExact(T x) {
  if constexpr (Complex<T>) {
    return {static_cast<double>(x.re), static_cast<double>(x.im)};
  } else {
    return Exact(x);
  }
}

template <class Array>
std::vector<Exact> ToExacts(const Array& values) {
  std::vector<Exact> result;
  for (const auto& x : values) result.push_back(ToExact(x));
  return result;
}

// The nearest float or double element; integer parts are truncated.
template <class T>
T FromExact(Exact z) {
  if constexpr (Complex<T>) {
    return {static_cast<Scalar<T>>(z.real()), static_cast<Scalar<T>>(z.imag())};
  } else {
    return static_cast<T>(z.real());
  }
}

// Uniform noise with parts in (-peak, peak), the same on every platform. The default is 1 for
// floating-point elements and full scale for integers.
template <class T>
std::vector<T> Noise(Index n, unsigned seed = 1,
                     double peak = std::integral<Scalar<T>> ? std::numeric_limits<Scalar<T>>::max()
                                                            : 1) {
  std::mt19937_64 engine(seed);
  const auto draw = [&] { return (static_cast<double>(engine() >> 11) * 0x1p-52 - 1) * peak; };
  std::vector<T> values(n);
  for (T& x : values) x = FromExact<T>(Exact{draw(), Complex<T> ? draw() : 0});
  return values;
}

}  // namespace vek::test
