/*
 * Narrows 32-bit integers and floats to 16 bits. Each Scale function passes the caller's mode word
 * through DecodeMode to get a Scaling, and then runs a conversion that applies it. In the
 * automatic mode DecodeMode first calls back into an AutoShift, which scans the whole input before
 * anything is written, so the input is read twice. ShiftShorts stands apart and rescales values
 * that are already 16 bits wide.
 */
#include "core/narrow.h"

#include <cmath>

#include "simd/loops.h"

namespace vek {
namespace {

constexpr int kLongestIntLeftShift = 15;
constexpr int kLongestFloatLeftShift = 127;  // 2^128 is no float.

// autoShift() is called only in the automatic mode.
template <class AutoShift>
Scaling DecodeMode(VekScaleMode scaleMode, int* scaleFactor, int longestLeftShift,
                   AutoShift autoShift) {
  switch (scaleMode) {
    case VEK_SATURATE:
      return {.saturate = true};
    case VEK_FIXED_SCALE:
    case kFixedSaturate:
      // Negative factors shift left. Only that side is limited here: for integers, -20 becomes
      // -15, while 20 stays.
      return {std::max(FactorOrZero(scaleFactor), -longestLeftShift), scaleMode == kFixedSaturate};
    case VEK_AUTO_SCALE: {
      const int shift = autoShift();
      if (scaleFactor) *scaleFactor = shift;
      return {.factor = shift};
    }
    default:
      return {};
  }
}

int AutoShift(std::int32_t value) {
  // 100000 has its highest bit at 16, so the shift is 2 and the result 25000.
  return value == SaturateToShort(value) ? 0 : HighestBitIndex(value) - 14;
}

// Only the highest bit among the magnitudes that do not fit counts, so it is enough to gather bits.
int AutoShift(const std::int32_t* src, Index n) {
  I32x4 lanes = {};
  const auto visit = [&](const std::int32_t* in) {
    // For a negative x, complement is -x - 1, so one comparison serves both signs: -32768 gives
    // 32767 and fits, -32769 gives 32768 and does not. Subtracting sign then yields the magnitude.
    // INT32_MIN wraps to bit 31 alone, which is still the right bit.
    const I32x4 sign = Load(in) >> 31, complement = Load(in) ^ sign;
    lanes |= SubWrap(complement, sign) & (complement > INT16_MAX);
  };
  ForBlocks<4>(n, visit, src);
  const std::uint32_t bits = lanes[0] | lanes[1] | lanes[2] | lanes[3];
  // A largest magnitude of 40000 has 16 leading zeros, so the shift is 31 - 16 - 14 = 1.
  return bits ? 31 - std::countl_zero(bits) - 14 : 0;
}

// How far the largest exponent exceeds 14. -32768 is the one value that fits with a larger one.
int AutoShift(const float* src, Index n) {
  // The exponent bias of a float, 127, plus 14.
  constexpr int kExponentOf2To14 = 141;
  // Starting at this exponent keeps the result from going below 0, so small values are never
  // scaled up.
  I16x8 largest = As<I16x8>(Splat(kExponentOf2To14));
  const auto visit = [&](const float* in) {
    // Without the sign, the shift leaves a biased exponent of at most 255. It fits the low half of
    // its lane, so 16-bit maxima are enough and only the even lanes are read at the end.
    const I32x4 exponent = As<I32x4>(Abs(Load(in))) >> 23;
    largest = Max(largest, As<I16x8>(exponent & ~Equal(Load(in), Splat(-32768.0f))));
  };
  ForBlocks<4>(n, visit, src);
  return std::max({largest[0], largest[2], largest[4], largest[6]}) - kExponentOf2To14;
}

// An integer with the low 16 bits of the truncated x.
I32x4 TruncateWrap(F32x4 x) {
  // A NaN fails the comparison too and takes this path, where the mask turns it into 0.
  if (!All(Less(Abs(x), Splat(0x1p31f)))) [[unlikely]] {
    // Take out the multiples of 2^16. From 2^39 on a float holds nothing else.
    x = And(x, Less(Abs(x), Splat(0x1p39f)));
    // The quotient stays below 2^23 and so fits an integer. For x = 2^31 + 512 it truncates to
    // 32768, and taking away 32768 * 2^16 leaves 512.
    x -= ToFloat(TruncateToInt(x * 0x1p-16f)) * 0x1p16f;
  }
  return TruncateToInt(x);
}

// An integer that saturates as the truncated x does.
I32x4 TruncateSat(F32x4 x) { return TruncateToInt(LimitMagnitude(x, 32768)); }

void FloatsToShorts(const float* src, short* dst, Index n, Scaling scaling) {
  // The limit in DecodeMode keeps factor at -127 or above, so the negation cannot overflow and the
  // multiplier is at most 2^127, which is finite. A very large right shift makes it 0.
  const auto factor = static_cast<float>(std::ldexp(1.0, -scaling.factor));
  const auto convert = [&](auto narrow) {
    const auto body = [=](const float* in, short* out) {
      Store(out, narrow(Load(in) * factor, Load(in + 4) * factor));
    };
    ForBlocks<8>(n, body, src, dst);
  };
  if (scaling.saturate) {
    convert([](F32x4 low, F32x4 high) { return PackSat({TruncateSat(low), TruncateSat(high)}); });
  } else {
    convert([](F32x4 low, F32x4 high) {
      return PackWrap({TruncateWrap(low), TruncateWrap(high)});
    });
  }
}

}  // namespace

void IntsToShorts(const std::int32_t* src, short* dst, Index n, Scaling scaling) {
  WithNarrowing(scaling, [=](auto narrow) {
    // narrow already carries the scaling, so the loop makes no choice of mode for each block.
    ForBlocks<8>(
        n, [=](const std::int32_t* in, short* out) { Store(out, narrow(LoadWide(in))); }, src, dst);
  });
}

void ShiftShorts(short* values, Index n, int shift) {
  const auto right = [=](I16x8 v) { return ShiftRight(v, shift); };
  // Widening first keeps the bits that leave the 16-bit range, so that PackSat can see them: 30000
  // shifted left by one is 60000 and becomes 32767.
  const auto left = [count = Scaling{shift}.LeftShift()](I16x8 v) {
    return PackSat({ShiftLeft(Widen(v).low, count), ShiftLeft(Widen(v).high, count)});
  };
  // A shift of 0 matches neither line and leaves the array untouched.
  if (shift > 0) Map(values, n, right, values);
  if (shift < 0) Map(values, n, left, values);
}

short ScaleIntToShort(std::int32_t value, VekScaleMode scaleMode, int* scaleFactor) {
  const auto autoShift = [=] { return AutoShift(value); };
  return DecodeMode(scaleMode, scaleFactor, kLongestIntLeftShift, autoShift)(value);
}

void ScaleIntsToShorts(const std::int32_t* src, short* dst, Index n, VekScaleMode scaleMode,
                       int* scaleFactor) {
  const auto autoShift = [=] { return AutoShift(src, n); };
  IntsToShorts(src, dst, n, DecodeMode(scaleMode, scaleFactor, kLongestIntLeftShift, autoShift));
}

void ScaleFloatsToShorts(const float* src, short* dst, Index n, VekScaleMode scaleMode,
                         int* scaleFactor) {
  const auto autoShift = [=] { return AutoShift(src, n); };
  FloatsToShorts(src, dst, n,
                 DecodeMode(scaleMode, scaleFactor, kLongestFloatLeftShift, autoShift));
}

void ScaleFloatPairsToShorts(const float* srcRe, const float* srcIm, short* dstRe, short* dstIm,
                             Index n, VekScaleMode scaleMode, int* scaleFactor) {
  // The larger shift serves both arrays: if one needs 1 and the other 3, both move by 3, and
  // scaleFactor receives that single value.
  const auto autoShift = [=] { return std::max(AutoShift(srcRe, n), AutoShift(srcIm, n)); };
  const Scaling scaling = DecodeMode(scaleMode, scaleFactor, kLongestFloatLeftShift, autoShift);
  FloatsToShorts(srcRe, dstRe, n, scaling);
  FloatsToShorts(srcIm, dstIm, n, scaling);
}

}  // namespace vek
