// The Bartlett and cosine windows on floating-point data.
#pragma once

#include "generators/window_call.h"

namespace vek {

// Float data get single-precision window values in groups of this many, and the rest in double.
inline constexpr int kWindowGroup = 4;

// Beyond these lengths a recurrence that starts from floats would drift too far.
inline constexpr int kFloatSeedLimit = 512;
inline constexpr int kFloatSeedLimitInPlace = 640;

// A ramp that is added up in kCount interleaved single-precision sums.
template <int kCount>
class FloatRamp {
 public:
  explicit FloatRamp(float step) : stride_(kCount * step) {
    for (int i = 0; i < kCount; ++i) sums_[i] = static_cast<float>(i) * step;
  }

  float operator()() { return ShiftQueue(sums_, sums_[0] + stride_); }

 private:
  float sums_[kCount];
  float stride_;
};

template <class T>
void BartlettWindow(WindowCall<T> call) {
  if (call.Refused() || call.AppliesToThree()) return;
  const int pairs = call.n / 2;
  const auto step = static_cast<Scalar<T>>(2.0 / (call.n - 1));
  if constexpr (std::same_as<Scalar<T>, float>) {
    const int grouped = pairs - pairs % kWindowGroup;
    FloatRamp ramp = call.Apply(grouped, FloatRamp<kLanes<T>>(step));
    WeighEnds(call.src, call.dst, call.n, grouped, pairs, RampValues(ramp(), step));
  } else {
    call.Apply(pairs, RampValues(0, step));
  }
}

// A cosine window whose cosines are rounded to float, and then widened to Precision.
template <class Precision, class Shape>
struct FloatCosineValues {
  Precision operator()() { return shape(static_cast<Precision>(RoundedTo<float>(cosines()))); }
  Shape shape;
  WindowCosines<float> cosines;
};

// The cosines in double, from four recurrences that each step over the others' values and do not
// wait for each other. They are as accurate as the single recurrence.
class InterleavedCosines {
 public:
  InterleavedCosines(double amplitude, int n) {
    WindowCosines<double> seeds(amplitude, n);
    for (double& a : due_) a = seeds();
    factor_ = StridedTwoCos(seeds.twoCos(), kStride);
  }

  double operator()() { return ShiftQueue(due_, factor_ * due_[kStride] - due_[0]); }

 private:
  static constexpr int kStride = 4;
  double due_[2 * kStride];
  double factor_;
};

// Takes the shape with float and with double constants. `endValue` is for double data.
template <class T, class FloatShape, class Shape>
void CosineWindow(const WindowCall<T>& call, int floatSeedLimit, FloatShape floatShape, Shape shape,
                  double endValue) {
  const int pairs = call.n / 2;
  if constexpr (std::same_as<Scalar<T>, double>) {
    call.Apply(pairs, CosineWindowValues(shape, call.n, endValue));
  } else if (call.n > floatSeedLimit) {
    InterleavedCosines cosines(Shape::kAmplitude, call.n);
    call.Apply(pairs, [=]() mutable { return shape(cosines()); });
  } else {
    const int grouped = pairs - pairs % kWindowGroup;
    const auto rest = call.Apply(
        grouped, FloatCosineValues<float, FloatShape>{floatShape, {Shape::kAmplitude, call.n}});
    WeighEnds(call.src, call.dst, call.n, grouped, pairs,
              FloatCosineValues<double, FloatShape>{floatShape, rest.cosines});
  }
}

template <class T>
void HannWindow(WindowCall<T> call) {
  if (call.Refused() || call.AppliesToThree()) return;
  CosineWindow(call, call.inPlace ? kFloatSeedLimitInPlace : kFloatSeedLimit, HannShape<float>{},
               HannShape<double>{}, 0);
}

template <class T>
void HammingWindow(WindowCall<T> call) {
  if (call.Refused() || call.AppliesToThree(static_cast<Scalar<T>>(kHammingEnd))) return;
  const HammingShape<double> shape;
  CosineWindow(call, call.inPlace ? kFloatSeedLimitInPlace : kFloatSeedLimit, HammingShape<float>{},
               shape, Complex<T> ? shape(shape.kAmplitude) : kHammingEnd);
}

template <class T>
void BlackmanWindow(WindowCall<T> call, Scalar<T> alpha) {
  if (call.Refused() || call.AppliesToThree()) return;
  const BlackmanShape<double> shape{alpha};
  CosineWindow(call, kFloatSeedLimit, BlackmanShape<float>{static_cast<float>(alpha)}, shape,
               shape(shape.kAmplitude));
}

}  // namespace vek
