/*
 * Checks the functions that multiply two packed 16-bit spectra of real signals, in both the Pack
 * and the Perm layout. The first test computes the exact products, derives the common factor and
 * compares the forms with two and three operands; the others pin rounding, wrapping and saturation
 * for single values and the order of the argument checks.
 */
#include "support/harness.h"

namespace vek::test {
namespace {

using Shorts = std::vector<short>;

TEST(Fft16Product, MultipliesBinByBinUnderOneFactor) {
  ForEachLayout({0, 1, 2, 3, 6}, [](int order, Placement at) {
    const int n = 1 << order;
    for (const bool pack : {true, false}) {
      // In turn R0, R(N/2) and the complex bins decide the factor.
      for (const int loud : {0, pack ? n - 1 : 1 % n, n / 2}) {
        Shorts a = Noise<short>(n, 1, 400), b = Noise<short>(n, 2, 400);
        // Two factors of -32768 give 2^30, far above the other products, so this position decides
        // the factor.
        a[loud] = b[loud] = -32768;
        std::vector<double> exact(n);
        for (int i = 0; i < n; ++i) exact[i] = a[i] * b[i];
        // Pack keeps its real bins first and last, Perm keeps them in the first two places. The
        // pairs between or after them are complex and replace the plain products set above.
        for (int i = pack ? 1 : 2; i < n - 1; i += 2) {
          exact[i] -= a[i + 1] * b[i + 1];
          exact[i + 1] = a[i] * b[i + 1] + a[i + 1] * b[i];
        }
        // Grows over all bins and never shrinks, so it ends as the smallest factor under which
        // none saturates.
        int least = 0;
        for (const double v : exact) {
          while (Narrowed(v, least, true) != std::floor(std::ldexp(v, -least))) ++least;
        }
        Shorts expected;
        for (const double v : exact) expected.push_back(Narrowed(v, least, true));

        // The form with two operands overwrites srcB, so the one with three has to run before it.
        const Guarded<short> srcA(a, at), srcB(b, at.Other()), dst(n, at);
        int factor2 = 99, factor3 = 99;
        (pack ? vekwMpyRCPack3 : vekwMpyRCPerm3)(srcA, srcB, dst, order, VEK_AUTO_SCALE, &factor3);
        (pack ? vekwMpyRCPack2 : vekwMpyRCPerm2)(srcA, srcB, order, VEK_AUTO_SCALE, &factor2);
        EXPECT_TRUE(Same(dst, expected));
        EXPECT_TRUE(Same(srcB, expected));
        EXPECT_EQ(std::pair(factor2, factor3), std::pair(least, least));
      }
    }
  });
}

TEST(Fft16Product, RealBinsRoundTheirFirstDroppedBit) {
  // With a given factor, real bins add the lowest bit of the product, while complex ones only
  // floor. So 7 / 4 gives 2 and 1, but 6 / 4 gives 1 in both, as its lowest bit is 0.
  const struct {
    short a, b;
    int mode, factor;
    short real, complex;
  } cases[] = {
      {2, 3, 2, 2, 1, 1},
      {7, 1, 2, 2, 2, 1},
      {-7, 1, 3, 1, -3, -4},
      {3, 16384, 0, 9, -16384, -16384},
      {3, 16384, 1, 9, 32767, 32767},
      {3, 16384, 2, 0, -16384, -16384},
      {3, 8192, 2, -1, -16384, -16384},
      {32767, 32767, 3, -2, 32767, 32767},
      {-1, 1, 3, INT32_MIN, -32768, -32768},
      {-9, 1, 3, INT32_MAX, -1, -1},
  };
  // The copy gives the call a factor it may write to. Order 2 holds two real bins and one complex
  // bin, whose imaginary part is zero here.
  for (auto c : cases) {
    Shorts a = {c.a, c.a, c.a, 0}, b = {c.b, c.b, c.b, 0};
    vekwMpyRCPerm2(a.data(), b.data(), 2, c.mode, &c.factor);
    EXPECT_EQ(b, (Shorts{c.real, c.real, c.complex, 0})) << c.a << " * " << c.b;
  }
}

TEST(Fft16Product, RefusesBadArguments) {
  ReportRecorder reports("vekfftw");
  const Guarded<short> x(4);
  EXPECT_REFUSED(reports, vekwMpyRCPack2(nullptr, x, -1, 0, nullptr), "order<0", 4015);
  EXPECT_REFUSED(reports, vekwMpyRCPack2(nullptr, nullptr, 2, 0, nullptr), "src==0", 4015);
  EXPECT_REFUSED(reports, vekwMpyRCPack3(x, x, x, 32, 0, nullptr), "order>31", 4119);
  EXPECT_REFUSED(reports, vekwMpyRCPack3(nullptr, nullptr, x, 2, 0, nullptr), "srcA==0", 4119);
  // The second operand also receives the result, so it is reported as dst, and before the missing
  // factor.
  EXPECT_REFUSED(reports, vekwMpyRCPerm2(x, nullptr, 2, 4, nullptr), "dst==0", 4223);
  EXPECT_REFUSED(reports, vekwMpyRCPerm3(x, nullptr, nullptr, 2, 0, nullptr), "srcB==0", 4327);
  EXPECT_REFUSED(reports, vekwMpyRCPerm3(x, x, x, 2, 4, nullptr), "scaleFactor==0", 4329);
  EXPECT_TRUE(x.Untouched());
}

}  // namespace
}  // namespace vek::test
