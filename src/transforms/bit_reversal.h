// The bit-reversal permutation, tile by tile, so that it needs no table and suits the caches.
//
// Cut an index into (row, tile, column), with as many row bits as column bits. Its reverse is
// (reversed column, reversed tile, reversed row): every tile moves, transposed, to the place of
// one other tile, and is read and written in whole runs of neighbouring elements.
#pragma once

#include <array>

#include "simd/vec.h"

namespace vek {

// The low `bits` bits of value, 0 to 31 of them, in reverse order.
constexpr std::uint32_t ReverseBits(std::uint32_t value, int bits) {
  value = (value & 0x55555555) << 1 | (value >> 1 & 0x55555555);
  value = (value & 0x33333333) << 2 | (value >> 2 & 0x33333333);
  value = (value & 0x0F0F0F0F) << 4 | (value >> 4 & 0x0F0F0F0F);
  return __builtin_bswap32(value) >> 1 >> (31 - bits);
}

constexpr int OrderOfLength(unsigned powerOfTwo) { return std::countr_zero(powerOfTwo); }

// The reverses of the indices below kCount.
template <int kCount>
inline constexpr auto kReversed = [] {
  std::array<std::uint8_t, kCount> table{};
  for (int i = 0; i < kCount; ++i) table[i] = ReverseBits(i, OrderOfLength(kCount));
  return table;
}();

// Copies kCount elements, a whole number of registers.
template <int kCount, class T>
void CopyRun(const T* src, T* dst) {
#pragma GCC unroll 16
  for (int i = 0; i < kCount; i += kLanes<T>) Store(dst + i, Load(src + i));
}

// Calls move(tile, rowStride, place) for each kSide x kSide tile of 2^order elements, which is to
// write the tile that starts at index `place`. If that overwrites src, tiles go in pairs, and one
// of each pair waits in `spare`.
template <int kSide, class Src, class Spare, class Move>
void MoveTiles(Src src, int order, bool inPlace, Spare spare, Move move) {
  const int tileBits = order - 2 * OrderOfLength(kSide);
  const Index stride = Index{kSide} << tileBits;
  for (Index from = 0; from < stride; from += kSide) {
    const Index to = static_cast<Index>(ReverseBits(from / kSide, tileBits)) * kSide;
    if (!inPlace) {
      move(src + from, stride, to);
    } else if (from <= to) {
      for (int row = 0; row < kSide; ++row) {
        CopyRun<kSide>(src + (from + row * stride), spare + row * kSide);
      }
      if (from < to) move(src + to, stride, from);
      move(spare, kSide, to);
    }
  }
}

// dst[reverse of i] = src[i] for 2^order elements, bit for bit. dst may be src. It is defined for
// short, WCplx, float, SCplx, double and DCplx.
template <class T>
void BitReverse(const T* src, T* dst, int order);

}  // namespace vek
