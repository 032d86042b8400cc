// The Goertzel filter for all six sample types T.
#pragma once

#include <cmath>
#include <numbers>

#include "core/complex.h"
#include "core/report.h"
#include "vek/dft.h"

namespace vek {

inline bool RefusesGoertzState(const Site& site, const void* state) {
  return site.Refuses(!state, "Null state pointer");
}

// Checking stops at the first failure, so a null state is reported ahead of a null buffer, and
// that ahead of a length below 1.
inline bool RefusesGoertzBlock(const Site& site, const void* state, const void* src, int len) {
  return RefusesGoertzState(site, state) || site.Below(2).Refuses(!src, "Null buffer pointer") ||
         site.Below(4).Refuses(len < 1, "Invalid array length");
}

// The part of a delay that a filter of T uses.
template <class T>
auto& GoertzDelay(Complex auto& delay) {
  // For real T the imaginary part of a stored complex delay is neither read nor cleared.
  if constexpr (Complex<T>) {
    return delay;
  } else {
    return delay.re;
  }
}

template <class T, class State>
void GoertzReset(const Site& site, State* state) {
  if (RefusesGoertzState(site, state)) return;
  GoertzDelay<T>(state->delay2) = {};
  GoertzDelay<T>(state->delay1) = {};
}

template <class T, class R, class State>
void GoertzInit(const Site& site, int freqLine, R freq, State* state) {
  // The negated range test also refuses a NaN frequency.
  if (RefusesGoertzState(site, state) ||
      site.At(freqLine).Refuses(!(freq >= 0 && freq < 1), "Invalid frequency value")) {
    return;
  }
  // The frequency is a fraction of a turn per sample: 0.25 gives pi/2.
  const double angle = 2 * std::numbers::pi * freq;
  state->freq = freq;
  state->cos = static_cast<R>(std::cos(angle));
  state->sin = static_cast<R>(std::sin(angle));
  state->twoCos = 2 * state->cos;
  // Old delays belong to the previous frequency, so they must not carry over.
  GoertzReset<T>(site, state);
}

// Runs the recursion in precision Work, and forms the output in double from its unrounded values.
template <class Work, class T, class State>
auto RunGoertzel(State& state, const T* src, int len) {
  using R = decltype(state.freq);
  const Work twoCos = state.twoCos;
  auto delay2 = InPrecision<Work>(GoertzDelay<T>(state.delay2));
  auto delay1 = InPrecision<Work>(GoertzDelay<T>(state.delay1));
  for (int i = 0; i < len; ++i) {
    const auto next = (InPrecision<Work>(src[i]) - delay2) + twoCos * delay1;
    delay2 = delay1;
    delay1 = next;
  }
  // Stored delays let the next block continue the recursion, though rounding to R may lose bits of
  // Work.
  GoertzDelay<T>(state.delay2) = InPrecision<R>(delay2);
  GoertzDelay<T>(state.delay1) = InPrecision<R>(delay1);
  // After N samples since a reset this is the sum of x[n] * e^(i*angle*(N-n)). Samples 1, 0, 0 at
  // frequency 0.25 leave delay1 = -1 and delay2 = 0, giving about -i.
  DCplx output = DCplx{state.cos, state.sin} * InPrecision<double>(delay1);
  GoertzDelay<T>(output) -= InPrecision<double>(delay2);
  return InPrecision<R>(output);
}

}  // namespace vek
