// One level of the two-channel filter bank, for any filters.
//
// The even and the odd taps of a filter each slide over consecutive values, so neighbouring outputs
// run side by side in registers. Which outputs are summed in float and which in double, and in what
// order, is fixed: it decides the last bits of the results.
#pragma once

#include "core/memory.h"
#include "wavelet/families.h"
#include "wavelet/pairs.h"

namespace vek::wavelet {

// Continues x[0 .. period-1] in both directions, over as many periods as it takes.
template <class T>
void ExtendPeriodically(T* x, Index period, Index before, Index after) {
  for (Index i = 1; i <= before; ++i) x[-i] = x[period - i];
  for (Index i = 0; i < after; ++i) x[period + i] = x[i];
}

// One register of sums from elements of type T, and back. Floats may be summed in double.
template <class Sum, class T>
Vec<Sum> LoadAs(const T* src) {
  if constexpr (std::same_as<Sum, T>) {
    return Load(src);
  } else {
    return LoadAsDoubles(src);
  }
}

template <class T, Vector V>
void StoreAs(T* dst, V sums) {
  if constexpr (std::same_as<Lane<V>, T>) {
    Store(dst, sums);
  } else {
    StoreFromDoubles(dst, sums);
  }
}

// The running sums of neighbouring outputs.
template <class Sum, int kRegisters>
struct Sums {
  static constexpr int kCount = kRegisters * kLanes<Sum>;

  template <class T>
  void Add(T tap, const T* x) {
    const Vec<Sum> taps = Splat<Sum>(tap);
#pragma GCC unroll 4
    for (int r = 0; r < kRegisters; ++r) lanes[r] += taps * LoadAs<Sum>(x + r * kLanes<Sum>);
  }

  Vec<Sum> lanes[kRegisters] = {};
};

// ---- Decomposition ----

// Output j is the sum over i of taps[2i] * forEven[j - i] and taps[2i + 1] * forOdd[j - i].
template <class T>
struct Downsampler {
  const T* taps;
  int len;
  const T *forEven, *forOdd;

  T Output(Index j) const {
    double sum = 0;
    for (int k = 0; k < len; ++k) sum += double{taps[k]} * (k % 2 ? forOdd : forEven)[j - k / 2];
    return static_cast<T>(sum);
  }

