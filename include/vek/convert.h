/** Conversions: between floating point, integers and fixed point, between the forms of complex
 *  data, and G.711 companding. Every length is at least 1. */
#ifndef VEK_CONVERT_H
#define VEK_CONVERT_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Integers and fixed point ---- */

/** How to convert. A conversion to integers or fixed point needs exactly one VEK_RND flag, takes
 *  any of the VEK_CVT flags and ignores other bits. A conversion from them takes 0 or
 *  VEK_CVT_UNSIGNED and nothing else.
 *
 *  Every function with such a word first clears the thread's status, and reports each of its
 *  checks that fails, not only the first. */
typedef int VekCvtFlags;
#define VEK_RND_NEAREST 0x80     /**< Round to the nearest integer, ties to the even one. */
#define VEK_RND_ZERO 0x100       /**< Round toward zero. */
#define VEK_RND_DOWN 0x200       /**< Round toward minus infinity. */
#define VEK_RND_UP 0x400         /**< Round toward plus infinity. */
#define VEK_CVT_UNSIGNED 0x800   /**< The integer or fixed-point side is unsigned. */
#define VEK_CVT_CLIP 0x1000      /**< Clamp the results to the destination's range. */
#define VEK_CVT_OVF_ERROR 0x2000 /**< Report, once and after writing all, if any did not fit. */

/** dst[i] = src[i], rounded to an integer of intBits bits: 8, 16 or 32. dst may be src.
 *
 *  It is the rounded value that must fit, and a NaN never does. Without VEK_CVT_CLIP a result that
 *  does not fit leaves its low bits if its magnitude is below 2^31, and otherwise any value; a NaN
 *  gives any value in either case. The caller's rounding mode and exception flags are preserved.
 *  @{ */
VEK_API void VEK_CALL veksbFloatToInt(const float* src, void* dst, int len, int intBits,
                                      VekCvtFlags flags);
VEK_API void VEK_CALL vekdbFloatToInt(const double* src, void* dst, int len, int intBits,
                                      VekCvtFlags flags);
/** @} */

/** dst[i] = src[i], from integers of intBits bits: 8, 16 or 32. The arrays must not overlap.
 *
 *  The results are exact, except that 32-bit integers are rounded to float by the mode in force.
 *  @{ */
VEK_API void VEK_CALL veksbIntToFloat(const void* src, float* dst, int len, int intBits,
                                      VekCvtFlags flags);
VEK_API void VEK_CALL vekdbIntToFloat(const void* src, double* dst, int len, int intBits,
                                      VekCvtFlags flags);
/** @} */

/** FloatToInt of src[i] * 2^fractBits. fractBits runs from 0 to fixBits - 1, and to fixBits for an
 *  unsigned destination.
 *  @{ */
VEK_API void VEK_CALL veksbFloatToFix(const float* src, void* dst, int len, int fixBits,
                                      int fractBits, VekCvtFlags flags);
VEK_API void VEK_CALL vekdbFloatToFix(const double* src, void* dst, int len, int fixBits,
                                      int fractBits, VekCvtFlags flags);
/** @} */

/** IntToFloat times 2^-fractBits, with the same limits on fractBits as FloatToFix.
 *  @{ */
VEK_API void VEK_CALL veksbFixToFloat(const void* src, float* dst, int len, int fixBits,
                                      int fractBits, VekCvtFlags flags);
VEK_API void VEK_CALL vekdbFixToFloat(const void* src, double* dst, int len, int fixBits,
                                      int fractBits, VekCvtFlags flags);
/** @} */

/** FloatToFix with (fixBits, fractBits) of (8, 7), (16, 15), (32, 31) and (32, 16).
 *  @{ */
