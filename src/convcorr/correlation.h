// What the floating-point and the 16-bit correlations share: their checks and the normalisation.
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>

#include "core/report.h"
#include "simd/element.h"

namespace vek {

enum AutoCorrType { kRawAutoCorr, kBiasedAutoCorr, kUnbiasedAutoCorr };

// In both, each check reports `spacing` lines below the one before.

inline bool RefusesCrossCorr(const Site& site, int spacing, const void* srcA, int lenA,
                             const void* srcB, int lenB, const void* dst, int loLag, int hiLag) {
  const std::int64_t nLags = std::int64_t{hiLag} - loLag + 1;
  return site.Refuses(!srcA, "Null SRC buffer pointer") ||
         site.Below(spacing).Refuses(!srcB, "Null SRC buffer pointer") ||
         site.Below(2 * spacing).Refuses(!dst, "Null DST buffer pointer") ||
         site.Below(3 * spacing).Refuses(lenA < 1, "Invalid SRC buffer length") ||
         site.Below(4 * spacing).Refuses(lenB < 1, "Invalid SRC buffer length") ||
         site.Below(5 * spacing).Refuses(nLags < 1 || nLags > INT_MAX, "Invalid LAG value");
}

inline bool RefusesAutoCorr(const Site& site, int spacing, const void* src, int len,
                            const void* dst, int nLags, int type) {
  return site.Refuses(!src, "Null SRC buffer pointer") ||
         site.Below(spacing).Refuses(!dst, "Null DST buffer pointer") ||
         site.Below(2 * spacing).Refuses(len < 1, "Invalid SRC buffer length") ||
         site.Below(3 * spacing).Refuses(nLags < 1 || nLags > len, "Invalid LAG value") ||
         site.Below(4 * spacing)
             .Refuses(type < kRawAutoCorr || type > kUnbiasedAutoCorr, "Invalid auto-corr type");
}

// dst[k] = sums[k] * gain over the divisor of `type`, formed in double. Only real sums that need no
// gain are truly divided. dst is written as bytes, so it may be the storage of the sums.
template <class Sum, class Y>
void NormaliseLags(const Sum* sums, Y* dst, Index nLags, Index len, int type, double gain = 1) {
  const auto each = [=](auto normalised) {
    for (Index k = 0; k < nLags; ++k) {
      for (Index i = k * kParts<Y>; i < (k + 1) * kParts<Y>; ++i) {
        const auto value = static_cast<Scalar<Y>>(normalised(Scalars(sums)[i], k));
        std::memcpy(Scalars(dst) + i, &value, sizeof value);
      }
    }
  };
  if (type != kUnbiasedAutoCorr) {
    const double by = type == kBiasedAutoCorr ? gain / len : gain;
    each([=](double sum, Index) { return sum * by; });
  } else if (!Complex<Y> && gain == 1) {
    each([=](double sum, Index k) { return sum / (len - k); });
  } else {
    each([=](double sum, Index k) { return sum * (gain / (len - k)); });
  }
}

}  // namespace vek
