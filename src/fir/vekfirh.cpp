// The high-level floating-point FIR filters.
#include "fir/fir_state.h"
#include "fir/float_kernels.h"
#include "vek/fir.h"

namespace vek {
namespace {

// Filters float and double data, real or complex, with a FirState that carries taps, delay line
// and rates from call to call. An init call checks its arguments, has the buffers set up and
// stores the taps; after that, samples go through singly or in blocks on the same state. The
// exported functions are thin: they settle the tap type T and the input type S and hand a Site for
// error reports to the templates. The state holds its taps as untyped memory, so later calls must
// use the types it was set up with, until vekFirFree releases the buffers.
constexpr char kFile[] = "vekfirh";

// Writes the caller's taps to the places that ForEachTapPlace assigns. GetTaps reads back through
// the same mapping, so a change of layout has to reach both. Null taps are a valid request for an
// all-zero filter, not an error.
template <class T>
void StoreTaps(const T* taps, FirState& state) {
  T* stored = static_cast<T*>(state.taps);
  if (!taps) return FastFill(stored, 0, state.tapsLen);
  ForEachTapPlace(state, [=](int k, int place) { stored[place] = taps[k]; });
}

// The third length starts from the history, or 127 if that is more. A single rate adds 1, while a
// multi-rate filter rounds up to a multiple of downFactor. A history of 9 thus gives 128 at a
// single rate and 129 for a downFactor of 3; a history of 200 gives 201 in both cases.
FirLengths LengthsFor(int tapsLen, FirRates rates) {
  constexpr int kLeastRoom = 127;
  const int dlyLen = rates.HistoryLen(tapsLen), room = std::max(dlyLen, kLeastRoom);
  return {tapsLen, dlyLen, rates.IsMultiRate() ? RoundedUp(room, rates.downFactor) : room + 1};
}

// T comes from taps and S from dlyVals, so a null pointer of the right type still selects the
// right storage.
template <class T, class S>
void Init(const Site& site, const T* taps, int tapsLen, const S* dlyVals, FirRates rates,
          FirState* state) {
  // The rates are checked before LengthsFor rounds to a multiple of downFactor, and the state
  // before it is dereferenced for the setup.
  if (site.Refuses(!state, "Null state pointer") || RefusesFirRates(site, rates) ||
      site.Refuses(tapsLen < 1, "Invalid value")) {
    return;
  }
  const FirLengths lengths = LengthsFor(tapsLen, rates);
  // StoreTaps writes through state->taps, so it may run only after the setup has succeeded.
  if (FirSetupState<S, T>(site, tapsLen, lengths, dlyVals, rates, *state)) StoreTaps(taps, *state);
}

// Replaces the taps between filter calls but does not touch the delay line, so the next output
// already combines old inputs with the new taps.
template <class T>
void SetTaps(const Site& site, const T* taps, FirState* state) {
  if (!RefusesFirState(site, state)) StoreTaps(taps, *state);
}

// Undoes the placement of StoreTaps, so the caller gets the taps back in the order in which they
// were passed in.
template <class T>
void GetTaps(const Site& site, const FirState* state, T* outTaps) {
  if (RefusesFirOutput(site, state, outTaps)) return;
  const T* stored = static_cast<const T*>(state->taps);
  ForEachTapPlace(*state, [=](int k, int place) { outTaps[k] = stored[place]; });
}

// StepFirState takes in the sample and hands the lambda a window of inputs to multiply with the
// stored taps. T cannot be deduced from an argument, because the state keeps its taps untyped, so
// callers have to name it.
template <class T, class S>
ProductOf<S, T> FilterSample(const Site& site, FirState* state, S samp) {
  // A refused call yields zero, which the return value alone does not tell apart from a real
  // output of zero.
  if (RefusesFirSample(site, state)) return {};
  return StepFirState(*state, samp, [=](const S* window) {
    return FirDot(static_cast<const T*>(state->taps), window, state->tapsLen);
  });
}

// RunFirState cuts the block into runs and calls the kernel for one phase at a time. In the
// kernel, first counts periods from the start of the block, and count is the number of outputs to
// make.
template <class T, class S>
void FilterBlock(const Site& site, FirState* state, const S* src, ProductOf<S, T>* dst,
                 int numIters) {
  if (RefusesFirBlock(site, state, src, dst, numIters)) return;
  const T* taps = static_cast<const T*>(state->taps);
  const Index up = state->upFactor, down = state->downFactor;
  const auto kernel = [=](FirPhase phase, const S* newest, Index first, Index count) {
    // The packed loop serves single-rate filters with float inputs, real or complex. For double
    // inputs this branch is not even compiled, so they go on to FilterInDouble at any rate.
    if constexpr (std::same_as<Scalar<S>, float>) {
      if (!state->isMultiRate) {
        // The tap for the oldest input is stored first, so the walk starts at the last tap and
        // steps by -1. With 4 taps it reads taps[3], taps[2], taps[1], taps[0].
        const FirBranch<T> newestFirst = {taps + (phase.taps - 1), -1, phase.taps};
        return FilterPacked<PartialSums::kEvenOdd>(newestFirst, newest, dst + first, count);
      }
    }
    // The taps are read forwards here, so the input pointer must go back to the oldest input of
    // the window: with 5 taps it starts at newest - 4. Outputs of one phase lie up apart; for up
    // 3, first 4 and phase.output 1, the run writes dst[13], dst[16] and so on.
    FilterInDouble<kFromOldest>(FirBranch<T>{taps + phase.block, 1, phase.taps},
                                newest + (1 - phase.taps), down, dst + first * up + phase.output,
                                up, count);
  };
  RunFirState(*state, src, numIters, kernel);
}

}  // namespace
}  // namespace vek

