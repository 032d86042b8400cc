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
  int bufIdx; /**< The next entry of buf to hand out; an index outside buf means empty. */
  short buf[32];
  short mag;
  float rfreq, phase;
  char tag[4];
} WToneState;

/** 16 bits, in fixed point. A record serves only the type whose Init filled it.
 *
 *  These tones are for short bursts. The error reaches about 2% of mag after 1,000 samples and 20%
 *  after 10,000, and after 100,000 the amplitude can be anywhere from a seventh of mag to twice
 *  mag. Negative samples come out one too high (-99 for a mag of 100), and after a block of odd
 *  length the samples differ by a few units from those of value calls alone.
 *  @{ */
VEK_API void VEK_CALL vekwToneInit(float rfreq, float phase, short mag, WToneState* state);
VEK_API void VEK_CALL vekvToneInit(float rfreq, float phase, short mag, WToneState* state);
VEK_API short VEK_CALL vekwTone(WToneState* state);
VEK_API WCplx VEK_CALL vekvTone(WToneState* state);
VEK_API void VEK_CALL vekwbTone(WToneState* state, short* samps, int sampsLen);
VEK_API void VEK_CALL vekvbTone(WToneState* state, WCplx* samps, int sampsLen);
/** @} */

/* ---- Triangle waves ----
 *
 * The wave falls from mag at phase 0 to -mag at phase pi + asym, and rises back to mag at 2 pi;
 * asym lies in (-pi, pi). An imaginary part is the same wave, ahead by (3 pi + asym) / 2, so that
 * it starts at 0 and rising for a phase of 0. Blocks and value calls agree to within rounding. */

typedef struct DTrnglState {
  double mag, step, downStep, upStep;
  double topFactor, bottomFactor, topWrap, bottomWrap, topOffset, bottomOffset;
  double value;
} DTrnglState;

typedef struct ZTrnglState {
  double mag, stepRe, stepIm, downStep, upStep;
  double topFactor, bottomFactor, topWrap, bottomWrap, topOffset, bottomOffset;
  double valueRe, valueIm;
} ZTrnglState;

typedef struct WTrnglState {
  float mag, step, downStep, upStep;
  float topFactor, bottomFactor, topWrap, bottomWrap, topOffset, bottomOffset;
  float value;
} WTrnglState;

typedef struct VTrnglState {
  float mag, stepRe, stepIm, downStep, upStep;
  float topFactor, bottomFactor, topWrap, bottomWrap, topOffset, bottomOffset;
  float valueRe, valueIm;
} VTrnglState;

/** Double precision and 16 bits. The latter are rounded under the mode in force. These records
 *  carry no mark, so one that no Init has filled is used as it stands.
 *  @{ */
VEK_API void VEK_CALL vekdTrnglInit(double rfreq, double phase, double mag, double asym,
                                    DTrnglState* state);
VEK_API void VEK_CALL vekzTrnglInit(double rfreq, double phase, double mag, double asym,
                                    ZTrnglState* state);
VEK_API void VEK_CALL vekwTrnglInit(float rfreq, float phase, short mag, float asym,
                                    WTrnglState* state);
VEK_API void VEK_CALL vekvTrnglInit(float rfreq, float phase, short mag, float asym,
                                    VTrnglState* state);
VEK_API double VEK_CALL vekdTrngl(DTrnglState* state);
VEK_API DCplx VEK_CALL vekzTrngl(ZTrnglState* state);
VEK_API short VEK_CALL vekwTrngl(WTrnglState* state);
VEK_API WCplx VEK_CALL vekvTrngl(VTrnglState* state);
VEK_API void VEK_CALL vekdbTrngl(DTrnglState* state, double* samps, int sampsLen);
VEK_API void VEK_CALL vekzbTrngl(ZTrnglState* state, DCplx* samps, int sampsLen);
VEK_API void VEK_CALL vekwbTrngl(WTrnglState* state, short* samps, int sampsLen);
VEK_API void VEK_CALL vekvbTrngl(VTrnglState* state, WCplx* samps, int sampsLen);
/** @} */

