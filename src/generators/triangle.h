// The checks and the shape that the triangles of every type share.
#pragma once

#include <cmath>

#include "generators/front_end.h"

namespace vek {

struct TriangleTexts {
  WaveTexts wave;
  const char* asym;
  GeneratorTexts calls;
};

inline bool RefusesTriangle(const Checks& checks, const TriangleTexts& texts, double rfreq,
                            double phase, double mag, double asym, const void* state) {
  return RefusesWave(checks, texts.wave, rfreq, phase, mag) ||
         checks[3].Refuses(!(std::abs(asym) < kHalfTurn), texts.asym) ||
         checks[4].Refuses(!state, texts.calls.nullState);
}

// The lengths of the falling and the rising edge, in radians.
struct TriangleEdges {
  explicit TriangleEdges(double asym) : fall(kHalfTurn + asym), rise(kHalfTurn - asym) {}

  // At phase 0 the imaginary part is halfway up the rising edge, like a sine.
  double ImaginaryLead() const { return (kFullTurn + fall) / 2; }

  double fall, rise;
};

}  // namespace vek
