// 128-bit vectors. They are the compiler's own vector types, so + - * / & | ^ << >> and [] work
// lane by lane; the functions here add what SSE2 offers beyond the operators.
#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "simd/element.h"

namespace vek {

template <class S>
struct VecOf {
  typedef S Type __attribute__((vector_size(16)));
};

// A register of elements. Complex elements stay interleaved: Vec<SCplx> is four floats.
template <class T>
using Vec = typename VecOf<Scalar<T>>::Type;

// The elements in a register.
template <class T>
inline constexpr int kLanes = 16 / sizeof(T);

// How many running sums a kernel can hold: half of the processor's vector registers.
inline constexpr int kSumRegisters = sizeof(void*) == 8 ? 8 : 4;

using F32x4 = Vec<float>;
using F64x2 = Vec<double>;
using I8x16 = Vec<std::int8_t>;
using U8x16 = Vec<std::uint8_t>;
using I16x8 = Vec<std::int16_t>;
using U16x8 = Vec<std::uint16_t>;
using I32x4 = Vec<std::int32_t>;
using U32x4 = Vec<std::uint32_t>;
using U64x2 = Vec<std::uint64_t>;

template <class V>
using Lane = std::remove_cvref_t<decltype(std::declval<V>()[0])>;

template <class V>
concept Vector = !std::is_class_v<V> && !std::is_pointer_v<V> && !std::is_array_v<V> &&
                 std::is_arithmetic_v<Lane<V>>;

template <class V>
concept FloatVector = Vector<V> && std::floating_point<Lane<V>>;

template <class V>
concept IntVector = Vector<V> && std::integral<Lane<V>>;

// The same bits as another vector type.
template <class To, Vector From>
To As(From v) {
  return reinterpret_cast<To>(v);
}

// The same bits as the intrinsics' integer type.
inline __m128i Raw(Vector auto v) { return As<__m128i>(v); }

// ---- Memory, at any alignment ----

// How far the next 16-byte boundary is.
inline Index BytesToBoundary(const void* p) {
  return static_cast<Index>(-reinterpret_cast<std::uintptr_t>(p) % 16);
}

template <class T>
Vec<T> Load(const T* src) {
  Vec<T> v;
  std::memcpy(&v, src, sizeof v);
  return v;
}

template <class T>
void Store(T* dst, Vec<T> v) {
  std::memcpy(dst, &v, sizeof v);
}

// One element, for the arrays that may lie off their elements' alignment.
template <class T>
T LoadOne(const T* src) {
  T x;
  std::memcpy(&x, src, sizeof x);
  return x;
}

template <class T>
void StoreOne(T* dst, std::type_identity_t<T> x) {
  std::memcpy(dst, &x, sizeof x);
}

// Eight bytes into the low half; the high half is zero.
template <class T>
Vec<T> LoadLow(const T* src) {
  return As<Vec<T>>(_mm_loadl_epi64(reinterpret_cast<const __m128i_u*>(src)));
}

template <class T>
void StoreLow(T* dst, Vec<T> v) {
  std::memcpy(dst, &v, 8);
}

// One element in every place.
template <class T>
Vec<T> Splat(T value) {
  return [&]<int... i>(std::integer_sequence<int, i...>) {
    if constexpr (Complex<T>) {
      return Vec<T>{(i % 2 ? value.im : value.re)...};
    } else {
      return Vec<T>{(void(i), value)...};
    }
  }
  (std::make_integer_sequence<int, kLanes<Scalar<T>>>{});
}

// ---- Moving lanes ----

// Lanes by number; those of b follow those of a.
template <int... kLane, Vector V>
V Shuffle(V a, V b) {
  return __builtin_shufflevector(a, b, kLane...);
}

template <int... kLane, Vector V>
V Shuffle(V v) {
  return __builtin_shufflevector(v, v, kLane...);
}

// (a0, b0, a1, b1, ...) from lane kFirst on.
template <int kFirst, Vector V>
V InterleaveFrom(V a, V b) {
  constexpr int kCount = kLanes<Lane<V>>;
  return [&]<int... i>(std::integer_sequence<int, i...>) {
    return Shuffle<(kFirst + i / 2 + i % 2 * kCount)...>(a, b);
  }
  (std::make_integer_sequence<int, kCount>{});
}

template <Vector V>
V InterleaveLow(V a, V b) {
  return InterleaveFrom<0>(a, b);
}

template <Vector V>
V InterleaveHigh(V a, V b) {
  return InterleaveFrom<kLanes<Lane<V>> / 2>(a, b);
}

// Transposes a square of as many registers as each has lanes.
template <Vector V>
[[gnu::always_inline]] inline void Transpose(V* rows) {
  constexpr int kCount = kLanes<Lane<V>>;
#pragma GCC unroll 4
  for (int done = 1; done < kCount; done *= 2) {
    V old[kCount];
#pragma GCC unroll 16
    for (int i = 0; i < kCount; ++i) old[i] = rows[i];
#pragma GCC unroll 8
    for (int i = 0; i < kCount / 2; ++i) {
      rows[2 * i] = InterleaveLow(old[i], old[i + kCount / 2]);
      rows[2 * i + 1] = InterleaveHigh(old[i], old[i + kCount / 2]);
    }
  }
}

// The even lanes of a and then of b: the real parts of two registers of complex elements.
inline F32x4 Evens(F32x4 a, F32x4 b) { return Shuffle<0, 2, 4, 6>(a, b); }
inline F64x2 Evens(F64x2 a, F64x2 b) { return Shuffle<0, 2>(a, b); }
inline I32x4 Evens(I32x4 a, I32x4 b) { return As<I32x4>(Evens(As<F32x4>(a), As<F32x4>(b))); }
inline F32x4 Odds(F32x4 a, F32x4 b) { return Shuffle<1, 3, 5, 7>(a, b); }
inline F64x2 Odds(F64x2 a, F64x2 b) { return Shuffle<1, 3>(a, b); }
inline I32x4 Odds(I32x4 a, I32x4 b) { return As<I32x4>(Odds(As<F32x4>(a), As<F32x4>(b))); }

// The elements of type T in reverse order.
template <class T>
Vec<T> Reverse(Vec<T> v) {
  if constexpr (sizeof(T) == 16) {
    return v;
  } else if constexpr (sizeof(T) == 8) {
    return As<Vec<T>>(Shuffle<2, 3, 0, 1>(As<I32x4>(v)));
  } else if constexpr (sizeof(T) == 4) {
    return As<Vec<T>>(Shuffle<3, 2, 1, 0>(As<I32x4>(v)));
  } else {
    static_assert(sizeof(T) == 2);
    const __m128i halves = _mm_shufflehi_epi16(_mm_shufflelo_epi16(Raw(v), 0x1B), 0x1B);
    return As<Vec<T>>(Reverse<double>(As<F64x2>(halves)));
  }
}

// ---- Masks: lanes of all ones or all zeros ----

// Integer lanes compare with the operators. Floating-point lanes use these, because gcc turns
// logic on the operators' 64-bit masks into scalar code.
inline I32x4 Less(F32x4 a, F32x4 b) { return As<I32x4>(_mm_cmplt_ps(a, b)); }
inline I32x4 Less(F64x2 a, F64x2 b) { return As<I32x4>(_mm_cmplt_pd(a, b)); }
inline I32x4 LessEqual(F32x4 a, F32x4 b) { return As<I32x4>(_mm_cmple_ps(a, b)); }
inline I32x4 LessEqual(F64x2 a, F64x2 b) { return As<I32x4>(_mm_cmple_pd(a, b)); }
inline I32x4 Equal(F32x4 a, F32x4 b) { return As<I32x4>(_mm_cmpeq_ps(a, b)); }
inline I32x4 Equal(F64x2 a, F64x2 b) { return As<I32x4>(_mm_cmpeq_pd(a, b)); }
inline I32x4 IsNan(F64x2 v) { return As<I32x4>(_mm_cmpunord_pd(v, v)); }

// The lanes whose sign bit is set.
inline I32x4 SignMask(F32x4 v) { return As<I32x4>(v) >> 31; }
inline I32x4 SignMask(F64x2 v) { return Shuffle<1, 1, 3, 3>(As<I32x4>(v)) >> 31; }

inline bool Any(IntVector auto mask) { return _mm_movemask_epi8(Raw(mask)) != 0; }
inline bool All(IntVector auto mask) { return _mm_movemask_epi8(Raw(mask)) == 0xFFFF; }

template <Vector V>
V And(V a, Vector auto b) {
  return As<V>(As<U32x4>(a) & As<U32x4>(b));
}

template <Vector V>
V AndNot(V a, Vector auto b) {
  return As<V>(As<U32x4>(a) & ~As<U32x4>(b));
}

template <Vector V>
V Or(V a, Vector auto b) {
  return As<V>(As<U32x4>(a) | As<U32x4>(b));
}

template <Vector V>
V Xor(V a, Vector auto b) {
  return As<V>(As<U32x4>(a) ^ As<U32x4>(b));
}

template <Vector V>
V Select(IntVector auto mask, V ifSet, V ifClear) {
  return Or(And(ifSet, mask), AndNot(ifClear, mask));
}

// ---- Floating point ----

// When either operand is a NaN, Min and Max give b.
inline F32x4 Min(F32x4 a, F32x4 b) { return _mm_min_ps(a, b); }
inline F64x2 Min(F64x2 a, F64x2 b) { return _mm_min_pd(a, b); }
inline F32x4 Max(F32x4 a, F32x4 b) { return _mm_max_ps(a, b); }
inline F64x2 Max(F64x2 a, F64x2 b) { return _mm_max_pd(a, b); }
inline F32x4 Sqrt(F32x4 v) { return _mm_sqrt_ps(v); }
inline F64x2 Sqrt(F64x2 v) { return _mm_sqrt_pd(v); }

template <FloatVector V>
V SignBits(V v) {
  return And(v, Splat(-Lane<V>{0}));
}

template <FloatVector V>
V Abs(V v) {
  return AndNot(v, Splat(-Lane<V>{0}));
}

// v clamped to [-limit, limit]. A NaN goes to the end that its sign bit says.
template <FloatVector V>
V LimitMagnitude(V v, Lane<V> limit) {
  return Or(Min(Abs(v), Splat(limit)), SignBits(v));
}

// ---- Integers ----

// The operators on signed lanes must not overflow; these wrap.
template <IntVector V>
V AddWrap(V a, V b) {
  using Unsigned = Vec<std::make_unsigned_t<Lane<V>>>;
  return As<V>(As<Unsigned>(a) + As<Unsigned>(b));
}

template <IntVector V>
V SubWrap(V a, V b) {
  using Unsigned = Vec<std::make_unsigned_t<Lane<V>>>;
  return As<V>(As<Unsigned>(a) - As<Unsigned>(b));
}

inline I16x8 AddSat(I16x8 a, I16x8 b) { return As<I16x8>(_mm_adds_epi16(Raw(a), Raw(b))); }
inline I16x8 SubSat(I16x8 a, I16x8 b) { return As<I16x8>(_mm_subs_epi16(Raw(a), Raw(b))); }
inline I16x8 Min(I16x8 a, I16x8 b) { return As<I16x8>(_mm_min_epi16(Raw(a), Raw(b))); }
inline I16x8 Max(I16x8 a, I16x8 b) { return As<I16x8>(_mm_max_epi16(Raw(a), Raw(b))); }
inline I32x4 Min(I32x4 a, I32x4 b) { return Select(a < b, a, b); }
inline I32x4 Max(I32x4 a, I32x4 b) { return Select(a > b, a, b); }

inline U16x8 AbsDifference(I16x8 a, I16x8 b) { return As<U16x8>(SubWrap(Max(a, b), Min(a, b))); }

// The low and the high 16 bits of each product.
inline I16x8 MulLow(I16x8 a, I16x8 b) { return As<I16x8>(_mm_mullo_epi16(Raw(a), Raw(b))); }
inline I16x8 MulHigh(I16x8 a, I16x8 b) { return As<I16x8>(_mm_mulhi_epi16(Raw(a), Raw(b))); }
inline U16x8 MulHigh(U16x8 a, U16x8 b) { return As<U16x8>(_mm_mulhi_epu16(Raw(a), Raw(b))); }

// a0*b0 + a1*b1, a2*b2 + a3*b3, ... modulo 2^32: four times -32768 gives -2^31.
inline I32x4 MulAddPairs(I16x8 a, I16x8 b) { return As<I32x4>(_mm_madd_epi16(Raw(a), Raw(b))); }

// Any count from 0 up is allowed; the lane's width and more leave 0 or the sign.
inline I16x8 ShiftLeft(I16x8 v, int count) {
  return As<I16x8>(_mm_sll_epi16(Raw(v), _mm_cvtsi32_si128(count)));
}
inline I32x4 ShiftLeft(I32x4 v, int count) {
  return As<I32x4>(_mm_sll_epi32(Raw(v), _mm_cvtsi32_si128(count)));
}
inline I16x8 ShiftRight(I16x8 v, int count) {
  return As<I16x8>(_mm_sra_epi16(Raw(v), _mm_cvtsi32_si128(count)));
}
inline I32x4 ShiftRight(I32x4 v, int count) {
  return As<I32x4>(_mm_sra_epi32(Raw(v), _mm_cvtsi32_si128(count)));
}

// The sum of the lanes modulo 2^32.
inline std::int32_t SumLanes(I32x4 v) {
  v = AddWrap(v, Shuffle<2, 3, 0, 1>(v));
  return AddWrap(v, Shuffle<1, 0, 3, 2>(v))[0];
}

// ---- Between lane types ----

// Eight 32-bit values: what a register of 16-bit values widens to.
struct I32x8 {
  I32x4 low, high;
};

inline I32x8 LoadWide(const std::int32_t* src) { return {Load(src), Load(src + 4)}; }

inline I32x8 Widen(I16x8 v) {
  return {As<I32x4>(InterleaveLow(v, v)) >> 16, As<I32x4>(InterleaveHigh(v, v)) >> 16};
}

// The exact products.
inline I32x8 MulWide(I16x8 a, I16x8 b) {
  const I16x8 low = MulLow(a, b), high = MulHigh(a, b);
  return {As<I32x4>(InterleaveLow(low, high)), As<I32x4>(InterleaveHigh(low, high))};
}

// The even and the odd lanes, widened: the parts of four WCplx elements.
inline I32x4 WidenEvens(I16x8 v) { return As<I32x4>(As<U32x4>(v) << 16) >> 16; }
inline I32x4 WidenOdds(I16x8 v) { return As<I32x4>(v) >> 16; }

inline I16x8 PackSat(I32x8 v) { return As<I16x8>(_mm_packs_epi32(Raw(v.low), Raw(v.high))); }

inline I16x8 PackWrap(I32x8 v) {
  return PackSat({WidenEvens(As<I16x8>(v.low)), WidenEvens(As<I16x8>(v.high))});
}

inline I16x8 Evens(I16x8 a, I16x8 b) { return PackSat({WidenEvens(a), WidenEvens(b)}); }
inline I16x8 Odds(I16x8 a, I16x8 b) { return PackSat({WidenOdds(a), WidenOdds(b)}); }

// Sixteen values clamped to the range of a signed or an unsigned byte.
template <class Byte>
Vec<Byte> PackSatBytes(I16x8 low, I16x8 high) {
  return As<Vec<Byte>>(std::is_signed_v<Byte> ? _mm_packs_epi16(Raw(low), Raw(high))
                                              : _mm_packus_epi16(Raw(low), Raw(high)));
}

inline F32x4 ToFloat(I32x4 v) { return _mm_cvtepi32_ps(Raw(v)); }
inline F32x4 ToFloat(F64x2 low) { return _mm_cvtpd_ps(low); }  // The high half is zero.
inline F32x4 ToFloat(F64x2 low, F64x2 high) {
  return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
}
inline F64x2 LowToDouble(F32x4 v) { return _mm_cvtps_pd(v); }
inline F64x2 HighToDouble(F32x4 v) { return _mm_cvtps_pd(_mm_movehl_ps(v, v)); }
inline F64x2 LowToDouble(I32x4 v) { return _mm_cvtepi32_pd(Raw(v)); }
inline F64x2 HighToDouble(I32x4 v) { return LowToDouble(Shuffle<2, 3, 2, 3>(v)); }

// The next two values.
inline F64x2 LoadAsDoubles(const float* src) { return LowToDouble(LoadLow(src)); }
inline F64x2 LoadAsDoubles(const double* src) { return Load(src); }
inline void StoreFromDoubles(float* dst, F64x2 v) { StoreLow(dst, F32x4(_mm_cvtpd_ps(v))); }
inline void StoreFromDoubles(double* dst, F64x2 v) { Store(dst, v); }

// Both lanes rounded to the precision of R, for further work in double.
template <std::floating_point R>
F64x2 RoundedTo(F64x2 v) {
  return std::same_as<R, float> ? LowToDouble(F32x4(_mm_cvtpd_ps(v))) : v;
}

// x rounded to the precision of R, for further work in double. Two plain casts will not do: gcc 12
// drops both when it vectorises a pair of them.
template <std::floating_point R>
double RoundedTo(double x) {
  return std::same_as<R, float> ? _mm_cvtss_f32(_mm_cvtpd_ps(_mm_set1_pd(x))) : x;
}

// RoundToInt follows the rounding mode in force. Both give -2^31 for a NaN or a value out of range.
inline I32x4 RoundToInt(F32x4 v) { return As<I32x4>(_mm_cvtps_epi32(v)); }
inline I32x4 RoundToInt(F64x2 low, F64x2 high) {
  return As<I32x4>(_mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high)));
}
inline I32x4 TruncateToInt(F32x4 v) { return As<I32x4>(_mm_cvttps_epi32(v)); }
inline I32x4 TruncateToInt(F64x2 low, F64x2 high) {
  return As<I32x4>(_mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high)));
}

}  // namespace vek
