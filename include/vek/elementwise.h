/** Squares, roots, absolute values, thresholds, logarithms, exponentials and the arctangent.
 *
 *  Each function comes in two forms, for i < len, where len is at least 1:
 *
 *      1: vec[i] = f(vec[i])
 *      2: dst[i] = f(src[i])
 *
 *  dst may be src when they have the same type, but must not overlap it otherwise. Nothing here
 *  allocates memory.
 *
 *  The 16-bit functions read a scale mode bit by bit. VEK_AUTO_SCALE overrules the other bits and
 *  needs a scaleFactor; under VEK_FIXED_SCALE a null scaleFactor counts as 0. */
#ifndef VEK_ELEMENTWISE_H
#define VEK_ELEMENTWISE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Square, square root and absolute value ---- */

/** x * x. The complex square is ((re - im) * (re + im), 2 * re * im).
 *  @{ */
VEK_API void VEK_CALL veksbSqr1(float* vec, int len);
VEK_API void VEK_CALL veksbSqr2(const float* src, float* dst, int len);
VEK_API void VEK_CALL vekdbSqr1(double* vec, int len);
VEK_API void VEK_CALL vekdbSqr2(const double* src, double* dst, int len);
VEK_API void VEK_CALL vekcbSqr1(SCplx* vec, int len);
VEK_API void VEK_CALL vekcbSqr2(const SCplx* src, SCplx* dst, int len);
VEK_API void VEK_CALL vekzbSqr1(DCplx* vec, int len);
VEK_API void VEK_CALL vekzbSqr2(const DCplx* src, DCplx* dst, int len);
/** @} */

/** The exact square times 2^-factor, rounded down, then wrapped or saturated. Any factor is
 *  allowed. VEK_AUTO_SCALE chooses the least one from 0 up at which every result fits.
 *  @{ */
