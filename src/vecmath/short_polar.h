// Magnitude and power of 16-bit complex arrays under a scale mode.
#pragma once

#include "core/scaling.h"
#include "simd/rounding.h"
#include "vecmath/arguments.h"
#include "vecmath/polar.h"
#include "vecmath/short_powers.h"

namespace vek {

// 16383 / pi.
inline constexpr double kShortPhasePerRadian = 5214.870865349043;

// dst = scaling(value(powers of src)). Not inlined, so that it can run in a RoundingScope.
template <class Value, class... Source>
[[gnu::noinline]] void MapPowers(short* dst, Index n, Scaling scaling, Value value,
                                 const Source*... src) {
  WithNarrowing(scaling, [=](auto narrow) {
    const auto body = [=](short* out, const Source*... in) {
      const I32x8 powers = LoadPowers(in...);
      Store(out, narrow({value(powers.low), value(powers.high)}));
    };
    ForBlocks<8>(n, body, dst, src...);
  });
}

inline bool RefusesSpectrumMode(const Site& site, VekScaleMode scaleMode, const int* scaleFactor) {
  const bool automatic = scaleMode & VEK_AUTO_SCALE;
  return site.Refuses(automatic && scaleMode & VEK_FIXED_SCALE,
                      "VEK_FIXED_SCALE and VEK_AUTO_SCALE") ||
         site.Refuses(automatic && !scaleFactor, "VEK_AUTO_SCALE and ScaleFactor==NULL");
}

// The automatic factor is the first from the caller's on at which largest() fits.
template <class FindLargest>
Scaling SpectrumScaling(VekScaleMode scaleMode, int* scaleFactor, FindLargest largest) {
  if (!(scaleMode & VEK_AUTO_SCALE)) return ScalingByFlags(scaleMode, scaleFactor);
  int factor = *scaleFactor < 0 || *scaleFactor > 31 ? 0 : *scaleFactor;
  for (const std::uint32_t value = largest(); value >> factor > INT16_MAX;) ++factor;
  *scaleFactor = factor;
  return {factor, true};
}

template <class... Source>
void ShortPowerSpectrum(const Site& site, short* spectr, int length, VekScaleMode scaleMode,
                        int* scaleFactor, const Source*... src) {
  if (RefusesComplexToReal(site, length, {spectr, "spectr==0"}, src...) ||
      RefusesSpectrumMode(site, scaleMode, scaleFactor)) {
    return;
  }
  const Scaling scaling =
      SpectrumScaling(scaleMode, scaleFactor, [=] { return LargestPower(length, src...); });

  // The narrowing takes signed values, so 2^31 is either halved first or replaced by 2^31 - 2^16,
  // which wraps and saturates alike.
  if (scaling.factor > 0) {
    const auto halved = [](I32x4 powers) { return As<I32x4>(As<U32x4>(powers) >> 1); };
    MapPowers(spectr, length, {scaling.factor - 1, scaling.saturate}, halved, src...);
  } else {
    const auto positive = [](I32x4 powers) { return powers ^ ShiftLeft(powers >> 31, 16); };
    MapPowers(spectr, length, scaling, positive, src...);
  }
}

// Without scaling, roots are rounded in the blocks of a long call and truncated elsewhere.
template <class... Source>
void UnscaledMagnitudes(short* mag, int length, bool saturate, const Source*... src) {
  const Scaling scaling = {.saturate = saturate};
  const int done = MagnitudesInBlocks(length);
  if (done > 0) {
    // The blocks count as a conversion with a flag word.
    vekSetErrStatus(VEK_STATUS_NO_ERROR);
    const RoundingScope scope(Rounding::kNearest);
    const auto rounded = [](I32x4 powers) { return RoundToInt(FloatRoots(powers)); };
    MapPowers(mag, done, scaling, rounded, src...);
  }
  const auto truncated = [=](I32x4 powers) {
    const F64x2 low = LowRoots(powers), high = HighRoots(powers);
    return saturate ? TruncateToInt(ToFloat(low, high)) : TruncateToInt(low, high);
  };
  MapPowers(mag + done, length - done, scaling, truncated, (src + done)...);
}

template <class... Source>
void ShortMagnitudes(const Site& site, short* mag, int length, VekScaleMode scaleMode,
                     int* scaleFactor, const Source*... src) {
  if (RefusesComplexToReal(site, length, {mag, "mag==0"}, src...) ||
      RefusesSpectrumMode(site, scaleMode, scaleFactor)) {
    return;
  }
  if (!(scaleMode & (VEK_FIXED_SCALE | VEK_AUTO_SCALE))) {
    return UnscaledMagnitudes(mag, length, scaleMode & VEK_SATURATE, src...);
  }
  const auto rounded = [](I32x4 powers) { return RoundToInt(LowRoots(powers), HighRoots(powers)); };
  const auto largest = [=] { return rounded(As<I32x4>(Splat(LargestPower(length, src...))))[0]; };
  MapPowers(mag, length, SpectrumScaling(scaleMode, scaleFactor, largest), rounded, src...);
}

}  // namespace vek
