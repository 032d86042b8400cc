// The definitions that the transforms are held against.
#pragma once

#include <numbers>

#include "support/harness.h"

namespace vek::test {

inline int Reversed(int index, int order) {
  int result = 0;
  for (int bit = 0; bit < order; ++bit) result = 2 * result + (index >> bit & 1);
  return result;
}

// 2^order values in bit-reversed order.
template <class T>
std::vector<T> InReversedOrder(const std::vector<T>& values) {
  const int order = std::countr_zero(values.size());
  std::vector<T> result(values.size());
  for (int i = 0; i < 1 << order; ++i) result[Reversed(i, order)] = values[i];
  return result;
}

// The sums of x[j] * exp(sign * 2 pi i jk/n), for any n. Even lengths are split into their even and
// odd samples to save time, and long double keeps the result exact to double precision.
inline std::vector<Exact> ReferenceDft(const std::vector<Exact>& x, int sign = -1) {
  using Wide = std::complex<long double>;
  const Index n = std::ssize(x);
  std::vector<Wide> roots(n), sums(n);
  for (Index k = 0; k < n; ++k) {
    roots[k] = std::polar(1.0L, sign * 2 * std::numbers::pi_v<long double> * k / n);
  }
  const auto transform = [&](auto& self, const Exact* in, Index step, Wide* out) -> void {
    const Index count = n / step, half = count / 2;
    if (count % 2) {
      for (Index k = 0; k < count; ++k) {
        for (Index j = 0; j < count; ++j) {
          out[k] += Wide(in[j * step]) * roots[j * k % count * step];
        }
      }
      return;
    }
    self(self, in, 2 * step, out);
    self(self, in + step, 2 * step, out + half);
    for (Index k = 0; k < half; ++k) {
      const Wide odd = out[half + k] * roots[k * step];
      out[half + k] = out[k] - odd;
      out[k] += odd;
    }
  };
  transform(transform, x.data(), 1, sums.data());
  return {sums.begin(), sums.end()};
}

// The root-mean-square error as a share of the root-mean-square value.
template <class Array>
double RelativeError(const Array& actual, const std::vector<Exact>& expected) {
  double error = 0, power = 0;
  for (Index i = 0; i < std::ssize(expected); ++i) {
    error += std::norm(ToExact(actual[i]) - expected[i]);
    power += std::norm(expected[i]);
  }
  return std::sqrt(error / power);
}

}  // namespace vek::test
