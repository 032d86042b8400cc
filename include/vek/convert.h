/** Conversions between floating point, integers and fixed point. */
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

#ifdef __cplusplus
}
#endif

#endif
