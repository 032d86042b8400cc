/** Float and double FFTs, bit reversal and twiddle tables, and the flags of all transforms.
 *
 *  An FFT of a given order has N = 2^order points. Orders 0 to 31 pass the checks, but 30 and 31
 *  are always reported as out of memory, as is any order whose table would take 4 GB.
 *
 *      VEK_FORWARD:  X[k] =       sum over j of x[j] * exp(-2 pi i jk/N)
 *      VEK_INVERSE:  x[j] = 1/N * sum over k of X[k] * exp(+2 pi i jk/N)
 *
 *  A Nip form (not in place) leaves its input alone; its input and output must not overlap.
 *  Results do not depend on the alignment of the arrays.
 *
 *  The first call of an order builds tables about as large as the data. They stay with the calling
 *  thread until they are released or the thread ends, so later calls allocate nothing. Tables are
 *  built before the pointers and the flags are checked. If memory runs out, the thread's FFT
 *  tables of that precision are released to make room. */
#ifndef VEK_FFT_H
#define VEK_FFT_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The flags of the transforms, joined with |. A function ignores those that it has no use for. */
typedef int VekTransformFlags;
/** A transform needs exactly one direction. */
#define VEK_FORWARD 1
#define VEK_INVERSE 2
/** Only build the tables. The float and double FFTs then look at no pointer and no other flag. */
#define VEK_Init 4
/** Only release the tables of this order. The FFTs then check nothing. Overrides VEK_Init. */
#define VEK_RELEASE_TABLES 8
/** Leave out the factor 1/N of an inverse transform. */
#define VEK_UNSCALED 16
/** At most one of these, for complex FFTs: both sides in natural order, which is the default, or
 *  one side in bit-reversed order. */
#define VEK_NATURAL_ORDER 32
#define VEK_INPUT_REVERSED 64
#define VEK_OUTPUT_REVERSED 128
/** The layout of the spectrum that RealFftl writes, and of the one that CcsFftl reads. */
#define VEK_OUT_RCPACK 256
#define VEK_OUT_RCPERM 512
#define VEK_IN_RCPACK 1024
#define VEK_IN_RCPERM 4096
/** The arithmetic of the 16-bit transforms. */
#define VEK_INTEGER_CORE 0x2000
#define VEK_FLOAT_CORE 0x4000
#define VEK_FAST_INTEGER_CORE 0x8000

/* ---- Complex FFTs ---- */

/** The transform of N complex points.
 *  @{ */
VEK_API void VEK_CALL vekcFft(SCplx* samps, int order, int flags);
VEK_API void VEK_CALL vekcFftNip(const SCplx* inSamps, SCplx* outSamps, int order, int flags);
VEK_API void VEK_CALL vekzFft(DCplx* samps, int order, int flags);
VEK_API void VEK_CALL vekzFftNip(const DCplx* inSamps, DCplx* outSamps, int order, int flags);
/** @} */

/** The same, to the last bit, on separate arrays of N real and N imaginary parts.
 *  @{ */
VEK_API void VEK_CALL vekcrFft(float* reSamps, float* imSamps, int order, int flags);
VEK_API void VEK_CALL vekcrFftNip(const float* reInSamps, const float* imInSamps, float* reOutSamps,
                                  float* imOutSamps, int order, int flags);
VEK_API void VEK_CALL vekzrFft(double* reSamps, double* imSamps, int order, int flags);
VEK_API void VEK_CALL vekzrFftNip(const double* reInSamps, const double* imInSamps,
                                  double* reOutSamps, double* imOutSamps, int order, int flags);
/** @} */

/* ---- Real FFTs ----
 *
 * The spectrum of N real samples has X[N-k] = conj(X[k]), so only the bins Rk + i*Ik up to N/2 are
 * stored. I0 and I(N/2) are zero.
 *
 *     RCPack, N values:      R0, R1, I1, ..., R(N/2-1), I(N/2-1), R(N/2)
 *     RCPerm, N values:      R0, R(N/2), R1, I1, ..., R(N/2-1), I(N/2-1)
 *     CCS, N + 2 values:     R0, 0, R1, I1, ..., R(N/2), 0        (order 0: only R0, 0)
 *
 * The name says which side is the spectrum; the direction only chooses the sign of the exponent
 * and the factor. The usual pair is Real with VEK_FORWARD and Ccs with VEK_INVERSE. */

/** From N real samples to a packed spectrum. Needs one of VEK_OUT_RCPACK and VEK_OUT_RCPERM.
 *  @{ */
