// The loop driver for reductions.
#pragma once

#include <array>

#include "simd/complex_vec.h"
#include "simd/loops.h"

namespace vek {

// Merges term(pointers...) of every kStep elements into a register that begins as `start`, by
// running = merge(term, running). kWays such registers take turns, and are merged in the end.
template <int kStep, Padding kPadding, int kWays = 4, class V, class Merge, class Term,
          class... Sources>
[[gnu::always_inline]] inline V Fold(Index n, V start, Merge merge, Term term, Sources... sources) {
  V running[kWays];
  std::fill_n(running, kWays, start);
  Index i = 0;
  for (; i <= n - kWays * kStep; i += kWays * kStep) {
#pragma GCC unroll 4
    for (int k = 0; k < kWays; ++k) {
      running[k] = merge(term((sources + (i + k * kStep))...), running[k]);
    }
  }
  V result = running[0];
#pragma GCC unroll 4
  for (int k = 1; k < kWays; ++k) result = merge(running[k], result);
  ForBlocks<kStep, kPadding>(
      n - i, [&](auto... in) { result = merge(term(in...), result); }, (sources + i)...);
  return result;
}

// Merges the lanes of a register into one.
template <Vector V, class Merge>
Lane<V> FoldLanes(V v, Merge merge) {
  v = merge(As<V>(SwapParts(As<F64x2>(v))), v);
  if constexpr (sizeof(Lane<V>) <= 4) v = merge(As<V>(SwapParts(As<F32x4>(v))), v);
  if constexpr (sizeof(Lane<V>) == 2) v = merge(SwapParts(v), v);
  return v[0];
}

// The least and the greatest of 0 and n integers.
template <std::integral T>
std::array<T, 2> RangeWithZero(const T* src, Index n) {
  const auto min = [](Vec<T> a, Vec<T> b) { return Min(a, b); };
  const auto max = [](Vec<T> a, Vec<T> b) { return Max(a, b); };
  Vec<T> least = {}, greatest = {};
  const auto visit = [&](const T* in) {
    least = min(least, Load(in));
    greatest = max(greatest, Load(in));
  };
  ForBlocks<kLanes<T>>(n, visit, src);
  return {FoldLanes(least, min), FoldLanes(greatest, max)};
}

}  // namespace vek
