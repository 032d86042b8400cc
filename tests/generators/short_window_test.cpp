/*
 * Checks the 16-bit real and complex window functions, in their in-place and two-buffer forms,
 * against two kinds of expectation. FixedReference computes weights in integer arithmetic;
 * CheckFixed mirrors their first half, multiplies them into noise and demands equal output.
 * CheckRounded compares with the double-precision product instead and serves the lengths and
 * parameters beyond the fixed-point range. ForEachForm runs a generic test body over both sample
 * types and both forms.
 */
#include <cfenv>

#include "generators/window_family.h"

namespace vek::test {
namespace {

using enum Taper;

const WindowFamily<short> kShort = {'w',
                                    {vekwWinBartlett, vekwWinBartlett2, 331, 323},
                                    {vekwWinHann, vekwWinHann2, 428, 416},
                                    {vekwWinHamming, vekwWinHamming2, 553, 549},
                                    {vekwWinBlackman, vekwWinBlackman2, 700, 697},
                                    {vekwWinBlackmanStd, vekwWinBlackmanStd2},
                                    {vekwWinBlackmanOpt, vekwWinBlackmanOpt2},
                                    {vekwWinKaiser, vekwWinKaiser2, 205, 189}};

const WindowFamily<WCplx> kWCplx = {'v',
                                    {vekvWinBartlett, vekvWinBartlett2, 376, 371},
                                    {vekvWinHann, vekvWinHann2, 494, 489},
                                    {vekvWinHamming, vekvWinHamming2, 629, 630},
                                    {vekvWinBlackman, vekvWinBlackman2, 775, 777},
                                    {vekvWinBlackmanStd, vekvWinBlackmanStd2},
                                    {vekvWinBlackmanOpt, vekvWinBlackmanOpt2},
                                    {vekvWinKaiser, vekvWinKaiser2, 249, 243}};

// The fixed-point windows, one integer operation at a time.
class FixedReference {
 public:
  // Needs n >= 3, so that the step angle 2 pi / (n - 1) is at most pi and its sine is the
  // non-negative root taken below. A Blackman window also needs a nonzero alpha, as it divides by
  // it.
  FixedReference(Taper taper, bool complex, int n, float alpha)
      : bits(taper == kBlackman || (taper == kBartlett && !complex) ? 14 : 15),
        complex_(complex),
        n_(n) {
    const double c = std::cos(2 * std::numbers::pi / (n - 1));
    c_ = std::lround(std::ldexp(c, bits));
    s_ = std::lround(std::ldexp(std::sqrt(1 - c * c), bits));
    c2_ = (c_ * c_ - s_ * s_) >> bits;
    // Hann drops the low bits before doubling, the others after. With s_ * c_ = 49152 Hann gives 2
    // * (49152 >> 15) = 2, where doubling first at 15 bits gives 3.
    s2_ = taper == kHann ? 2 * (s_ * c_ >> 15) : 2 * s_ * c_ >> bits;
    if (taper == kBartlett) Bartlett();
    if (taper == kHann) Hann();
    if (taper == kHamming) Hamming();
    if (taper == kBlackman) Blackman(alpha);
  }

  int bits;
  std::vector<int> w;

 private:
  static int Sat(int x) { return std::clamp(x, -32768, 32767); }

  // Puts the real parts of a turning (a, b) at first, first + stride, ...
  void Chain(int first, int a, int b) {
    const int c = complex_ ? c_ : c2_, s = complex_ ? s_ : s2_;
    w.resize(n_);
    // A real window turns by the double angle and moves two elements at a time, so its even and
    // odd elements need a chain each.
    for (int k = first; k < n_; k += complex_ ? 1 : 2) {
      w[k] = a;
      // The factors are clamped to a short: in a complex window of n = 5 s_ is 32768, so the sine
      // becomes 32767 while its negative stays -32768. w[k] still holds the old a when b is
      // computed.
      a = Sat((w[k] * Sat(c) + b * Sat(-s)) >> bits);
      b = Sat((w[k] * Sat(s) + b * Sat(c)) >> bits);
    }
  }

  void Cosines(int amplitude) {
    Chain(1, c_ * amplitude >> bits, s_ * amplitude >> bits);
    w[0] = amplitude;
    if (complex_) return;
    const int a = c2_ * amplitude >> bits, b = s2_ * amplitude >> bits;
    // Supplies the even elements of a real window. The next chain restarts the odd ones one step
    // on from element 2, so only w[1] survives from the first chain.
    Chain(2, a, b);
    Chain(3, (c_ * a - s_ * b) >> bits, (s_ * a + c_ * b) >> bits);
  }

