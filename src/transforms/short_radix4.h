// The walks that the integer core and the fast core share. A Core brings the arithmetic, on Quads
// of four complex points, and its data is an array of Values with the parts interleaved.
//
// The FFT is a radix-4 decimation in frequency. Its first stage does four neighbouring butterflies
// at once and leaves four independent transforms, which from then on run side by side, one in each
// lane of a row. Those lanes are neighbours in the result, so only whole rows need reordering.
#pragma once

#include "transforms/caches.h"
#include "transforms/short_cores.h"

namespace vek {

// A table of rotations has entries {C, S, -S, C} in Q14, which multiply by C - iS.
inline constexpr int kQ14Bits = 14;
inline constexpr int kRotationWords = 4;

// For each of four points, the weights of its (re, im) in the real and in the imaginary result.
using QuadWeights = Split<I16x8>;

inline QuadWeights SameRotation(const short* table, Index k) {
  const auto entry = As<I32x4>(LoadLow(table + kRotationWords * k));
  return {As<I16x8>(Shuffle<0, 0, 0, 0>(entry)), As<I16x8>(Shuffle<1, 1, 1, 1>(entry))};
}

// The entries k, k + step, k + 2 * step and k + 3 * step.
inline QuadWeights FourRotations(const short* table, Index k, Index step) {
  const auto entry = [=](int i) {
    return As<U64x2>(LoadLow(table + kRotationWords * (k + i * step)));
  };
  const auto low = As<I32x4>(InterleaveLow(entry(0), entry(1)));
  const auto high = As<I32x4>(InterleaveLow(entry(2), entry(3)));
  return {As<I16x8>(Evens(low, high)), As<I16x8>(Odds(low, high))};
}

// The 4-point DFT in natural order.
template <class Core, class Quad>
[[gnu::always_inline]] inline void QuadButterfly(Quad* y) {
  const Quad a = Core::Add(y[0], y[2]), b = Core::Add(y[1], y[3]);
  const Quad p = Core::Sub(y[0], y[2]), q = Core::Sub(y[1], y[3]);
  y[0] = Core::Add(a, b);
  y[2] = Core::Sub(a, b);
  Core::AddTurned(p, q, y[1], y[3]);
}

template <class Core>
class ShortRadix4 {
 public:
  using Value = typename Core::Value;
  using Quad = typename Core::Quad;

  // The unscaled DFT of 2^order points, from order 3 on, in place. `rows` has room for as many
  // points, and `table` holds the rotations of tableOrder, which is no less.
  static void Run(Value* x, int order, Quad* rows, const short* table, int tableOrder) {
    if (order == 3) return OneLane<8>(x, Core::Leaf8);
    const Index count = Index{1} << (order - 2);
    Index step = Index{1} << (tableOrder - order);
    FirstStage(x, rows, count, table, step);
    for (Index span = count; span > 8; span /= 4) {
      step *= 4;
      for (Index first = 0; first < count; first += span) {
        Stage(rows + first, span / 4, table, step);
      }
    }
    if (order % 2) {
      LastStage<8, Core::Leaf8>(rows, x, order - 5);
    } else {
      LastStage<4, Core::Leaf4>(rows, x, order - 4);
    }
  }

  // A whole transform by one leaf, which leaves its results in bit-reversed order.
  template <int kSize, class Leaf>
  [[gnu::always_inline]] static void OneLane(Value* x, Leaf leaf) {
    Quad y[kSize];
#pragma GCC unroll 8
    for (int i = 0; i < kSize; ++i) y[i] = Core::LoadPoint(x + 2 * i);
    leaf(y);
#pragma GCC unroll 8
    for (int i = 0; i < kSize; ++i) Core::StorePoint(x + 2 * kReversed<kSize>[i], y[i]);
  }

  static void TwoPoints(Value* x) {
    OneLane<2>(x, [](Quad* y) {
      const Quad difference = Core::Sub(y[0], y[1]);
      y[0] = Core::Add(y[0], y[1]);
      y[1] = difference;
    });
  }

 private:
  // rotation(power) gives the weights for the output of that number.
  template <class Rotation>
  [[gnu::always_inline]] static void RotatedButterfly(Quad* y, Rotation rotation) {
    QuadButterfly<Core>(y);
#pragma GCC unroll 3
    for (int power = 1; power < 4; ++power) y[power] = Core::Rotate(y[power], rotation(power));
  }

  static void FirstStage(const Value* x, Quad* rows, Index quarter, const short* table,
                         Index step) {
    Quad y[4];
    const auto load = [&](Index j) __attribute__((always_inline)) {
#pragma GCC unroll 4
      for (int i = 0; i < 4; ++i) y[i] = Core::LoadQuad(x + 2 * (j + i * quarter));
    };
    for (Index j = 0; j < quarter; j += 4) {
      load(j);
      RotatedButterfly(
          y, [=](int power) { return FourRotations(table, j * power * step, power * step); });
      Core::TransposeQuads(y);
#pragma GCC unroll 4
      for (int i = 0; i < 4; ++i) rows[j + i] = y[i];
    }
    if constexpr (Core::kHasOwnAxisRules) {
      load(0);
      QuadButterfly<Core>(y);
      Core::TransposeQuads(y);
      rows[0] = y[0];
      load(quarter / 8 * 4);
      Core::DiagonalButterfly(y);
      Core::TransposeQuads(y);
      rows[quarter / 2] = quarter == 4 ? y[2] : y[0];
    }
  }

