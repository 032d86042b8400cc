/*
 * Checks functions that raise or lower array elements to a threshold, and functions that invert
 * elements while limiting the size of the result. The checkers work out the expected value in
 * scalar arithmetic and compare it with what a UnaryForms pair returns, after the pair has
 * compared its in-place form with its two-array form. The tests feed them noise of many layouts
 * and magnitudes, then pin signed zeros, NaNs, reports and refusals with literal results. Where
 * the two forms differ by rule, as for double zeros and NaNs, the functions are called directly.
 */
#include <xmmintrin.h>

#include <cfloat>

#include "vecmath/unary_forms.h"

namespace vek::test {
namespace {

constexpr char kFile[] = "vekvec";

// The deduction guide reads the element type and the extra arguments, here thresh and relOp, off
// the two function pointers, so two forms with different signatures do not compile as a pair.
const UnaryForms kFloat{veksbThresh1, veksbThresh2};
const UnaryForms kDouble{vekdbThresh1, vekdbThresh2};
const UnaryForms kSCplx{vekcbThresh1, vekcbThresh2};
const UnaryForms kDCplx{vekzbThresh1, vekzbThresh2};
const UnaryForms kShort{vekwbThresh1, vekwbThresh2};
const UnaryForms kWCplx{vekvbThresh1, vekvbThresh2};
const UnaryForms kFloatInverse{veksbInvThresh1, veksbInvThresh2};
const UnaryForms kDoubleInverse{vekdbInvThresh1, vekdbInvThresh2};
const UnaryForms kSCplxInverse{vekcbInvThresh1, vekcbInvThresh2};
const UnaryForms kDCplxInverse{vekzbInvThresh1, vekzbInvThresh2};

constexpr float kInf = kInfinity<float>, kNotANumber = kNan<float>;

template <class T>
void CheckReal(UnaryForms<T, T, int> thresh, const std::vector<T>& x, T t, Placement at) {
  // VEK_LT replaces what lies below t, hence the max, and the bare 7 is taken as an upper limit.
  // With t = 0.25, an element 0.1 becomes 0.25 in the first check and stays 0.1 in the second.
  EXPECT_TRUE(Same(thresh(x, t, VEK_LT, at), Each(x, [=](T a) { return std::max(a, t); })));
  EXPECT_TRUE(Same(thresh(x, t, 7, at), Each(x, [=](T a) { return std::min(a, t); })));
}

// For elements that are not zero. Those on the right side must not change at all.
template <class T>
void CheckComplex(UnaryForms<T, Scalar<T>, int> thresh, const std::vector<T>& x, Scalar<T> t,
                  Placement at = {}) {
  for (const int relOp : {VEK_LT, VEK_GT}) {
    const std::vector results = thresh(x, t, relOp, at);
    const auto agree = [=](T result, T element) {
      const Exact z = ToExact(element);
      if ((std::abs(z) < t) == (relOp == VEK_GT)) return result == element;
      // Dividing by t leaves two directions of length 1, so one bound serves a t of 1e-36 as well
      // as 1e36. A zero element would make z / |z| a NaN and fail here.
      return std::abs(ToExact(result) / double{t} - z / std::abs(z)) <=
             3 * std::numeric_limits<Scalar<T>>::epsilon();
    };
    EXPECT_TRUE(Compare(results, x, agree)) << t << ", " << relOp;
  }
}

// The expected value is 1 / z with its size held to at most 1 / t. For 3 + 4i and t = 10 that is
// (0.6 - 0.8i) / 10 = 0.06 - 0.08i; with t = 0 it is the plain inverse, 0.12 - 0.16i.
template <class T>
void CheckInverse(UnaryForms<T, Scalar<T>> inverse, const std::vector<T>& x, Scalar<T> t,
                  Placement at = {}) {
  const auto invert = [=](T element) {
    const Exact z = ToExact(element);
    // Two divisions by a size replace one by its square, which would overflow for sizes above
    // about 1.4e154.
    return std::conj(z) / std::abs(z) / std::max<double>(std::abs(z), t);
  };
  EXPECT_TRUE(
      Near(inverse(x, t, at), Each(x, invert), 0, 3 * std::numeric_limits<Scalar<T>>::epsilon()))
      << t;
}

// Each part p becomes p * t / |z|, rounded toward zero or away from it.
void CheckWCplx(const std::vector<WCplx>& x, short t, Placement at = {}) {
  for (const int relOp : {VEK_LT, 2}) {
    const auto limit = [=](WCplx z) {
      const double size = std::sqrt(std::norm(ToExact(z)));
      // A size equal to t leaves z alone in both directions. That includes zero under an upper
      // limit, so the next line meets a zero only when raising.
      if (relOp ? size <= t : size >= t) return z;
      if (size == 0) return WCplx{t, 0};
      const auto part = [=](int p) {
        const double exact = std::abs(p) * t / size;
        // Rounding up keeps a raised element at or above t, and rounding down keeps a lowered one
        // at or below it. {1, 2} raised to 10 has size 2.236, so 4.47 and 8.94 become {5, 9}.
        return static_cast<short>(std::copysign(relOp ? std::floor(exact) : std::ceil(exact), p));
      };
      return WCplx{part(z.re), part(z.im)};
    };
    EXPECT_TRUE(Same(kWCplx(x, t, relOp, at), Each(x, limit))) << t << ", " << relOp;
  }
}

TEST(Threshold, EveryLayout) {
  ForEachLayout([](int n, Placement at) {
    const int sign = n % 2 ? 1 : -1;
    CheckReal<float>(kFloat, Noise<float>(n, n), sign * 0.25f, at);
    CheckReal<double>(kDouble, Noise<double>(n, n), sign * 0.25, at);
    CheckReal<short>(kShort, Noise<short>(n, n), sign * 9000, at);
    CheckComplex(kSCplx, Noise<SCplx>(n, n), 0.7f, at);
    CheckComplex(kDCplx, Noise<DCplx>(n, n), 0.7, at);
    CheckWCplx(Noise<WCplx>(n, n), 25000, at);
    const float t = n % 3 ? 0.5f : 0;
    CheckInverse(kFloatInverse, Noise<float>(n, n), t, at);
    CheckInverse(kDoubleInverse, Noise<double>(n, n), t, at);
    CheckInverse(kSCplxInverse, Noise<SCplx>(n, n), t, at);
    CheckInverse(kDCplxInverse, Noise<DCplx>(n, n), t, at);
  });
}

TEST(Threshold, NansAndZerosOfReals) {
  EXPECT_TRUE(Same(kFloat({-0.0f, kNotANumber}, 0, VEK_GT), {0, 0}));
  EXPECT_TRUE(Same(kFloat({0, kNotANumber}, -0.0f, VEK_LT), {-0.0f, -0.0f}));

  constexpr double kUp = kNan<double>, kDown = -kUp;
  const struct {
    double thresh;
    int relOp;
    std::vector<double> inPlace, fromSource;
  } cases[] = {{0, VEK_LT, {0, 0, kUp, 0}, {-0.0, 0, 0, 0}},
               {0, VEK_GT, {-0.0, 0, 0, kDown}, {-0.0, 0, kUp, kDown}},
               {-0.0, VEK_LT, {-0.0, 0, kUp, -0.0}, {-0.0, 0, -0.0, -0.0}},
               {-0.0, VEK_GT, {-0.0, -0.0, -0.0, kDown}, {-0.0, 0, kUp, kDown}}};
  for (const auto& [thresh, relOp, inPlace, fromSource] : cases) {
    std::vector<double> vec = {-0.0, 0, kUp, kDown}, dst(4);
    // The forms disagree on these values and so cannot go through UnaryForms, which demands equal
    // results. The two-array form must run first, because vekdbThresh1 overwrites vec, its source.
    // In the first row the positive NaN survives in place but becomes 0 in dst.
    vekdbThresh2(vec.data(), dst.data(), 4, thresh, relOp);
    vekdbThresh1(vec.data(), 4, thresh, relOp);
    EXPECT_TRUE(Same(vec, inPlace));
    EXPECT_TRUE(Same(dst, fromSource));
  }
}

TEST(Threshold, NansAndZerosOfComplexElements) {
  const std::vector<SCplx> c = {{-3, 4}, {-0.0f, -0.0f}};
  // {-3, 4} has size 5, which is not below 5, and stays. A zero has no direction: its real part
  // becomes thresh and its imaginary part keeps its -0.
  EXPECT_TRUE(Same(kSCplx(c, 5, VEK_LT), {{-3, 4}, {5, -0.0f}}));
  EXPECT_TRUE(Same(kSCplx(c, 1e-30f, VEK_LT), {{-3, 4}, {1e-30f, -0.0f}}));
  // With a zero or NaN thresh, VEK_GT clears these elements while relOp 2 leaves them as they are.
  for (const float zero : {0.0f, kNotANumber}) {
    EXPECT_TRUE(Same(kSCplx(c, zero, VEK_GT), {{0, 0}, {0, 0}}));
    EXPECT_TRUE(Same(kSCplx(c, zero, 2), c));
  }

  const std::vector<DCplx> z = {{-3, 4}, {-0.0, -0.0}, {kNotANumber, 1}, {1e-300, -1e-300}};
  // Here relOp 2 does limit: -3 and 4 times 0 give {-0.0, 0}, and the element with a NaN part
  // passes through.
  EXPECT_TRUE(Same(kDCplx(z, 0, 2), {{-0.0, 0}, z[1], z[2], {0, -0.0}}));
  EXPECT_TRUE(Same(kDCplx(z, 0, VEK_LT), {z[0], z[1], {0, 1}, z[3]}));
  EXPECT_TRUE(Same(kDCplx(z, 2.5, VEK_GT), {{-1.5, 2}, z[1], z[2], z[3]}));
  EXPECT_TRUE(Same(kDCplx({z[0], z[1], z[2]}, 10, VEK_LT), {{-6, 8}, {10, -0.0}, {10, 1}}));
}

TEST(Threshold, WholeRange) {
  // WideNoise walks the 241 exponents from -120 to 120 in steps of 101, so 250 elements meet each
  // of them.
  const std::vector c = WideNoise<SCplx>(250, -120, 120);
  const std::vector z = WideNoise<DCplx>(250, -1000, 1000);
  for (const float t : {1e-36f, 1e-15f, 1e-10f, 1.0f, 1e15f, 1e36f}) {
    CheckComplex(kSCplx, c, t);
    CheckInverse(kSCplxInverse, c, t);
  }
  for (const double t : {1e-300, 1e-75, 1.0, 1e75, 1e300}) {
    CheckComplex(kDCplx, z, t);
    CheckInverse(kDCplxInverse, z, t);
  }
  CheckInverse(kSCplxInverse, c, 0);
  CheckInverse(kDCplxInverse, z, 0);
  CheckComplex(kSCplx, {{FLT_MAX, -FLT_MAX}, {1e-45f, 1e-45f}}, 1);

  // These answers are written out because double arithmetic cannot model them: the size of
  // {DBL_MAX, -DBL_MAX} overflows, and that of two smallest denormals rounds to one denormal step.
  const double part = std::sqrt(0.5);
  EXPECT_TRUE(Near(kDCplx({{DBL_MAX, -DBL_MAX}}, 1, VEK_GT), {{part, -part}}, DBL_EPSILON));
  EXPECT_TRUE(Near(kDCplx({{5e-324, 5e-324}}, 1, VEK_LT), {{part, part}}, DBL_EPSILON));
  EXPECT_TRUE(Same(kFloatInverse({0x1p-127f, -0x1p127f, 1e-45f, kInf}, 0),
                   {0x1p127f, -0x1p-127f, kInf, 0}));
  EXPECT_TRUE(Same(kDoubleInverse(std::vector(4, 0x1p400), 0), std::vector(4, 0x1p-400)));
}

TEST(Threshold, LimitedInverseOfDCplxTakesOneRoot) {
  // This is 1 / (5 * 10) taken as one root of a product. Two roots rounded separately could differ
  // in the last bit, which Same would notice.
  const double factor = std::sqrt((1 / 25.0) * (1 / 100.0));
  EXPECT_TRUE(Same(kDCplxInverse({{3, 4}}, 10), {{3 * factor, -4 * factor}}));
}

TEST(Threshold, IntegerMagnitudes) {
  std::vector<WCplx> z = {{-32768, -32768}, {32767, -32768}};
  for (short re = -12; re <= 12; ++re) {
    for (short im = -12; im <= 12; ++im) z.push_back({re, im});
  }
  for (const short t : {0, 1, 5, 10, 39, 32767}) CheckWCplx(z, t);
}

TEST(Threshold, InversesOfZeros) {
  // Float zeros and NaNs take 1 / thresh with their own sign bit, while the double form gives +0.5
  // for them.
  EXPECT_TRUE(Same(kFloatInverse({0, -0.0f, -kNotANumber, -1}, 2), {0.5f, -0.5f, -0.5f, -0.5f}));
  EXPECT_TRUE(Same(kDoubleInverse({0, -0.0, -kNan<double>, -1}, 2), {0.5, 0.5, 0.5, -0.5}));
  EXPECT_TRUE(Same(kSCplxInverse({{0, 0}, {-0.0f, -0.0f}}, 2), {{0.5f, -0.0f}, {-0.5f, 0}}));
  EXPECT_TRUE(Same(kDCplxInverse({{0, 0}, {-0.0, -0.0}}, 2), {{0.5, 0}, {0.5, 0}}));

  ReportRecorder reports(kFile);
  const auto expectReports = [&](const char* form1, const char* form2) {
    constexpr char kMessage[] = "zero element and zero thresh";
    reports.Expect(
        {{VEK_STATUS_BAD_ARGUMENT, form1, kMessage}, {VEK_STATUS_BAD_ARGUMENT, form2, kMessage}});
  };
  // -0.0f counts as zero and is not refused as negative. The two zeros in the float array cause
  // one report per form, and the elements after them are still inverted.
  for (const float t : {0.0f, -0.0f}) {
    EXPECT_TRUE(Same(kFloatInverse({0, -0.0f, 1, 1, 2}, t), {kInf, -kInf, 1, 1, 0.5f}));
    expectReports("veksbInvThresh1", "veksbInvThresh2");
    EXPECT_TRUE(Same(kDoubleInverse({0, -0.0, -2}, t), {kInf, kInf, -0.5}));
    expectReports("vekdbInvThresh1", "vekdbInvThresh2");
    EXPECT_TRUE(Same(kSCplxInverse({{-0.0f, 0}, {0, 2}}, t), {{-kInf, -0.0f}, {0, -0.5f}}));
    expectReports("vekcbInvThresh1", "vekcbInvThresh2");
    EXPECT_TRUE(
        Same(kDCplxInverse({{-0.0, 0}, {0, 2}, {2, -2}}, t), {{kInf, 0}, {0, -0.5}, {0.25, 0.25}}));
    expectReports("vekzbInvThresh1", "vekzbInvThresh2");
  }
}

TEST(Threshold, InverseOfZeroNeitherTrapsNorFlags) {
  ReportRecorder reports;
  float x = 0;
  // Division by zero is unmasked, so it would stop the program, and the sticky flags are cleared,
  // so a raised one would show in `after`.
  const unsigned saved = _mm_getcsr(), trapping = saved & ~(_MM_MASK_DIV_ZERO | _MM_EXCEPT_MASK);
  _mm_setcsr(trapping);
  veksbInvThresh1(&x, 1, 0);
  const unsigned after = _mm_getcsr();
  // Restored before the expectations, so that their own code does not run with the trap armed.
  _mm_setcsr(saved);
  EXPECT_EQ(after, trapping);
  EXPECT_EQ(reports.Discard().size(), 1u);
}

TEST(Threshold, Refusals) {
  kFloat.CheckRefusals(kFile, "veksbThresh");
  kDouble.CheckRefusals(kFile, "vekdbThresh");
  kSCplx.CheckRefusals(kFile, "vekcbThresh");
  kDCplx.CheckRefusals(kFile, "vekzbThresh");
  kWCplx.CheckRefusals(kFile, "vekvbThresh");
  kDoubleInverse.CheckRefusals(kFile, "vekdbInvThresh");

  ReportRecorder reports(kFile);
  const Guarded<float> s(1);
  const Guarded<double> d(1);
  const Guarded<SCplx> c(1);
  const Guarded<DCplx> z(1);
  const Guarded<WCplx> v(1);
  EXPECT_REFUSED(reports, vekcbThresh1(c, 1, -1, VEK_GT), "thresh<0.0f");
  EXPECT_REFUSED(reports, vekzbThresh2(z, z, 1, -1, VEK_GT), "thresh<0.0");
  EXPECT_REFUSED(reports, vekvbThresh1(v, 1, -1, VEK_GT), "thresh<0");
  // thresh is bad as well, which shows that the pointer is checked first.
  EXPECT_REFUSED(reports, veksbInvThresh1(nullptr, 1, -1), "vec==0");
  EXPECT_REFUSED(reports, veksbInvThresh1(s, 1, -1), "thresh<0.0");
  EXPECT_REFUSED(reports, vekdbInvThresh2(d, d, 1, -1), "thresh<0.0");
  EXPECT_REFUSED(reports, vekcbInvThresh1(c, 1, -1), "thresh<0.0f");
  EXPECT_REFUSED(reports, vekzbInvThresh1(z, 1, -1), "thresh<0.0");
  EXPECT_REFUSED(reports, vekzbInvThresh2(z, z, 1, -1), "thresh<0.0f");
  EXPECT_TRUE(s.Untouched() && d.Untouched() && c.Untouched() && z.Untouched() && v.Untouched());
}

}  // namespace
}  // namespace vek::test
