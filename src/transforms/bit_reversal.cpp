/*
 * Moves 2^order elements so that each lands at its index with the bits reversed, in place or into
 * another array. BitReverse chooses by size: longer arrays go through MoveTiles, which hands
 * square tiles to ReverseTile, while short ones are exchanged pair by pair.
 */
#include "transforms/bit_reversal.h"

#include "vek/types.h"

namespace vek {
namespace {

// The sides of the tiles. The wide ones use whole cache lines, but need 256 elements.
constexpr int kNarrowSide = 8;
constexpr int kWideSide = 16;

// A register that moves elements of type T, one to a lane where they fit.
template <class T>
using Bits =
    std::conditional_t<sizeof(T) == 2, U16x8, std::conditional_t<sizeof(T) == 4, U32x4, U64x2>>;

// dst(reversed column, reversed row) = src(row, column).
template <int kSide, class T>
void ReverseTile(const T* src, Index srcStride, T* dst, Index dstStride) {
  constexpr int kStep = kLanes<T>;
  for (int column = 0; column < kSide; column += kStep) {
    T* const first = dst + kReversed<kSide>[column] * dstStride;
#pragma GCC unroll 16
    for (int place = 0; place < kSide; place += kStep) {
      Bits<T> square[kStep];
#pragma GCC unroll 8
      for (int i = 0; i < kStep; ++i) {
        square[i] = As<Bits<T>>(Load(src + (kReversed<kSide>[place + i] * srcStride + column)));
      }
      if constexpr (kStep > 1) Transpose(square);
#pragma GCC unroll 8
      for (int i = 0; i < kStep; ++i) {
        // The two table entries add up because column is a multiple of kStep and i is below it, so
        // they share no bits. With side 8 and four lanes, column 4 and i = 1 give 1 + 4 = 5, the
        // reverse of 5.
        Store(first + (kReversed<kSide>[i] * dstStride + place), As<Vec<T>>(square[i]));
      }
    }
  }
}

template <int kSide, class T>
void ReverseByTiles(const T* src, T* dst, int order) {
  alignas(16) T spare[kSide * kSide];
  const Index dstStride = Index{1} << (order - OrderOfLength(kSide));
  MoveTiles<kSide>(src, order, src == dst, +spare, [=](const T* tile, Index stride, Index place) {
    ReverseTile<kSide>(tile, stride, dst + place, dstStride);
  });
}

// For fewer elements than a tile has.
template <class T>
void ReverseOneByOne(const T* src, T* dst, int order) {
  constexpr int kMost = kNarrowSide * kNarrowSide / 2;
  // The table for 32 also serves shorter lengths: for n = 8 the step is 4, so i = 3 reads entry 12
  // (01100), which is 6 (00110), as 011 reverses to 110.
  const int n = 1 << order, step = kMost >> order;
  for (int i = 0; i < n; ++i) {
    const int j = kReversed<kMost>[i * step];
    if (i > j) continue;
    T first;
    std::memcpy(&first, src + i, sizeof(T));
    // In place, an index that is its own reverse makes source and destination coincide, which
    // memcpy does not allow.
    std::memmove(dst + i, src + j, sizeof(T));
    std::memcpy(dst + j, &first, sizeof(T));
  }
}

}  // namespace

template <class T>
void BitReverse(const T* src, T* dst, int order) {
  if (order >= 2 * OrderOfLength(kWideSide)) {
    ReverseByTiles<kWideSide>(src, dst, order);
  } else if (order >= 2 * OrderOfLength(kNarrowSide)) {
    ReverseByTiles<kNarrowSide>(src, dst, order);
  } else {
    ReverseOneByOne(src, dst, order);
  }
}

template void BitReverse(const short*, short*, int);
template void BitReverse(const WCplx*, WCplx*, int);
template void BitReverse(const float*, float*, int);
template void BitReverse(const SCplx*, SCplx*, int);
template void BitReverse(const double*, double*, int);
template void BitReverse(const DCplx*, DCplx*, int);

}  // namespace vek
