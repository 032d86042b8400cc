// Doubles whose exponent cannot leave its range.
#pragma once

#include <cmath>
#include <utility>

namespace vek {

// mantissa * 2^exponent. Each operation rounds the mantissa to 53 bits, as double arithmetic does,
// but no result overflows or underflows.
struct Unbounded {
  explicit Unbounded(double x, int shift = 0) : mantissa(std::frexp(x, &exponent)) {
    exponent += shift;
  }

  Unbounded operator-() const { return Unbounded(-mantissa, exponent); }
  Unbounded operator*(Unbounded b) const {
    return Unbounded(mantissa * b.mantissa, exponent + b.exponent);
  }
  Unbounded operator/(Unbounded b) const {
    return Unbounded(mantissa / b.mantissa, exponent - b.exponent);
  }
  // The smaller term is moved to the larger one's exponent. Bits that it loses on the way lie far
  // below the last bit of the sum.
  friend Unbounded operator+(Unbounded a, Unbounded b) {
    if (a.mantissa == 0 || (b.mantissa != 0 && b.exponent > a.exponent)) std::swap(a, b);
    return Unbounded(a.mantissa + std::ldexp(b.mantissa, b.exponent - a.exponent), a.exponent);
  }
  friend Unbounded operator-(Unbounded a, Unbounded b) { return a + -b; }

  // Rounded to a double once.
  double Value() const { return std::ldexp(mantissa, exponent); }

  int exponent = 0;  // Of an infinity or a NaN it plays no part.
  double mantissa;
};

// A DCplx whose parts are Unbounded.
struct UnboundedCplx {
  Unbounded re, im;
};

}  // namespace vek
