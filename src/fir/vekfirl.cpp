// The low-level floating-point FIR filters. The taps stay in their natural order, and the delay
// line, which may be longer than the taps, holds the newest input first.
#include "fir/checks.h"
#include "fir/delay_line.h"
#include "fir/float_kernels.h"
#include "vek/fir.h"

namespace vek {
namespace {

// Filters with two small structs, one for the taps and one for the delay line, which point to
// arrays instead of managing buffers of their own. Both carry a filterMode flag: the setters turn
// it on, a getter that writes into the state's own array turns it off, and block filtering demands
// it on both. The usual order is therefore tap init, delay line init, delay line set, then
// filtering. A block call handles the outputs that still reach into the old line apart from those
// that need src alone, and pushes its inputs into the line for the next call.
constexpr char kFile[] = "vekfirl";
constexpr char kNull[] = "Null buffer pointer";
constexpr char kNotFilterMode[] = "Not filter mode";

// Room to join a line with the first inputs.
template <class S>
using JoiningRoom = ScratchArray<S, 16384 / sizeof(S)>;

// Natural tap order needs no conversion, so the taps are in filter mode straight away. The pointer
// is untyped, which leaves it to the caller to use filter calls with the same tap type.
void Init(const Site& site, const void* taps, int tapsLen, FirRates rates, FirTapState* tapState) {
  if (RefusesFirlInit(site, kNull, taps, tapsLen, rates, tapState)) return;
  *tapState = NewTapState(taps, tapsLen, rates);
  tapState->filterMode = 1;
}

// The line has a slot for each tap of the longest branch: 10 taps with an upFactor of 3 need 4
// slots. The tap state must be set up first, since its upFactor is the divisor. The state keeps
// the caller's pointer, so that array must outlive it, and filterMode starts at 0 until SetDlyl
// has run.
void InitDlyl(const Site& site, const FirTapState* tapState, void* dlyl, FirDlyState* dlyState) {
  if (site.Refuses(!dlyl || !dlyState || !tapState, kNull)) return;
  *dlyState = {dlyl, DivideUp(tapState->tapsLen, tapState->upFactor), 0};
}

// Null taps clear the array. Either way the taps are back in filter mode, which also ends the
// state that an in-place GetTaps leaves behind.
template <class T>
void SetTaps(const Site& site, const T* taps, FirTapState* tapState) {
  if (site.Refuses(!tapState, kNull)) return;
  CopyOrClear(static_cast<T*>(tapState->taps), taps, tapState->tapsLen);
  tapState->filterMode = 1;
}

template <class T>
void GetTaps(const Site& site, FirTapState* tapState, T* taps) {
  if (site.Refuses(!taps || !tapState, kNull) ||
      site.Refuses(tapState->filterMode != 1, kNotFilterMode)) {
    return;
  }
  FastCopy(taps, static_cast<const T*>(tapState->taps), tapState->tapsLen);
  // Fetching the taps into the state's own array counts as taking them back from the filter, so
  // block calls are refused until SetTaps runs again.
  if (taps == tapState->taps) tapState->filterMode = 0;
}

// The last slot of a single-rate line is pushed out before it is read.
int ExchangedLen(const FirTapState& tapState, const FirDlyState& dlyState) {
  // The caller's array for a single-rate line of 4 slots therefore holds 3 values, but 4 for a
  // multi-rate line of that length.
  return dlyState.dlyLen - (tapState.isMultiRate ? 0 : 1);
}

// The caller's values run from oldest to newest, the reverse of the line. For a single-rate line
// of 4 slots, 1, 2, 3 is stored as 3, 2, 1 and the last slot keeps what it had.
template <class S>
void SetDlyl(const Site& site, const FirTapState* tapState, const S* dlyl, FirDlyState* dlyState) {
  if (site.Refuses(!dlyState || !tapState, kNull)) return;
  S* line = static_cast<S*>(dlyState->dlyl);
  // Clearing covers the whole line, including the slot that an exchange leaves out at a single
  // rate.
  if (!dlyl) {
    FastFill(line, 0, dlyState->dlyLen);
  } else if (dlyl != line || dlyState->filterMode != 1) {
    CopyReversed(line, dlyl, ExchangedLen(*tapState, *dlyState));
  }
  dlyState->filterMode = 1;
}

template <class S>
void GetDlyl(const Site& site, const FirTapState* tapState, FirDlyState* dlyState, S* dlyl) {
  if (site.Refuses(!dlyState || !tapState || !dlyl, kNull) ||
      site.Refuses(dlyState->filterMode != 1, kNotFilterMode)) {
    return;
  }
  CopyReversed(dlyl, static_cast<const S*>(dlyState->dlyl), ExchangedLen(*tapState, *dlyState));
  // The line now lies in the caller's order, oldest first, so block calls must be refused until
  // SetDlyl turns it round again.
  if (dlyl == dlyState->dlyl) dlyState->filterMode = 0;
}

template <class T, class S>
ProductOf<S, T> Step(const FirTapState& tapState, const FirDlyState& dlyState, S samp) {
  S* line = static_cast<S*>(dlyState.dlyl);
  // The sample goes in before the sum, because line[0] has to be the newest input to meet taps[0].
  PushNewestFirst(line, dlyState.dlyLen, &samp, 1);
  return FirDot(static_cast<const T*>(tapState.taps), line, tapState.tapsLen);
}

template <class T, class S>
ProductOf<S, T> FilterSample(const Site& site, const FirTapState* tapState, FirDlyState* dlyState,
                             S samp) {
  // Guards the dot product, which reads tapsLen slots of the line. An upFactor above 1 makes the
  // line shorter than that: 10 taps with upFactor 3 have 4 slots and are refused.
  if (site.Refuses(!tapState || !dlyState, kNull) ||
      site.Refuses(dlyState->dlyLen < tapState->tapsLen, "MultiRate filter")) {
    return {};
  }
  return Step<T>(*tapState, *dlyState, samp);
}

// What n single samples would give, but with one move of the line if there is room to join it.
template <class T, class S>
void StepMany(const FirTapState& tapState, const FirDlyState& dlyState, const S* src,
              ProductOf<S, T>* dst, Index n) {
  S* line = static_cast<S*>(dlyState.dlyl);
  // An output needs its own input and tapsLen - 1 earlier ones, so this is as much of the line as
  // the first output can reach.
  const Index history = tapState.tapsLen - 1;
  // The sum is formed in 64 bits so that a long filter and a long block cannot overflow it.
  JoiningRoom<S> room(std::int64_t{history} + n);
  if (S* joined = room.get()) {
    // The inputs are reversed in front of the line, so the joined array runs from newest to
    // oldest. With 3 taps and 2 inputs it holds src[1], src[0], line[0], line[1]; the first output
    // starts at index 1 and the second at index 0.
    CopyReversed(joined, src, n);
    FastCopy(joined + n, line, history);
    FirDots(static_cast<const T*>(tapState.taps), joined + (n - 1), tapState.tapsLen, dst, n);
    // Reads src again after the outputs are written, so dst must not overlap src.
    PushNewestFirst(line, dlyState.dlyLen, src, n);
  } else {
    // Without room, each sample moves the whole line, which is slower but needs no memory.
    for (Index i = 0; i < n; ++i) dst[i] = Step<T>(tapState, dlyState, src[i]);
  }
}

// The first outputs, about as many as the line is long, are summed as single samples are. The
// others read nothing but src.
template <class T, class S>
void FilterSingleRate(const FirTapState& tapState, const FirDlyState& dlyState, const S* src,
                      ProductOf<S, T>* dst, Index n) {
  constexpr bool kDouble = std::same_as<Scalar<S>, double>;
  // With at least as many slots as taps, the outputs after the head no longer reach back before
  // src[0]. For 4 taps, 4 slots and 10 float inputs the head is 3 and dst[3] reads src[3] down to
  // src[0]; for double inputs the head is 4. A one-slot float line gives a head of 0.
  const Index head = std::min<Index>(n, kDouble ? dlyState.dlyLen : dlyState.dlyLen - 1);
  if (head > 0) StepMany<T>(tapState, dlyState, src, dst, head);
  // StepMany has already pushed these inputs into the line, so nothing is left to do.
  if (head == n) return;
  // A step of 1 from tap 0 pairs the first tap with the newest input, as Step does.
  const FirBranch<T> h = {static_cast<const T*>(tapState.taps), 1, tapState.tapsLen};
  if constexpr (kDouble) {
    FilterInPairs(h, src + head, dst + head, n - head);
  } else {
    // The split into partial sums follows the types: real inputs, complex inputs with complex
    // taps, and complex inputs with real taps. Float addition is not associative, so another
    // choice can change the last bits of the outputs.
    constexpr PartialSums kPartial = !Complex<S>  ? PartialSums::kEvenOdd
                                     : Complex<T> ? PartialSums::kOne
                                                  : PartialSums::kPairs;
    FilterPacked<kPartial>(h, src + head, dst + head, n - head);
  }
  // Pushes just the inputs after the head, since StepMany took in the others. Pushing all of src
  // would enter the head twice.
  PushNewestFirst(static_cast<S*>(dlyState.dlyl), dlyState.dlyLen, src + head, n - head);
}

// An empty branch may start beyond the taps.
template <class T>
FirBranch<T> BranchOf(const FirTapState& tapState, FirPhase phase) {
  // A branch takes every upFactor-th tap. Of 10 taps with an upFactor of 3, branch 1 has taps 1, 4
  // and 7, while branch 0 has the four taps 0, 3, 6 and 9. For an empty branch the offset is
  // dropped, so no pointer beyond the array is formed.
  const T* taps = static_cast<const T*>(tapState.taps);
  return {taps + (phase.taps ? phase.branch : 0), tapState.upFactor, phase.taps};
}

// The slow way, for when there is no memory to join the line and the inputs.
template <class T, class S>
void FilterUnjoined(const FirTapState& tapState, const S* line, const S* src, ProductOf<S, T>* dst,
                    Index periods) {
  // Phases form the outer loop, so the outputs of one phase are written upFactor apart before the
  // next phase fills its own places.
  ForEachPhase(tapState, [&](FirPhase phase) {
    const FirBranch<T> h = BranchOf<T>(tapState, phase);
    for (Index period = 0; period < periods; ++period) {
      decltype(InPrecision<double>(*dst)) sum = {};
      // The index i falls from the newest input of this output. Below zero it goes on into the
      // line, where -1 maps to line[0], the newest old input, and -2 to line[1].
      for (Index j = 0, i = period * tapState.downFactor + phase.newest; j < h.count; ++j, --i) {
        sum += InPrecision<double>(h[j]) * InPrecision<double>(i >= 0 ? src[i] : line[-1 - i]);
      }
      // The sum stays in double until here and is narrowed once, to the precision of the input
      // type.
      dst[period * tapState.upFactor + phase.output] = InPrecision<Scalar<S>>(sum);
    }
  });
}

// Leaves the line as it is; FilterBlock pushes the inputs afterwards.
template <class T, class S>
void FilterMultiRate(const FirTapState& tapState, const S* line, const S* src, ProductOf<S, T>* dst,
                     Index periods) {
  const Index up = tapState.upFactor, down = tapState.downFactor, history = HistoryLen(tapState);
  // Head periods are those for which the line and the inputs have to be joined. A history of 3, a
  // head of 2 periods and a downFactor of 4 take 3 + 8 = 11 elements.
  const Index head = HeadPeriods(tapState, periods);
  JoiningRoom<S> room(std::int64_t{history} + head * down);
  S* joined = room.get();
  if (!joined) return FilterUnjoined<T>(tapState, line, src, dst, periods);

  // Reversing the line puts it in time order, oldest first, so that the inputs can follow directly
  // at joined + history.
  CopyReversed(joined, line, history);
  const auto kernel = [&](FirPhase phase, const S* newest, Index first, Index count) {
    // Tap 0 belongs to the newest input, so both the branch and the inputs are handed over from
    // their newest end.
    FilterInDouble<kFromNewest>(BranchOf<T>(tapState, phase), newest, down,
                                dst + first * up + phase.output, up, count);
  };
  ForEachRunOfBlock(tapState, joined + history, head, src, periods, kernel);
}

// For a multi-rate filter numIters counts periods: with upFactor 3 and downFactor 2, five of them
// read 10 inputs and write 15 outputs.
template <class T, class S>
void FilterBlock(const Site& site, const FirTapState* tapState, FirDlyState* dlyState, const S* src,
                 ProductOf<S, T>* dst, Index numIters) {
  // The null test stands first because the mode test reads through both state pointers.
  if (site.Refuses(!dlyState || !tapState || !src || !dst, kNull) ||
      site.Refuses(numIters < 1, "Invalid array length") ||
      site.Refuses(dlyState->filterMode != 1 || tapState->filterMode != 1, kNotFilterMode)) {
    return;
  }
  if (!tapState->isMultiRate) return FilterSingleRate<T>(*tapState, *dlyState, src, dst, numIters);
  S* line = static_cast<S*>(dlyState->dlyl);
  FilterMultiRate<T>(*tapState, line, src, dst, numIters);
  // Must follow the filtering, which still needs the old line. The inputs of all periods go in,
  // hence the factor; the single-rate path above does its own push.
  PushNewestFirst(line, dlyState->dlyLen, src, numIters * tapState->downFactor);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksFirlInit(const float* taps, int tapsLen, FirTapState* tapState) {
  Init(Site(kFile, 113), taps, tapsLen, {}, tapState);
}

void VEK_CALL vekcFirlInit(const SCplx* taps, int tapsLen, FirTapState* tapState) {
  Init(Site(kFile, 115), taps, tapsLen, {}, tapState);
}

void VEK_CALL vekdFirlInit(const double* taps, int tapsLen, FirTapState* tapState) {
  Init(Site(kFile, 117), taps, tapsLen, {}, tapState);
}

void VEK_CALL vekzFirlInit(const DCplx* taps, int tapsLen, FirTapState* tapState) {
  Init(Site(kFile, 119), taps, tapsLen, {}, tapState);
}

// The four ints fill FirRates by position, so their order here has to match that of its fields.
void VEK_CALL veksFirlInitMr(const float* taps, int tapsLen, int upFactor, int upPhase,
                             int downFactor, int downPhase, FirTapState* tapState) {
  Init(Site(kFile, 129), taps, tapsLen, {upFactor, upPhase, downFactor, downPhase}, tapState);
}

void VEK_CALL vekcFirlInitMr(const SCplx* taps, int tapsLen, int upFactor, int upPhase,
                             int downFactor, int downPhase, FirTapState* tapState) {
  Init(Site(kFile, 131), taps, tapsLen, {upFactor, upPhase, downFactor, downPhase}, tapState);
}

void VEK_CALL vekdFirlInitMr(const double* taps, int tapsLen, int upFactor, int upPhase,
                             int downFactor, int downPhase, FirTapState* tapState) {
  Init(Site(kFile, 135), taps, tapsLen, {upFactor, upPhase, downFactor, downPhase}, tapState);
}

void VEK_CALL vekzFirlInitMr(const DCplx* taps, int tapsLen, int upFactor, int upPhase,
                             int downFactor, int downPhase, FirTapState* tapState) {
  Init(Site(kFile, 133), taps, tapsLen, {upFactor, upPhase, downFactor, downPhase}, tapState);
}

// The line needs the input type and not the tap type: real inputs with complex taps still take a
// float line.
void VEK_CALL veksFirlInitDlyl(const FirTapState* tapState, float* dlyl, FirDlyState* dlyState) {
  InitDlyl(Site(kFile, 145), tapState, dlyl, dlyState);
}

void VEK_CALL vekcFirlInitDlyl(const FirTapState* tapState, SCplx* dlyl, FirDlyState* dlyState) {
  InitDlyl(Site(kFile, 147), tapState, dlyl, dlyState);
}

void VEK_CALL vekdFirlInitDlyl(const FirTapState* tapState, double* dlyl, FirDlyState* dlyState) {
  InitDlyl(Site(kFile, 151), tapState, dlyl, dlyState);
}

void VEK_CALL vekzFirlInitDlyl(const FirTapState* tapState, DCplx* dlyl, FirDlyState* dlyState) {
  InitDlyl(Site(kFile, 149), tapState, dlyl, dlyState);
}

void VEK_CALL veksFirlSetTaps(const float* taps, FirTapState* tapState) {
  SetTaps(Site(kFile, 161), taps, tapState);
}

void VEK_CALL vekcFirlSetTaps(const SCplx* taps, FirTapState* tapState) {
  SetTaps(Site(kFile, 163), taps, tapState);
}

void VEK_CALL vekdFirlSetTaps(const double* taps, FirTapState* tapState) {
  SetTaps(Site(kFile, 167), taps, tapState);
}

void VEK_CALL vekzFirlSetTaps(const DCplx* taps, FirTapState* tapState) {
  SetTaps(Site(kFile, 165), taps, tapState);
}

// The tap state is not const, because passing its own array as taps switches its filterMode off.
void VEK_CALL veksFirlGetTaps(FirTapState* tapState, float* taps) {
  GetTaps(Site(kFile, 177), tapState, taps);
}

void VEK_CALL vekcFirlGetTaps(FirTapState* tapState, SCplx* taps) {
  GetTaps(Site(kFile, 179), tapState, taps);
}

void VEK_CALL vekdFirlGetTaps(FirTapState* tapState, double* taps) {
  GetTaps(Site(kFile, 181), tapState, taps);
}

void VEK_CALL vekzFirlGetTaps(FirTapState* tapState, DCplx* taps) {
  GetTaps(Site(kFile, 183), tapState, taps);
}

void VEK_CALL veksFirlSetDlyl(const FirTapState* tapState, const float* dlyl,
                              FirDlyState* dlyState) {
  SetDlyl(Site(kFile, 195), tapState, dlyl, dlyState);
}

void VEK_CALL vekcFirlSetDlyl(const FirTapState* tapState, const SCplx* dlyl,
                              FirDlyState* dlyState) {
  SetDlyl(Site(kFile, 197), tapState, dlyl, dlyState);
}

void VEK_CALL vekdFirlSetDlyl(const FirTapState* tapState, const double* dlyl,
                              FirDlyState* dlyState) {
  SetDlyl(Site(kFile, 199), tapState, dlyl, dlyState);
}

void VEK_CALL vekzFirlSetDlyl(const FirTapState* tapState, const DCplx* dlyl,
                              FirDlyState* dlyState) {
  SetDlyl(Site(kFile, 201), tapState, dlyl, dlyState);
}

// The delay line state comes before the output array and is not const, for the getter may take it
// out of filter mode.
void VEK_CALL veksFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState, float* dlyl) {
  GetDlyl(Site(kFile, 213), tapState, dlyState, dlyl);
}

void VEK_CALL vekcFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState, SCplx* dlyl) {
  GetDlyl(Site(kFile, 215), tapState, dlyState, dlyl);
}

void VEK_CALL vekdFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState, double* dlyl) {
  GetDlyl(Site(kFile, 217), tapState, dlyState, dlyl);
}

