// The complex FFT in float and double: decimation in time, in the output array.
//
// The first pass does the bit reversal and the leaves, transforms of 8 or 16 points, on registers
// of interleaved elements. Transposing its results leaves them in blocks of split parts, on which
// the radix-4 passes need no shuffles at all. The last pass interleaves them again. A short
// transform is one leaf, loaded and stored once: up to 16 points in float, and up to 64 in double,
// whose registers hold one element each.
#pragma once

#include <algorithm>
#include <array>
#include <numbers>

#include "transforms/fft_arrays.h"

namespace vek {

enum class FftDirection { kForward, kInverse };

// Up to this order a transform is a single leaf and has no table.
inline constexpr int kMaxLeafOrder = 4;

// Leaves a whole number of radix-4 passes.
constexpr int LeafSize(int order) { return order % 2 ? 8 : 16; }

// A register of twiddle factors for neighbouring k. The table of an order has, for each pass from
// the shortest span up and for each block of k < span/4, W^k, W^2k and W^3k with W = W_span.
template <class R>
using Twiddles = Split<Vec<R>>;

// z*w forward, z*conj(w) inverse.
template <FftDirection kDirection, class V>
Split<V> Twiddled(Split<V> z, Split<V> w) {
  if constexpr (kDirection == FftDirection::kInverse) return MulConj(z, w);
  return {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
}

// cos(2*pi*k/64) for k from 0 to 16, the twiddles of the leaves; sin(2*pi*k/64) is entry 16 - k.
inline constexpr double kLeafCosines[] = {1.000000000000000000000,
                                          0.995184726672196886245,
                                          0.980785280403230449126,
                                          0.956940335732208864936,
                                          0.923879532511286756128,
                                          0.881921264348355029713,
                                          0.831469612302545237079,
                                          0.773010453362736960811,
                                          0.707106781186547524401,
                                          0.634393284163645498215,
                                          0.555570233019602224743,
                                          0.471396736825997648556,
                                          0.382683432365089771728,
                                          0.290284677254462367636,
                                          0.195090322016128267848,
                                          0.098017140329560601994,
                                          0};

template <FftDirection kDirection, class Array>
class Radix4Fft {
 public:
  using R = RealOf<Array>;
  using Source = SourceOf<Array>;

  // dst may be src. Only an inverse transform is multiplied by `scale`.
  [[gnu::always_inline]] static void Run(Source src, Array dst, int order, bool reversedInput,
                                         const Twiddles<R>* table, R scale) {
    if (order > kMaxShortOrder) return RunLong(src, dst, order, reversedInput, table, scale);
    if (reversedInput) {
      BitReverse(src, dst, order);
      src = dst;
    }
    Short(src, dst, order, scale);
  }

  // A transform of up to kMaxLeafOrder, or of up to kMaxShortOrder without a table.
  static void Short(Source src, Array dst, int order, R scale) {
    kShortByOrder[order](src, dst, scale);
  }

  // The transform of kSize points, unscaled, left in registers of one element each.
  template <int kSize>
  [[gnu::always_inline]] static void ShortInRegisters(Source src, Vec<R>* x) {
    Leaf<kSize>(x, [=](int i) { return LoadFirst(src + i); });
  }

  // The transform of kSize points that lie in registers, the first element of each.
  template <int kSize>
  [[gnu::always_inline]] static void ShortFromRegisters(const Vec<R>* z, Array dst, R scale) {
    V x[kSize];
    Leaf<kSize>(x, [=](int i) { return z[i]; });
    StoreShort<kSize>(x, dst, scale);
  }

 private:
  using V = Vec<R>;
  static constexpr bool kInverse = kDirection == FftDirection::kInverse;
  static constexpr int kBlock = kLanes<R>;          // Elements in a block.
  static constexpr int kAbreast = kLanes<Cplx<R>>;  // Leaves that share their registers.

  // Up to this order a transform is a single leaf. Double elements, one to a register, leave room
  // for leaves of 32 and 64 points, which need no table.
  static constexpr int kMaxShortOrder = kAbreast == 1 ? 6 : kMaxLeafOrder;

  [[gnu::noinline]] static void RunLong(Source src, Array dst, int order, bool reversedInput,
                                        const Twiddles<R>* table, R scale) {
    const Index n = Index{1} << order;
    if (LeafSize(order) == 8) {
      FirstPass<8>(src, dst, order, reversedInput);
    } else {
      FirstPass<16>(src, dst, order, reversedInput);
    }
    TransformQuarters(dst, n, LeafSize(order), table);
    LastPass(dst, n, TwiddlesOf(n, LeafSize(order), table), scale);
  }

  // This many elements and their twiddles stay in the first-level cache from pass to pass.
  static constexpr Index kCachedElements = 16384 / sizeof(Cplx<R>);

  // ---- Leaves ----

  // Times -i forward, +i inverse.
  static V QuarterTurn(V z) { return kInverse ? NegateReal(SwapParts(z)) : Conj(SwapParts(z)); }

  // The split-radix transform of load(0), ..., load(kSize - 1), wholly unrolled.
  template <int kSize, class Loader>
  [[gnu::always_inline]] static void Leaf(V* x, Loader load) {
    LeafOf<kSize, 0, 1, kSize>(x, load);
  }

  // The transform of the points kFirst, kFirst + kStep, ... of kWhole, taken cyclically. It is the
  // conjugate-pair form: its last quarter starts one point before the first, so that its twiddles
  // are the conjugates of those of the first quarter and the two share their products.
  template <int kSize, int kFirst, int kStep, int kWhole, class Loader>
  [[gnu::always_inline]] static void LeafOf(V* x, Loader load) {
    constexpr auto at = [](int i) { return ((kFirst + kStep * i) % kWhole + kWhole) % kWhole; };
    if constexpr (kSize == 1) {
      x[0] = load(at(0));
    } else if constexpr (kSize == 2) {
      const V a = load(at(0)), b = load(at(1));
      x[0] = a + b;
      x[1] = a - b;
    } else {
      constexpr int kQuarter = kSize / 4;
      // Which half goes first changes no result. Two float leaves to a register schedule best with
      // the quarters first, double ones with the half.
      constexpr bool kHalfFirst = kAbreast == 1;
      if constexpr (kHalfFirst) LeafOf<2 * kQuarter, kFirst, 2 * kStep, kWhole>(x, load);
      LeafOf<kQuarter, kFirst + kStep, 4 * kStep, kWhole>(x + 2 * kQuarter, load);
      LeafOf<kQuarter, kFirst - kStep, 4 * kStep, kWhole>(x + 3 * kQuarter, load);
      // With c = W^k * x[k + 2q] and d = W^-k * x[k + 3q], the sums c + d and the differences
      // -i(c - d) (+i inverse) come from s = x[k + 2q] + x[k + 3q] and t = x[k + 2q] - x[k + 3q].
      V sums[kQuarter], differences[kQuarter];
      [&]<int... k>(std::integer_sequence<int, k...>) {
        (JoinQuarters<k * 64 / kSize>(x[k + 2 * kQuarter], x[k + 3 * kQuarter], sums[k],
                                      differences[k]),
         ...);
      }
      (std::make_integer_sequence<int, kQuarter>{});
      if constexpr (!kHalfFirst) LeafOf<2 * kQuarter, kFirst, 2 * kStep, kWhole>(x, load);
#pragma GCC unroll 16
      for (int k = 0; k < kQuarter; ++k) {
        const V a = x[k], b = x[k + kQuarter];
        const V sum = sums[k], difference = differences[k];
        x[k] = a + sum;
        x[k + kQuarter] = b + difference;
        x[k + 2 * kQuarter] = a - sum;
        x[k + 3 * kQuarter] = b - difference;
      }
    }
  }

  // sum = W^k*u + W^-k*v and difference = -i(W^k*u - W^-k*v), with W^k = W_64^kPower; inverse,
  // the twiddles are conjugated and -i becomes +i. With s = u + v and turned = -i(u - v) (+i),
  // sum = cos*s + sin*turned and difference = cos*turned - sin*s, whatever the direction.
  template <int kPower>
  [[gnu::always_inline]] static void JoinQuarters(V u, V v, V& sum, V& difference) {
    const V s = u + v;
    constexpr R kCosine = static_cast<R>(kLeafCosines[kPower]);
    constexpr R kSine = static_cast<R>(kLeafCosines[16 - kPower]);
    if constexpr (kPower == 0) {
      sum = s;
      difference = QuarterTurn(u - v);
    } else if constexpr (kCosine == kSine) {
      const V turned = QuarterTurn(u - v);
      sum = (s + turned) * kCosine;
      difference = (turned - s) * kCosine;
    } else {
      // -i(u - v) forward and +i(u - v) inverse are u - v with its parts swapped and one of them
      // negated, which the constants take on.
      const V swapped = SwapParts(u - v);
      const auto both = [](R re, R im) { return Splat(Cplx<R>{re, im}); };
      constexpr R kSign = kInverse ? -1 : 1;
      sum = s * both(kCosine, kCosine) + swapped * both(kSign * kSine, -kSign * kSine);
      difference = swapped * both(kSign * kCosine, -kSign * kCosine) - s * both(kSine, kSine);
    }
  }

  template <int kSize>
  [[gnu::always_inline]] static void StoreShort(const V* x, Array dst, R scale) {
#pragma GCC unroll 64
    for (int i = 0; i < kSize; ++i) StoreFirst(dst + i, kInverse ? x[i] * scale : x[i]);
  }

  template <int kSize>
  static void Short(Source src, Array dst, R scale) {
    V x[kSize];
    Leaf<kSize>(x, [=](int i) { return LoadFirst(src + i); });
    StoreShort<kSize>(x, dst, scale);
  }

  static constexpr auto kShortByOrder = [] {
    std::array<void (*)(Source, Array, R), kMaxShortOrder + 1> byOrder{};
    [&]<int... kOrder>(std::integer_sequence<int, kOrder...>) {
      ((byOrder[kOrder] = Short<1 << kOrder>), ...);
    }
    (std::make_integer_sequence<int, kMaxShortOrder + 1>{});
    return byOrder;
  }();

  // Transforms kAbreast leaves and stores them as blocks, `apart` elements from each other.
  template <int kSize, class Loader>
  [[gnu::always_inline]] static void LeavesToBlocks(Array dst, Index apart, Loader load) {
    V x[kSize];
    Leaf<kSize>(x, load);
#pragma GCC unroll 8
    for (int k = 0; k < kSize; k += kBlock) {
      Transpose(x + k);
#pragma GCC unroll 2
      for (int i = 0; i < kAbreast; ++i) {
        StoreBlock(dst + (i * apart + k), {x[k + 2 * i], x[k + 2 * i + 1]});
      }
    }
  }

  // ---- The first pass ----

  // Each column of a tile of the input is a leaf, and becomes a row of a tile of the output.
  template <int kSize>
  [[gnu::noinline]] static void TileLeaves(Source tile, Index stride, Index columns, Array dst,
                                           Index n) {
    for (Index column = 0; column < columns; column += kAbreast) {
      LeavesToBlocks<kSize>(dst + kReversed<kSize>[column] * (n / kSize), n / 2,
                            [=](int row) { return Load(tile + (row * stride + column)); });
    }
  }

  // In bit-reversed input, the points of each leaf already lie where its results belong.
  template <int kSize>
  static void AdjacentLeaves(Source src, Array dst, Index n) {
    for (Index start = 0; start < n; start += kAbreast * kSize) {
      LeavesToBlocks<kSize>(dst + start, kSize, [=](int i) {
        const Source point = src + (start + kReversed<kSize>[i]);
        if constexpr (kAbreast == 1) {
          return LoadFirst(point);
        } else {
          return Shuffle<0, 1, 4, 5>(LoadFirst(point), LoadFirst(point + kSize));
        }
      });
    }
  }

  template <int kSize>
  static void FirstPass(Source src, Array dst, int order, bool reversedInput) {
    const Index n = Index{1} << order;
    if (reversedInput) return AdjacentLeaves<kSize>(src, dst, n);

    const bool inPlace = SharesStorage(src, dst);
    StorageFor<Array, kSize * kSize> spare;
    if (n >= kSize * kSize) {
      MoveTiles<kSize>(src, order, inPlace, spare.get(), [=](Source tile, Index stride, Index to) {
        TileLeaves<kSize>(tile, stride, kSize, dst + to, n);
      });
    } else {
      constexpr int kColumns = 4;  // Of the one size between a leaf and a whole tile.
      if (inPlace) {
        CopyRun<kColumns * kSize>(src, spare.get());
        src = spare.get();
      }
      TileLeaves<kSize>(src, kColumns, kColumns, dst, n);
    }
  }

  // ---- The radix-4 passes ----

  static const Twiddles<R>* TwiddlesOf(Index span, Index leaf, const Twiddles<R>* table) {
    return table + (span / 4 - leaf) / kBlock;
  }

  // Joins four transforms of `quarter` points. Bit reversal has left them in the order of the
  // subsequences x[4j], x[4j+2], x[4j+1], x[4j+3].
  template <class Storer>
  [[gnu::always_inline]] static void Join(Array data, Index quarter, const Twiddles<R>* w,
                                          Storer store) {
    for (Index k = 0; k < quarter; k += kBlock, w += 3) {
      const Array p0 = data + k, p1 = p0 + quarter, p2 = p1 + quarter, p3 = p2 + quarter;
      const Split<V> t1 = Twiddled<kDirection>(LoadBlock(p2), w[0]);
      const Split<V> t3 = Twiddled<kDirection>(LoadBlock(p3), w[2]);
      const Split<V> c = {t1.re + t3.re, t1.im + t3.im}, d = {t1.re - t3.re, t1.im - t3.im};
      const Split<V> t2 = Twiddled<kDirection>(LoadBlock(p1), w[1]);
      const Split<V> t0 = LoadBlock(p0);
      const Split<V> a = {t0.re + t2.re, t0.im + t2.im}, b = {t0.re - t2.re, t0.im - t2.im};
      store(p0, {a.re + c.re, a.im + c.im});
      store(p2, {a.re - c.re, a.im - c.im});
      store(kInverse ? p3 : p1, {b.re + d.im, b.im - d.re});
      store(kInverse ? p1 : p3, {b.re - d.im, b.im + d.re});
    }
  }

  static void Pass(Array data, Index n, Index span, const Twiddles<R>* w) {
    for (Index start = 0; start < n; start += span) {
      Join(data + start, span / 4, w, [](Array p, Split<V> z) { StoreBlock(p, z); });
    }
  }

  static void LastPass(Array data, Index n, const Twiddles<R>* w, R scale) {
    Join(data, n / 4, w, [=](Array p, Split<V> z) {
      StoreResult(p, kInverse ? Split<V>{z.re * scale, z.im * scale} : z);
    });
  }

  // All passes over n elements but the last. Long arrays go depth first, which keeps each piece in
  // the nearest cache that it fits until it is finished.
  static void TransformQuarters(Array data, Index n, Index leaf, const Twiddles<R>* table) {
    if (n <= kCachedElements) {
      for (Index span = 4 * leaf; span < n; span *= 4) {
        Pass(data, n, span, TwiddlesOf(span, leaf, table));
      }
      return;
    }
    const Index quarter = n / 4;
    for (Index start = 0; start < n; start += quarter) {
      TransformQuarters(data + start, quarter, leaf, table);
      Pass(data + start, quarter, quarter, TwiddlesOf(quarter, leaf, table));
    }
  }
};

}  // namespace vek
