// The IIR kernels that compute in double precision, for samples X, coefficients C and outputs Y.
//
// In the order form, element i of the delay line d gathers b*x - a*y for the output i + 1 samples
// ahead. A biquad is in direct form II and keeps its last two inner values, the newer first.
//
// The types round and associate slightly differently. Callers can see that in the last bits, so
// each keeps its own way.
#pragma once

#include "core/complex.h"
#include "iirlms/iir_length.h"
#include "simd/complex_vec.h"

namespace vek::iir {

// ---- One sample ----

template <class T>
auto Double(T v) {
  return InPrecision<double>(v);
}

template <class Y, class T>
Y Rounded(T v) {
  return InPrecision<Scalar<Y>>(v);
}

// What follows the end of a delay line: adding it changes nothing, not even the sign of a zero.
template <class Y>
inline constexpr Y kNothing = -Y{};

// sum - p*q, taking away one real product at a time, those of p.re first.
template <Complex T>
T MinusProduct(T sum, T p, T q) {
  return (sum - p.re * q) - p.im * T{-q.im, q.re};
}

// A value as it enters the next products: rounded, but for the imaginary part when all is complex.
template <class X, class C, class T>
T Carried(T v) {
  using R = Scalar<C>;
  if constexpr (Complex<T>) {
    return {RoundedTo<R>(v.re), Complex<X> && Complex<C> ? v.im : RoundedTo<R>(v.im)};
  } else {
    return RoundedTo<R>(v);
  }
}

// b*x - a*y + next, for SCplx coefficients.
template <class X, Complex T>
T ComplexElement(T bx, T a, T y, T next) {
  return Complex<X> ? MinusProduct(bx, a, y) + next : MinusProduct(bx + next, a, y);
}

template <class X, class C, class Y = ProductOf<X, C>>
Y OrderSample(const C* taps, Index order, Y* d, X sample) {
  const auto x = Double(sample);
  if (order <= 0) return Rounded<Y>(Double(taps[0]) * x);
  const auto y = Carried<X, C>(Double(taps[0]) * x + Double(d[0]));
  const auto element = [&](Index i, Y next) {
    const auto bx = Double(taps[i]) * x;
    const auto a = Double(taps[order + i]);
    if constexpr (std::same_as<C, SCplx>) {
      return Rounded<Y>(ComplexElement<X>(bx, a, y, Double(next)));
    } else {
      return Rounded<Y>((bx - a * y) + Double(next));
    }
  };
  for (Index i = 1; i < order; ++i) d[i - 1] = element(i, d[i]);
  d[order - 1] = element(order, kNothing<Y>);
  return Rounded<Y>(y);
}

// Takes v through the quad with the coefficients c.
template <class C, class Y, class T>
T QuadSample(const C* c, Y* d, T v) {
  const auto a1 = Double(c[0]), a2 = Double(c[1]), b1 = Double(c[2]), b2 = Double(c[3]);
  const T d0 = Double(d[0]), d1 = Double(d[1]);
  d[1] = d[0];
  if constexpr (std::same_as<C, SCplx>) {
    const T w = MinusProduct(MinusProduct(v, d0, a1), d1, a2);
    d[0] = Rounded<Y>(w);
    return {w.re + d0.re * b1.re - d0.im * b1.im + d1.re * b2.re - d1.im * b2.im,
            d1.im * b2.re + d1.re * b2.im + d0.im * b1.re + d0.re * b1.im + w.im};
  } else {
    const T w = (v - a1 * d0) - a2 * d1;
    d[0] = Rounded<Y>(w);
    return (b1 * d0 + b2 * d1) + w;
  }
}

// kRounds says whether the value is rounded on its way from quad to quad.
template <bool kRounds, class X, class C, class Y = ProductOf<X, C>>
Y BiquadSample(const C* taps, Index quads, Y* d, X sample) {
  auto v = Double(taps[0]) * Double(sample);
  for (Index q = 0; q < quads; ++q) {
    v = QuadSample(taps + 1 + 4 * q, d + 2 * q, kRounds ? Carried<X, C>(v) : v);
  }
  return Rounded<Y>(v);
}

// ---- Blocks. A complex value in double precision fills a register. ----

inline double Wide(double v) { return v; }
inline F64x2 Wide(const DCplx& z) { return Load(&z); }
inline F64x2 Wide(const SCplx& z) { return LowToDouble(LoadLow(&z)); }

inline void Put(float& dst, double v) { dst = static_cast<float>(v); }
inline void Put(double& dst, double v) { dst = v; }
inline void Put(DCplx& dst, F64x2 z) { Store(&dst, z); }
inline void Put(SCplx& dst, F64x2 z) { StoreLow(&dst, ToFloat(z)); }

template <class C, class V>
auto Times(const C& c, V v) {
  if constexpr (Complex<C> && Vector<V>) {
    return MulComplex(v, Wide(c));
  } else {
    return Wide(c) * v;
  }
}

// How OrderPairs forms its products: in double precision, from unrounded outputs.
struct DoubleProducts {
  static auto Sample(const auto& x) { return Wide(x); }
  static auto Feedback(auto y) { return y; }
  static auto Product(const auto& c, auto v) { return Times(c, v); }
};

// Advances the delay line by two samples in each sweep. The order is at least 2 and n is even.
template <class P, class X, class C, class Y>
void OrderPairs(const C* __restrict taps, Index order, Y* d, const X* src, Y* dst, Index n) {
  const auto b = [=](Index i, auto x) { return P::Product(taps[i], x); };
  const auto a = [=](Index i, auto y) { return P::Product(taps[order + i], y); };
  for (Index at = 0; at < n; at += 2) {
    const auto x0 = P::Sample(src[at]), x1 = P::Sample(src[at + 1]);
    const auto out0 = b(0, x0) + Wide(d[0]);
    const auto y0 = P::Feedback(out0);
    const auto out1 = ((b(0, x1) + b(1, x0)) - a(1, y0)) + Wide(d[1]);
    const auto y1 = P::Feedback(out1);
    const auto both = [&](Index i) {
      return ((b(i - 1, x1) - a(i - 1, y1)) + b(i, x0)) - a(i, y0);
    };
#pragma GCC unroll 6
    for (Index i = 2; i < order; ++i) Put(d[i - 2], both(i) + Wide(d[i]));
    Put(d[order - 2], both(order));
    Put(d[order - 1], b(order, x1) - a(order, y1));
    Put(dst[at], out0);
    Put(dst[at + 1], out1);
  }
}

template <class X, class C, class Y>
void OrderBlock(const C* __restrict taps, Index order, Y* d, const X* src, Y* dst, Index n) {
  if (order <= 0) {
    for (Index at = 0; at < n; ++at) Put(dst[at], Times(taps[0], Wide(src[at])));
  } else if (order == 1) {
    const C b0 = taps[0], b1 = taps[1], a1 = taps[2];
    Y state = d[0];
    for (Index at = 0; at < n; ++at) {
      const auto x = Wide(src[at]);
      const auto y = Times(b0, x) + Wide(state);
      Put(state, Times(b1, x) - Times(a1, y));
      Put(dst[at], y);
    }
    d[0] = state;
  } else {
    WithLength<2, 6>(order, d, [=](Index len, auto* line) {
      OrderPairs<DoubleProducts>(taps, len, line, src, dst, n & ~1);
    });
    if (n % 2) dst[n - 1] = OrderSample(taps, order, d, src[n - 1]);
  }
}

// Takes two samples through each quad, with no rounding between them. n is even.
template <class X, class C, class Y>
void BiquadPairs(const C* __restrict taps, Index quads, Y* d, const X* src, Y* dst, Index n) {
  for (Index at = 0; at < n; at += 2) {
    auto v0 = Times(taps[0], Wide(src[at])), v1 = Times(taps[0], Wide(src[at + 1]));
#pragma GCC unroll 4
    for (Index q = 0; q < quads; ++q) {
      const C *a = taps + 1 + 4 * q, *b = a + 2;
      const auto d0 = Wide(d[2 * q]), d1 = Wide(d[2 * q + 1]);
      const auto w0 = (v0 - Times(a[0], d0)) - Times(a[1], d1);
      const auto w1 = (v1 - Times(a[0], w0)) - Times(a[1], d0);
      v0 = (Times(b[0], d0) + Times(b[1], d1)) + w0;
      v1 = (Times(b[0], w0) + Times(b[1], d0)) + w1;
      Put(d[2 * q], w1);
      Put(d[2 * q + 1], w0);
    }
    Put(dst[at], v0);
    Put(dst[at + 1], v1);
  }
}

template <class X, class C, class Y>
void BiquadBlock(const C* taps, Index quads, Y* d, const X* src, Y* dst, Index n) {
  WithLength<1, 4, 2>(
      quads, d, [=](Index len, auto* line) { BiquadPairs(taps, len, line, src, dst, n & ~1); });
  constexpr bool kRounds = Complex<X> && Complex<C>;
  if (n % 2) dst[n - 1] = BiquadSample<kRounds>(taps, quads, d, src[n - 1]);
}

}  // namespace vek::iir
