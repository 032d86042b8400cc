/** 1-D convolution, cross-correlation and auto-correlation.
 *
 *  Two type letters name the first and the second operand. The result must not overlap an operand.
 *
 *  The float and double functions choose by the lengths between direct sums and the FFT. That
 *  changes only speed and rounding, but under the FFT an output's error follows the size of the
 *  other outputs too, and an infinity or a NaN can reach outputs that have no term with it. A call
 *  that succeeds leaves the thread's status as it was. */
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

#ifdef __cplusplus
}
#endif

#endif
