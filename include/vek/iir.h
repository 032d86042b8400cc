/** IIR filters, of any order or as cascades of biquads.
 *
 *  A filter of order N >= 0 is given as 2N + 2 coefficients, b0 ... bN and then a0 ... aN:
 *
 *      H(z) = (b0 + b1 z^-1 + ... + bN z^-N) / (a0 + a1 z^-1 + ... + aN z^-N)
 *
 *  A cascade (`Bq`) of Q >= 1 biquads is given as b0, b1, b2, a0, a1, a2 for each quad in turn.
 *  Every a0, and the b0 of every quad, must be other than zero; a part that is NaN counts as zero.
 *
 *  Of two type letters the first is that of the samples and the second that of the coefficients.
 *  The outputs and the delay line are complex if either is. The `Iir` functions keep a filter in
 *  memory of their own; the `Iirl` functions work on the caller's arrays. */
#ifndef VEK_IIR_H
#define VEK_IIR_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The coefficients of a filter. Filtering only reads them, so delay lines may share a record. */
typedef struct IirTapState {
  int len;       /**< The elements of the delay line: N, or 2Q. */
  void* taps;    /**< The coefficients, in working form. */
  int iirType;   /**< As given to the set-up. */
  int form;      /**< 0 order form, 2 biquads; 1 and 3 the same with tables. Others are invalid. */
  int fractBits; /**< Those of the coefficients, in the 16-bit order form only. */
} IirTapState;

/** The delay line of a filter. */
typedef struct IirDlyState {
  void* dlyl; /**< `len` elements; may be null if there are none. */
} IirDlyState;

/** A filter that owns its memory. Zero it before its first set-up: a marker that happens to be
 *  31725 makes it count as initialised. */
typedef struct IirState {
  IirTapState tapState;
  IirDlyState dlyState;
  int marker;
} IirState;

/* ---- Floating-point filters that own their memory ---- */

/** Sets up a filter with a zeroed delay line and a copy of tapVals. iirType is 0 or 1, which mean
 *  the same. A state that is initialised already is refused; a failure leaves nothing allocated.
 *  @{ */
VEK_API void VEK_CALL veksIirInit(int iirType, const float* tapVals, int order, IirState* statePtr);
VEK_API void VEK_CALL vekdIirInit(int iirType, const double* tapVals, int order,
                                  IirState* statePtr);
VEK_API void VEK_CALL vekcIirInit(int iirType, const SCplx* tapVals, int order, IirState* statePtr);
VEK_API void VEK_CALL vekzIirInit(int iirType, const DCplx* tapVals, int order, IirState* statePtr);
VEK_API void VEK_CALL vekscIirInit(int iirType, const SCplx* tapVals, int order,
                                   IirState* statePtr);
VEK_API void VEK_CALL vekcsIirInit(int iirType, const float* tapVals, int order,
                                   IirState* statePtr);
VEK_API void VEK_CALL vekdzIirInit(int iirType, const DCplx* tapVals, int order,
                                   IirState* statePtr);
VEK_API void VEK_CALL vekzdIirInit(int iirType, const double* tapVals, int order,
                                   IirState* statePtr);
VEK_API void VEK_CALL veksIirInitBq(int iirType, const float* tapVals, int numQuads,
                                    IirState* statePtr);
VEK_API void VEK_CALL vekdIirInitBq(int iirType, const double* tapVals, int numQuads,
                                    IirState* statePtr);
VEK_API void VEK_CALL vekcIirInitBq(int iirType, const SCplx* tapVals, int numQuads,
                                    IirState* statePtr);
VEK_API void VEK_CALL vekzIirInitBq(int iirType, const DCplx* tapVals, int numQuads,
                                    IirState* statePtr);
VEK_API void VEK_CALL vekscIirInitBq(int iirType, const SCplx* tapVals, int numQuads,
                                     IirState* statePtr);
VEK_API void VEK_CALL vekcsIirInitBq(int iirType, const float* tapVals, int numQuads,
                                     IirState* statePtr);
