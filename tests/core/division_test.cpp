/*
 * Checks array division by one value, by an array in place, and by an array into a third, for real
 * and complex elements including shorts. A table per element type holds these three functions, and
 * its methods cover noise, quotients at the edges of the range, and divisors that are zero or not
 * finite. For DCplx the expected bits come from a model in dyadic arithmetic, which is itself
 * measured against the exact quotient before the library is compared with it. Where forms share a
 * dividend array, the in-place one runs last because it overwrites it.
 */
#include <bit>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <random>

#include "core/dyadic.h"
#include "core/forms.h"

namespace vek::test {
namespace {

constexpr char kFile[] = "..\\_SRC\\vekdiv";

// The divisor comes first in the in-place forms: div1 takes one value, div2 an array. div3 takes
// the dividends, then the divisors.
template <class T>
struct Division {
  VekStatus (*div1)(T, T*, int);
  VekStatus (*div2)(const T*, T*, int);
  VekStatus (*div3)(const T*, const T*, T*, int);

  void CheckNoise(double tolerance, double relative) const {
    CheckForms<T>(div1, div2, div3, [=](const auto& actual, const auto& a, const auto& b) {
      return Near(actual, Zip(ToExacts(a), ToExacts(b), std::divides{}), tolerance, relative);
    });
  }

  // a / b in every form, beside ordinary elements that must not suffer from it.
  void Check(T a, T b, T quotient, double relative = 0) const {
    const T six = FromExact<T>(6), three = FromExact<T>(3), two = FromExact<T>(2);
    std::vector<T> all(9, a), mixed(9, six), divisors(9, three), expected(9, two), dst(9);
    // Elements 0 and 5 get the pair under test; the other seven stay at 6 / 3 = 2.
    for (const int i : {0, 5}) mixed[i] = a, divisors[i] = b, expected[i] = quotient;
    EXPECT_EQ(div1(b, all.data(), 9), 0);
    EXPECT_EQ(div3(mixed.data(), divisors.data(), dst.data(), 9), 0);
    EXPECT_EQ(div2(divisors.data(), mixed.data(), 9), 0);
    EXPECT_TRUE(Near(all, std::vector(9, quotient), 0, relative));
    EXPECT_TRUE(Near(dst, expected, 0, relative));
    EXPECT_TRUE(Near(mixed, expected, 0, relative));
  }

  void CheckNeighboursOf(double divisor) const {
    std::vector<T> a(8, FromExact<T>(6)), b(8, FromExact<T>(3)), dst(8);
    b[0] = FromExact<T>(divisor);
    EXPECT_EQ(div3(a.data(), b.data(), dst.data(), 8), 0);
    EXPECT_EQ(div2(b.data(), a.data(), 8), 0);
    // Element 0 is left out: its own quotient is not what this check is about.
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(ToExact(dst[i]) == 2.0 && ToExact(a[i]) == 2.0);
  }

