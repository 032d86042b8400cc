// The direct sum of the float and double 2-D filters. It walks forward through the image, and so
// backward through the kernel.
#pragma once

#include "convcorr/image.h"

namespace vek {

// The rows of the image that lie under the kernel for one row of outputs, and the tap that meets
// the first sample of their first row.
template <class T>
struct Filter2dBand {
  Image<const T> src;
  const T* lastTap;
  Index kCols;
};

// One output whose window starts at column `left` and is clipped. Floats are summed in double, in
// two chains that share out each full four of a row.
template <class T>
T Filter2dEdge(const Filter2dBand<T>& band, Index left) {
  const IndexRange window = IndicesInside(left, band.kCols, band.src.cols);
  double p = 0, q = 0;
  for (Index i = 0; i < band.src.rows; ++i) {
    const T *const samples = band.src[i], *const taps = band.lastTap - i * band.kCols;
    const auto product = [=](Index j) { return double{taps[-j]} * samples[left + j]; };
    Index j = window.begin;
    for (; std::same_as<T, float> && j + 4 <= window.end; j += 4) {
      p = p + product(j) + product(j + 2);
      q = q + product(j + 1) + product(j + 3);
    }
    for (; j < window.end; ++j) p += product(j);
  }
  return static_cast<T>(std::same_as<T, float> ? p + q : p);
}

// kRegisters of outputs whose windows, from column `left` on, lie inside the image. Floats keep one
// sum for the kernel's even columns and one for its odd ones.
template <int kRegisters, class T>
void Filter2dInterior(const Filter2dBand<T>& band, Index left, T* dst) {
  constexpr int kChains = std::same_as<T, float> ? 2 : 1;
  Vec<T> sums[kChains][kRegisters] = {};
  for (Index i = 0; i < band.src.rows; ++i) {
    const T *const samples = band.src[i] + left, *const taps = band.lastTap - i * band.kCols;
    const auto add = [&](int chain, Index j) {
      const Vec<T> tap = Splat(taps[-j]);
#pragma GCC unroll 8
      for (int k = 0; k < kRegisters; ++k) {
        sums[chain][k] += Load(samples + j + k * kLanes<T>) * tap;
      }
    };
    if (band.kCols % 2) add(0, 0);
    for (Index j = band.kCols % 2; j < band.kCols; j += 2) {
      add(kChains - 1, j);
      add(0, j + 1);
    }
  }
#pragma GCC unroll 8
  for (int k = 0; k < kRegisters; ++k) {
    Store(dst + k * kLanes<T>, kChains == 2 ? sums[kChains - 1][k] + sums[0][k] : sums[0][k]);
  }
}

template <class T>
void Filter2dDirect(Image<const T> src, Image<const T> kernel, Image<T> dst) {
  constexpr int kRegisters = kSumRegisters / (std::same_as<T, float> ? 2 : 1);
  constexpr Index kBlock = kRegisters * kLanes<T>;
  const Index margin = (kernel.cols - 1) / 2, interiorEnd = src.cols - kernel.cols / 2;
  for (Index r = 0; r < src.rows; ++r) {
    const Index top = r - (kernel.rows - 1) / 2;
    const IndexRange rows = IndicesInside(top, kernel.rows, src.rows);
    const Filter2dBand<T> band = {{src[top + rows.begin], src.cols, rows.size()},
                                  kernel[kernel.rows - rows.begin] - 1,
                                  kernel.cols};
    T* const out = dst[r];
    Index c = 0;
    for (; c < std::min(margin, src.cols); ++c) out[c] = Filter2dEdge(band, c - margin);
    for (; c + kBlock <= interiorEnd; c += kBlock) {
      Filter2dInterior<kRegisters>(band, c - margin, out + c);
    }
    for (; c + kLanes<T> <= interiorEnd; c += kLanes<T>) {
      Filter2dInterior<1>(band, c - margin, out + c);
    }
    for (; c < src.cols; ++c) out[c] = Filter2dEdge(band, c - margin);
  }
}

}  // namespace vek
