// The high-level LMS filters: the low-level records over buffers of their own, and a stored error.
#include <cstdlib>

#include "iirlms/lms_kernels.h"
#include "iirlms/lms_records.h"

namespace vek::lms {
namespace {

constexpr char kFile[] = "veklmsh";
constexpr char kNoTaps[] = "Taps state structure is not initialized";
constexpr char kNoLine[] = "Delay line state structure is not initialized";

// Returns null when the size does not fit std::size_t, which can happen where that type has 32
// bits: 2^28 elements of 16 bytes would need 2^32. The memory comes from calloc, so it has to go
// back through std::free, as vekLmsFree does.
template <class T>
T* AllocateZeros(int count) {
  if (!std::in_range<std::size_t>(std::uint64_t{sizeof(T)} * count)) return nullptr;
  return static_cast<T*>(std::calloc(count, sizeof(T)));
}

// The line has room for blockLen inputs beyond those that the taps and the error delay need.
template <class T, class S>
void InitState(const Site& site, const T* taps, const S* dlyl, const Settings& settings,
               int blockLen, LmsState* state) {
  // The state is overwritten below without a look at its old contents. One that still owns buffers
  // must go through vekLmsFree first, or they are lost.
  if (site.Refuses(!state, kNull) || RefusesSettings(site, settings, "Invalid phase value")) return;
  // Added in 64 bits, so the sum of three ints cannot wrap. With 16 taps, an error delay of 3 and
  // a blockLen of 4, the line has 23 elements.
  const std::int64_t wanted = std::int64_t{settings.tapsLen} + settings.errDly + blockLen;
  // A length that does not fit an int becomes 0. No line is then allocated, and the call ends in
  // the same report as a lack of memory.
  const int dlyLen = std::in_range<int>(wanted) ? static_cast<int>(wanted) : 0;
  S* line = dlyLen > 0 ? AllocateZeros<S>(dlyLen) : nullptr;
  // The taps are requested only when the line was obtained, so a null ownTaps stands for either
  // failure and one test below covers both.
  T* ownTaps = line ? AllocateZeros<T>(settings.tapsLen) : nullptr;
  *state = {NewTapState(ownTaps, settings), {line, dlyLen, 1, 1}, {}};
  if (!ownTaps) {
    // This works because the state has just been assigned: it holds either null or the line from
    // above, never the caller's uninitialised pointers. Afterwards both filter modes are 0 and
    // filtering is refused.
    vekLmsFree(state);
    site.Report(VEK_STATUS_OUT_OF_MEMORY, "Problem to allocate memory");
    return;
  }
  FastCopy(ownTaps, taps, settings.tapsLen);
  // Without dlyl the zeros from calloc serve as history. The caller supplies one value fewer than
  // the line holds: 7 for a line of 8.
  if (dlyl) CopyReversed(line, dlyl, dlyLen - 1);
}

// These two test the buffer and not the marker, because a Set revives a state after a Get.
bool HasTaps(const Site& site, const LmsState* state, bool nullArgument = false) {
  // The Get functions pass their own null test in as nullArgument, so a missing state and a
  // missing array give the same report. The state must be tested before its taps are read.
  return !site.Refuses(!state || nullArgument, kNull) &&
         !site.Refuses(!state->tapState.taps, kNoTaps);
}

// Does not test the caller's dlyl argument; the Get and Set functions below hand it to the
// low-level call as it is.
bool HasLine(const Site& site, const LmsState* state) {
  return !site.Refuses(!state, kNull) && !site.Refuses(!state->dlyState.dlyl, kNoLine);
}

// Filtering asks for more than a buffer: both records must have a filter mode. vekLmsFree sets the
// two modes to 0, so a freed state is turned away here.
bool RefusesFiltering(const Site& site, const LmsState* state) {
  return site.Refuses(!state, kNull) || site.Refuses(!state->tapState.filterMode, kNoTaps) ||
         site.Refuses(!state->dlyState.filterMode, kNoLine);
}

// Input is either a sample or a pointer to a block, so the block functions share this path. A
// refused state yields zero. The error is the caller's, and the stored errVal is neither used nor
// changed.
template <class Lmsl, class Input, class T>
T CallSample(const Site& site, Lmsl lmsl, LmsState* state, Input input, T err) {
  if (RefusesFiltering(site, state)) return {};
  return lmsl(&state->tapState, &state->dlyState, input, err);
}

template <class Lmsl, class S, class T>
T CallBlock(const Site& site, Lmsl lmsl, LmsState* state, const S* src, T err) {
  // Tests src first and then lets CallSample test the state, so a null src is reported even if the
  // state is unusable as well.
  return site.Refuses(!src, kNull) ? T{} : CallSample(site, lmsl, state, src, err);
}

// What the next iteration adapts to. Only an SCplx error is rounded on its way there.
template <class T>
Wide<T> Shortfall(T des, T y) {
  // Complex single precision subtracts first and widens afterwards. The other types widen both
  // operands first, so the difference of two floats is formed in double.
  if constexpr (std::same_as<T, SCplx>) {
    return InPrecision<double>(des - y);
  } else {
    return InPrecision<double>(des) - InPrecision<double>(y);
  }
}

// Follows a desired signal: each iteration adapts to the error of the one before.
template <class T, class S>
void Follow(LmsState& state, Pace pace, const S* src, const T* des, T* dst, Index numIters) {
  // T selects how the shared errVal storage is read, so one state must be followed with a single
  // type throughout, or the stored bits would be taken for another kind of number.
  T& stored = reinterpret_cast<T&>(state.errVal);
  Wide<T> err = InPrecision<double>(stored);
  for (Index k = 0; k < numIters; ++k, src += pace.inputs) {
    // Update is given the error left by the previous iteration, or by the previous call when k is
    // 0. src advances by pace.inputs, so the block must hold numIters times that many inputs.
    const T y = Iterate(state.tapState, state.dlyState, pace, src, Update<T>(state.tapState, err));
    // des[k] is read before dst[k] is written, so dst may be the same array as des.
    err = Shortfall(des[k], y);
    dst[k] = y;
  }
  // Rounded to the type's own precision only here. Splitting a float block into several calls
  // therefore rounds the error at each boundary, which one long call does not do.
  stored = InPrecision<Scalar<T>>(err);
}

// A block of one iteration with a default Pace, whereas FollowBlock derives its pace from the taps
// record. A refused state returns zero and leaves the stored error alone.
template <class T, class S>
T FollowSample(const Site& site, LmsState* state, S samp, T des) {
  T y = {};
  if (!RefusesFiltering(site, state)) Follow(*state, {}, &samp, &des, &y, 1);
  return y;
}

template <class T, class S>
void FollowBlock(const Site& site, LmsState* state, const S* src, const T* des, T* dst,
                 int numIters) {
  // The state is tested first, because BlockPace below reads the taps record. All checks come
  // before the loop, so a refused call writes neither dst nor the stored error.
  if (RefusesFiltering(site, state) || site.Refuses(!src || !des || !dst, kNull) ||
      site.Refuses(numIters < 1, "Bad value of number of iterations")) {
    return;
  }
  Follow(*state, BlockPace(state->tapState), src, des, dst, numIters);
}

}  // namespace
}  // namespace vek::lms

