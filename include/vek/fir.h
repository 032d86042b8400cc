/** FIR filters: y[n] = sum over k of h[k] * x[n - k], on one continuous signal across calls.
 *
 *  The low-level functions (Firl) work in arrays that the caller owns. The high-level ones (Fir)
 *  keep their own copies in a FirState. Where a name has two type letters, the first is that of the
 *  samples and the second that of the taps; the outputs are complex if either is. Such a filter
 *  takes the taps functions of its taps type and the delay-line functions of its sample type.
 *  Records carry no type tag, so nothing notices a function of the wrong type.
 *
 *  A multi-rate filter places input k at time k * upFactor + upPhase among zeros, filters that, and
 *  takes output n at time n * downFactor + downPhase. Each phase is at least 0 and less than its
 *  factor. A block of numIters iterations reads numIters * downFactor inputs and writes
 *  numIters * upFactor outputs. With both factors 1 the filter is single-rate.
 *
 *  A delay line is exchanged oldest first. It has tapsLen - 1 values for a single-rate filter and
 *  ceil(tapsLen / upFactor) for a multi-rate one, even if that only decimates.
 *
 *  How a floating-point sum is ordered depends on the level and on the output's place in its block,
 *  so cutting a signal into other blocks may change the rounding. Multi-rate filters sum in double
 *  precision. */
#ifndef VEK_FIR_H
#define VEK_FIR_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Low level ----
 *
 * Call Init or InitMr, then InitDlyl, then SetDlyl, then filter. Nothing needs to be released, and
 * a record that was never set up is not detected. Several delay lines can share one FirTapState. */

typedef struct FirTapState {
  void* taps; /**< The caller's array. */
  int tapsLen;
  int upFactor;
  int upPhase;
  int downFactor;
  int downPhase;
  int isMultiRate;
  int filterMode; /**< 1 while the array is in working form. */
  int tapsFactor; /**< 16-bit filters hold round(h * 2^tapsFactor); 0 in the others. */
} FirTapState;

typedef struct FirDlyState {
  void* dlyl;     /**< The caller's array. */
  int dlyLen;     /**< Its length: ceil(tapsLen / upFactor). */
  int filterMode; /**< 1 while the array is in working form. */
} FirDlyState;

/** Points the record at `taps`, which must outlive it. Only SetTaps writes the array.
 *  @{ */
VEK_API void VEK_CALL veksFirlInit(const float* taps, int tapsLen, FirTapState* tapState);
VEK_API void VEK_CALL vekcFirlInit(const SCplx* taps, int tapsLen, FirTapState* tapState);
VEK_API void VEK_CALL vekdFirlInit(const double* taps, int tapsLen, FirTapState* tapState);
VEK_API void VEK_CALL vekzFirlInit(const DCplx* taps, int tapsLen, FirTapState* tapState);
VEK_API void VEK_CALL veksFirlInitMr(const float* taps, int tapsLen, int upFactor, int upPhase,
                                     int downFactor, int downPhase, FirTapState* tapState);
VEK_API void VEK_CALL vekcFirlInitMr(const SCplx* taps, int tapsLen, int upFactor, int upPhase,
                                     int downFactor, int downPhase, FirTapState* tapState);
VEK_API void VEK_CALL vekdFirlInitMr(const double* taps, int tapsLen, int upFactor, int upPhase,
                                     int downFactor, int downPhase, FirTapState* tapState);
VEK_API void VEK_CALL vekzFirlInitMr(const DCplx* taps, int tapsLen, int upFactor, int upPhase,
                                     int downFactor, int downPhase, FirTapState* tapState);
/** @} */

/** Points the record at an array of ceil(tapsLen / upFactor) samples, which must outlive it. The
 *  array is not cleared, and blocks are refused until SetDlyl has been called.
 *  @{ */
VEK_API void VEK_CALL veksFirlInitDlyl(const FirTapState* tapState, float* dlyl,
                                       FirDlyState* dlyState);
VEK_API void VEK_CALL vekcFirlInitDlyl(const FirTapState* tapState, SCplx* dlyl,
                                       FirDlyState* dlyState);
VEK_API void VEK_CALL vekdFirlInitDlyl(const FirTapState* tapState, double* dlyl,
                                       FirDlyState* dlyState);
