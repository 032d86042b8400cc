// The loop drivers. They own all tails: the last elements go through the same vector code as the
// others, on a padded copy, so a result never depends on its position and nothing outside the
// arrays is touched.
#pragma once

#include <algorithm>
#include <cstring>

#include "simd/vec.h"

namespace vek {

// Stands in for a source array whose elements all have one value.
template <class T>
struct Repeat {
  explicit Repeat(T value) : lanes(Splat(value)) {}
  Repeat operator+(Index) const { return *this; }
  Vec<T> lanes;
};

template <class T>
Vec<T> Load(Repeat<T> src) {
  return src.lanes;
}

template <class T>
const T* AsSource(const T* src) {
  return src;
}

template <class T>
Repeat<T> AsSource(Repeat<T> src) {
  return src;
}

// What fills up the last block. Copies of the last element raise no condition that the data does
// not, and leave extrema alone; zeros leave sums alone.
enum class Padding { kLastElement, kZeros };

// The last block of one array: a padded copy, written back unless the array is const.
template <int kStep, class Array>
class LastBlock {
 public:
  LastBlock(Array array, Index count, Padding padding) : array_(array), count_(count) {
    for (Index i = 0; i < kStep; ++i) {
      if (i < count || padding == Padding::kLastElement) {
        std::memcpy(&copy_[i], &array[std::min(i, count - 1)], sizeof(T));
      }
    }
  }
  LastBlock(const LastBlock&) = delete;
  ~LastBlock() {
    if constexpr (!std::is_const_v<std::remove_pointer_t<Array>>) {
      std::memcpy(array_, copy_, count_ * sizeof(T));
    }
  }
  Array get() { return copy_; }

 private:
  using T = std::remove_const_t<std::remove_pointer_t<Array>>;
  Array array_;
  Index count_;
  T copy_[kStep] = {};
};

template <int kStep, class T>
class LastBlock<kStep, Repeat<T>> {
 public:
  LastBlock(Repeat<T> value, Index, Padding) : value_(value) {}
  Repeat<T> get() { return value_; }

 private:
  Repeat<T> value_;
};

// Walks upward through n elements of any number of arrays, of any element types, and calls
// body(pointers...) for each block of kStep elements. Sources must be pointers to const. A body
// that loads before it stores works in place.
template <int kStep, Padding kPadding = Padding::kLastElement, class Body, class... Arrays>
[[gnu::always_inline]] inline void ForBlocks(Index n, Body body, Arrays... arrays) {
  Index i = 0;
  for (; i <= n - kStep; i += kStep) body((arrays + i)...);
  if constexpr (kStep > 1) {
    if (i < n) body(LastBlock<kStep, Arrays>(arrays + i, n - i, kPadding).get()...);
  }
}

// dst = op(sources...), a register at a time, for sources with elements of dst's size. dst may be
// one of the sources. A long op gains nothing from unrolling and can pass kUnroll = 1.
template <int kUnroll = 4, class T, class Op, class... Sources>
[[gnu::always_inline]] inline void Map(T* dst, Index n, Op op, Sources... sources) {
  constexpr int kStep = kLanes<T>;
  Index i = 0;
  if constexpr (kUnroll > 1) {
    for (; i <= n - kUnroll * kStep; i += kUnroll * kStep) {
      Vec<T> results[kUnroll];
#pragma GCC unroll 8
      for (int k = 0; k < kUnroll; ++k) results[k] = op(Load(sources + (i + k * kStep))...);
#pragma GCC unroll 8
      for (int k = 0; k < kUnroll; ++k) Store(dst + (i + k * kStep), results[k]);
    }
  }
  ForBlocks<kStep>(
      n - i, [&](T* out, auto... in) { Store(out, op(Load(in)...)); }, dst + i,
      AsSource(sources + i)...);
}

}  // namespace vek