VEK_API void VEK_CALL vekdzIirInitBq(int iirType, const DCplx* tapVals, int numQuads,
                                     IirState* statePtr);
VEK_API void VEK_CALL vekzdIirInitBq(int iirType, const double* tapVals, int numQuads,
                                     IirState* statePtr);
/** @} */

/** Releases the memory of a filter of any type, 16-bit ones included. */
VEK_API void VEK_CALL vekIirFree(IirState* statePtr);

/** Filters one sample. A refused call gives 0.
 *  @{ */
VEK_API float VEK_CALL veksIir(IirState* statePtr, float samp);
VEK_API double VEK_CALL vekdIir(IirState* statePtr, double samp);
VEK_API SCplx VEK_CALL vekcIir(IirState* statePtr, SCplx samp);
VEK_API DCplx VEK_CALL vekzIir(IirState* statePtr, DCplx samp);
VEK_API SCplx VEK_CALL vekscIir(IirState* statePtr, float samp);
VEK_API SCplx VEK_CALL vekcsIir(IirState* statePtr, SCplx samp);
VEK_API DCplx VEK_CALL vekdzIir(IirState* statePtr, double samp);
VEK_API DCplx VEK_CALL vekzdIir(IirState* statePtr, DCplx samp);
VEK_API void VEK_CALL vekcIirOut(IirState* statePtr, SCplx samp, SCplx* val);
VEK_API void VEK_CALL vekscIirOut(IirState* statePtr, float samp, SCplx* val);
VEK_API void VEK_CALL vekcsIirOut(IirState* statePtr, SCplx samp, SCplx* val);
/** @} */

/** Filters numIters >= 0 samples, in place if input and output have one type. Samples are taken
 *  two or four at a time, so the last bits of the outputs depend on how a signal is cut into
 *  blocks. If the thread's status is not 0 afterwards a Backtrace is reported, even when an earlier
 *  call left that status and the outputs are right.
 *  @{ */
VEK_API void VEK_CALL veksbIir(IirState* statePtr, const float* inSamps, float* outSamps,
                               int numIters);
VEK_API void VEK_CALL vekdbIir(IirState* statePtr, const double* inSamps, double* outSamps,
                               int numIters);
VEK_API void VEK_CALL vekcbIir(IirState* statePtr, const SCplx* inSamps, SCplx* outSamps,
                               int numIters);
VEK_API void VEK_CALL vekzbIir(IirState* statePtr, const DCplx* inSamps, DCplx* outSamps,
                               int numIters);
VEK_API void VEK_CALL vekscbIir(IirState* statePtr, const float* inSamps, SCplx* outSamps,
                                int numIters);
VEK_API void VEK_CALL vekcsbIir(IirState* statePtr, const SCplx* inSamps, SCplx* outSamps,
                                int numIters);
VEK_API void VEK_CALL vekdzbIir(IirState* statePtr, const double* inSamps, DCplx* outSamps,
                                int numIters);
VEK_API void VEK_CALL vekzdbIir(IirState* statePtr, const DCplx* inSamps, DCplx* outSamps,
                                int numIters);
/** @} */

/* ---- Floating-point filters on the caller's arrays ---- */

/** Sets up a taps record. With iirType 0 or 1 the coefficients are normalised in place, and the
 *  array must last as long as the record. It then starts with
 *
 *      order form: b0 ... bN, a1 ... aN, all divided by a0
 *      biquads:    the product of all b0/a0, then a1/a0, a2/a0, b1/b0, b2/b0 for each quad
 *
 *  With iirType 2, `taps` is the address of the caller's pointer to the array, cast to its type:
 *
 *  - The d and z forms hand the array to the record and set the caller's pointer to null. Whoever
 *    owns the record releases tapStPtr->taps, even after a zero coefficient was refused.
 *  - The s and c forms only read the array. They overwrite the caller's pointer with a new block,
 *    to be released with vekFree, that also holds tables for filtering in single precision; other
 *    records are filtered in double precision. A zero coefficient or a lack of memory sets the
 *    caller's pointer to null.
 *
 *  A record whose set-up was refused for a zero coefficient may pass for initialised, but is of no
 *  use.
 *  @{ */
