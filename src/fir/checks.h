// The checks that the 16-bit FIR filters share with the others, though not their report lines.
#pragma once

#include "core/report.h"
#include "fir/polyphase.h"

namespace vek {

// The 16-bit functions give each check a line of its own.
constexpr Checks LinePerCheck(const Site& first) { return {first, 2}; }

// Phases are tested for sign before the factors, so a factor that passes is at least 1. With
// upPhase 2, an upFactor of 3 passes and 2 is refused.
inline bool RefusesFirlInit(const Checks& checks, const char* nullMessage, const void* taps,
                            int tapsLen, FirRates r, const FirTapState* tapState) {
  return checks[0].Refuses(!taps || !tapState, nullMessage) ||
         checks[1].Refuses(tapsLen < 1, "Invalid array length") ||
         checks[2].Refuses(r.upPhase < 0 || r.downPhase < 0, "Invalid phase value") ||
         checks[3].Refuses(r.upFactor <= r.upPhase, "Invalid factor value") ||
         checks[4].Refuses(r.downFactor <= r.downPhase, "Invalid factor value");
}

// The state holds its own address, so a bytewise copy at another place does not count as set up.
inline bool IsSetUp(const FirState& state) { return state.self == &state; }

// The null test must come first, since the second check dereferences state.
inline bool RefusesFirState(const Checks& checks, const FirState* state) {
  return checks[0].Refuses(!state, "Null state pointer") ||
         checks[1].Refuses(!IsSetUp(*state), "Must have been initialized");
}

// A phase must lie between 0 and its factor less 1: for a factor of 4, that is 0 to 3.
inline bool RefusesFirRates(const Checks& checks, FirRates r) {
  constexpr const char* kInvalid = "Invalid value";
  return checks[0].Refuses(r.upFactor < 1, kInvalid) ||
         checks[1].Refuses(r.downFactor < 1, kInvalid) ||
         checks[2].Refuses(r.upPhase < 0 || r.upPhase >= r.upFactor, kInvalid) ||
         checks[3].Refuses(r.downPhase < 0 || r.downPhase >= r.downFactor, kInvalid);
}

// RefusesFirState uses checks 0 and 1, so the numbering goes on at 2 here and in the two functions
// below. A further check there would have to move these along.
inline bool RefusesFirOutput(const Checks& checks, const FirState* state, const void* out) {
  return RefusesFirState(checks, state) || checks[2].Refuses(!out, "Null buffer pointer");
}

inline bool RefusesFirSample(const Checks& checks, const FirState* state) {
  return RefusesFirState(checks, state) ||
         checks[2].Refuses(state->isMultiRate, "MultiRate filter");
}

inline bool RefusesFirBlock(const Checks& checks, const FirState* state, const void* src,
                            const void* dst, int numIters) {
  return RefusesFirState(checks, state) || checks[2].Refuses(!src, "Null buffer pointer") ||
         checks[3].Refuses(!dst, "Null buffer pointer") ||
         checks[4].Refuses(numIters < 1, "Invalid value");
}

}  // namespace vek