VEK_API void VEK_CALL veksbFloatToS7Fix(const float* src, void* dst, int len, VekCvtFlags flags);
VEK_API void VEK_CALL vekdbFloatToS7Fix(const double* src, void* dst, int len, VekCvtFlags flags);
VEK_API void VEK_CALL veksbFloatToS15Fix(const float* src, void* dst, int len, VekCvtFlags flags);
VEK_API void VEK_CALL vekdbFloatToS15Fix(const double* src, void* dst, int len, VekCvtFlags flags);
VEK_API void VEK_CALL veksbFloatToS31Fix(const float* src, void* dst, int len, VekCvtFlags flags);
VEK_API void VEK_CALL vekdbFloatToS31Fix(const double* src, void* dst, int len, VekCvtFlags flags);
VEK_API void VEK_CALL veksbFloatToS1516Fix(const float* src, void* dst, int len, VekCvtFlags flags);
VEK_API void VEK_CALL vekdbFloatToS1516Fix(const double* src, void* dst, int len,
                                           VekCvtFlags flags);
/** @} */

/** FixToFloat from the same four formats, signed. Having no flag word, these leave the status alone
 *  and report only their first failure.
 *  @{ */
VEK_API void VEK_CALL veksbS7FixToFloat(const void* src, float* dst, int len);
VEK_API void VEK_CALL vekdbS7FixToFloat(const void* src, double* dst, int len);
VEK_API void VEK_CALL veksbS15FixToFloat(const void* src, float* dst, int len);
VEK_API void VEK_CALL vekdbS15FixToFloat(const void* src, double* dst, int len);
VEK_API void VEK_CALL veksbS31FixToFloat(const void* src, float* dst, int len);
VEK_API void VEK_CALL vekdbS31FixToFloat(const void* src, double* dst, int len);
VEK_API void VEK_CALL veksbS1516FixToFloat(const void* src, float* dst, int len);
VEK_API void VEK_CALL vekdbS1516FixToFloat(const void* src, double* dst, int len);
/** @} */

/* ---- Complex parts ---- */

/** The real or the imaginary parts of src, bit for bit. dst must not overlap src.
 *  @{ */
VEK_API void VEK_CALL vekcbReal(const SCplx* src, float* dst, int length);
VEK_API void VEK_CALL vekzbReal(const DCplx* src, double* dst, int length);
VEK_API void VEK_CALL vekvbReal(const WCplx* src, short* dst, int length);
VEK_API void VEK_CALL vekcbImag(const SCplx* src, float* dst, int length);
VEK_API void VEK_CALL vekzbImag(const DCplx* src, double* dst, int length);
VEK_API void VEK_CALL vekvbImag(const WCplx* src, short* dst, int length);
/** @} */

/** Both parts of src, bit for bit. The arrays must not overlap.
 *  @{ */
VEK_API void VEK_CALL vekcbCplxTo2Real(const SCplx* src, float* dstReal, float* dstImag,
                                       int length);
VEK_API void VEK_CALL vekzbCplxTo2Real(const DCplx* src, double* dstReal, double* dstImag,
                                       int length);
VEK_API void VEK_CALL vekvbCplxTo2Real(const WCplx* src, short* dstReal, short* dstImag,
                                       int length);
/** @} */

/** dst[i] = (srcReal[i], srcImag[i]). Either source, or both, may be null and then gives zeros. dst
 *  must not overlap them.
 *  @{ */
VEK_API void VEK_CALL vekcb2RealToCplx(const float* srcReal, const float* srcImag, SCplx* dst,
                                       int length);
VEK_API void VEK_CALL vekzb2RealToCplx(const double* srcReal, const double* srcImag, DCplx* dst,
                                       int length);
VEK_API void VEK_CALL vekvb2RealToCplx(const short* srcReal, const short* srcImag, WCplx* dst,
                                       int length);
/** @} */

/* ---- Polar form, magnitude, phase and power ---- */

/* The `br` forms take the complex data as two real arrays. An output may be one of the real input
 * arrays, but must not overlap an input otherwise. */

