// The two cores that compute 16-bit FFTs in integer arithmetic. Their results are exact by
// definition: every rounding, wrap and saturation in them is part of the interface.
#pragma once

#include "core/scaling.h"
#include "transforms/checks.h"
#include "transforms/fft_operations.h"

namespace vek {

inline constexpr int kMaxFastCoreOrder = 10;

enum class ShortFftKind { kComplex, kToSpectrum, kToSignal };

// One transform as the caller asked for it. The counts are of shorts, for one array.
struct ShortFft {
  ShortFftKind kind;
  SpectrumLayout layout;
  int order, flags;
  VekScaleMode scaleMode;
  int* scaleFactor;

  bool IsComplex() const { return kind == ShortFftKind::kComplex; }
  bool Inverse() const { return flags & VEK_INVERSE; }
  Index Length() const { return Index{1} << order; }

  // A real signal is transformed as half as many complex points.
  int ComplexOrder() const { return IsComplex() ? order : order - 1; }

  Index InputCount() const { return Count(kind == ShortFftKind::kToSignal); }
  Index OutputCount() const { return Count(kind == ShortFftKind::kToSpectrum); }
  Index Count(bool ofSpectrum) const {
    if (IsComplex()) return 2 * Length();
    return ofSpectrum && layout == SpectrumLayout::kCcs ? 2 * (Length() / 2 + 1) : Length();
  }

  // The right shift that divides an inverse by N and applies a fixed factor.
  int OutputShift() const {
    constexpr int kBeyondAnyShift = 128;
    const int factor = scaleMode & VEK_FIXED_SCALE ? FactorOrZero(scaleFactor) : 0;
    return std::clamp(factor, -kBeyondAnyShift, kBeyondAnyShift) +
           (DividesByLength(flags) ? order : 0);
  }
};

struct ShortCoreResources {
  const short* realRotations = nullptr;  // For a real signal: the Q14 table of its order.
  const short* rotations = nullptr;      // For the integer core: that of the complex order,
  ICplx* work = nullptr;                 // and IntegerCoreWorkCount elements.
};

// The butterflies' rows, the points themselves, and one more for a CCS spectrum.
constexpr std::int64_t IntegerCoreWorkCount(int complexOrder) {
  return (std::int64_t{2} << complexOrder) + 1;
}

// Both take at least two complex points, read and write in natural order, and allow dst == src.
void RunIntegerCore(const ShortFft& fft, const short* src, short* dst,
                    const ShortCoreResources& resources);
void RunFastCore(const ShortFft& fft, const short* src, short* dst,
                 const ShortCoreResources& resources);

// The transforms of one complex point or of up to two real ones, which are the same on all cores.
void RunTinyFft(const ShortFft& fft, const short* src, short* dst);

}  // namespace vek
