// The tables and kernels of the 16-bit IIR filters. Integer sums wrap modulo 2^32.
#pragma once

#include <cstring>

#include "core/scaling.h"
#include "iirlms/iir_length.h"

namespace vek::iir {

inline constexpr int kMostFractBits = 15;
inline constexpr int kLongestShift = 31;

// 16-bit coefficients, in an array that was declared as floats.
//
//   order form: b0, 0, b0, 0, then (-a_i, b_i, -a_i+1, b_i+1) for 0 < i < N; just -a1, b1 for N = 1
//   biquads:    the fraction bits, the gain, then (-a1, -a2, b1, b2) for each quad
class ShortTable {
 public:
  explicit ShortTable(void* array) : bytes_(static_cast<char*>(array)) {}

  void* At(Index i) const { return bytes_ + i * sizeof(short); }
  void Set(Index i, int value) const {
    const auto narrow = static_cast<short>(value);
    std::memcpy(At(i), &narrow, sizeof narrow);
  }
  short operator[](Index i) const {
    short value;
    std::memcpy(&value, At(i), sizeof value);
    return value;
  }

 private:
  char* bytes_;
};

// Turns b0 ... bN, a1 ... aN into the order form. The table grows over its source, so the pairs
// (-a_i, b_i) first move behind that; the array has room for 4N + 4 values.
inline void PackOrderTable(ShortTable table, Index order) {
  const auto pair = [=](Index i) { return 2 * (order + i); };
  for (Index i = 1; i <= order; ++i) {
    table.Set(pair(i), -table[order + i]);
    table.Set(pair(i) + 1, table[i]);
  }
  for (Index i = 1; i < order; ++i) {
    std::memmove(table.At(4 * i), table.At(pair(i)), 4 * sizeof(short));
  }
  for (int i = 1; i < 4; ++i) table.Set(i, i % 2 ? 0 : table[0]);
}

// Arithmetic on these wraps.
inline std::uint32_t Word(std::int32_t value) { return static_cast<std::uint32_t>(value); }
inline std::int32_t Signed(std::uint32_t word) { return static_cast<std::int32_t>(word); }

// ---- Order form ----

// The coefficients as a filtering call uses them. A positive factor scales the numerator down. A
// negative one scales the outputs up, and so the feedback down.
class ShortOrderTaps {
 public:
  explicit ShortOrderTaps(ShortTable table, int factor = 0)
      : table_(table),
        aShift_(std::clamp(-factor, 0, kLongestShift)),
        bShift_(std::clamp(factor, 0, kLongestShift)) {}

  // What the output and the sample are multiplied by for element i - 1 of the delay line.
  struct Pair {
    int a, b;

    std::int32_t AddedTo(std::int32_t next, std::int32_t x, std::int32_t y) const {
      return Signed(Word(next) + Word(b) * Word(x) + Word(a) * Word(y));
    }
  };

  // 0 < i < order.
  Pair Inner(Index i) const { return At(4 * i); }
  Pair Last(Index order) const { return At(order == 1 ? 4 : 4 * order - 2); }

  // The output for x, before its shift.
  [[gnu::always_inline]] std::int32_t Sum(Index order, const int* d, std::int32_t x) const {
    return Signed(Word(table_[0] >> bShift_) * Word(x) + (order > 0 ? Word(d[0]) : 0));
  }

  // Feeds the sample x and its output y to the delay line.
  [[gnu::always_inline]] void Advance(Index order, int* d, std::int32_t x, std::int32_t y) const {
#pragma GCC unroll 6
    for (Index i = 1; i < order; ++i) d[i - 1] = Inner(i).AddedTo(d[i], x, y);
    if (order > 0) d[order - 1] = Last(order).AddedTo(0, x, y);
  }

 private:
  Pair At(Index at) const { return {table_[at] >> aShift_, table_[at + 1] >> bShift_}; }