/** sqrt(re^2 + im^2), without overflow or underflow on the way. The float forms are faster in calls
 *  of more than 128 elements, where a result may differ in its last bit.
 *  @{ */
VEK_API void VEK_CALL vekcbMag(const SCplx* src, float* mag, int length);
VEK_API void VEK_CALL vekzbMag(const DCplx* src, double* mag, int length);
VEK_API void VEK_CALL veksbrMag(const float* srcReal, const float* srcImag, float* mag, int length);
VEK_API void VEK_CALL vekdbrMag(const double* srcReal, const double* srcImag, double* mag,
                                int length);
/** @} */

/** atan2(im, re) in radians. With an imaginary part of either zero, the phase is +pi for a negative
 *  real part and 0 for any other.
 *  @{ */
VEK_API void VEK_CALL vekcbPhase(const SCplx* src, float* phase, int length);
VEK_API void VEK_CALL vekzbPhase(const DCplx* src, double* phase, int length);
VEK_API void VEK_CALL veksbrPhase(const float* srcReal, const float* srcImag, float* phase,
                                  int length);
VEK_API void VEK_CALL vekdbrPhase(const double* srcReal, const double* srcImag, double* phase,
                                  int length);
/** @} */

/** re^2 + im^2, formed in double precision.
 *  @{ */
VEK_API void VEK_CALL vekcbPowerSpectr(const SCplx* src, float* spectr, int length);
VEK_API void VEK_CALL vekzbPowerSpectr(const DCplx* src, double* spectr, int length);
VEK_API void VEK_CALL veksbrPowerSpectr(const float* srcReal, const float* srcImag, float* spectr,
                                        int length);
VEK_API void VEK_CALL vekdbrPowerSpectr(const double* srcReal, const double* srcImag,
                                        double* spectr, int length);
/** @} */

/** Mag and Phase in one call.
 *  @{ */
VEK_API void VEK_CALL vekcbCartToPolar(const SCplx* src, float* mag, float* phase, int length);
VEK_API void VEK_CALL vekzbCartToPolar(const DCplx* src, double* mag, double* phase, int length);
VEK_API void VEK_CALL veksbrCartToPolar(const float* srcReal, const float* srcImag, float* mag,
                                        float* phase, int length);
VEK_API void VEK_CALL vekdbrCartToPolar(const double* srcReal, const double* srcImag, double* mag,
                                        double* phase, int length);
/** @} */

/** (mag * cos(phase), mag * sin(phase)), formed in double precision.
 *  @{ */
VEK_API void VEK_CALL vekcbPolarToCart(const float* mag, const float* phase, SCplx* dst,
                                       int length);
VEK_API void VEK_CALL vekzbPolarToCart(const double* mag, const double* phase, DCplx* dst,
                                       int length);
VEK_API void VEK_CALL veksbrPolarToCart(const float* mag, const float* phase, float* dstReal,
                                        float* dstImag, int length);
VEK_API void VEK_CALL vekdbrPolarToCart(const double* mag, const double* phase, double* dstReal,
                                        double* dstImag, int length);
/** @} */

/** The exact re^2 + im^2, which reaches 2^31, times 2^-factor and rounded down.
 *
 *  VEK_FIXED_SCALE takes any factor, and a null scaleFactor as 0. VEK_AUTO_SCALE needs scaleFactor
 *  and also READS it: the factor that it stores is the first from *scaleFactor on at which all
 *  results fit, so pass 0 for the smallest. A start outside 0 to 31 counts as 0. The two flags
 *  together are refused, and unknown bits are ignored.
 *  @{ */
