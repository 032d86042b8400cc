/** The types and constants that all families share. */
#ifndef VEK_TYPES_H
#define VEK_TYPES_H

#if !defined(_WIN32)
#define VEK_API __attribute__((visibility("default")))
#elif defined(VEK_BUILDING_LIBRARY)
#define VEK_API __declspec(dllexport)
#else
#define VEK_API __declspec(dllimport)
#endif

/** The calling convention of every function and of report handlers: the platform's C convention. */
#ifndef VEK_CALL
#ifdef _WIN32
#define VEK_CALL __cdecl
#else
#define VEK_CALL
#endif
#endif

/** Complex numbers. An array of them interleaves real and imaginary parts.
 *  @{ */
typedef struct SCplx {
  float re, im;
} SCplx;

typedef struct DCplx {
  double re, im;
} DCplx;

typedef struct WCplx {
  short re, im;
} WCplx;

typedef struct ICplx {
  int re, im;
} ICplx;
/** @} */

/** A status code: 0 is success and negative values are failures. */
typedef int VekStatus;
#define VEK_STATUS_NO_ERROR 0
#define VEK_STATUS_BACKTRACE (-1) /**< An inner call failed. Reported, but never stored. */
#define VEK_STATUS_INTERNAL_ERROR (-3)
#define VEK_STATUS_OUT_OF_MEMORY (-4)
#define VEK_STATUS_BAD_ARGUMENT (-5) /**< Nearly every failed check, null pointers included. */
#define VEK_STATUS_UNSUPPORTED (-6)
#define VEK_STATUS_NO_CONVERGENCE (-7)
#define VEK_STATUS_AUTOTRACE (-8) /**< For callers' own "called from" reports. Never stored. */
#define VEK_STATUS_DIV_BY_ZERO (-9)
#define VEK_STATUS_NULL_POINTER (-10)
#define VEK_STATUS_BAD_SIZE (-11)
#define VEK_STATUS_BAD_POINTER (-12)
#define VEK_STATUS_BAD_STRUCTURE (-13)
#define VEK_STATUS_BAD_LENGTH (-14)
#define VEK_STATUS_BAD_FACTOR (-50)
#define VEK_STATUS_BAD_FREQ (-51)
#define VEK_STATUS_BAD_FREQ_ORDER (-52)

/** How a wide result becomes a 16-bit one. It goes with an `int* scaleFactor`, and the stored
 *  result is value * 2^-*scaleFactor. The meaningful words are the four below and
 *  VEK_FIXED_SCALE | VEK_SATURATE; each family says what it makes of others. */
typedef int VekScaleMode;
#define VEK_WRAP 0        /**< Keep the low 16 bits. */
#define VEK_SATURATE 1    /**< Clamp to [-32768, 32767]. */
#define VEK_FIXED_SCALE 2 /**< Scale by the caller's factor first. */
#define VEK_AUTO_SCALE 4  /**< Choose a factor at which the results fit, and store it. */

#endif
