/** Median filters. */
#ifndef VEK_MEDIAN_H
#define VEK_MEDIAN_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Replaces each sample by the median of the masksize samples centred on it, as they were on entry.
 *
 *  Beyond its ends the signal repeats its first and its last sample, so those two never change, and
 *  the mask may be longer than the signal. An even masksize is reduced by one without a report.
 *  The outputs for data that holds a NaN are unspecified.
 *
 *  A mask of 11 or more needs a temporary of two masks. If memory is exhausted, or the mask has
 *  some 2^28 samples (2^27 for doubles), that is reported and the data stays as it is.
 *  @{ */
VEK_API void VEK_CALL veksbMedianFilter1(float* inout, int len, int masksize);
VEK_API void VEK_CALL vekdbMedianFilter1(double* inout, int len, int masksize);
VEK_API void VEK_CALL vekwbMedianFilter1(short* inout, int len, int masksize);
/** @} */

/** MedianFilter1 on a copy of `in` in `out`. The arrays are the same or do not overlap.
 *
 *  Lack of memory is reported under the name of MedianFilter1, and leaves the unfiltered copy.
 *  @{ */
VEK_API void VEK_CALL veksbMedianFilter2(const float* in, float* out, int len, int masksize);
VEK_API void VEK_CALL vekdbMedianFilter2(const double* in, double* out, int len, int masksize);
VEK_API void VEK_CALL vekwbMedianFilter2(const short* in, short* out, int len, int masksize);
/** @} */

#ifdef __cplusplus
}
#endif

#endif
