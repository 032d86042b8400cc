// The direct sum of the float and double 2-D convolutions.
#pragma once

#include "convcorr/image.h"
#include "simd/vec.h"

namespace vek {

// y[c] += a(row - i, col + c) * b(i, j) for i in `taps`, on 2 * kPairs neighbouring outputs. Each
// step is formed in double and rounded to T. Zero taps are skipped.
template <int kPairs, class T>
void AddTapColumn(Image<const T> a, Index row, Index col, Image<const T> b, IndexRange taps,
                  Index j, T* y) {
  F64x2 sums[kPairs];
#pragma GCC unroll 8
  for (int k = 0; k < kPairs; ++k) sums[k] = LoadAsDoubles(y + 2 * k);
  for (Index i = taps.begin; i < taps.end; ++i) {
    const double tap = b[i][j];
    if (tap == 0) continue;
    const T* samples = a[row - i] + col;
#pragma GCC unroll 8
    for (int k = 0; k < kPairs; ++k) {
      sums[k] = RoundedTo<T>(sums[k] + LoadAsDoubles(samples + 2 * k) * tap);
    }
  }
#pragma GCC unroll 8
  for (int k = 0; k < kPairs; ++k) StoreFromDoubles(y + 2 * k, sums[k]);
}

// Every output is summed over the columns of the narrower operand, and within each over its rows.
// Taking one such column at a time leaves no edges to treat along the rows.
template <class T>
void Conv2dDirect(Image<const T> a, Image<const T> b, Image<T> y) {
  constexpr int kPairs = 6;
  if (a.cols < b.cols) std::swap(a, b);
  for (Index r = 0; r < y.rows; ++r) {
    const IndexRange taps = IndicesInside(a.rows - 1 - r, b.rows, a.rows);
    FastFill(y[r], 0, y.cols);
    for (Index j = 0; j < b.cols; ++j) {
      T* const out = y[r] + j;
      Index c = 0;
      for (; c + 2 * kPairs <= a.cols; c += 2 * kPairs) {
        AddTapColumn<kPairs>(a, r, c, b, taps, j, out + c);
      }
      for (; c + 2 <= a.cols; c += 2) AddTapColumn<1>(a, r, c, b, taps, j, out + c);
      if (c == a.cols) continue;
      for (Index i = taps.begin; i < taps.end; ++i) {
        const double tap = b[i][j];
        if (tap != 0) out[c] = static_cast<T>(out[c] + a[r - i][c] * tap);
      }
    }
  }
}

}  // namespace vek
