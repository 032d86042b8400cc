// Registers of interleaved complex elements.
#pragma once

#include "simd/vec.h"

namespace vek {

// Going through integer lanes gives a shuffle that leaves its source intact and saves a move.
inline F32x4 SwapParts(F32x4 z) { return As<F32x4>(Shuffle<1, 0, 3, 2>(As<I32x4>(z))); }
inline F64x2 SwapParts(F64x2 z) { return As<F64x2>(Shuffle<2, 3, 0, 1>(As<I32x4>(z))); }
inline I16x8 SwapParts(I16x8 z) {
  return As<I16x8>(_mm_shufflehi_epi16(_mm_shufflelo_epi16(Raw(z), 0xB1), 0xB1));
}

// (re, re) and (im, im) of each element.
inline F32x4 RealTwice(F32x4 z) { return As<F32x4>(Shuffle<0, 0, 2, 2>(As<I32x4>(z))); }
inline F64x2 RealTwice(F64x2 z) { return As<F64x2>(Shuffle<0, 1, 0, 1>(As<I32x4>(z))); }
inline F32x4 ImagTwice(F32x4 z) { return As<F32x4>(Shuffle<1, 1, 3, 3>(As<I32x4>(z))); }
inline F64x2 ImagTwice(F64x2 z) { return As<F64x2>(Shuffle<2, 3, 2, 3>(As<I32x4>(z))); }

inline F32x4 NegateReal(F32x4 z) { return Xor(z, F32x4{-0.0f, 0, -0.0f, 0}); }
inline F64x2 NegateReal(F64x2 z) { return Xor(z, F64x2{-0.0, 0}); }

inline F32x4 Conj(F32x4 z) { return Xor(z, F32x4{0, -0.0f, 0, -0.0f}); }
inline F64x2 Conj(F64x2 z) { return Xor(z, F64x2{0, -0.0}); }

// The negation wraps, so -32768 stays.
inline I16x8 Conj(I16x8 z) { return MulLow(z, I16x8{1, -1, 1, -1, 1, -1, 1, -1}); }

// (a.re*b.re - a.im*b.im, a.re*b.im + a.im*b.re), every product rounded on its own.
template <FloatVector V>
V MulComplex(V a, V b) {
  return a * RealTwice(b) + SwapParts(a) * NegateReal(ImagTwice(b));
}

// A register of real parts with its register of imaginary parts.
template <class V>
struct Split {
  V re, im;
};

template <class V>
Split(V, V) -> Split<V>;

// The parts of the next two registers' worth of elements.
template <Complex T>
Split<Vec<T>> LoadSplit(const T* src) {
  const Vec<T> first = Load(src), second = Load(src + kLanes<T>);
  return {Evens(first, second), Odds(first, second)};
}

template <Complex T>
void StoreInterleaved(T* dst, Split<Vec<T>> z) {
  Store(dst, InterleaveLow(z.re, z.im));
  Store(dst + kLanes<T>, InterleaveHigh(z.re, z.im));
}

// Two SCplx elements as doubles, in which their squares and products cannot overflow, and back.
inline Split<F64x2> SplitToDouble(F32x4 z) {
  const F32x4 parts = Shuffle<0, 2, 1, 3>(z);
  return {LowToDouble(parts), HighToDouble(parts)};
}

inline F32x4 JoinToFloat(F64x2 re, F64x2 im) { return Shuffle<0, 2, 1, 3>(ToFloat(re, im)); }

// The products of four WCplx elements modulo 2^32. They are exact but for an imaginary part of
// 2^31, which four times -32768 gives and which comes out as -2^31.
inline Split<I32x4> MulComplexWide(I16x8 a, I16x8 b) {
  // -b.im may not fit 16 bits, but ~b.im = -b.im - 1 does.
  const I16x8 complemented = b ^ I16x8 { 0, -1, 0, -1, 0, -1, 0, -1 };
  return {AddWrap(MulAddPairs(a, complemented), WidenOdds(a)), MulAddPairs(a, SwapParts(b))};
}

inline I32x8 Interleave(Split<I32x4> z) {
  return {InterleaveLow(z.re, z.im), InterleaveHigh(z.re, z.im)};
}

}  // namespace vek
