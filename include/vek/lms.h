/** LMS filters: FIR filters that adapt their taps to an error signal.
 *
 *  With x[k] for the input k samples before the newest, an adapting call does two things:
 *
 *      h[k] = (1 - leak) * h[k] + step * err * conj(x[errDly + k])    before the new input enters
 *      y    = sum over k of h[k] * x[k]                               after it has entered
 *
 *  So `err` is the desired minus the actual output of errDly + 1 inputs ago: with errDly 0, that of
 *  the previous call. Nothing checks step and leak, and nothing reports a filter that diverges.
 *  lmsType is stored and has no effect.
 *
 *  A decimating filter takes downFactor inputs for each output, which is that at input number
 *  downPhase among them; 0 <= downPhase < downFactor. x then counts back from that input,
 *  and errDly still counts inputs. The one-sample functions ignore the factor.
 *
 *  The low-level functions (Lmsl) work in arrays that the caller owns. The high-level ones (Lms)
 *  keep their own copies in an LmsState. Where a name has two type letters, the first is that
 *  of the samples and the second that of the taps; errors and outputs are complex if either is.
 *  Such a filter takes the taps and error functions of its taps type and the delay-line functions
 *  of its sample type. Records carry no type tag, so nothing notices a function of the wrong type.
 *
 *  Adapting calls compute in double precision and round each tap as they store it. An SCplx output
 *  is rounded after every term of its sum. An Out form stores its result in *val, and does nothing
 *  but report if val is NULL. A refused call gives 0. */
#ifndef VEK_LMS_H
#define VEK_LMS_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Low level ----
 *
 * Call Init or InitMr, then InitDlyl, then SetDlyl, then filter. Nothing needs to be released, and
 * a record that was never set up is not detected. Of the filters, only bLmslNa looks at filterMode;
 * the others take the arrays as they find them. */

typedef struct LmsTapState {
  void* taps; /**< The caller's array. */
  int tapsLen;
  int upFactor; /**< Always 1. */
  int upPhase;  /**< Always 0. */
  int downFactor;
  int downPhase;
  int isMultiRate;
  int filterMode; /**< 0 from a GetTaps until the next SetTaps, else 1. */
  float leak;
  union {
    float value;
    int q13; /**< 16-bit filters: the step times 8192. */
  } step;
  int errDly;
  int lmsType;
} LmsTapState;

typedef struct LmsDlyState {
  void* dlyl;     /**< The caller's array, newest input first. */
  int dlyLen;     /**< Its length. */
  int filterMode; /**< 0 from a GetDlyl until the next SetDlyl, else 1. */
  int adapt;
} LmsDlyState;

/** Points the record at `taps`, which holds the first taps, adapts in place and must outlive the
 *  record. errDly is at least 0.
 *  @{ */
VEK_API void VEK_CALL veksLmslInit(int lmsType, float* taps, int tapsLen, float step, float leak,
                                   int errDly, LmsTapState* tapState);
VEK_API void VEK_CALL vekdLmslInit(int lmsType, double* taps, int tapsLen, float step, float leak,
                                   int errDly, LmsTapState* tapState);
VEK_API void VEK_CALL vekcLmslInit(int lmsType, SCplx* taps, int tapsLen, float step, float leak,
                                   int errDly, LmsTapState* tapState);
VEK_API void VEK_CALL vekzLmslInit(int lmsType, DCplx* taps, int tapsLen, float step, float leak,
                                   int errDly, LmsTapState* tapState);
VEK_API void VEK_CALL veksLmslInitMr(int lmsType, float* taps, int tapsLen, float step, float leak,
                                     int errDly, int downFactor, int downPhase,
                                     LmsTapState* tapState);
VEK_API void VEK_CALL vekdLmslInitMr(int lmsType, double* taps, int tapsLen, float step, float leak,
                                     int errDly, int downFactor, int downPhase,
                                     LmsTapState* tapState);
VEK_API void VEK_CALL vekcLmslInitMr(int lmsType, SCplx* taps, int tapsLen, float step, float leak,
                                     int errDly, int downFactor, int downPhase,
                                     LmsTapState* tapState);
VEK_API void VEK_CALL vekzLmslInitMr(int lmsType, DCplx* taps, int tapsLen, float step, float leak,
                                     int errDly, int downFactor, int downPhase,
                                     LmsTapState* tapState);
/** @} */

