// Natural logarithm and exponential of short.
#include <array>
#include <cmath>
#include <numbers>

#include "core/scaling.h"
#include "simd/loops.h"
#include "vecmath/arguments.h"
#include "vecmath/extrema.h"
#include "vek/elementwise.h"

namespace vek {
namespace {

constexpr char kFile[] = "veklnexw";

// ---- Logarithm ----

// The rounded logarithm is the number of these steps that x has reached: ceil(e^(k - 1/2)).
constexpr short kLnSteps[] = {2, 5, 13, 34, 91, 245, 666, 1809, 4915, 13360};

void Ln(const Site& site, const short* src, const char* nullSrc, short* dst, int len) {
  if (site.Refuses(len <= 0, "Len<=0") || site.RefusesNull({{src, nullSrc}, {dst, "Vector2==0"}})) {
    return;
  }
  const auto ln = [](I16x8 x) {
    I16x8 count = {};
    for (const short step : kLnSteps) count -= x > Splat<short>(step - 1);
    return count;
  };
  Map<1>(dst, len, ln, src);
}

// ---- Exponential ----

constexpr char kFactorTooLarge[] = "sorry, bat ScaleFactor is too large (greate then 31)";
constexpr char kFactorTooSmall[] = "sorry, bat ScaleFactor is too small (less then -31)";

constexpr int kLargestFactor = 31;
constexpr int kLargestSaturatingFactor = 16;  // Factors up to this size always saturate.
constexpr int kLowestX = -24;                 // e^x rounds to 0 under every factor.
constexpr int kHighestIntX = 21;              // e^x fits an int.
constexpr int kHighestInPlaceX = 31;          // e^x fits a short under kLargestFactor.
constexpr int kHighestX = 709;                // e^x fits a double.

constexpr auto kPowersOfE = [] {
  std::array<double, kHighestX - kLowestX + 1> powers = {};
  powers[-kLowestX] = 1;
  for (int i = -kLowestX; i > 0; --i) powers[i - 1] = powers[i] / std::numbers::e;
  for (int i = -kLowestX; i < kHighestX - kLowestX; ++i) {
    powers[i + 1] = powers[i] * std::numbers::e;
  }
  return powers;
}();

double PowerOfE(int x) { return kPowersOfE[std::clamp(x, kLowestX, kHighestX) - kLowestX]; }

// dst = narrow(e^x * 2^-factor rounded half up). A rounded value of 2^32 or more counts as 2^32.
// Only a few x give something between that and 0, so their results are worked out beforehand. The
// arrays may lie off their elements' alignment.
void Exponentials(Unary<short> v, int factor, Scaling narrow) {
  constexpr int kCount = 26;
  const int first = static_cast<int>(std::floor((factor - 1) * std::numbers::ln2)) - 1;
  const double scale = std::ldexp(1.0, -factor);
  short results[kCount];
  for (int i = 0; i < kCount; ++i) {
    const double halfUp = std::min(PowerOfE(first + i) * scale + 0.5, 0x1p32);
    results[i] = narrow(static_cast<std::int64_t>(halfUp));
  }
  for (int i = 0; i < v.len; ++i) {
    StoreOne(v.dst + i, results[std::clamp(LoadOne(v.src + i) - first, 0, kCount - 1)]);
  }
}

void AutoScaledExp(const Site& site, Unary<short> v, int highestX, int* scaleFactor) {
  if (site.Refuses(!scaleFactor, "scaleFactor==0")) return;
  const short largest = FindExtreme<Largest>(v.src, v.len);
  if (site.Refuses(largest > highestX, kFactorTooLarge)) return;

  int factor = 0;
  for (double top = PowerOfE(largest); top > INT16_MAX; top /= 2) ++factor;
  if (largest <= kHighestIntX) {
    Exponentials(v, 0, {.factor = factor});  // Rounded first, and then shifted.
  } else {
    Exponentials(v, factor, {});
  }
  *scaleFactor = factor;
}

// The automatic mode refuses elements above highestX.
void Exp(const Site& site, Unary<short> v, int highestX, VekScaleMode scaleMode, int* scaleFactor) {
  if (v.RefusedAt(site)) return;
  if (scaleMode & VEK_AUTO_SCALE) return AutoScaledExp(site, v, highestX, scaleFactor);

  const auto [factor, saturate] = ScalingByFlags(scaleMode, scaleFactor);
  if (site.Refuses(factor > kLargestFactor, kFactorTooLarge) ||
      site.Refuses(factor < -kLargestFactor, kFactorTooSmall)) {
    return;
  }
  const bool alwaysSaturates = factor != 0 && std::abs(factor) <= kLargestSaturatingFactor;
  Exponentials(v, factor, {.saturate = saturate || alwaysSaturates});
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwbLn1(short* vec, int len) { Ln(Site(kFile), vec, "Vector==0", vec, len); }

void VEK_CALL vekwbLn2(const short* src, short* dst, int len) {
  Ln(Site(kFile), src, "Vector1==0", dst, len);
}

void VEK_CALL vekwbExp1(short* vec, int len, VekScaleMode scaleMode, int* scaleFactor) {
  Exp(Site(kFile), UnaryInPlace(vec, len), kHighestInPlaceX, scaleMode, scaleFactor);
}

void VEK_CALL vekwbExp2(const short* src, short* dst, int len, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Exp(Site(kFile), Unary{src, dst, len}, kHighestX, scaleMode, scaleFactor);
}
