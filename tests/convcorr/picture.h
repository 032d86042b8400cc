// Images for the tests of the 2-D functions, and their convolution by the definition.
#pragma once

#include "support/harness.h"

namespace vek::test {

// The sizes of two operands.
struct Shapes {
  int cols, rows, kCols, kRows;
};

inline std::ostream& operator<<(std::ostream& out, Shapes s) {
  return out << s.cols << 'x' << s.rows << " with " << s.kCols << 'x' << s.kRows;
}

template <class T>
struct Picture {
  T operator()(int r, int c) const { return samples[r * cols + c]; }
  int cols, rows;
  std::vector<T> samples;
};

template <class T, class... Peak>
Picture<T> NoisePicture(int cols, int rows, unsigned seed, Peak... peak) {
  return {cols, rows, Noise<T>(cols * rows, seed, peak...)};
}

// A window of the full convolution, which is 0 beyond its edges. Each output is summed over the
// columns of h and within them over its rows, and rounded to Sum after every term.
template <class Sum, class T>
std::vector<Sum> Convolved(const Picture<T>& x, const Picture<T>& h, int top, int left, int cols,
                           int rows) {
  std::vector<Sum> y(cols * rows);
  for (int j = 0; j < h.cols; ++j) {
    for (int i = 0; i < h.rows; ++i) {
      for (int r = std::max(i - top, 0); r < std::min(rows, x.rows + i - top); ++r) {
        for (int c = std::max(j - left, 0); c < std::min(cols, x.cols + j - left); ++c) {
          Sum& sum = y[r * cols + c];
          sum = static_cast<Sum>(sum + static_cast<double>(x(top + r - i, left + c - j)) * h(i, j));
        }
      }
    }
  }
  return y;
}

}  // namespace vek::test
