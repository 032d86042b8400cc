/*
 * Checks the window functions of four element types against the formulas of TaperValue. Constant
 * tables hold the functions, and ForEachFamily passes each table to a generic callable, so a test
 * body is written once. CheckFormula multiplies noise by the expected weights and compares the
 * in-place and the copying form with the products. The other tests fix details that a tolerance
 * would hide, such as the float recurrence of short windows, zero ends, special Kaiser parameters
 * and error reports.
 */
#include "generators/window_family.h"

namespace vek::test {
namespace {

using enum Taper;

// The order must follow the members of WindowFamily: the entries without a parameter share one
// type, so swapping two of them would still compile. The numbers are the first reported lines of
// the in-place and the copying function.
const WindowFamily<float> kFloat = {'s',
                                    {veksWinBartlett, veksWinBartlett2, 239, 200},
                                    {veksWinHann, veksWinHann2, 333, 316},
                                    {veksWinHamming, veksWinHamming2, 440, 447},
                                    {veksWinBlackman, veksWinBlackman2, 553, 588},
                                    {veksWinBlackmanStd, veksWinBlackmanStd2},
                                    {veksWinBlackmanOpt, veksWinBlackmanOpt2},
                                    {veksWinKaiser, veksWinKaiser2, 657, 723}};

const WindowFamily<double> kDouble = {'d',
                                      {vekdWinBartlett, vekdWinBartlett2, 288, 260},
                                      {vekdWinHann, vekdWinHann2, 391, 387},
                                      {vekdWinHamming, vekdWinHamming2, 501, 525},
                                      {vekdWinBlackman, vekdWinBlackman2, 611, 659},
                                      {vekdWinBlackmanStd, vekdWinBlackmanStd2},
                                      {vekdWinBlackmanOpt, vekdWinBlackmanOpt2},
                                      {vekdWinKaiser, vekdWinKaiser2, 684, 755}};

const WindowFamily<SCplx> kSCplx = {'c',
                                    {vekcWinBartlett, vekcWinBartlett2, 263, 229},
                                    {vekcWinHann, vekcWinHann2, 361, 351},
                                    {vekcWinHamming, vekcWinHamming2, 469, 482},
                                    {vekcWinBlackman, vekcWinBlackman2, 581, 622},
                                    {vekcWinBlackmanStd, vekcWinBlackmanStd2},
                                    {vekcWinBlackmanOpt, vekcWinBlackmanOpt2},
                                    {vekcWinKaiser, vekcWinKaiser2, 710, 788}};

const WindowFamily<DCplx> kDCplx = {'z',
                                    {vekzWinBartlett, vekzWinBartlett2, 307, 284},
                                    {vekzWinHann, vekzWinHann2, 412, 413},
                                    {vekzWinHamming, vekzWinHamming2, 523, 552},
                                    {vekzWinBlackman, vekzWinBlackman2, 632, 685},
                                    {vekzWinBlackmanStd, vekzWinBlackmanStd2},
                                    {vekzWinBlackmanOpt, vekzWinBlackmanOpt2},
                                    {vekzWinKaiser, vekzWinKaiser2, 740, 823}};

// The tables have different types, so test must be callable with each of them, as a generic lambda
// is.
void ForEachFamily(auto test) {
  test(kFloat);
  test(kDouble);
  test(kSCplx);
  test(kDCplx);
}

template <class T>
void CheckFormula(const WindowFamily<T>& family, Taper taper, int n, double parameter,
                  double tolerance, double relative = 0, Placement placement = {}) {
  const std::vector input = Noise<T>(n);
  std::vector expected = ToExacts(input);
  // The weights are applied to a more exact copy of the input, so that rounding in the expectation
  // stays out of the comparison.
  for (int k = 0; k < n; ++k) expected[k] *= TaperValue(taper, k, n, parameter);
  for (const bool inPlace : {true, false}) {
    const std::vector output = family.Apply(taper, inPlace, input, parameter, placement);
    EXPECT_TRUE(Near(output, expected, tolerance, relative))
        << family.letter << " window " << static_cast<int>(taper);
    // An odd length has a middle element of weight 1, which must come through unchanged and not
    // just within the tolerance: output[2] for n = 5.
    EXPECT_TRUE(n % 2 == 0 || output[n / 2] == input[n / 2]);
  }
}

TEST(Window, EveryLayout) {
  ForEachLayout({3, 4, 5, 6, 7, 8, 9, 11, 14, 16, 17, 23}, [](int n, Placement placement) {
    ForEachFamily([=]<class T>(const WindowFamily<T>& family) {
      const double tolerance = std::same_as<Scalar<T>, float> ? 2e-6 : 1e-14;
      for (const Taper taper : {kBartlett, kHann, kHamming, kBlackman}) {
        CheckFormula(family, taper, n, -0.375, tolerance, 0, placement);
      }
      // Kaiser weights get a relative tolerance because they become small at the ends: for n = 23
      // the Bessel argument is 8.25 and the end weight about 1/540. The negative parameter must
      // act like a positive one.
      CheckFormula(family, kKaiser, n, -0.75, 0, 1e-6, placement);
    });
  });
}

TEST(Window, LongWindowsKeepTheirAccuracy) {
  ForEachFamily([]<class T>(const WindowFamily<T>& family) {
    constexpr bool kSingle = std::same_as<Scalar<T>, float>;
    for (const Taper taper : {kHann, kHamming, kBlackman}) {
      // At 510 elements the single-precision windows still use the recurrence seeded with floats,
      // hence the wide tolerance. At 1001 they are past that length.
      CheckFormula(family, taper, 510, -0.25, kSingle ? 5e-4 : 1.3e-12);
      CheckFormula(family, taper, 1001, -0.25, kSingle ? 1e-7 : 1.3e-12);
    }
    CheckFormula(family, kHann, 10'000, 0, kSingle ? 1e-7 : 1.2e-10);
    CheckFormula(family, kBartlett, 1006, 0, kSingle ? 4e-6 : 1e-13);
    // The middle is 64 steps from the ends, so the Bessel arguments are 32 and 304, close below
    // the limits of 38 and 308 that the refusals test uses.
    CheckFormula(family, kKaiser, 129, kSingle ? 0.5 : 4.75, 0, 1e-6);
    CheckFormula(family, kKaiser, 303, 0.125, 0, 1e-6);
  });
}

// The first half of a cosine window in single precision, from a recurrence that starts from floats.
std::vector<float> FloatSeededHalf(Taper taper, int n, float alpha) {
  const double c = std::cos(2 * std::numbers::pi / (n - 1)), size = taper == kHamming ? 0.46 : 0.5;
  const float twoCos = static_cast<float>(2 * c);
  // Starts a[k] = size * cos(k * step) at k = 0, with k = -1 as its predecessor. Only the seeds
  // and twoCos are rounded to float; the recurrence itself runs in double, and the result depends
  // on exactly this mix.
  double now = static_cast<float>(size), before = static_cast<float>(size * c);
  std::vector<float> half(n / 2);
  for (float& w : half) {
    const auto a = static_cast<float>(now);
    // The Blackman formula with cos(2x) replaced by 8 * a * a - 1, where a = 0.5 * cos(x). For
    // alpha = -0.25 the first weight is 0.25 - 0.5 + 0.25 = 0.
    w = taper == kBlackman ? (alpha + 0.5f - a) + a * a * (-4 * alpha)
                           : (taper == kHann ? 0.5f : 0.54f) - a;
    before = std::exchange(now, twoCos * now - before);
  }
  return half;
}

TEST(Window, FloatWindowsStartFromFloatsUpToALength) {
  for (const Taper taper : {kHann, kHamming, kBlackman}) {
    for (const bool inPlace : {true, false}) {
      const int limit = inPlace && taper != kBlackman ? 640 : 512;
      for (const int n : {limit, limit + 1}) {
        // An input of ones makes the output the window itself. At the limit its first half must
        // equal the model bit for bit, and one element more must give a different result.
        std::vector output = kFloat.Apply(taper, inPlace, std::vector(n, 1.0f), -0.25);
        output.resize(n / 2);
        EXPECT_EQ(output == FloatSeededHalf(taper, n, -0.25f), n == limit) << n;
      }
    }
  }
}

TEST(Window, OnlyThreeElementsStoreZeroEnds) {
  const double inf = kInfinity<double>;
  for (const Taper taper : {kBartlett, kHann, kBlackman}) {
    // With three elements the ends are stored as zero, so even infinity disappears. With four they
    // are multiplied, and infinity times zero gives NaN.
    EXPECT_TRUE(Same(kDouble.Apply(taper, false, {inf, 2, -1}), {0, 2, 0}));
    EXPECT_TRUE(std::isnan(kDouble.Apply(taper, true, {inf, 1, 1, 1})[0]));
  }
  // Hamming ends are not zero: 0.54 - 0.46 = 0.08, with the sign of the input.
  EXPECT_TRUE(Same(kFloat.Apply(kHamming, true, {1, 2, -1}), {0.08f, 2, -0.08f}));
}

TEST(Window, KaiserWithZeroOrNanBeta) {
  const std::vector input = Noise<double>(5);
  // A zero beta makes each weight I0(0) / I0(0) = 1.
  EXPECT_TRUE(Same(kDouble.Apply(kKaiser, true, input, 0), input));
  // The copying form accepts a NaN beta, which CheckRefusals expects the in-place form to refuse.
  // NaN reaches four of the five elements, and the middle one is left as it was.
  const std::vector output = kDouble.Apply(kKaiser, false, input, kNan<double>);
  EXPECT_EQ(std::ranges::count_if(output, [](double x) { return std::isnan(x); }), 4);
  EXPECT_EQ(output[2], input[2]);
}

TEST(Window, DerivedAlphas) {
  ForEachFamily([](const auto& family) { family.CheckDerivedAlphas(); });
}

TEST(Window, Refusals) {
  ForEachFamily([]<class T>(const WindowFamily<T>& family) {
    family.CheckRefusals("vekwin", "vekwin2", std::same_as<Scalar<T>, float> ? 38 : 308);
  });
}

}  // namespace
}  // namespace vek::test
