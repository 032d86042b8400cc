// The Bartlett and cosine windows on 16-bit data: short ones in fixed point, long ones in double.
#pragma once

#include <cmath>

#include "generators/fixed_windows.h"
#include "generators/window_call.h"

namespace vek {

template <class T>
concept ShortElement = (std::same_as<Scalar<T>, short>);

// Up to these lengths the windows work in fixed point.
inline constexpr int kFixedWindowLimit = 512;
inline constexpr int kFixedRealBlackmanLimit = 256;
inline constexpr int kFixedComplexHann2Limit = 1024;
static_assert(kFixedComplexHann2Limit <= FixedWindow::kMaxLength);

// Outside this range of |alpha| the fixed-point Blackman constants would not fit 16 bits.
inline constexpr double kMinFixedAlpha = 0.043;
inline constexpr double kMaxFixedAlpha = 1.45;

// Below this |alpha| a Blackman window counts as a Hann window.
inline constexpr double kNegligibleAlpha = 1e-5;

// The elements at each end that are multiplied. They include the middle one of an odd n, except
// for real data with n = 4k + 1.
template <class T>
int ShortWindowCount(int n) {
  return n / 2 + (Complex<T> ? n % 2 : n % 4 == 3);
}

template <int kBits, class T>
void ApplyFixedWindow(const WindowCall<T>& call, const FixedWindow& window) {
  call.Apply(ShortWindowCount<T>(call.n),
             [w = window.values]() mutable { return FixedWeight<kBits>{*w++}; });
}

template <ShortElement T>
void BartlettWindow(WindowCall<T> call) {
  if (call.Refused() || call.AppliesToThree()) return;
  if (call.n > kFixedWindowLimit) {
    call.Apply(ShortWindowCount<T>(call.n), RampValues(0, 2.0 / (call.n - 1)));
  } else if constexpr (Complex<T>) {
    ApplyFixedWindow<15>(call, ComplexBartlettQ15(call.n));
  } else {
    ApplyFixedWindow<14>(call, RealBartlettQ14(call.n));
  }
}

template <ShortElement T>
void HannWindow(WindowCall<T> call) {
  if (call.Refused() || call.AppliesToThree()) return;
  if (call.n > (Complex<T> && !call.inPlace ? kFixedComplexHann2Limit : kFixedWindowLimit)) {
    call.Apply(ShortWindowCount<T>(call.n), CosineWindowValues(HannShape<double>{}, call.n, 0));
  } else {
    ApplyFixedWindow<15>(call, Complex<T> ? ComplexHannQ15(call.n) : RealHannQ15(call.n));
  }
}

template <ShortElement T>
void HammingWindow(WindowCall<T> call) {
  if (call.Refused() || call.AppliesToThree(kHammingEnd)) return;
  if (call.n > kFixedWindowLimit) {
    call.Apply(ShortWindowCount<T>(call.n),
               CosineWindowValues(HammingShape<double>{}, call.n, kHammingEnd));
  } else {
    ApplyFixedWindow<15>(call, HammingQ15(call.n, Complex<T>));
  }
}

template <ShortElement T>
void BlackmanWindow(WindowCall<T> call, double alpha) {
  if (call.Refused() || (!Complex<T> && call.AppliesToThree())) return;
  const double size = std::abs(alpha);
  if (size < kNegligibleAlpha) return HannWindow(call);

  const int limit = Complex<T> ? kFixedWindowLimit : kFixedRealBlackmanLimit;
  if (call.n <= limit && size >= kMinFixedAlpha && size <= kMaxFixedAlpha) {
    FixedWindow window = BlackmanQ14(call.n, Complex<T>, alpha);
    if (!Complex<T> || call.inPlace) window.values[0] = 0;
    ApplyFixedWindow<14>(call, window);
  } else {
    call.Apply(call.n - call.n / 2, CosineWindowValues(BlackmanShape<double>{alpha}, call.n, 0));
  }
}

}  // namespace vek
