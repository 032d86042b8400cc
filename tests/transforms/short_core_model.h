// The arithmetic of the integer core and of the fast core, one value at a time.
#pragma once

#include "transforms/reference.h"

namespace vek::test {

// Both cores share this code. The fast one clamps to 16 bits, the integer one wraps at 32, and
// both do so after nearly every sum and product. Where a value is rounded or cut is part of the
// result, so steps that look equivalent cannot be merged or reordered.
class ShortCoreModel {
 public:
  using Int = std::int64_t;
  struct Point {
    Int re, im;
  };
  using Points = std::vector<Point>;

  ShortCoreModel(bool fast, bool inverse) : fast_(fast), inverse_(inverse) {}

  Points Complex(Points z) const {
    // Reversing all but the first element turns the forward transform into the inverse one. The
    // fast core conjugates inside Dft instead.
    if (inverse_ && !fast_) std::reverse(z.begin() + 1, z.end());
    return Dft(z);
  }

  // From the samples in pairs to the bins 0 to m.
  Points ToSpectrum(Points z) const {
    const int m = static_cast<int>(z.size());
    z = Dft(z);
    for (int k = 1; k < m / 2; ++k) {
      Point a = Add(z[k], z[m - k]);
      Point b = inverse_ && !fast_ ? Sub(z[m - k], z[k]) : Sub(z[k], z[m - k]);
      a = {a.re >> 1, a.im >> 1};
      b = {b.re >> 1, b.im >> 1};
      const Point u = {a.re, b.im}, r = RealTurn(a, b, k, m, 0);
      z[k] = fast_ ? Add(u, r) : Sub(u, r);
      z[m - k] = fast_ ? Sub(u, r, -1) : Add(u, r, -1);
    }
    if (!inverse_) z[m / 2].im = Fit(-z[m / 2].im);
    // Bin m has to be computed before z[0] is overwritten, as both come from the old z[0]: {5, 2}
    // gives 3 here and 7 below.
    z.push_back({Fit(z[0].re - z[0].im), 0});
    z[0] = {Fit(z[0].re + z[0].im), 0};
    return z;
  }

  Points ToSignal(Points z) const {
    const int m = static_cast<int>(z.size()) - 1;
    for (int k = 1; k < m / 2; ++k) {
      const Point a = Add(z[k], z[m - k]), b = Sub(z[k], z[m - k]);
      // 4096 is half of 2^13, so in the integer core Weigh rounds to nearest here, where
      // ToSpectrum rounds down.
      const Point u = {a.re, b.im}, r = RealTurn(a, b, k, m, 4096);
      z[k] = fast_ ? Sub(u, r) : Add(u, r);
      z[m - k] = fast_ ? Add(u, r, -1) : Sub(u, r, -1);
      if (inverse_ && !fast_) std::swap(z[k], z[m - k]);
    }
    // The pairs above are not halved as they are in ToSpectrum, so the middle bin is doubled to
    // match.
    z[m / 2] = Add(z[m / 2], z[m / 2]);
    if (inverse_) z[m / 2].im = Fit(-z[m / 2].im);
    z[0] = {Fit(z[0].re + z[m].re), Fit(z[0].re - z[m].re)};
    z.pop_back();
    return Dft(z);
  }

 private:
  static constexpr Int kW = 11585;

  Int Fit(Int v) const {
    return fast_ ? std::clamp<Int>(v, -32768, 32767) : static_cast<std::int32_t>(v);
  }

  // A sign of -1 conjugates the exact result.
  Point Add(Point a, Point b, int sign = 1) const {
    return {Fit(a.re + b.re), Fit(sign * (a.im + b.im))};
  }
  Point Sub(Point a, Point b, int sign = 1) const { return Add(a, {-b.re, -b.im}, sign); }
  static Point TimesMinusI(Point z) { return {z.im, -z.re}; }

  // The integer core drops the lowest bit before it multiplies: a = 3 with weight 16384 and b = 0
  // gives 1 * 16384 >> 13 = 2, while the fast core returns 3.
  Int Weigh(Int a, Int weightA, Int b, Int weightB, int bias = 0) const {
    return Fit(fast_ ? (a * weightA + b * weightB) >> 14
                     : ((a >> 1) * weightA + (b >> 1) * weightB + bias) >> 13);
  }

  // Turns z by the angle -2 pi k/n. For k/n = 1/16 the cosine is 15136.85 in units of 1/16384,
  // which is 15136 truncated but 15137 rounded.
  Point Rotate(Point z, int k, int n, bool truncated, int bias = 0) const {
    const auto q14 = [=](double x) -> Int {
      return truncated ? static_cast<int>(16384 * x) : std::lround(16384 * x);
    };
    const double angle = 2 * std::numbers::pi * k / n;
    const Int c = q14(std::cos(angle)), s = q14(std::sin(angle));
    return {Weigh(z.re, c, z.im, s, bias), Weigh(z.re, -s, z.im, c, bias)};
  }

