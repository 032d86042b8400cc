// Special values and comparisons.
#pragma once

#include <gtest/gtest.h>
#include <vek.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#include "support/noise.h"

// The parts compare as numbers, so 0 equals -0 and a NaN differs from itself; Same below compares
// bytes instead.
template <vek::Complex T>
bool operator==(const T& a, const T& b) {
  return a.re == b.re && a.im == b.im;
}

template <vek::Complex T>
std::ostream& operator<<(std::ostream& out, const T& z) {
  return out << '(' << z.re << ", " << z.im << ')';
}

namespace vek::test {

template <class T>
inline constexpr T kInfinity = std::numeric_limits<T>::infinity();
template <class T>
inline constexpr T kNan = std::numeric_limits<T>::quiet_NaN();

// floor(value * 2^-factor), clamped or wrapped to 16 bits, for a value of up to 53 bits.
inline short Narrowed(double value, int factor, bool saturate) {
  // The clamp keeps the negation from overflowing for INT_MIN. It loses nothing, because a shift
  // by 200 already turns a value of 53 bits into 0 or -1. The floor goes down for negative values
  // too: -7 with factor 1 gives -4.
  const double scaled = std::floor(std::ldexp(value, -std::clamp(factor, -200, 200)));
  if (saturate) return static_cast<short>(std::clamp(scaled, -32768.0, 32767.0));
  // Converting a double that int cannot hold is undefined, so fmod first brings it within 65536 of
  // zero. 40000 then wraps to -25536.
  return static_cast<short>(static_cast<int>(std::fmod(scaled, 65536)));
}

template <class Array, class Expected, class Agree>
testing::AssertionResult Compare(const Array& actual, const Expected& expected, Agree agree) {
  // The loop below indexes both arrays by the size of the first, so unequal sizes have to end
  // here.
  if (std::ssize(actual) != std::ssize(expected)) {
    return testing::AssertionFailure() << actual.size() << " elements for " << expected.size();
  }
  for (Index i = 0; i < std::ssize(actual); ++i) {
    if (!agree(actual[i], expected[i])) {
      return testing::AssertionFailure() << "element " << i << " of " << actual.size() << " is "
                                         << ToExact(actual[i]) << ", not " << ToExact(expected[i]);
    }
  }
  return testing::AssertionSuccess();
}

// Whether two arrays hold the same bits, signs of zeros included.
template <class Array, class Expected = std::vector<typename Array::value_type>>
testing::AssertionResult Same(const Array& actual, const Expected& expected) {
  return Compare(actual, expected,
                 []<class T>(const T& a, const T& b) { return !std::memcmp(&a, &b, sizeof a); });
}

// Whether every element is within tolerance + relative * |expected|. The types may differ.
template <class Array, class Expected = std::vector<typename Array::value_type>>
testing::AssertionResult Near(const Array& actual, const Expected& expected, double tolerance,
                              double relative = 0) {
  return Compare(actual, expected, [=](auto a, auto b) {
    const Exact x = ToExact(a), y = ToExact(b);
    const double error = std::abs(x - y);
    // Equality is tried first because equal infinities have no finite difference. Without
    // isfinite, an infinite expected value could make the allowance infinite and let a wrong
    // element pass.
    return x == y || (std::isfinite(error) && error <= tolerance + relative * std::abs(y));
  });
}

}  // namespace vek::test