void VEK_CALL vekzFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState, DCplx* dlyl) {
  GetDlyl(Site(kFile, 219), tapState, dlyState, dlyl);
}

float VEK_CALL veksFirl(FirTapState* tapState, FirDlyState* dlyState, float samp) {
  return FilterSample<float>(Site(kFile, 351), tapState, dlyState, samp);
}

SCplx VEK_CALL vekcFirl(FirTapState* tapState, FirDlyState* dlyState, SCplx samp) {
  return FilterSample<SCplx>(Site(kFile, 392), tapState, dlyState, samp);
}

// The template argument names the tap type, which the untyped pointer in tapState cannot supply;
// the input type follows from samp.
SCplx VEK_CALL vekscFirl(FirTapState* tapState, FirDlyState* dlyState, float samp) {
  return FilterSample<SCplx>(Site(kFile, 398), tapState, dlyState, samp);
}

SCplx VEK_CALL vekcsFirl(FirTapState* tapState, FirDlyState* dlyState, SCplx samp) {
  return FilterSample<float>(Site(kFile, 404), tapState, dlyState, samp);
}

double VEK_CALL vekdFirl(FirTapState* tapState, FirDlyState* dlyState, double samp) {
  return FilterSample<double>(Site(kFile, 407), tapState, dlyState, samp);
}

