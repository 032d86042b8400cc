// The integer core of the 16-bit FFTs: 32-bit sums that wrap, on input that is shifted left as far
// as the transform's growth allows.
#include "core/narrow.h"
#include "simd/fold.h"
#include "transforms/short_radix4.h"

namespace vek {
namespace {

// From this order on the pre-shift stays as it is, so that loud input wraps beyond it.
constexpr int kMaxRoomyOrder = 10;

// One part of a bin can reach 4N/pi times the largest input. Above this it needs another bit.
constexpr short kLoudestForFullShift = 24576;

struct IntegerCore {
  using Value = std::int32_t;
  using Quad = Split<I32x4>;

  // The butterflies at angle 0 and at an eighth of a turn do not round as the table's would.
  static constexpr bool kHasOwnAxisRules = true;

  static Value Fit(std::int64_t value) { return static_cast<Value>(value); }

  static Quad LoadPoint(const Value* x) { return {I32x4{x[0]}, I32x4{x[1]}}; }
  static void StorePoint(Value* x, Quad z) { StoreLow(x, InterleaveLow(z.re, z.im)); }
  static Quad LoadQuad(const Value* x) { return LoadSplit(reinterpret_cast<const ICplx*>(x)); }
  static void StoreQuad(Value* x, Quad z) { StoreInterleaved(reinterpret_cast<ICplx*>(x), z); }
  static Quad ReverseQuad(Quad z) { return {Reverse<Value>(z.re), Reverse<Value>(z.im)}; }

  [[gnu::always_inline]] static void TransposeQuads(Quad* y) {
    I32x4 re[] = {y[0].re, y[1].re, y[2].re, y[3].re}, im[] = {y[0].im, y[1].im, y[2].im, y[3].im};
    Transpose(re);
    Transpose(im);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) y[i] = {re[i], im[i]};
  }

  static I32x4 Negated(I32x4 v) { return SubWrap(I32x4{}, v); }
  static Quad Conjugated(Quad z) { return {z.re, Negated(z.im)}; }
  static Quad Halved(Quad z) { return {z.re >> 1, z.im >> 1}; }
  static Quad Add(Quad a, Quad b) { return {AddWrap(a.re, b.re), AddWrap(a.im, b.im)}; }
  static Quad Sub(Quad a, Quad b) { return {SubWrap(a.re, b.re), SubWrap(a.im, b.im)}; }

  // p - iq and p + iq.
  static void AddTurned(Quad p, Quad q, Quad& minus, Quad& plus) {
    minus = {AddWrap(p.re, q.im), SubWrap(p.im, q.re)};
    plus = {SubWrap(p.re, q.im), AddWrap(p.im, q.re)};
  }

  // The split product: each part goes in as its high word and as bits 1 to 15 of its low word.
  // `bias` is added before the low share is rounded down.
  [[gnu::always_inline]] static Quad Rotate(Quad z, QuadWeights w, int bias = 0) {
    const auto re = As<U32x4>(z.re), im = As<U32x4>(z.im);
    const auto high = As<I16x8>(re >> 16 | (im & 0xFFFF0000));
    const auto low = As<I16x8>(As<U16x8>((re & 0xFFFF) | im << 16) >> 1);
    const auto part = [=](I16x8 weights) {
      return AddWrap((MulAddPairs(low, weights) + bias) >> (kQ14Bits - 1),
                     ShiftLeft(MulAddPairs(high, weights), 16 - kQ14Bits));
    };
    return {part(w.re), part(w.im)};
  }

  // The butterfly whose outputs turn by one, two and three eighths.
  [[gnu::always_inline]] static void DiagonalButterfly(Quad* y) {
    constexpr short kW = kQ14HalfRoot2;
    const Quad a = Add(y[0], y[2]), b = Add(y[1], y[3]), p = Sub(y[0], y[2]), q = Sub(y[1], y[3]);
    const Quad u = Add(p, q), v = Sub(p, q);
    const Quad re = Rotate({u.im, v.re}, {Splat(WCplx{kW, kW}), Splat(WCplx{kW, -kW})});
    const Quad im = Rotate({u.re, v.im}, {Splat(WCplx{-kW, kW}), Splat(WCplx{-kW, -kW})});
    y[0] = Add(a, b);
    y[1] = {re.re, im.re};
    y[2] = {SubWrap(a.im, b.im), SubWrap(b.re, a.re)};
    y[3] = {re.im, im.im};
  }

  [[gnu::always_inline]] static void Leaf4(Quad* y) {
    QuadButterfly<IntegerCore>(y);
    std::swap(y[1], y[2]);
  }

  [[gnu::always_inline]] static void Leaf8(Quad* y) {
    Quad even[] = {y[0], y[2], y[4], y[6]}, odd[] = {y[1], y[3], y[5], y[7]};
    QuadButterfly<IntegerCore>(even);
    DiagonalButterfly(odd);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
      y[2 * kReversed<4>[i]] = Add(even[i], odd[i]);
      y[2 * kReversed<4>[i] + 1] = Sub(even[i], odd[i]);
    }
  }