using namespace vek;
using namespace vek::lms;

// The single-rate set-ups pass a blockLen of 0 and leave the down factor and phase at their
// defaults. The caller's taps and dlyl are copied and may be discarded afterwards.
void VEK_CALL veksLmsInit(int lmsType, const float* taps, int tapsLen, const float* dlyl,
                          float step, float leak, int errDly, LmsState* state) {
  InitState(Site(kFile, 93), taps, dlyl, {lmsType, tapsLen, step, leak, errDly}, 0, state);
}

void VEK_CALL vekdLmsInit(int lmsType, const double* taps, int tapsLen, const double* dlyl,
                          float step, float leak, int errDly, LmsState* state) {
  InitState(Site(kFile, 95), taps, dlyl, {lmsType, tapsLen, step, leak, errDly}, 0, state);
}

void VEK_CALL vekcLmsInit(int lmsType, const SCplx* taps, int tapsLen, const SCplx* dlyl,
                          float step, float leak, int errDly, LmsState* state) {
  InitState(Site(kFile, 97), taps, dlyl, {lmsType, tapsLen, step, leak, errDly}, 0, state);
}

void VEK_CALL vekzLmsInit(int lmsType, const DCplx* taps, int tapsLen, const DCplx* dlyl,
                          float step, float leak, int errDly, LmsState* state) {
  InitState(Site(kFile, 99), taps, dlyl, {lmsType, tapsLen, step, leak, errDly}, 0, state);
}

