/** The Fourier and cosine transforms of any length, and Goertzel filters. The flags are those of
 *  vek/fft.h. */
#ifndef VEK_DFT_H
#define VEK_DFT_H

#include "fft.h"
#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- DFT ---- */

/** The transform of vek/fft.h for any length N from 1 up. dst must not overlap src.
 *
 *  A power of two goes to FftNip with all the flags; only there do the bit-reversed orders take
 *  effect. Other lengths are summed directly below 170, and from there to 2^26 take three FFTs of
 *  2N to 4N points (the chirp-z method).
 *
 *  Each of those other lengths takes one of the thread's 32 places for DFT twiddle tables of its
 *  type. When all are taken a new length fails as out of memory, until FreeTwdTbls is called.
 *  VEK_RELEASE_TABLES does not free them: it releases the FFT tables of the precision and the work
 *  buffer, and checks nothing. VEK_Init prepares a length and needs no arrays.
 *
 *  A negative status left by an earlier call is reported as a Backtrace after each FFT; the result
 *  is right all the same. The chirp-z method goes on even after one of its FFTs has
 *  run out of memory, and then leaves meaningless values in dst. Other failures write nothing.
 *  @{ */
VEK_API void VEK_CALL vekcDft(const SCplx* src, SCplx* dst, int length, int flags);
VEK_API void VEK_CALL vekzDft(const DCplx* src, DCplx* dst, int length, int flags);
/** @} */

/** The same in 16 bits. A null ScaleFactor counts as 0, but VEK_AUTO_SCALE needs one. A mode word
 *  with both VEK_FIXED_SCALE and VEK_AUTO_SCALE is refused, and other unknown words wrap. A single
 *  point is its own transform; a fixed factor rounds it down.
 *
 *  Up to 128 points, or with VEK_INTEGER_CORE, the sums are formed in 32 bits from Q14 factors and
 *  rounded to nearest. VEK_AUTO_SCALE finds the least factor, from 0 up, at which all results fit.
 *  From about 400 points on, the sums of a loud signal wrap whatever the mode.
 *
 *  Above 128 points, or with VEK_FLOAT_CORE, vekcDft does the work and the thread's status is
 *  cleared. VEK_WRAP and VEK_SATURATE then both round to nearest and saturate; the scaling modes
 *  truncate toward zero.
 *
 *  VEK_RELEASE_TABLES calls vekcFreeTwdTbls and vekvFreeTwdTbls. So does a call that runs out of
 *  memory or brings the 33rd length to the integer arithmetic: pointers to SCplx and WCplx tables
 *  that a Get function gave are then no longer valid. */
VEK_API void VEK_CALL vekvDft(const WCplx* src, WCplx* dst, int length, int flags,
                              VekScaleMode ScaleMode, int* ScaleFactor);

/* ---- DCT ---- */

/** The orthonormal cosine transform of any length N from 1 up. dst may be src.
 *
 *      VEK_FORWARD:  X[k] = sum over j of c[k] * x[j] * cos((2j + 1) k pi / 2N)
 *      VEK_INVERSE:  x[j] = sum over k of c[k] * X[k] * cos((2j + 1) k pi / 2N)
 *
 *  with c[0] = sqrt(1/N) and c[k] = sqrt(2/N) otherwise. Powers of two take N log N steps, and
 *  their rounding error grows with N (in float 2e-6 of the RMS value at 1024, and 1e-4 at 2^20).
 *  Other lengths take N^2 steps.
 *
 *  The thread keeps the tables of the last length of either kind, for both precisions. A flag word
 *  of VEK_RELEASE_TABLES and nothing else releases them. In every other word only the direction
 *  counts: there is no VEK_Init and no VEK_UNSCALED.
 *  @{ */
VEK_API void VEK_CALL veksDct(const float* src, float* dst, int len, int flags);
VEK_API void VEK_CALL vekdDct(const double* src, double* dst, int len, int flags);
/** @} */

/** The same in 16 bits; results saturate.
 *
 *  Powers of two up to 128 stay in 16-bit arithmetic. From 4 on, their unscaled intermediate values
 *  saturate even where the result would fit: noise is transformed well only up to a peak of about
 *  1000 at lengths 16 and 32, and of about 300 at 64 and 128.
 *
 *  Other lengths go through veksDct, are rounded to nearest, and clear the thread's status.
 *  VEK_RELEASE_TABLES releases the kind of tables that `len` would use. */
VEK_API void VEK_CALL vekwDct(const short* src, short* dst, int len, int flags);

