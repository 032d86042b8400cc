/** 1-D convolution, cross-correlation and auto-correlation.
 *
 *  Two type letters name the first and the second operand. The result must not overlap an operand.
 *
 *  The float and double functions choose by the lengths between direct sums and the FFT. That
 *  changes only speed and rounding, but under the FFT an output's error follows the size of the
 *  other outputs too, and an infinity or a NaN can reach outputs that have no term with it. In
 *  veksCrossCorr and veksAutoCorr the direct sums, too, can carry one into neighbouring lags. A
 *  call that succeeds leaves the thread's status as it was. */
#ifndef VEK_CONVOLUTION_H
#define VEK_CONVOLUTION_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Convolution ---- */

/** Full linear convolution: y[k] = sum over i of x[i] * h[k - i], for k < xLen + hLen - 1.
 *
 *  The FFT builds tables that stay cached on the calling thread. If memory runs out, the method
 *  reports under the function's name with "1" or "m" appended, a Backtrace follows, and y is not
 *  complete. A handler that returns 0 for a Backtrace lets the work go on: y is then written from
 *  whatever the failed transform left.
 *  @{ */
VEK_API void VEK_CALL veksConv(const float* x, int xLen, const float* h, int hLen, float* y);
VEK_API void VEK_CALL vekcConv(const SCplx* x, int xLen, const SCplx* h, int hLen, SCplx* y);
VEK_API void VEK_CALL vekcsConv(const SCplx* x, int xLen, const float* h, int hLen, SCplx* y);
VEK_API void VEK_CALL vekscConv(const float* x, int xLen, const SCplx* h, int hLen, SCplx* y);
VEK_API void VEK_CALL vekdConv(const double* x, int xLen, const double* h, int hLen, double* y);
VEK_API void VEK_CALL vekzConv(const DCplx* x, int xLen, const DCplx* h, int hLen, DCplx* y);
VEK_API void VEK_CALL vekzdConv(const DCplx* x, int xLen, const double* h, int hLen, DCplx* y);
VEK_API void VEK_CALL vekdzConv(const double* x, int xLen, const DCplx* h, int hLen, DCplx* y);
/** @} */

/** The same in 16 bits. scaleFactor may be NULL: it then counts as 0, and is not stored.
 *
 *  Short operands are summed exactly in 32 bits and shifted toward minus infinity. The sums wrap
 *  before they are scaled or saturated. Modes 5 to 7 act as 1 to 3.
 *
 *  Long operands go through veksConv: when the shorter has 256 elements or more, or 128 and the
 *  longer 512, or 64 and the longer 8192. Its rounded results are truncated toward zero, so an
 *  exact integer often comes out one too small in magnitude. Modes 5 to 7 then act as VEK_WRAP. */
VEK_API void VEK_CALL vekwConv(const short* x, int xLen, const short* h, int hLen, short* y,
                               VekScaleMode scaleMode, int* scaleFactor);

/* ---- Correlation ---- */

/** dst[l - loLag] = sum over n of conj(srcA[n]) * srcB[n + l], for loLag <= l <= hiLag. There
 *  may be up to INT_MAX lags, of any sign. Where the operands do not overlap, the direct method
 *  gives 0 and the FFT may give rounding noise. Only lenA and the number of lags choose the method.
 *
 *  Unless both operands are complex, the FFT method ends with FreeTwdTbls of its precision and
 *  vekFreeBitRevTbls: pointers to those tables that the calling thread holds become invalid.
 *
 *  If memory runs out, dst is still computed, by the direct method. Only a transform or a table
 *  that fails makes a report.
 *  @{ */
VEK_API void VEK_CALL veksCrossCorr(const float* srcA, int lenA, const float* srcB, int lenB,
                                    float* dst, int loLag, int hiLag);
VEK_API void VEK_CALL vekscCrossCorr(const float* srcA, int lenA, const SCplx* srcB, int lenB,
                                     SCplx* dst, int loLag, int hiLag);
