// The single-precision triangles. A record holds the phases of the next four floats, and each value
// is slope * phase + offset on the edge that its phase lies on.
#pragma once

#include <cstdint>

#include "generators/front_end.h"
#include "generators/triangle.h"
#include "simd/vec.h"
#include "vek/generators.h"

namespace vek {

template <class T>
class PhasedTriangle {
 public:
  static constexpr GeneratorTexts kTexts = {"Null pointer to state ", "Null pointer to buffer ",
                                            "Invalid number of items ",
                                            "Structure initialization need "};

  static void Init(const Checks& checks, double rfreq, double phase, double mag, double asym,
                   STrnglState* state) {
    constexpr TriangleTexts kInitTexts = {
        {"Invalid magnitude value ", "Invalid frequence value ", "Invalid phase value "},
        "Invalid asymmetry value ",
        kTexts};
    if (RefusesTriangle(checks, kInitTexts, rfreq, phase, mag, asym, state)) return;
    const TriangleEdges edges(asym);
    state->fallEnd = static_cast<float>(edges.fall);
    // The table starts at the first 8-byte boundary.
    state->coefs = state->reserved + reinterpret_cast<std::uintptr_t>(state->reserved) % 8 / 4;
    SetPairs(state->coefs + kSlopes, -2 * mag / edges.fall, 2 * mag / edges.rise);
    SetPairs(state->coefs + kOffsets, mag, -mag * (kFullTurn + edges.fall) / edges.rise);

    const double w = kFullTurn * rfreq;
    state->phaseStep = static_cast<float>(Reduced(kLanes<T> * w));
    for (int i = 0; i < kFloats; i += kParts<T>, phase = Reduced(phase + w)) {
      state->lanePhase[i] = static_cast<float>(phase);
      if constexpr (Complex<T>) {
        state->lanePhase[i + 1] = static_cast<float>(Reduced(phase + edges.ImaginaryLead()));
      }
    }
    SetStateTag(state->tag);
  }

  static T Next(STrnglState& state) {
    return ElementFrom<T>([&] { return NextFloat(state); });
  }

  // Groups are computed in float and single values in double, so where the groups begin decides
  // the last bits: at the first 16-byte boundary, if the floats meet one.
  static void Fill(STrnglState& state, T* dst, Index n) {
    float* out = Scalars(dst);
    const Index count = n * kParts<T>;
    Index i = 0;
    if (count > kFloats) {
      const Index headBytes = BytesToBoundary(out);
      for (; headBytes % 4 == 0 && i < headBytes / 4; ++i) out[i] = NextFloat(state);
      const Index grouped = (count - i) / kFloats * kFloats;
      FillGroups(state, out + i, grouped);
      i += grouped;
    }
    for (; i < count; ++i) {
      state.lanePhase[0] = static_cast<float>(Reduced(state.lanePhase[0]));
      out[i] = NextFloat(state);
    }
  }

 private:
  static constexpr int kFloats = kLanes<float>;

  // Both halves of `coefs` hold a pair of values for each way in which two lanes can fall or rise.
  static constexpr int kSlopes = 0, kOffsets = 8;
  static constexpr int kFalling = 0, kRising = 2;

  static void SetPairs(float* pairs, double falling, double rising) {
    const auto f = static_cast<float>(falling), r = static_cast<float>(rising);
    Store(pairs, F32x4{f, f, r, f});
    Store(pairs + kFloats, F32x4{f, r, r, r});
  }

  static double Reduced(double phase) { return phase > kFullTurn ? phase - kFullTurn : phase; }

  static F32x4 Reduced(F32x4 phases) {
    const F32x4 turn = Splat(static_cast<float>(kFullTurn));
    return Select(Less(turn, phases), phases - turn, phases);
  }

  static float NextFloat(STrnglState& state) {
    const double phase = state.lanePhase[0];
    const float* edge = state.coefs + (phase >= state.fallEnd ? kRising : kFalling);
    ShiftQueue(state.lanePhase, static_cast<float>(Reduced(phase + state.phaseStep)));
    return static_cast<float>(edge[kSlopes] * phase + edge[kOffsets]);
  }

  // count is a multiple of four.
  static void FillGroups(STrnglState& state, float* dst, Index count) {
    const auto edge = [&](int which) {
      return [slope = state.coefs[kSlopes + which], offset = state.coefs[kOffsets + which]](
                 F32x4 phases) { return slope * phases + offset; };
    };
    const auto falling = edge(kFalling), rising = edge(kRising);
    const F32x4 fallEnd = Splat(state.fallEnd), step = Splat(state.phaseStep);
    F32x4 phases = Reduced(Load(state.lanePhase));
    for (Index i = 0; i < count; i += kFloats) {
      Store(dst + i, Select(Less(fallEnd, phases), rising(phases), falling(phases)));
      phases = Reduced(phases + step);
    }
    Store(state.lanePhase, phases);
  }
};

}  // namespace vek