// Complex taps over a real signal: the taps buffer holds SCplx and the line floats, so later calls
// must use the vekc functions for the taps and the veks ones for the line.
void VEK_CALL vekscLmsInit(int lmsType, const SCplx* taps, int tapsLen, const float* dlyl,
                           float step, float leak, int errDly, LmsState* state) {
  InitState(Site(kFile, 101), taps, dlyl, {lmsType, tapsLen, step, leak, errDly}, 0, state);
}

void VEK_CALL vekdzLmsInit(int lmsType, const DCplx* taps, int tapsLen, const double* dlyl,
                           float step, float leak, int errDly, LmsState* state) {
  InitState(Site(kFile, 103), taps, dlyl, {lmsType, tapsLen, step, leak, errDly}, 0, state);
}

// downFactor is passed twice, as a setting and as blockLen, which gives the line room for the
// inputs that one output consumes.
void VEK_CALL veksLmsInitMr(int lmsType, const float* taps, int tapsLen, const float* dlyl,
                            float step, float leak, int errDly, int downFactor, int downPhase,
                            LmsState* state) {
  InitState(Site(kFile, 106), taps, dlyl,
            {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase}, downFactor, state);
}

void VEK_CALL vekdLmsInitMr(int lmsType, const double* taps, int tapsLen, const double* dlyl,
                            float step, float leak, int errDly, int downFactor, int downPhase,
                            LmsState* state) {
  InitState(Site(kFile, 108), taps, dlyl,
            {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase}, downFactor, state);
}

void VEK_CALL vekcLmsInitMr(int lmsType, const SCplx* taps, int tapsLen, const SCplx* dlyl,
                            float step, float leak, int errDly, int downFactor, int downPhase,
                            LmsState* state) {
  InitState(Site(kFile, 110), taps, dlyl,
            {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase}, downFactor, state);
}

void VEK_CALL vekzLmsInitMr(int lmsType, const DCplx* taps, int tapsLen, const DCplx* dlyl,
                            float step, float leak, int errDly, int downFactor, int downPhase,
                            LmsState* state) {
  InitState(Site(kFile, 112), taps, dlyl,
            {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase}, downFactor, state);
}

void VEK_CALL vekscLmsInitMr(int lmsType, const SCplx* taps, int tapsLen, const float* dlyl,
                             float step, float leak, int errDly, int downFactor, int downPhase,
                             LmsState* state) {
  InitState(Site(kFile, 114), taps, dlyl,
            {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase}, downFactor, state);
}

void VEK_CALL vekdzLmsInitMr(int lmsType, const DCplx* taps, int tapsLen, const double* dlyl,
                             float step, float leak, int errDly, int downFactor, int downPhase,
                             LmsState* state) {
  InitState(Site(kFile, 116), taps, dlyl,
            {lmsType, tapsLen, step, leak, errDly, downFactor, downPhase}, downFactor, state);
}

// Accepts null without a report and may be called twice, since the pointers are nulled and
// std::free ignores null. It releases the buffers only; the LmsState stays with the caller.
void VEK_CALL vekLmsFree(LmsState* state) {
  if (!state) return;
  std::free(std::exchange(state->tapState.taps, nullptr));
  std::free(std::exchange(state->dlyState.dlyl, nullptr));
  state->tapState.filterMode = state->dlyState.filterMode = 0;
}

// Nothing at this level compares element types, so the caller must choose the function that
// matches the taps type given at set-up.
void VEK_CALL veksLmsGetTaps(LmsState* state, float* taps) {
  if (HasTaps(Site(kFile, 45), state, !taps)) veksLmslGetTaps(&state->tapState, taps);
}

void VEK_CALL vekdLmsGetTaps(LmsState* state, double* taps) {
  if (HasTaps(Site(kFile, 47), state, !taps)) vekdLmslGetTaps(&state->tapState, taps);
}

void VEK_CALL vekcLmsGetTaps(LmsState* state, SCplx* taps) {
  if (HasTaps(Site(kFile, 49), state, !taps)) vekcLmslGetTaps(&state->tapState, taps);
}

