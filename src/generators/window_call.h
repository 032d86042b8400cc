// What the windows of every type share: the checks, the shortest length, and the values in double.
#pragma once

#include <cmath>
#include <utility>

#include "core/memory.h"
#include "core/report.h"
#include "generators/phasor.h"
#include "generators/weigh.h"

namespace vek {

// The arguments of a window function, in place or from a source to a destination.
template <class T>
struct WindowCall {
  WindowCall(const Checks& checks, T* vec, int n)
      : checks(checks), src(vec), dst(vec), n(n), inPlace(true) {}
  WindowCall(const Checks& checks, const T* src, T* dst, int n)
      : checks(checks), src(src), dst(dst), n(n), inPlace(false) {}

  bool Refused() const {
    constexpr char kNull[] = "Null pointer to buffer";
    return checks[0].Refuses(!src, kNull) || checks[1].Refuses(!dst, kNull) ||
           AfterPointers(0).Refuses(n <= 2, "Bad number of items");
  }

  // The site of a check that follows those of the one or two pointers.
  Site AfterPointers(int check) const { return checks[(inPlace ? 1 : 2) + check]; }

  // Multiplies `count` elements at each end by next(). A middle one beyond them is copied.
  template <class Next>
  Next Apply(int count, Next next) const {
    FastCopy(dst + n / 2, src + n / 2, n % 2);
    return WeighEnds(src, dst, n, 0, count, next);
  }

  // Three elements need no window values: the ends become `endValue` times themselves, truncated
  // in 16 bits, or plain zeros. Returns whether n is 3.
  bool AppliesToThree(double endValue = 0) const {
    if (n != 3) return false;
    FastCopy(dst + 1, src + 1, 1);
    for (const int end : {0, 2}) {
      for (int i = end * kParts<T>; i < (end + 1) * kParts<T>; ++i) {
        Scalars(dst)[i] = static_cast<Scalar<T>>(endValue == 0 ? 0 : Scalars(src)[i] * endValue);
      }
    }
    return true;
  }

  Checks checks;
  const T* src;
  T* dst;
  int n;
  bool inPlace;
};

inline constexpr double kBlackmanStdAlpha = -0.16;

// Runs before the checks, so n may be anything.
inline double BlackmanOptAlpha(int n) {
  const double h = n == 3 ? 0.5 : 0.5 / std::cos(kHalfTurn / (n - 1.0));
  return -h * h;
}

// The cosine of the angle between neighbouring elements.
inline double WindowCosine(int n) { return std::cos(kFullTurn / (n - 1)); }

// The shapes turn a = kAmplitude * cos x into a window value, in the precision of a. R is the
// precision of their constants.

template <class R>
struct HannShape {
  static constexpr double kAmplitude = 0.5;
  auto operator()(auto a) const { return R{0.5} - a; }
};

inline constexpr double kHammingEnd = 0.08;

template <class R>
struct HammingShape {
  static constexpr double kAmplitude = 0.46;
  auto operator()(auto a) const { return static_cast<R>(0.54) - a; }
};

// With cos 2x = 2 cos^2 x - 1, one recurrence serves both cosines.
template <class R>
struct BlackmanShape {
  static constexpr double kAmplitude = 0.5;
  auto operator()(auto a) const { return (alpha + R{0.5} - a) - a * a * (4 * alpha); }
  R alpha;
};

// amplitude * cos x for k = 0, 1, ..., by a recurrence in double whose inputs are rounded to R.
template <class R>
class WindowCosines {
 public:
  WindowCosines(double amplitude, int n) : now_(RoundedTo<R>(amplitude)) {
    const double c = WindowCosine(n);
    twoCos_ = RoundedTo<R>(2 * c);
    before_ = RoundedTo<R>(amplitude * c);
  }

  double operator()() {
    const double a = now_;
    now_ = twoCos_ * a - std::exchange(before_, a);
    return a;
  }

  double twoCos() const { return twoCos_; }

 private:
  double twoCos_, before_, now_;
};

// A cosine window in double that starts with `endValue`.
template <class Shape>
auto CosineWindowValues(Shape shape, int n, double endValue) {
  WindowCosines<double> cosines(Shape::kAmplitude, n);
  cosines();
  return [=, w = endValue]() mutable { return std::exchange(w, shape(cosines())); };
}

inline auto RampValues(double first, double step) {
  return [=, w = first]() mutable { return std::exchange(w, w + step); };
}

}  // namespace vek
