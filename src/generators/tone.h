// What the tones of every type share.
#pragma once

#include <cmath>

#include "core/complex.h"
#include "generators/front_end.h"

namespace vek {

inline constexpr GeneratorTexts kToneTexts = {"Null pointer to state", "Null input buffer pointer",
                                              "Bad number of items",
                                              "Structure initialization need"};

// Checks an Init's arguments, and if they pass notes them in the record and tags it.
template <class State, class R, class Magnitude>
bool BeginTone(const Checks& checks, R rfreq, R phase, Magnitude mag, State* state) {
  constexpr WaveTexts kTexts = {"Invalid magnitude value", "Invalid freq value",
                                "Invalid phase value"};
  if (RefusesWave(checks, kTexts, rfreq, phase, mag) ||
      checks[3].Refuses(!state, kToneTexts.nullState)) {
    return false;
  }
  state->mag = mag;
  state->rfreq = rfreq;
  state->phase = phase;
  SetStateTag(state->tag);
  return true;
}

// The sample of a tone of T at this angle, in double precision.
template <class T>
auto ToneSample(double mag, double angle) {
  if constexpr (Complex<T>) {
    return DCplx{mag * std::cos(angle), mag * std::sin(angle)};
  } else {
    return mag * std::cos(angle);
  }
}

// One step of y[k] = twoCos * y[k - 1] - y[k - 2], on samples or on registers of them.
template <class T>
T AdvanceTone(double twoCos, T& last, T& beforeLast) {
  const T next = last * twoCos - beforeLast;
  beforeLast = last;
  return last = next;
}

}  // namespace vek
