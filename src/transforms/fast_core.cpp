// The fast core of the 16-bit FFTs: every step saturates to 16 bits, and none scales.
#include <numbers>

#include "core/narrow.h"
#include "transforms/short_radix4.h"

namespace vek {
namespace {

constexpr int kTurn = 1 << kMaxFastCoreOrder;
constexpr int kQuarterTurn = kTurn / 4;

// sin(2*pi*k/kTurn) in Q14, truncated toward zero, for k from 0 up.
constexpr short TruncatedSine(int k) {
  if (k >= 2 * kQuarterTurn) return static_cast<short>(-TruncatedSine(k - 2 * kQuarterTurn));
  if (k > kQuarterTurn) return TruncatedSine(2 * kQuarterTurn - k);
  if (k == kQuarterTurn) return 1 << kQ14Bits;  // The series may fall just short.
  const double angle = 2 * std::numbers::pi * k / kTurn;
  double sum = 0, term = angle;
  for (int power = 1; power < 24; power += 2) {
    sum += term;
    term *= -angle * angle / ((power + 1) * (power + 2));
  }
  return static_cast<short>(sum * (1 << kQ14Bits));
}

// No butterfly turns by more than three quarters.
constexpr auto kTruncatedRotations = [] {
  std::array<short, kRotationWords * 3 * kQuarterTurn> table{};
  for (int k = 0; k < 3 * kQuarterTurn; ++k) {
    short* entry = &table[kRotationWords * k];
    entry[0] = entry[3] = TruncatedSine(k + kQuarterTurn);
    entry[1] = TruncatedSine(k);
    entry[2] = static_cast<short>(-entry[1]);
  }
  return table;
}();

constexpr I16x8 kImagLanes = {0, -1, 0, -1, 0, -1, 0, -1};

I16x8 ConjSat(I16x8 z) { return SubSat(z ^ kImagLanes, kImagLanes); }

// (a.re, b.im) and (b.re, a.im).
void ExchangeImag(I16x8& a, I16x8& b) {
  const I16x8 change = (a ^ b) & kImagLanes;
  a ^= change;
  b ^= change;
}

// Weights for the parts of two points a and b, one by one.
struct PartWeights {
  short aRe, bRe, aIm, bIm;
};

// (a.re * aRe + b.re * bRe, a.im * aIm + b.im * bIm), exact before it saturates.
[[gnu::always_inline]] inline I16x8 Mix(I16x8 a, I16x8 b, PartWeights w) {
  const I16x8 weights = {w.aRe, w.bRe, w.aIm, w.bIm, w.aRe, w.bRe, w.aIm, w.bIm};
  return PackSat(
      {MulAddPairs(InterleaveLow(a, b), weights), MulAddPairs(InterleaveHigh(a, b), weights)});
}

// Sums of products with Q14 weights, rounded down and saturated.
I16x8 FromQ14(I32x4 re, I32x4 im) { return PackSat(Interleave({re >> kQ14Bits, im >> kQ14Bits})); }

// An inverse of eight points or more is the forward transform between two conjugations. The second
// one is folded into the weights of the leaves, as kSign = -1.
template <short kSign>
struct FastCore {
  using Value = short;
  using Quad = I16x8;

  static constexpr bool kHasOwnAxisRules = false;

  static Value Fit(std::int64_t value) { return SaturateToShort(value); }

  static Quad LoadPoint(const Value* x) { return Quad{x[0], x[1]}; }
  static void StorePoint(Value* x, Quad z) { std::memcpy(x, &z, sizeof(WCplx)); }
  static Quad LoadQuad(const Value* x) { return Load(x); }
  static void StoreQuad(Value* x, Quad z) { Store(x, z); }
  static Quad ReverseQuad(Quad z) { return Reverse<WCplx>(z); }

  [[gnu::always_inline]] static void TransposeQuads(Quad* y) {
    I32x4 points[] = {As<I32x4>(y[0]), As<I32x4>(y[1]), As<I32x4>(y[2]), As<I32x4>(y[3])};
    Transpose(points);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) y[i] = As<Quad>(points[i]);
  }

  static Quad Add(Quad a, Quad b) { return AddSat(a, b); }
  static Quad Sub(Quad a, Quad b) { return SubSat(a, b); }

  // p - iq and p + iq.
  static void AddTurned(Quad p, Quad q, Quad& minus, Quad& plus) {
    minus = AddSat(p, SwapParts(q));
    plus = SubSat(p, SwapParts(q));
    ExchangeImag(minus, plus);
  }

  // The same in a leaf.
  [[gnu::always_inline]] static void FinishTurned(Quad p, Quad q, Quad& minus, Quad& plus) {
    minus = Mix(p, SwapParts(q), {1, 1, kSign, -kSign});
    plus = Mix(p, SwapParts(q), {1, -1, kSign, kSign});
  }