VEK_API void VEK_CALL veksIirlInit(int iirType, float* taps, int order, IirTapState* tapStPtr);
VEK_API void VEK_CALL vekdIirlInit(int iirType, double* taps, int order, IirTapState* tapStPtr);
VEK_API void VEK_CALL vekcIirlInit(int iirType, SCplx* taps, int order, IirTapState* tapStPtr);
VEK_API void VEK_CALL vekzIirlInit(int iirType, DCplx* taps, int order, IirTapState* tapStPtr);
VEK_API void VEK_CALL veksIirlInitBq(int iirType, float* taps, int numQuads, IirTapState* tapStPtr);
VEK_API void VEK_CALL vekdIirlInitBq(int iirType, double* taps, int numQuads,
                                     IirTapState* tapStPtr);
VEK_API void VEK_CALL vekcIirlInitBq(int iirType, SCplx* taps, int numQuads, IirTapState* tapStPtr);
VEK_API void VEK_CALL vekzIirlInitBq(int iirType, DCplx* taps, int numQuads, IirTapState* tapStPtr);
/** @} */

/** Zeroes tapStPtr->len elements of dlyl and makes them the delay line. Its type is that of the
 *  filter's outputs.
 *  @{ */
VEK_API void VEK_CALL veksIirlInitDlyl(const IirTapState* tapStPtr, float* dlyl,
                                       IirDlyState* dlyStPtr);
VEK_API void VEK_CALL vekdIirlInitDlyl(const IirTapState* tapStPtr, double* dlyl,
                                       IirDlyState* dlyStPtr);
VEK_API void VEK_CALL vekcIirlInitDlyl(const IirTapState* tapStPtr, SCplx* dlyl,
                                       IirDlyState* dlyStPtr);
VEK_API void VEK_CALL vekzIirlInitDlyl(const IirTapState* tapStPtr, DCplx* dlyl,
                                       IirDlyState* dlyStPtr);
/** @} */

/** Filters one sample. A refused call gives 0.
 *  @{ */
VEK_API float VEK_CALL veksIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, float samp);
VEK_API double VEK_CALL vekdIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, double samp);
VEK_API SCplx VEK_CALL vekcIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, SCplx samp);
VEK_API DCplx VEK_CALL vekzIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, DCplx samp);
VEK_API SCplx VEK_CALL vekscIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, float samp);
VEK_API SCplx VEK_CALL vekcsIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, SCplx samp);
VEK_API DCplx VEK_CALL vekdzIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, double samp);
VEK_API DCplx VEK_CALL vekzdIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, DCplx samp);
VEK_API void VEK_CALL vekcIirlOut(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, SCplx samp,
                                  SCplx* val);
VEK_API void VEK_CALL vekscIirlOut(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, float samp,
                                   SCplx* val);
VEK_API void VEK_CALL vekcsIirlOut(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, SCplx samp,
                                   SCplx* val);
/** @} */

/** Filters numIters >= 0 samples, in place if input and output have one type. The last bits of the
 *  outputs depend on how a signal is cut into blocks.
 *  @{ */
VEK_API void VEK_CALL veksbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                const float* inSamps, float* outSamps, int numIters);
VEK_API void VEK_CALL vekdbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                const double* inSamps, double* outSamps, int numIters);
VEK_API void VEK_CALL vekcbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                const SCplx* inSamps, SCplx* outSamps, int numIters);
VEK_API void VEK_CALL vekzbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                const DCplx* inSamps, DCplx* outSamps, int numIters);
VEK_API void VEK_CALL vekscbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                 const float* inSamps, SCplx* outSamps, int numIters);
VEK_API void VEK_CALL vekcsbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                 const SCplx* inSamps, SCplx* outSamps, int numIters);
VEK_API void VEK_CALL vekdzbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                 const double* inSamps, DCplx* outSamps, int numIters);
VEK_API void VEK_CALL vekzdbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                 const DCplx* inSamps, DCplx* outSamps, int numIters);
/** @} */

/* ---- 16-bit filters ---- */

