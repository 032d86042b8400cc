// The shared converters from 32-bit integers and floats to 16 bits under a caller's scale mode.
//
// Mode words other than 0 to 4 wrap. A null scaleFactor counts as 0 in the fixed modes and is not
// written in the automatic one. Nothing is checked or reported, and n may be 0.
#pragma once

#include "core/scaling.h"

namespace vek {

// Integers are shifted toward minus infinity, and left by at most 15 places. The automatic shift
// brings the highest bit of the largest magnitude to bit 14, unless everything fits as it is.
short ScaleIntToShort(std::int32_t value, VekScaleMode scaleMode, int* scaleFactor);
void ScaleIntsToShorts(const std::int32_t* src, short* dst, Index n, VekScaleMode scaleMode,
                       int* scaleFactor);

// Floats are truncated toward zero. An infinity or a NaN wraps to 0 and clamps by its sign bit.
void ScaleFloatsToShorts(const float* src, short* dst, Index n, VekScaleMode scaleMode,
                         int* scaleFactor);

// Two arrays under one factor.
void ScaleFloatPairsToShorts(const float* srcRe, const float* srcIm, short* dstRe, short* dstIm,
                             Index n, VekScaleMode scaleMode, int* scaleFactor);

// The kernel under ScaleIntsToShorts, for callers that read the mode word themselves.
void IntsToShorts(const std::int32_t* src, short* dst, Index n, Scaling scaling);

// values * 2^-shift, rounded down or saturated.
void ShiftShorts(short* values, Index n, int shift);

}  // namespace vek
