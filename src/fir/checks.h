// The checks that the 16-bit FIR filters share with the others, though not their report lines.
#pragma once

#include "core/report.h"
#include "fir/polyphase.h"

namespace vek {

// The sites of a function's checks by number: one line for all, or lines a fixed distance apart.
class CheckSites {
 public:
  constexpr CheckSites(const Site& first, int distance = 0) : first_(first), distance_(distance) {}

  constexpr Site operator[](int check) const { return first_.Below(check * distance_); }

 private:
  Site first_;
  int distance_;
};

// The 16-bit functions give each check a line of its own.
constexpr CheckSites LinePerCheck(const Site& first) { return {first, 2}; }

inline bool RefusesFirlInit(const CheckSites& site, const char* nullMessage, const void* taps,
                            int tapsLen, FirRates r, const FirTapState* tapState) {
  return site[0].Refuses(!taps || !tapState, nullMessage) ||
         site[1].Refuses(tapsLen < 1, "Invalid array length") ||
         site[2].Refuses(r.upPhase < 0 || r.downPhase < 0, "Invalid phase value") ||
         site[3].Refuses(r.upFactor <= r.upPhase, "Invalid factor value") ||
         site[4].Refuses(r.downFactor <= r.downPhase, "Invalid factor value");
}

inline bool IsSetUp(const FirState& state) { return state.self == &state; }

inline bool RefusesFirState(const CheckSites& site, const FirState* state) {
  return site[0].Refuses(!state, "Null state pointer") ||
         site[1].Refuses(!IsSetUp(*state), "Must have been initialized");
}

inline bool RefusesFirRates(const CheckSites& site, FirRates r) {
  constexpr const char* kInvalid = "Invalid value";
  return site[0].Refuses(r.upFactor < 1, kInvalid) || site[1].Refuses(r.downFactor < 1, kInvalid) ||
         site[2].Refuses(r.upPhase < 0 || r.upPhase >= r.upFactor, kInvalid) ||
         site[3].Refuses(r.downPhase < 0 || r.downPhase >= r.downFactor, kInvalid);
}

inline bool RefusesFirOutput(const CheckSites& site, const FirState* state, const void* out) {
  return RefusesFirState(site, state) || site[2].Refuses(!out, "Null buffer pointer");
}

inline bool RefusesFirSample(const CheckSites& site, const FirState* state) {
  return RefusesFirState(site, state) || site[2].Refuses(state->isMultiRate, "MultiRate filter");
}

inline bool RefusesFirBlock(const CheckSites& site, const FirState* state, const void* src,
                            const void* dst, int numIters) {
  return RefusesFirState(site, state) || site[2].Refuses(!src, "Null buffer pointer") ||
         site[3].Refuses(!dst, "Null buffer pointer") ||
         site[4].Refuses(numIters < 1, "Invalid value");
}

// The other automatic modes run without a factor, and store none.
inline bool RefusesNullFactor(const Site& site, VekScaleMode scaleMode, const int* scaleFactor) {
  return site.Refuses(scaleMode == VEK_AUTO_SCALE && !scaleFactor, "Null scale factor pointer");
}

}  // namespace vek