/** Sets up a taps record from float coefficients, which are overwritten with a table of 16-bit
 *  ones that have k fraction bits. iirType is as for vekdIirlInit. Success sets the thread's status
 *  to 0; a failure after the argument checks leaves a record that every function refuses.
 *
 *  In the order form, k is the most at which the magnitudes of the normalised coefficients sum to
 *  less than 32767. If that is not in 0 ... 15 (a sum below 0.5 or above 32767, or one that is not
 *  finite), veksbFloatToFix reports "Invalid fractBits" and the set-up fails. The `Gain` form
 *  multiplies the numerator by gain >= 0, and adds 16 - inBits to k as far as the largest
 *  coefficient allows, for samples that use only inBits bits. inBits is not checked.
 *
 *  For biquads, k is the most, up to 15, at which every value fits; values beyond 32767 are
 *  refused. The overall gain has the same k, so that of a narrow lowpass can round to 0.
 *  @{ */
VEK_API void VEK_CALL vekwIirlInit(int iirType, float* taps, int order, IirTapState* tapStPtr);
VEK_API void VEK_CALL vekwIirlInitGain(int iirType, float* taps, int order, IirTapState* tapStPtr,
                                       float gain, int inBits);
VEK_API void VEK_CALL vekwIirlInitBq(int iirType, float* taps, int numQuads, IirTapState* tapStPtr);
/** @} */

/** Zeroes tapStPtr->len words of dlyl and makes them the delay line. */
VEK_API void VEK_CALL vekwIirlInitDlyl(const IirTapState* tapStPtr, int* dlyl,
                                       IirDlyState* dlyStPtr);

/** Filters one sample, or numIters >= 1 of them, in place if wanted. A refused vekwIirl gives -10
 *  for a null record and otherwise 0. A null scaleFactor counts as 0. Sums wrap at 32 bits, and no
 *  overflow is reported. Automatic scaling of a high order, and long blocks or cascades in floating
 *  point, need temporary memory; if there is none, that is reported and nothing is written.
 *
 *  Order form:
 *  - Outputs are rounded down (but to nearest by vekwIirl at order 0, when no positive factor is
 *    given), and saturate in every mode. The saturated output is what is fed back.
 *  - A fixed factor is applied by dropping bits of the coefficients, which costs precision.
 *  - VEK_AUTO_SCALE shifts the samples and the delay line right until no output exceeds 32767 in
 *    magnitude, and stores the shift. The state between calls is kept at true scale, and is limited
 *    to 32 bits there. Modes above 4 scale automatically in vekwbIirl, but not in vekwIirl.
 *
 *  Biquads:
 *  - VEK_WRAP computes in integers, at half scale. Outputs are even, and an overflow gives -2 or 0.
 *    The state of a quad wraps when its inner value reaches 2^18.
 *  - Other modes compute in floating point, truncate toward zero, and set the thread's status to 0.
 *    Modes above 4 wrap.
 *  - The delay line holds integers for VEK_WRAP and floats otherwise. Initialise it again before
 *    changing from one to the other.
 *  @{ */
VEK_API short VEK_CALL vekwIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, short samp,
                                VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
                                const short* inSamps, short* outSamps, int numIters,
                                VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** The same filters with memory of their own, as for veksIirInit. tapVals is only read.
 *  @{ */
VEK_API void VEK_CALL vekwIirInit(int iirType, const float* tapVals, int order, IirState* statePtr);
VEK_API void VEK_CALL vekwIirInitGain(int iirType, const float* tapVals, int order,
                                      IirState* statePtr, float gain, int inBits);
VEK_API void VEK_CALL vekwIirInitBq(int iirType, const float* tapVals, int numQuads,
                                    IirState* statePtr);
VEK_API short VEK_CALL vekwIir(IirState* statePtr, short samp, VekScaleMode scaleMode,
                               int* scaleFactor);
VEK_API void VEK_CALL vekwbIir(IirState* statePtr, const short* inSamps, short* outSamps,
                               int numIters, VekScaleMode scaleMode, int* scaleFactor);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
