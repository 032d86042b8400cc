// The biquad kernels that read the tables of a working block (see IirQuadTables).
#pragma once

#include "iirlms/iir_plain.h"
#include "iirlms/iir_tables.h"

namespace vek::iir {

// ---- Real samples and coefficients ----

// Takes v through a quad in the precision R. The feedback is summed first, in single precision.
template <class R>
float SummedQuad(const float* entry, float* d, R v) {
  const float a1 = entry[0], e2 = entry[1], a2 = entry[2], e1 = entry[3], d0 = d[0], d1 = d[1];
  d[0] = static_cast<float>(v - (a1 * d0 + a2 * d1));
  d[1] = d0;
  return static_cast<float>(v - (e1 * d0 + e2 * d1));
}

// The same with the products taken away one by one, all in the precision R.
template <class R>
float ChainedQuad(const float* entry, float* d, R v) {
  const R a1 = entry[0], e2 = entry[1], a2 = entry[2], e1 = entry[3], d0 = d[0], d1 = d[1];
  d[1] = d[0];
  d[0] = static_cast<float>((v - a1 * d0) - a2 * d1);
  return static_cast<float>(std::same_as<R, float> ? (v - e2 * d1) - e1 * d0
                                                   : (v - e1 * d0) - e2 * d1);
}

inline float PackedBiquadSample(const float* block, Index quads, float* d, float x) {
  const float* entries = block + IirQuadTables<float>(quads).narrow;
  float v = block[0] * x;
  for (Index q = 0; q < quads; ++q) v = SummedQuad(entries + 4 * q, d + 2 * q, v);
  return v;
}

// The second sample of a pair runs one quad behind the first. The two steps that have no partner,
// at either end of the cascade, are done in double precision. n is even.
inline void PackedBiquadPairs(const float* __restrict block, Index quads, float* d,
                              const float* src, float* dst, Index n) {
  const float* entries = block + IirQuadTables<float>(quads).narrow;
  const auto quad = [=](Index q, auto v) { return ChainedQuad(entries + 4 * q, d + 2 * q, v); };
  for (Index at = 0; at < n; at += 2) {
    float v0 = quad(0, double{block[0]} * src[at]), v1 = block[0] * src[at + 1];
#pragma GCC unroll 4
    for (Index q = 1; q < quads; ++q) {
      v1 = quad(q - 1, v1);
      v0 = quad(q, v0);
    }
    dst[at + 1] = quad(quads - 1, double{v1});
    dst[at] = v0;
  }
}

inline void PackedBiquadBlock(const float* block, Index quads, float* d, const float* src,
                              float* dst, Index n) {
  WithLength<1, 4, 2>(quads, d, [=](Index len, auto* line) {
    PackedBiquadPairs(block, len, line, src, dst, n & ~1);
  });
  if (n % 2 == 0) return;
  const float x = src[n - 1];
  dst[n - 1] = quads == 1
                   ? SummedQuad(block + IirQuadTables<float>(1).narrow, d, double{block[0]} * x)
                   : PackedBiquadSample(block, quads, d, x);
}

// ---- Complex samples or coefficients ----

// Takes v, given twice, through the cascade, and returns the output twice. In each quad the low
// half of the register makes the new state and the high half the output.
template <class C>
[[gnu::always_inline]] inline F32x4 ComplexCascade(const C* block, Index quads, SCplx* d, F32x4 v) {
  const IirQuadTables<C> tables(quads);
  for (Index q = 0; q < quads; ++q) {
    const float* entry = Scalars(block + tables.wide + tables.kWideStep * q);
    const F32x4 state = Load(d + 2 * q), reversed = Reverse<SCplx>(state);
    F32x4 sums = (v - Load(entry) * state) - Load(entry + 4) * reversed;
    if constexpr (Complex<C>) {
      sums = (sums + Load(entry + 8) * SwapParts(state)) + Load(entry + 12) * SwapParts(reversed);
    }
    Store(d + 2 * q, Shuffle<0, 1, 4, 5>(sums, state));
    v = Shuffle<2, 3, 2, 3>(sums);
  }
  return v;
}

template <class X, class C>
SCplx PackedBiquadSample(const C* block, Index quads, SCplx* d, X x) {
  const F32x4 y =
      ComplexCascade(block, quads, d, Splat(Rounded<SCplx>(Double(block[0]) * Double(x))));
  return {y[0], y[1]};
}

// Unlike a single sample, those of a block are multiplied by the gain in single precision.
template <class X, class C>
void ComplexCascades(const C* __restrict block, Index quads, SCplx* d, const X* src, SCplx* dst,
                     Index n) {
  const F32x4 gain = Splat(block[0]);
  for (Index at = 0; at < n; ++at) {
    const F32x4 x = Splat(src[at]);
    const F32x4 v = Complex<X> && Complex<C> ? MulComplex(x, gain) : x * gain;
    StoreLow(dst + at, ComplexCascade(block, quads, d, v));
  }
}

template <class X, class C>
void PackedBiquadBlock(const C* block, Index quads, SCplx* d, const X* src, SCplx* dst, Index n) {
  WithLength<1, 4, 2>(quads, d, [=](Index len, auto* line) {
    ComplexCascades(block, len, line, src, dst, n & ~1);
  });
  if (n % 2) dst[n - 1] = PackedBiquadSample(block, quads, d, src[n - 1]);
}

}  // namespace vek::iir
