/*
 * Checks element-wise addition, subtraction and multiplication of 16-bit real and complex vectors
 * against results computed from their definition. Expected scales exact results as the mode asks,
 * and Forms runs the three call forms of one operation over the same operands, comparing both the
 * destination and the stored scale factor. Single values worked by hand, complex division and
 * refused calls have tests of their own.
 */
#include "support/harness.h"

namespace vek::test {
namespace {

// The results by the definition of the scale modes. Updates `factor` in the automatic mode.
template <class T>
std::vector<T> Expected(const std::vector<Exact>& exact, VekScaleMode mode, int& factor) {
  // Both parts must lie in [-32768, 32768) times 2^factor, upper end excluded: an exact 32768
  // fails at factor 0 and fits at 1.
  const auto fits = [&](Exact z) {
    const auto fit = [&](double x) {
      return x >= std::ldexp(-32768, factor) && x < std::ldexp(32768, factor);
    };
    return fit(z.real()) && fit(z.imag());
  };
  if (mode == VEK_AUTO_SCALE) {
    // One factor serves the whole vector, so the largest element decides it. A part of 2^31 needs
    // 17, because 2^15 * 2^16 is still not above it.
    for (factor = 0; !std::ranges::all_of(exact, fits);) ++factor;
  }
  // The clamp limits the shift alone. `factor` keeps its value, so outside the automatic mode
  // Check expects to read back what it passed in, even INT32_MIN.
  const int shift = mode == VEK_WRAP || mode == VEK_SATURATE ? 0 : std::clamp(factor, -31, 31);
  const bool saturate = mode == 1 || mode == 3;
  std::vector<T> results;
  for (const Exact z : exact) {
    results.push_back(FromExact<T>(
        Exact(Narrowed(z.real(), shift, saturate), Narrowed(z.imag(), shift, saturate))));
  }
  return results;
}

template <class T>
struct Forms {
  void (*form1)(T, T*, int, VekScaleMode, int*);
  void (*form2)(const T*, T*, int, VekScaleMode, int*);
  void (*form3)(const T*, const T*, T*, int, VekScaleMode, int*);
  std::function<Exact(Exact, Exact)> op;

  void Check(const std::vector<T>& a, const std::vector<T>& b, Placement placement,
             VekScaleMode mode, int factor) const {
    const int n = static_cast<int>(a.size());
    // Works on a copy of `factor`, since Expected may change it and each form has to start from
    // the same value.
    const auto judge = [&](const Guarded<T>& dst, int stored, const std::vector<T>& operand) {
      std::vector exact = ToExacts(a);
      std::ranges::transform(exact, ToExacts(operand), exact.begin(), op);
      int expectedFactor = factor;
      EXPECT_TRUE(Same(dst, Expected<T>(exact, mode, expectedFactor))) << mode << ", " << factor;
      EXPECT_EQ(stored, expectedFactor);
    };
    // The first two forms overwrite their left operand, so their destinations start as copies of
    // `a`; the third writes to a fresh array.
    const Guarded<T> srcB(b, placement.Other()), dst1(a, placement), dst2(a, placement), dst3(n);
    int stored[] = {factor, factor, factor};
    form1(b[0], dst1, n, mode, &stored[0]);
    form2(srcB, dst2, n, mode, &stored[1]);
    form3(Guarded(a, placement), srcB, dst3, n, mode, &stored[2]);
    // The first form applies one value to the whole vector, which equals an operand of n copies of
    // b[0].
    judge(dst1, stored[0], std::vector(n, b[0]));
    judge(dst2, stored[1], b);
    judge(dst3, stored[2], b);
  }