VEK_API void VEK_CALL vekzFirlInitDlyl(const FirTapState* tapState, DCplx* dlyl,
                                       FirDlyState* dlyState);
/** @} */

/** Copies tapsLen taps in or out; SetTaps takes NULL for zeros. GetTaps into the record's own array
 *  hands that array back to the caller: blocks are refused until the next SetTaps.
 *  @{ */
VEK_API void VEK_CALL veksFirlSetTaps(const float* taps, FirTapState* tapState);
VEK_API void VEK_CALL vekcFirlSetTaps(const SCplx* taps, FirTapState* tapState);
VEK_API void VEK_CALL vekdFirlSetTaps(const double* taps, FirTapState* tapState);
VEK_API void VEK_CALL vekzFirlSetTaps(const DCplx* taps, FirTapState* tapState);
VEK_API void VEK_CALL veksFirlGetTaps(FirTapState* tapState, float* taps);
VEK_API void VEK_CALL vekcFirlGetTaps(FirTapState* tapState, SCplx* taps);
VEK_API void VEK_CALL vekdFirlGetTaps(FirTapState* tapState, double* taps);
VEK_API void VEK_CALL vekzFirlGetTaps(FirTapState* tapState, DCplx* taps);
/** @} */

/** Copies the delay line in or out; SetDlyl takes NULL for zeros. The working form is newest first.
 *  GetDlyl into the record's own array reverses it in place, and blocks are refused until the next
 *  SetDlyl; given that array, SetDlyl reverses it only if it is not in working form.
 *  @{ */
VEK_API void VEK_CALL veksFirlSetDlyl(const FirTapState* tapState, const float* dlyl,
                                      FirDlyState* dlyState);
VEK_API void VEK_CALL vekcFirlSetDlyl(const FirTapState* tapState, const SCplx* dlyl,
                                      FirDlyState* dlyState);
VEK_API void VEK_CALL vekdFirlSetDlyl(const FirTapState* tapState, const double* dlyl,
                                      FirDlyState* dlyState);
VEK_API void VEK_CALL vekzFirlSetDlyl(const FirTapState* tapState, const DCplx* dlyl,
                                      FirDlyState* dlyState);
VEK_API void VEK_CALL veksFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState,
                                      float* dlyl);
VEK_API void VEK_CALL vekcFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState,
                                      SCplx* dlyl);
VEK_API void VEK_CALL vekdFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState,
                                      double* dlyl);
VEK_API void VEK_CALL vekzFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState,
                                      DCplx* dlyl);
/** @} */

/** Filters one sample, at a single rate whatever the factors and in any filterMode. A line shorter
 *  than the taps, as that of an interpolating filter, is refused. A refused call gives zero.
 *  @{ */
VEK_API float VEK_CALL veksFirl(FirTapState* tapState, FirDlyState* dlyState, float samp);
VEK_API SCplx VEK_CALL vekcFirl(FirTapState* tapState, FirDlyState* dlyState, SCplx samp);
VEK_API SCplx VEK_CALL vekscFirl(FirTapState* tapState, FirDlyState* dlyState, float samp);
VEK_API SCplx VEK_CALL vekcsFirl(FirTapState* tapState, FirDlyState* dlyState, SCplx samp);
VEK_API double VEK_CALL vekdFirl(FirTapState* tapState, FirDlyState* dlyState, double samp);
VEK_API DCplx VEK_CALL vekzFirl(FirTapState* tapState, FirDlyState* dlyState, DCplx samp);
VEK_API DCplx VEK_CALL vekdzFirl(FirTapState* tapState, FirDlyState* dlyState, double samp);
VEK_API DCplx VEK_CALL vekzdFirl(FirTapState* tapState, FirDlyState* dlyState, DCplx samp);
VEK_API void VEK_CALL vekcFirlOut(FirTapState* tapState, FirDlyState* dlyState, SCplx samp,
                                  SCplx* val);
VEK_API void VEK_CALL vekscFirlOut(FirTapState* tapState, FirDlyState* dlyState, float samp,
                                   SCplx* val);
VEK_API void VEK_CALL vekcsFirlOut(FirTapState* tapState, FirDlyState* dlyState, SCplx samp,
                                   SCplx* val);