using namespace vek;

// The empty braces leave the rates at their defaults, which stand for a filter without a change of
// rate.
void VEK_CALL veksFirInit(const float* taps, int tapsLen, const float* dlyVals, FirState* state) {
  Init(Site(kFile, 176), taps, tapsLen, dlyVals, {}, state);
}

void VEK_CALL vekcFirInit(const SCplx* taps, int tapsLen, const SCplx* dlyVals, FirState* state) {
  Init(Site(kFile, 177), taps, tapsLen, dlyVals, {}, state);
}

// Real inputs meet complex taps here, so dlyVals has the input type and not the tap type.
void VEK_CALL vekscFirInit(const SCplx* taps, int tapsLen, const float* dlyVals, FirState* state) {
  Init(Site(kFile, 178), taps, tapsLen, dlyVals, {}, state);
}

void VEK_CALL vekcsFirInit(const float* taps, int tapsLen, const SCplx* dlyVals, FirState* state) {
  Init(Site(kFile, 179), taps, tapsLen, dlyVals, {}, state);
}

void VEK_CALL vekdFirInit(const double* taps, int tapsLen, const double* dlyVals, FirState* state) {
  Init(Site(kFile, 180), taps, tapsLen, dlyVals, {}, state);
}

void VEK_CALL vekzFirInit(const DCplx* taps, int tapsLen, const DCplx* dlyVals, FirState* state) {
  Init(Site(kFile, 181), taps, tapsLen, dlyVals, {}, state);
}

void VEK_CALL vekdzFirInit(const DCplx* taps, int tapsLen, const double* dlyVals, FirState* state) {
  Init(Site(kFile, 182), taps, tapsLen, dlyVals, {}, state);
}

void VEK_CALL vekzdFirInit(const double* taps, int tapsLen, const DCplx* dlyVals, FirState* state) {
  Init(Site(kFile, 183), taps, tapsLen, dlyVals, {}, state);
}

// The braces fill FirRates by position with four ints, so swapped arguments would still compile.
// The order is up before down, and factor before phase.
void VEK_CALL veksFirInitMr(const float* taps, int tapsLen, const float* dlyVals, int upFactor,
                            int upPhase, int downFactor, int downPhase, FirState* state) {
  Init(Site(kFile, 193), taps, tapsLen, dlyVals, {upFactor, upPhase, downFactor, downPhase}, state);
}

void VEK_CALL vekcFirInitMr(const SCplx* taps, int tapsLen, const SCplx* dlyVals, int upFactor,
                            int upPhase, int downFactor, int downPhase, FirState* state) {
  Init(Site(kFile, 194), taps, tapsLen, dlyVals, {upFactor, upPhase, downFactor, downPhase}, state);
}

void VEK_CALL vekscFirInitMr(const SCplx* taps, int tapsLen, const float* dlyVals, int upFactor,
                             int upPhase, int downFactor, int downPhase, FirState* state) {
  Init(Site(kFile, 195), taps, tapsLen, dlyVals, {upFactor, upPhase, downFactor, downPhase}, state);
}