void VEK_CALL vekzLmsGetTaps(LmsState* state, DCplx* taps) {
  if (HasTaps(Site(kFile, 51), state, !taps)) vekzLmslGetTaps(&state->tapState, taps);
}

// Needs only the buffer, so it also works on a state whose taps were fetched with a Get and which
// is not ready to filter. taps is passed on untested.
void VEK_CALL veksLmsSetTaps(const float* taps, LmsState* state) {
  if (HasTaps(Site(kFile, 53), state)) veksLmslSetTaps(taps, &state->tapState);
}

void VEK_CALL vekdLmsSetTaps(const double* taps, LmsState* state) {
  if (HasTaps(Site(kFile, 55), state)) vekdLmslSetTaps(taps, &state->tapState);
}

void VEK_CALL vekcLmsSetTaps(const SCplx* taps, LmsState* state) {
  if (HasTaps(Site(kFile, 57), state)) vekcLmslSetTaps(taps, &state->tapState);
}

void VEK_CALL vekzLmsSetTaps(const DCplx* taps, LmsState* state) {
  if (HasTaps(Site(kFile, 59), state)) vekzLmslSetTaps(taps, &state->tapState);
}

// The taps record goes along with the line, so a state needs both parts even when only the history
// is wanted.
void VEK_CALL veksLmsGetDlyl(LmsState* state, float* dlyl) {
  if (HasLine(Site(kFile, 62), state)) veksLmslGetDlyl(&state->tapState, &state->dlyState, dlyl);
}

void VEK_CALL vekdLmsGetDlyl(LmsState* state, double* dlyl) {
  if (HasLine(Site(kFile, 64), state)) vekdLmslGetDlyl(&state->tapState, &state->dlyState, dlyl);
}

void VEK_CALL vekcLmsGetDlyl(LmsState* state, SCplx* dlyl) {
  if (HasLine(Site(kFile, 66), state)) vekcLmslGetDlyl(&state->tapState, &state->dlyState, dlyl);
}

void VEK_CALL vekzLmsGetDlyl(LmsState* state, DCplx* dlyl) {
  if (HasLine(Site(kFile, 68), state)) vekzLmslGetDlyl(&state->tapState, &state->dlyState, dlyl);
}

// Restores a history that was fetched or prepared elsewhere, in the element type of the input
// signal and not of the taps.
void VEK_CALL veksLmsSetDlyl(const float* dlyl, LmsState* state) {
  if (HasLine(Site(kFile, 71), state)) veksLmslSetDlyl(&state->tapState, dlyl, &state->dlyState);
}

void VEK_CALL vekdLmsSetDlyl(const double* dlyl, LmsState* state) {
  if (HasLine(Site(kFile, 73), state)) vekdLmslSetDlyl(&state->tapState, dlyl, &state->dlyState);
}

void VEK_CALL vekcLmsSetDlyl(const SCplx* dlyl, LmsState* state) {
  if (HasLine(Site(kFile, 75), state)) vekcLmslSetDlyl(&state->tapState, dlyl, &state->dlyState);
}

void VEK_CALL vekzLmsSetDlyl(const DCplx* dlyl, LmsState* state) {
  if (HasLine(Site(kFile, 77), state)) vekzLmslSetDlyl(&state->tapState, dlyl, &state->dlyState);
}

// The step is a float for every element type, so one accessor serves all states. A null state
// gives 0 and no report, the same value as a step that is really 0.
float VEK_CALL veksLmsGetStep(const LmsState* state) {
  return state ? state->tapState.step.value : 0;
}

// The new step counts from the next adaptation on; the taps, the line and the stored error are not
// touched. A null state is ignored silently.
void VEK_CALL veksLmsSetStep(float step, LmsState* state) {
  if (state) state->tapState.step.value = step;
}

float VEK_CALL veksLmsGetLeak(const LmsState* state) { return state ? state->tapState.leak : 0; }

void VEK_CALL veksLmsSetLeak(float leak, LmsState* state) {
  if (state) state->tapState.leak = leak;
}

// The caller computes the error and passes it in. To have it derived from a desired signal and
// remembered in the state, use veksLmsDes.
float VEK_CALL veksLms(LmsState* state, float samp, float err) {
  return CallSample(Site(kFile, 164), veksLmsl, state, samp, err);
}