/** Points the record at an array that must outlive it, and that is not cleared. Its length, dlyLen,
 *  is tapsLen, plus errDly unless `adapt` is 0, plus downFactor if that exceeds 1. The adapting
 *  functions refuse a line with `adapt` 0 when errDly > 0.
 *  @{ */
VEK_API void VEK_CALL veksLmslInitDlyl(const LmsTapState* tapState, float* dlyl, int adapt,
                                       LmsDlyState* dlyState);
VEK_API void VEK_CALL vekdLmslInitDlyl(const LmsTapState* tapState, double* dlyl, int adapt,
                                       LmsDlyState* dlyState);
VEK_API void VEK_CALL vekcLmslInitDlyl(const LmsTapState* tapState, SCplx* dlyl, int adapt,
                                       LmsDlyState* dlyState);
VEK_API void VEK_CALL vekzLmslInitDlyl(const LmsTapState* tapState, DCplx* dlyl, int adapt,
                                       LmsDlyState* dlyState);
/** @} */

/** The step and the leak of a floating-point filter of any type.
 *  @{ */
VEK_API float VEK_CALL veksLmslGetStep(const LmsTapState* tapState);
VEK_API void VEK_CALL veksLmslSetStep(float step, LmsTapState* tapState);
VEK_API float VEK_CALL veksLmslGetLeak(const LmsTapState* tapState);
VEK_API void VEK_CALL veksLmslSetLeak(float leak, LmsTapState* tapState);
/** @} */

/** Copies tapsLen taps out or in; SetTaps takes NULL for zeros. After GetTaps into any array,
 *  bLmslNa is refused until the next SetTaps.
 *  @{ */
VEK_API void VEK_CALL veksLmslGetTaps(LmsTapState* tapState, float* taps);
VEK_API void VEK_CALL vekdLmslGetTaps(LmsTapState* tapState, double* taps);
VEK_API void VEK_CALL vekcLmslGetTaps(LmsTapState* tapState, SCplx* taps);
VEK_API void VEK_CALL vekzLmslGetTaps(LmsTapState* tapState, DCplx* taps);
VEK_API void VEK_CALL veksLmslSetTaps(const float* taps, LmsTapState* tapState);
VEK_API void VEK_CALL vekdLmslSetTaps(const double* taps, LmsTapState* tapState);
VEK_API void VEK_CALL vekcLmslSetTaps(const SCplx* taps, LmsTapState* tapState);
VEK_API void VEK_CALL vekzLmslSetTaps(const DCplx* taps, LmsTapState* tapState);
/** @} */

/** Copies the newest dlyLen - 1 inputs out or in, oldest first. The oldest element of the line
 *  stays as it is, although the next update may read it; SetDlyl with NULL zeroes all dlyLen. After
 *  GetDlyl into any array, bLmslNa is refused until the next SetDlyl.
 *
 *  Given the record's own array, both reverse it in place. filterMode alone tells which way round
 *  it is, even if the last GetDlyl went elsewhere: GetDlyl with filterMode 0 and SetDlyl with 1 do
 *  nothing but store VEK_STATUS_INTERNAL_ERROR, without a report.
 *  @{ */
VEK_API void VEK_CALL veksLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState,
                                      float* dlyl);
VEK_API void VEK_CALL vekdLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState,
                                      double* dlyl);
VEK_API void VEK_CALL vekcLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState,
                                      SCplx* dlyl);
VEK_API void VEK_CALL vekzLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState,
                                      DCplx* dlyl);
VEK_API void VEK_CALL veksLmslSetDlyl(const LmsTapState* tapState, const float* dlyl,
                                      LmsDlyState* dlyState);
VEK_API void VEK_CALL vekdLmslSetDlyl(const LmsTapState* tapState, const double* dlyl,
                                      LmsDlyState* dlyState);
VEK_API void VEK_CALL vekcLmslSetDlyl(const LmsTapState* tapState, const SCplx* dlyl,
                                      LmsDlyState* dlyState);
VEK_API void VEK_CALL vekzLmslSetDlyl(const LmsTapState* tapState, const DCplx* dlyl,
                                      LmsDlyState* dlyState);
/** @} */

/** Adapts to `err`, then filters one sample. A step of 0 or less skips the update, leak included,
 *  except that veksLmsl skips it for +0.0 alone.
 *  @{ */
VEK_API float VEK_CALL veksLmsl(LmsTapState* tapState, LmsDlyState* dlyState, float samp,
                                float err);
