// The A-law and mu-law codes of ITU-T G.711. A code holds a sign and a level from 0 to 127, which
// is a segment of three bits above a step of four.
#pragma once

#include <array>

#include "simd/loops.h"

namespace vek {

inline constexpr int kG711PositiveBit = 0x80;
inline constexpr int kG711LevelBits = 0x7F;

// The segment, counted from the one that starts at 128, and the step of eight magnitudes: they are
// the exponent and the leading bits of a float.
inline I16x8 SegmentAndStep(I16x8 magnitude) {
  const auto leadingBits = [](I16x8 wide) { return As<I32x4>(ToFloat(As<I32x4>(wide))) >> 19; };
  constexpr short kBitsOf128 = (127 + 7) << 4;
  return PackSat({leadingBits(InterleaveLow(magnitude, I16x8{})),
                  leadingBits(InterleaveHigh(magnitude, I16x8{}))}) -
         kBitsOf128;
}

struct ALaw {
  static constexpr int kInvertedBits = 0x55;

  // The first segment is linear from 0 to 255.
  static I16x8 Level(I16x8 magnitude) {
    return Max(SegmentAndStep(magnitude), Min(magnitude >> 4, Splat<short>(16)));
  }

  static constexpr int Magnitude(int segment, int step) {
    return segment == 0 ? 8 * (2 * step + 1) : 4 * (2 * step + 33) << segment;
  }

  // The magnitude is shifted, not the value. -1 stands for a negative zero, whose level it has.
  static I32x4 To16Bits(I32x4 v) {
    const I32x4 sign = v >> 31, truncated = (v + (sign & 0xFFFF)) >> 16;
    return truncated | (sign & (truncated == 0));
  }

  static constexpr int LevelInOtherLaw(int level) {
    if (level <= 7) return 2 * level + 1;
    if (level <= 23) return level + 8;
    if (level <= 31) return 32 + (level - 24) / 2;
    if (level <= 43) return level + 4;
    if (level <= 47) return 48 + (level - 44) / 2;
    if (level <= 62) return level + 2;
    return level <= 78 ? level + 1 : level;
  }
};

struct MuLaw {
  static constexpr int kInvertedBits = 0x7F;
  static constexpr short kBias = 132;

  // A magnitude on a decision value takes the lower level.
  static I16x8 Level(I16x8 magnitude) {
    return SegmentAndStep(AddSat(magnitude, Splat<short>(kBias - 1)));
  }

  static constexpr int Magnitude(int segment, int step) {
    return ((8 * step + kBias) << segment) - kBias;
  }

  static I32x4 To16Bits(I32x4 v) { return v >> 16; }

  static constexpr int LevelInOtherLaw(int level) {
    if (level <= 15) return level / 2;
    if (level <= 31) return level - 8;
    if (level <= 35) return 24 + 2 * (level - 32);
    if (level <= 47) return level - 4;
    if (level <= 49) return 45 + 2 * (level - 48);
    if (level <= 63) return level - 2;
    return level <= 79 ? level - 1 : level;
  }
};

// ---- Encoding ----

// Eight samples on the 16-bit scale.
template <class Law, class T>
I16x8 LoadLinear(const T* src) {
  if constexpr (std::same_as<T, short>) {
    return Load(src);
  } else if constexpr (std::same_as<T, int>) {
    return PackSat({Law::To16Bits(Load(src)), Law::To16Bits(Load(src + 4))});
  } else {
    const auto at = [=](int i) { return LimitMagnitude(Load(src + i), 1) * T{32768}; };
    if constexpr (std::same_as<T, float>) {
      return PackSat({TruncateToInt(at(0)), TruncateToInt(at(4))});
    } else {
      return PackSat({TruncateToInt(at(0), at(2)), TruncateToInt(at(4), at(6))});
    }
  }
}

template <class Law, class T>
void EncodeG711(const T* src, std::uint8_t* dst, Index n) {
  const auto body = [](const T* in, std::uint8_t* out) {
    const auto level = [](I16x8 x) { return Law::Level(Max(x, SubSat(I16x8{}, x))); };
    const I16x8 low = LoadLinear<Law>(in), high = LoadLinear<Law>(in + 8);
    const U8x16 levels = PackSatBytes<std::uint8_t>(level(low), level(high));
    const U8x16 positive = ~As<U8x16>(PackSatBytes<std::int8_t>(low, high)) & kG711PositiveBit;
    Store(out, (positive | levels) ^ Law::kInvertedBits);
  };
  ForBlocks<16>(n, body, src, dst);
}

// ---- Decoding and transcoding ----

template <class T>
using CodeTable = std::array<T, 256>;

// The table of entry(sign bit, level) for every code.
template <class Law, class T, class Entry>
constexpr CodeTable<T> TabulateCodes(Entry entry) {
  CodeTable<T> table = {};
  for (int bits = 0; bits < 256; ++bits) {
    table[bits ^ Law::kInvertedBits] =
        static_cast<T>(entry(bits & kG711PositiveBit, bits & kG711LevelBits));
  }
  return table;
}

template <class Law, class T>
inline constexpr CodeTable<T> kDecodedCodes = TabulateCodes<Law, T>([](int positive, int level) {
  constexpr double kScale = std::floating_point<T> ? 1.0 / 32768 : std::same_as<T, int> ? 65536 : 1;
  const int magnitude = Law::Magnitude(level >> 4, level & 15);
  return (positive ? magnitude : -magnitude) * kScale;
});

template <class From, class To>
inline constexpr CodeTable<std::uint8_t> kTranscodedCodes =
    TabulateCodes<From, std::uint8_t>([](int positive, int level) {
      return (positive | From::LevelInOtherLaw(level)) ^ To::kInvertedBits;
    });

// Walks downward, so that codes can be expanded in place.
template <class T>
void LookUpCodes(const CodeTable<T>& table, const std::uint8_t* src, T* dst, Index n) {
#pragma GCC unroll 8
  for (Index i = n - 1; i >= 0; --i) dst[i] = table[src[i]];
}

}  // namespace vek