  // Computes whole blocks from output j up to `end`, and returns where it stopped. Sums in float
  // take the even and the odd taps apart and meet in the end.
  template <class Sum, int kRegisters>
  Index Blocks(T* out, Index j, Index end) const {
    constexpr bool kApart = std::same_as<Sum, float>;
    using Block = Sums<Sum, kRegisters>;
    for (; j + Block::kCount <= end; j += Block::kCount) {
      Block sums, oddSums;
      Index i = 0;
      for (; i < len / 2; ++i) {
        sums.Add(taps[2 * i], forEven + j - i);
        (kApart ? oddSums : sums).Add(taps[2 * i + 1], forOdd + j - i);
      }
      if (len % 2 != 0) sums.Add(taps[2 * i], forEven + j - i);
#pragma GCC unroll 4
      for (int r = 0; r < kRegisters; ++r) {
        StoreAs(out + j + r * kLanes<Sum>,
                kApart ? sums.lanes[r] + oddSums.lanes[r] : sums.lanes[r]);
      }
    }
    return j;
  }
};

// h outputs from the extended even and odd samples of a level.
template <class T>
void DownFilter(const Filter<T>& f, const T* evens, const T* odds, T* out, Index h) {
  constexpr int kLeastFloatOutputs = 16, kLeastFloatTaps = 3, kMostFloatTaps = 2047;
  const auto from = [=](int sample) { return (sample & 1 ? odds : evens) + (sample >> 1); };
  const Downsampler<T> filter = {f.taps, f.len, from(f.offset), from(f.offset - 1)};
  Index j = 0;
  if constexpr (std::same_as<T, float>) {
    if (h >= kLeastFloatOutputs && f.len >= kLeastFloatTaps && f.len <= kMostFloatTaps) {
      // The last one to four outputs are always summed in double.
      j = filter.template Blocks<float, 4>(out, j, h - 1);
      j = filter.template Blocks<float, 1>(out, j, h - 1);
    }
  }
  j = filter.template Blocks<double, 4>(out, j, h);
  j = filter.template Blocks<double, 1>(out, j, h);
  if (j < h) out[j] = filter.Output(j);
}

// Turns n samples into the bands a and d, which may overlap x. `work` has room for n elements and
// twice the longer filter.
template <class T>
void FilterBankDown(const Filter<T>& low, const Filter<T>& high, T* work, const T* x, Index n, T* a,
                    T* d) {
  const Index h = n - n / 2;
  const Index before = std::max(low.len - low.offset, high.len - high.offset) / 2;
  const Index after = std::max(low.offset, high.offset) / 2;
  T* const evens = work + before;
  T* const odds = evens + h + after + before;
  const auto split = [](const Pair<T>* pairs, T* even, T* odd) {
    const auto [first, second] = LoadPairs(pairs);
    Store(even, first);
    Store(odd, second);
  };
  ForBlocks<kLanes<T>>(n / 2, split, AsPairs(x), evens, odds);
  if (n % 2 != 0) evens[h - 1] = odds[h - 1] = x[n - 1];
  ExtendPeriodically(evens, h, before, after);
  ExtendPeriodically(odds, h, before, after);
  DownFilter(low, evens, odds, a, h);
  DownFilter(high, evens, odds, d, h);
}

// ---- Reconstruction ----

// What becomes of the value that an output already holds.
enum class Held { kReplaced, kAddedFirst, kAddedLast };

// Filters this long are summed from the last tap to the first, and in double.
inline constexpr int kLeastDescendingTaps = 1024;

// Filters this short are summed in double, before they meet the other band.
inline constexpr int kMostShortTaps = 4;

template <class T>
void UpOutput(const Filter<T>& f, const T* band, T* y, Index i, Held held) {
  const Index position = i + f.offset, parity = position % 2;
  const Index terms = (f.len - parity + 1) / 2;
  double sum = held == Held::kAddedFirst ? y[i] : 0;
  for (Index step = 0; step < terms; ++step) {
    const Index t = f.len < kLeastDescendingTaps ? step : terms - 1 - step;
    sum += double{f.taps[2 * t + parity]} * band[position / 2 - t];
  }
  y[i] = static_cast<T>(held == Held::kAddedLast ? sum + y[i] : sum);
}

// Both outputs of a pair read the same values, the first through the even taps and the second
// through the odd ones. Computes whole blocks only, and returns how many pairs that is.
template <class Sum, class T>
Index UpPairs(const Filter<T> f, const T* window, T* y, Index pairs, Held held) {
  constexpr int kRegisters = 2, kStep = kLanes<Sum>;
  using Block = Sums<Sum, kRegisters>;
  Index m = 0;
  for (; m + Block::kCount <= pairs; m += Block::kCount, y += 2 * Block::kCount) {
    Block first, second;
    if (held == Held::kAddedFirst) {
      for (int r = 0; r < kRegisters; ++r) {
        const Vec<Sum> low = LoadAs<Sum>(y + 2 * r * kStep),
                       high = LoadAs<Sum>(y + (2 * r + 1) * kStep);
        first.lanes[r] = Evens(low, high);
        second.lanes[r] = Odds(low, high);
      }
    }
    Index t = 0;
    for (; t < f.len / 2; ++t) {
      first.Add(f.taps[2 * t], window + m - t);
      second.Add(f.taps[2 * t + 1], window + m - t);
    }
    if (f.len % 2 != 0) first.Add(f.taps[2 * t], window + m - t);
    const auto finish = [held](T* out, Vec<Sum> sums) {
      StoreAs(out, held == Held::kAddedLast ? sums + LoadAs<Sum>(out) : sums);
    };
    for (int r = 0; r < kRegisters; ++r) {
      finish(y + 2 * r * kStep, InterleaveLow(first.lanes[r], second.lanes[r]));
      finish(y + (2 * r + 1) * kStep, InterleaveHigh(first.lanes[r], second.lanes[r]));
    }
  }
  return m;
}

// n outputs from one band, which may overlap y.
template <class T>
void UpFilter(const Filter<T>& f, T* work, const T* values, T* y, Index n, Held held) {
  const Index h = n - n / 2, before = (f.len - 1 - f.offset) / 2, after = (f.offset + 1) / 2;
  T* const band = work + before;
  FastCopy(band, values, h);
  ExtendPeriodically(band, h, before, after);

  const Index head = f.offset % 2;  // An output before the first pair.
  const Index pairs = (n - head) / 2;
  Index i = head;
  if (f.len <= kMostShortTaps) {
    i += 2 * UpPairs<double>(f, band + after, y + head, pairs, held);
  } else if (f.len < kLeastDescendingTaps) {
    i += 2 * UpPairs<T>(f, band + after, y + head, pairs, held);
  }
  if (head != 0) UpOutput(f, band, y, 0, held);
  for (; i < n; ++i) UpOutput(f, band, y, i, held);
}

// Turns the bands a and d into n samples. a may overlap y. `work` is as for FilterBankDown.
template <class T>
void FilterBankUp(const Filter<T>& low, const Filter<T>& high, T* work, const T* a, const T* d,
                  T* y, Index n) {
  const bool summedAlone = high.len <= kMostShortTaps || high.len >= kLeastDescendingTaps;
  UpFilter(low, work, a, y, n, Held::kReplaced);
  UpFilter(high, work, d, y, n, summedAlone ? Held::kAddedLast : Held::kAddedFirst);
}

}  // namespace vek::wavelet