  // Always forward: for an inverse, the points have changed places with their mirror images.
  void FftDif(Value* x, int order) const {
    using Radix4 = ShortRadix4<IntegerCore>;
    if (order == 1) return Radix4::TwoPoints(x);
    if (order == 2) return Radix4::OneLane<4>(x, [](Quad* y) { Leaf4(y); });
    Radix4::Run(x, order, rows, rotations, order);
  }

  [[gnu::always_inline]] void Unfold(Quad& low, Quad& high, QuadWeights w) const {
    const Quad a = Halved(Add(low, high)), b = Halved(inverse ? Sub(high, low) : Sub(low, high));
    const Quad u = {a.re, b.im}, r = Rotate({Negated(a.im), b.re}, w);
    low = Sub(u, r);
    high = Conjugated(Add(u, r));
  }

  [[gnu::always_inline]] void Fold(Quad& low, Quad& high, QuadWeights w) const {
    constexpr int kHalfUnit = 1 << (kQ14Bits - 2);
    const Quad a = Add(low, high), b = Sub(low, high);
    const Quad u = {a.re, b.im}, r = Rotate({Negated(a.im), b.re}, w, kHalfUnit);
    low = Add(u, r);
    high = Conjugated(Sub(u, r));
    if (inverse) std::swap(low, high);
  }

  bool inverse;
  Quad* rows;
  const short* rotations;
};

bool IsLoud(const short* src, Index n) {
  const auto [least, greatest] = RangeWithZero(src, n);
  return least < -kLoudestForFullShift || greatest > kLoudestForFullShift;
}

bool NeedsSpareBit(const ShortFft& fft, const short* src) {
  if (fft.kind == ShortFftKind::kToSpectrum || fft.order > kMaxRoomyOrder) return false;
  if (fft.IsComplex() || fft.layout != SpectrumLayout::kCcs) return IsLoud(src, fft.InputCount());
  // The places of the two zeros may hold anything.
  return std::abs(src[0]) > kLoudestForFullShift || IsLoud(src + 2, fft.Length() - 1);
}

void WidenShorts(const short* src, std::int32_t* dst, Index n, int shift) {
  const auto body = [=](const short* in, std::int32_t* out) {
    const I16x8 zero = {}, v = Load(in);
    Store(out, ShiftRight(As<I32x4>(InterleaveLow(zero, v)), 16 - shift));
    Store(out + 4, ShiftRight(As<I32x4>(InterleaveHigh(zero, v)), 16 - shift));
  };
  ForBlocks<8>(n, body, src, dst);
}

// v * 2^-shift for a shift from 1 up, rounded half up without a sum that could wrap.
I32x4 RoundShift(I32x4 v, int shift) {
  const I32x4 halves = ShiftRight(v, shift - 1);
  return halves - (halves >> 1);
}

void NarrowInts(const std::int32_t* src, short* dst, Index n, int shift) {
  if (shift <= 0) return IntsToShorts(src, dst, n, {.factor = shift, .saturate = true});
  const auto body = [=](const std::int32_t* in, short* out) {
    Store(out, PackSat({RoundShift(Load(in), shift), RoundShift(Load(in + 4), shift)}));
  };
  ForBlocks<8>(n, body, src, dst);
}

// Undoes the pre-shift and scales in one step. The results are spoilt.
void NarrowResults(const ShortFft& fft, std::int32_t* results, short* dst, int preShift) {
  const Index n = fft.OutputCount();
  const int shift = preShift + fft.OutputShift();
  if (!(fft.scaleMode & VEK_AUTO_SCALE)) return NarrowInts(results, dst, n, shift);
  const auto round = [=](I32x4 v) { return RoundShift(v, shift); };
  if (shift > 0) Map(results, n, round, results);
  ScaleIntsToShorts(results, dst, n, fft.scaleMode, fft.scaleFactor);
}

}  // namespace

void RunIntegerCore(const ShortFft& fft, const short* src, short* dst,
                    const ShortCoreResources& resources) {
  const Index count = Index{1} << fft.ComplexOrder();
  ICplx* const points = resources.work + count;
  const IntegerCore core = {fft.Inverse(), reinterpret_cast<IntegerCore::Quad*>(resources.work),
                            resources.rotations};
  const int preShift = 16 - std::min(fft.order, kMaxRoomyOrder) - NeedsSpareBit(fft, src);
  WidenShorts(src, Scalars(points), 2 * count, preShift);
  if (fft.IsComplex() && fft.Inverse()) std::reverse(points + 1, points + count);
  TransformOnCore(core, fft, Scalars(points), LastBinOfInput(fft, src) << preShift,
                  resources.realRotations);
  NarrowResults(fft, Scalars(points), dst, preShift);
}

void RunTinyFft(const ShortFft& fft, const short* src, short* dst) {
  std::int32_t results[4] = {src[0]};
  if (fft.IsComplex()) {
    results[1] = src[1];
  } else if (fft.order == 1) {
    const Index lastBin = LastBinAt(fft.layout, 2);
    const bool toSpectrum = fft.kind == ShortFftKind::kToSpectrum;
    const short second = src[toSpectrum ? 1 : lastBin];
    results[0] = src[0] + second;
    results[toSpectrum ? lastBin : 1] = src[0] - second;
  }
  NarrowResults(fft, results, dst, 0);
}

}  // namespace vek