DCplx VEK_CALL vekzFirl(FirTapState* tapState, FirDlyState* dlyState, DCplx samp) {
  return FilterSample<DCplx>(Site(kFile, 409), tapState, dlyState, samp);
}

DCplx VEK_CALL vekdzFirl(FirTapState* tapState, FirDlyState* dlyState, double samp) {
  return FilterSample<DCplx>(Site(kFile, 413), tapState, dlyState, samp);
}

DCplx VEK_CALL vekzdFirl(FirTapState* tapState, FirDlyState* dlyState, DCplx samp) {
  return FilterSample<double>(Site(kFile, 411), tapState, dlyState, samp);
}

// A null val is refused before the sample is pushed, so the line does not move. When vekcFirl
// itself refuses, *val becomes zero.
void VEK_CALL vekcFirlOut(FirTapState* tapState, FirDlyState* dlyState, SCplx samp, SCplx* val) {
  if (!Site(kFile, 898).Refuses(!val, "val==0")) *val = vekcFirl(tapState, dlyState, samp);
}

void VEK_CALL vekscFirlOut(FirTapState* tapState, FirDlyState* dlyState, float samp, SCplx* val) {
  if (!Site(kFile, 906).Refuses(!val, "val==0")) *val = vekscFirl(tapState, dlyState, samp);
}