  // For the inverse, 2m - k turns by the opposite angle. The integer core starts from the negated
  // value, which is why the callers swap Add and Sub between the cores.
  Point RealTurn(Point sum, Point difference, int k, int m, int bias) const {
    const Point t = fast_ ? Point{sum.im, Fit(-difference.re)} : Point{Fit(-sum.im), difference.re};
    return Rotate(t, inverse_ ? 2 * m - k : k, 2 * m, false, bias);
  }

  void Butterfly(Point* x, int j, int span, int sign = 1) const {
    const int quarter = span / 4;
    Point &x0 = x[j], &x1 = x[j + quarter], &x2 = x[j + 2 * quarter], &x3 = x[j + 3 * quarter];
    const Point a = Add(x0, x2), b = Add(x1, x3), p = Sub(x0, x2), q = Sub(x1, x3);
    x0 = Add(a, b, sign);
    x1 = Sub(a, b, sign);
    x2 = Add(p, TimesMinusI(q), sign);
    x3 = Sub(p, TimesMinusI(q), sign);
    // At an eighth of a turn x1 needs a quarter turn, done without weights by swapping its parts,
    // and x2 and x3 are summed before they are weighted.
    if (!fast_ && 8 * j == span) {
      const Point u = Add(p, q), v = Sub(p, q);
      x1 = {x1.im, Fit(-x1.re)};
      x2 = {Weigh(u.im, kW, v.re, kW), Weigh(u.re, -kW, v.im, kW)};
      x3 = {Weigh(u.im, kW, v.re, -kW), Weigh(u.re, -kW, v.im, -kW)};
    } else if (j > 0) {
      // At j = 0 no turn is made: in the integer core even a turn by zero would change 3 to 2.
      x1 = Rotate(x1, 2 * j, span, fast_);
      x2 = Rotate(x2, j, span, fast_);
      x3 = Rotate(x3, 3 * j, span, fast_);
    }
  }

  void FastEight(Point* x, int sign) const {
    Point d[4];
    for (int i = 0; i < 4; ++i) {
      d[i] = Sub(x[i], x[i + 4]);
      x[i] = Add(x[i], x[i + 4]);
    }
    Butterfly(x, 0, 4, sign);
    const auto scaled = [&](Point z) {
      return Point{Fit(z.re * kW >> 14), Fit(sign * z.im * kW >> 14)};
    };
    // These sums stay unclamped until scaled has weighted them.
    const Point one = {d[1].re + d[1].im, d[1].im - d[1].re};
    const Point three = {d[3].im - d[3].re, -d[3].im - d[3].re};
    const Point p0 = Add(d[0], TimesMinusI(d[2]), sign), q0 = Sub(d[0], TimesMinusI(d[2]), sign);
    const Point p1 = scaled({one.re + three.re, one.im + three.im});
    const Point q1 = scaled(TimesMinusI({one.re - three.re, one.im - three.im}));
    x[4] = Add(p0, p1);
    x[5] = Sub(p0, p1);
    x[6] = Add(q0, q1);
    x[7] = Sub(q0, q1);
  }

  void Stages(Point* x, int span, int sign) const {
    if (span == 2) {
      std::tie(x[0], x[1]) = std::pair(Add(x[0], x[1]), Sub(x[0], x[1]));
    } else if (span == 4) {
      Butterfly(x, 0, 4, sign);
    } else if (span == 8 && fast_) {
      FastEight(x, sign);
    } else {
      // The sign is left out here and reaches just the last stage. Together with the conjugated
      // input from Dft, that makes an inverse out of forward stages.
      for (int j = 0; j < span / 4; ++j) Butterfly(x, j, span);
      for (int i = 0; i < 4; ++i) Stages(x + i * span / 4, span / 4, sign);
    }
  }

  // The integer core's is always forward.
  Points Dft(Points z) const {
    // The length must be a power of two of at least 2, since Stages has no end for a span of 1.
    const int n = static_cast<int>(z.size()), sign = fast_ && inverse_ ? -1 : 1;
    // The fast four-point transform puts the sign into the turn, as conjugating its input would
    // clamp -(-32768) to 32767.
    if (fast_ && n == 4) {
      const Point a = Add(z[0], z[2]), b = Add(z[1], z[3]), p = Sub(z[0], z[2]);
      const Point q = Sub(z[1], z[3]), turned = {Fit(sign * q.im), Fit(-sign * q.re)};
      return {Add(a, b), Add(p, turned), Sub(a, b), Sub(p, turned)};
    }
    for (Point& point : z) point.im = Fit(n > 2 ? sign * point.im : point.im);
    Stages(z.data(), n, sign);
    return InReversedOrder(z);
  }

  bool fast_, inverse_;
};

}  // namespace vek::test
