/** Convolution and filtering in two dimensions.
 *
 *  An image of `cols` by `rows` samples is stored row by row without gaps: sample (r, c) is element
 *  r * cols + c. Sizes are always given columns first. */
#ifndef VEK_IMAGE_H
#define VEK_IMAGE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Full linear convolution: y(r, c) = sum over i and j of x(i, j) * h(r - i, c - j).
 *
 *  y receives xRows + hRows - 1 rows of xCols + hCols - 1 samples and must not overlap x or h.
 *
 *  The sum is formed directly if no dimension exceeds 16, or if one operand is under 8 in both. A
 *  zero in the operand with fewer columns (h on a tie) then contributes nothing, even against an
 *  infinity or a NaN. Otherwise two single rows or two single columns go to veksConv or vekdConv,
 *  and everything else through Hartley transforms, which spread an infinity or a NaN to outputs
 *  that have no term with it.
 *
 *  The transforms need three temporary images, whose sides are twice the next power of two of the
 *  operands' longer sides; or of the smaller operand's, if the other is no shorter in one dimension
 *  and twice as long in the other. Lack of memory, or such an image of 2 GB or more, is reported
 *  and leaves y untouched.
 *  @{ */
VEK_API void VEK_CALL veksConv2D(const float* x, int xCols, int xRows, const float* h, int hCols,
                                 int hRows, float* y);
VEK_API void VEK_CALL vekdConv2D(const double* x, int xCols, int xRows, const double* h, int hCols,
                                 int hRows, double* y);
/** @} */

/** Conv2D of 16-bit images. A null scaleFactor counts as 0, and is not written in automatic mode.
 *
 *  If any of the four dimensions is under 8, the sums are exact modulo 2^32 and are shifted toward
 *  minus infinity. They are saturated even without VEK_SATURATE, except that a left shift then
 *  keeps the low 16 bits. Modes 5 to 7 act as 1 to 3.
 *
 *  Otherwise the thread's status is cleared, and the result of veksConv2D is scaled and truncated
 *  toward zero: a sum that is an exact integer often comes out one too small in magnitude. Mode 0
 *  wraps here, and so do modes 5 to 7. Lack of memory leaves y and *scaleFactor untouched. */
VEK_API void VEK_CALL vekwConv2D(const short* x, int xCols, int xRows, const short* h, int hCols,
                                 int hRows, short* y, VekScaleMode scaleMode, int* scaleFactor);

/** The middle of the convolution, as large as src, which counts as 0 beyond its edges:
 *  dst(r, c) = sum over i and j of kernel(i, j) * src(r - i + kRows / 2, c - j + kCols / 2).
 *
 *  dst must not overlap src or the kernel. Large kernels go through the FFT, tile by tile, which
 *  spreads an infinity or a NaN over its tile and builds tables that stay cached on the calling
 *  thread. If memory runs out dst is still computed, directly; only a missing table is reported.
 *  A kernel whose taps would fill 2 GB or more is refused, here and in vekwFilter2D.
 *  @{ */
VEK_API void VEK_CALL veksFilter2D(const float* src, int cols, int rows, const float* kernel,
                                   int kCols, int kRows, float* dst);
VEK_API void VEK_CALL vekdFilter2D(const double* src, int cols, int rows, const double* kernel,
                                   int kCols, int kRows, double* dst);
/** @} */

/** Filter2D of a 16-bit image, in integer arithmetic. dst may be src. The taps must be finite.
 *
 *  The taps are scaled by a power of two until their magnitudes add up to 15 bits, and rounded. The
 *  sums are shifted back toward minus infinity, so a 3 by 3 mean turns a level of 100 into 99.
 *
 *  Every mode with the VEK_AUTO_SCALE bit is automatic and needs a scaleFactor, which receives the
 *  least factor, from 0 up, at which all results fit. That includes the results that would follow
 *  each row, up to a multiple of four columns. In the fixed modes a null scaleFactor counts as 0.
 */
VEK_API void VEK_CALL vekwFilter2D(const short* src, int cols, int rows, const float* kernel,
                                   int kCols, int kRows, short* dst, VekScaleMode scaleMode,
                                   int* scaleFactor);

#ifdef __cplusplus
}
#endif

#endif
