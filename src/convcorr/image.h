// A view of samples that are stored row by row without gaps, and what the 2-D methods do with it.
#pragma once

#include <algorithm>

#include "convcorr/index_range.h"
#include "core/memory.h"
#include "simd/loops.h"

namespace vek {

template <class T>
struct Image {
  operator Image<const T>() const requires(!std::is_const_v<T>) { return {data, cols, rows}; }
  T* operator[](Index row) const { return data + row * cols; }
  Index size() const { return cols * rows; }

  T* data;
  Index cols, rows;
};

// dst(r, c) = src(top + r, left + c), which counts as 0 outside src. The two must meet.
template <class T>
void CopyWindow(Image<const T> src, Index top, Index left, Image<T> dst) {
  const IndexRange rows = IndicesInside(top, dst.rows, src.rows);
  const IndexRange cols = IndicesInside(left, dst.cols, src.cols);
  if (rows.size() < dst.rows || cols.size() < dst.cols) FastFill(dst.data, 0, dst.size());
  for (Index r = rows.begin; r < rows.end; ++r) {
    FastCopy(dst[r] + cols.begin, src[top + r] + (left + cols.begin), cols.size());
  }
}

// (a, b) = (a + b, a - b): the butterfly of two rows that needs no factor.
template <class T>
void AddAndSubtractRows(T* a, T* b, Index n) {
  const auto butterfly = [](T* sum, T* difference) {
    const Vec<T> x = Load(sum), y = Load(difference);
    Store(sum, x + y);
    Store(difference, x - y);
  };
  ForBlocks<kLanes<T>>(n, butterfly, a, b);
}

}  // namespace vek
