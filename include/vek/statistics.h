/** Sums, means, standard deviations, extrema, norms and normalisation.
 *
 *  A length is at least 1. After a bad argument a function that returns a value returns 0, unless
 *  it says otherwise, and one that returns a status returns the thread's, which is normally
 *  VEK_STATUS_BAD_ARGUMENT. Overflow, infinities and NaNs are never reported. */
#ifndef VEK_STATISTICS_H
#define VEK_STATISTICS_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Sums and means ---- */

/** The sum of the elements. Floats are added in single precision within blocks of 32768, and the
 *  blocks in double; the last bits depend on the array's alignment. A sum of doubles overflows only
 *  if the result does.
 *  @{ */
VEK_API float VEK_CALL veksSum(const float* src, int n);
VEK_API double VEK_CALL vekdSum(const double* src, int n);
VEK_API VekStatus VEK_CALL vekcSum(const SCplx* src, int n, SCplx* sum);
VEK_API VekStatus VEK_CALL vekzSum(const DCplx* src, int n, DCplx* sum);
/** @} */

/** The exact sum of 16-bit elements, times 2^-*scaleFactor, in 32 bits. The mode is read as flags.
 *
 *  VEK_FIXED_SCALE applies any factor and truncates toward zero; the result then wraps, or with
 *  VEK_SATURATE is clamped. VEK_AUTO_SCALE stores the smallest factor from 0 up at which the sum,
 *  or both parts of it, fits, and rounds down. The two exclude each other and need scaleFactor.
 *  @{ */
VEK_API int VEK_CALL vekwSum(const short* src, int n, VekScaleMode scaleMode, int* scaleFactor);
VEK_API VekStatus VEK_CALL vekvSum(const WCplx* src, int n, ICplx* sum, VekScaleMode scaleMode,
                                   int* scaleFactor);
/** @} */

/** The sum, formed as above, over len. The complex forms multiply by 1 / len.
 *  @{ */
VEK_API float VEK_CALL veksMean(const float* vec, int len);
VEK_API double VEK_CALL vekdMean(const double* vec, int len);
VEK_API VekStatus VEK_CALL vekcMean(const SCplx* vec, int len, SCplx* mean);
VEK_API VekStatus VEK_CALL vekzMean(const DCplx* vec, int len, DCplx* mean);
/** @} */

/** The exact sum over len, truncated toward zero.
 *  @{ */
VEK_API short VEK_CALL vekwMean(const short* vec, int len);
VEK_API VekStatus VEK_CALL vekvMean(const WCplx* vec, int len, WCplx* mean);
/** @} */

/* ---- Standard deviation ---- */

/** sqrt(sum of (vec[i] - mean)^2 / (len - 1)), computed in double. A constant array gives exactly
 *  0, and an infinite or NaN element gives NaN. A len of 1 is reported and gives -1.
 *  @{ */
VEK_API float VEK_CALL veksStdDev(const float* vec, int len);
VEK_API double VEK_CALL vekdStdDev(const double* vec, int len);
/** @} */

/** The same, times 2^-*scaleFactor and truncated. A bad vec or a len below 2 gives -1.
 *
 *  The mode is read as flags. VEK_AUTO_SCALE comes first: it needs scaleFactor, and stores 1 if the
 *  deviation exceeds 32767 and 0 if not. Under VEK_FIXED_SCALE a null scaleFactor counts as 0.
 *  Without VEK_SATURATE the result wraps, and is 0 from 2^32 on. */
VEK_API short VEK_CALL vekwStdDev(const short* vec, int len, VekScaleMode scaleMode,
                                  int* scaleFactor);

/* ---- Extrema ---- */

/** The largest or the smallest element.
 *
 *  The float forms pass over NaNs, except that a NaN in vec[0] is the result, and give the first of
 *  two zeros. The double forms order bit patterns: -0 lies below +0 and a NaN beyond the infinity
 *  of its sign, so a NaN can win.
 *  @{ */
VEK_API float VEK_CALL veksMax(const float* vec, int len);
VEK_API float VEK_CALL veksMin(const float* vec, int len);
VEK_API double VEK_CALL vekdMax(const double* vec, int len);
VEK_API double VEK_CALL vekdMin(const double* vec, int len);
VEK_API short VEK_CALL vekwMax(const short* vec, int len);
VEK_API short VEK_CALL vekwMin(const short* vec, int len);
/** @} */