/** @} */

/** Filters a block. src and dst must not overlap. A filter of many hundreds of taps may borrow
 *  memory for speed during the call, but gives the same outputs without it. Single-rate double
 *  blocks work with differences of neighbouring samples, so an infinite input can give NaNs.
 *  @{ */
VEK_API void VEK_CALL veksbFirl(FirTapState* tapState, FirDlyState* dlyState, const float* src,
                                float* dst, int numIters);
VEK_API void VEK_CALL vekcbFirl(FirTapState* tapState, FirDlyState* dlyState, const SCplx* src,
                                SCplx* dst, int numIters);
VEK_API void VEK_CALL vekscbFirl(FirTapState* tapState, FirDlyState* dlyState, const float* src,
                                 SCplx* dst, int numIters);
VEK_API void VEK_CALL vekcsbFirl(FirTapState* tapState, FirDlyState* dlyState, const SCplx* src,
                                 SCplx* dst, int numIters);
VEK_API void VEK_CALL vekdbFirl(FirTapState* tapState, FirDlyState* dlyState, const double* src,
                                double* dst, int numIters);
VEK_API void VEK_CALL vekzbFirl(FirTapState* tapState, FirDlyState* dlyState, const DCplx* src,
                                DCplx* dst, int numIters);
VEK_API void VEK_CALL vekdzbFirl(FirTapState* tapState, FirDlyState* dlyState, const double* src,
                                 DCplx* dst, int numIters);
VEK_API void VEK_CALL vekzdbFirl(FirTapState* tapState, FirDlyState* dlyState, const DCplx* src,
                                 DCplx* dst, int numIters);
/** @} */

/* ---- High level ---- */

/** How one of the upFactor outputs of an iteration is made. In a 16-bit filter the entry describes
 *  a whole row, and counts its input as if the delay line were as long as the row. */
typedef struct FirPhaseEntry {
  int phase;       /**< It uses the taps h[phase], h[phase + upFactor], ... */
  int phaseTaps;   /**< Their number. */
  int inputOffset; /**< The first sample that it reads, counted from the start of the delay line. */
  int blockOffset; /**< Where those taps start in FirState's taps. */
} FirPhaseEntry;

/** The record is marked by its own address, so it must not be copied or moved while it is set up.
 *  Zero it before its first set-up, and leave its fields to the library. */
typedef struct FirState {
  int upFactor;
  int upPhase;
  int downFactor;
  int downPhase;
  int isMultiRate;
  struct FirState* self; /**< The record's address while it is set up. */
  int tapsLen;   /**< 16-bit: with the zeros in front that make all phases rows of one length. */
  int tapsLen8;  /**< tapsLen rounded down to a multiple of 8. 16-bit: 0. */
  void* taps;    /**< Phase by phase, each reversed. */
  int dlyLen;    /**< The length of the delay line. 16-bit: the exchanged values are its last. */
  int workLen;   /**< The room for inputs behind it. */
  int pos;       /**< 16-bit: where the delay line starts in buf. 0 in the others. */
  void* buf;     /**< dlyLen + workLen samples. */
  void* workEnd; /**< buf + workLen. 16-bit: NULL. */
  void* window;  /**< The delay line, which slides up to workEnd. 16-bit: NULL. */
  FirPhaseEntry* phaseTable; /**< upFactor entries, or NULL for a single-rate filter. */
  int tapsFactor;            /**< 16-bit filters hold round(h * 2^tapsFactor). */
  int callerTapsLen;         /**< The number of taps that the set-up was given. */
} FirState;

/** Sets up a filter with copies of the taps and the delay line; NULL stands for zeros in either.
 *  An earlier set-up of the record is released. A bad argument leaves the record as it was; a lack
 *  of memory, or a buffer that would reach 2 GB, leaves it unset.
 *  @{ */
VEK_API void VEK_CALL veksFirInit(const float* taps, int tapsLen, const float* dlyVals,
                                  FirState* state);
VEK_API void VEK_CALL vekcFirInit(const SCplx* taps, int tapsLen, const SCplx* dlyVals,
                                  FirState* state);
