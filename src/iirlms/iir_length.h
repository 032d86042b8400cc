// Short IIR filters are bound by the latency of their recurrence, so their state must not pass
// through memory. A kernel that gets its length as a constant, a local delay line and a restrict
// pointer to its coefficients is unrolled, and keeps all that fits in registers for a whole block.
#pragma once

#include <cstring>

#include "simd/element.h"

namespace vek::iir {

// gcc divides a local array among registers the way it is copied. The kernels want real values
// one by one, and complex ones packed.
template <Index kCount, class T>
void CopyLine(T* dst, const T* src) {
  if constexpr (Complex<T>) {
    std::memcpy(dst, src, kCount * sizeof(T));
  } else {
    for (Index i = 0; i < kCount; ++i) dst[i] = src[i];
  }
}

// Calls kernel(n, line) for a delay line of n * kEach elements. If n lies in kFirst ... kLast, the
// kernel gets it as a constant, and works on a copy of the line.
template <Index kFirst, Index kLast, int kEach = 1, class T, class Kernel>
[[gnu::flatten]] void WithLength(Index n, T* line, Kernel kernel) {
  if constexpr (kFirst > kLast) {
    kernel(n, line);
  } else if (n != kFirst) {
    WithLength<kFirst + 1, kLast, kEach>(n, line, kernel);
  } else {
    T copy[kFirst * kEach];
    CopyLine<kFirst * kEach>(copy, line);
    kernel(kFirst, copy);
    CopyLine<kFirst * kEach>(line, copy);
  }
}

}  // namespace vek::iir
