/*
 * Computes the leading half of 16-bit windows in integer arithmetic. The Bartlett functions
 * multiply a truncated step by the index. The cosine windows take the turn per element from a
 * double, rotate phasors in fixed point to write scaled cosines into the result's array, and then
 * map that array in place to window values. Truncation errors build up along a chain, so changing
 * the seeds, the shifts or the number of chains changes the results. n must lie between 2 and
 * 1024.
 */
#include "generators/fixed_windows.h"

#include "generators/phasor.h"
#include "generators/window_call.h"
#include "simd/loops.h"

namespace vek {
namespace {

constexpr int kHalfQ15 = 16384;
// In Q15 the two are 17694.72 and 15073.28 before rounding. The first Hamming value is 17695 -
// 15073 = 2622, about 0.08.
constexpr int kHammingMean = 17695;       // 0.54
constexpr int kHammingAmplitude = 15073;  // 0.46

constexpr int Count(int n) { return (n + 1) / 2; }

// The turn from one element to the next. Its sine comes from its cosine.
template <int kBits>
ICplx Turn(int n) {
  const double c = WindowCosine(n);
  return FixedPhasor(1 << kBits, c, std::sqrt(1 - c * c));
}

template <int kBits>
ICplx Times(ICplx a, ICplx b) {
  const ICplx product = PhasorProduct(a, b);
  return {product.re >> kBits, product.im >> kBits};
}

// Toward zero.
ICplx Halved(ICplx z) { return {z.re / 2, z.im / 2}; }

// The cosines for complex data: values[k] from k = 1 on are the real parts of one turning phasor.
template <int kBits>
void FillByOneChain(short* values, int n, ICplx at1, ICplx turn) {
  PhasorPair chain(at1, {}, turn);
  for (int k = 1; k < Count(n); ++k) {
    values[k] = chain.parts()[0];
    chain.Rotate<kBits>();
  }
}

// The cosines for real data, from k = 2 on: the even and the odd k each have a phasor.
template <int kBits>
void FillByTwoChains(short* values, int n, ICplx at2, ICplx at3, ICplx doubleTurn) {
  PhasorPair chains(at2, at3, doubleTurn);
  // With an odd Count(n) the last pass writes one value past the half, at most values[511], which
  // the array still holds.
  for (int k = 2; k < Count(n); k += 2) {
    values[k] = chains.parts()[0];
    values[k + 1] = chains.parts()[2];
    chains.Rotate<kBits>();
  }
}

template <int kBits>
void FillCosines(short* values, int n, bool complex, int amplitude) {
  const ICplx turn = Turn<kBits>(n), at0 = {amplitude, 0}, at1 = Times<kBits>(at0, turn);
  values[0] = static_cast<short>(amplitude);
  if (complex) return FillByOneChain<kBits>(values, n, at1, turn);
  values[1] = static_cast<short>(at1.re);
  const ICplx doubleTurn = Times<kBits>(turn, turn), at2 = Times<kBits>(at0, doubleTurn);
  FillByTwoChains<kBits>(values, n, at2, Times<kBits>(at2, turn), doubleTurn);
}

// Saturates because the middle of a window can reach 16384 + 16384 = 32768, one more than a short
// holds.
void SubtractFrom(short mean, short* values, int n) {
  const auto difference = [](I16x8 a, I16x8 b) { return SubSat(a, b); };
  Map<1>(values, Count(n), difference, Repeat(mean), values);
}

}  // namespace

FixedWindow RealBartlettQ14(int n) {
  FixedWindow window;
  // The rise over two elements, halved only after the multiplication to keep one more bit: for n =
  // 6 and k = 2 this gives 13107, where a step of 6553 would give 13106.
  const int pairStep = 65536 / (n - 1);
  for (int k = 0; k < Count(n); ++k) window.values[k] = static_cast<short>(k * pairStep >> 1);
  return window;
}

FixedWindow ComplexBartlettQ15(int n) {
  FixedWindow window;
  // Divides 65535, not 65536, so that n = 3 peaks at 32767; 32768 would not fit a short.
  const int step = 65535 / (n - 1);
  for (int k = 0; k < Count(n); ++k) window.values[k] = static_cast<short>(k * step);
  return window;
}

FixedWindow RealHannQ15(int n) {
  FixedWindow window;
  const ICplx turn = Turn<15>(n);
  const ICplx doubleTurn = {Times<15>(turn, turn).re, 2 * (turn.re * turn.im >> 15)};
  window.values[0] = kHalfQ15;
  // Half the cosine, with an odd turn.re rounded up: 32101 gives 16384 - 333 = 16051, where Halved
  // would give 16050.
  window.values[1] = static_cast<short>(kHalfQ15 - (2 * kHalfQ15 - turn.re) / 2);
  FillByTwoChains<15>(window.values, n, Halved(doubleTurn), Halved(Times<15>(turn, doubleTurn)),
                      doubleTurn);
  SubtractFrom(kHalfQ15, window.values, n);
  return window;
}

FixedWindow ComplexHannQ15(int n) {
  FixedWindow window;
  const ICplx turn = Turn<15>(n);
  window.values[0] = kHalfQ15;
  FillByOneChain<15>(window.values, n, Halved(turn), turn);
  SubtractFrom(kHalfQ15, window.values, n);
  return window;
}

FixedWindow HammingQ15(int n, bool complex) {
  FixedWindow window;
  FillCosines<15>(window.values, n, complex, kHammingAmplitude);
  SubtractFrom(kHammingMean, window.values, n);
  return window;
}

// With its square completed, the window is vertex - sign(alpha) * (root * cos x + offset)^2.
FixedWindow BlackmanQ14(int n, bool complex, double alpha) {
  const double root = std::sqrt(std::abs(alpha));
  const auto lanes = [](double x) { return Splat(static_cast<short>(RoundHalfAway(x))); };
  const I16x8 offset = lanes(4096 * (1 / alpha) * root);
  // For alpha -0.16 the offset is -10240, the vertex -829 and the first cosine 6554, so u is
  // -3686, its square 829 and the first value 0. The limits on alpha keep the vertex within a
  // short: about 32710 at 0.043 and 32655 at 1.45.
  const I16x8 vertex = lanes(1024 * (16 * alpha + 8 + 1 / alpha));
  const auto shape = [=](I16x8 a) {
    const I16x8 u = AddSat(a, offset);
    const I32x8 wide = MulWide(u, u);
    const I16x8 square = PackSat({wide.low >> 14, wide.high >> 14});
    return alpha > 0 ? SubSat(vertex, square) : AddSat(vertex, square);
  };

  FixedWindow window;
  FillCosines<14>(window.values, n, complex, RoundHalfAway(16384 * root));
  Map<1>(window.values, Count(n), shape, window.values);
  return window;
}

}  // namespace vek
