// What the floating-point FIR kernels share, for every pair of sample type S and tap type T.
#pragma once

#include "core/complex.h"
#include "simd/complex_vec.h"

namespace vek {

// Taps at any spacing, in the order in which they are summed.
template <class T>
struct FirBranch {
  const T* taps;
  Index step;
  Index count;

  T operator[](Index j) const { return taps[j * step]; }

  // The real parts (0) or the imaginary parts (1).
  FirBranch<Scalar<T>> Part(int part) const {
    return {Scalars(taps) + part, count > 1 ? step * kParts<T> : 0, count};
  }
};

// One sum is bound by the latency of its additions, so several run side by side, which keeps the
// order within each. Covers the sums from i to n with calls of group<width>(first), widest first.
template <int kWidth, class Group>
void SideBySide(Index n, Group group, Index i = 0) {
  for (; i + kWidth <= n; i += kWidth) group.template operator()<kWidth>(i);
  if constexpr (kWidth > 1) {
    if (i < n) SideBySide<kWidth / 2>(n, group, i);
  }
}

}  // namespace vek