typedef struct STrnglState {
  float phaseStep, fallEnd;
  float* coefs; /**< 16 slopes and offsets inside `reserved`. */
  float reserved[18];
  float lanePhase[4]; /**< The phases of the next four floats. */
  unsigned tag;
} STrnglState;

/** Single precision. The record points into itself: it must not be moved or copied after Init. It
 *  serves only the type whose Init filled it, and is refused if none has. The last bits of a block
 *  depend on the alignment of samps. vekcbTrngl reports under the name veksbTrngl.
 *  @{ */
VEK_API void VEK_CALL veksTrnglInit(float rfreq, float phase, float mag, float asym,
                                    STrnglState* state);
VEK_API void VEK_CALL vekcTrnglInit(float rfreq, float phase, float mag, float asym,
                                    STrnglState* state);
VEK_API float VEK_CALL veksTrngl(STrnglState* state);
VEK_API SCplx VEK_CALL vekcTrngl(STrnglState* state);
VEK_API void VEK_CALL vekcTrnglOut(STrnglState* state, SCplx* val);
VEK_API void VEK_CALL veksbTrngl(STrnglState* state, float* samps, int sampsLen);
VEK_API void VEK_CALL vekcbTrngl(STrnglState* state, SCplx* samps, int sampsLen);
/** @} */

/* ---- Noise ----
 *
 * A seed gives the same values on every platform. They are not fit for cryptography. Of a
 * floating-point seed only the low 32 bits of the integer part count; a NaN, and a magnitude of
 * 2^63 or more, seed as 0. A complex element is two real values, the real part first, and the real
 * and the complex functions may share a record. The records carry no mark, so one that no Init has
 * filled is used as it stands. */

typedef struct SRandUniState {
  float mid, scale;
  unsigned lcg, borrow, x0, x1, x2, seedWord;
} SRandUniState;

typedef struct DRandUniState {
  double mid, scale;
  unsigned lcg, borrow, x0, x1, x2, seedWord;
} DRandUniState;

/** Uniform from low to high, which may come in either order. A value can fall a hair outside, and a
 *  float can be high itself. A block holds exactly what value calls would give.
 *  @{ */
VEK_API void VEK_CALL veksRandUniInit(float seed, float low, float high, SRandUniState* state);
VEK_API void VEK_CALL vekdRandUniInit(double seed, double low, double high, DRandUniState* state);
VEK_API void VEK_CALL vekcRandUniInit(float seed, float low, float high, SRandUniState* state);
VEK_API void VEK_CALL vekzRandUniInit(double seed, double low, double high, DRandUniState* state);
VEK_API float VEK_CALL veksRandUni(SRandUniState* state);
VEK_API double VEK_CALL vekdRandUni(DRandUniState* state);
VEK_API SCplx VEK_CALL vekcRandUni(SRandUniState* state);
VEK_API DCplx VEK_CALL vekzRandUni(DRandUniState* state);
VEK_API void VEK_CALL vekcRandUniOut(SRandUniState* state, SCplx* val);
VEK_API void VEK_CALL veksbRandUni(SRandUniState* state, float* samps, int sampsLen);
VEK_API void VEK_CALL vekdbRandUni(DRandUniState* state, double* samps, int sampsLen);
VEK_API void VEK_CALL vekcbRandUni(SRandUniState* state, SCplx* samps, int sampsLen);
VEK_API void VEK_CALL vekzbRandUni(DRandUniState* state, DCplx* samps, int sampsLen);
/** @} */

typedef struct WRandUniState {
  int center, shift;
  unsigned lcg0, lcg1, x0, x1, x2, borrow, seedWord;
  int bufIdx; /**< The next entry of buf to hand out; an index outside buf means empty. */
  short buf[32];
} WRandUniState;

