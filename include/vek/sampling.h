/** Changing the sampling rate. */
#ifndef VEK_SAMPLING_H
#define VEK_SAMPLING_H

#include "fir.h"
#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- By a whole factor, without filtering ----
 *
 * *phase is at least 0 and less than factor. *dstLen is an output only: it receives the number of
 * elements written. dst may be src. */

/** dst[k * factor + *phase] = src[k], with zeros between: srcLen * factor elements, which must fit
 *  an int. *phase is left as it is.
 *  @{ */
VEK_API void VEK_CALL veksUpSample(const float* src, int srcLen, float* dst, int* dstLen,
                                   int factor, int* phase);
VEK_API void VEK_CALL vekcUpSample(const SCplx* src, int srcLen, SCplx* dst, int* dstLen,
                                   int factor, int* phase);
VEK_API void VEK_CALL vekdUpSample(const double* src, int srcLen, double* dst, int* dstLen,
                                   int factor, int* phase);
VEK_API void VEK_CALL vekzUpSample(const DCplx* src, int srcLen, DCplx* dst, int* dstLen,
                                   int factor, int* phase);
VEK_API void VEK_CALL vekwUpSample(const short* src, int srcLen, short* dst, int* dstLen,
                                   int factor, int* phase);
VEK_API void VEK_CALL vekvUpSample(const WCplx* src, int srcLen, WCplx* dst, int* dstLen,
                                   int factor, int* phase);
/** @} */

/** dst[k] = src[k * factor + *phase], as far as src goes. *phase receives the phase with which the
 *  next block goes on.
 *  @{ */
VEK_API void VEK_CALL veksDownSample(const float* src, int srcLen, float* dst, int* dstLen,
                                     int factor, int* phase);
VEK_API void VEK_CALL vekcDownSample(const SCplx* src, int srcLen, SCplx* dst, int* dstLen,
                                     int factor, int* phase);
VEK_API void VEK_CALL vekdDownSample(const double* src, int srcLen, double* dst, int* dstLen,
                                     int factor, int* phase);
VEK_API void VEK_CALL vekzDownSample(const DCplx* src, int srcLen, DCplx* dst, int* dstLen,
                                     int factor, int* phase);
VEK_API void VEK_CALL vekwDownSample(const short* src, int srcLen, short* dst, int* dstLen,
                                     int factor, int* phase);
VEK_API void VEK_CALL vekvDownSample(const WCplx* src, int srcLen, WCplx* dst, int* dstLen,
                                     int factor, int* phase);
/** @} */

/* ---- The resampler ----
 *
 * Its functions report a failed check as VEK_STATUS_BAD_ARGUMENT but return a more specific code.
 */

/** Like the FirState in it, the record must not be copied or moved while it is set up, should be
 *  zeroed before its first set-up, and does not know whether it is for floats or doubles. */
typedef struct SampState {
  int nFactors;
  int nTaps;
  int lastSrcLen; /**< The lengths that `fir` was made for, or 0. */
  int lastDstLen;
  unsigned magic; /**< 0xfedcba91 while the record is set up. */
  float* factors;
  float* freqs;
  void* tapsTable; /**< nFactors rows of nTaps taps. */
  FirState fir;
} SampState;

/** Designs a normalised Hamming lowpass of nTaps taps, at least 5, for each of the nFactors ratios
 *  srcLen / dstLen in `factors`. The cutoffs in `freqs` are fractions of the rate after
 *  interpolation, strictly between 0 and 0.5; a cutoff of 0 is reported by vekdFirLowpass.
 *
 *  Once the checks have passed, an earlier set-up is released, and a failure leaves the record
 *  unset. Success returns 0 and resets the thread's status to 0.
 *  @{ */
VEK_API VekStatus VEK_CALL veksSampInit(SampState* state, const float* factors, const float* freqs,
                                        int nFactors, int nTaps);
VEK_API VekStatus VEK_CALL vekdSampInit(SampState* state, const float* factors, const float* freqs,
                                        int nFactors, int nTaps);
/** @} */

/** Turns srcLen samples into dstLen, both at least 2, by a multi-rate filter with the lowpass of
 *  the nearest factor. Blocks of the same two lengths form one signal; other lengths start a new
 *  filter from silence. src and dst must not overlap. The result is 0 or the code of a failure.
 *
 *  The filter's factors up and down are dstLen / srcLen in lowest terms. The output is not
 *  multiplied by up, so its amplitude is about 1/up of the input's: 1/160 from 441 to 480.
 *  Coprime lengths get an approximate ratio. Each block may then drop its last inputs, and may end
 *  with the unfiltered src[srcLen - 1].
 *  @{ */
VEK_API VekStatus VEK_CALL veksSamp(SampState* state, const float* src, int srcLen, float* dst,
                                    int dstLen);
VEK_API VekStatus VEK_CALL vekdSamp(SampState* state, const double* src, int srcLen, double* dst,
                                    int dstLen);
/** @} */

/** Releases the record's buffers. NULL and a record that is not set up are ignored. */
VEK_API void VEK_CALL vekSampFree(SampState* state);

#ifdef __cplusplus
}
#endif

#endif