  void CheckAll() const {
    // Peaks of every size give every automatic shift.
    ForEachLayout([&](int n, Placement placement) {
      // The peak falls from 32767 at n % 12 == 0 to 15 at n % 12 == 11.
      const double peak = 32767 >> n % 12;
      for (const int mode : {0, 1, 3, 4}) {
        Check(Noise<T>(n, n, peak), Noise<T>(n, n + 1, peak), placement, mode, 2);
      }
    });

    // Every combination of extreme parts, beginning with four times -32768.
    const double parts[] = {-32768, 32767, -1, 0, 9000};
    std::vector<T> a, b;
    // The digits of i in base 5 pick the parts: 5^4 = 625 combinations for complex values and 5^2
    // = 25 for real ones, whose imaginary digits stay 0. Index 0 also makes b[0] extreme for the
    // first form, and the complex product there has the imaginary part 2 * 32768^2 = 2^31, one
    // more than an int holds.
    for (int i = 0; i < (Complex<T> ? 625 : 25); ++i) {
      a.push_back(FromExact<T>({parts[i % 5], parts[i / 25 % 5]}));
      b.push_back(FromExact<T>({parts[i / 5 % 5], parts[i / 125]}));
    }
    for (const int mode : {0, 1, 4}) Check(a, b, {}, mode, 5);
    for (const int mode : {2, 3, 5}) {
      for (const int factor : {INT32_MIN, -32, -16, -15, -1, 0, 1, 15, 16, 17, 31, 32}) {
        Check(a, b, {}, mode, factor);
      }
    }
  }
};

TEST(ShortArithmetic, Add) {
  Forms<short>{vekwbAdd1, vekwbAdd2, vekwbAdd3, std::plus{}}.CheckAll();
  Forms<WCplx>{vekvbAdd1, vekvbAdd2, vekvbAdd3, std::plus{}}.CheckAll();
}

TEST(ShortArithmetic, Subtract) {
  Forms<short>{vekwbSub1, vekwbSub2, vekwbSub3, std::minus{}}.CheckAll();
  Forms<WCplx>{vekvbSub1, vekvbSub2, vekvbSub3, std::minus{}}.CheckAll();
}

TEST(ShortArithmetic, Multiply) {
  Forms<short>{vekwbMpy1, vekwbMpy2, vekwbMpy3, std::multiplies{}}.CheckAll();
  Forms<WCplx>{vekvbMpy1, vekvbMpy2, vekvbMpy3, std::multiplies{}}.CheckAll();
}

TEST(ShortArithmetic, SingleValues) {
  int factor = 0;
  EXPECT_EQ(vekvAdd({32767, 0}, {1, 0}, VEK_AUTO_SCALE, &factor), (WCplx{16384, 0}));
  EXPECT_EQ(factor, 1);
  EXPECT_EQ(vekvSub({5, 1}, {2, 7}, VEK_FIXED_SCALE, nullptr), (WCplx{3, -6}));
  EXPECT_EQ(vekvMpy({-32768, -32768}, {-32768, -32768}, VEK_SATURATE, nullptr), (WCplx{0, 32767}));
  EXPECT_EQ(vekvConj(vekvSet(5, 7)), (WCplx{5, -7}));

  // Quotients are cut toward zero: -1.5 and 1.5 become -1 and 1.
  EXPECT_EQ(vekvDiv({-3, 3}, {2, 0}), (WCplx{-1, 1}));
  EXPECT_EQ(vekvDiv({25, 50}, {3, 4}), (WCplx{11, 2}));
  // The exact quotient 32768 does not fit and saturates.
  EXPECT_EQ(vekvDiv({-32768, 0}, {-1, 0}), (WCplx{32767, 0}));
  // The quotient is exactly 1, so an error that left it slightly below would be cut to 0.
  for (const short k : {7, 49, 32767, -32768}) EXPECT_EQ(vekvDiv({k, k}, {k, k}), (WCplx{1, 0}));
}

TEST(ShortArithmetic, Refusals) {
  const Guarded<short> w(4);
  ReportRecorder reports("vekaritw");
  // Several arguments are bad at once here and below, which fixes the order of the checks: the
  // length, then the pointers, then the scale factor.
  EXPECT_REFUSED(reports, vekwbAdd1(1, nullptr, 0, 4, nullptr), "n<=0");
  EXPECT_REFUSED(reports, vekwbSub2(nullptr, w, 1, 4, nullptr), "val==0");
  EXPECT_REFUSED(reports, vekvbSub3(nullptr, nullptr, nullptr, 1, 0, nullptr), "src==0");
  EXPECT_REFUSED(reports, vekwbMpy3(w, w, w, 4, 4, nullptr), "scalefactor==0");
  EXPECT_REFUSED(reports, vekvbSet(1, 2, nullptr, 1), "dst==0");
  EXPECT_REFUSED_WITH(WCplx{}, reports, vekvDiv({7, 7}, {}), "(b.re==0)&&(b.im==0)");
  EXPECT_TRUE(w.Untouched());

  // The single-value call reports through the block form, hence the name vekvbAdd3 in the first
  // report, and returns zero.
  EXPECT_EQ(vekvAdd({1, 1}, {1, 1}, VEK_AUTO_SCALE, nullptr), WCplx{});
  // The status is still negative, which costs the next call a Backtrace but not its result.
  EXPECT_EQ(vekvSub({3, 3}, {1, 1}, VEK_WRAP, nullptr), (WCplx{2, 2}));
  reports.Expect(
      {{-5, "vekvbAdd3", "scalefactor==0"}, {-1, "vekvAdd", nullptr}, {-1, "vekvSub", nullptr}});
}

}  // namespace
}  // namespace vek::test
