// The double and 16-bit triangles. They add a slope to their value, and reflect what overshoots a
// peak onto the other edge. A step that would overshoot both peaks skips a whole period instead.
#pragma once

#include "generators/front_end.h"
#include "generators/triangle.h"
#include "simd/vec.h"

namespace vek {

template <class T>
class TriangleWalk {
 public:
  static constexpr GeneratorTexts kTexts = {"Null pointer to state", "Null pointer to buffer",
                                            "Invalid number of items"};

  static void Init(const Checks& checks, double rfreq, double phase, double mag, double asym,
                   auto* state) {
    constexpr TriangleTexts kInitTexts = {
        {"Invalid magnitude value", "Invalid frequence value", "Invalid phase value"},
        "Invalid asymmetry value",
        kTexts};
    if (RefusesTriangle(checks, kInitTexts, rfreq, phase, mag, asym, state)) return;
    const TriangleEdges edges(asym);
    const double fall = edges.fall, rise = edges.rise, swing = 2 * kFullTurn * mag;
    state->mag = static_cast<R>(mag);
    state->downStep = static_cast<R>(-(swing * rfreq) / fall);
    state->upStep = static_cast<R>(swing * rfreq / rise);
    state->topFactor = static_cast<R>(-rise / fall);
    state->bottomFactor = static_cast<R>(-fall / rise);
    state->topWrap = static_cast<R>(swing / rise);
    state->bottomWrap = static_cast<R>(swing / fall);
    state->topOffset = static_cast<R>(mag + rise / fall * mag);
    state->bottomOffset = static_cast<R>(-fall / rise * mag - mag);

    const auto start = [&](double theta, R& value, R& step) {
      const bool falling = theta < fall;
      step = falling ? state->downStep : state->upStep;
      value =
          static_cast<R>(mag * (falling ? 1 - 2 * theta / fall : 2 * (theta - fall) / rise - 1));
    };
    if constexpr (Complex<T>) {
      const double theta = phase + edges.ImaginaryLead();
      start(phase, state->valueRe, state->stepRe);
      start(theta > kFullTurn ? theta - static_cast<R>(kFullTurn) : theta, state->valueIm,
            state->stepIm);
    } else {
      start(phase, state->value, state->step);
    }
  }

  static T Next(auto& state) {
    if constexpr (Complex<T>) {
      return {NextPart(state, state.valueRe, state.stepRe),
              NextPart(state, state.valueIm, state.stepIm)};
    } else {
      return NextPart(state, state.value, state.step);
    }
  }

  // Real data carry their value through the block in double; complex data in the record's type.
  static void Fill(auto& record, T* dst, Index n) {
    auto state = record;
    if constexpr (Complex<T>) {
      for (Index i = 0; i < n; ++i) {
        dst[i] = {Sample(state.valueRe), Sample(state.valueIm)};
        state.valueRe = static_cast<R>(BlockStep(state, state.valueRe, state.stepRe));
        state.valueIm = static_cast<R>(BlockStep(state, state.valueIm, state.stepIm));
      }
    } else {
      double value = state.value;
      for (Index i = 0; i < n; ++i) {
        dst[i] = Sample(value);
        value = BlockStep(state, value, state.step);
      }
      state.value = static_cast<R>(value);
    }
    record = state;
  }

 private:
  // The type of the record's fields.
  using R = std::conditional_t<std::integral<Scalar<T>>, float, double>;

  static Scalar<T> Sample(double value) {
    if constexpr (std::integral<Scalar<T>>) {
      return static_cast<short>(RoundToInt(Splat(value), F64x2{})[0]);
    } else {
      return value;
    }
  }

  // x lies beyond the peak, and `reflected` is its place on the other edge.

  static double PastTop(const auto& state, double x, double reflected, R& step) {
    if (reflected < -state.mag) return x - state.topWrap;
    step = state.downStep;
    return reflected;
  }

  static double PastBottom(const auto& state, double x, double reflected, R& step) {
    if (reflected > state.mag) return x + state.bottomWrap;
    step = state.upStep;
    return reflected;
  }

  static Scalar<T> NextPart(const auto& state, R& value, R& step) {
    const double now = value, mag = state.mag;
    double x = now + step;
    if (x > mag) {
      x = PastTop(state, x, (x - mag) * state.topFactor + mag, step);
    } else if (x < -mag) {
      x = PastBottom(state, x, (x + mag) * state.bottomFactor - mag, step);
    }
    value = static_cast<R>(x);
    return Sample(now);
  }

  // The value after `now`. A block watches only the peak ahead, and reflects through the offsets.
  static double BlockStep(const auto& state, double now, R& step) {
    const double x = now + step;
    if (step > 0) {
      return x > state.mag ? PastTop(state, x, state.topFactor * x + state.topOffset, step) : x;
    }
    return x < -state.mag ? PastBottom(state, x, state.bottomFactor * x + state.bottomOffset, step)
                          : x;
  }
};

}  // namespace vek