VEK_API void VEK_CALL vekscFirInit(const SCplx* taps, int tapsLen, const float* dlyVals,
                                   FirState* state);
VEK_API void VEK_CALL vekcsFirInit(const float* taps, int tapsLen, const SCplx* dlyVals,
                                   FirState* state);
VEK_API void VEK_CALL vekdFirInit(const double* taps, int tapsLen, const double* dlyVals,
                                  FirState* state);
VEK_API void VEK_CALL vekzFirInit(const DCplx* taps, int tapsLen, const DCplx* dlyVals,
                                  FirState* state);
VEK_API void VEK_CALL vekdzFirInit(const DCplx* taps, int tapsLen, const double* dlyVals,
                                   FirState* state);
VEK_API void VEK_CALL vekzdFirInit(const double* taps, int tapsLen, const DCplx* dlyVals,
                                   FirState* state);
VEK_API void VEK_CALL veksFirInitMr(const float* taps, int tapsLen, const float* dlyVals,
                                    int upFactor, int upPhase, int downFactor, int downPhase,
                                    FirState* state);
VEK_API void VEK_CALL vekcFirInitMr(const SCplx* taps, int tapsLen, const SCplx* dlyVals,
                                    int upFactor, int upPhase, int downFactor, int downPhase,
                                    FirState* state);
VEK_API void VEK_CALL vekscFirInitMr(const SCplx* taps, int tapsLen, const float* dlyVals,
                                     int upFactor, int upPhase, int downFactor, int downPhase,
                                     FirState* state);
VEK_API void VEK_CALL vekcsFirInitMr(const float* taps, int tapsLen, const SCplx* dlyVals,
                                     int upFactor, int upPhase, int downFactor, int downPhase,
                                     FirState* state);
VEK_API void VEK_CALL vekdFirInitMr(const double* taps, int tapsLen, const double* dlyVals,
                                    int upFactor, int upPhase, int downFactor, int downPhase,
                                    FirState* state);
VEK_API void VEK_CALL vekzFirInitMr(const DCplx* taps, int tapsLen, const DCplx* dlyVals,
                                    int upFactor, int upPhase, int downFactor, int downPhase,
                                    FirState* state);
VEK_API void VEK_CALL vekdzFirInitMr(const DCplx* taps, int tapsLen, const double* dlyVals,
                                     int upFactor, int upPhase, int downFactor, int downPhase,
                                     FirState* state);
VEK_API void VEK_CALL vekzdFirInitMr(const double* taps, int tapsLen, const DCplx* dlyVals,
                                     int upFactor, int upPhase, int downFactor, int downPhase,
                                     FirState* state);
/** @} */

/** Releases the buffers of a filter of any type. A record that is not set up is reported. */
VEK_API void VEK_CALL vekFirFree(FirState* state);

/** Copies the tapsLen taps or the delay line in or out. The Set functions take NULL for zeros.
 *  @{ */
VEK_API void VEK_CALL veksFirSetTaps(const float* taps, FirState* state);
VEK_API void VEK_CALL vekcFirSetTaps(const SCplx* taps, FirState* state);
VEK_API void VEK_CALL vekdFirSetTaps(const double* taps, FirState* state);
VEK_API void VEK_CALL vekzFirSetTaps(const DCplx* taps, FirState* state);
VEK_API void VEK_CALL veksFirGetTaps(const FirState* state, float* outTaps);
VEK_API void VEK_CALL vekcFirGetTaps(const FirState* state, SCplx* outTaps);
VEK_API void VEK_CALL vekdFirGetTaps(const FirState* state, double* outTaps);
VEK_API void VEK_CALL vekzFirGetTaps(const FirState* state, DCplx* outTaps);
VEK_API void VEK_CALL veksFirSetDlyl(const float* dlyVals, FirState* state);
VEK_API void VEK_CALL vekcFirSetDlyl(const SCplx* dlyVals, FirState* state);
VEK_API void VEK_CALL vekdFirSetDlyl(const double* dlyVals, FirState* state);
VEK_API void VEK_CALL vekzFirSetDlyl(const DCplx* dlyVals, FirState* state);
VEK_API void VEK_CALL veksFirGetDlyl(const FirState* state, float* outDly);
VEK_API void VEK_CALL vekcFirGetDlyl(const FirState* state, SCplx* outDly);
VEK_API void VEK_CALL vekdFirGetDlyl(const FirState* state, double* outDly);
VEK_API void VEK_CALL vekzFirGetDlyl(const FirState* state, DCplx* outDly);
/** @} */