void VEK_CALL vekcsFirlOut(FirTapState* tapState, FirDlyState* dlyState, SCplx samp, SCplx* val) {
  if (!Site(kFile, 914).Refuses(!val, "val==0")) *val = vekcsFirl(tapState, dlyState, samp);
}

// At a single rate, src and dst both have numIters elements.
void VEK_CALL veksbFirl(FirTapState* tapState, FirDlyState* dlyState, const float* src, float* dst,
                        int numIters) {
  FilterBlock<float>(Site(kFile, 606), tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekcbFirl(FirTapState* tapState, FirDlyState* dlyState, const SCplx* src, SCplx* dst,
                        int numIters) {
  FilterBlock<SCplx>(Site(kFile, 616), tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekscbFirl(FirTapState* tapState, FirDlyState* dlyState, const float* src, SCplx* dst,
                         int numIters) {
  FilterBlock<SCplx>(Site(kFile, 625), tapState, dlyState, src, dst, numIters);
}

// Complex inputs with real taps, so a single-rate block uses the kPairs partial sums after its
// head.
void VEK_CALL vekcsbFirl(FirTapState* tapState, FirDlyState* dlyState, const SCplx* src, SCplx* dst,
                         int numIters) {
  FilterBlock<float>(Site(kFile, 634), tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekdbFirl(FirTapState* tapState, FirDlyState* dlyState, const double* src,
                        double* dst, int numIters) {
  FilterBlock<double>(Site(kFile, 639), tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekzbFirl(FirTapState* tapState, FirDlyState* dlyState, const DCplx* src, DCplx* dst,
                        int numIters) {
  FilterBlock<DCplx>(Site(kFile, 644), tapState, dlyState, src, dst, numIters);
}

void VEK_CALL vekdzbFirl(FirTapState* tapState, FirDlyState* dlyState, const double* src,
                         DCplx* dst, int numIters) {
  FilterBlock<DCplx>(Site(kFile, 649), tapState, dlyState, src, dst, numIters);
}

// Real double taps with complex inputs; after the head, a single-rate block goes through
// FilterInPairs, as for the other double inputs.
void VEK_CALL vekzdbFirl(FirTapState* tapState, FirDlyState* dlyState, const DCplx* src, DCplx* dst,
                         int numIters) {
  FilterBlock<double>(Site(kFile, 654), tapState, dlyState, src, dst, numIters);
}
