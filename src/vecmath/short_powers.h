// The powers re^2 + im^2 of 16-bit complex elements. The largest is 2^31, so their lanes are to be
// read as unsigned.
#pragma once

#include "vecmath/extrema.h"
#include "vek/types.h"

namespace vek {

// The powers of eight elements.
inline I32x8 LoadPowers(const WCplx* src) {
  const I16x8 low = Load(src), high = Load(src + 4);
  return {MulAddPairs(low, low), MulAddPairs(high, high)};
}

inline I32x8 LoadPowers(const short* re, const short* im) {
  const I16x8 low = InterleaveLow(Load(re), Load(im)), high = InterleaveHigh(Load(re), Load(im));
  return {MulAddPairs(low, low), MulAddPairs(high, high)};
}

// The roots of four powers, in single or in double precision. Abs puts 2^31 right.
inline F32x4 FloatRoots(I32x4 powers) { return Sqrt(Abs(ToFloat(powers))); }
inline F64x2 LowRoots(I32x4 powers) { return Sqrt(Abs(LowToDouble(powers))); }
inline F64x2 HighRoots(I32x4 powers) { return Sqrt(Abs(HighToDouble(powers))); }

template <class... Source>
std::uint32_t LargestPower(Index n, const Source*... src) {
  // One less than a power is in order as a signed number.
  const I32x4 one = Splat(1);
  const auto term = [=](const Source*... in) {
    const I32x8 powers = LoadPowers(in...);
    return Max(SubWrap(powers.low, one), SubWrap(powers.high, one));
  };
  return FoldLanes(Fold<8, Padding::kZeros, 2>(n, -one, Largest{}, term, src...), Largest{}) + 1u;
}

}  // namespace vek