/** Filters one sample. A multi-rate filter is refused, and a refused call gives zero.
 *  @{ */
VEK_API float VEK_CALL veksFir(FirState* state, float samp);
VEK_API SCplx VEK_CALL vekcFir(FirState* state, SCplx samp);
VEK_API SCplx VEK_CALL vekscFir(FirState* state, float samp);
VEK_API SCplx VEK_CALL vekcsFir(FirState* state, SCplx samp);
VEK_API double VEK_CALL vekdFir(FirState* state, double samp);
VEK_API DCplx VEK_CALL vekzFir(FirState* state, DCplx samp);
VEK_API DCplx VEK_CALL vekdzFir(FirState* state, double samp);
VEK_API DCplx VEK_CALL vekzdFir(FirState* state, DCplx samp);
VEK_API void VEK_CALL vekcFirOut(FirState* state, SCplx samp, SCplx* val);
VEK_API void VEK_CALL vekcsFirOut(FirState* state, SCplx samp, SCplx* val);
VEK_API void VEK_CALL vekscFirOut(FirState* state, float samp, SCplx* val);
/** @} */

/** Filters a block. src and dst must not overlap. Blocks and single samples can be mixed.
 *  @{ */
VEK_API void VEK_CALL veksbFir(FirState* state, const float* src, float* dst, int numIters);
VEK_API void VEK_CALL vekcbFir(FirState* state, const SCplx* src, SCplx* dst, int numIters);
VEK_API void VEK_CALL vekscbFir(FirState* state, const float* src, SCplx* dst, int numIters);
VEK_API void VEK_CALL vekcsbFir(FirState* state, const SCplx* src, SCplx* dst, int numIters);
VEK_API void VEK_CALL vekdbFir(FirState* state, const double* src, double* dst, int numIters);
VEK_API void VEK_CALL vekzbFir(FirState* state, const DCplx* src, DCplx* dst, int numIters);
VEK_API void VEK_CALL vekdzbFir(FirState* state, const double* src, DCplx* dst, int numIters);
VEK_API void VEK_CALL vekzdbFir(FirState* state, const DCplx* src, DCplx* dst, int numIters);
/** @} */

/* ---- 16-bit filters ----
 *
 * They behave as the filters above, except as told here. The float taps, which must be finite, are
 * scaled by the power of two that brings the sum of their magnitudes between 32767/2 and 32767, and
 * rounded: ties to even at the low level and away from zero at the high level. GetTaps returns the
 * rounded values. The sums are exact and cannot overflow.
 *
 * An output is floor(y * 2^-*scaleFactor), wrapped or saturated. Only the three low bits of
 * scaleMode count: the factor is 0 without VEK_FIXED_SCALE or with a NULL scaleFactor, and
 * VEK_AUTO_SCALE overrides the other two. It stores one factor for the call, the least from 0 up at
 * which all outputs fit; except in vekwbFir, it is one more if the largest is -2^m and does not fit
 * unscaled. A NULL scaleFactor is refused only when scaleMode is VEK_AUTO_SCALE alone. */

/** Overwrites the floats in `taps` with the working form, by vekwFirlSetTaps. If that fails, the
 *  record's filterMode is 0.
 *  @{ */
VEK_API void VEK_CALL vekwFirlInit(float* taps, int tapsLen, FirTapState* tapState);
VEK_API void VEK_CALL vekwFirlInitMr(float* taps, int tapsLen, int upFactor, int upPhase,
                                     int downFactor, int downPhase, FirTapState* tapState);
/** @} */

/** Converts the taps in or out. GetTaps into the record's own array makes it floats again; SetTaps
 *  from that array does nothing while it is in working form. A conversion resets the thread's
 *  status to 0. A lack of memory stores VEK_STATUS_OUT_OF_MEMORY without a report, and SetTaps
 *  then leaves filterMode 0.
 *  @{ */