/** Uniform in 16 bits, over a power-of-two span rather than from low to high.
 *
 *  The values are the 2^k integers from m - 2^(k-1) on, modulo 2^16, where m is (low + high) / 2
 *  rounded down, and 2^k is the least power of two that reaches high - low rounded down to even.
 *  So 0 to 256 gives 0 to 255, but 0 to 255 gives -1 to 254, and -100 to 100 gives -128 to 127. If
 *  high - low is below 2, the values are m - 1 and m.
 *
 *  Value calls make 32 values at a time, and blocks bypass those that are waiting. The sequence
 *  also depends on where blocks of odd length begin and end.
 *  @{ */
VEK_API void VEK_CALL vekwRandUniInit(unsigned seed, short low, short high, WRandUniState* state);
VEK_API void VEK_CALL vekvRandUniInit(unsigned seed, short low, short high, WRandUniState* state);
VEK_API short VEK_CALL vekwRandUni(WRandUniState* state);
VEK_API WCplx VEK_CALL vekvRandUni(WRandUniState* state);
VEK_API void VEK_CALL vekwbRandUni(WRandUniState* state, short* samps, int sampsLen);
VEK_API void VEK_CALL vekvbRandUni(WRandUniState* state, WCplx* samps, int sampsLen);
/** @} */

typedef struct SRandGausState {
  float mean, stdDev, cached;
  unsigned haveCached;
  unsigned lcg, borrow, x0, x1, x2, seedWord;
} SRandGausState;

typedef struct DRandGausState {
  double mean, stdDev, cached;
  unsigned haveCached;
  unsigned lcg, borrow, x0, x1, x2, seedWord;
} DRandGausState;

typedef struct WRandGausState {
  unsigned haveCached;
  unsigned lcg, borrow, x0, x1, x2;
  short mean, stdDev, cached;
  unsigned seedWord;
} WRandGausState;

/** Gaussian, by the polar method; each part of a complex element has this mean and deviation. The
 *  sign of stdDev is not checked. 16-bit values are truncated toward zero and wrap. A block holds
 *  exactly what value calls would give.
 *  @{ */
VEK_API void VEK_CALL veksRandGausInit(float seed, float mean, float stdDev, SRandGausState* state);
VEK_API void VEK_CALL vekdRandGausInit(double seed, double mean, double stdDev,
                                       DRandGausState* state);
VEK_API void VEK_CALL vekcRandGausInit(float seed, float mean, float stdDev, SRandGausState* state);
VEK_API void VEK_CALL vekzRandGausInit(double seed, double mean, double stdDev,
                                       DRandGausState* state);
VEK_API void VEK_CALL vekwRandGausInit(short seed, short mean, short stdDev, WRandGausState* state);
VEK_API void VEK_CALL vekvRandGausInit(short seed, short mean, short stdDev, WRandGausState* state);
VEK_API float VEK_CALL veksRandGaus(SRandGausState* state);
VEK_API double VEK_CALL vekdRandGaus(DRandGausState* state);
VEK_API SCplx VEK_CALL vekcRandGaus(SRandGausState* state);
VEK_API DCplx VEK_CALL vekzRandGaus(DRandGausState* state);
VEK_API short VEK_CALL vekwRandGaus(WRandGausState* state);
VEK_API WCplx VEK_CALL vekvRandGaus(WRandGausState* state);
VEK_API void VEK_CALL vekcRandGausOut(SRandGausState* state, SCplx* val);
VEK_API void VEK_CALL veksbRandGaus(SRandGausState* state, float* samps, int sampsLen);
VEK_API void VEK_CALL vekdbRandGaus(DRandGausState* state, double* samps, int sampsLen);
VEK_API void VEK_CALL vekcbRandGaus(SRandGausState* state, SCplx* samps, int sampsLen);
VEK_API void VEK_CALL vekzbRandGaus(DRandGausState* state, DCplx* samps, int sampsLen);
VEK_API void VEK_CALL vekwbRandGaus(WRandGausState* state, short* samps, int sampsLen);
VEK_API void VEK_CALL vekvbRandGaus(WRandGausState* state, WCplx* samps, int sampsLen);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