  static Quad Rotate(Quad z, QuadWeights w) {
    return FromQ14(MulAddPairs(z, w.re), MulAddPairs(z, w.im));
  }

  [[gnu::always_inline]] static void Leaf4(Quad* y) {
    const Quad a = Add(y[0], y[2]), b = Add(y[1], y[3]), p = Sub(y[0], y[2]), q = Sub(y[1], y[3]);
    y[0] = Mix(a, b, {1, 1, kSign, kSign});
    y[1] = Mix(a, b, {1, -1, kSign, -kSign});
    FinishTurned(p, q, y[2], y[3]);
  }

  [[gnu::always_inline]] static void Leaf8(Quad* y) {
    Quad d[4];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
      d[i] = Sub(y[i], y[i + 4]);
      y[i] = Add(y[i], y[i + 4]);
    }
    Leaf4(y);

    // The odd outputs turn d[1] and d[3] by one and three eighths, with one rounding for both.
    constexpr short kW = kQ14HalfRoot2;
    const auto sum = [](Quad z) { return MulAddPairs(z, Splat(WCplx{kW, kW})); };
    const auto rise = [](Quad z) { return MulAddPairs(z, Splat(WCplx{-kW, kW})); };
    const Quad p1 = FromQ14(sum(d[1]) + rise(d[3]), (rise(d[1]) - sum(d[3])) * int{kSign});
    const Quad q1 = FromQ14(rise(d[1]) + sum(d[3]), (rise(d[3]) - sum(d[1])) * int{kSign});
    Quad p0, q0;
    FinishTurned(d[0], d[2], p0, q0);
    y[4] = Add(p0, p1);
    y[5] = Sub(p0, p1);
    y[6] = Add(q0, q1);
    y[7] = Sub(q0, q1);
  }

  // A transform of only four points runs in its own direction, and saturates its quarter turn.
  static void FourPoints(Quad* y) {
    const Quad a = Add(y[0], y[2]), b = Add(y[1], y[3]), p = Sub(y[0], y[2]), q = Sub(y[1], y[3]);
    const Quad turned = kSign > 0 ? ConjSat(SwapParts(q)) : SwapParts(ConjSat(q));
    y[0] = Add(a, b);
    y[1] = Sub(a, b);
    y[2] = Add(p, turned);
    y[3] = Sub(p, turned);
  }

  static void FftDif(Value* x, int order) {
    using Radix4 = ShortRadix4<FastCore>;
    if (order == 1) return Radix4::TwoPoints(x);
    if (order == 2) return Radix4::template OneLane<4>(x, FourPoints);
    if (kSign < 0) Map(x, Index{2} << order, ConjSat, x);
    Quad rows[kTurn / 4];
    Radix4::Run(x, order, rows, kTruncatedRotations.data(), kMaxFastCoreOrder);
  }

  // From the sum and the difference of two mirrored points to (sum.re, difference.im), and to
  // (sum.im, -difference.re) rotated.
  static void SeparateAndRotate(Quad& sum, Quad& difference, QuadWeights w) {
    ExchangeImag(sum, difference);
    difference = Rotate(ConjSat(SwapParts(difference)), w);
  }

  [[gnu::always_inline]] static void Unfold(Quad& low, Quad& high, QuadWeights w) {
    Quad u = Add(low, high) >> 1, r = Sub(low, high) >> 1;
    SeparateAndRotate(u, r, w);
    low = Add(u, r);
    high = Mix(u, r, {1, -1, -1, 1});
  }

  [[gnu::always_inline]] static void Fold(Quad& low, Quad& high, QuadWeights w) {
    Quad u = Add(low, high), r = Sub(low, high);
    SeparateAndRotate(u, r, w);
    low = Sub(u, r);
    high = Mix(u, r, {1, 1, -1, -1});
  }
};

}  // namespace

void RunFastCore(const ShortFft& fft, const short* src, short* dst,
                 const ShortCoreResources& resources) {
  const short lastBin = LastBinOfInput(fft, src);
  FastCopy(dst, src, Index{2} << fft.ComplexOrder());
  if (fft.Inverse()) {
    TransformOnCore(FastCore<-1>{}, fft, dst, lastBin, resources.realRotations);
  } else {
    TransformOnCore(FastCore<1>{}, fft, dst, lastBin, resources.realRotations);
  }
  ShiftShorts(dst, fft.OutputCount(), fft.OutputShift());
  if ((fft.scaleMode & VEK_AUTO_SCALE) && fft.scaleFactor) *fft.scaleFactor = 0;
}

}  // namespace vek
