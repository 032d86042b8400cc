// What the waves and the windows share: angles, recurrences, and fixed-point phasors.
#pragma once

#include <cmath>
#include <numbers>

#include "core/scaling.h"
#include "simd/vec.h"

namespace vek {

inline constexpr double kHalfTurn = std::numbers::pi;
inline constexpr double kFullTurn = 2 * kHalfTurn;

// 2 cos(stride * w) from 2 cos w, for a power of two: the factor of a cosine recurrence that skips
// values.
inline double StridedTwoCos(double twoCos, int stride) {
  for (; stride > 1; stride /= 2) twoCos = twoCos * twoCos - 2;
  return twoCos;
}

// Takes the first value out and puts `last` in at the other end.
template <class T, int kCount>
T ShiftQueue(T (&queue)[kCount], T last) {
  const T first = queue[0];
#pragma GCC unroll 12
  for (int i = 1; i < kCount; ++i) queue[i - 1] = queue[i];
  queue[kCount - 1] = last;
  return first;
}

// x is well inside the range of int.
inline int RoundHalfAway(double x) { return static_cast<int>(x + std::copysign(0.5, x)); }

// The nearest integers to scale * (re, im).
inline ICplx FixedPhasor(double scale, double re, double im) {
  return {RoundHalfAway(scale * re), RoundHalfAway(scale * im)};
}

// The exact product of two phasors of about 16 bits.
constexpr ICplx PhasorProduct(ICplx a, ICplx b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Two 16-bit phasors that one multiply-add turns by the same angle.
class PhasorPair {
 public:
  // The parts, and the entries of the rotation matrix, are saturated one by one.
  PhasorPair(ICplx first, ICplx second, ICplx turn)
      : parts_(Pack(I32x4{first.re, first.im, second.re, second.im})),
        matrix_(Pack(I32x4{turn.re, -turn.im, turn.im, turn.re})) {}

  // (first.re, first.im, second.re, second.im), twice.
  I16x8 parts() const { return parts_; }

  // `bias` is added to the four sums before they are shifted down and saturated.
  template <int kFractionBits>
  void Rotate(I32x4 bias = I32x4{}) {
    const I16x8 eachTwice = As<I16x8>(Shuffle<0, 0, 1, 1>(As<I32x4>(parts_)));
    parts_ = Pack(AddWrap(MulAddPairs(eachTwice, matrix_), bias) >> kFractionBits);
  }

 private:
  static I16x8 Pack(I32x4 v) { return PackSat({v, v}); }

  I16x8 parts_, matrix_;
};

}  // namespace vek