void VEK_CALL vekcsFirInitMr(const float* taps, int tapsLen, const SCplx* dlyVals, int upFactor,
                             int upPhase, int downFactor, int downPhase, FirState* state) {
  Init(Site(kFile, 196), taps, tapsLen, dlyVals, {upFactor, upPhase, downFactor, downPhase}, state);
}

void VEK_CALL vekdFirInitMr(const double* taps, int tapsLen, const double* dlyVals, int upFactor,
                            int upPhase, int downFactor, int downPhase, FirState* state) {
  Init(Site(kFile, 198), taps, tapsLen, dlyVals, {upFactor, upPhase, downFactor, downPhase}, state);
}

void VEK_CALL vekzFirInitMr(const DCplx* taps, int tapsLen, const DCplx* dlyVals, int upFactor,
                            int upPhase, int downFactor, int downPhase, FirState* state) {
  Init(Site(kFile, 199), taps, tapsLen, dlyVals, {upFactor, upPhase, downFactor, downPhase}, state);
}

void VEK_CALL vekdzFirInitMr(const DCplx* taps, int tapsLen, const double* dlyVals, int upFactor,
                             int upPhase, int downFactor, int downPhase, FirState* state) {
  Init(Site(kFile, 200), taps, tapsLen, dlyVals, {upFactor, upPhase, downFactor, downPhase}, state);
}

void VEK_CALL vekzdFirInitMr(const double* taps, int tapsLen, const DCplx* dlyVals, int upFactor,
                             int upPhase, int downFactor, int downPhase, FirState* state) {
  Init(Site(kFile, 201), taps, tapsLen, dlyVals, {upFactor, upPhase, downFactor, downPhase}, state);
}

// Releases the three buffers that hang from the state but not the FirState itself, which stays
// with the caller. A refused state returns before anything is freed. Afterwards taps and buf still
// hold their old addresses, so they must not be used until an init has filled them again.
void VEK_CALL vekFirFree(FirState* state) {
  if (RefusesFirState(LinePerCheck(Site(kFile, 555)), state)) return;
  vekFree(state->taps);
  vekFree(state->buf);
  vekFree(std::exchange(state->phaseTable, nullptr));
  state->self = nullptr;
}

// The tap type alone matters here, so this also serves a state from vekcsFirInit, which pairs
// float taps with complex inputs.
void VEK_CALL veksFirSetTaps(const float* taps, FirState* state) {
  SetTaps(Site(kFile, 211), taps, state);
}

void VEK_CALL vekcFirSetTaps(const SCplx* taps, FirState* state) {
  SetTaps(Site(kFile, 212), taps, state);
}

void VEK_CALL vekdFirSetTaps(const double* taps, FirState* state) {
  SetTaps(Site(kFile, 214), taps, state);
}

void VEK_CALL vekzFirSetTaps(const DCplx* taps, FirState* state) {
  SetTaps(Site(kFile, 215), taps, state);
}

void VEK_CALL veksFirGetTaps(const FirState* state, float* outTaps) {
  GetTaps(Site(kFile, 223), state, outTaps);
}

void VEK_CALL vekcFirGetTaps(const FirState* state, SCplx* outTaps) {
  GetTaps(Site(kFile, 224), state, outTaps);
}

void VEK_CALL vekdFirGetTaps(const FirState* state, double* outTaps) {
  GetTaps(Site(kFile, 226), state, outTaps);
}

void VEK_CALL vekzFirGetTaps(const FirState* state, DCplx* outTaps) {
  GetTaps(Site(kFile, 227), state, outTaps);
}

// Here the input type decides and not the tap type: a state from vekscFirInit also keeps float
// inputs.
void VEK_CALL veksFirSetDlyl(const float* dlyVals, FirState* state) {
  SetFirDlyl(Site(kFile, 238), dlyVals, state);
}

void VEK_CALL vekcFirSetDlyl(const SCplx* dlyVals, FirState* state) {
  SetFirDlyl(Site(kFile, 239), dlyVals, state);
}

void VEK_CALL vekdFirSetDlyl(const double* dlyVals, FirState* state) {
  SetFirDlyl(Site(kFile, 241), dlyVals, state);
}

void VEK_CALL vekzFirSetDlyl(const DCplx* dlyVals, FirState* state) {
  SetFirDlyl(Site(kFile, 242), dlyVals, state);
}

void VEK_CALL veksFirGetDlyl(const FirState* state, float* outDly) {
  GetFirDlyl(Site(kFile, 249), state, outDly);
}

