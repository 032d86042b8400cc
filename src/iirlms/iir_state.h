// The high-level IIR state: low-level records over two blocks that the state owns.
#pragma once

#include "core/memory.h"
#include "iirlms/iir_record.h"

namespace vek {

inline constexpr int kIirMarker = 31725;

inline bool RefusesIirState(const Site& site, const IirState* statePtr) {
  return site.Refuses(!statePtr, "statePtr==0") ||
         site.Refuses(statePtr->marker != kIirMarker, "IIR filter wasn't initialized");
}

inline bool RefusesIirInit(const Site& site, int iirType, const void* tapVals, IirShape shape,
                           const IirState* statePtr) {
  return site.RefusesNull({{statePtr, "statePtr==0"}, {tapVals, "tapVals==0"}}) ||
         site.Refuses(!shape.IsValid(), shape.biquads ? "numQuads <= 0" : "order < 0") ||
         site.Refuses(iirType != 0 && iirType != 1, "iirType is out of range") ||
         site.Refuses(
             statePtr->marker == kIirMarker,
             "IIR filter state structure is already initialized! Use vekIirFree to free it");
}

template <class Y>
using IirInitDlyl = void(VEK_CALL*)(const IirTapState*, Y*, IirDlyState*);

// Runs the low-level set-up of the taps and, if that succeeds, gives the state its delay line and
// its marker. Returns whether it did.
template <class SetUp, class Y>
bool CompleteIirState(const Site& site, IirState& state, SetUp setUp, Buffer<Y> line,
                      IirInitDlyl<Y> initDlyl) {
  const InnerCalls inner;
  setUp();
  if (site.Backtraces()) {
    state = {};
    return false;
  }
  initDlyl(&state.tapState, line.release(), &state.dlyState);
  state.marker = kIirMarker;
  return true;
}

// For the types whose low-level set-up works in place. Returns whether it succeeded.
template <class C, class InitTaps, class Y>
bool InitIirOnCopy(const Site& site, int iirType, const C* tapVals, IirShape shape,
                   IirState* statePtr, InitTaps initTaps, IirInitDlyl<Y> initDlyl) {
  if (RefusesIirInit(site, iirType, tapVals, shape, statePtr)) return false;
  Buffer<C> taps(shape.TapsLen());
  Buffer<Y> line(shape.DlyLen());
  if (site.Below(6).Refuses(!taps || !line, kIirNoMemory, VEK_STATUS_OUT_OF_MEMORY)) {
    return false;
  }
  FastCopy(taps.get(), tapVals, static_cast<Index>(shape.TapsLen()));
  const auto setUp = [&] { initTaps(iirType, taps.get(), shape.count, &statePtr->tapState); };
  if (!CompleteIirState(site.Below(12), *statePtr, setUp, std::move(line), initDlyl)) {
    return false;
  }
  statePtr->tapState.taps = taps.release();
  return true;
}

}  // namespace vek