/* ---- Goertzel filters ----
 *
 * A filter measures one frequency, freq in [0, 1) cycles a sample. After the L samples since Init
 * or Reset its output is
 *
 *     sum over j of x[j] * exp(2 pi i freq (L - j))
 *
 * which is the DFT bin of that frequency only if freq * L is whole. The caller owns the record,
 * which needs no release and carries no mark of having been initialised. After a report the record
 * is unchanged and the output is 0. */

/** For float, SCplx, short and WCplx samples. Real filters leave the delays' im parts alone. */
typedef struct GoertzState {
  float freq;
  float cos, sin, twoCos; /**< Of the angle 2 pi freq. */
  SCplx delay2, delay1;   /**< The last but one value of the recursion, and the last. */
} GoertzState;

/** For double and DCplx samples. */
typedef struct DGoertzState {
  double freq;
  double cos, sin, twoCos;
  DCplx delay2, delay1;
} DGoertzState;

/** Sets the frequency and clears the delays.
 *  @{ */
VEK_API void VEK_CALL veksGoertzInit(float freq, GoertzState* state);
VEK_API void VEK_CALL vekcGoertzInit(float freq, GoertzState* state);
VEK_API void VEK_CALL vekdGoertzInit(double freq, DGoertzState* state);
VEK_API void VEK_CALL vekzGoertzInit(double freq, DGoertzState* state);
VEK_API void VEK_CALL vekwGoertzInit(float freq, GoertzState* state);
VEK_API void VEK_CALL vekvGoertzInit(float freq, GoertzState* state);
/** @} */

/** Clears the delays and keeps the frequency.
 *  @{ */
VEK_API void VEK_CALL veksGoertzReset(GoertzState* state);
VEK_API void VEK_CALL vekcGoertzReset(GoertzState* state);
VEK_API void VEK_CALL vekdGoertzReset(DGoertzState* state);
VEK_API void VEK_CALL vekzGoertzReset(DGoertzState* state);
VEK_API void VEK_CALL vekwGoertzReset(GoertzState* state);
VEK_API void VEK_CALL vekvGoertzReset(GoertzState* state);
/** @} */

/** Takes in one sample and gives the output.
 *  @{ */
VEK_API SCplx VEK_CALL veksGoertz(GoertzState* state, float x);
VEK_API SCplx VEK_CALL vekcGoertz(GoertzState* state, SCplx x);
VEK_API DCplx VEK_CALL vekdGoertz(DGoertzState* state, double x);
VEK_API DCplx VEK_CALL vekzGoertz(DGoertzState* state, DCplx x);
VEK_API void VEK_CALL veksGoertzOut(GoertzState* state, float x, SCplx* val);
VEK_API void VEK_CALL vekcGoertzOut(GoertzState* state, SCplx x, SCplx* val);
/** @} */

/** Takes in len samples, at least 1, and gives the output after the last. In single precision it
 *  agrees with one-sample calls only up to rounding.
 *  @{ */
VEK_API SCplx VEK_CALL veksbGoertz(GoertzState* state, const float* src, int len);
VEK_API SCplx VEK_CALL vekcbGoertz(GoertzState* state, const SCplx* src, int len);
VEK_API DCplx VEK_CALL vekdbGoertz(DGoertzState* state, const double* src, int len);
VEK_API DCplx VEK_CALL vekzbGoertz(DGoertzState* state, const DCplx* src, int len);
VEK_API void VEK_CALL veksbGoertzOut(GoertzState* state, const float* src, int len, SCplx* val);
VEK_API void VEK_CALL vekcbGoertzOut(GoertzState* state, const SCplx* src, int len, SCplx* val);
/** @} */

/** The 16-bit forms. The record stays unscaled; the output is scaled and truncated toward zero.
 *
 *  Every mode but VEK_WRAP needs a scaleFactor. Unless the mode is VEK_AUTO_SCALE it must lie in
 *  [-14, 14], even for VEK_SATURATE, which does not apply it. Modes above 4 are refused and
 *  negative ones wrap. The one-sample forms clear the thread's status.
 *  @{ */
VEK_API WCplx VEK_CALL vekwGoertz(GoertzState* state, short x, VekScaleMode scaleMode,
                                  int* scaleFactor);
VEK_API WCplx VEK_CALL vekvGoertz(GoertzState* state, WCplx x, VekScaleMode scaleMode,
                                  int* scaleFactor);
VEK_API WCplx VEK_CALL vekwbGoertz(GoertzState* state, const short* src, int len,
                                   VekScaleMode scaleMode, int* scaleFactor);
VEK_API WCplx VEK_CALL vekvbGoertz(GoertzState* state, const WCplx* src, int len,
                                   VekScaleMode scaleMode, int* scaleFactor);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