VEK_API double VEK_CALL vekdLmsl(LmsTapState* tapState, LmsDlyState* dlyState, double samp,
                                 double err);
VEK_API SCplx VEK_CALL vekcLmsl(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp,
                                SCplx err);
VEK_API DCplx VEK_CALL vekzLmsl(LmsTapState* tapState, LmsDlyState* dlyState, DCplx samp,
                                DCplx err);
VEK_API SCplx VEK_CALL vekscLmsl(LmsTapState* tapState, LmsDlyState* dlyState, float samp,
                                 SCplx err);
VEK_API DCplx VEK_CALL vekdzLmsl(LmsTapState* tapState, LmsDlyState* dlyState, double samp,
                                 DCplx err);
VEK_API void VEK_CALL vekcLmslOut(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp,
                                  SCplx err, SCplx* val);
VEK_API void VEK_CALL vekscLmslOut(LmsTapState* tapState, LmsDlyState* dlyState, float samp,
                                   SCplx err, SCplx* val);
/** @} */

/** Adapts to `err`, then takes downFactor inputs from src and gives one output. A step of 0 or less
 *  skips the update, leak included.
 *  @{ */
VEK_API float VEK_CALL veksbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                                 float err);
VEK_API double VEK_CALL vekdbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const double* src,
                                  double err);
VEK_API SCplx VEK_CALL vekcbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const SCplx* src,
                                 SCplx err);
VEK_API DCplx VEK_CALL vekzbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const DCplx* src,
                                 DCplx err);
VEK_API SCplx VEK_CALL vekscbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                                  SCplx err);
VEK_API DCplx VEK_CALL vekdzbLmsl(LmsTapState* tapState, LmsDlyState* dlyState, const double* src,
                                  DCplx err);
VEK_API void VEK_CALL vekcbLmslOut(LmsTapState* tapState, LmsDlyState* dlyState, const SCplx* src,
                                   SCplx err, SCplx* val);
VEK_API void VEK_CALL vekscbLmslOut(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                                    SCplx err, SCplx* val);
/** @} */

/** Filters one sample without adapting, as Firl does. Such calls may alternate with adapting ones.
 *  @{ */
VEK_API float VEK_CALL veksLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, float samp);
VEK_API double VEK_CALL vekdLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, double samp);
VEK_API SCplx VEK_CALL vekcLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp);
VEK_API DCplx VEK_CALL vekzLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, DCplx samp);
VEK_API SCplx VEK_CALL vekscLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, float samp);
VEK_API SCplx VEK_CALL vekcsLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp);
VEK_API DCplx VEK_CALL vekdzLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, double samp);
VEK_API DCplx VEK_CALL vekzdLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, DCplx samp);
VEK_API void VEK_CALL vekcLmslNaOut(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp,
                                    SCplx* val);
VEK_API void VEK_CALL vekscLmslNaOut(LmsTapState* tapState, LmsDlyState* dlyState, float samp,
                                     SCplx* val);
VEK_API void VEK_CALL vekcsLmslNaOut(LmsTapState* tapState, LmsDlyState* dlyState, SCplx samp,
                                     SCplx* val);
/** @} */

/** Filters numIters * downFactor inputs into numIters outputs without adapting, as bFirl does. src
 *  and dst must not overlap. A record with filterMode 0 is refused under the name of bFirl.
 *  @{ */
VEK_API void VEK_CALL veksbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                                  float* dst, int numIters);
VEK_API void VEK_CALL vekdbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const double* src,
                                  double* dst, int numIters);
VEK_API void VEK_CALL vekcbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const SCplx* src,
                                  SCplx* dst, int numIters);
VEK_API void VEK_CALL vekzbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const DCplx* src,
                                  DCplx* dst, int numIters);
VEK_API void VEK_CALL vekscbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const float* src,
                                   SCplx* dst, int numIters);
VEK_API void VEK_CALL vekcsbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const SCplx* src,
                                   SCplx* dst, int numIters);
VEK_API void VEK_CALL vekdzbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const double* src,
                                   DCplx* dst, int numIters);
VEK_API void VEK_CALL vekzdbLmslNa(LmsTapState* tapState, LmsDlyState* dlyState, const DCplx* src,
                                   DCplx* dst, int numIters);
/** @} */

/* ---- Low level, 16 bits ----
 *
 * A single-rate filter without leak. Its taps and its step are 32-bit Q13 numbers: the value times
 * 8192, truncated and saturated, with 0 for a NaN. So a step below 1/8192 never adapts. */

