// The exact sums under the 16-bit convolutions and correlations, and the narrowing of the direct
// convolutions. Nothing here allocates.
#pragma once

#include <cstdint>

#include "core/scaling.h"

namespace vek {

// 16-bit samples `step` apart: an array, an array backwards, or one part of complex elements.
struct ShortRun {
  static ShortRun Backwards(const short* array, Index size) { return {array + size - 1, size, -1}; }

  const short* first;
  Index size;
  Index step = 1;
};

// The most sums that are formed at a time. They stay on the stack and in the nearest cache.
inline constexpr Index kShortSumsAtOnce = 512;

// sums[i] += sum over k of taps[k] * x[lag + i + k], modulo 2^32, for i < n <= kShortSumsAtOnce.
// x counts as 0 outside its samples. Output k of a convolution is lag k + 1 - taps.size of the
// taps backwards.
void AddShortCorrelation(ShortRun taps, ShortRun x, std::int64_t lag, std::int32_t* sums, Index n);

// Narrows the sums of a direct convolution into y, from the front. The saturating and the fixed
// bit of the mode count apart. The automatic mode alone chooses a shift, as ScaleIntsToShorts
// would for all the sums together. scaleFactor may be null.
class ShortConvWriter {
 public:
  ShortConvWriter(short* y, VekScaleMode scaleMode, int* scaleFactor);

  void Append(const std::int32_t* sums, Index n);

 private:
  short* y_;
  Index written_ = 0;
  Scaling scaling_;
  bool automatic_;
  int* scaleFactor_;
};

}  // namespace vek