double VEK_CALL vekdLms(LmsState* state, double samp, double err) {
  return CallSample(Site(kFile, 166), vekdLmsl, state, samp, err);
}

SCplx VEK_CALL vekcLms(LmsState* state, SCplx samp, SCplx err) {
  return CallSample(Site(kFile, 168), vekcLmsl, state, samp, err);
}

DCplx VEK_CALL vekzLms(LmsState* state, DCplx samp, DCplx err) {
  return CallSample(Site(kFile, 170), vekzLmsl, state, samp, err);
}

SCplx VEK_CALL vekscLms(LmsState* state, float samp, SCplx err) {
  return CallSample(Site(kFile, 172), vekscLmsl, state, samp, err);
}

DCplx VEK_CALL vekdzLms(LmsState* state, double samp, DCplx err) {
  return CallSample(Site(kFile, 174), vekdzLmsl, state, samp, err);
}

// Takes a run of inputs but one error, and returns one output. How many inputs are read depends on
// the set-up of the state, as no length is passed.
float VEK_CALL veksbLms(LmsState* state, const float* src, float err) {
  return CallBlock(Site(kFile, 177), veksbLmsl, state, src, err);
}

double VEK_CALL vekdbLms(LmsState* state, const double* src, double err) {
  return CallBlock(Site(kFile, 179), vekdbLmsl, state, src, err);
}

SCplx VEK_CALL vekcbLms(LmsState* state, const SCplx* src, SCplx err) {
  return CallBlock(Site(kFile, 181), vekcbLmsl, state, src, err);
}

DCplx VEK_CALL vekzbLms(LmsState* state, const DCplx* src, DCplx err) {
  return CallBlock(Site(kFile, 183), vekzbLmsl, state, src, err);
}

SCplx VEK_CALL vekscbLms(LmsState* state, const float* src, SCplx err) {
  return CallBlock(Site(kFile, 185), vekscbLmsl, state, src, err);
}

DCplx VEK_CALL vekdzbLms(LmsState* state, const double* src, DCplx err) {
  return CallBlock(Site(kFile, 187), vekdzbLmsl, state, src, err);
}

// val is tested before the filter runs, so a null val neither adapts the taps nor advances the
// line. If the state is refused, the zero result is stored in *val.
void VEK_CALL vekcLmsOut(LmsState* state, SCplx samp, SCplx err, SCplx* val) {
  if (!Site(kFile, 236).Refuses(!val, "val==0")) *val = vekcLms(state, samp, err);
}

void VEK_CALL vekscLmsOut(LmsState* state, float samp, SCplx err, SCplx* val) {
  if (!Site(kFile, 244).Refuses(!val, "val==0")) *val = vekscLms(state, samp, err);
}

void VEK_CALL vekcbLmsOut(LmsState* state, const SCplx* src, SCplx err, SCplx* val) {
  if (!Site(kFile, 252).Refuses(!val, "val==0")) *val = vekcbLms(state, src, err);
}

void VEK_CALL vekscbLmsOut(LmsState* state, const float* src, SCplx err, SCplx* val) {
  if (!Site(kFile, 260).Refuses(!val, "val==0")) *val = vekscbLms(state, src, err);
}

// Adapts with the error stored by the previous call, filters samp, and then stores the new error.
// If des is 1.0 and the output 0.75, then 0.25 is kept for the next call.
float VEK_CALL veksLmsDes(LmsState* state, float samp, float des) {
  return FollowSample(Site(kFile, 207), state, samp, des);
}

double VEK_CALL vekdLmsDes(LmsState* state, double samp, double des) {
  return FollowSample(Site(kFile, 209), state, samp, des);
}

SCplx VEK_CALL vekcLmsDes(LmsState* state, SCplx samp, SCplx des) {
  return FollowSample(Site(kFile, 211), state, samp, des);
}

DCplx VEK_CALL vekzLmsDes(LmsState* state, DCplx samp, DCplx des) {
  return FollowSample(Site(kFile, 213), state, samp, des);
}

SCplx VEK_CALL vekscLmsDes(LmsState* state, float samp, SCplx des) {
  return FollowSample(Site(kFile, 215), state, samp, des);
}