/** As veksLmslInit, but the floats in `taps` are overwritten with their Q13 values. */
VEK_API void VEK_CALL vekwLmslInit(int lmsType, float* taps, int tapsLen, float step, int errDly,
                                   LmsTapState* tapState);

/** As the float forms, for a line of tapsLen + errDly samples.
 *  @{ */
VEK_API void VEK_CALL vekwLmslInitDlyl(const LmsTapState* tapState, short* dlyl,
                                       LmsDlyState* dlyState);
VEK_API void VEK_CALL vekwLmslSetDlyl(const LmsTapState* tapState, const short* dlyl,
                                      LmsDlyState* dlyState);
VEK_API void VEK_CALL vekwLmslGetDlyl(const LmsTapState* tapState, LmsDlyState* dlyState,
                                      short* dlyl);
/** @} */

/** Converts tapsLen taps in or out; SetTaps takes NULL for zeros. Given the record's own array,
 *  both convert it in place. filterMode alone tells whether it holds floats, even if the last
 *  GetTaps went elsewhere: GetTaps with filterMode 0 and SetTaps with 1 do nothing but store
 *  VEK_STATUS_INTERNAL_ERROR, without a report.
 *  @{ */
VEK_API void VEK_CALL vekwLmslSetTaps(const float* taps, LmsTapState* tapState);
VEK_API void VEK_CALL vekwLmslGetTaps(LmsTapState* tapState, float* taps);
/** @} */

/** Adapts to `err`, then filters one sample. With the Q13 taps t and step s, and sat for the clamp
 *  to 16 bits:
 *
 *      t[k] += sat(err * s) * x[errDly + k]
 *      y     = sat((4096 + sum over k of sat(t[k]) * x[k]) >> 13)
 *
 *  Everything else wraps at 32 bits. The update is not scaled down, so the filter converges only on
 *  small signals, and a tap acts as at most 4 in magnitude. With one tap and errDly 0, only y is
 *  clamped. */
VEK_API short VEK_CALL vekwLmsl(LmsTapState* tapState, LmsDlyState* dlyState, short samp,
                                short err);

/** The step, converted from and to Q13.
 *  @{ */
VEK_API float VEK_CALL vekwLmslGetStep(const LmsTapState* tapState);
VEK_API void VEK_CALL vekwLmslSetStep(float step, LmsTapState* tapState);
/** @} */

/* ---- High level ----
 *
 * Call Init or InitMr, then filter, then vekLmsFree. A state that was never set up is not
 * detected. */

typedef struct LmsState {
  LmsTapState tapState;
  LmsDlyState dlyState;
  union {
    DCplx z;
    SCplx c;
    double d;
    float s;
  } errVal; /**< The error that the next LmsDes applies. */
} LmsState;

/** Copies tapsLen taps and the dlyLen - 1 newest inputs, oldest first; NULL stands for zeros.
 *  dlyLen is tapsLen + errDly for Init, and downFactor more for InitMr, even with a factor of 1.
 *
 *  The buffers of an earlier set-up are not released: call vekLmsFree first. A bad argument leaves
 *  the state as it was, and a lack of memory leaves it released.
 *  @{ */
VEK_API void VEK_CALL veksLmsInit(int lmsType, const float* taps, int tapsLen, const float* dlyl,
                                  float step, float leak, int errDly, LmsState* state);
VEK_API void VEK_CALL vekdLmsInit(int lmsType, const double* taps, int tapsLen, const double* dlyl,
                                  float step, float leak, int errDly, LmsState* state);
VEK_API void VEK_CALL vekcLmsInit(int lmsType, const SCplx* taps, int tapsLen, const SCplx* dlyl,
                                  float step, float leak, int errDly, LmsState* state);
VEK_API void VEK_CALL vekzLmsInit(int lmsType, const DCplx* taps, int tapsLen, const DCplx* dlyl,
                                  float step, float leak, int errDly, LmsState* state);
VEK_API void VEK_CALL vekscLmsInit(int lmsType, const SCplx* taps, int tapsLen, const float* dlyl,
                                   float step, float leak, int errDly, LmsState* state);
VEK_API void VEK_CALL vekdzLmsInit(int lmsType, const DCplx* taps, int tapsLen, const double* dlyl,
                                   float step, float leak, int errDly, LmsState* state);