VEK_API void VEK_CALL vekwFirlSetTaps(const float* taps, FirTapState* tapState);
VEK_API void VEK_CALL vekwFirlGetTaps(FirTapState* tapState, float* taps);
/** @} */

/** The working form is oldest first, and all dlyLen values are exchanged: for a single-rate filter
 *  that is tapsLen, of which the last is a scratch slot.
 *  @{ */
VEK_API void VEK_CALL vekwFirlInitDlyl(const FirTapState* tapState, short* dlyl,
                                       FirDlyState* dlyState);
VEK_API void VEK_CALL vekwFirlSetDlyl(const FirTapState* tapState, const short* dlyl,
                                      FirDlyState* dlyState);
VEK_API void VEK_CALL vekwFirlGetDlyl(const FirTapState* tapState, FirDlyState* dlyState,
                                      short* dlyl);
/** @} */

/** Both need both records in working form, and vekwFirl refuses every multi-rate filter. The sums
 *  are shifted left by at most 15 places, which shows when they wrap. vekwbFirl allocates its sums,
 *  and dst may be src.
 *  @{ */
VEK_API short VEK_CALL vekwFirl(FirTapState* tapState, FirDlyState* dlyState, short samp,
                                VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwbFirl(FirTapState* tapState, FirDlyState* dlyState, const short* src,
                                short* dst, int numIters, VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** The high level. A set-up resets the thread's status to 0, and vekFirFree releases it. SetTaps
 *  scales new taps afresh. src and dst must not overlap.
 *  @{ */
VEK_API void VEK_CALL vekwFirInit(const float* taps, int tapsLen, const short* dlyVals,
                                  FirState* state);
VEK_API void VEK_CALL vekwFirInitMr(const float* taps, int tapsLen, const short* dlyVals,
                                    int upFactor, int upPhase, int downFactor, int downPhase,
                                    FirState* state);
VEK_API void VEK_CALL vekwFirSetTaps(const float* taps, FirState* state);
VEK_API void VEK_CALL vekwFirGetTaps(const FirState* state, float* outTaps);
VEK_API void VEK_CALL vekwFirSetDlyl(const short* dlyVals, FirState* state);
VEK_API void VEK_CALL vekwFirGetDlyl(const FirState* state, short* outDly);
VEK_API short VEK_CALL vekwFir(FirState* state, short samp, VekScaleMode scaleMode,
                               int* scaleFactor);
VEK_API void VEK_CALL vekwbFir(FirState* state, const short* src, short* dst, int numIters,
                               VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/* ---- Design ---- */

/** The window of a design. Any other number means no window. */
#define VEK_WIN_BARTLETT 1
#define VEK_WIN_BLACKMAN_OPT 2 /**< With 5 taps it leaves only the centre one. */
#define VEK_WIN_HAMMING 3
#define VEK_WIN_HANN 4

/** Linear-phase taps by the windowed-sinc method. tapsLen is at least 5, and frequencies are
 *  fractions of the sampling rate strictly between 0 and 0.5. A non-zero doNormal brings the
 *  magnitude of the gain to 1, whatever its sign: at 0 for a lowpass or bandstop, at 0.5 for a
 *  highpass, and at the centre of the band for a bandpass. With an even tapsLen the highpass is
 *  antisymmetric and the bandstop has no gain at 0.5.
 *
 *  Success returns 0 and resets the thread's status to 0. A failure is reported under the code that
 *  it returns: VEK_STATUS_NULL_POINTER, _BAD_LENGTH, _BAD_FREQ or _BAD_FREQ_ORDER.
 *  @{ */
VEK_API VekStatus VEK_CALL vekdFirLowpass(double rfreq, double* taps, int tapsLen, int winType,
                                          int doNormal);
VEK_API VekStatus VEK_CALL vekdFirHighpass(double rfreq, double* taps, int tapsLen, int winType,
                                           int doNormal);
VEK_API VekStatus VEK_CALL vekdFirBandpass(double rLowFreq, double rHighFreq, double* taps,
                                           int tapsLen, int winType, int doNormal);
VEK_API VekStatus VEK_CALL vekdFirBandstop(double rLowFreq, double rHighFreq, double* taps,
                                           int tapsLen, int winType, int doNormal);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
