// The kernels between floats or doubles and integers of 8, 16 or 32 bits. `scale` is a function
// that multiplies a register by a power of two.
#pragma once

#include <limits>

#include "simd/loops.h"
#include "vecmath/extrema.h"

namespace vek {

// One register of bytes.
inline constexpr int kQuantizeStep = 16;

// ---- To integers, under the rounding mode in force ----

// prepare(x) of the next four elements, rounded.
template <class Prepare>
I32x4 RoundFour(const float* src, Prepare prepare) {
  return RoundToInt(prepare(Load(src)));
}

template <class Prepare>
I32x4 RoundFour(const double* src, Prepare prepare) {
  return RoundToInt(prepare(Load(src)), prepare(Load(src + 2)));
}

// Four values whose low bits are the results. Clipped values below a signed or an 8-bit range are
// left to the packing, or to the conversion, which gives -2^31 for them.
template <class I, bool kClip, class F, class Scale>
I32x4 QuantizeFour(const F* src, Scale scale) {
  constexpr bool kUnsigned32 = std::same_as<I, std::uint32_t>;
  // For a float and 32 bits this is one more than the largest integer.
  constexpr auto kTop = static_cast<F>(std::numeric_limits<I>::max());
  const auto prepare = [=](Vec<F> x) {
    x = scale(x);
    if constexpr (kClip) x = Min(x, Splat(kTop));
    if constexpr (kClip && std::is_unsigned_v<I> && sizeof(I) > 1) x = Max(x, Vec<F>{});
    return x;
  };
  I32x4 rounded = RoundFour(src, prepare);
  if constexpr (kUnsigned32) {
    // The conversion is signed. Where it overflowed it left bit 31, and the rest is added here.
    const I32x4 rest = RoundFour(src, [=](Vec<F> x) { return prepare(x) - F{0x1p31}; });
    rounded |= rest & (rounded == INT32_MIN);
  }
  if constexpr (kClip && sizeof(I) == 4 && std::same_as<F, float>) {
    const I32x4 top = Equal(prepare(Load(src)), Splat(kTop));
    rounded = kUnsigned32 ? rounded | top : rounded ^ top;
  }
  return rounded;
}

template <class I, bool kClip>
void StoreQuantized(I* dst, I32x8 first, I32x8 second) {
  if constexpr (sizeof(I) == 4) {
    for (const I32x4 four : {first.low, first.high, second.low, second.high}) {
      Store(dst, As<Vec<I>>(four));
      dst += 4;
    }
  } else if constexpr (sizeof(I) == 2) {
    const auto pack = [](I32x8 v) {
      return As<Vec<I>>(kClip && std::is_signed_v<I> ? PackSat(v) : PackWrap(v));
    };
    Store(dst, pack(first));
    Store(dst + 8, pack(second));
  } else if constexpr (kClip) {
    Store(dst, PackSatBytes<I>(PackSat(first), PackSat(second)));
  } else {
    const auto lowBytes = [](I32x8 v) { return PackSat({v.low & 0xFF, v.high & 0xFF}); };
    Store(dst, As<Vec<I>>(PackSatBytes<std::uint8_t>(lowBytes(first), lowBytes(second))));
  }
}

// dst = scale(src), rounded, and then clipped or cut to its low bits. dst may be src.
template <bool kClip, class F, class I, class Scale>
[[gnu::noinline]] void FloatsToInts(const F* src, I* dst, Index n, Scale scale) {
  const auto body = [=](const F* in, I* out) __attribute__((always_inline)) {
    const auto four = [=](int i) { return QuantizeFour<I, kClip>(in + i, scale); };
    StoreQuantized<I, kClip>(out, {four(0), four(4)}, {four(8), four(12)});
  };
  ForBlocks<kQuantizeStep>(n, body, src, dst);
}

// Whether every src[i] * factor rounds into [lowest, highest]. Rounding keeps the order, so the
// two extremes decide.
template <class F>
[[gnu::noinline]] bool FloatsFit(const F* src, Index n, double factor, double lowest,
                                 double highest) {
  constexpr int kStep = kLanes<F>;
  Vec<F> least = {}, most = {};
  I32x4 numbers = Splat(-1);
  const auto visit = [&](const F* in) {
    const Vec<F> a = Load(in), b = Load(in + kStep), c = Load(in + 2 * kStep),
                 d = Load(in + 3 * kStep);
    least = Min(least, Min(Min(a, b), Min(c, d)));
    most = Max(most, Max(Max(a, b), Max(c, d)));
    numbers &= Equal(a, a) & Equal(b, b) & Equal(c, c) & Equal(d, d);
  };
  ForBlocks<4 * kStep>(n, visit, src);

  // Beside 2^52 a double has no room for a fraction.
  return All(numbers) && FoldLanes(least, Smallest{}) * factor - 0x1p52 + 0x1p52 >= lowest &&
         FoldLanes(most, Largest{}) * factor + 0x1p52 - 0x1p52 <= highest;
}

// ---- From integers ----

template <class I>
I32x8 LoadAsInts(const I* src) {
  if constexpr (sizeof(I) == 4) {
    return {As<I32x4>(Load(src)), As<I32x4>(Load(src + 4))};
  } else if constexpr (sizeof(I) == 1) {
    const Vec<I> bytes = LoadLow(src);
    const Vec<I> extension = As<Vec<I>>(bytes < 0);
    return Widen(As<I16x8>(InterleaveLow(bytes, extension)));
  } else if constexpr (std::is_signed_v<I>) {
    return Widen(Load(src));
  } else {
    const U16x8 words = Load(src), zero = {};
    return {As<I32x4>(InterleaveLow(words, zero)), As<I32x4>(InterleaveHigh(words, zero))};
  }
}

// Stores four integers of type I, each given as 32 bits.
template <class I, class F, class Scale>
void StoreAsFloats(F* dst, I32x4 v, Scale scale) {
  const auto value = [=](auto convert) {
    if constexpr (std::same_as<I, std::uint32_t>) {
      // Both halves convert exactly, so only the sum is rounded.
      return scale(convert(As<I32x4>(As<U32x4>(v) >> 16)) * F{65536} + convert(v & 0xFFFF));
    } else {
      return scale(convert(v));
    }
  };
  if constexpr (std::same_as<F, float>) {
    Store(dst, value([](I32x4 x) { return ToFloat(x); }));
  } else {
    Store(dst, value([](I32x4 x) { return LowToDouble(x); }));
    Store(dst + 2, value([](I32x4 x) { return HighToDouble(x); }));
  }
}

// dst = scale(src).
template <class I, class F, class Scale>
void IntsToFloats(const I* src, F* dst, Index n, Scale scale) {
  const auto body = [=](const I* in, F* out) __attribute__((always_inline)) {
    const I32x8 first = LoadAsInts(in), second = LoadAsInts(in + 8);
    StoreAsFloats<I>(out, first.low, scale);
    StoreAsFloats<I>(out + 4, first.high, scale);
    StoreAsFloats<I>(out + 8, second.low, scale);
    StoreAsFloats<I>(out + 12, second.high, scale);
  };
  ForBlocks<kQuantizeStep>(n, body, src, dst);
}

}  // namespace vek