  // `a` is divided by zero; the array forms also get a last element with a proper divisor.
  void CheckZero(std::vector<T> a, const std::vector<T>& byScalar, std::vector<T> byArray) const {
    ReportRecorder reports;
    std::vector dst = a;
    EXPECT_EQ(div1({}, dst.data(), static_cast<int>(a.size())), VEK_STATUS_DIV_BY_ZERO);
    EXPECT_TRUE(Same(dst, byScalar));

    // The divisors start out as zeros; the pair 8 / 2 = 4 is then added behind them.
    std::vector<T> divisors(a.size());
    a.push_back(FromExact<T>(8));
    divisors.push_back(FromExact<T>(2));
    byArray.push_back(FromExact<T>(4));
    const int n = static_cast<int>(a.size());
    dst.resize(n);
    EXPECT_EQ(div3(a.data(), divisors.data(), dst.data(), n), VEK_STATUS_DIV_BY_ZERO);
    EXPECT_EQ(div2(divisors.data(), a.data(), n), VEK_STATUS_DIV_BY_ZERO);
    EXPECT_TRUE(Same(dst, byArray));
    EXPECT_TRUE(Same(a, byArray));
    // One report for each of the three calls, with a status other than the one they return.
    EXPECT_EQ(reports.Discard(), std::vector(3, VEK_STATUS_BAD_ARGUMENT));
  }
};

const Division<float> kFloat = {veksbDiv1, veksbDiv2, veksbDiv3};
const Division<double> kDouble = {vekdbDiv1, vekdbDiv2, vekdbDiv3};
const Division<SCplx> kSCplx = {vekcbDiv1, vekcbDiv2, vekcbDiv3};
const Division<DCplx> kDCplx = {vekzbDiv1, vekzbDiv2, vekzbDiv3};
const Division<short> kShort = {vekwbDiv1, vekwbDiv2, vekwbDiv3};
const Division<WCplx> kWCplx = {vekvbDiv1, vekvbDiv2, vekvbDiv3};

TEST(Division, EveryLayout) {
  kFloat.CheckNoise(0, FLT_EPSILON);
  kDouble.CheckNoise(0, 2 * DBL_EPSILON);
  kSCplx.CheckNoise(0, FLT_EPSILON / 2);
  kDCplx.CheckNoise(0, 4 * DBL_EPSILON);
  kShort.CheckNoise(0.5, FLT_EPSILON);
  // Rounding to whole numbers can put each part 0.5 off, a distance of sqrt(0.25 + 0.25) for the
  // pair.
  kWCplx.CheckNoise(std::sqrt(0.5), 4 * FLT_EPSILON);
}

TEST(Division, WholeRange) {
  kFloat.Check(1, 1e-25f, 1e25f, FLT_EPSILON);
  kFloat.Check(1e38f, 1e38f, 1);
  kFloat.Check(1e-40f, 1e-40f, 1);
  kFloat.Check(0, 1e-40f, 0);
  kFloat.Check(1, kInfinity<float>, 0);
  kDouble.Check(1e-310, 1e-310, 1);
  kDouble.Check(1, kInfinity<double>, 0);
  // |b|^2 is 1e40 here, above the largest float, and 1e-42 in the next line, where a float has few
  // digits left. Both quotients must still be exact.
  kSCplx.Check({1e20f, 0}, {1e20f, 0}, {1, 0});
  kSCplx.Check({1e-21f, 0}, {0, 1e-21f}, {0, -1});

  // These leave the normal range of double in turn through the products (1e320, then 1e-320) and
  // through |b|^2 (1e-400, then 2e400). The first is 1e300 * (1 - i) / 2e20 = 5e279 * (1 - i).
  const DCplx cases[][3] = {{{1e300, 0}, {1e20, 1e20}, {5e279, -5e279}},
                            {{1e-300, 0}, {1e-20, 1e-20}, {5e-281, -5e-281}},
                            {{1, 0}, {0, 1e-200}, {0, -1e200}},
                            {{1, 0}, {1e200, 1e200}, {5e-201, -5e-201}}};
  for (const auto& [a, b, quotient] : cases) {
    kDCplx.Check(a, b, quotient, 4 * DBL_EPSILON);
    EXPECT_TRUE(Near(std::vector{vekzDiv(a, b)}, {quotient}, 0, 4 * DBL_EPSILON));
  }
  const double inf = kInfinity<double>;
  EXPECT_EQ(vekzDiv({inf, 1e10}, {1, 1}), (DCplx{inf, -inf}));
  EXPECT_EQ(vekzDiv({0x1p900, 0x1p-900}, {2, 0}), (DCplx{0x1p899, 0x1p-901}));
}

// The exact m = |b|^2 and the parts of a * conj(b), with each operation's result passed to step.
struct Terms {
  Dyadic re, im, m;
};

// Products and sums pass through step separately, so a rounding step models arithmetic without
// fused operations, while the identity leaves the terms exact.
template <class Step>
Terms TermsOf(DCplx a, DCplx b, Step step) {
  const Dyadic ar = ToDyadic(a.re), ai = ToDyadic(a.im), br = ToDyadic(b.re), bi = ToDyadic(b.im);
  return {step(step(ar * br) + step(ai * bi)), step(step(ai * br) - step(ar * bi)),
          step(step(br * br) + step(bi * bi))};
}

// The quotient with a wider exponent range: every step rounds to 53 bits but keeps its exponent,
// and each part is rounded into the range of double at the end. Div3 divides by m; the other
// forms multiply by 1 / m.
DCplx ExtendedRangeQuotient(DCplx a, DCplx b, bool byReciprocal) {
  const auto step = [](const Dyadic& x) { return Rounded(x, 53); };
  const Terms t = TermsOf(a, b, step);
  if (!byReciprocal) {
    return {ToDouble(RoundedQuotient(t.re, t.m, 53)), ToDouble(RoundedQuotient(t.im, t.m, 53))};
  }
  // This path rounds the reciprocal and then the product, where a direct quotient rounds once. The
  // last bits can differ, so the two kinds of division need separate expectations.
  const Dyadic r = RoundedQuotient(ToDyadic(1), t.m, 53);
  return {ToDouble(step(t.re * r)), ToDouble(step(t.im * r))};
}

// Each part of the exact quotient, rounded once.
DCplx RoundedExactQuotient(DCplx a, DCplx b) {
  const Terms t = TermsOf(a, b, std::identity{});
  // 2^-1074 is the smallest positive double. With that limit a subnormal quotient is rounded once,
  // not to 53 bits first and then again.
  return {ToDouble(RoundedQuotient(t.re, t.m, 53, -1074)),
          ToDouble(RoundedQuotient(t.im, t.m, 53, -1074))};
}

// Parts of either sign from 1e-320 to 1e308 (binary exponents -1063 to 1023), one in eight zero;
// every fourth element keeps to exponents -40 to 40, where the formula needs no care.
std::vector<DCplx> AnySizes(int n, unsigned seed) {
  std::mt19937_64 engine(seed);
  const auto part = [&](int lowest, int highest) {
    const std::uint64_t bits = engine();
    if (bits % 8 == 0) return 0.0;
    // One draw feeds three choices from separate bits: 0 to 2 decide on zero, 4 is the sign and 8
    // to 23 pick the exponent. From -1063 to 1023 there are 2087 exponents, so a remainder of 0 to
    // 2086 reaches both ends.
    const int exponent = lowest + static_cast<int>(bits >> 8 & 0xffff) % (highest - lowest + 1);
    const double x = std::ldexp(1 + static_cast<double>(engine() >> 12) * 0x1p-52, exponent);
    return bits & 16 ? -x : x;
  };
  std::vector<DCplx> values(n);
  for (int i = 0; i < n; ++i) {
    const int lowest = i % 4 ? -1063 : -40, highest = i % 4 ? 1023 : 40;
    // Braces evaluate from left to right, which fixes the order of the draws and so the values
    // that belong to a seed.
    values[i] = {part(lowest, highest), part(lowest, highest)};
  }
  return values;
}

// How far apart two doubles of one sign lie, in steps from one double to the next.
std::int64_t StepsApart(double x, double y) {
  // Read as integers, the bits of non-negative doubles rise by 1 from one double to the next.
  // Signs that differ, even those of 0 and -0, give INT64_MAX, which fails the limit.
  const auto size = [](double v) { return std::bit_cast<std::int64_t>(std::abs(v)); };
  return std::signbit(x) == std::signbit(y) ? std::abs(size(x) - size(y)) : INT64_MAX;
}

TEST(Division, DCplxKeepsSmallPartsBesideLargeOnes) {
  // The first pair gives about 1e200 and -1e-150: the small part is 1e300 * 1e-250 = 1e50 over
  // |b|^2 = 1e200.
  std::vector<DCplx> a = {{1e300, 0},  {1e200, 0}, {1.7e308, 1e-305}, {1e308, 1e-320}, {1e300, 0},
                          {1e-300, 0}, {1, 0}};
  std::vector<DCplx> b = {{1e100, 1e-250}, {1e100, 1e-250}, {1, 0},     {1, 0},
                          {1e20, 1e20},    {1e-20, 1e-20},  {0, 1e-200}};
  constexpr int kRandom = 6000;
  const std::vector<DCplx> moreA = AnySizes(kRandom, 1), moreB = AnySizes(kRandom, 2);
  for (int i = 0; i < kRandom; ++i) {
    if (moreB[i].re != 0 || moreB[i].im != 0) a.push_back(moreA[i]), b.push_back(moreB[i]);
  }
  const int n = static_cast<int>(a.size());

  std::vector<DCplx> byReciprocal, byDivision;
  std::int64_t worst = 0;
  for (int i = 0; i < n; ++i) {
    byReciprocal.push_back(ExtendedRangeQuotient(a[i], b[i], true));
    byDivision.push_back(ExtendedRangeQuotient(a[i], b[i], false));
    // Where the two products of a part do not cancel, the formula's six roundings or fewer leave
    // it within as many units in the last place of the exact part.
    const DCplx exact = RoundedExactQuotient(a[i], b[i]);
    const auto negative = [](double x, double y) { return std::signbit(x) != std::signbit(y); };
    // The real part adds its products, so equal signs rule out cancellation; the imaginary part
    // subtracts, so there the signs must differ. For a = b = 1 + i the imaginary part is 1 - 1 and
    // is not measured.
    if (negative(a[i].re, b[i].re) == negative(a[i].im, b[i].im)) {
      worst = std::max({worst, StepsApart(byReciprocal[i].re, exact.re),
                        StepsApart(byDivision[i].re, exact.re)});
    }
    if (negative(a[i].im, b[i].re) != negative(a[i].re, b[i].im)) {
      worst = std::max({worst, StepsApart(byReciprocal[i].im, exact.im),
                        StepsApart(byDivision[i].im, exact.im)});
    }
  }
  EXPECT_LE(worst, 6);

  std::vector<DCplx> quotients(n), inPlace = a, byScalar = a, single(n);
  EXPECT_EQ(vekzbDiv3(a.data(), b.data(), quotients.data(), n), 0);
  EXPECT_EQ(vekzbDiv2(b.data(), inPlace.data(), n), 0);
  for (int i = 0; i < n; ++i) {
    // div1 has one divisor per call, hence the length of 1.
    EXPECT_EQ(vekzbDiv1(b[i], &byScalar[i], 1), 0);
    single[i] = vekzDiv(a[i], b[i]);
  }
  EXPECT_TRUE(Same(quotients, byDivision));
  EXPECT_TRUE(Same(inPlace, byReciprocal));
  EXPECT_TRUE(Same(byScalar, byReciprocal));
  EXPECT_TRUE(Same(single, byReciprocal));
}

TEST(Division, ADivisorThatIsNotFiniteSparesItsNeighbours) {
  for (const double divisor : {kInfinity<double>, kNan<double>}) {
    kFloat.CheckNeighboursOf(divisor);
    kDouble.CheckNeighboursOf(divisor);
    kSCplx.CheckNeighboursOf(divisor);
    kDCplx.CheckNeighboursOf(divisor);
  }
}

TEST(Division, ShortsRoundToEvenAndSaturate) {
  // 2.5 goes to 2 and -3.5 to -4, the even neighbours; 32768 does not fit a short and stops at
  // 32767.
  kShort.Check(5, 2, 2);
  kShort.Check(-7, 2, -4);
  kShort.Check(-32768, -1, 32767);
  kWCplx.Check({5, 7}, {2, 0}, {2, 4});
  kWCplx.Check({-32768, -32768}, {0, 1}, {-32768, 32767});
}

TEST(Division, ZeroDivisors) {
  const std::vector<float> floats = {FLT_MAX, -FLT_MAX, -0.0f, -FLT_MAX};
  kFloat.CheckZero({2, -3, -0.0f, -kNan<float>}, floats, floats);
  kDouble.CheckZero({2, -3, 0}, {DBL_MAX, -DBL_MAX, 0}, {DBL_MAX, -DBL_MAX, 0});
  // By one value 0 / 0 stays 0, but by an array it becomes -32768.
  kShort.CheckZero({7, -7, 0}, {32767, -32768, 0}, {32767, -32768, -32768});
  // Division by one zero value clears an SCplx, whereas the array forms give each part the largest
  // float with the sign of the dividend's part. DCplx gives 0 in all forms, and WCplx gives -32768
  // by array even for positive parts.
  kSCplx.CheckZero({{-1, -2}, {1, -2}}, {{}, {}}, {{-FLT_MAX, FLT_MAX}, {FLT_MAX, -FLT_MAX}});
  kDCplx.CheckZero({{1, 2}}, {{}}, {{}});
  kWCplx.CheckZero({{1, 2}}, {{}}, {{-32768, -32768}});

  ReportRecorder reports(kFile);
  // tiny is not zero, but its square, 1e-60, lies below the smallest float, about 1.4e-45, and so
  // it counts as a zero divisor.
  SCplx tiny = {1e-30f, 0}, dst = {-1, 1};
  EXPECT_REFUSED_WITH(-9, reports, vekcbDiv2(&tiny, &dst, 1), "(Divide_by_Zero)");
  EXPECT_EQ(dst, (SCplx{-FLT_MAX, FLT_MAX}));
}

TEST(Division, Refusals) {
  const Guarded<float> f(2);
  ReportRecorder reports(kFile);
  // Pointers are tested before the length, and the length before a zero divisor.
  EXPECT_REFUSED_WITH(-10, reports, veksbDiv1(1, nullptr, 0), "dst==0");
  EXPECT_REFUSED_WITH(-11, reports, veksbDiv1(0, f, 0), "n<=0");
  EXPECT_REFUSED_WITH(-10, reports, vekzbDiv2(nullptr, nullptr, 0), "(DCplx*)src==0");
  EXPECT_REFUSED_WITH(-10, reports, vekwbDiv3(nullptr, nullptr, nullptr, 0), "(short*)srcA==0");
  EXPECT_REFUSED_WITH(-10, reports, veksbDiv3(f, nullptr, f, 1), "(float*)srcB==0");
  EXPECT_REFUSED_WITH(-11, reports, veksbDiv3(f, f, f, -1), "n<=0");
  EXPECT_TRUE(f.Untouched());
}

}  // namespace
}  // namespace vek::test
