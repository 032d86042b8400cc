// The order-form IIR kernels that read the tables of a working block, for orders from 3 on. They
// form most products in single precision, and most sums that enter the delay line in double.
#pragma once

#include <array>

#include "iirlms/iir_plain.h"
#include "iirlms/iir_tables.h"

namespace vek::iir {

inline constexpr int kShortestPackedOrder = 3;

// ---- One sample ----

// b*x - a*y + next, in the precision of the operands.
template <class X, class C, class Y>
Y PackedElement(C b, C a, X x, Y y, Y next) {
  if constexpr (Complex<C>) {
    return ComplexElement<X>(b * x, y, a, next);
  } else {
    return (b * x - a * y) + next;
  }
}

// As many elements as fill whole registers are computed in single precision, the rest in double;
// when everything is complex, all in single. The code is scalar all the same: a register load could
// not be served from the previous call's stores, which lie one element off.
template <class X, class C, class Y = ProductOf<X, C>>
Y PackedOrderSample(const C* block, Index order, Y* d, X x) {
  constexpr bool kAllSingle = Complex<X> && Complex<C>;
  const IirOrderTables<C> tables(order);
  const C *b = block + tables.plainB, *a = block + tables.plainA;
  const auto sum = Double(block[0]) * Double(x) + Double(d[0]);
  const Y y = Rounded<Y>(sum);
  const Index last = order - 1, singles = kAllSingle ? last : last & -kLanes<Y>;
  for (Index k = 0; k < singles; ++k) d[k] = PackedElement(b[k], a[k], x, y, d[k + 1]);
  if constexpr (kAllSingle) {
    d[last] = PackedElement(b[last], a[last], x, y, kNothing<Y>);
  } else {
    const auto wideX = Double(x);
    const auto wideY = Complex<Y> ? Carried<X, C>(sum) : sum;
    for (Index k = singles; k < last; ++k) {
      auto element = PackedElement(Double(b[k]), Double(a[k]), wideX, wideY, Double(d[k + 1]));
      if constexpr (Complex<X>) element.im = (b[k] * wideX.im + d[k + 1].im) - a[k] * wideY.im;
      d[k] = Rounded<Y>(element);
    }
    if constexpr (Complex<C>) {
      d[last] = Rounded<Y>(MinusProduct(Double(b[last]) * wideX, Double(a[last]), wideY));
    } else {
      d[last] = Rounded<Y>(Double(b[last]) * wideX - Double(a[last]) * wideY);
    }
  }
  return y;
}

// ---- Real blocks, four samples at a time ----

// One value for each of four samples.
using Row = std::array<double, 4>;

inline Row ToRow(F32x4 v) {
  const F64x2 low = LowToDouble(v), high = HighToDouble(v);
  return {low[0], low[1], high[0], high[1]};
}

// Advances the delay line by four samples. row(i) is b_i*x - a_i*y, which belongs to the elements
// i - 4 ... i - 1. On the way, r0, r1 and r2 are what the next three elements have gathered from
// the rows so far, starting with rows 1 to 3.
[[gnu::always_inline]] inline void AdvanceByFour(float* d, Index order, double r0, double r1,
                                                 double r2, auto row) {
  const auto gather = [&](const Row& p, const Row& q) {
    r0 = (r2 + p[2]) + q[1];
    r1 = p[3] + q[2];
    r2 = q[3];
  };
  Index k = 0;
  for (; k + 5 < order; k += 2) {
    const Row p = row(k + 4), q = row(k + 5);
    Put(d[k], (r0 + d[k + 4]) + p[0]);
    Put(d[k + 1], ((r1 + d[k + 5]) + q[0]) + p[1]);
    gather(p, q);
  }
  if (order % 2 == 0) {
    const Row p = row(order);
    Put(d[order - 4], r0 + p[0]);
    r0 = r1 + p[1];
    r1 = r2 + p[2];
    r2 = p[3];
  } else if (order >= 5) {
    const Row p = row(order - 1), q = row(order);
    Put(d[order - 5], r0 + (d[order - 1] + p[0]));
    Put(d[order - 4], (r1 + p[1]) + q[0]);
    gather(p, q);
  }
  Put(d[order - 3], r0);
  Put(d[order - 2], r1);
  Put(d[order - 1], r2);
}

// n is a multiple of 4.
inline void PackedOrderFours(const float* __restrict block, Index order, float* d, const float* src,
                             float* dst, Index n) {
  const IirOrderTables<float> tables(order);
  const auto b = [&](Index i) { return Load(block + tables.spreadB + 4 * (i - 1)); };
  const auto a = [&](Index i) { return Load(block + tables.spreadA + 4 * (i - 1)); };
  const double a1 = block[order + 1], a2 = block[order + 2], a3 = block[order + 3];
  for (Index at = 0; at < n; at += 4) {
    const F32x4 x = Load(src + at);
    const Row s0 = ToRow(block[0] * x), s1 = ToRow(b(1) * x);
    const Row s2 = ToRow(b(2) * x), s3 = ToRow(b(3) * x);
    const double d3 = order > 3 ? d[3] : kNothing<double>;
    const double y0 = s0[0] + d[0], roundedY0 = RoundedTo<float>(y0);
    const double y1 = ((s1[0] - a1 * y0) + d[1]) + s0[1];
    const double y2 = (((s1[1] - a1 * y1) + s2[0]) - (a2 * roundedY0 - d[2])) + s0[2];
    const double y3 =
        ((s3[0] - a3 * roundedY0) + s0[3]) + (((s2[1] - a2 * y1) + (s1[2] - a1 * y2)) + d3);
    const F32x4 y = ToFloat(F64x2{y0, y1}, F64x2{y2, y3});
    Store(dst + at, y);
    AdvanceByFour(d, order, (s3[1] - a3 * y1) + (((s1[3] - a1 * y3) + s2[2]) - a2 * y2),
                  ((s2[3] - a2 * y3) + s3[2]) - a3 * y2, s3[3] - a3 * y3,
                  [&](Index i) { return ToRow(b(i) * x - a(i) * y); });
  }
}

// ---- Complex blocks, two samples at a time ----

// The products of OrderPairs when only the samples or only the coefficients are complex: each real
// product in single precision, from rounded outputs.
struct SingleProducts {
  static float Sample(float x) { return x; }
  static F32x4 Sample(const SCplx& x) { return LoadLow(&x); }
  static F32x4 Feedback(F64x2 y) { return ToFloat(y); }
  static F64x2 Product(float c, F32x4 v) { return LowToDouble(c * v); }
  static F64x2 Product(const SCplx& c, float v) { return LowToDouble(LoadLow(&c) * v); }
  static F64x2 Product(const SCplx& c, F32x4 v) {
    const F32x4 parts = LoadLow(&c);
    return LowToDouble(parts * RealTwice(v)) +
           LowToDouble(SwapParts(parts) * NegateReal(ImagTwice(v)));
  }
};

// When both are complex. A spread coefficient times (re, im, re, im) gives the two halves of the
// real part and then those of the imaginary part. n is even.
inline void PackedOrderPairs(const SCplx* __restrict block, Index order, SCplx* d, const SCplx* src,
                             SCplx* dst, Index n) {
  const IirOrderTables<SCplx> tables(order);
  const auto b = [&](Index i) { return Load(block + tables.spreadB + 2 * (i - 1)); };
  const auto a = [&](Index i) { return Load(block + tables.spreadA + 2 * (i - 1)); };
  const auto twice = [](F32x4 z) { return Shuffle<0, 1, 0, 1>(z); };
  const auto sum = [](F64x2 start, F32x4 halves) {
    return (start + LowToDouble(Odds(halves, halves))) + LowToDouble(Evens(halves, halves));
  };
  const F32x4 b0b1 = Load(block), b0Parts = InterleaveLow(b0b1, b0b1), a1 = Splat(block[order + 1]);
  for (Index at = 0; at < n; at += 2) {
    const F32x4 x = Load(src + at), x0 = twice(x), x1 = Shuffle<2, 3, 2, 3>(x);
    // The first output, and what the second has gathered before its own sample and feedback.
    const F32x4 heads = MulComplex(x0, b0b1) + Shuffle<0, 1, 4, 5>(LoadLow(d), LoadLow(d + 1));
    const Row s = ToRow(b0Parts * x1 - InterleaveLow(heads, heads) * a1);
    const F64x2 gathered = HighToDouble(heads);
    const F32x4 y0 = twice(heads);
    const F32x4 y1 =
        twice(ToFloat(F64x2{(s[0] - s[3]) + gathered[0], (gathered[1] + s[2]) + s[1]}));
    Store(dst + at, Shuffle<0, 1, 4, 5>(y0, y1));
    const auto second = [&](Index i) { return b(i) * x1 - a(i) * y1; };
    const auto both = [&](Index i) { return (second(i - 1) + b(i) * x0) - a(i) * y0; };
    for (Index i = 2; i < order; ++i) Put(d[i - 2], sum(Wide(d[i]), both(i)));
    Put(d[order - 2], sum(kNothing<F64x2>, both(order)));
    Put(d[order - 1], sum(kNothing<F64x2>, second(order)));
  }
}

template <class X, class C, class Y>
void PackedOrderBlock(const C* block, Index order, Y* d, const X* src, Y* dst, Index n) {
  const Index whole = n & (Complex<Y> ? -2 : -4);
  if constexpr (!Complex<Y>) {
    WithLength<kShortestPackedOrder, 4>(
        order, d, [=](Index len, Y* line) { PackedOrderFours(block, len, line, src, dst, whole); });
  } else if constexpr (std::same_as<X, C>) {
    PackedOrderPairs(block, order, d, src, dst, whole);
  } else {
    OrderPairs<SingleProducts>(block, order, d, src, dst, whole);
  }
  for (Index at = whole; at < n; ++at) dst[at] = PackedOrderSample(block, order, d, src[at]);
}

}  // namespace vek::iir
