// Float taps as 16-bit integers: round(h * 2^factor), with one factor for all taps.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/scaling.h"
#include "fir/polyphase.h"

namespace vek {

// The factor that brings the sum of the magnitudes between 32767/2 and 32767, so that no sum of
// products with 16-bit samples leaves 32 bits. 0 for zero taps; none unless all taps are finite.
inline std::optional<int> FirTapsFactor(const float* taps, Index n) {
  double sum = 0;
  for (Index i = 0; i < n; ++i) sum += std::abs(taps[i]);
  if (!std::isfinite(sum)) return std::nullopt;
  return FractionBitsFor(sum);
}

enum class TapTies { kToEven, kAwayFromZero };

// The nearest integer to a float tap times a power of two, whatever the rounding mode.
inline short RoundTap(double scaled, TapTies ties) {
  const double magnitude = std::abs(scaled);
  auto rounded = static_cast<int>(magnitude);
  const double fraction = magnitude - rounded;
  if (fraction == 0.5 ? ties == TapTies::kAwayFromZero || rounded % 2 : fraction > 0.5) ++rounded;
  return static_cast<short>(scaled < 0 ? -rounded : rounded);
}

// From the caller's floats to filtering order under the record's factor, and back.
template <class Record>
void QuantiseTaps(const Record& record, const float* taps, short* quantised, TapTies ties) {
  const double scale = std::ldexp(1.0, record.tapsFactor);
  ForEachTapPlace(record,
                  [=](int k, int place) { quantised[place] = RoundTap(taps[k] * scale, ties); });
}

template <class Record>
void RestoreTaps(const Record& record, const short* quantised, float* taps) {
  const double scale = std::ldexp(1.0, -record.tapsFactor);
  ForEachTapPlace(
      record, [=](int k, int place) { taps[k] = static_cast<float>(quantised[place] * scale); });
}

}  // namespace vek