VEK_API void VEK_CALL vekwbSqr1(short* vec, int len, VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwbSqr2(const short* src, short* dst, int len, VekScaleMode scaleMode,
                                int* scaleFactor);
VEK_API void VEK_CALL vekvbSqr1(WCplx* vec, int len, VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekvbSqr2(const WCplx* src, WCplx* dst, int len, VekScaleMode scaleMode,
                                int* scaleFactor);
/** @} */

/** The correctly rounded root. A negative element gives +0, and the call makes one report after it
 *  has written every result. Every element with its sign bit set causes that report, -0.0 included.
 *  The float forms keep -0.0 and turn a NaN into +0; the double forms turn -0.0 into +0 and keep a
 *  NaN whose sign bit is clear.
 *  @{ */
VEK_API void VEK_CALL veksbSqrt1(float* vec, int len);
VEK_API void VEK_CALL veksbSqrt2(const float* src, float* dst, int len);
VEK_API void VEK_CALL vekdbSqrt1(double* vec, int len);
VEK_API void VEK_CALL vekdbSqrt2(const double* src, double* dst, int len);
/** @} */

/** The principal root, for every finite element. Its real part is not negative, and its imaginary
 *  part has the sign bit of the element's, except that the DCplx forms never give -0.0.
 *  @{ */
VEK_API void VEK_CALL vekcbSqrt1(SCplx* vec, int len);
VEK_API void VEK_CALL vekcbSqrt2(const SCplx* src, SCplx* dst, int len);
VEK_API void VEK_CALL vekzbSqrt1(DCplx* vec, int len);
VEK_API void VEK_CALL vekzbSqrt2(const DCplx* src, DCplx* dst, int len);
/** @} */

/** The root, rounded in the mode in force: by default to nearest. A negative element is read as
 *  65536 + x, and the call makes one report after it has written every result.
 *  @{ */
VEK_API void VEK_CALL vekwbSqrt1(short* vec, int len);
VEK_API void VEK_CALL vekwbSqrt2(const short* src, short* dst, int len);
/** @} */

/** The principal root in integers. With r the integer nearest to |z|, the parts are the rounded
 *  roots of ceil((r + re) / 2) and ceil((r - re) / 2), the second negated when im < 0.
 *  @{ */
VEK_API void VEK_CALL vekvbSqrt1(WCplx* vec, int len);
VEK_API void VEK_CALL vekvbSqrt2(const WCplx* src, WCplx* dst, int len);
/** @} */

/** |x|. -32768 gives 32767. The floating-point forms only clear the sign bit, except that vekdbAbs2
 *  also makes a signalling NaN quiet.
 *  @{ */
VEK_API void VEK_CALL veksbAbs1(float* vec, int len);
VEK_API void VEK_CALL veksbAbs2(const float* src, float* dst, int len);
VEK_API void VEK_CALL vekdbAbs1(double* vec, int len);
VEK_API void VEK_CALL vekdbAbs2(const double* src, double* dst, int len);
VEK_API void VEK_CALL vekwbAbs1(short* vec, int len);
VEK_API void VEK_CALL vekwbAbs2(const short* src, short* dst, int len);
/** @} */

/* ---- Thresholds ---- */

/** The relOp of a threshold. Every other value acts as VEK_GT. */
#define VEK_LT 0 /**< Raise what lies below the threshold to it. */
#define VEK_GT 1 /**< Lower what lies above the threshold to it. */

/** max(x, thresh) for VEK_LT and min(x, thresh) for VEK_GT. NaNs and zeros go three ways:
 *
 *      float          a NaN element, and one that equals thresh, becomes thresh
 *      vekdbThresh1   -0.0 lies below +0.0, and a NaN beyond the infinity of its sign
 *      vekdbThresh2   an element that equals thresh stays; a NaN is raised, but not lowered
 *  @{ */
VEK_API void VEK_CALL veksbThresh1(float* vec, int len, float thresh, int relOp);
VEK_API void VEK_CALL veksbThresh2(const float* src, float* dst, int len, float thresh, int relOp);
VEK_API void VEK_CALL vekdbThresh1(double* vec, int len, double thresh, int relOp);
VEK_API void VEK_CALL vekdbThresh2(const double* src, double* dst, int len, double thresh,
                                   int relOp);
VEK_API void VEK_CALL vekwbThresh1(short* vec, int len, short thresh, int relOp);
VEK_API void VEK_CALL vekwbThresh2(const short* src, short* dst, int len, short thresh, int relOp);
/** @} */

/** Scales the elements whose magnitude lies on the wrong side to the magnitude thresh, and keeps
 *  their phase. The others are not changed. Zero is raised to (thresh, 0). A negative thresh is
 *  refused.
 *
 *  The WCplx forms round the parts toward zero when they lower and away from zero when they raise.
 *  The SCplx forms take a NaN thresh as 0, and with a thresh of 0 they lower only when relOp is
 *  exactly VEK_GT.
 *  @{ */
VEK_API void VEK_CALL vekcbThresh1(SCplx* vec, int len, float thresh, int relOp);
VEK_API void VEK_CALL vekcbThresh2(const SCplx* src, SCplx* dst, int len, float thresh, int relOp);
VEK_API void VEK_CALL vekzbThresh1(DCplx* vec, int len, double thresh, int relOp);
VEK_API void VEK_CALL vekzbThresh2(const DCplx* src, DCplx* dst, int len, double thresh, int relOp);
VEK_API void VEK_CALL vekvbThresh1(WCplx* vec, int len, short thresh, int relOp);
VEK_API void VEK_CALL vekvbThresh2(const WCplx* src, WCplx* dst, int len, short thresh, int relOp);
/** @} */

/** 1 / x, after raising the magnitude of x to thresh, so that no result exceeds 1 / thresh in
 *  magnitude. A negative thresh is refused.
 *
 *  A zero element gives 1 / thresh. For a thresh of 0 that is an infinity, and the call makes one
 *  report after it has written every result. In the float and SCplx forms this result has the sign
 *  of the zero (of its real part); in the double and DCplx forms it is positive.
 *  @{ */
VEK_API void VEK_CALL veksbInvThresh1(float* vec, int len, float thresh);
VEK_API void VEK_CALL veksbInvThresh2(const float* src, float* dst, int len, float thresh);
VEK_API void VEK_CALL vekdbInvThresh1(double* vec, int len, double thresh);
VEK_API void VEK_CALL vekdbInvThresh2(const double* src, double* dst, int len, double thresh);
VEK_API void VEK_CALL vekcbInvThresh1(SCplx* vec, int len, float thresh);
VEK_API void VEK_CALL vekcbInvThresh2(const SCplx* src, SCplx* dst, int len, float thresh);
VEK_API void VEK_CALL vekzbInvThresh1(DCplx* vec, int len, double thresh);
VEK_API void VEK_CALL vekzbInvThresh2(const DCplx* src, DCplx* dst, int len, double thresh);
/** @} */

/* ---- Logarithm, exponential and arctangent ----
 *
 * The floating-point forms are good to a few units in the last place and report nothing about
 * their elements. The real float forms work out the first len % 4 elements in double precision, so
 * the last bits of a result can depend on its position. The real logarithms and exponentials that
 * read or write doubles round to nearest, whatever mode is in force. */

/** The natural logarithm: -inf for either zero, and NaN for a negative element.
 *  @{ */
VEK_API void VEK_CALL veksbLn1(float* vec, int len);
VEK_API void VEK_CALL veksbLn2(const float* src, float* dst, int len);
VEK_API void VEK_CALL vekdbLn1(double* vec, int len);
VEK_API void VEK_CALL vekdbLn2(const double* src, double* dst, int len);
VEK_API void VEK_CALL vekdsbLn(const double* src, float* dst, int len);
/** @} */

/** The natural logarithm, rounded to the nearest integer. Zero and negative elements give 0.
 *  @{ */
VEK_API void VEK_CALL vekwbLn1(short* vec, int len);
VEK_API void VEK_CALL vekwbLn2(const short* src, short* dst, int len);
/** @} */

/** The decimal logarithm: -inf for either zero, and NaN for a negative element. After the first
 *  len % 4 elements it is ln x * log10(e), which for a power of ten can miss the whole number.
 *  @{ */
VEK_API void VEK_CALL veksbLg1(float* vec, int len);
VEK_API void VEK_CALL veksbLg2(const float* src, float* dst, int len);
VEK_API void VEK_CALL vekdbLg1(double* vec, int len);
VEK_API void VEK_CALL vekdbLg2(const double* src, double* dst, int len);
/** @} */

/** (log10 |z|, atan2(im, re) * log10(e)). Zero gives -inf in both parts, and an element with an
 *  infinite or NaN part gives NaN in both. vekczbLg reports under the name vekcbLg2.
 *  @{ */
VEK_API void VEK_CALL vekcbLg1(SCplx* vec, int len);
VEK_API void VEK_CALL vekcbLg2(const SCplx* src, SCplx* dst, int len);
VEK_API void VEK_CALL vekczbLg(const SCplx* src, DCplx* dst, int len);
/** @} */

/** e^x. No result is denormal: floats give +0 from -87.3365 down and doubles from about -708.39.
 *  Floats give +inf from 87.1 on, although e^x would fit up to 88.72; doubles from about 709.78. A
 *  NaN gives +0 if its sign bit is set and +inf if not. veksdbExp may give exactly 1 for |x| up to
 *  1e-8.
 *  @{ */
VEK_API void VEK_CALL veksbExp1(float* vec, int len);
VEK_API void VEK_CALL veksbExp2(const float* src, float* dst, int len);
VEK_API void VEK_CALL vekdbExp1(double* vec, int len);
VEK_API void VEK_CALL vekdbExp2(const double* src, double* dst, int len);
VEK_API void VEK_CALL veksdbExp(const float* src, double* dst, int len);
/** @} */

/** e^x * 2^-factor, rounded half up, then wrapped or saturated. A fixed factor outside [-31, 31] is
 *  refused. One from 1 to 16 in magnitude saturates even without VEK_SATURATE. A value of 2^32 or
 *  more wraps to 0.
 *
 *  VEK_AUTO_SCALE chooses the least factor from 0 up at which every result fits. While no element
 *  exceeds 21, e^x is rounded first and then shifted right. In this mode vekwbExp1 refuses elements
 *  above 31, and vekwbExp2 those above 709.
 *  @{ */
VEK_API void VEK_CALL vekwbExp1(short* vec, int len, VekScaleMode scaleMode, int* scaleFactor);
VEK_API void VEK_CALL vekwbExp2(const short* src, short* dst, int len, VekScaleMode scaleMode,
                                int* scaleFactor);
/** @} */

/** The arctangent in radians. The error of the float forms is absolute, about 5e-7, so a tiny
 *  argument may give 4.1e-7.
 *
 *  Either zero gives +0, except that -0.0 stays among the first len % 4 elements of a call for 4 or
 *  more doubles. A signalling NaN counts as the infinity of its sign. A quiet NaN keeps its sign; a
 *  double one keeps its high 32 bits.
 *  @{ */
VEK_API void VEK_CALL veksbArctan1(float* vec, int len);
VEK_API void VEK_CALL veksbArctan2(const float* src, float* dst, int len);
VEK_API void VEK_CALL vekdbArctan1(double* vec, int len);
VEK_API void VEK_CALL vekdbArctan2(const double* src, double* dst, int len);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