VEK_API void VEK_CALL veksRealFftl(float* samps, int order, int flags);
VEK_API void VEK_CALL veksRealFftlNip(const float* inSamps, float* outSamps, int order, int flags);
VEK_API void VEK_CALL vekdRealFftl(double* samps, int order, int flags);
VEK_API void VEK_CALL vekdRealFftlNip(const double* inSamps, double* outSamps, int order,
                                      int flags);
/** @} */

/** From a packed spectrum to N real samples. Needs one of VEK_IN_RCPACK and VEK_IN_RCPERM.
 *  @{ */
VEK_API void VEK_CALL veksCcsFftl(float* samps, int order, int flags);
VEK_API void VEK_CALL veksCcsFftlNip(const float* inSamps, float* outSamps, int order, int flags);
VEK_API void VEK_CALL vekdCcsFftl(double* samps, int order, int flags);
VEK_API void VEK_CALL vekdCcsFftlNip(const double* inSamps, double* outSamps, int order, int flags);
/** @} */

/** From N real samples to a CCS spectrum. In place, the array must have room for N + 2 values.
 *  @{ */
VEK_API void VEK_CALL veksRealFft(float* samps, int order, int flags);
VEK_API void VEK_CALL veksRealFftNip(const float* inSamps, float* outSamps, int order, int flags);
VEK_API void VEK_CALL vekdRealFft(double* samps, int order, int flags);
VEK_API void VEK_CALL vekdRealFftNip(const double* inSamps, double* outSamps, int order, int flags);
/** @} */

/** From a CCS spectrum, whose two zeros are not read, to N real samples.
 *  @{ */
VEK_API void VEK_CALL veksCcsFft(float* samps, int order, int flags);
VEK_API void VEK_CALL veksCcsFftNip(const float* inSamps, float* outSamps, int order, int flags);
VEK_API void VEK_CALL vekdCcsFft(double* samps, int order, int flags);
VEK_API void VEK_CALL vekdCcsFftNip(const double* inSamps, double* outSamps, int order, int flags);
/** @} */

/** RealFft or CcsFft on x and then on y, even if the first fails. Those functions report under
 *  their own names; a Backtrace follows if the thread's status is negative, even from an earlier
 *  call. The Nip forms take (xIn, xOut, yIn, yOut), unlike the 16-bit ones.
 *  @{ */
VEK_API void VEK_CALL veksReal2Fft(float* xSamps, float* ySamps, int order, int flags);
VEK_API void VEK_CALL veksReal2FftNip(const float* xInSamps, float* xOutSamps,
                                      const float* yInSamps, float* yOutSamps, int order,
                                      int flags);
VEK_API void VEK_CALL veksCcs2Fft(float* xSamps, float* ySamps, int order, int flags);
VEK_API void VEK_CALL veksCcs2FftNip(const float* xInSamps, float* xOutSamps, const float* yInSamps,
                                     float* yOutSamps, int order, int flags);
VEK_API void VEK_CALL vekdReal2Fft(double* xSamps, double* ySamps, int order, int flags);
VEK_API void VEK_CALL vekdReal2FftNip(const double* xInSamps, double* xOutSamps,
                                      const double* yInSamps, double* yOutSamps, int order,
                                      int flags);
VEK_API void VEK_CALL vekdCcs2Fft(double* xSamps, double* ySamps, int order, int flags);
VEK_API void VEK_CALL vekdCcs2FftNip(const double* xInSamps, double* xOutSamps,
                                     const double* yInSamps, double* yOutSamps, int order,
                                     int flags);
/** @} */

/** The product of two packed spectra, bin by bin, which is the spectrum of the signals' circular
 *  convolution: dst = dst * src, or dst = srcA * srcB. dst may be one of the sources.
 *  @{ */
VEK_API void VEK_CALL veksMpyRCPack2(const float* src, float* dst, int order);
VEK_API void VEK_CALL veksMpyRCPack3(const float* srcA, const float* srcB, float* dst, int order);
VEK_API void VEK_CALL veksMpyRCPerm2(const float* src, float* dst, int order);
VEK_API void VEK_CALL veksMpyRCPerm3(const float* srcA, const float* srcB, float* dst, int order);
VEK_API void VEK_CALL vekdMpyRCPack2(const double* src, double* dst, int order);
VEK_API void VEK_CALL vekdMpyRCPack3(const double* srcA, const double* srcB, double* dst,
                                     int order);