VEK_API void VEK_CALL veksLmsInitMr(int lmsType, const float* taps, int tapsLen, const float* dlyl,
                                    float step, float leak, int errDly, int downFactor,
                                    int downPhase, LmsState* state);
VEK_API void VEK_CALL vekdLmsInitMr(int lmsType, const double* taps, int tapsLen,
                                    const double* dlyl, float step, float leak, int errDly,
                                    int downFactor, int downPhase, LmsState* state);
VEK_API void VEK_CALL vekcLmsInitMr(int lmsType, const SCplx* taps, int tapsLen, const SCplx* dlyl,
                                    float step, float leak, int errDly, int downFactor,
                                    int downPhase, LmsState* state);
VEK_API void VEK_CALL vekzLmsInitMr(int lmsType, const DCplx* taps, int tapsLen, const DCplx* dlyl,
                                    float step, float leak, int errDly, int downFactor,
                                    int downPhase, LmsState* state);
VEK_API void VEK_CALL vekscLmsInitMr(int lmsType, const SCplx* taps, int tapsLen, const float* dlyl,
                                     float step, float leak, int errDly, int downFactor,
                                     int downPhase, LmsState* state);
VEK_API void VEK_CALL vekdzLmsInitMr(int lmsType, const DCplx* taps, int tapsLen,
                                     const double* dlyl, float step, float leak, int errDly,
                                     int downFactor, int downPhase, LmsState* state);
/** @} */

/** Releases the buffers. NULL and a state that is already released are ignored. */
VEK_API void VEK_CALL vekLmsFree(LmsState* state);

/** As the low-level forms. A Get stops the filter: it is refused until the matching Set has been
 *  called. A released state is refused.
 *  @{ */
VEK_API void VEK_CALL veksLmsGetTaps(LmsState* state, float* taps);
VEK_API void VEK_CALL vekdLmsGetTaps(LmsState* state, double* taps);
VEK_API void VEK_CALL vekcLmsGetTaps(LmsState* state, SCplx* taps);
VEK_API void VEK_CALL vekzLmsGetTaps(LmsState* state, DCplx* taps);
VEK_API void VEK_CALL veksLmsSetTaps(const float* taps, LmsState* state);
VEK_API void VEK_CALL vekdLmsSetTaps(const double* taps, LmsState* state);
VEK_API void VEK_CALL vekcLmsSetTaps(const SCplx* taps, LmsState* state);
VEK_API void VEK_CALL vekzLmsSetTaps(const DCplx* taps, LmsState* state);
VEK_API void VEK_CALL veksLmsGetDlyl(LmsState* state, float* dlyl);
VEK_API void VEK_CALL vekdLmsGetDlyl(LmsState* state, double* dlyl);
VEK_API void VEK_CALL vekcLmsGetDlyl(LmsState* state, SCplx* dlyl);
VEK_API void VEK_CALL vekzLmsGetDlyl(LmsState* state, DCplx* dlyl);
VEK_API void VEK_CALL veksLmsSetDlyl(const float* dlyl, LmsState* state);
VEK_API void VEK_CALL vekdLmsSetDlyl(const double* dlyl, LmsState* state);
VEK_API void VEK_CALL vekcLmsSetDlyl(const SCplx* dlyl, LmsState* state);
VEK_API void VEK_CALL vekzLmsSetDlyl(const DCplx* dlyl, LmsState* state);
/** @} */

/** The step and the leak of a filter of any type. A NULL state gives 0 and is not reported.
 *  @{ */
VEK_API float VEK_CALL veksLmsGetStep(const LmsState* state);
VEK_API void VEK_CALL veksLmsSetStep(float step, LmsState* state);
VEK_API float VEK_CALL veksLmsGetLeak(const LmsState* state);
VEK_API void VEK_CALL veksLmsSetLeak(float leak, LmsState* state);
/** @} */

/** Lmsl and bLmsl on the state. They neither use nor change its stored error.
 *  @{ */