void VEK_CALL vekcFirGetDlyl(const FirState* state, SCplx* outDly) {
  GetFirDlyl(Site(kFile, 250), state, outDly);
}

void VEK_CALL vekdFirGetDlyl(const FirState* state, double* outDly) {
  GetFirDlyl(Site(kFile, 252), state, outDly);
}

void VEK_CALL vekzFirGetDlyl(const FirState* state, DCplx* outDly) {
  GetFirDlyl(Site(kFile, 253), state, outDly);
}

float VEK_CALL veksFir(FirState* state, float samp) {
  return FilterSample<float>(Site(kFile, 382), state, samp);
}

SCplx VEK_CALL vekcFir(FirState* state, SCplx samp) {
  return FilterSample<SCplx>(Site(kFile, 388), state, samp);
}

SCplx VEK_CALL vekscFir(FirState* state, float samp) {
  return FilterSample<SCplx>(Site(kFile, 394), state, samp);
}

// The explicit float is the tap type, while the input type follows from samp. Naming SCplx here
// would read the real taps as pairs.
SCplx VEK_CALL vekcsFir(FirState* state, SCplx samp) {
  return FilterSample<float>(Site(kFile, 400), state, samp);
}

double VEK_CALL vekdFir(FirState* state, double samp) {
  return FilterSample<double>(Site(kFile, 403), state, samp);
}

DCplx VEK_CALL vekzFir(FirState* state, DCplx samp) {
  return FilterSample<DCplx>(Site(kFile, 404), state, samp);
}

DCplx VEK_CALL vekdzFir(FirState* state, double samp) {
  return FilterSample<DCplx>(Site(kFile, 405), state, samp);
}

DCplx VEK_CALL vekzdFir(FirState* state, DCplx samp) {
  return FilterSample<double>(Site(kFile, 406), state, samp);
}

// The null test comes before the sample goes in, so a null val leaves the filter where it was. If
// the state is refused, vekcFir returns zero and that zero is stored in *val.
void VEK_CALL vekcFirOut(FirState* state, SCplx samp, SCplx* val) {
  if (!Site(kFile, 411).Refuses(!val, "val==0")) *val = vekcFir(state, samp);
}

void VEK_CALL vekcsFirOut(FirState* state, SCplx samp, SCplx* val) {
  if (!Site(kFile, 418).Refuses(!val, "val==0")) *val = vekcsFir(state, samp);
}

void VEK_CALL vekscFirOut(FirState* state, float samp, SCplx* val) {
  if (!Site(kFile, 425).Refuses(!val, "val==0")) *val = vekscFir(state, samp);
}

// dst receives upFactor outputs for each iteration: with an upFactor of 3, five iterations fill 15
// elements.
void VEK_CALL veksbFir(FirState* state, const float* src, float* dst, int numIters) {
  FilterBlock<float>(Site(kFile, 448), state, src, dst, numIters);
}

void VEK_CALL vekcbFir(FirState* state, const SCplx* src, SCplx* dst, int numIters) {
  FilterBlock<SCplx>(Site(kFile, 465), state, src, dst, numIters);
}

void VEK_CALL vekscbFir(FirState* state, const float* src, SCplx* dst, int numIters) {
  FilterBlock<SCplx>(Site(kFile, 482), state, src, dst, numIters);
}

void VEK_CALL vekcsbFir(FirState* state, const SCplx* src, SCplx* dst, int numIters) {
  FilterBlock<float>(Site(kFile, 499), state, src, dst, numIters);
}

void VEK_CALL vekdbFir(FirState* state, const double* src, double* dst, int numIters) {
  FilterBlock<double>(Site(kFile, 509), state, src, dst, numIters);
}

void VEK_CALL vekzbFir(FirState* state, const DCplx* src, DCplx* dst, int numIters) {
  FilterBlock<DCplx>(Site(kFile, 517), state, src, dst, numIters);
}

void VEK_CALL vekdzbFir(FirState* state, const double* src, DCplx* dst, int numIters) {
  FilterBlock<DCplx>(Site(kFile, 526), state, src, dst, numIters);
}

// The outputs are complex because the inputs are, although the taps are real.
void VEK_CALL vekzdbFir(FirState* state, const DCplx* src, DCplx* dst, int numIters) {
  FilterBlock<double>(Site(kFile, 534), state, src, dst, numIters);
}
