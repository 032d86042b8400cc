// The Kaiser window, for every element type.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "generators/window_call.h"

namespace vek {

// The Bessel function I0 by Abramowitz and Stegun, 9.8.1 below this argument and 9.8.2 from it on.
inline constexpr double kI0Boundary = 3.75;

// I0(x) for y = (x / 3.75)^2.
auto SmallI0(auto y) {
  const auto low = 1 + y * (3.5156229 + y * (3.0899424 + 1.2067492 * y));
  const auto high = 0.2659732 + y * (0.0360768 + 0.0045813 * y);
  return low + (y * y) * (y * y) * high;
}

// I0(x) * sqrt(x) / e^x.
auto LargeI0Factor(auto x) {
  const auto t = kI0Boundary / x;
  const auto low =
      0.39894228 + t * (0.01328592 + t * (0.00225319 + t * (-0.00157565 + 0.00916281 * t)));
  const auto high = -0.02057706 + t * (0.02635537 + t * (-0.01647633 + 0.00392377 * t));
  return low + (t * t) * (t * t) * t * high;
}

inline double KaiserI0(double x) {
  const double a = std::abs(x), t = x * (1 / kI0Boundary);
  return a < kI0Boundary ? SmallI0(t * t) : std::exp(a) / std::sqrt(a) * LargeI0Factor(a);
}

// I0(sqrt(q)). A packed root or division costs no more than a single one.
inline F64x2 KaiserI0OfRoot(F64x2 q) {
  constexpr double kSquaredBoundary = kI0Boundary * kI0Boundary;
  const I32x4 small = Less(q, Splat(kSquaredBoundary));
  const auto smallI0 = [=] { return SmallI0(q * (1 / kSquaredBoundary)); };
  if (All(small)) return smallI0();
  const F64x2 x = Sqrt(Max(Splat(kSquaredBoundary), q));
  const F64x2 large = F64x2{std::exp(x[0]), std::exp(x[1])} * LargeI0Factor(x) / Sqrt(x);
  return Any(small) ? Select(small, smallI0(), large) : large;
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
  auto nextQ = [=, q = 0.0, growth = call.n - 2]() mutable {
    const double step = growth * betaSquared;
    growth -= 2;
    return std::exchange(q, q + step);
  };

  constexpr int kChunk = 64;
  const int half = call.n / 2;
  FastCopy(call.dst + half, call.src + half, call.n % 2);
  for (int k = 0; k < half; k += kChunk) {
    const int count = std::min(kChunk, half - k);
    double w[kChunk];
    for (int i = 0; i < count; i += 2) {
      const double first = nextQ(), second = nextQ();
      Store(w + i, KaiserI0OfRoot(F64x2{first, second}) * scale);
    }
    WeighEnds(call.src, call.dst, call.n, k, k + count, [next = +w]() mutable { return *next++; });
  }
}

}  // namespace vek
