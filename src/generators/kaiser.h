// The Kaiser window, for every element type.
#pragma once

#include <cmath>

#include "generators/window_call.h"

namespace vek {

// The Bessel function I0 by Abramowitz and Stegun, 9.8.1 below this argument and 9.8.2 from it on.
inline constexpr double kI0Boundary = 3.75;

// I0(x) for y = (x / 3.75)^2.
inline double SmallI0(double y) {
  const double low = 1 + y * (3.5156229 + y * (3.0899424 + 1.2067492 * y));
  const double high = 0.2659732 + y * (0.0360768 + 0.0045813 * y);
  return low + (y * y) * (y * y) * high;
}

// I0(x) * sqrt(x) / e^x.
inline double LargeI0Factor(double x) {
  const double t = kI0Boundary / x;
  const double low =
      0.39894228 + t * (0.01328592 + t * (0.00225319 + t * (-0.00157565 + 0.00916281 * t)));
  const double high = -0.02057706 + t * (0.02635537 + t * (-0.01647633 + 0.00392377 * t));
  return low + (t * t) * (t * t) * t * high;
}

inline double KaiserI0(double x) {
  const double a = std::abs(x), t = x * (1 / kI0Boundary);
  return a < kI0Boundary ? SmallI0(t * t) : std::exp(a) / std::sqrt(a) * LargeI0Factor(a);
}

// I0(sqrt(q)).
inline double KaiserI0OfRoot(double q) {
  constexpr double kSquaredBoundary = kI0Boundary * kI0Boundary;
  if (q < kSquaredBoundary) return SmallI0(q * (1 / kSquaredBoundary));
  const double x = std::sqrt(q);
  return std::exp(x) * LargeI0Factor(x) / std::sqrt(x);
}

template <class T>
void KaiserWindow(WindowCall<T> call, double beta) {
  if (call.Refused()) return;
  constexpr double kLimit = std::same_as<Scalar<T>, float> ? 38 : 308;
  const double shape = 0.5 * std::abs(beta) * (call.n - 1);
  const bool huge = shape > kLimit || (call.inPlace && std::isnan(shape));
  if (call.AfterPointers(1).Refuses(huge, "Huge window parameter")) return;

  // q = beta^2 * k * (n - 1 - k) grows by beta^2 * (n - 2 - 2k).
  const double scale = 1 / KaiserI0(shape), betaSquared = beta * beta;
  call.Apply(call.n / 2, [=, q = 0.0, growth = call.n - 2]() mutable {
    const double w = KaiserI0OfRoot(q) * scale;
    q += growth * betaSquared;
    growth -= 2;
    return w;
  });
}

}  // namespace vek
