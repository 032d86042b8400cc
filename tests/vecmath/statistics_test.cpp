/*
 * Checks sums, means, standard deviations and extrema against plain references, over many lengths
 * and placements and then at the limits of the types. Of runs a function on a list of values, and
 * Returning wraps one that has a status and a result pointer, so that the same checker serves real
 * and complex types. Whole-number inputs keep the reference sums exact, which allows comparing for
 * equality. Refused calls are checked last, for their return value, their report and outputs left
 * alone.
 */
#include <numeric>

#include "support/harness.h"

namespace vek::test {
namespace {

constexpr VekScaleMode kFixedSaturate = VEK_FIXED_SCALE | VEK_SATURATE;

// Calls a function of an array on a list of values.
template <class R, class T, class... Extra>
R Of(R (*function)(const T*, int, Extra...), const std::vector<std::type_identity_t<T>>& values,
     std::type_identity_t<Extra>... extra) {
  // std::type_identity_t keeps the values out of deduction, so the function alone sets T and
  // callers can pass a braced list.
  return function(values.data(), static_cast<int>(values.size()), extra...);
}

// ---- Sums and means ----

// Gives a function with a result pointer the form of one that returns its result.
template <class T, class R, class... Extra>
auto Returning(VekStatus (*function)(const T*, int, R*, Extra...),
               std::type_identity_t<Extra>... extra) {
  // Captures by copy, because the lambda is used after this call has ended.
  return [=](const T* src, int n) {
    R result = {};
    EXPECT_EQ(function(src, n, &result, extra...), VEK_STATUS_NO_ERROR);
    return result;
  };
}

template <class T>
void CheckSumAndMean(auto sum, auto mean) {
  const auto test = [&](int n, Placement placement) {
    // Whole numbers whose sums are exact in every order.
    std::vector<T> values;
    for (const WCplx z : Noise<WCplx>(n, 1, std::integral<Scalar<T>> ? 32767 : 1000)) {
      values.push_back(FromExact<T>(ToExact(z)));
    }
    const Guarded src(values, placement);
    Exact total = 0;
    for (const T x : values) total += ToExact(x);
    EXPECT_EQ(ToExact(sum(src, n)), total);
    // The reference follows how each mean is rounded: floating complex ones multiply by 1.0 / n
    // and the others divide. The two can differ in the last bit, as 49 * (1.0 / 49) is just under
    // 1 in double.
    EXPECT_EQ(mean(src, n),
              FromExact<T>(Complex<T> && !std::integral<Scalar<T>> ? total * (1.0 / n)
                                                                   : total / (1.0 * n)));
  };
  ForEachLayout(test);
  // Reaches past two blocks of 32768 floats: 65549 is 2 * 32768 + 13, and 32775 complex elements
  // hold 65550 numbers.
  ForEachLayout({Complex<T> ? 32775 : 65549}, test);
}

TEST(SumAndMean, EveryTypeAndLayout) {
  CheckSumAndMean<float>(veksSum, veksMean);
  CheckSumAndMean<double>(vekdSum, vekdMean);
  CheckSumAndMean<SCplx>(Returning(vekcSum), Returning(vekcMean));
  CheckSumAndMean<DCplx>(Returning(vekzSum), Returning(vekzMean));
  CheckSumAndMean<short>([](const short* x, int n) { return vekwSum(x, n, VEK_WRAP, nullptr); },
                         vekwMean);
  CheckSumAndMean<WCplx>(Returning(vekvSum, VEK_WRAP, nullptr), Returning(vekvMean));
}

TEST(SumAndMean, FloatBlocksAreAddedInDouble) {
  // A 1 that is added to 2^24 is lost: within the first block, but not in the second.
  std::vector<float> values(2 * 32768);
  values[0] = 0x1p24f;
  // The first block stays at 2^24, since 2^24 + 1 is not a float, and the second gives 2, which
  // the double total keeps. Adding everything in double would reach 2^24 + 3 and round to 2^24 +
  // 4, so the result tells the two ways apart.
  values[16] = values[32768] = values[32768 + 16] = 1;
  EXPECT_EQ(veksSum(Guarded(values, {.atStart = true}), 2 * 32768), 0x1p24f + 2);
}

TEST(SumAndMean, DoublesOverflowOnlyIfTheResultDoes) {
  EXPECT_EQ(Of(vekdSum, {1e308, -1e308, 1e308, -1e308, 1e308}), 1e308);
  // A plain running total reaches 2e308 here, which is infinity, although the final sum is in
  // range.
  EXPECT_EQ(Of(vekdSum, {1e308, 1e308, -1e308}), 1e308);
  EXPECT_EQ(Of(vekdSum, {1e308, 1e308}), kInfinity<double>);
  EXPECT_EQ(Of(vekdMean, {1e308, 1e308}), 1e308);
  // The part that is in range keeps its digits.
  const DCplx z[] = {{1e-320, 1e308}, {1e-320, 1e308}};
  EXPECT_EQ(Returning(vekzMean)(z, 2), z[0]);
}

TEST(SumAndMean, ShortSumsUnderAScaleMode) {
  struct Case {
    short value;
    int n;
    VekScaleMode mode;
    int factor, sum, factorAfter = factor;
  };
  // 32767 * 70000 = 2293690000 wraps to -2001277296, and halved once it fits as 1146845000. -32768
  // * 65536 is exactly -2^31 and needs no scaling. A negative factor multiplies: -5 * 2^30 wraps
  // to -2^30, and with -32 nothing is left in the low 32 bits.
  const Case cases[] = {
      {32767, 70000, VEK_WRAP, 5, -2001277296},
      {32767, 70000, VEK_SATURATE, 5, INT32_MAX},
      {32767, 70000, VEK_AUTO_SCALE, 5, 1146845000, 1},
      {-32768, 65536, VEK_AUTO_SCALE, 5, INT32_MIN, 0},
      {-32768, 300000, VEK_AUTO_SCALE, 5, -1228800000, 3},
      {-32767, 70001, VEK_AUTO_SCALE, 5, -1146861384, 1},  // Rounds down,
      {-32767, 70001, VEK_FIXED_SCALE, 1, -1146861383},    // and toward zero.
      {32767, 70000, kFixedSaturate, -1, INT32_MAX},
      {-5, 1, VEK_FIXED_SCALE, INT32_MAX, 0},
      {-5, 1, kFixedSaturate | 8, -3, -40},
      {-5, 1, VEK_FIXED_SCALE, -30, -0x40000000},
      {-5, 1, VEK_FIXED_SCALE, -32, 0},
      {-5, 1, kFixedSaturate, INT32_MIN, INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    int factor = c.factor;
    EXPECT_EQ(Of(vekwSum, std::vector(c.n, c.value), c.mode, &factor), c.sum);
    EXPECT_EQ(factor, c.factorAfter);
  }

  // Either part sets the common factor.
  int factor = 0;
  ICplx sum;
  // The real sum 70000 would fit as it is, but the imaginary -2293760000 needs one halving, so
  // both are halved.
  EXPECT_EQ(Of(vekvSum, std::vector(70000, WCplx{1, -32768}), &sum, VEK_AUTO_SCALE, &factor), 0);
  EXPECT_EQ(sum, (ICplx{35000, -1146880000}));
  factor = 2;
  EXPECT_EQ(Of(vekvSum, {{-7, 9}}, &sum, VEK_FIXED_SCALE, &factor), 0);
  EXPECT_EQ(sum, (ICplx{-1, 2}));
}

// ---- Standard deviation ----

template <class T>
double DeviationOf(const std::vector<T>& values) {
  // Needs at least two values, as one alone would divide 0 by 0. The start value 0.0 makes
  // std::accumulate add in double for floats and shorts too.
  const double n = values.size(), mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
  double squares = 0;
  for (const T x : values) squares += (x - mean) * (x - mean);
  return std::sqrt(squares / (n - 1));
}

TEST(StdDev, EveryTypeAndLayout) {
  ForEachLayout([](int count, Placement placement) {
    // One more than the layout's length, because a single element is refused.
    const int n = count + 1;
    const Guarded s(Noise<float>(n), placement);
    const Guarded d(Noise<double>(n), placement);
    const Guarded w(Noise<short>(n), placement);
    EXPECT_FLOAT_EQ(veksStdDev(s, n), DeviationOf(s.Values()));
    EXPECT_NEAR(vekdStdDev(d, n), DeviationOf(d.Values()), 1e-14);
    EXPECT_EQ(vekwStdDev(w, n, VEK_SATURATE, nullptr), Narrowed(DeviationOf(w.Values()), 0, true));
  });
}

TEST(StdDev, ALargeMeanDoesNotCancel) {
  EXPECT_EQ(Of(veksStdDev, std::vector(1024, 1000.1f)), 0);
  EXPECT_EQ(Of(vekdStdDev, std::vector(1023, 1e300)), 0);
  // Only the differences of 1 count: 4 / (5 - 1) = 1. Squares of the values themselves, about 4e8
  // in float and 1e18 in double, are too large to keep their last units.
  EXPECT_EQ(Of(veksStdDev, {19999, 20001, 19999, 20001, 20000}), 1);
  EXPECT_EQ(Of(vekdStdDev, {1e9 - 1, 1e9 + 1, 1e9 - 1, 1e9 + 1, 1e9}), 1);
}

TEST(StdDev, TheWholeRange) {
  // The mean is 0 and the squares add up to 4 * x^2, so dividing by 4 leaves x. Plain squaring
  // would overflow at 1.5e308 and give 0 at 1e-300.
  for (const double x : {1.5e308, 1e154, 1e135, 1e-135, 1e-160, 1e-300, 5e-324}) {
    EXPECT_DOUBLE_EQ(Of(vekdStdDev, {x, -x, x, -x, 0}), x);
  }
  for (const float x : {3e38f, 1e-44f}) EXPECT_FLOAT_EQ(Of(veksStdDev, {x, -x, x, -x, 0}), x);
  EXPECT_TRUE(std::isnan(Of(vekdStdDev, {1, kInfinity<double>})));
  EXPECT_TRUE(std::isnan(Of(veksStdDev, {1, -kNan<float>})));
}

TEST(StdDev, ShortsUnderAScaleMode) {
  const std::vector<short> extremes = {-32768, 32767};  // 46340.24
  // Wrapping gives 46340 - 65536 = -19196, and a factor of 2 gives 46340.24 / 4 = 11585. With -16
  // the whole part moves out of the low 16 bits, which leaves the fraction, 0.2429 * 65536 =
  // 15919.
  for (const auto& [mode, factor, expected] : {std::tuple{VEK_WRAP, 1, -19196},
                                               {VEK_SATURATE, 1, 32767},
                                               {VEK_FIXED_SCALE, 2, 11585},
                                               {VEK_FIXED_SCALE, -16, 15919},
                                               {VEK_FIXED_SCALE, -17, 0},
                                               {VEK_FIXED_SCALE, INT32_MAX, 0},
                                               {kFixedSaturate, INT32_MIN, 32767}}) {
    int scaleFactor = factor;
    EXPECT_EQ(Of(vekwStdDev, extremes, mode, &scaleFactor), expected) << mode << ' ' << factor;
  }
  // A null factor counts as 0 here, whereas vekwSum refuses one in a fixed mode.
  EXPECT_EQ(Of(vekwStdDev, extremes, VEK_FIXED_SCALE, nullptr), -19196);
  int factor = 7;
  EXPECT_EQ(Of(vekwStdDev, extremes, VEK_AUTO_SCALE | VEK_FIXED_SCALE, &factor), 23170);
  EXPECT_EQ(factor, 1);
  EXPECT_EQ(Of(vekwStdDev, {-32767, 0, 32767}, VEK_AUTO_SCALE, &factor), 32767);
  EXPECT_EQ(factor, 0);

  // One step among the largest squares shows that the sums are exact: the deviation is 1000 /
  // sqrt(n).
  std::vector<short> loud(1 << 18, -32768);
  loud[5] = -32768 + 1000;
  // The root of 2^18 is 512, so the deviation is 1000 / 512 = 1.95, and the factor -9 multiplies
  // it by 512 again.
  factor = -9;
  EXPECT_EQ(Of(vekwStdDev, loud, VEK_FIXED_SCALE, &factor), 1000);
}

// ---- Extrema ----

template <class T>
void CheckExtreme(T (*plain)(const T*, int), T (*withIndex)(const T*, int, int*), int sign) {
  const auto test = [&](int n, Placement placement) {
    // All on the losing side of zero, so that padding would show.
    std::vector values = Noise<T>(n, 1, 100);
    // A maximum comes with sign 1, which puts the values at -400 to -200, below the extreme of
    // -100. A minimum comes with -1, which mirrors this.
    for (T& x : values) x = static_cast<T>(x - 300 * sign);
    const Guarded vec(values, placement);
    const auto extreme = static_cast<T>(-100 * sign);
    // From the end down, which leaves later occurrences behind.
    for (int at = n - 1; at >= 0; at -= 1 + at / 48) {
      vec[at] = extreme;
      int index = -1;
      ASSERT_EQ(withIndex(vec, n, &index), extreme);
      // Copies of the extreme already stand at later places, so the index must be that of the
      // first one.
      ASSERT_EQ(index, at);
    }
    // Restores the values, because a place that the function skips shows only if the extreme
    // stands nowhere else.
    std::ranges::copy(values, vec.begin());
    for (int at = n - 1; at >= 0; at -= 1 + at / 48) {
      vec[at] = extreme;
      ASSERT_EQ(plain(vec, n), extreme);
      ASSERT_EQ(withIndex(vec, n, nullptr), extreme);
      vec[at] = values[at];
    }
  };
  ForEachLayout(test);
  ForEachLayout({257, 600}, test);
}

TEST(Extrema, EveryTypeAndPlace) {
  CheckExtreme(veksMax, veksMaxExt, 1);
  CheckExtreme(veksMin, veksMinExt, -1);
  CheckExtreme(vekdMax, vekdMaxExt, 1);
  CheckExtreme(vekdMin, vekdMinExt, -1);
  CheckExtreme(vekwMax, vekwMaxExt, 1);
  CheckExtreme(vekwMin, vekwMinExt, -1);
}

TEST(Extrema, IndexesBeyond16And24Bits) {
  // 2^24 + 1 is not a float, so an index kept in one would come out as 2^24. Likewise 66000 would
  // wrap to 464 in 16 bits.
  constexpr int kPlace = (1 << 24) + 1;
  int index = 0;
  std::vector<float> floats(kPlace + 8);
  floats[kPlace] = 1;
  EXPECT_EQ(Of(veksMaxExt, floats, &index), 1);
  EXPECT_EQ(index, kPlace);

  std::vector<short> shorts(70000, 32767);
  shorts[66000] = -32768;
  EXPECT_EQ(Of(vekwMinExt, shorts, &index), -32768);
  EXPECT_EQ(index, 66000);
}

TEST(Extrema, NansAtEveryPlace) {
  constexpr int kLen = 37, kLeast = 5, kMost = 18;
  for (int at = 0; at < kLen; ++at) {
    if (at == kLeast || at == kMost) continue;
    SCOPED_TRACE(at);
    std::vector<double> d(kLen, 3);
    d[kLeast] = 1;
    d[kMost] = 5;
    d[at] = kNan<double>;
    const std::vector<float> s(d.begin(), d.end());
    std::vector<int> indexes(4);
    const double least[] = {Of(veksMin, s), Of(veksMinExt, s, &indexes[0]),
                            Of(vekdMinExt, d, &indexes[1])};
    const double most[] = {Of(veksMax, s), Of(veksMaxExt, s, &indexes[2]),
                           Of(vekdMaxExt, d, &indexes[3])};
    // A NaN in the first place stays the result, with index 0, while a later one is passed over.
    // Starting from the first element and replacing it only when a comparison holds gives just
    // this.
    for (const double x : least) EXPECT_TRUE(at ? x == 1 : std::isnan(x));
    for (const double x : most) EXPECT_TRUE(at ? x == 5 : std::isnan(x));
    EXPECT_EQ(indexes, (at ? std::vector{kLeast, kLeast, kMost, kMost} : std::vector(4, 0)));

    // The plain double forms put a NaN beyond the infinity of its sign.
    EXPECT_TRUE(std::isnan(Of(vekdMaxExt, d, nullptr)));
    // With a positive NaN the minimum is still 1, and with a negative one the maximum is still 5.
    // Without an index pointer vekdMaxExt follows the same rule, though with one it passed over
    // later NaNs above.
    EXPECT_EQ(Of(vekdMin, d), 1);
    d[at] = -kNan<double>;
    EXPECT_TRUE(std::isnan(Of(vekdMin, d)));
    EXPECT_EQ(Of(vekdMax, d), 5);
  }
}

TEST(Extrema, Zeros) {
  EXPECT_FALSE(std::signbit(Of(vekdMax, {-0.0, -1, 0.0, -2})));
  EXPECT_TRUE(std::signbit(Of(vekdMin, {0.0, -0.0})));
  for (const float zero : {0.0f, -0.0f}) {
    // The float maximum and the indexed double minimum keep the first of two zeros, whatever its
    // sign, while the plain double forms above rank -0.0 below 0.0.
    EXPECT_EQ(std::signbit(Of(veksMax, {-1, -1, -1, zero, -zero})), std::signbit(zero));
    int index = 0;
    EXPECT_EQ(std::signbit(Of(vekdMinExt, {1, zero, -zero}, &index)), std::signbit(zero));
    EXPECT_EQ(index, 1);
  }
}

TEST(Statistics, Refusals) {
  const float s = 1;
  const double d = 1;
  const short w[] = {1, 2};
  SCplx c = {1, 1};
  DCplx z = {1, 1};
  WCplx v = {1, 1};
  ICplx j = {1, 1};
  int untouched = 7;

  ReportRecorder reports("vekvec");
  // The first argument is the value that the refused call must return. Where two arguments are
  // wrong, the message fixes the order of the checks, here the length before the array.
  EXPECT_REFUSED_WITH(0, reports, veksMean(nullptr, 0), "len<=0");
  EXPECT_REFUSED_WITH(0, reports, vekwMean(nullptr, 1), "vec==0");
  EXPECT_REFUSED_WITH(-5, reports, vekzMean(&z, -1, &z), "len<=0");
  EXPECT_REFUSED_WITH(-5, reports, vekvMean(nullptr, 1, nullptr), "vec==0");
  EXPECT_REFUSED_WITH(-5, reports, vekcMean(&c, 1, nullptr), "mean==0");
  EXPECT_REFUSED_WITH(0, reports, veksStdDev(&s, 0), "len<=0");
  EXPECT_REFUSED_WITH(0, reports, vekdStdDev(nullptr, 1), "vec==0");
  EXPECT_REFUSED_WITH(-1, reports, vekdStdDev(&d, 1), "len<2");
  EXPECT_REFUSED_WITH(-1, reports, vekwStdDev(w, 0, 4, &untouched), "len<=0");
  EXPECT_REFUSED_WITH(-1, reports, vekwStdDev(w, 1, 4, nullptr), "len<2");
  EXPECT_REFUSED_WITH(0, reports, vekwStdDev(w, 2, 4, nullptr), "scaleFactor==0");
  EXPECT_REFUSED_WITH(0, reports, vekdMax(&d, 0), "len<=0");
  EXPECT_REFUSED_WITH(0, reports, vekwMin(nullptr, 1), "vec==0");

  ReportRecorder withIndex("vekvece");
  EXPECT_REFUSED_WITH(0, withIndex, veksMinExt(nullptr, 0, &untouched), "len<=0");
  EXPECT_REFUSED_WITH(0, withIndex, vekwMaxExt(nullptr, 1, nullptr), "vec==0");

  ReportRecorder sums("veknorm");
  EXPECT_REFUSED_WITH(0, sums, veksSum(nullptr, 0), "n<=0");
  EXPECT_REFUSED_WITH(-5, sums, vekzSum(nullptr, 1, nullptr), "src==0");
  EXPECT_REFUSED_WITH(-5, sums, vekcSum(&c, 1, nullptr), "sum==0");
  EXPECT_REFUSED_WITH(0, sums, vekwSum(nullptr, 1, 6, nullptr), "src==0");
  // Mode 6 joins the fixed and automatic bits. The sums refuse that, while vekwStdDev lets the
  // automatic mode win.
  EXPECT_REFUSED_WITH(0, sums, vekwSum(w, 1, 6, &untouched),
                      "scaleMode & VEK_FIXED_SCALE && scaleMode & VEK_AUTO_SCALE");
  EXPECT_REFUSED_WITH(0, sums, vekwSum(w, 1, 3, nullptr),
                      "scaleMode & VEK_FIXED_SCALE && (scaleFactor==NULL)");
  EXPECT_REFUSED_WITH(-5, sums, vekvSum(&v, 1, nullptr, 6, nullptr), "sum==0");
  EXPECT_REFUSED_WITH(-5, sums, vekvSum(&v, 1, &j, 4, nullptr),
                      "scaleMode & VEK_AUTO_SCALE && scaleFactor==NULL");

  // Refused calls were given these as outputs and must leave them alone.
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(z, (DCplx{1, 1}));
  EXPECT_EQ(j, (ICplx{1, 1}));
}

}  // namespace
}  // namespace vek::test