DCplx VEK_CALL vekdzLmsDes(LmsState* state, double samp, DCplx des) {
  return FollowSample(Site(kFile, 217), state, samp, des);
}

// As in vekcLmsOut, a null val stops the call before the stored error or the taps can change.
void VEK_CALL vekcLmsDesOut(LmsState* state, SCplx samp, SCplx des, SCplx* val) {
  if (!Site(kFile, 268).Refuses(!val, "val==0")) *val = vekcLmsDes(state, samp, des);
}

void VEK_CALL vekscLmsDesOut(LmsState* state, float samp, SCplx des, SCplx* val) {
  if (!Site(kFile, 276).Refuses(!val, "val==0")) *val = vekscLmsDes(state, samp, des);
}

// Unlike veksbLms, this produces one output for each of numIters iterations and needs as many
// desired values. The error of the last one is left in the state for the next block.
void VEK_CALL veksbLmsDes(LmsState* state, const float* src, const float* des, float* dst,
                          int numIters) {
  FollowBlock(Site(kFile, 220), state, src, des, dst, numIters);
}

void VEK_CALL vekdbLmsDes(LmsState* state, const double* src, const double* des, double* dst,
                          int numIters) {
  FollowBlock(Site(kFile, 222), state, src, des, dst, numIters);
}

void VEK_CALL vekcbLmsDes(LmsState* state, const SCplx* src, const SCplx* des, SCplx* dst,
                          int numIters) {
  FollowBlock(Site(kFile, 224), state, src, des, dst, numIters);
}

void VEK_CALL vekzbLmsDes(LmsState* state, const DCplx* src, const DCplx* des, DCplx* dst,
                          int numIters) {
  FollowBlock(Site(kFile, 226), state, src, des, dst, numIters);
}

void VEK_CALL vekscbLmsDes(LmsState* state, const float* src, const SCplx* des, SCplx* dst,
                           int numIters) {
  FollowBlock(Site(kFile, 228), state, src, des, dst, numIters);
}

void VEK_CALL vekdzbLmsDes(LmsState* state, const double* src, const DCplx* des, DCplx* dst,
                           int numIters) {
  FollowBlock(Site(kFile, 230), state, src, des, dst, numIters);
}

// Reads the member that Follow writes for T = float. After a block it holds the error of the last
// iteration, and after a set-up it is zero.
float VEK_CALL veksLmsGetErrVal(const LmsState* state) {
  return Site(kFile, 190).Refuses(!state, kNull) ? float{} : state->errVal.s;
}

double VEK_CALL vekdLmsGetErrVal(const LmsState* state) {
  return Site(kFile, 192).Refuses(!state, kNull) ? double{} : state->errVal.d;
}

SCplx VEK_CALL vekcLmsGetErrVal(const LmsState* state) {
  return Site(kFile, 194).Refuses(!state, kNull) ? SCplx{} : state->errVal.c;
}

DCplx VEK_CALL vekzLmsGetErrVal(const LmsState* state) {
  return Site(kFile, 196).Refuses(!state, kNull) ? DCplx{} : state->errVal.z;
}

// Sets the error that the first iteration of the next Des call adapts to. The functions that take
// err as an argument do not look at it.
void VEK_CALL veksLmsSetErrVal(float errVal, LmsState* state) {
  if (!Site(kFile, 199).Refuses(!state, kNull)) state->errVal.s = errVal;
}

void VEK_CALL vekdLmsSetErrVal(double errVal, LmsState* state) {
  if (!Site(kFile, 201).Refuses(!state, kNull)) state->errVal.d = errVal;
}

void VEK_CALL vekcLmsSetErrVal(SCplx errVal, LmsState* state) {
  if (!Site(kFile, 203).Refuses(!state, kNull)) state->errVal.c = errVal;
}

void VEK_CALL vekzLmsSetErrVal(DCplx errVal, LmsState* state) {
  if (!Site(kFile, 205).Refuses(!state, kNull)) state->errVal.z = errVal;
}

// Only val is tested here; vekcLmsGetErrVal tests the state, and for a null one *val receives
// zero.
void VEK_CALL vekcLmsGetErrValOut(const LmsState* state, SCplx* val) {
  if (!Site(kFile, 283).Refuses(!val, "val==0")) *val = vekcLmsGetErrVal(state);
}