  ShortTable table_;
  int aShift_, bShift_;
};

// Whether automatic scaling accepts an output. -32768 is too large.
inline bool IsModerateOutput(std::int32_t y) { return y >= -INT16_MAX && y <= INT16_MAX; }

// One run through a block.
struct ShortOrderPass {
  int inShift = 0;       // Of the samples, to the right.
  int outShift = 0;      // Of the sums, to the right; to the left if negative.
  bool givesUp = false;  // At an output that is too large, where it would otherwise saturate.
};

// Returns false if it gave up. A null dst gets no outputs.
[[gnu::always_inline]] inline bool RunShortOrder(const short* src, short* dst, Index n,
                                                 ShortOrderPass pass, auto sum, auto advance) {
  const int right = std::max(pass.outShift, 0);
  const std::int64_t multiplier = 1 << Scaling{pass.outShift}.LeftShift();
  for (Index at = 0; at < n; ++at) {
    const std::int32_t x = src[at] >> pass.inShift;
    std::int32_t y = sum(x) >> right;
    if (multiplier > 1 || !IsModerateOutput(y)) [[unlikely]] {
      if (pass.givesUp) return false;
      y = SaturateToShort(y * multiplier);
    }
    advance(x, y);
    if (dst) dst[at] = static_cast<short>(y);
  }
  return true;
}

inline constexpr int kLongestUnrolledOrder = 6;
inline constexpr int kLongestVectorOrder = 128;

// Advances four elements with each multiply-add, on copies that are padded with zeros. The first
// element stays a scalar, because the next output waits for it.
inline bool RunShortOrderInVectors(ShortOrderTaps taps, Index order, int* d, const short* src,
                                   short* dst, Index n, ShortOrderPass pass) {
  short pairs[2 * kLongestVectorOrder] = {};
  int first = d[0], rest[kLongestVectorOrder + 4] = {};
  for (Index i = 2; i <= order; ++i) {
    const ShortOrderTaps::Pair pair = i < order ? taps.Inner(i) : taps.Last(order);
    pairs[2 * i - 4] = static_cast<short>(pair.a);
    pairs[2 * i - 3] = static_cast<short>(pair.b);
    rest[i - 2] = d[i - 1];
  }
  const ShortOrderTaps::Pair firstPair = taps.Inner(1);
  const auto sum = [&](std::int32_t x) { return taps.Sum(order, &first, x); };
  const auto advance = [&](std::int32_t x, std::int32_t y) {
    const auto yx = As<I16x8>(Splat(Word(x) << 16 | static_cast<std::uint16_t>(y)));
    first = firstPair.AddedTo(rest[0], x, y);
    for (Index i = 0; i < order - 1; i += 4) {
      // A load from one element on could not be served from the previous sample's stores.
      const I32x4 next =
          Shuffle<1, 2, 3, 0>(Shuffle<4, 1, 2, 3>(Load(rest + i), Load(rest + i + 4)));
      Store(rest + i, AddWrap(next, MulAddPairs(Load(pairs + 2 * i), yx)));
    }
  };
  const bool finished = RunShortOrder(src, dst, n, pass, sum, advance);
  d[0] = first;
  std::copy_n(rest, order - 1, d + 1);
  return finished;
}

inline bool ShortOrderBlock(ShortOrderTaps taps, Index order, int* d, const short* src, short* dst,
                            Index n, ShortOrderPass pass) {
  if (order > kLongestUnrolledOrder && order <= kLongestVectorOrder && n >= 4) {
    return RunShortOrderInVectors(taps, order, d, src, dst, n, pass);
  }
  bool finished = false;
  WithLength<1, kLongestUnrolledOrder>(order, d, [&](Index len, int* line) {
    finished = RunShortOrder(
        src, dst, n, pass, [=](std::int32_t x) { return taps.Sum(len, line, x); },
        [=](std::int32_t x, std::int32_t y) { taps.Advance(len, line, x, y); });
  });
  return finished;
}

// ---- Biquads ----

// In integers, at half scale. Word q of the delay line holds the last two inner values of quad q,
// at an eighth of their scale, the newer in the low half.
inline void IirwBiquadKernel(ShortTable table, int fractBits, Index quads, int* d, const short* src,
                             short* dst, Index n) {
  for (Index at = 0; at < n; ++at) {
    std::uint32_t sum = Word(table[1] * (src[at] >> 1));
#pragma GCC unroll 4
    for (Index q = 0; q < quads; ++q) {
      const int s0 = static_cast<short>(d[q]), s1 = d[q] >> 16;
      const auto term = [&](Index i) {
        return 4 * (Word(table[i] * s0) + Word(table[i + 1] * s1));
      };
      sum += term(2 + 4 * q);
      d[q] = Signed(Word(s0) << 16 | static_cast<std::uint16_t>(Signed(sum) >> (fractBits + 2)));
      sum += term(4 + 4 * q);
    }
    dst[at] = static_cast<short>(2 * SaturateToShort(Signed(sum) >> fractBits));
  }
}

// In double precision, on the table's values from the gain on.
inline void FloatBiquads(const double* __restrict taps, Index quads, float* d, const short* src,
                         float* dst, Index n) {
  for (Index at = 0; at < n; ++at) {
    double v = src[at] * taps[0];
#pragma GCC unroll 4
    for (Index q = 0; q < quads; ++q) {
      const double* c = taps + 1 + 4 * q;
      const double d0 = d[2 * q], d1 = d[2 * q + 1];
      const double w = v + (c[1] * d1 + c[0] * d0);
      v = (c[2] * d0 + c[3] * d1) + w;
      d[2 * q + 1] = d[2 * q];
      d[2 * q] = static_cast<float>(w);
    }
    dst[at] = static_cast<float>(v);
  }
}

}  // namespace vek::iir
