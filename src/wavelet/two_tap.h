// One level of the Haar and the biorthogonal 1.1 wavelet.
//
// Both pair every even sample with a partner: the approximation is their mean, and the detail is
// half of partner - even. Haar's partner is the next sample; the other's is the one before, which
// for x[0] is the last. The 16-bit decomposition carries exact 32-bit sums in place of the means.
#pragma once

#include "wavelet/pairs.h"

namespace vek::wavelet {

enum class Partner { kNext, kPrevious };

// Halving comes first, so that nothing overflows. A float mean is then rounded only once.
template <std::floating_point T>
void StoreMeanAndDetail(Vec<T> even, Vec<T> partner, T* mean, T* detail, int /*level*/) {
  const Vec<T> halfEven = even * T{0.5}, halfPartner = partner * T{0.5};
  const Vec<T> difference = halfPartner - halfEven;
  Store(mean, std::same_as<T, float> ? halfEven + halfPartner : even + difference);
  Store(detail, difference);
}

inline void StoreMeanAndDetail(I32x4 even, I32x4 partner, std::int32_t* sum, short* detail,
                               int level) {
  const I32x4 difference = ShiftRight(partner - even, level);
  Store(sum, even + partner);
  StoreLow(detail, PackSat({difference, difference}));
}

template <Partner kPartner, class In, class Mean, class T>
void PairsDown(const In* x, Index count, Mean* a, T* d, int level) {
  const auto block = [=](const Pair<In>* pairs, Mean* mean, T* detail) {
    auto [even, partner] = LoadPairs(pairs);
    if (kPartner == Partner::kPrevious) std::swap(even, partner);
    StoreMeanAndDetail(even, partner, mean, detail, level);
  };
  ForBlocks<kLanes<Mean>>(count, block, AsPairs(x), a, d);
}

// Turns n samples into the bands of `level`. a may be x.
template <Partner kPartner, class In, class Mean, class T>
void TwoTapDown(const In* x, Index n, Mean* a, T* d, int level) {
  if constexpr (kPartner == Partner::kNext) {
    PairsDown<kPartner>(x, n / 2, a, d, level);
    if (n % 2 != 0) {
      a[n / 2] = std::integral<Mean> ? 2 * x[n - 1] : x[n - 1];
      d[n / 2] = 0;
    }
  } else {
    const In wrapped[] = {x[n - 1], x[0]};
    PairsDown<kPartner>(wrapped, 1, a, d, level);
    PairsDown<kPartner>(x + 1, (n - 1) / 2, a + 1, d + 1, level);
  }
}

template <Partner kPartner, class T>
void PairsUp(const T* a, const T* d, T* y, Index count) {
  const auto block = [](const T* means, const T* details, Pair<T>* pairs) {
    const Vec<T> mean = Load(means), detail = Load(details);
    Vec<T> even, partner;
    if constexpr (std::integral<T>) {
      even = SubSat(mean, detail), partner = AddSat(mean, detail);
    } else {
      even = mean - detail, partner = mean + detail;
    }
    if (kPartner == Partner::kPrevious) std::swap(even, partner);
    StorePairs(pairs, even, partner);
  };
  ForBlocks<kLanes<T>>(count, block, a, d, AsPairs(y));
}

// Turns two bands into n samples. y overlaps neither.
template <Partner kPartner, class T>
void TwoTapUp(const T* a, const T* d, T* y, Index n) {
  T loose[2];  // The pair that does not lie side by side in y.
  if constexpr (kPartner == Partner::kNext) {
    PairsUp<kPartner>(a, d, y, n / 2);
    if (n % 2 != 0) {
      PairsUp<kPartner>(a + n / 2, d + n / 2, loose, 1);
      y[n - 1] = loose[0];
    }
  } else {
    PairsUp<kPartner>(a + 1, d + 1, y + 1, (n - 1) / 2);
    PairsUp<kPartner>(a, d, loose, 1);
    y[0] = loose[1];
    if (n % 2 == 0) y[n - 1] = loose[0];
  }
}

}  // namespace vek::wavelet