  static void Stage(Quad* rows, Index quarter, const short* table, Index step) {
    for (Index j = 0; j < quarter; ++j) {
      Quad* const row = rows + j;
      Quad y[4] = {row[0], row[quarter], row[2 * quarter], row[3 * quarter]};
      if (j == 0) {
        QuadButterfly<Core>(y);
      } else if (!Core::kHasOwnAxisRules || j != quarter / 2) {
        RotatedButterfly(y, [=](int power) { return SameRotation(table, j * power * step); });
      } else if constexpr (Core::kHasOwnAxisRules) {
        Core::DiagonalButterfly(y);
      }
#pragma GCC unroll 4
      for (int i = 0; i < 4; ++i) row[kReversed<4>[i] * quarter] = y[i];
    }
  }

  // Finishes 2^leafBits leaves, and stores their rows in natural order.
  template <int kSize, auto kLeaf>
  static void LastStage(const Quad* rows, Value* x, int leafBits) {
    const Index leaves = Index{1} << leafBits;
    for (Index leaf = 0; leaf < leaves; ++leaf) {
      const Quad* const first = rows + ReverseBits(leaf, leafBits) * kSize;
      Quad y[kSize];
#pragma GCC unroll 8
      for (int i = 0; i < kSize; ++i) y[i] = first[i];
      kLeaf(y);
#pragma GCC unroll 8
      for (int i = 0; i < kSize; ++i) {
        Core::StoreQuad(x + 8 * (leaf + kReversed<kSize>[i] * leaves), y[i]);
      }
    }
  }
};

// ---- Real signals, as m = n/2 complex points ----

// Calls pair(z[k], z[m-k], weights) for 0 < k < m/2 with the rotation k of n, or its conjugate for
// an inverse. z[m/2] is left undefined.
template <class Core, class Value, class Pair>
void ForMirroredPoints(Value* z, Index m, bool inverse, const short* table, Pair pair) {
  const Index origin = inverse ? 2 * m : 0, step = inverse ? -1 : 1;
  if (m == 4) {
    auto low = Core::LoadPoint(z + 2), high = Core::LoadPoint(z + 6);
    pair(low, high, SameRotation(table, origin + step));
    Core::StorePoint(z + 2, low);
    Core::StorePoint(z + 6, high);
    return;
  }
  for (Index k = 1; k < m / 2; k += 4) {
    Value* const mirror = z + 2 * (m - k - 3);
    auto low = Core::LoadQuad(z + 2 * k), high = Core::ReverseQuad(Core::LoadQuad(mirror));
    pair(low, high, FourRotations(table, origin + step * k, step));
    Core::StoreQuad(z + 2 * k, low);
    Core::StoreQuad(mirror, Core::ReverseQuad(high));
  }
}

// From the DFT of the points to the spectrum of the signal.
template <class Core, class Value>
void ShortRealPostPass(const Core& core, const ShortFft& fft, Value* x, const short* table) {
  const Index n = fft.Length(), m = n / 2;
  const std::int64_t evens = x[0], odds = x[1], middleRe = x[m], middleIm = x[m + 1];
  ForMirroredPoints<Core>(x, m, fft.Inverse(), table,
                          [=](auto& low, auto& high, QuadWeights w) { core.Unfold(low, high, w); });
  x[m] = Core::Fit(middleRe);
  x[m + 1] = Core::Fit(fft.Inverse() ? middleIm : -middleIm);
  if (fft.layout == SpectrumLayout::kRCPack) FastMove(x + 1, x + 2, n - 2);
  if (fft.layout == SpectrumLayout::kCcs) x[1] = x[n + 1] = 0;
  x[0] = Core::Fit(evens + odds);
  x[LastBinAt(fft.layout, n)] = Core::Fit(evens - odds);
}

// From a spectrum to the points whose DFT is the signal. R(n/2) comes apart, in `last`.
template <class Core, class Value>
void ShortCcsPrePass(const Core& core, const ShortFft& fft, Value* x, std::int64_t last,
                     const short* table) {
  const Index n = fft.Length(), m = n / 2;
  if (fft.layout == SpectrumLayout::kRCPack) FastMove(x + 2, x + 1, n - 2);
  const std::int64_t first = x[0], middleRe = x[m], middleIm = x[m + 1];
  ForMirroredPoints<Core>(x, m, fft.Inverse(), table,
                          [=](auto& low, auto& high, QuadWeights w) { core.Fold(low, high, w); });
  const std::int64_t doubledIm = Core::Fit(2 * middleIm);
  x[m] = Core::Fit(2 * middleRe);
  x[m + 1] = Core::Fit(fft.Inverse() ? -doubledIm : doubledIm);
  x[0] = Core::Fit(first + last);
  x[1] = Core::Fit(first - last);
}

// The whole unscaled transform in place.
template <class Core, class Value>
void TransformOnCore(const Core& core, const ShortFft& fft, Value* x, std::int64_t lastBin,
                     const short* realRotations) {
  if (fft.kind == ShortFftKind::kToSignal) ShortCcsPrePass(core, fft, x, lastBin, realRotations);
  core.FftDif(x, fft.ComplexOrder());
  if (fft.kind == ShortFftKind::kToSpectrum) ShortRealPostPass(core, fft, x, realRotations);
}

// R(n/2) of a spectrum that is to be transformed, and 0 for other input.
inline short LastBinOfInput(const ShortFft& fft, const short* src) {
  return fft.kind == ShortFftKind::kToSignal ? src[LastBinAt(fft.layout, fft.Length())] : 0;
}

}  // namespace vek
