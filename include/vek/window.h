/** Windows: each multiplies n elements, where n is at least 3, by a symmetric taper w(k).
 *
 *      in place:  vec[k] = vec[k] * w(k)
 *      form 2:    dst[k] = src[k] * w(k)
 *
 *  dst may be src, but must not overlap it otherwise. Both parts of a complex element get the same
 *  factor. Below, x = 2 pi k / (n - 1). Nothing is allocated or kept between calls.
 *
 *  Floating point. The middle element of an odd n keeps its bits. For n = 3 ends that the formula
 *  makes 0 are stored as 0; longer windows multiply them, so an infinity there becomes a NaN. The
 *  cosines come from a recurrence whose error grows with n squared, to about 1e-12 at n = 1,000 and
 *  1e-6 at a million. Float windows of up to 512 elements (640 for Hann and Hamming in place) start
 *  it from floats, and are off by up to a few times 1e-4.
 *
 *  16 bits. Windows of up to 512 elements (256 for vekwWinBlackman, 1024 for vekvWinHann2) work in
 *  fixed point: products are rounded down and saturated, and the window drifts by up to 0.8% of
 *  full scale (2% for Blackman), differently in the w and v forms. Longer windows, and all Kaiser
 *  windows, work in double: products are rounded under the mode in force and keep their low 16
 *  bits. Except for Kaiser, the middle element of an odd n may be multiplied by a value near 1. */
