// Stretches of indices.
#pragma once

#include <algorithm>

#include "simd/element.h"

namespace vek {

// The indices from `begin` up to, but without, `end`.
struct IndexRange {
  Index size() const { return end - begin; }
  Index begin, end;
};

// Which of n samples, laid from position `first` on, fall on the positions 0 to length - 1.
inline IndexRange IndicesInside(Index first, Index n, Index length) {
  return {std::max<Index>(-first, 0), std::min(n, length - first)};
}

}  // namespace vek
