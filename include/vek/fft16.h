/** FFTs of 16-bit data. The formulas, the flags and the spectrum layouts are those of vek/fft.h.
 *
 *  The output stands for the transform times 2^-f, where f is *scaleFactor in the modes with
 *  VEK_FIXED_SCALE (0 for a null pointer), the factor that VEK_AUTO_SCALE stores there, and 0
 *  otherwise. VEK_WRAP saturates like VEK_SATURATE. VEK_FIXED_SCALE | VEK_AUTO_SCALE is refused.
 *  VEK_AUTO_SCALE | VEK_SATURATE is accepted but is no automatic mode, and results may wrap.
 *
 *  One of three cores does the work:
 *
 *  - The integer core, by default up to order 7 and with VEK_INTEGER_CORE at any order, computes in
 *    32 bits with Q14 twiddle factors. It rounds half up and saturates, also under VEK_FIXED_SCALE
 *    alone. From order 11 on, loud input wraps inside the transform.
 *
 *  - The fast core takes the integer core's place up to order 10 when VEK_FAST_INTEGER_CORE is set,
 *    so from order 8 on it needs VEK_INTEGER_CORE as well. It computes in 16 bits and saturates at
 *    every step. It divides an inverse by N and applies a factor only afterwards, rounding down,
 *    and under VEK_AUTO_SCALE it stores 0 and clips. Its products round down too, which can bias
 *    single outputs by about N/8, or N/4 when the input is a spectrum of a real signal.
 *
 *  - The float core, by default from order 8 on and with VEK_FLOAT_CORE at any order, runs the
 *    float FFT. It rounds to nearest under VEK_WRAP and VEK_SATURATE and toward zero in the other
 *    modes, and under VEK_FIXED_SCALE alone it wraps. It clears the thread's status. If the float
 *    FFT fails, a Backtrace follows its report and nothing is written.
 *
 *  Order 0, and order 1 of a single real signal, are scaled as on the integer core whatever the
 *  flags say. VEK_INTEGER_CORE | VEK_FLOAT_CORE is refused.
 *
 *  Tables and work buffers stay with the calling thread. VEK_Init builds those of the chosen core,
 *  and checks only the order and the core flags. VEK_RELEASE_TABLES releases the 16-bit and float
 *  tables of the order and all work buffers. If memory runs out, the thread's FFT tables of all
 *  precisions are released to make room.
 *
 *  vekvFftNip, the split forms, the two-signal forms and VEK_Init on the float core may report a
 *  Backtrace for a negative status that an earlier call left. Their results are right even so. */
#ifndef VEK_FFT16_H
#define VEK_FFT16_H

#include "fft.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The transform of N complex points. vekvFftNip copies its input and calls vekvFft, which checks
 *  the flags and the scale mode under its own name, so a refused call may leave that copy.
 *  @{ */
VEK_API void VEK_CALL vekvFft(WCplx* samps, int order, int flags, VekScaleMode scaleMode,
                              int* scaleFactor);
VEK_API void VEK_CALL vekvFftNip(const WCplx* inSamps, WCplx* outSamps, int order, int flags,
                                 VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** The same on separate arrays of N real and N imaginary parts, under one factor.
 *  @{ */
VEK_API void VEK_CALL vekvrFft(short* reSamps, short* imSamps, int order, int flags,
                               VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekvrFftNip(const short* reInSamps, const short* imInSamps, short* reOutSamps,
                                  short* imOutSamps, int order, int flags, VekScaleMode scaleMode,
                                  int* scaleFactor);
/** @} */

/** From N real samples to a packed spectrum. Needs one of VEK_OUT_RCPACK and VEK_OUT_RCPERM.
 *  @{ */
VEK_API void VEK_CALL vekwRealFftl(short* samps, int order, int flags, VekScaleMode scaleMode,
                                   int* scaleFactor);
VEK_API void VEK_CALL vekwRealFftlNip(const short* inSamps, short* outSamps, int order, int flags,
                                      VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** From a packed spectrum to N real samples. Needs one of VEK_IN_RCPACK and VEK_IN_RCPERM.
 *  @{ */
VEK_API void VEK_CALL vekwCcsFftl(short* samps, int order, int flags, VekScaleMode scaleMode,
                                  int* scaleFactor);
VEK_API void VEK_CALL vekwCcsFftlNip(const short* inSamps, short* outSamps, int order, int flags,
                                     VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** From N real samples to a CCS spectrum. In place, the array must have room for N + 2 values.
 *  @{ */
VEK_API void VEK_CALL vekwRealFft(short* samps, int order, int flags, VekScaleMode scaleMode,
                                  int* scaleFactor);
VEK_API void VEK_CALL vekwRealFftNip(const short* inSamps, short* outSamps, int order, int flags,
                                     VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** From a CCS spectrum of N + 2 values, whose two zeros are ignored, to N real samples.
 *  @{ */
VEK_API void VEK_CALL vekwCcsFft(short* samps, int order, int flags, VekScaleMode scaleMode,
                                 int* scaleFactor);
VEK_API void VEK_CALL vekwCcsFftNip(const short* inSamps, short* outSamps, int order, int flags,
                                    VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** RealFft or CcsFft on x and on y. Under VEK_AUTO_SCALE both outputs share the larger factor.
 *  The Nip forms take (xIn, yIn, xOut, yOut), unlike the float and double ones.
 *  @{ */
VEK_API void VEK_CALL vekwReal2Fft(short* xSamps, short* ySamps, int order, int flags,
                                   VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwReal2FftNip(const short* xInSamps, const short* yInSamps,
                                      short* xOutSamps, short* yOutSamps, int order, int flags,
                                      VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwCcs2Fft(short* xSamps, short* ySamps, int order, int flags,
                                  VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwCcs2FftNip(const short* xInSamps, const short* yInSamps, short* xOutSamps,
                                     short* yOutSamps, int order, int flags, VekScaleMode scaleMode,
                                     int* scaleFactor);
/** @} */

/** The product of two packed spectra, bin by bin: dst = dst * src, or dst = srcA * srcB. dst may be
 *  one of the sources.
 *
 *  The complex bins are scaled as by vekvbMpy3, so VEK_WRAP does wrap here. Under a fixed factor
 *  they round down, while R0 and R(N/2) round their first dropped bit up. VEK_AUTO_SCALE stores the
 *  least factor at which the whole spectrum fits; joined with other bits it may wrap.
 *  @{ */
VEK_API void VEK_CALL vekwMpyRCPack2(const short* src, short* dst, int order,
                                     VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwMpyRCPack3(const short* srcA, const short* srcB, short* dst, int order,
                                     VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwMpyRCPerm2(const short* src, short* dst, int order,
                                     VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwMpyRCPerm3(const short* srcA, const short* srcB, short* dst, int order,
                                     VekScaleMode scaleMode, int* scaleFactor);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
