// Lee's cosine transform of a power of two, unscaled, for floats, doubles and shorts.
//
// A block is folded into the sums and the differences of its mirrored elements. The transform of
// the sums gives the even outputs. The h differences are multiplied by the factors of their level,
// 0.5 / cos((2j + 1) pi / 4h), and neighbours of their transform add up to the odd outputs.
//
// Floats are multiplied in double and rounded after every step; shorts saturate after every step.
#pragma once

#include "transforms/small_dct.h"

namespace vek {

// The blocks that are not folded any further.
inline constexpr int kDctLeaf = 8;

// A table of levels holds the h factors of each half size h from index h on. Shorts are in Q9.
template <class T>
using DctFactor = std::conditional_t<std::integral<T>, short, double>;
inline constexpr int kDctFactorBits = 9;

inline I16x8 DctAdd(I16x8 a, I16x8 b) { return AddSat(a, b); }
inline I16x8 DctSub(I16x8 a, I16x8 b) { return SubSat(a, b); }
auto DctAdd(FloatVector auto a, FloatVector auto b) { return a + b; }
auto DctSub(FloatVector auto a, FloatVector auto b) { return a - b; }

// (v + addend) >> shift, saturated.
inline I16x8 DctNarrow(I32x8 v, int addend, int shift) {
  return PackSat({(v.low + addend) >> shift, (v.high + addend) >> shift});
}

inline F64x2 DctProduct(F64x2 v, const double* factors) { return v * Load(factors); }

inline F32x4 DctProduct(F32x4 v, const double* factors) {
  return ToFloat(LowToDouble(v) * Load(factors), HighToDouble(v) * Load(factors + 2));
}

inline I16x8 DctProduct(I16x8 v, const short* factors) {
  return DctNarrow(MulWide(v, Load(factors)), 1 << (kDctFactorBits - 1), kDctFactorBits);
}

// Transforms every leaf among n elements, two at a time in the lanes of a register.
template <std::floating_point R>
void DctLeaves(const R* in, R* out, Index n) {
  if (n == kDctLeaf) return WeightedDct8(in, out, 1, 1);
  for (const R* const end = in + n; in < end; in += 2 * kDctLeaf, out += 2 * kDctLeaf) {
    std::array<F64x2, kDctLeaf> x;
#pragma GCC unroll 4
    for (int j = 0; j < kDctLeaf; j += 2) {
      x[j] = LoadAsDoubles(in + j);
      x[j + 1] = LoadAsDoubles(in + kDctLeaf + j);
      Transpose(&x[j]);
    }
    x = Dct8Flowgraph(x);
#pragma GCC unroll 4
    for (int k = 0; k < kDctLeaf; k += 2) {
      Transpose(&x[k]);
      StoreFromDoubles(out + k, x[k]);
      StoreFromDoubles(out + kDctLeaf + k, x[k + 1]);
    }
  }
}

// SmallDct of the raw basis, whose sums fit 32 bits.
inline void DctLeaves(const short* in, short* out, Index n) {
  constexpr const auto& kBasis = DctBases<std::int64_t>::kRaw8;
  // Output by output, the weights of the folded elements 0 and 1, and then those of 2 and 3.
  static constexpr auto kWeights = [] {
    std::array<short, 32> weights = {};
    for (int i = 0; i < 32; ++i) {
      weights[i] = static_cast<short>(kBasis.Weight(i / 16 * 2 + i % 2, i / 2 % 8));
    }
    return weights;
  }();
  for (Index i = 0; i < n; i += kDctLeaf) {
    const I16x8 x = Load(in + i), mirrored = Reverse<short>(x);
    const I32x4 pairs =
        InterleaveLow(As<I32x4>(AddSat(x, mirrored)), As<I32x4>(SubSat(x, mirrored)));
    const auto fourOutputs = [&](int k) {
      return MulAddPairs(As<I16x8>(Shuffle<0, 1, 0, 1>(pairs)), Load(&kWeights[2 * k])) +
             MulAddPairs(As<I16x8>(Shuffle<2, 3, 2, 3>(pairs)), Load(&kWeights[2 * k + 16]));
    };
    Store(out + i, DctNarrow({fourOutputs(0), fourOutputs(4)}, 1 << (kBasis.fractionBits - 1),
                             kBasis.fractionBits));
  }
}

// Calls use(k, register of x[k] + x[k + 1]) for h elements, the last of which has no neighbour.
template <class T, class Use>
[[gnu::always_inline]] inline void ForNeighbourSums(const T* x, Index h, Use use) {
  Index k = 0;
  for (; k < h - kLanes<T>; k += kLanes<T>) use(k, DctAdd(Load(x + k), Load(x + k + 1)));
  const Vec<T> last = Load(x + k);
  use(k, DctAdd(last, As<Vec<T>>(_mm_srli_si128(Raw(last), sizeof(T)))));
}

// Works level by level on all blocks of a size. `in` is overwritten; the passes go back and forth
// between the two arrays, and since their number is odd they end in `out`.
template <class T>
void FastDctRaw(T* in, T* out, Index n, const DctFactor<T>* levels) {
  constexpr int kStep = kLanes<T>;
  for (Index h = n / 2; h >= kDctLeaf; h /= 2, std::swap(in, out)) {
    for (Index block = 0; block < n; block += 2 * h) {
      for (Index j = 0; j < h; j += kStep) {
        const Vec<T> front = Load(in + block + j);
        const Vec<T> back = Reverse<T>(Load(in + block + 2 * h - kStep - j));
        Store(out + block + j, DctAdd(front, back));
        Store(out + block + h + j, DctProduct(DctSub(front, back), levels + h + j));
      }
    }
  }
  DctLeaves(in, out, n);
  for (Index h = kDctLeaf; h < n; h *= 2) {
    std::swap(in, out);
    for (Index block = 0; block < n; block += 2 * h) {
      ForNeighbourSums(in + block + h, h, [=](Index k, Vec<T> odd) {
        const Vec<T> even = Load(in + block + k);
        Store(out + block + 2 * k, InterleaveLow(even, odd));
        Store(out + block + 2 * k + kStep, InterleaveHigh(even, odd));
      });
    }
  }
}

// The matrix from the differences to the odd outputs is symmetric, so that half runs forward here
// too. `in` is overwritten.
template <class T>
void FastIDctRaw(T* in, T* out, Index n, const DctFactor<T>* levels) {
  if (n == kDctLeaf) return SmallIDct(DctBases<DctSum<T>>::kRaw8, in, out);
  constexpr int kStep = kLanes<T>;
  const Index h = n / 2;
  for (Index k = 0; k < h; k += kStep) {
    const Vec<T> low = Load(in + 2 * k), high = Load(in + 2 * k + kStep);
    Store(out + k, Evens(low, high));
    Store(out + h + k, DctProduct(Odds(low, high), levels + h + k));
  }
  FastIDctRaw(out, in, h, levels);
  FastDctRaw(out + h, in + h, h, levels);
  ForNeighbourSums(in + h, h, [=](Index j, Vec<T> odd) {
    const Vec<T> even = Load(in + j);
    Store(out + j, DctAdd(even, odd));
    Store(out + n - kStep - j, Reverse<T>(DctSub(even, odd)));
  });
}

}  // namespace vek
