// Conversions between floats or doubles and fixed point.
#pragma once

#include <optional>

#include "simd/rounding.h"
#include "vecmath/arguments.h"
#include "vecmath/quantize.h"
#include "vek/convert.h"

namespace vek {

// An integer type has no count of fraction bits.
struct FixFormat {
  int bits;
  std::optional<int> fractBits = {};
};

inline constexpr FixFormat kS7Fix = {8, 7};
inline constexpr FixFormat kS15Fix = {16, 15};
inline constexpr FixFormat kS31Fix = {32, 31};
inline constexpr FixFormat kS1516Fix = {32, 16};

// The mode of a word with exactly one rounding flag.
inline std::optional<Rounding> RoundingOf(VekCvtFlags flags) {
  switch (flags & (VEK_RND_NEAREST | VEK_RND_ZERO | VEK_RND_DOWN | VEK_RND_UP)) {
    case VEK_RND_NEAREST:
      return Rounding::kNearest;
    case VEK_RND_ZERO:
      return Rounding::kTowardZero;
    case VEK_RND_DOWN:
      return Rounding::kDown;
    case VEK_RND_UP:
      return Rounding::kUp;
    default:
      return {};
  }
}

// A conversion with a flag word clears the status and reports every check that fails.
inline bool RefusesConversion(const Site& site, const void* src, const void* dst, int len,
                              FixFormat format, VekCvtFlags flags, bool validFlags) {
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  const auto [bits, fractBits] = format;
  bool failed = site.Refuses(len <= 0, "len<=0");
  failed |= site.Refuses(!src, "src==0");
  failed |= site.Refuses(!dst, "dst==0");
  failed |= site.Refuses(bits != 8 && bits != 16 && bits != 32,
                         fractBits ? "Invalid size of a fix-point" : "Invalid size of an integer");
  failed |= site.Refuses(!validFlags, "Invalid conversion flag");
  if (fractBits) {
    const bool tooMany = flags & VEK_CVT_UNSIGNED ? *fractBits > bits : *fractBits >= bits;
    failed |= site.Refuses(*fractBits < 0 || tooMany, "Invalid fractBits");
  }
  return failed;
}

// Calls use(I{}) with the integer type I.
template <class Use>
void WithIntegerType(int bits, VekCvtFlags flags, Use use) {
  const bool isUnsigned = flags & VEK_CVT_UNSIGNED;
  if (bits == 8) return isUnsigned ? use(std::uint8_t{}) : use(std::int8_t{});
  if (bits == 16) return isUnsigned ? use(std::uint16_t{}) : use(std::int16_t{});
  return isUnsigned ? use(std::uint32_t{}) : use(std::int32_t{});
}

// Calls use(scale), where scale(register) multiplies by `factor` unless that is 1.
template <class F, class Use>
void WithFactor(F factor, Use use) {
  if (factor == 1) return use([](Vec<F> x) { return x; });
  use([=](Vec<F> x) { return x * factor; });
}

// The integer that stands for 1.
template <class F>
F UnitOf(FixFormat format) {
  const int fractBits = format.fractBits.value_or(0);
  return fractBits == 32 ? F{0x1p32} : static_cast<F>(1u << fractBits);
}

template <class F>
void FloatToFix(const Site& site, const F* src, void* dst, int len, FixFormat format,
                VekCvtFlags flags) {
  const std::optional<Rounding> rounding = RoundingOf(flags);
  if (RefusesConversion(site, src, dst, len, format, flags, rounding.has_value())) return;
  const F unit = UnitOf<F>(format);
  bool fit = true;
  WithIntegerType(format.bits, flags, [&]<class I>(I) {
    using Limits = std::numeric_limits<I>;
    const RoundingScope scope(*rounding);
    // The test comes first, because dst may be src.
    if (flags & VEK_CVT_OVF_ERROR) fit = FloatsFit(src, len, unit, Limits::min(), Limits::max());
    WithFactor(unit, [&](auto scale) {
      I* const out = static_cast<I*>(dst);
      if (flags & VEK_CVT_CLIP) return FloatsToInts<true>(src, out, len, scale);
      FloatsToInts<false>(src, out, len, scale);
    });
  });
  site.Refuses(!fit, "A float exceeds an integer");
}

template <class F>
void FixToFloatUnchecked(const void* src, F* dst, int len, FixFormat format, VekCvtFlags flags) {
  WithIntegerType(format.bits, flags, [&]<class I>(I) {
    WithFactor(1 / UnitOf<F>(format),
               [&](auto scale) { IntsToFloats(static_cast<const I*>(src), dst, len, scale); });
  });
}

template <class F>
void FixToFloat(const Site& site, const void* src, F* dst, int len, FixFormat format,
                VekCvtFlags flags) {
  const bool validFlags = flags == 0 || flags == VEK_CVT_UNSIGNED;
  if (RefusesConversion(site, src, dst, len, format, flags, validFlags)) return;
  FixToFloatUnchecked(src, dst, len, format, flags);
}

// Without a flag word the status is left alone, and only the first failure is reported.
template <class F>
void SignedFixToFloat(const Site& site, const void* src, F* dst, int len, FixFormat format) {
  if (!Unary{src, dst, len}.RefusedAt(site)) FixToFloatUnchecked(src, dst, len, format, 0);
}

}  // namespace vek