/** The largest or the smallest element, and in *index the place of its first occurrence.
 *
 *  Floats and doubles alike are compared by value: the two zeros are equal and NaNs are passed
 *  over, except that a NaN in vec[0] is the result. With a null index these are the plain
 *  functions above, the order of bit patterns for doubles included.
 *  @{ */
VEK_API float VEK_CALL veksMaxExt(const float* vec, int len, int* index);
VEK_API float VEK_CALL veksMinExt(const float* vec, int len, int* index);
VEK_API double VEK_CALL vekdMaxExt(const double* vec, int len, int* index);
VEK_API double VEK_CALL vekdMinExt(const double* vec, int len, int* index);
VEK_API short VEK_CALL vekwMaxExt(const short* vec, int len, int* index);
VEK_API short VEK_CALL vekwMinExt(const short* vec, int len, int* index);
/** @} */

/* ---- Norms ---- */

/** The flag of a norm is one of these four kinds, to which VEK_NORM_RELATIVE may be added. */
#define VEK_NORM_C 1        /**< The largest magnitude. NaN elements are passed over. */
#define VEK_NORM_L1 2       /**< The sum of the magnitudes. */
#define VEK_NORM_L2 4       /**< The root of the sum of the squared magnitudes. */
#define VEK_NORM_L2SQR 16   /**< That sum without the root. */
#define VEK_NORM_RELATIVE 8 /**< Divide by the same norm of srcA. */

/** The norm of srcA - srcB, or of srcA if srcB is null.
 *
 *  Sums are formed in the elements' precision, where squares can overflow or vanish; 16-bit
 *  differences and their squares are exact. The relative norm is 1 if srcB is null. Otherwise it is
 *  0 if the norm of the difference is below the smallest normal number of the result's type, and
 *  else the largest finite number, with no report, if the norm of srcA is. For VEK_NORM_L2 both
 *  tests come before the root.
 *  @{ */
VEK_API float VEK_CALL veksNorm(const float* srcA, const float* srcB, int len, int flag);
VEK_API double VEK_CALL vekdNorm(const double* srcA, const double* srcB, int len, int flag);
VEK_API float VEK_CALL vekcNorm(const SCplx* srcA, const SCplx* srcB, int len, int flag);
VEK_API double VEK_CALL vekzNorm(const DCplx* srcA, const DCplx* srcB, int len, int flag);
VEK_API float VEK_CALL vekwNorm(const short* srcA, const short* srcB, int len, int flag);
VEK_API float VEK_CALL vekvNorm(const WCplx* srcA, const WCplx* srcB, int len, int flag);
/** @} */

/** The same norm times 2^-*scaleFactor, rounded to the nearest integer with halves going up. A
 *  result that does not fit is 2147483647 in every mode.
 *
 *  The mode is read as flags. VEK_FIXED_SCALE applies any factor, and VEK_AUTO_SCALE stores the
 *  smallest one from 0 up at which the norm fits. The two exclude each other and need scaleFactor.
 *  A bad srcA, len or flag is reported under the plain function's name and then as a Backtrace; if
 *  the handler answers that with 0, the call goes on with a norm of 0.
 *  @{ */
VEK_API int VEK_CALL vekwNormExt(const short* srcA, const short* srcB, int len, int flag,
                                 VekScaleMode scaleMode, int* scaleFactor);
VEK_API int VEK_CALL vekvNormExt(const WCplx* srcA, const WCplx* srcB, int len, int flag,
                                 VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/* ---- Normalisation ---- */

/** dst[i] = (src[i] - offset) * (1 / factor), computed in double. factor must not be 0. dst may be
 *  src, but must not overlap it otherwise.
 *
 *  16-bit results are rounded to the nearest integer, ties to even, and wrap. From 2^22 in
 *  magnitude on they are meaningless.
 *  @{ */
VEK_API void VEK_CALL veksbNormalize(const float* src, float* dst, int n, float offset,
                                     float factor);
VEK_API void VEK_CALL vekdbNormalize(const double* src, double* dst, int n, double offset,
                                     double factor);
VEK_API void VEK_CALL vekcbNormalize(const SCplx* src, SCplx* dst, int n, SCplx offset,
                                     float factor);
VEK_API void VEK_CALL vekzbNormalize(const DCplx* src, DCplx* dst, int n, DCplx offset,
                                     double factor);
VEK_API void VEK_CALL vekwbNormalize(const short* src, short* dst, int n, short offset,
                                     float factor);
VEK_API void VEK_CALL vekvbNormalize(const WCplx* src, WCplx* dst, int n, WCplx offset,
                                     float factor);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