VEK_API void VEK_CALL vekvbPowerSpectr(const WCplx* src, short* spectr, int length,
                                       VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwbrPowerSpectr(const short* srcReal, const short* srcImag, short* spectr,
                                        int length, VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** sqrt(re^2 + im^2) as an integer, which reaches 46341, scaled as by vekvbPowerSpectr.
 *
 *  With VEK_FIXED_SCALE or VEK_AUTO_SCALE the root is rounded by the mode in force. With neither it
 *  is truncated, except that a call of more than 128 elements rounds the single-precision root to
 *  nearest in each whole block of 128; such a call also clears the thread's status.
 *  @{ */
VEK_API void VEK_CALL vekvbMag(const WCplx* src, short* mag, int length, VekScaleMode scaleMode,
                               int* scaleFactor);
VEK_API void VEK_CALL vekwbrMag(const short* srcReal, const short* srcImag, short* mag, int length,
                                VekScaleMode scaleMode, int* scaleFactor);
/** @} */

/** The phase times 16383 / pi, truncated: from -16383 to 16383, which a negative real number gives.
 *  @{ */
VEK_API void VEK_CALL vekvbPhase(const WCplx* src, short* phase, int length);
VEK_API void VEK_CALL vekwbrPhase(const short* srcReal, const short* srcImag, short* phase,
                                  int length);
/** @} */

/* ---- G.711 companding ---- */

/** Linear samples to A-law or mu-law codes. dst may be src.
 *
 *  Full scale is 32768 for short, 2^31 for int and 1 for float and double. Floating-point samples
 *  are truncated to 16 bits; those beyond full scale, and NaNs, get the top level of their sign.
 *  An int is cut to 16 bits toward zero for A-law, keeping its sign, and downward for mu-law.
 *
 *  Both laws are symmetric in |x|. A magnitude on a decision value takes the upper level in A-law
 *  and the lower one in mu-law, so a few hundred 16-bit samples differ by one level from what
 *  other encoders give.
 *  @{ */
VEK_API void VEK_CALL vekwbLinToALaw(const short* src, unsigned char* dst, int len);
VEK_API void VEK_CALL vekibLinToALaw(const int* src, unsigned char* dst, int len);
VEK_API void VEK_CALL veksbLinToALaw(const float* src, unsigned char* dst, int len);
VEK_API void VEK_CALL vekdbLinToALaw(const double* src, unsigned char* dst, int len);
VEK_API void VEK_CALL vekwbLinToMuLaw(const short* src, unsigned char* dst, int len);
VEK_API void VEK_CALL vekibLinToMuLaw(const int* src, unsigned char* dst, int len);
VEK_API void VEK_CALL veksbLinToMuLaw(const float* src, unsigned char* dst, int len);
VEK_API void VEK_CALL vekdbLinToMuLaw(const double* src, unsigned char* dst, int len);
/** @} */

/** Codes to linear samples on the same scales. In 16-bit terms the magnitudes run from 8 to 32256
 *  for A-law and from 0 to 32124 for mu-law. dst may be src, given room for the samples.
 *  @{ */
VEK_API void VEK_CALL vekwbALawToLin(const unsigned char* src, short* dst, int len);
VEK_API void VEK_CALL vekibALawToLin(const unsigned char* src, int* dst, int len);
VEK_API void VEK_CALL veksbALawToLin(const unsigned char* src, float* dst, int len);
VEK_API void VEK_CALL vekdbALawToLin(const unsigned char* src, double* dst, int len);
VEK_API void VEK_CALL vekwbMuLawToLin(const unsigned char* src, short* dst, int len);
VEK_API void VEK_CALL vekibMuLawToLin(const unsigned char* src, int* dst, int len);
VEK_API void VEK_CALL veksbMuLawToLin(const unsigned char* src, float* dst, int len);
VEK_API void VEK_CALL vekdbMuLawToLin(const unsigned char* src, double* dst, int len);
/** @} */

/** From one law to the other, level by level. dst may be src.
 *  @{ */
VEK_API void VEK_CALL vekMuLawToALaw(const unsigned char* src, unsigned char* dst, int len);
VEK_API void VEK_CALL vekALawToMuLaw(const unsigned char* src, unsigned char* dst, int len);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
