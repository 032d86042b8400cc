#include "fir/output_scale.h"
#include "simd/fold.h"

#include "core/narrow.h"

namespace vek {
namespace {

// The least shift from `shift` on at which the sum fits 16 bits. Bit lengths stand in for the
// shifted value, because a shift can lie far beyond any integer's width on either side.
int FittingShift(std::int32_t sum, int shift) {
  return sum == 0 ? shift : std::max(shift, ValueBits(sum) - 15);
}

}  // namespace

OutputScaleCode ScaleModeCode(VekScaleMode scaleMode, const int* scaleFactor, int extraShift) {
  if (scaleMode & VEK_AUTO_SCALE) return {{extraShift, true}, true};
  const std::int64_t factor = scaleMode & VEK_FIXED_SCALE ? FactorOrZero(scaleFactor) : 0;
  const auto total = static_cast<int>(std::clamp<std::int64_t>(extraShift + factor, -32, 32));
  return {{total, (scaleMode & VEK_SATURATE) != 0}};
}

Scaling HighestBitScaling(const std::int32_t* sums, Index n, int extraShift, int* scaleFactor) {
  int factor = 0;
  for (const std::int32_t sum : RangeWithZero(sums, n)) {
    if (FittingShift(sum, extraShift) == extraShift) continue;
    // Rounding down can carry a negative value into the next bit, so a right shift comes first.
    const int right = std::max(extraShift, 0), left = right - extraShift;
    factor = std::max(factor, HighestBitIndex(sum >> right) + left - 14);
  }
  if (scaleFactor) *scaleFactor = factor;
  return {.factor = extraShift + factor};
}

void OutputScaler::Admit(const std::int32_t* sums, Index n, short* outputs, Index outputsLen) {
  if (!code_.automatic) return;
  int& shift = code_.scaling.factor;
  const int before = shift;
  for (const std::int32_t sum : RangeWithZero(sums, n)) shift = FittingShift(sum, shift);
  ShiftShorts(outputs, outputsLen, shift - before);
}

void OutputScaler::Store(const std::int32_t* sums, Index n, short* dst, Index step) const {
  if (step == 1) return IntsToShorts(sums, dst, n, code_.scaling);
  for (Index i = 0; i < n; ++i) dst[i * step] = code_.scaling(sums[i]);
}

}  // namespace vek
