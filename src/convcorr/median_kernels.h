// The median filter's kernels: selection networks for short masks, a sorted window for long ones.
// Both repeat the end samples beyond the signal.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/memory.h"
#include "simd/loops.h"

namespace vek {

template <Vector V>
V MedianOf3(V p, V q, V r) {
  return Min(Max(p, q), Max(r, Min(p, q)));
}

// Lane i is the median of x[i] ... x[i + kMask - 1].
template <int kMask, class T>
[[gnu::always_inline]] inline Vec<T> MedianNetwork(const T* x) {
  using V = Vec<T>;
  const auto low = [=](int i) { return Min(Load(x + i), Load(x + i + 1)); };
  const auto high = [=](int i) { return Max(Load(x + i), Load(x + i + 1)); };
  const V last = Load(x + kMask - 1);
  if constexpr (kMask == 3) {
    return MedianOf3(Load(x), Load(x + 1), last);
  } else if constexpr (kMask == 5) {
    // Of the first four, only the middle two can be the median.
    return MedianOf3(Max(low(0), low(2)), Min(high(0), high(2)), last);
  } else if constexpr (kMask == 7) {
    // The same of the first six. The least and the greatest drop out first, and four remain.
    const V a = Max(low(0), low(2)), e = Max(Min(low(0), low(2)), low(4));
    const V c = Min(high(0), high(2)), f = Min(Max(high(0), high(2)), high(4));
    return MedianOf3(Max(Min(a, e), Min(c, f)), Min(Max(a, e), Max(c, f)), last);
  } else {
    // Three sorted triples: the greatest minimum, the middle median and the least maximum remain.
    static_assert(kMask == 9);
    const auto upper = [=](int i) { return Max(low(i), Load(x + i + 2)); };
    const auto least = [=](int i) { return Min(low(i), Load(x + i + 2)); };
    const auto middle = [=](int i) { return Min(high(i), upper(i)); };
    const auto greatest = [=](int i) { return Max(high(i), upper(i)); };
    return MedianOf3(Max(Max(least(0), least(3)), least(6)),
                     MedianOf3(middle(0), middle(3), middle(6)),
                     Min(Min(greatest(0), greatest(3)), greatest(6)));
  }
}

// out may be in. The samples pass through a window on the stack, which keeps those that have been
// overwritten and supplies the repeated ends.
template <int kMask, class T>
void MedianByNetwork(const T* in, T* out, Index len) {
  constexpr Index kHalf = kMask / 2, kChunk = 128 * kLanes<T>;
  T window[kChunk + 2 * kHalf + kLanes<T>];
  std::fill_n(window, kHalf, in[0]);
  while (true) {
    const Index taken = std::min(len, kChunk + kHalf);
    FastCopy(window + kHalf, in, taken);
    std::fill_n(window + kHalf + taken, std::min(kHalf, kChunk + kHalf - taken) + kLanes<T>,
                in[taken - 1]);
    const T* next = window;
    const auto filter = [&](T* block) {
      Store(block, MedianNetwork<kMask>(next));
      next += kLanes<T>;
    };
    ForBlocks<kLanes<T>>(std::min(len, kChunk), filter, out);
    if (len <= kChunk) return;
    FastCopy(window, window + kChunk, kHalf);
    in += kChunk, out += kChunk, len -= kChunk;
  }
}

// The sorted window holds samples as integers in the same order. Unlike floating-point values these
// always have an order, and match themselves, even for a NaN.
template <class T>
using MedianKey = std::conditional_t<sizeof(T) == 8, std::int64_t, std::int32_t>;

template <class T>
MedianKey<T> ToMedianKey(T x) {
  if constexpr (std::integral<T>) {
    return x;
  } else {
    return FlipNegative(std::bit_cast<MedianKey<T>>(x));
  }
}

template <class T>
T FromMedianKey(MedianKey<T> key) {
  if constexpr (std::integral<T>) {
    return static_cast<T>(key);
  } else {
    return std::bit_cast<T>(FlipNegative(key));
  }
}

// Of n sorted keys, takes out the last that is not above `leaving`, or else the first, and puts
// `entering` in. The two binary searches run side by side and without branches, which the data
// would make unpredictable.
template <class Key>
void ReplaceSorted(Key* sorted, Index n, Key leaving, Key entering) {
  Index from = 0, to = 0;
  for (; n > 1; n -= n / 2) {
    from += sorted[from + n / 2] <= leaving ? n / 2 : 0;
    to += sorted[to + n / 2] <= entering ? n / 2 : 0;
  }
  const Index down = to < from;
  to += down & (sorted[to] <= entering);
  const Index first = std::min(from, to);
  std::memmove(sorted + first + down, sorted + first + 1 - down,
               (std::max(from, to) - first) * sizeof(Key));
  sorted[to] = entering;
}

// Puts the keys of the ranks from `reach` below the median to `reach` above it in their places.
template <class Key>
void SortMiddle(Key* keys, Index n, Index reach) {
  Key *const first = keys + n / 2 - reach, *const last = keys + n / 2 + reach;
  std::nth_element(keys, first, keys + n);
  std::nth_element(first, last, keys + n);
  std::sort(first, last);
}

// In place, for an odd mask. `work` has room for two masks.
//
// Moving keys through a huge window would take quadratic time, so only its middle is kept sorted.
// Each step can spoil one more key at either end of that part, and it is sorted afresh before that
// reaches the median. A step then costs in proportion to the root of the mask.
template <class T>
void MedianBySortedWindow(T* x, Index len, Index mask, MedianKey<T>* work) {
  constexpr Index kLeastReach = 4096;
  const Index half = mask / 2;
  const Index reach =
      std::min(half, std::max(kLeastReach, static_cast<Index>(8 * std::sqrt(mask))));
  const Index stepsPerSort = reach < half ? reach : len;
  const auto keyAt = [=](Index i) { return ToMedianKey(x[std::clamp<Index>(i, 0, len - 1)]); };
  MedianKey<T>*const sorted = work, *const arrivals = work + mask;
  for (Index i = 0; i < mask; ++i) arrivals[i] = keyAt(i - half);
  for (Index k = 1, oldest = 0; k < len - 1;) {
    FastCopy(sorted, arrivals, mask);
    SortMiddle(sorted, mask, reach);
    for (const Index end = k + std::min(stepsPerSort, len - 1 - k); k < end; ++k) {
      const MedianKey<T> entering = keyAt(k + half);
      ReplaceSorted(sorted + half - reach, 2 * reach + 1, std::exchange(arrivals[oldest], entering),
                    entering);
      x[k] = FromMedianKey<T>(sorted[half]);
      if (++oldest == mask) oldest = 0;
    }
  }
}

}  // namespace vek
