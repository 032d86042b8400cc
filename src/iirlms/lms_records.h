// Setting up the LMS records, and exchanging their arrays with the caller.
#pragma once

#include <utility>

#include "core/report.h"
#include "fir/delay_line.h"
#include "vek/lms.h"

namespace vek::lms {

// Checks a caller's LMS settings and writes them into a tap record and a delay-line record, which
// point at the caller's arrays instead of copying them. Init has to come before InitDlyl, because
// the length of the line is worked out from the tap record. The later transfers copy taps in their
// own order but delay lines in reverse, since filtering keeps the newest sample first. A refused
// call leaves the records and arrays as they were.
inline constexpr char kNull[] = "Null buffer pointer";
inline constexpr char kInvalidLength[] = "Invalid buffer length";
inline constexpr char kInvalidErrDly[] = "Invalid error delay value";
inline constexpr char kInvalidFactor[] = "Invalid factor value";

constexpr Checks SuccessiveLines(const Site& first) { return {first, 1}; }

// The arguments that describe a filter, in the order in which the set-ups take them.
struct Settings {
  int lmsType;
  int tapsLen;
  float step;
  float leak;
  int errDly;
  int downFactor = 1;
  int downPhase = 0;
};

// Check 0 and check 1 are those of the pointers.
inline bool RefusesSettings(const Checks& checks, const Settings& s, const char* phaseMessage) {
  // Past these checks 0 <= downPhase < downFactor holds, so downFactor is at least 1 without a
  // check of its own: factor 0 with phase 0 fails the last one.
  return checks[2].Refuses(s.tapsLen < 1, kInvalidLength) ||
         checks[3].Refuses(s.errDly < 0, kInvalidErrDly) ||
         checks[4].Refuses(s.downPhase < 0, phaseMessage) ||
         checks[5].Refuses(s.downFactor <= s.downPhase, kInvalidFactor);
}

inline LmsTapState NewTapState(void* taps, const Settings& s) {
  return {.taps = taps,
          .tapsLen = s.tapsLen,
          .upFactor = 1,
          .upPhase = 0,
          .downFactor = s.downFactor,
          .downPhase = s.downPhase,
          .isMultiRate = s.downFactor > 1,
          .filterMode = 1,
          .leak = s.leak,
          .step = {s.step},
          .errDly = s.errDly,
          .lmsType = s.lmsType};
}

// Returns whether the record was written.
inline bool Init(const Checks& checks, void* taps, const Settings& settings,
                 LmsTapState* tapState) {
  if (checks[0].Refuses(!taps, kNull) || checks[1].Refuses(!tapState, kNull) ||
      RefusesSettings(checks, settings, kInvalidFactor)) {
    return false;
  }
  *tapState = NewTapState(taps, settings);
  return true;
}

inline bool RefusesRecords(const Checks& checks, const LmsTapState* tapState,
                           const LmsDlyState* dlyState) {
  return checks[0].Refuses(!dlyState, kNull) || checks[1].Refuses(!tapState, kNull);
}

inline void InitDlyl(const Checks& checks, const LmsTapState* tapState, void* dlyl, int adapt,
                     LmsDlyState* dlyState) {
  if (RefusesRecords(checks, tapState, dlyState) || checks[2].Refuses(!dlyl, kNull)) return;
  // The line also covers the error delay if the filter adapts, and one group of inputs if it
  // decimates: 32 taps, delay 4 and factor 2 give 38, or 34 without adaptation. The sum has 64
  // bits so that the next check can catch a length beyond int.
  const std::int64_t len = std::int64_t{tapState->tapsLen} + (adapt ? tapState->errDly : 0) +
                           (tapState->isMultiRate ? tapState->downFactor : 0);
  if (checks[2].Refuses(!std::in_range<int>(len), kInvalidLength)) return;
  *dlyState = {dlyl, static_cast<int>(len), 1, adapt};
}

// The record holds its array as void*, so T must be the type that the array really has.
template <class T>
void GetTaps(const Site& site, LmsTapState* tapState, T* taps) {
  if (site.Refuses(!tapState || !taps, kNull)) return;
  FastCopy(taps, static_cast<const T*>(tapState->taps), tapState->tapsLen);
  tapState->filterMode = 0;
}

template <class T>
void SetTaps(const Site& site, const T* taps, LmsTapState* tapState) {
  if (site.Refuses(!tapState, kNull)) return;
  CopyOrClear(static_cast<T*>(tapState->taps), taps, tapState->tapsLen);
  tapState->filterMode = 1;
}

// Gives a record the `wanted` mode, ahead of a transfer. Turning its own array into the form that
// it already has is refused, with a status but no report.
inline bool EntersMode(int& filterMode, int wanted, bool inPlace) {
  // Reversing twice restores the old order, so repeating an in-place transfer in one direction
  // would undo it.
  if (inPlace && filterMode == wanted) {
    vekSetErrStatus(VEK_STATUS_INTERNAL_ERROR);
    return false;
  }
  filterMode = wanted;
  return true;
}

template <class S>
void GetDlyl(const Checks& checks, const LmsTapState* tapState, LmsDlyState* dlyState, S* dlyl) {
  if (checks[0].Refuses(!tapState, kNull) || checks[1].Refuses(!dlyState, kNull) ||
      checks[2].Refuses(!dlyl, kNull)) {
    return;
  }
  const S* line = static_cast<const S*>(dlyState->dlyl);
  if (!EntersMode(dlyState->filterMode, 0, dlyl == line)) return;
  // The caller gets the oldest sample first, without the line's last element: a dlyLen of 4 gives
  // line[2], line[1], line[0].
  CopyReversed(dlyl, line, dlyState->dlyLen - 1);
}

template <class S>
void SetDlyl(const Checks& checks, const LmsTapState* tapState, const S* dlyl,
             LmsDlyState* dlyState) {
  if (checks[0].Refuses(!tapState, kNull) || checks[1].Refuses(!dlyState, kNull) ||
      checks[2].Refuses(std::same_as<S, short> && !dlyState->dlyl, kNull)) {
    return;
  }
  S* line = static_cast<S*>(dlyState->dlyl);
  if (!EntersMode(dlyState->filterMode, 1, dlyl && dlyl == line)) return;
  // A null `dlyl` clears all dlyLen elements, while a copy fills dlyLen - 1 and leaves the last as
  // it was.
  dlyl ? CopyReversed(line, dlyl, dlyState->dlyLen - 1) : FastFill(line, 0, dlyState->dlyLen);
}

}  // namespace vek::lms
