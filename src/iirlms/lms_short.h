// The arithmetic of the 16-bit LMS filter. Its Q13 taps lie in an array that the caller declared as
// floats, so they are only ever moved as bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/scaling.h"
#include "fir/delay_line.h"
#include "simd/vec.h"
#include "vek/lms.h"

namespace vek::lms {

inline constexpr int kFractionBits = 13;
inline constexpr double kQ13One = 1 << kFractionBits;

inline std::int32_t ToQ13(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp<double>(value * kQ13One, INT32_MIN, INT32_MAX));
}

inline float FromQ13(std::int32_t value) { return static_cast<float>(value / kQ13One); }

// The arrays may be the same.
template <class From, class To>
void ConvertTaps(To (*convert)(From), const void* src, void* dst, Index n) {
  for (Index i = 0; i < n; ++i) {
    From from;
    std::memcpy(&from, static_cast<const From*>(src) + i, sizeof from);
    const To to = convert(from);
    std::memcpy(static_cast<To*>(dst) + i, &to, sizeof to);
  }
}

// Sums and products that wrap are formed unsigned.
using Wrapping = std::uint32_t;

inline short RoundedOutput(Wrapping sum) {
  constexpr Wrapping kHalf = 1 << (kFractionBits - 1);
  return SaturateToShort(static_cast<std::int32_t>(sum + kHalf) >> kFractionBits);
}

inline std::int32_t AddToTap(std::int32_t* stored, Wrapping change) {
  Wrapping tap;
  std::memcpy(&tap, stored, sizeof tap);
  tap += change;
  std::memcpy(stored, &tap, sizeof tap);
  return static_cast<std::int32_t>(tap);
}

// Updates n taps from the inputs `earlier`, and sums their products with x. Each tap is clamped to
// 16 bits for its product.
inline Wrapping SweepShorts(std::int32_t* taps, short mu, const short* earlier, const short* x,
                            Index n) {
  I32x4 sums = {};
  Index i = 0;
  for (; i + 8 <= n; i += 8) {
    const I32x8 old = LoadWide(taps + i), change = MulWide(Load(earlier + i), Splat(mu));
    const I32x8 updated = {AddWrap(old.low, change.low), AddWrap(old.high, change.high)};
    Store(taps + i, updated.low);
    Store(taps + i + 4, updated.high);
    sums = AddWrap(sums, MulAddPairs(PackSat(updated), Load(x + i)));
  }
  Wrapping sum = SumLanes(sums);
  for (; i < n; ++i) sum += SaturateToShort(AddToTap(taps + i, mu * earlier[i])) * x[i];
  return sum;
}

inline short IterateShort(const LmsTapState& tapState, const LmsDlyState& dlyState, short samp,
                          short err) {
  auto* taps = static_cast<std::int32_t*>(tapState.taps);
  short* line = static_cast<short*>(dlyState.dlyl);
  const Wrapping product = static_cast<Wrapping>(err) * tapState.step.q13;
  Wrapping sum;
  if (dlyState.dlyLen <= 1) {
    // Here the product and the tap keep all their 32 bits.
    sum = static_cast<Wrapping>(AddToTap(taps, product * *line)) * samp;
  } else {
    // The sample enters the line last, because the update needs the one that it pushes out.
    const short mu = SaturateToShort(static_cast<std::int32_t>(product));
    const short* earlier = line + tapState.errDly;
    sum = SweepShorts(taps, mu, earlier, &samp, 1) +
          SweepShorts(taps + 1, mu, earlier + 1, line, tapState.tapsLen - 1);
  }
  PushNewestFirst(line, dlyState.dlyLen, &samp, 1);
  return RoundedOutput(sum);
}

}  // namespace vek::lms