VEK_API void VEK_CALL vekdMpyRCPerm2(const double* src, double* dst, int order);
VEK_API void VEK_CALL vekdMpyRCPerm3(const double* srcA, const double* srcB, double* dst,
                                     int order);
/** @} */

/* ---- Bit reversal ---- */

/** The low `order` bits of value in reverse order, called rev(value) below. 0 for a bad order. */
VEK_API int VEK_CALL vekBitRev(int value, int order);

/** tbl[i] = rev(i) for i < 2^order. */
VEK_API void VEK_CALL vekCalcBitRevTbl(int* tbl, int order);

/** That table, from the calling thread's cache, or NULL after a report. Do not change or free it.
 *  It lasts until the thread ends or vekFreeBitRevTbls runs, which the correlations may call. */
VEK_API int* VEK_CALL vekGetBitRevTbl(int order);

/** Releases the calling thread's tables from vekGetBitRevTbl. */
VEK_API void VEK_CALL vekFreeBitRevTbls(void);

/** Exchanges vec[i] and vec[rev(i)] for i < 2^order, bit for bit.
 *  @{ */
VEK_API void VEK_CALL vekwbBitRev1(short* vec, int order);
VEK_API void VEK_CALL vekvbBitRev1(WCplx* vec, int order);
VEK_API void VEK_CALL veksbBitRev1(float* vec, int order);
VEK_API void VEK_CALL vekcbBitRev1(SCplx* vec, int order);
VEK_API void VEK_CALL vekdbBitRev1(double* vec, int order);
VEK_API void VEK_CALL vekzbBitRev1(DCplx* vec, int order);
/** @} */

/** dst[rev(i)] = src[i] for i < 2^order, bit for bit. The arrays must not overlap.
 *  @{ */
VEK_API void VEK_CALL vekwbBitRev2(const short* src, short* dst, int order);
VEK_API void VEK_CALL vekvbBitRev2(const WCplx* src, WCplx* dst, int order);
VEK_API void VEK_CALL veksbBitRev2(const float* src, float* dst, int order);
VEK_API void VEK_CALL vekcbBitRev2(const SCplx* src, SCplx* dst, int order);
VEK_API void VEK_CALL vekdbBitRev2(const double* src, double* dst, int order);
VEK_API void VEK_CALL vekzbBitRev2(const DCplx* src, DCplx* dst, int order);
/** @} */

/* ---- Twiddle tables ---- */

/** tbl[k] = exp(-2 pi i k/L) for k < L, where L is the length or 2^order. The angles are rounded,
 *  so the roots on the axes have tiny parts in place of zeros. WCplx parts are in Q14, where 16384
 *  stands for 1, truncated toward zero.
 *  @{ */
VEK_API void VEK_CALL vekcCalcDftTwdTbl(SCplx* tbl, int length);
VEK_API void VEK_CALL vekcCalcFftTwdTbl(SCplx* tbl, int order);
VEK_API void VEK_CALL vekzCalcDftTwdTbl(DCplx* tbl, int length);
VEK_API void VEK_CALL vekzCalcFftTwdTbl(DCplx* tbl, int order);
VEK_API void VEK_CALL vekvCalcDftTwdTbl(WCplx* tbl, int length);
VEK_API void VEK_CALL vekvCalcFftTwdTbl(WCplx* tbl, int order);
/** @} */

/** Those tables, from the calling thread's cache, or NULL after a report. Do not change or free
 *  them. They last until the thread ends or their type's FreeTwdTbls runs, which vekvDft and the
 *  correlations may also call. The cache holds 32 DFT lengths of each type and never drops one: a
 *  33rd is reported as "Full Table".
 *  @{ */
VEK_API SCplx* VEK_CALL vekcGetDftTwdTbl(int length);
VEK_API SCplx* VEK_CALL vekcGetFftTwdTbl(int order);
VEK_API DCplx* VEK_CALL vekzGetDftTwdTbl(int length);
VEK_API DCplx* VEK_CALL vekzGetFftTwdTbl(int order);
VEK_API WCplx* VEK_CALL vekvGetDftTwdTbl(int length);
VEK_API WCplx* VEK_CALL vekvGetFftTwdTbl(int order);
/** @} */

/** Releases the calling thread's twiddle tables of one type, all FFT tables of that precision, and
 *  work buffers, some of which the other precisions share.
 *  @{ */
VEK_API void VEK_CALL vekcFreeTwdTbls(void);
VEK_API void VEK_CALL vekzFreeTwdTbls(void);
VEK_API void VEK_CALL vekvFreeTwdTbls(void);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
