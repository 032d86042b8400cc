// Polar form, magnitude, phase and power of float and double complex arrays.
#pragma once

#include <cmath>
#include <numbers>

#include "vecmath/arctangent.h"
#include "vecmath/complex_parts.h"
#include "vecmath/in_double.h"
#include "vecmath/modulus.h"

namespace vek {

// A long call takes its magnitudes in whole blocks of 128 by a faster method that rounds more
// often. Returns how many elements those blocks hold.
constexpr int MagnitudesInBlocks(int length) {
  // A length of exactly 128 gives 0, 129 gives 128 and 300 gives 256.
  constexpr int kBlock = 128;
  return length > kBlock ? length - length % kBlock : 0;
}

// Unlike atan2, this ignores the signs of zeros.
inline double PhaseAngle(DCplx z) {
  // An im of -0 passes this test too, so -1 gives pi for either sign, where atan2 would give -pi
  // for -0. A NaN re beside a zero im gives 0.
  if (z.im == 0) return z.re < 0 ? std::numbers::pi : 0;
  return std::atan2(z.im, z.re);
}

// PhaseAngle of two widened floats, precise enough to be rounded to float again.
[[gnu::always_inline]] inline F64x2 PhaseAnglesOfWidened(Split<F64x2> z) {
  // Two widened floats can't overflow a double when added, so the sum fails this test just when a
  // part is infinite or NaN.
  const I32x4 finite = Less(Abs(z.re) + Abs(z.im), Infinities<F64x2>());
  if (All(finite & ~Equal(z.im, F64x2{}))) [[likely]] {
    return AngleOf(z);
  }
  // One lane with a zero im or a part that isn't finite sends both lanes through PhaseAngle.
  return F64x2{PhaseAngle({z.re[0], z.im[0]}), PhaseAngle({z.re[1], z.im[1]})};
}

// Element i of an array that may lie off its elements' alignment, as may the outputs of the
// functions that read it so.
template <Complex T>
DCplx ElementAt(Index i, const T* src) {
  return InPrecision<double>(LoadOne(src + i));
}

template <class R>
DCplx ElementAt(Index i, const R* re, const R* im) {
  return {static_cast<double>(LoadOne(re + i)), static_cast<double>(LoadOne(im + i))};
}

template <class R, class... Source>
void PowerSpectrum(const Site& site, R* spectr, int length, const Source*... src) {
  if (RefusesComplexToReal(site, length, {spectr, "spectr==0"}, src...)) return;
  // Squares of floats stay within the range of a double, so only the conversion back to float can
  // overflow or underflow.
  const auto power = [](auto z) { return InDouble(z, SquaredMagnitude<Split<F64x2>>); };
  MapParts(spectr, length, power, src...);
}

template <class R, class... Source>
void Magnitudes(const Site& site, R* mag, int length, const Source*... src) {
  if (RefusesComplexToReal(site, length, {mag, "mag==0"}, src...)) return;
  const auto fast = [](auto z) { return Modulus(z); };
  const auto precise = [](auto z) { return InDouble(z, [](auto wide) { return Modulus(wide); }); };
  // Of 300 floats the first 256 take the fast form and the last 44 the precise one, so an
  // element's last bits can depend on its place and on the length. For doubles done is 0, and the
  // second call covers the whole array.
  const int done = std::same_as<R, float> ? MagnitudesInBlocks(length) : 0;
  MapParts(mag, done, fast, src...);
  MapParts(mag + done, length - done, precise, (src + done)...);
}

// phase[i] = unitsPerRadian * angle, converted to R.
template <class R, class... Source>
void Phases(const Site& site, R* phase, int length, double unitsPerRadian, const Source*... src) {
  if (RefusesComplexToReal(site, length, {phase, "phase==0"}, src...)) return;
  if constexpr (std::same_as<R, float>) {
    // Scaling while still in double spares a second rounding in float.
    const auto angles = [=](Split<F64x2> z) { return PhaseAnglesOfWidened(z) * unitsPerRadian; };
    const auto body = [=](R* out, const Source*... in) {
      Store(out, InDouble(LoadSplit(in...), angles));
    };
    ForBlocks<kLanes<R>>(length, body, phase, src...);
  } else {
    // PhaseAnglesOfWidened is precise enough for floats only, so doubles go through PhaseAngle one
    // at a time.
    for (Index i = 0; i < length; ++i) {
      StoreOne(phase + i, static_cast<R>(PhaseAngle(ElementAt(i, src...)) * unitsPerRadian));
    }
  }
}

inline constexpr double kInRadians = 1;

// Both results come from one copy of the element, taken before either store, so mag and phase may
// be the arrays re and im themselves. For 3 - 4i they get 5 and about -0.927.
template <class R, class... Source>
void ToPolar(R* mag, R* phase, Index n, const Source*... src) {
  for (Index i = 0; i < n; ++i) {
    const DCplx z = ElementAt(i, src...);
    StoreOne(mag + i, static_cast<R>(Modulus(z)));
    StoreOne(phase + i, static_cast<R>(PhaseAngle(z)));
  }
}

template <class T, class R>
void CartToPolar(const Site& site, const T* src, R* mag, R* phase, int length) {
  if (RefusesLengthOrNull(site, length, {{src, "src==0"}, {mag, "mag==0"}, {phase, "phase==0"}})) {
    return;
  }
  ToPolar(mag, phase, length, src);
}

template <class R>
void CartToPolar(const Site& site, const R* srcReal, const R* srcImag, R* mag, R* phase,
                 int length) {
  if (RefusesLengthOrNull(site, length, {{mag, "mag==0"}, {phase, "phase==0"}}) ||
      site.RefusesNull({{srcReal, "srcReal==0"}, {srcImag, "srcImag==0"}})) {
    return;
  }
  ToPolar(mag, phase, length, srcReal, srcImag);
}

// The sign of mag isn't checked: -2 at phase 0 gives the real part -2, which ToPolar turns into
// magnitude 2 and phase pi.
template <class R>
Cplx<R> FromPolar(double mag, double phase) {
  return InPrecision<R>(DCplx{std::cos(phase), std::sin(phase)} * mag);
}

template <class R>
void PolarToCart(const Site& site, const R* mag, const R* phase, Cplx<R>* dst, int length) {
  if (RefusesLengthOrNull(site, length, {{mag, "mag==0"}, {phase, "phase==0"}, {dst, "dst==0"}})) {
    return;
  }
  // Each dst element covers the places of two reals, so a dst laid over mag or phase would
  // overwrite their element 1 while storing element 0.
  for (Index i = 0; i < length; ++i) {
    StoreOne(dst + i, FromPolar<R>(LoadOne(mag + i), LoadOne(phase + i)));
  }
}

template <class R>
void PolarToCart(const Site& site, const R* mag, const R* phase, R* dstReal, R* dstImag,
                 int length) {
  if (RefusesLengthOrNull(site, length, {{mag, "mag==0"}, {phase, "phase==0"}}) ||
      site.RefusesNull({{dstReal, "dstReal==0"}, {dstImag, "dstImag==0"}})) {
    return;
  }
  for (Index i = 0; i < length; ++i) {
    // Both parts are ready before either store, so dstReal and dstImag may be mag and phase.
    const Cplx<R> z = FromPolar<R>(LoadOne(mag + i), LoadOne(phase + i));
    StoreOne(dstReal + i, z.re);
    StoreOne(dstImag + i, z.im);
  }
}

}  // namespace vek
