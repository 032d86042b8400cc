/** Signal generators: tones, triangle waves and noise.
 *
 *  An Init function fills a record that the caller owns and that needs no release; it may be called
 *  again to start afresh. The value form (veksTone) then returns the next element, the block form
 *  (veksbTone) writes the next sampsLen, at least 1, and an Out form stores the value through a
 *  pointer. After a report about the record the value is 0. The fields are the library's own.
 *
 *  A wave has the frequency rfreq, in [0, 0.5) cycles a sample, starts at `phase`, in [0, 2 pi),
 *  and has the magnitude mag, which is not negative. */
#ifndef VEK_GENERATORS_H
#define VEK_GENERATORS_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Tones ----
 *
 * Sample k is mag cos(2 pi rfreq k + phase), or mag exp(i (2 pi rfreq k + phase)) if complex. The
 * samples come from recurrences, so rounding errors build up. A record that no Init has filled is
 * refused. */

typedef struct ToneState {
  double twoCos;
  double y1, y2; /**< The last sample, and the one before it. */
  double mag, rfreq, phase;
  char tag[4];
} ToneState;

typedef struct ZToneState {
  double twoCos;
  DCplx y1, y2;
  double mag, rfreq, phase;
  char tag[4];
} ZToneState;

/** Double precision. A block holds exactly what value calls would give.
 *  @{ */
VEK_API void VEK_CALL vekdToneInit(double rfreq, double phase, double mag, ToneState* state);
VEK_API void VEK_CALL vekzToneInit(double rfreq, double phase, double mag, ZToneState* state);
VEK_API double VEK_CALL vekdTone(ToneState* state);
VEK_API DCplx VEK_CALL vekzTone(ZToneState* state);
VEK_API void VEK_CALL vekdbTone(ToneState* state, double* samps, int sampsLen);
VEK_API void VEK_CALL vekzbTone(ZToneState* state, DCplx* samps, int sampsLen);
/** @} */

typedef struct SToneState {
  float mag, rfreq, phase;
  double twoCos;
  float twoCos4;
  float window[12]; /**< The next samples. */
  unsigned tag;
} SToneState;

typedef struct CToneState {
  float mag, rfreq, phase;
  double twoCos;
  float twoCos2;
  SCplx window[6];
  unsigned tag;
} CToneState;

/** Single precision. The recurrence is rounded to float once a call, so long blocks are the most
 *  accurate; value calls suffer at very low frequencies (4% of mag after 25,000 samples at 1e-4).
 *  @{ */
VEK_API void VEK_CALL veksToneInit(float rfreq, float phase, float mag, SToneState* state);
VEK_API void VEK_CALL vekcToneInit(float rfreq, float phase, float mag, CToneState* state);
VEK_API float VEK_CALL veksTone(SToneState* state);
VEK_API SCplx VEK_CALL vekcTone(CToneState* state);
VEK_API void VEK_CALL vekcToneOut(CToneState* state, SCplx* val);
VEK_API void VEK_CALL veksbTone(SToneState* state, float* samps, int sampsLen);
VEK_API void VEK_CALL vekcbTone(CToneState* state, SCplx* samps, int sampsLen);
/** @} */

typedef struct WToneState {
  WCplx p0, p1; /**< The phasors of the next two samples to be made, raised by 2^k. */
  short rot[4];
  short gain[4];
  int k;
  int bufIdx; /**< The next element of buf to hand out. */
  short buf[32];
  short mag;
  float rfreq, phase;
  char tag[4];
} WToneState;

/** 16 bits, in fixed point. A record serves only the type whose Init filled it.
 *
 *  These tones are for short bursts. The error reaches about 2% of mag after 1,000 samples and 20%
 *  after 10,000, and after 100,000 the amplitude can be anywhere from a seventh of mag to twice
 * mag. Negative samples come out one too high (-99 for a mag of 100), and after a block of odd
 * length the samples differ by a few units from those of value calls alone.
 *  @{ */
VEK_API void VEK_CALL vekwToneInit(float rfreq, float phase, short mag, WToneState* state);
VEK_API void VEK_CALL vekvToneInit(float rfreq, float phase, short mag, WToneState* state);
VEK_API short VEK_CALL vekwTone(WToneState* state);
VEK_API WCplx VEK_CALL vekvTone(WToneState* state);
VEK_API void VEK_CALL vekwbTone(WToneState* state, short* samps, int sampsLen);
VEK_API void VEK_CALL vekvbTone(WToneState* state, WCplx* samps, int sampsLen);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
