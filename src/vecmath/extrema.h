// The kernels that find the largest or the smallest element. Arrays may lie off their elements'
// alignment, so single elements are read with LoadOne.
#pragma once

#include <cmath>

#include "simd/fold.h"

namespace vek {

// The two directions. Both compare strictly, so a NaN neither replaces a value nor is replaced.
struct Largest {
  static bool Beats(auto x, auto best) { return x > best; }
  auto operator()(Vector auto x, Vector auto best) const { return Max(x, best); }
};

struct Smallest {
  static bool Beats(auto x, auto best) { return x < best; }
  auto operator()(Vector auto x, Vector auto best) const { return Min(x, best); }
};

// The winner among `start` and n elements. Which of two zeros wins is left open.
template <class Pick, class T>
T FoldExtreme(const T* vec, Index n, T start, Pick pick = {}) {
  const auto load = [](const T* in) { return Load(in); };
  return FoldLanes(Fold<kLanes<T>, Padding::kLastElement>(n, Splat(start), pick, load, vec), pick);
}

// The first occurrence of the extreme. The pass over the array only keeps track of the chunk that
// holds it, which costs next to nothing.
template <class Pick, class T>
Index FindExtremeIndex(const T* vec, Index n) {
  constexpr Index kChunk = 256;
  T best = LoadOne(vec);
  if (std::isnan(best)) return 0;
  Index index = 0;
  for (Index i = 0; i < n; i += kChunk) {
    const T extreme = FoldExtreme<Pick>(vec + i, std::min(kChunk, n - i), best);
    if (Pick::Beats(extreme, best)) {
      best = extreme;
      index = i;
    }
  }
  while (index < n - 1 && LoadOne(vec + index) != best) ++index;
  return index;
}

template <class Pick>
short FindExtreme(const short* vec, Index n) {
  return FoldExtreme<Pick>(vec, n, LoadOne(vec));
}

template <class Pick>
float FindExtreme(const float* vec, Index n) {
  const float extreme = FoldExtreme<Pick>(vec, n, LoadOne(vec));
  return extreme == 0 ? LoadOne(vec + FindExtremeIndex<Pick>(vec, n)) : extreme;
}

// Doubles are ordered by their bit patterns: -0 below +0, and a NaN beyond the infinity of its
// sign. That is the numeric order unless there is a NaN or the extreme is a zero.
template <class Pick>
double FindExtreme(const double* vec, Index n) {
  const auto pickOrNan = [](F64x2 x, F64x2 best) { return Or(Pick{}(x, best), IsNan(x)); };
  const double extreme = FoldExtreme(vec, n, LoadOne(vec), pickOrNan);
  if (extreme != 0 && !std::isnan(extreme)) return extreme;

  const auto rank = [](double x) { return FlipNegative(std::bit_cast<std::int64_t>(x)); };
  double best = LoadOne(vec);
  for (Index i = 1; i < n; ++i) {
    const double x = LoadOne(vec + i);
    if (Pick::Beats(rank(x), rank(best))) best = x;
  }
  return best;
}

}  // namespace vek