#ifndef VEK_WINDOW_H
#define VEK_WINDOW_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** w(k) = 1 - |2k / (n - 1) - 1|. The float forms add up the ramp in single precision, which is off
 *  by about 1e-4 at n = 100,000.
 *  @{ */
VEK_API void VEK_CALL veksWinBartlett(float* vec, int n);
VEK_API void VEK_CALL vekdWinBartlett(double* vec, int n);
VEK_API void VEK_CALL vekcWinBartlett(SCplx* vec, int n);
VEK_API void VEK_CALL vekzWinBartlett(DCplx* vec, int n);
VEK_API void VEK_CALL vekwWinBartlett(short* vec, int n);
VEK_API void VEK_CALL vekvWinBartlett(WCplx* vec, int n);
VEK_API void VEK_CALL veksWinBartlett2(const float* src, float* dst, int n);
VEK_API void VEK_CALL vekdWinBartlett2(const double* src, double* dst, int n);
VEK_API void VEK_CALL vekcWinBartlett2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzWinBartlett2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekwWinBartlett2(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekvWinBartlett2(const WCplx* src, WCplx* dst, int n);
/** @} */

/** w(k) = 0.5 - 0.5 cos x.
 *  @{ */
VEK_API void VEK_CALL veksWinHann(float* vec, int n);
VEK_API void VEK_CALL vekdWinHann(double* vec, int n);
VEK_API void VEK_CALL vekcWinHann(SCplx* vec, int n);
VEK_API void VEK_CALL vekzWinHann(DCplx* vec, int n);
VEK_API void VEK_CALL vekwWinHann(short* vec, int n);
VEK_API void VEK_CALL vekvWinHann(WCplx* vec, int n);
VEK_API void VEK_CALL veksWinHann2(const float* src, float* dst, int n);
VEK_API void VEK_CALL vekdWinHann2(const double* src, double* dst, int n);
VEK_API void VEK_CALL vekcWinHann2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzWinHann2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekwWinHann2(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekvWinHann2(const WCplx* src, WCplx* dst, int n);
/** @} */

/** w(k) = 0.54 - 0.46 cos x. For n = 3 the 16-bit ends are truncated toward zero.
 *  @{ */
VEK_API void VEK_CALL veksWinHamming(float* vec, int n);
VEK_API void VEK_CALL vekdWinHamming(double* vec, int n);
VEK_API void VEK_CALL vekcWinHamming(SCplx* vec, int n);
VEK_API void VEK_CALL vekzWinHamming(DCplx* vec, int n);
VEK_API void VEK_CALL vekwWinHamming(short* vec, int n);
VEK_API void VEK_CALL vekvWinHamming(WCplx* vec, int n);
VEK_API void VEK_CALL veksWinHamming2(const float* src, float* dst, int n);
VEK_API void VEK_CALL vekdWinHamming2(const double* src, double* dst, int n);
VEK_API void VEK_CALL vekcWinHamming2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzWinHamming2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekwWinHamming2(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekvWinHamming2(const WCplx* src, WCplx* dst, int n);
/** @} */

/** w(k) = (alpha + 1) / 2 - 0.5 cos x - (alpha / 2) cos 2x.
 *
 *  The 16-bit forms give the Hann window for |alpha| < 1e-5, and use fixed point only for
 *  0.043 <= |alpha| <= 1.45. An alpha above 0.25 makes w exceed 1, so that products may saturate in
 *  fixed point and wrap otherwise. In fixed point the ends of vekvWinBlackman2 can be a few units
 *  from 0. The v forms multiply the middle element even for n = 3.
 *  @{ */
VEK_API void VEK_CALL veksWinBlackman(float* vec, int n, float alpha);
VEK_API void VEK_CALL vekdWinBlackman(double* vec, int n, double alpha);
VEK_API void VEK_CALL vekcWinBlackman(SCplx* vec, int n, float alpha);
VEK_API void VEK_CALL vekzWinBlackman(DCplx* vec, int n, double alpha);
VEK_API void VEK_CALL vekwWinBlackman(short* vec, int n, float alpha);
VEK_API void VEK_CALL vekvWinBlackman(WCplx* vec, int n, float alpha);
VEK_API void VEK_CALL veksWinBlackman2(const float* src, float* dst, int n, float alpha);
VEK_API void VEK_CALL vekdWinBlackman2(const double* src, double* dst, int n, double alpha);
VEK_API void VEK_CALL vekcWinBlackman2(const SCplx* src, SCplx* dst, int n, float alpha);
VEK_API void VEK_CALL vekzWinBlackman2(const DCplx* src, DCplx* dst, int n, double alpha);
VEK_API void VEK_CALL vekwWinBlackman2(const short* src, short* dst, int n, float alpha);
VEK_API void VEK_CALL vekvWinBlackman2(const WCplx* src, WCplx* dst, int n, float alpha);
/** @} */

/** The Blackman window with alpha = -0.16. Reports carry the Blackman function's name.
 *  @{ */
VEK_API void VEK_CALL veksWinBlackmanStd(float* vec, int n);
VEK_API void VEK_CALL vekdWinBlackmanStd(double* vec, int n);
VEK_API void VEK_CALL vekcWinBlackmanStd(SCplx* vec, int n);
VEK_API void VEK_CALL vekzWinBlackmanStd(DCplx* vec, int n);
VEK_API void VEK_CALL vekwWinBlackmanStd(short* vec, int n);
VEK_API void VEK_CALL vekvWinBlackmanStd(WCplx* vec, int n);
VEK_API void VEK_CALL veksWinBlackmanStd2(const float* src, float* dst, int n);
VEK_API void VEK_CALL vekdWinBlackmanStd2(const double* src, double* dst, int n);
VEK_API void VEK_CALL vekcWinBlackmanStd2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzWinBlackmanStd2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekwWinBlackmanStd2(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekvWinBlackmanStd2(const WCplx* src, WCplx* dst, int n);
/** @} */

/** The Blackman window with alpha = -0.25 / cos^2(pi / (n - 1)), or -0.25 for n = 3. For n = 4 it
 *  is 0 everywhere. Reports carry the Blackman function's name.
 *  @{ */
VEK_API void VEK_CALL veksWinBlackmanOpt(float* vec, int n);
VEK_API void VEK_CALL vekdWinBlackmanOpt(double* vec, int n);
VEK_API void VEK_CALL vekcWinBlackmanOpt(SCplx* vec, int n);
VEK_API void VEK_CALL vekzWinBlackmanOpt(DCplx* vec, int n);
VEK_API void VEK_CALL vekwWinBlackmanOpt(short* vec, int n);
VEK_API void VEK_CALL vekvWinBlackmanOpt(WCplx* vec, int n);
VEK_API void VEK_CALL veksWinBlackmanOpt2(const float* src, float* dst, int n);
VEK_API void VEK_CALL vekdWinBlackmanOpt2(const double* src, double* dst, int n);
VEK_API void VEK_CALL vekcWinBlackmanOpt2(const SCplx* src, SCplx* dst, int n);
VEK_API void VEK_CALL vekzWinBlackmanOpt2(const DCplx* src, DCplx* dst, int n);
VEK_API void VEK_CALL vekwWinBlackmanOpt2(const short* src, short* dst, int n);
VEK_API void VEK_CALL vekvWinBlackmanOpt2(const WCplx* src, WCplx* dst, int n);
/** @} */

/** w(k) = I0(beta sqrt(k (n - 1 - k))) / I0(beta (n - 1) / 2), where I0 is the modified Bessel
 *  function, approximated to about 5e-7 in every type.
 *
 *  beta is per sample: the usual shape parameter is |beta| (n - 1) / 2, which may be at most 38 for
 *  the s and c forms and 308 for the others. A NaN beta is refused in place; form 2 accepts it and
 *  gives NaNs, or zeros in 16 bits.
 *  @{ */
VEK_API void VEK_CALL veksWinKaiser(float* vec, int n, float beta);
VEK_API void VEK_CALL vekdWinKaiser(double* vec, int n, double beta);
VEK_API void VEK_CALL vekcWinKaiser(SCplx* vec, int n, float beta);
VEK_API void VEK_CALL vekzWinKaiser(DCplx* vec, int n, double beta);
VEK_API void VEK_CALL vekwWinKaiser(short* vec, int n, float beta);
VEK_API void VEK_CALL vekvWinKaiser(WCplx* vec, int n, float beta);
VEK_API void VEK_CALL veksWinKaiser2(const float* src, float* dst, int n, float beta);
VEK_API void VEK_CALL vekdWinKaiser2(const double* src, double* dst, int n, double beta);
VEK_API void VEK_CALL vekcWinKaiser2(const SCplx* src, SCplx* dst, int n, float beta);
VEK_API void VEK_CALL vekzWinKaiser2(const DCplx* src, DCplx* dst, int n, double beta);
VEK_API void VEK_CALL vekwWinKaiser2(const short* src, short* dst, int n, float beta);
VEK_API void VEK_CALL vekvWinKaiser2(const WCplx* src, WCplx* dst, int n, float beta);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
