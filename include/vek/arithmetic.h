/** Vector arithmetic, complex scalars, dot products and bitwise operations.
 *
 *  A two-operand function comes in three forms, each for i < n, where n is at least 1:
 *
 *      1: dst[i] = dst[i] op val
 *      2: dst[i] = dst[i] op src[i]
 *      3: dst[i] = srcA[i] op srcB[i]
 *
 *  A destination may be one of the sources, but must not overlap them otherwise. */
#ifndef VEK_ARITHMETIC_H
#define VEK_ARITHMETIC_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Zero, set and copy ---- */

/** dst[i] = 0. Arrays of more than about 16 KB are written past the caches.
 *  @{ */
VEK_API void VEK_CALL veksbZero(float* dst, int n);
VEK_API void VEK_CALL vekdbZero(double* dst, int n);
VEK_API void VEK_CALL vekcbZero(SCplx* dst, int n);
VEK_API void VEK_CALL vekzbZero(DCplx* dst, int n);
VEK_API void VEK_CALL vekwbZero(short* dst, int n);
VEK_API void VEK_CALL vekvbZero(WCplx* dst, int n);
/** @} */

/** dst[i] = val, bit for bit. vekvbSet takes the two parts separately.
 *  @{ */
VEK_API void VEK_CALL veksbSet(float val, float* dst, int n);
VEK_API void VEK_CALL vekdbSet(double val, double* dst, int n);
VEK_API void VEK_CALL vekcbSet(SCplx val, SCplx* dst, int n);
VEK_API void VEK_CALL vekzbSet(DCplx val, DCplx* dst, int n);
VEK_API void VEK_CALL vekwbSet(short val, short* dst, int n);
VEK_API void VEK_CALL vekvbSet(short re, short im, WCplx* dst, int n);
/** @} */

/** dst[i] = src[i], bit for bit. Arrays of more than about 8 KB are written past the caches.
 *  @{ */
