// What the floating-point and the 16-bit correlations share: their checks and the normalisation.
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>

#include "core/report.h"
#include "simd/element.h"

namespace vek {

enum AutoCorrType { kRawAutoCorr, kBiasedAutoCorr, kUnbiasedAutoCorr };

inline bool RefusesCrossCorr(const Checks& checks, const void* srcA, int lenA, const void* srcB,
                             int lenB, const void* dst, int loLag, int hiLag) {
  const std::int64_t nLags = std::int64_t{hiLag} - loLag + 1;
  return checks[0].Refuses(!srcA, "Null SRC buffer pointer") ||
         checks[1].Refuses(!srcB, "Null SRC buffer pointer") ||
         checks[2].Refuses(!dst, "Null DST buffer pointer") ||
         checks[3].Refuses(lenA < 1, "Invalid SRC buffer length") ||
         checks[4].Refuses(lenB < 1, "Invalid SRC buffer length") ||
         checks[5].Refuses(nLags < 1 || nLags > INT_MAX, "Invalid LAG value");
}

inline bool RefusesAutoCorr(const Checks& checks, const void* src, int len, const void* dst,
                            int nLags, int type) {
  return checks[0].Refuses(!src, "Null SRC buffer pointer") ||
         checks[1].Refuses(!dst, "Null DST buffer pointer") ||
         checks[2].Refuses(len < 1, "Invalid SRC buffer length") ||
         checks[3].Refuses(nLags < 1 || nLags > len, "Invalid LAG value") ||
         checks[4].Refuses(type < kRawAutoCorr || type > kUnbiasedAutoCorr,
                           "Invalid auto-corr type");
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