VEK_API void VEK_CALL vekcsCrossCorr(const SCplx* srcA, int lenA, const float* srcB, int lenB,
                                     SCplx* dst, int loLag, int hiLag);
VEK_API void VEK_CALL vekcCrossCorr(const SCplx* srcA, int lenA, const SCplx* srcB, int lenB,
                                    SCplx* dst, int loLag, int hiLag);
VEK_API void VEK_CALL vekdCrossCorr(const double* srcA, int lenA, const double* srcB, int lenB,
                                    double* dst, int loLag, int hiLag);
VEK_API void VEK_CALL vekdzCrossCorr(const double* srcA, int lenA, const DCplx* srcB, int lenB,
                                     DCplx* dst, int loLag, int hiLag);
VEK_API void VEK_CALL vekzdCrossCorr(const DCplx* srcA, int lenA, const double* srcB, int lenB,
                                     DCplx* dst, int loLag, int hiLag);
VEK_API void VEK_CALL vekzCrossCorr(const DCplx* srcA, int lenA, const DCplx* srcB, int lenB,
                                    DCplx* dst, int loLag, int hiLag);
/** @} */

/** dst[k] = sum over n of conj(src[n]) * src[n + k], for k < nLags <= len. Type 0 gives these sums,
 *  type 1 (biased) divides them by len, and type 2 (unbiased) by len - k.
 *
 *  The FFT method ends with vekFreeBitRevTbls, and for real signals also with FreeTwdTbls of its
 *  precision, which invalidates the calling thread's pointers to those tables. A lack of memory is
 *  met as in CrossCorr.
 *  @{ */
VEK_API void VEK_CALL veksAutoCorr(const float* src, int len, float* dst, int nLags, int type);
VEK_API void VEK_CALL vekdAutoCorr(const double* src, int len, double* dst, int nLags, int type);
VEK_API void VEK_CALL vekcAutoCorr(const SCplx* src, int len, SCplx* dst, int nLags, int type);
VEK_API void VEK_CALL vekzAutoCorr(const DCplx* src, int len, DCplx* dst, int nLags, int type);
/** @} */

/** The same in 16 bits, always by direct sums. These are exact in 32 bits, and wrap before they are
 *  normalised, scaled or saturated. They are shifted toward minus infinity, and left by at most 15
 *  places; the values of types 1 and 2 are rounded to float and then truncated toward zero.
 *
 *  Modes 5 to 7 act as VEK_WRAP. VEK_AUTO_SCALE needs scaleFactor, and stores one factor for all
 *  lags and parts; in the other modes NULL counts as 0. A lack of memory is reported.
 *  @{ */
VEK_API void VEK_CALL vekwCrossCorr(const short* srcA, int lenA, const short* srcB, int lenB,
                                    short* dst, int loLag, int hiLag, VekScaleMode scaleMode,
                                    int* scaleFactor);
VEK_API void VEK_CALL vekvCrossCorr(const WCplx* srcA, int lenA, const WCplx* srcB, int lenB,
                                    WCplx* dst, int loLag, int hiLag, VekScaleMode scaleMode,
                                    int* scaleFactor);
VEK_API void VEK_CALL vekwvCrossCorr(const short* srcA, int lenA, const WCplx* srcB, int lenB,
                                     WCplx* dst, int loLag, int hiLag, VekScaleMode scaleMode,
                                     int* scaleFactor);
VEK_API void VEK_CALL vekvwCrossCorr(const WCplx* srcA, int lenA, const short* srcB, int lenB,
                                     WCplx* dst, int loLag, int hiLag, VekScaleMode scaleMode,
                                     int* scaleFactor);
VEK_API void VEK_CALL vekwAutoCorr(const short* src, int len, short* dst, int nLags, int type,
                                   VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekvAutoCorr(const WCplx* src, int len, WCplx* dst, int nLags, int type,
                                   VekScaleMode scaleMode, int* scaleFactor);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