VEK_API void VEK_CALL veksbCopy(const float* src, float* dst, int n);
VEK_API void VEK_CALL vekdbCopy(const double* src, double* dst, int n);
VEK_API void VEK_CALL vekcbCopy(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzbCopy(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekwbCopy(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekvbCopy(const WCplx* src, WCplx* dst, int n);
/** @} */

/* ---- Floating-point add, subtract and multiply ---- */

/** Sums.
 *  @{ */
VEK_API void VEK_CALL veksbAdd1(float val, float* dst, int n);
VEK_API void VEK_CALL veksbAdd2(const float* src, float* dst, int n);
VEK_API void VEK_CALL veksbAdd3(const float* srcA, const float* srcB, float* dst, int n);
VEK_API void VEK_CALL vekdbAdd1(double val, double* dst, int n);
VEK_API void VEK_CALL vekdbAdd2(const double* src, double* dst, int n);
VEK_API void VEK_CALL vekdbAdd3(const double* srcA, const double* srcB, double* dst, int n);
VEK_API void VEK_CALL vekcbAdd1(SCplx val, SCplx* dst, int n);
VEK_API void VEK_CALL vekcbAdd2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekcbAdd3(const SCplx* srcA, const SCplx* srcB, SCplx* dst, int n);
VEK_API void VEK_CALL vekzbAdd1(DCplx val, DCplx* dst, int n);
VEK_API void VEK_CALL vekzbAdd2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekzbAdd3(const DCplx* srcA, const DCplx* srcB, DCplx* dst, int n);
/** @} */

/** Differences. The operand called val is the one subtracted, in every form.
 *  @{ */
VEK_API void VEK_CALL veksbSub1(float val, float* dst, int n);
VEK_API void VEK_CALL veksbSub2(const float* val, float* dst, int n);
VEK_API void VEK_CALL veksbSub3(const float* src, const float* val, float* dst, int n);
VEK_API void VEK_CALL vekdbSub1(double val, double* dst, int n);
VEK_API void VEK_CALL vekdbSub2(const double* val, double* dst, int n);
VEK_API void VEK_CALL vekdbSub3(const double* src, const double* val, double* dst, int n);
VEK_API void VEK_CALL vekcbSub1(SCplx val, SCplx* dst, int n);
VEK_API void VEK_CALL vekcbSub2(const SCplx* val, SCplx* dst, int n);
VEK_API void VEK_CALL vekcbSub3(const SCplx* src, const SCplx* val, SCplx* dst, int n);
VEK_API void VEK_CALL vekzbSub1(DCplx val, DCplx* dst, int n);
VEK_API void VEK_CALL vekzbSub2(const DCplx* val, DCplx* dst, int n);
VEK_API void VEK_CALL vekzbSub3(const DCplx* src, const DCplx* val, DCplx* dst, int n);
/** @} */

/** Products. The complex forms round each of the four real products to the element's precision, so
 *  (1e20, 1e20) * (1e20, -1e20) is (infinity, NaN) in SCplx; vekcMpy works in double.
 *  @{ */
VEK_API void VEK_CALL veksbMpy1(float val, float* dst, int n);
VEK_API void VEK_CALL veksbMpy2(const float* src, float* dst, int n);
VEK_API void VEK_CALL veksbMpy3(const float* srcA, const float* srcB, float* dst, int n);
VEK_API void VEK_CALL vekdbMpy1(double val, double* dst, int n);
VEK_API void VEK_CALL vekdbMpy2(const double* src, double* dst, int n);
VEK_API void VEK_CALL vekdbMpy3(const double* srcA, const double* srcB, double* dst, int n);
VEK_API void VEK_CALL vekcbMpy1(SCplx val, SCplx* dst, int n);
VEK_API void VEK_CALL vekcbMpy2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekcbMpy3(const SCplx* srcA, const SCplx* srcB, SCplx* dst, int n);
VEK_API void VEK_CALL vekzbMpy1(DCplx val, DCplx* dst, int n);
VEK_API void VEK_CALL vekzbMpy2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekzbMpy3(const DCplx* srcA, const DCplx* srcB, DCplx* dst, int n);
/** @} */

/* ---- 16-bit add, subtract and multiply ---- */

/** Each result is formed exactly and then narrowed under scaleMode:
 *
 *      VEK_WRAP, VEK_SATURATE   scaleFactor is not used.
 *      VEK_FIXED_SCALE          value * 2^-*scaleFactor, rounded down, then wrapped, or clamped
 *                               with VEK_SATURATE. The factor is limited to [-31, 31], and a NULL
 *                               pointer counts as 0.
 *      VEK_AUTO_SCALE           The least right shift at which every result fits is applied, and
 *                               stored in *scaleFactor, which must not be NULL.
 *
 *  Any other mode word acts as VEK_FIXED_SCALE. The operand called val is the one subtracted.
 *  @{ */
VEK_API void VEK_CALL vekwbAdd1(short val, short* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekwbAdd2(const short* src, short* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekwbAdd3(const short* srcA, const short* srcB, short* dst, int n,
                                VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekvbAdd1(WCplx val, WCplx* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekvbAdd2(const WCplx* src, WCplx* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekvbAdd3(const WCplx* srcA, const WCplx* srcB, WCplx* dst, int n,
                                VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwbSub1(short val, short* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekwbSub2(const short* val, short* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekwbSub3(const short* src, const short* val, short* dst, int n,
                                VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekvbSub1(WCplx val, WCplx* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekvbSub2(const WCplx* val, WCplx* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekvbSub3(const WCplx* src, const WCplx* val, WCplx* dst, int n,
                                VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwbMpy1(short val, short* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekwbMpy2(const short* src, short* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekwbMpy3(const short* srcA, const short* srcB, short* dst, int n,
                                VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekvbMpy1(WCplx val, WCplx* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekvbMpy2(const WCplx* src, WCplx* dst, int n, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekvbMpy3(const WCplx* srcA, const WCplx* srcB, WCplx* dst, int n,
                                VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/* ---- Division ---- */

/* The divisions return 0, VEK_STATUS_NULL_POINTER, VEK_STATUS_BAD_SIZE or VEK_STATUS_DIV_BY_ZERO;
 * the status that they report and store is VEK_STATUS_BAD_ARGUMENT for all three failures. A zero
 * divisor does not stop them: its quotient gets a substitute, all other elements are divided, and
 * one report follows. Div1 multiplies by a reciprocal and may differ from Div2 in the last bit. */

/** Real quotients. x / 0 gives the largest finite value with the sign of x, and 0 / 0 gives 0.
 *  @{ */
VEK_API VekStatus VEK_CALL veksbDiv1(float val, float* dst, int n);
VEK_API VekStatus VEK_CALL veksbDiv2(const float* src, float* dst, int n);
VEK_API VekStatus VEK_CALL veksbDiv3(const float* srcA, const float* srcB, float* dst, int n);
VEK_API VekStatus VEK_CALL vekdbDiv1(double val, double* dst, int n);
VEK_API VekStatus VEK_CALL vekdbDiv2(const double* src, double* dst, int n);
VEK_API VekStatus VEK_CALL vekdbDiv3(const double* srcA, const double* srcB, double* dst, int n);
/** @} */

/** Complex quotients, without overflow or underflow on the way: the DCplx forms, like vekzDiv,
 *  round each step of a * conj(b) / |b|^2 as double arithmetic does but with no bound on its
 *  exponent, and round each part into the range of double once, so a small part beside a large one
 *  keeps its bits. A zero divisor gives (0, 0), except in vekcbDiv2 and vekcbDiv3: there each part
 *  becomes the largest finite float, of either sign, and a divisor counts as zero when its squared
 *  magnitude is 0 as a float (below about 3e-23).
 *  @{ */
VEK_API VekStatus VEK_CALL vekcbDiv1(SCplx val, SCplx* dst, int n);
VEK_API VekStatus VEK_CALL vekcbDiv2(const SCplx* src, SCplx* dst, int n);
VEK_API VekStatus VEK_CALL vekcbDiv3(const SCplx* srcA, const SCplx* srcB, SCplx* dst, int n);
VEK_API VekStatus VEK_CALL vekzbDiv1(DCplx val, DCplx* dst, int n);
VEK_API VekStatus VEK_CALL vekzbDiv2(const DCplx* src, DCplx* dst, int n);
VEK_API VekStatus VEK_CALL vekzbDiv3(const DCplx* srcA, const DCplx* srcB, DCplx* dst, int n);
/** @} */

/** 16-bit quotients, computed in float, rounded under the mode in force (by default to nearest,
 *  ties to even, though vekwbDiv1 can miss a tie) and saturated.
 *
 *  x / 0 gives 32767 for a positive x and -32768 for a negative one; 0 / 0 gives 0 in vekwbDiv1 and
 *  -32768 in the other two. A zero WCplx divisor gives (0, 0) in vekvbDiv1 and (-32768, -32768) in
 *  the other two.
 *  @{ */
VEK_API VekStatus VEK_CALL vekwbDiv1(short val, short* dst, int n);
VEK_API VekStatus VEK_CALL vekwbDiv2(const short* src, short* dst, int n);
VEK_API VekStatus VEK_CALL vekwbDiv3(const short* srcA, const short* srcB, short* dst, int n);
VEK_API VekStatus VEK_CALL vekvbDiv1(WCplx val, WCplx* dst, int n);
VEK_API VekStatus VEK_CALL vekvbDiv2(const WCplx* src, WCplx* dst, int n);
VEK_API VekStatus VEK_CALL vekvbDiv3(const WCplx* srcA, const WCplx* srcB, WCplx* dst, int n);
/** @} */

/* ---- Conjugation ---- */

/** Conjugates each element. A 16-bit imaginary part of -32768 stays as it is, here and below.
 *  @{ */
VEK_API void VEK_CALL vekcbConj1(SCplx* vec, int n);
VEK_API void VEK_CALL vekcbConj2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzbConj1(DCplx* vec, int n);
VEK_API void VEK_CALL vekzbConj2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekvbConj1(WCplx* vec, int n);
VEK_API void VEK_CALL vekvbConj2(const WCplx* src, WCplx* dst, int n);
/** @} */

/** dst[n-1-k] = conj(src[k]). The arrays must not overlap.
 *  @{ */
VEK_API void VEK_CALL vekcbConjFlip2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzbConjFlip2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekvbConjFlip2(const WCplx* src, WCplx* dst, int n);
/** @} */

/** Completes the spectrum of a real signal of length N = 2n - 2 from its first n elements, by
 *  X[N-k] = conj(X[k]). vec and dst hold N elements (one when n is 1).
 *  @{ */
VEK_API void VEK_CALL vekcbConjExtend1(SCplx* vec, int n);
VEK_API void VEK_CALL vekcbConjExtend2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzbConjExtend1(DCplx* vec, int n);
VEK_API void VEK_CALL vekzbConjExtend2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekvbConjExtend1(WCplx* vec, int n);
VEK_API void VEK_CALL vekvbConjExtend2(const WCplx* src, WCplx* dst, int n);
/** @} */

/* ---- Single complex values ---- */

/** a + b, a - b, a * b, a / b, conj(a) and (re, im). vekcMpy and vekcDiv work in double and round
 *  once; no division overflows or underflows on the way. A zero divisor is reported and gives 0.
 *  @{ */
VEK_API SCplx VEK_CALL vekcAdd(SCplx a, SCplx b);
VEK_API SCplx VEK_CALL vekcSub(SCplx a, SCplx b);
VEK_API SCplx VEK_CALL vekcMpy(SCplx a, SCplx b);
VEK_API SCplx VEK_CALL vekcDiv(SCplx a, SCplx b);
VEK_API SCplx VEK_CALL vekcConj(SCplx a);
VEK_API SCplx VEK_CALL vekcSet(float re, float im);
VEK_API DCplx VEK_CALL vekzAdd(DCplx a, DCplx b);
VEK_API DCplx VEK_CALL vekzSub(DCplx a, DCplx b);
VEK_API DCplx VEK_CALL vekzMpy(DCplx a, DCplx b);
VEK_API DCplx VEK_CALL vekzDiv(DCplx a, DCplx b);
VEK_API DCplx VEK_CALL vekzConj(DCplx a);
VEK_API DCplx VEK_CALL vekzSet(double re, double im);
/** @} */

/** The same with the result stored in *val. A zero divisor is reported under the name vekcDiv.
 *  @{ */
VEK_API void VEK_CALL vekcAddOut(SCplx a, SCplx b, SCplx* val);
VEK_API void VEK_CALL vekcSubOut(SCplx a, SCplx b, SCplx* val);
VEK_API void VEK_CALL vekcMpyOut(SCplx a, SCplx b, SCplx* val);
VEK_API void VEK_CALL vekcDivOut(SCplx a, SCplx b, SCplx* val);
VEK_API void VEK_CALL vekcConjOut(SCplx a, SCplx* val);
VEK_API void VEK_CALL vekcSetOut(float re, float im, SCplx* val);
/** @} */

/** vekvbAdd3, vekvbSub3 and vekvbMpy3 on one element; (0, 0) if they refuse. A Backtrace is
 *  reported whenever the thread's status is negative afterwards, even from an earlier call.
 *  @{ */
VEK_API WCplx VEK_CALL vekvAdd(WCplx a, WCplx b, VekScaleMode scaleMode, int* scaleFactor);
VEK_API WCplx VEK_CALL vekvSub(WCplx a, WCplx b, VekScaleMode scaleMode, int* scaleFactor);
VEK_API WCplx VEK_CALL vekvMpy(WCplx a, WCplx b, VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** a / b, truncated toward zero and saturated. A zero divisor is reported and gives (0, 0). */
VEK_API WCplx VEK_CALL vekvDiv(WCplx a, WCplx b);

/** conj(a) and (re, im).
 *  @{ */
VEK_API WCplx VEK_CALL vekvConj(WCplx a);
VEK_API WCplx VEK_CALL vekvSet(short re, short im);
/** @} */

/* ---- Dot products ---- */

/** The sum of srcA[k] * srcB[k]; neither operand is conjugated. n may be 0. A refused call gives 0,
 *  and the Out forms store that too. The float forms sum in float.
 *  @{ */
VEK_API float VEK_CALL veksDotProd(const float* srcA, const float* srcB, int n);
VEK_API double VEK_CALL vekdDotProd(const double* srcA, const double* srcB, int n);
VEK_API SCplx VEK_CALL vekcDotProd(const SCplx* srcA, const SCplx* srcB, int n);
VEK_API SCplx VEK_CALL vekscDotProd(const float* srcA, const SCplx* srcB, int n);
VEK_API SCplx VEK_CALL vekcsDotProd(const SCplx* srcA, const float* srcB, int n);
VEK_API DCplx VEK_CALL vekzDotProd(const DCplx* srcA, const DCplx* srcB, int n);
VEK_API DCplx VEK_CALL vekdzDotProd(const double* srcA, const DCplx* srcB, int n);
VEK_API DCplx VEK_CALL vekzdDotProd(const DCplx* srcA, const double* srcB, int n);
VEK_API void VEK_CALL vekcDotProdOut(const SCplx* srcA, const SCplx* srcB, int n, SCplx* val);
VEK_API void VEK_CALL vekscDotProdOut(const float* srcA, const SCplx* srcB, int n, SCplx* val);
VEK_API void VEK_CALL vekcsDotProdOut(const SCplx* srcA, const float* srcB, int n, SCplx* val);
/** @} */

/** 16-bit dot products. The sum wraps at 32 bits in every mode, and is then narrowed.
 *
 *  A fixed factor shifts right (rounding down) or left by at most 15; NULL counts as 0.
 *  VEK_AUTO_SCALE needs a scaleFactor and stores 0 if the sum fits, or else the shift that brings
 *  the highest bit of the larger part's magnitude to bit 14. Other mode words act as VEK_WRAP.
 *  @{ */
VEK_API short VEK_CALL vekwDotProd(const short* srcA, const short* srcB, int n,
                                   VekScaleMode scaleMode, int* scaleFactor);
VEK_API WCplx VEK_CALL vekvDotProd(const WCplx* srcA, const WCplx* srcB, int n,
                                   VekScaleMode scaleMode, int* scaleFactor);
VEK_API WCplx VEK_CALL vekwvDotProd(const short* srcA, const WCplx* srcB, int n,
                                    VekScaleMode scaleMode, int* scaleFactor);
VEK_API WCplx VEK_CALL vekvwDotProd(const WCplx* srcA, const short* srcB, int n,
                                    VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** The 32-bit sum itself. Only the mode word VEK_FIXED_SCALE, without VEK_SATURATE, applies the
 *  factor, whose magnitude is taken modulo 32. VEK_AUTO_SCALE needs a scaleFactor and stores 0.
 *  @{ */
VEK_API int VEK_CALL vekwDotProdExt(const short* srcA, const short* srcB, int n,
                                    VekScaleMode scaleMode, int* scaleFactor);
VEK_API ICplx VEK_CALL vekvDotProdExt(const WCplx* srcA, const WCplx* srcB, int n,
                                      VekScaleMode scaleMode, int* scaleFactor);
VEK_API ICplx VEK_CALL vekwvDotProdExt(const short* srcA, const WCplx* srcB, int n,
                                       VekScaleMode scaleMode, int* scaleFactor);
VEK_API ICplx VEK_CALL vekvwDotProdExt(const WCplx* srcA, const short* srcB, int n,
                                       VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekvDotProdExtOut(const WCplx* srcA, const WCplx* srcB, int n,
                                        VekScaleMode scaleMode, int* scaleFactor, ICplx* val);
VEK_API void VEK_CALL vekwvDotProdExtOut(const short* srcA, const WCplx* srcB, int n,
                                         VekScaleMode scaleMode, int* scaleFactor, ICplx* val);
VEK_API void VEK_CALL vekvwDotProdExtOut(const WCplx* srcA, const short* srcB, int n,
                                         VekScaleMode scaleMode, int* scaleFactor, ICplx* val);
/** @} */

/* ---- Bitwise operations ---- */

/** Bitwise and, or, exclusive or, and complement.
 *  @{ */
VEK_API void VEK_CALL vekwbAnd1(short val, short* dst, int n);
VEK_API void VEK_CALL vekwbAnd2(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekwbAnd3(const short* srcA, const short* srcB, short* dst, int n);
VEK_API void VEK_CALL vekwbOr1(short val, short* dst, int n);
VEK_API void VEK_CALL vekwbOr2(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekwbOr3(const short* srcA, const short* srcB, short* dst, int n);
VEK_API void VEK_CALL vekwbXor1(short val, short* dst, int n);
VEK_API void VEK_CALL vekwbXor2(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekwbXor3(const short* srcA, const short* srcB, short* dst, int n);
VEK_API void VEK_CALL vekwbNot(short* dst, int n);
/** @} */

/** Shifts each element left, or right with copies of its sign. Counts above 15 shift everything
 *  out; a negative count clears the array, in both directions.
 *  @{ */
VEK_API void VEK_CALL vekwbShiftL(short* dst, int n, int nShift);
VEK_API void VEK_CALL vekwbShiftR(short* dst, int n, int nShift);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