  void Bartlett() {
    // Real steps span two elements at 14 bits, complex steps one element at 15 bits. For n = 5
    // they are 16384 and 16383, which puts the centre at exactly one or at 32766 of 32768.
    // Dividing 65535 keeps the complex centre within 32767.
    const int step = (complex_ ? 65535 : 65536) / (n_ - 1);
    for (int k = 0; k < n_; ++k) w.push_back(complex_ ? k * step : k / 2 * step + k % 2 * step / 2);
  }

  void Hann() {
    if (complex_) {
      Chain(1, c_ / 2, s_ / 2);
    } else {
      Chain(2, c2_ / 2, s2_ / 2);
      Chain(3, ((c_ * c2_ - s_ * s2_) >> 15) / 2, ((s_ * c2_ + c_ * s2_) >> 15) / 2);
    }
    // Where a is -16384 the result 32768 clamps to 32767, so the centre of the five-element
    // complex row in KnownValues is 99, not 100.
    for (int& a : w) a = Sat(16384 - a);
    // No chain writes element 0, nor element 1 of a real window. The loop leaves 16384 there, so
    // both are set afterwards.
    w[0] = 0;
    if (!complex_) w[1] = (32768 - c_) / 2;
  }

  void Hamming() {
    Cosines(15073);
    for (int& a : w) a = Sat(17695 - a);
  }

  void Blackman(double alpha) {
    // Completes the square: 0.5 + alpha - cos / 2 - alpha * cos^2 equals k3 - alpha * (cos + 1 /
    // (4 * alpha))^2, with k3 = alpha + 0.5 + 1 / (16 * alpha), all scaled by 2^14. The factor r
    // inside the square supplies only the size of alpha, so the loop picks the sign.
    const double r = std::sqrt(std::abs(alpha));
    const int k1 = std::lround(4096 * (1 / alpha) * r);
    const int k3 = std::lround(1024 * (16 * alpha + 8 + 1 / alpha));
    Cosines(std::lround(16384 * r));
    for (int& a : w) {
      const int q = Sat(Sat(a + k1) * Sat(a + k1) >> 14);
      a = Sat(alpha > 0 ? k3 - q : k3 + q);
    }
  }