VEK_API float VEK_CALL veksLms(LmsState* state, float samp, float err);
VEK_API double VEK_CALL vekdLms(LmsState* state, double samp, double err);
VEK_API SCplx VEK_CALL vekcLms(LmsState* state, SCplx samp, SCplx err);
VEK_API DCplx VEK_CALL vekzLms(LmsState* state, DCplx samp, DCplx err);
VEK_API SCplx VEK_CALL vekscLms(LmsState* state, float samp, SCplx err);
VEK_API DCplx VEK_CALL vekdzLms(LmsState* state, double samp, DCplx err);
VEK_API float VEK_CALL veksbLms(LmsState* state, const float* src, float err);
VEK_API double VEK_CALL vekdbLms(LmsState* state, const double* src, double err);
VEK_API SCplx VEK_CALL vekcbLms(LmsState* state, const SCplx* src, SCplx err);
VEK_API DCplx VEK_CALL vekzbLms(LmsState* state, const DCplx* src, DCplx err);
VEK_API SCplx VEK_CALL vekscbLms(LmsState* state, const float* src, SCplx err);
VEK_API DCplx VEK_CALL vekdzbLms(LmsState* state, const double* src, DCplx err);
VEK_API void VEK_CALL vekcLmsOut(LmsState* state, SCplx samp, SCplx err, SCplx* val);
VEK_API void VEK_CALL vekscLmsOut(LmsState* state, float samp, SCplx err, SCplx* val);
VEK_API void VEK_CALL vekcbLmsOut(LmsState* state, const SCplx* src, SCplx err, SCplx* val);
VEK_API void VEK_CALL vekscbLmsOut(LmsState* state, const float* src, SCplx err, SCplx* val);
/** @} */

/** Adapts to the stored error, filters one sample, and stores des minus the output for the next
 *  call. The update and the leak act whatever the step is. errDly delays the inputs of the update
 *  but not the error.
 *  @{ */
VEK_API float VEK_CALL veksLmsDes(LmsState* state, float samp, float des);
VEK_API double VEK_CALL vekdLmsDes(LmsState* state, double samp, double des);
VEK_API SCplx VEK_CALL vekcLmsDes(LmsState* state, SCplx samp, SCplx des);
VEK_API DCplx VEK_CALL vekzLmsDes(LmsState* state, DCplx samp, DCplx des);
VEK_API SCplx VEK_CALL vekscLmsDes(LmsState* state, float samp, SCplx des);
VEK_API DCplx VEK_CALL vekdzLmsDes(LmsState* state, double samp, DCplx des);
VEK_API void VEK_CALL vekcLmsDesOut(LmsState* state, SCplx samp, SCplx des, SCplx* val);
VEK_API void VEK_CALL vekscLmsDesOut(LmsState* state, float samp, SCplx des, SCplx* val);
/** @} */

/** As LmsDes, for numIters * downFactor inputs and numIters desired values and outputs. dst may be
 *  des, or src if their types agree. veksbLmsDes carries the error in double precision within a
 *  call, so cutting a signal into other blocks may change the rounding.
 *  @{ */
VEK_API void VEK_CALL veksbLmsDes(LmsState* state, const float* src, const float* des, float* dst,
                                  int numIters);
VEK_API void VEK_CALL vekdbLmsDes(LmsState* state, const double* src, const double* des,
                                  double* dst, int numIters);
VEK_API void VEK_CALL vekcbLmsDes(LmsState* state, const SCplx* src, const SCplx* des, SCplx* dst,
                                  int numIters);
VEK_API void VEK_CALL vekzbLmsDes(LmsState* state, const DCplx* src, const DCplx* des, DCplx* dst,
                                  int numIters);
VEK_API void VEK_CALL vekscbLmsDes(LmsState* state, const float* src, const SCplx* des, SCplx* dst,
                                   int numIters);
VEK_API void VEK_CALL vekdzbLmsDes(LmsState* state, const double* src, const DCplx* des, DCplx* dst,
                                   int numIters);
/** @} */

/** The stored error, which is 0 after a set-up.
 *  @{ */
VEK_API float VEK_CALL veksLmsGetErrVal(const LmsState* state);
VEK_API double VEK_CALL vekdLmsGetErrVal(const LmsState* state);
VEK_API SCplx VEK_CALL vekcLmsGetErrVal(const LmsState* state);
VEK_API DCplx VEK_CALL vekzLmsGetErrVal(const LmsState* state);
VEK_API void VEK_CALL veksLmsSetErrVal(float errVal, LmsState* state);
VEK_API void VEK_CALL vekdLmsSetErrVal(double errVal, LmsState* state);
VEK_API void VEK_CALL vekcLmsSetErrVal(SCplx errVal, LmsState* state);
VEK_API void VEK_CALL vekzLmsSetErrVal(DCplx errVal, LmsState* state);
VEK_API void VEK_CALL vekcLmsGetErrValOut(const LmsState* state, SCplx* val);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
