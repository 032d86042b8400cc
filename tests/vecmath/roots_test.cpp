/*
 * Checks elementwise squares, square roots and absolute values of real and complex elements
 * against references computed beside them or written by hand. A pair in UnaryForms runs both forms
 * of a function on one list, and the outcome is compared with what Each makes of the same list.
 * Random values cover lengths and placements, while picked ones cover overflow, underflow, signed
 * zeros and NaNs. Negative elements and refused calls are also matched against the reports they
 * leave.
 */
#include <cfloat>
#include <climits>

#include "vecmath/unary_forms.h"

namespace vek::test {
namespace {

constexpr char kFile[] = "vekvec";

const UnaryForms kFloatSqr{veksbSqr1, veksbSqr2}, kFloatSqrt{veksbSqrt1, veksbSqrt2},
    kFloatAbs{veksbAbs1, veksbAbs2};
const UnaryForms kDoubleSqr{vekdbSqr1, vekdbSqr2}, kDoubleSqrt{vekdbSqrt1, vekdbSqrt2},
    kDoubleAbs{vekdbAbs1, vekdbAbs2};
const UnaryForms kSCplxSqr{vekcbSqr1, vekcbSqr2}, kSCplxSqrt{vekcbSqrt1, vekcbSqrt2};
const UnaryForms kDCplxSqr{vekzbSqr1, vekzbSqr2}, kDCplxSqrt{vekzbSqrt1, vekzbSqrt2};
const UnaryForms kShortSqrt{vekwbSqrt1, vekwbSqrt2}, kShortAbs{vekwbAbs1, vekwbAbs2};
const UnaryForms kShortSqr{vekwbSqr1, vekwbSqr2};
const UnaryForms kWCplxSqr{vekvbSqr1, vekvbSqr2};
const UnaryForms kWCplxSqrt{vekvbSqrt1, vekvbSqrt2};

const auto kSquare = [](auto x) { return ToExact(x) * ToExact(x); };
const auto kRoot = [](auto x) { return std::sqrt(ToExact(x)); };
const auto kSize = []<class T>(T x) { return static_cast<T>(std::abs(x)); };

short RoundedRoot(double x) { return static_cast<short>(std::lround(std::sqrt(x))); }

// Works from the rounded modulus and rounds the halves up before taking each root. For {1, 2} the
// modulus 2.24 becomes 2, the halves 0.5 and 1.5 become 1 and 2, and both roots round to 1. The
// rounded modulus is never less than the size of z.re, a whole number, so no root gets a negative
// argument.
WCplx IntegerRoot(WCplx z) {
  const double size = std::round(std::sqrt(std::norm(ToExact(z))));
  const short im = RoundedRoot(std::ceil((size - z.re) / 2));
  return {RoundedRoot(std::ceil((size + z.re) / 2)), static_cast<short>(z.im < 0 ? -im : im)};
}

// The roots are taken of the absolute values, because negative elements would be reported.
template <class T>
void CheckRealLayout(UnaryForms<T> sqr, UnaryForms<T> abs, UnaryForms<T> sqrt, int n,
                     Placement at) {
  const std::vector x = Noise<T>(n, n), sizes = Each(x, kSize);
  EXPECT_TRUE(Same(sqr(x, at), Each(x, [](T a) { return a * a; })));
  EXPECT_TRUE(Same(abs(x, at), sizes));
  EXPECT_TRUE(Same(sqrt(sizes, at), Each(sizes, [](T a) { return std::sqrt(a); })));
}

TEST(Roots, EveryLayout) {
  ForEachLayout([](int n, Placement at) {
    CheckRealLayout(kFloatSqr, kFloatAbs, kFloatSqrt, n, at);
    CheckRealLayout(kDoubleSqr, kDoubleAbs, kDoubleSqrt, n, at);
    const std::vector c = Noise<SCplx>(n, n);
    const std::vector z = Noise<DCplx>(n, n);
    const std::vector w = Noise<short>(n, n), sizes = Each(w, kSize);
    const std::vector v = Noise<WCplx>(n, n);
    EXPECT_TRUE(Near(kSCplxSqr(c, at), Each(c, kSquare), 0, 2 * FLT_EPSILON));
    EXPECT_TRUE(Near(kDCplxSqr(z, at), Each(z, kSquare), 0, 3 * DBL_EPSILON));
    EXPECT_TRUE(Near(kSCplxSqrt(c, at), Each(c, kRoot), 0, 2 * FLT_EPSILON));
    EXPECT_TRUE(Near(kDCplxSqrt(z, at), Each(z, kRoot), 0, 3 * DBL_EPSILON));
    EXPECT_TRUE(Same(kShortAbs(w, at), sizes));
    EXPECT_TRUE(Same(kShortSqrt(sizes, at), Each(sizes, RoundedRoot)));
    EXPECT_TRUE(Same(kWCplxSqrt(v, at), Each(v, IntegerRoot)));
  });
}

TEST(Roots, AbsoluteValuesOfSpecialElements) {
  EXPECT_TRUE(Same(kFloatAbs({-0.0f, -kNan<float>}), {0, kNan<float>}));
  EXPECT_TRUE(Same(kShortAbs({-32768, -32767}), {32767, 32767}));

  // The NaN is kept in integers, since loading it as a double may already set its quiet bit. The
  // two-array form runs first because the other overwrites vec. It is expected to set the quiet
  // bit, while the form in place clears the sign alone.
  std::vector<std::uint64_t> vec = {0xFFF00000'00000001}, dst(1);
  vekdbAbs2(reinterpret_cast<double*>(vec.data()), reinterpret_cast<double*>(dst.data()), 1);
  vekdbAbs1(reinterpret_cast<double*>(vec.data()), 1);
  EXPECT_EQ(vec[0], 0x7FF00000'00000001u);
  EXPECT_EQ(dst[0], 0x7FF80000'00000001u);
}

TEST(Roots, RealRootsOverTheWholeRange) {
  constexpr float kInf = kInfinity<float>;
  EXPECT_TRUE(
      Same(kFloatSqrt({kInf, 0x1p-148f, 4, 9, 0, kNan<float>}), {kInf, 0x1p-74f, 2, 3, 0, 0}));
  EXPECT_TRUE(Same(kDoubleSqrt({kInf, 0x1p-1074, kNan<double>, 9, 0}),
                   {kInf, 0x1p-537, kNan<double>, 3, 0}));
}

TEST(Roots, NegativeElementsAreReportedOnce) {
  ReportRecorder reports(kFile);
  // One call of a pair leaves one report for each form, in this order, however many elements are
  // negative.
  const auto expectReports = [&](const char* form1, const char* form2) {
    constexpr char kMessage[] = "Element of input vector is negative";
    reports.Expect(
        {{VEK_STATUS_BAD_ARGUMENT, form1, kMessage}, {VEK_STATUS_BAD_ARGUMENT, form2, kMessage}});
  };
  EXPECT_TRUE(Same(kFloatSqrt({4, -1, -9, 16, 25}), {2, 0, 0, 4, 5}));
  expectReports("veksbSqrt1", "veksbSqrt2");
  EXPECT_TRUE(Same(kFloatSqrt({4, -0.0f}), {2, -0.0f}));
  expectReports("veksbSqrt1", "veksbSqrt2");
  EXPECT_TRUE(Same(kDoubleSqrt({-1, -kNan<double>, 9}), {0, 0, 3}));
  expectReports("vekdbSqrt1", "vekdbSqrt2");
  EXPECT_TRUE(Same(kDoubleSqrt({4, -0.0}), {2, 0}));
  expectReports("vekdbSqrt1", "vekdbSqrt2");

  std::vector<short> all;
  for (int x = -32768; x <= 32767; ++x) all.push_back(static_cast<short>(x));
  // Negative shorts are reported, yet get the root of the same 16 bits read as unsigned: -1 gives
  // the root of 65535, which rounds to 256.
  EXPECT_TRUE(Same(kShortSqrt(all), Each(all, [](short x) { return RoundedRoot(x & 0xFFFF); })));
  expectReports("vekwbSqrt1", "vekwbSqrt2");
}

TEST(Roots, ComplexRootsOverTheWholeRange) {
  std::vector c = WideNoise<SCplx>(300, -149, 127);
  std::vector z = WideNoise<DCplx>(300, -1000, 1000);
  c.push_back({-FLT_MAX, FLT_MAX});
  EXPECT_TRUE(Near(kSCplxSqrt(c), Each(c, kRoot), 0, 2 * FLT_EPSILON));
  EXPECT_TRUE(Near(kDCplxSqrt(z), Each(z, kRoot), 0, 3 * DBL_EPSILON));
  // 3 + 4i has the root 2 + i, here at the smallest subnormal scale. 21 + 28i has the modulus 35,
  // and 35 * 2^1019 overflows although the root does not. For {1, 1e-200} the square of the
  // imaginary part underflows, but half of that part must remain in the root.
  EXPECT_TRUE(Same(kDCplxSqrt({{0x3p-1074, 0x4p-1074}, {0x15p1019, 0x1Cp1019}, {1, 1e-200}}),
                   {{0x2p-537, 0x1p-537},
                    {std::sqrt(56.0) * 0x1p509, 0x1Cp1019 / (std::sqrt(56.0) * 0x1p510)},
                    {1, 5e-201}}));
}

// On the negative axis the sign of the imaginary zero picks the side. Near the axis, the modulus
// of {1, 1e-4} is about 1 + 5e-9, which is 1 in a float, so subtracting the real part would leave
// 0 where 5e-5 is expected.
TEST(Roots, ComplexRootsOnAndNearTheAxis) {
  EXPECT_TRUE(Same(kSCplxSqrt({{-4, 0}, {-4, -0.0f}, {0, 0}, {0, -0.0f}, {1, 1e-4f}, {-1, -1e-4f}}),
                   {{0, 2}, {0, -2}, {0, 0}, {0, -0.0f}, {1, 5e-5f}, {5e-5f, -1}}));
  EXPECT_TRUE(Same(kDCplxSqrt({{-4, -0.0}, {0, -0.0}, {4, -0.0}}), {{0, -2}, {0, 0}, {2, 0}}));
}

TEST(Roots, IntegerComplexRoots) {
  std::vector<WCplx> z = {{-32768, -32768}, {32767, -32768}, {-32768, 0}, {0, 0}, {-4, -1}};
  // Powers of k^2 + k and a little more, where single precision cannot tell how the modulus rounds.
  for (short k = 1; k <= 181; ++k) {
    // With re = k^2 the modulus lies just under k^2 + 1/2, and with k^2 - 1 just over k^2 - 1/2.
    // For k = 181 that is 32761.499996 and 32760.500011, which both round to 32761. The next k
    // would take k^2 = 33124 out of a short.
    for (const int re : {k * k, k * k - 1, -k * k, 1 - k * k}) {
      z.push_back({static_cast<short>(re), k});
    }
  }
  EXPECT_TRUE(Same(kWCplxSqrt(z), Each(z, IntegerRoot)));
}

template <class T>
std::vector<T> ScaledSquares(const std::vector<T>& values, int factor, bool saturate) {
  return Each(values, [=](T x) {
    return FromExact<T>(Exact(Narrowed(kSquare(x).real(), factor, saturate),
                              Narrowed(kSquare(x).imag(), factor, saturate)));
  });
}

template <class T>
void CheckFixedSquares(UnaryForms<T, int, int*> sqr, std::vector<T> x) {
  for (const double peak : {20, 200, 32767}) {
    for (const T element : Noise<T>(9, 1, peak)) x.push_back(element);
  }
  for (int factor : {INT_MIN, -16, -15, -1, 0, 1, 15, 16, 17, 31, 32, INT_MAX}) {
    for (const int mode : {0, 1, 2, 3, 11}) {
      // The factor counts only when the fixed bit is set. Mode 11 is 3 with 8 added, which is
      // expected to change nothing.
      const int used = mode & VEK_FIXED_SCALE ? factor : 0;
      EXPECT_TRUE(Same(sqr(x, mode, &factor), ScaledSquares(x, used, mode & VEK_SATURATE)))
          << mode << ", " << factor;
    }
  }
  EXPECT_TRUE(Same(sqr(x, VEK_FIXED_SCALE, nullptr), ScaledSquares(x, 0, false)));
}

TEST(Roots, ShortSquaresUnderAFixedFactor) {
  CheckFixedSquares<short>(kShortSqr, {-32768, 32767, 181, 182, 0, -1});
  CheckFixedSquares<WCplx>(kWCplxSqr,
                           {{-32768, -32768}, {-32768, 32767}, {1, -1}, {0, -32768}, {0, 1}});
}

template <class T>
void CheckAutoSquares(UnaryForms<T, int, int*> sqr, const std::vector<T>& x, int expected) {
  // Starting from 99 shows that the call stores a factor of its own. The automatic mode must win
  // although the fixed bit is set too.
  int factor = 99;
  EXPECT_TRUE(
      Same(sqr(x, VEK_AUTO_SCALE | VEK_FIXED_SCALE, &factor), ScaledSquares(x, expected, true)));
  EXPECT_EQ(factor, expected);
}

TEST(Roots, ShortSquaresChooseTheLeastFactor) {
  CheckAutoSquares<short>(kShortSqr, {181, -181}, 0);
  // 90000 is still too large after one halving and gives 22500 after two. The 2^30 below needs 16,
  // since 2^15 would leave 32768, one too many.
  CheckAutoSquares<short>(kShortSqr, {300, -200}, 2);
  CheckAutoSquares<short>(kShortSqr, {1, 2, 3, 4, 5, 6, 7, 32767, -32768}, 16);
  CheckAutoSquares<WCplx>(kWCplxSqr, {{128, -128}}, 0);
  CheckAutoSquares<WCplx>(kWCplxSqr, {{128, 128}}, 1);
  CheckAutoSquares<WCplx>(kWCplxSqr, {{100, 100}, {300, 0}}, 2);
  CheckAutoSquares<WCplx>(kWCplxSqr, {{1, -1}, {-32768, -32768}}, 17);
}

TEST(Roots, Refusals) {
  kFloatSqr.CheckRefusals(kFile, "veksbSqr");
  kDCplxSqr.CheckRefusals(kFile, "vekzbSqr");
  kShortSqr.CheckRefusals(kFile, "vekwbSqr");
  kDoubleSqrt.CheckRefusals(kFile, "vekdbSqrt");
  kWCplxSqrt.CheckRefusals(kFile, "vekvbSqrt");
  kShortAbs.CheckRefusals(kFile, "vekwbAbs");

  ReportRecorder reports(kFile);
  const Guarded<WCplx> vec(1);
  EXPECT_REFUSED(reports, vekvbSqr1(vec, 1, VEK_AUTO_SCALE, nullptr), "scaleFactor==0");
  // Both the array and the factor are null, so this fixes that the array is checked first.
  EXPECT_REFUSED(reports, vekwbSqr1(nullptr, 1, VEK_AUTO_SCALE, nullptr), "vec==0");
  EXPECT_TRUE(vec.Untouched());
}

}  // namespace
}  // namespace vek::test