  bool complex_;
  int n_, c_, s_, c2_, s2_;
};

template <class T>
void CheckFixed(const WindowFamily<T>& family, Taper taper, bool inPlace, int n, float alpha,
                Placement placement = {}) {
  FixedReference window(taper, Complex<T>, n, alpha);
  if (taper == kBlackman && (inPlace || !Complex<T>)) window.w[0] = 0;
  // At lengths such as 5, 9 and 17 the middle weight of a real window is exactly one, 32768 at 15
  // bits, rather than the clamped 32767.
  if (!Complex<T> && n % 4 == 1) window.w[n / 2] = 1 << window.bits;
  const std::vector input = Noise<T>(n);
  std::vector expected = input;
  for (int i = 0; i < n * kParts<T>; ++i) {
    short& x = Scalars(expected.data())[i];
    const int k = i / kParts<T>;
    // Both parts of a complex sample share a weight, and the index mirrors the first half: 0 1 2 1
    // 0 for n = 5.
    x = Narrowed(x * window.w[std::min(k, n - 1 - k)], window.bits, true);
  }
  EXPECT_TRUE(Same(family.Apply(taper, inPlace, input, alpha, placement), expected))
      << family.letter << " window " << static_cast<int>(taper) << ", alpha " << alpha;
}

// Every part is the integer nearest to the product, give or take `slack`.
template <class T>
void CheckRounded(const WindowFamily<T>& family, Taper taper, bool inPlace, int n, float parameter,
                  double slack = 1e-6, Placement placement = {}) {
  const std::vector input = Noise<T>(n);
  const std::vector output = family.Apply(taper, inPlace, input, parameter, placement);
  for (int i = 0; i < n * kParts<T>; ++i) {
    const double exact = Scalars(input.data())[i] * TaperValue(taper, i / kParts<T>, n, parameter);
    // The distance is taken modulo 65536, so a product that wraps still passes: -32768 against
    // 32768.3 counts as 0.3.
    ASSERT_LE(std::abs(std::remainder(Scalars(output.data())[i] - exact, 65536)), 0.5 + slack)
        << family.letter << " window " << static_cast<int>(taper) << ", part " << i << " of " << n;
  }
}

void ForEachForm(auto test) {
  for (const bool inPlace : {true, false}) {
    test(kShort, inPlace);
    test(kWCplx, inPlace);
  }
}

TEST(ShortWindow, KnownValues) {
  const auto check = [](Taper taper, const std::vector<short>& real,
                        const std::vector<short>& complex, short x = 100, float alpha = 0) {
    std::vector<WCplx> expected;
    for (const short y : complex) expected.push_back({y, y});
    EXPECT_TRUE(Same(kShort.Apply(taper, false, std::vector(real.size(), x), alpha), real));
    EXPECT_TRUE(Same(kWCplx.Apply(taper, false, {complex.size(), {x, x}}, alpha), expected));
  };
  check(kHann, {0, 50, 100, 50, 0}, {0, 50, 99, 50, 0});
  check(kHann, {0, -26, -76, -101, -76, -26, 0}, {0, -101, 0}, -101);
  // For seven real elements the step is 65536 / 6 = 10922 and the centre weight 10922 + 5461 =
  // 16383 of 16384, so 100 becomes 99.
  check(kBartlett, {0, 33, 66, 99, 66, 33, 0}, {0, 49, 99, 49, 0});
  check(kBartlett, {0, 100, 0}, {0, 100, 0});
  check(kHamming, {8, 54, 100, 54, 8}, {8, 54, 99, 54, 8});
  // At three elements -13 * 0.08 = -1.04 gives -1, while -101 / 4 = -25.25 in the seven-element
  // Hann row gives -26.
  check(kHamming, {-1, -13, -1}, {-1, -13, -1}, -13);
  check(kBlackman, {0, 10322, 10322, 0}, {0, 16385, 0}, 16384, -0.16f);
  check(kBlackman, {0, 100, 0}, {-1, 100, -1}, 100, 0.16f);
}

TEST(ShortWindow, EveryLayout) {
  ForEachLayout({4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 31, 47}, [](int n, Placement placement) {
    ForEachForm([=](const auto& family, bool inPlace) {
      for (const Taper taper : {kBartlett, kHann, kHamming, kBlackman}) {
        CheckFixed(family, taper, inPlace, n, -0.16f, placement);
      }
      CheckRounded(family, kBlackman, inPlace, n, -0.02f, 1e-6, placement);
      CheckRounded(family, kKaiser, inPlace, n - 1, 0.5f, 0.02, placement);
    });
  });
}

TEST(ShortWindow, LongWindowsWorkInDouble) {
  ForEachForm([]<class T>(const WindowFamily<T>& family, bool inPlace) {
    for (const Taper taper : {kBartlett, kHann, kHamming, kBlackman}) {
      // The longest length still expected in fixed point; the lengths just above it are held to
      // the double-precision product.
      int limit = taper == kBlackman && !Complex<T> ? 256 : 512;
      if (taper == kHann && Complex<T> && !inPlace) limit = 1024;
      for (const int n : {limit - 1, limit}) CheckFixed(family, taper, inPlace, n, 0.16f);
      for (const int n : {limit + 1, limit + 3}) CheckRounded(family, taper, inPlace, n, 0.16f);
    }
  });
}

TEST(ShortWindow, BlackmanUsesFixedPointOnlyWhereItsConstantsFit) {
  ForEachForm([]<class T>(const WindowFamily<T>& family, bool inPlace) {
    for (const int n : {9, 255}) {
      for (const float sign : {1.0f, -1.0f}) {
        // Near these bounds k3 almost fills a short, with about 32657 at 0.0431 and 32639 at
        // 1.449. An alpha of 9 would need about 155762.
        for (const float a : {0.0431f, 1.449f}) CheckFixed(family, kBlackman, inPlace, n, sign * a);
        for (const float a : {2e-5f, 0.0429f, 1.451f, 9.0f}) {
          CheckRounded(family, kBlackman, inPlace, n, sign * a);
        }
      }
    }
    const std::vector input = Noise<T>(700);
    EXPECT_TRUE(
        Same(family.Apply(kBlackman, inPlace, input, 1e-5f), family.Apply(kHann, inPlace, input)));
    EXPECT_TRUE(
        Same(family.Apply(kBlackman, inPlace, Noise<T>(9), kNan<float>), std::vector<T>(9)));
  });
}

TEST(ShortWindow, ProductsFollowTheRoundingMode) {
  // Element 256 of this Bartlett window is exactly one half.
  const std::vector<short> input(1025, -101);
  // The exact product is -50.5: rounding to nearest even gives -50, rounding down -51.
  EXPECT_EQ(kShort.Apply(kBartlett, true, input)[256], -50);
  std::fesetround(FE_DOWNWARD);
  EXPECT_EQ(kShort.Apply(kBartlett, true, input)[256], -51);
  // The rounding mode would otherwise carry over into later tests on this thread. The checks above
  // do not return on failure, so this line is still reached.
  std::fesetround(FE_TONEAREST);
}

TEST(ShortWindow, DerivedAlphas) {
  kShort.CheckDerivedAlphas();
  kWCplx.CheckDerivedAlphas();
}

TEST(ShortWindow, Refusals) {
  kShort.CheckRefusals("vekwinw", "vekwin2w", 308);
  kWCplx.CheckRefusals("vekwinw", "vekwin2w", 308);
}

}  // namespace
}  // namespace vek::test
