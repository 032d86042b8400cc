// From the 32-bit sums of a 16-bit filter to its outputs. The sums carry the factor by which the
// taps were quantised, and every scale mode shifts it out.
#pragma once

#include <cstdint>

#include "core/scaling.h"

namespace vek {

// A caller's scale mode and factor, folded with the filter's own shift. In automatic mode the
// scaling is the least one, the filter's own.
struct OutputScaleCode {
  Scaling scaling;
  bool automatic = false;
};

// Only the three low bits of the mode count, and the automatic one overrides the others.
OutputScaleCode ScaleModeCode(VekScaleMode scaleMode, const int* scaleFactor, int extraShift);

// Automatic scaling by the rule of the core converters, for the values sums[i] * 2^-extraShift:
// the factor is 0 if they fit, or else brings the highest bit of the largest magnitude to bit 14.
// It is stored unless the pointer is null.
Scaling HighestBitScaling(const std::int32_t* sums, Index n, int extraShift, int* scaleFactor);

// Narrows the sums of one call piece by piece. In automatic mode the outputs end up under one
// shift, the least at which all admitted sums fit.
class OutputScaler {
 public:
  explicit OutputScaler(OutputScaleCode code) : code_(code), ownShift_(code.scaling.factor) {}

  // In automatic mode, raises the shift until the sums fit, and shifts the outputs so far with it.
  void Admit(const std::int32_t* sums, Index n, short* outputs, Index outputsLen);

  // dst[i * step] = sums[i] under the current shift.
  void Store(const std::int32_t* sums, Index n, short* dst, Index step = 1) const;

  // In automatic mode, tells the caller by how much the shift was raised. The pointer may be null.
  void Finish(int* scaleFactor) const {
    if (code_.automatic && scaleFactor) *scaleFactor = code_.scaling.factor - ownShift_;
  }

 private:
  OutputScaleCode code_;
  int ownShift_;
};

}  // namespace vek
