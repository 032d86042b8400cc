/*
 * Checks the filter for 16-bit samples, whose taps and step are 32-bit integers in units of 1/8192
 * (Q13), bit for bit against plain integer arithmetic. The library converts the caller's float
 * taps in place and adapts them there, so the tests read the same memory back as integers.
 * Separate tests pin the one-sample line, the rounding, the conversions and the refused arguments.
 */
#include <climits>

#include "support/harness.h"

namespace vek::test {
namespace {

using Q13s = std::vector<std::int32_t>;

// Keeps the low 32 bits, so an overflowing sum wraps instead of saturating.
std::int32_t Wrap32(std::int64_t x) { return static_cast<std::int32_t>(x); }
std::int64_t Clamp16(std::int64_t x) { return std::clamp<std::int64_t>(x, -32768, 32767); }

// Owns the arrays on which the states t and d work. x is the whole line, newest sample first, and
// what it has beyond the taps becomes the error delay: 3 taps and 5 samples give 2. It must not be
// shorter than h.
struct ShortFilter {
  ShortFilter(const std::vector<float>& h, const std::vector<short>& x, float step,
              Placement placement = {})
      : taps(h, placement), line(x, placement.Other()) {
    vekwLmslInit(0, taps, static_cast<int>(h.size()), step, static_cast<int>(x.size() - h.size()),
                 &t);
    vekwLmslInitDlyl(&t, line, &d);
  }

  // Copies the bits, since the float array holds integers while the taps are in filter mode.
  Q13s Taps() const {
    Q13s q(taps.size());
    std::memcpy(q.data(), taps, q.size() * sizeof q[0]);
    return q;
  }

  Guarded<float> taps;
  Guarded<short> line;
  LmsTapState t;
  LmsDlyState d;
};

// Small signals stay clear of every clamp; full-scale ones meet them all and wrap the sum.
void CheckAgainstDefinition(int n, Placement placement, int errDly, int peak) {
  constexpr int kStep = 3;
  std::vector x = Noise<short>(n + errDly, 2, peak);
  ShortFilter f(Noise<float>(n, 1, peak > 100 ? 6 : 1), x, kStep / 8192.0f, placement);
  Q13s taps = f.Taps();
  for (const WCplx in : Noise<WCplx>(4, 3, peak)) {
    const short samp = in.re, err = in.im;
    // The update runs before the new sample enters, so it sees the line of the previous call. The
    // scaled error is clamped, but the tap only wraps.
    for (int k = 0; k < n; ++k) taps[k] = Wrap32(taps[k] + Clamp16(err * kStep) * x[errDly + k]);
    x.insert(x.begin(), samp);
    x.pop_back();
    // 4096 is half of 8192, so the shift by 13 rounds to nearest. Taps are clamped for the product
    // alone; the stored ones keep 32 bits.
    std::int64_t sum = 4096;
    for (int k = 0; k < n; ++k) sum += Clamp16(taps[k]) * x[k];
    EXPECT_EQ(vekwLmsl(&f.t, &f.d, samp, err), Clamp16(Wrap32(sum) >> 13));
  }
  EXPECT_EQ(f.Taps(), taps);
  EXPECT_TRUE(Same(f.line, x));
}

TEST(ShortLms, FollowsTheDefinition) {
  ForEachLayout({1, 2, 7, 8, 9, 16, 29}, [](int n, Placement placement) {
    for (const int peak : {20, 32767}) {
      CheckAgainstDefinition(n, placement, 2, peak);
      // One tap without delay makes a line of one sample, which follows the rules of the next
      // test.
      if (n > 1) CheckAgainstDefinition(n, placement, 0, peak);
    }
  });
}

TEST(ShortLms, ALineOfOneSampleClampsOnlyTheOutput) {
  ShortFilter f({0}, {1000}, 0.01f);
  // The step 0.01 becomes 81, and 1000 * 81 = 81000 is not clamped. The tap of 81000000 is not
  // clamped either: (2 * 81000000 + 4096) >> 13 = 19775.
  EXPECT_EQ(vekwLmsl(&f.t, &f.d, 2, 1000), 19775);
  EXPECT_EQ(f.Taps(), Q13s{1000 * 81 * 1000});
  EXPECT_EQ(vekwLmsl(&f.t, &f.d, 4, 0), 32767);
  // The product 4293000000 wraps to -1967296, which gives -240.
  EXPECT_EQ(vekwLmsl(&f.t, &f.d, 53, 0), Wrap32(53 * 81000000LL + 4096) >> 13);
}

TEST(ShortLms, OutputTiesRoundUp) {
  ShortFilter f({1 / 8192.0f}, {0, 0}, 0);
  // Each pair is an input and its output. The tap is 1/8192, so 4096 is the tie 0.5 and gives 1,
  // while -4096 is -0.5 and gives 0. The second sample in the line avoids the one-sample rules.
  for (const WCplx c : {WCplx{4096, 1}, {4095, 0}, {-4096, 0}, {-4097, -1}}) {
    EXPECT_EQ(vekwLmsl(&f.t, &f.d, c.re, 1), c.im);
  }
}

TEST(ShortLms, ConversionsTruncateAndSaturate) {
  const std::vector<float> values = {
      1, -0.75f, 0.01f, -0.01f, 1e-4f, 0x1p18f, -kInfinity<float>, kNan<float>};
  // 0.01 * 8192 = 81.92 is cut to 81, 0x1p18 * 8192 is one above INT_MAX and saturates, and NaN
  // becomes 0.
  const Q13s q13 = {8192, -6144, 81, -81, 0, INT_MAX, INT_MIN, 0};
  ShortFilter f(values, std::vector<short>(values.size()), 1e30f);
  EXPECT_EQ(f.Taps(), q13);
  EXPECT_EQ(f.t.step.q13, INT_MAX);
  vekwLmslSetTaps(nullptr, &f.t);
  EXPECT_EQ(f.Taps(), Q13s(q13.size()));
  vekwLmslSetTaps(values.data(), &f.t);
  EXPECT_EQ(f.Taps(), q13);

  const Guarded<float> back(std::ssize(q13));
  vekwLmslGetTaps(&f.t, back);
  EXPECT_EQ(f.t.filterMode, 0);
  for (Index i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i], static_cast<float>(q13[i]) / 8192);
    vekwLmslSetStep(values[i], &f.t);
    EXPECT_EQ(vekwLmslGetStep(&f.t), back[i]);
  }
}

TEST(ShortLms, OwnTapsAreConvertedOnceEachWay) {
  ShortFilter f({1, -0.75f}, {0, 0}, 0);
  // The first pass converts the array in place; the second finds it converted already, so it must
  // report an error and leave the values alone. The status persists, hence the resets.
  for (const VekStatus status : {VEK_STATUS_NO_ERROR, VEK_STATUS_INTERNAL_ERROR}) {
    vekwLmslGetTaps(&f.t, f.taps);
    EXPECT_EQ(vekGetErrStatus(), status);
    EXPECT_TRUE(Same(f.taps, {1, -0.75f}));
  }
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  for (const VekStatus status : {VEK_STATUS_NO_ERROR, VEK_STATUS_INTERNAL_ERROR}) {
    vekwLmslSetTaps(f.taps, &f.t);
    EXPECT_EQ(vekGetErrStatus(), status);
    EXPECT_EQ(f.Taps(), (Q13s{8192, -6144}));
  }
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
}

// Many calls pass several bad arguments, so the expected number also pins the order of the checks:
// null pointers, then the length, then the error delay.
TEST(ShortLms, EachRefusalHasItsLine) {
  constexpr char kNull[] = "Null buffer pointer";
  ReportRecorder r("veklmsl");
  float tap = 1;
  LmsTapState t = {};
  LmsDlyState d = {};
  EXPECT_REFUSED(r, vekwLmslInit(0, nullptr, 0, 1, -1, nullptr), kNull, 425);
  EXPECT_REFUSED(r, vekwLmslInit(0, &tap, 0, 1, -1, nullptr), kNull, 426);
  EXPECT_REFUSED(r, vekwLmslInit(0, &tap, 0, 1, -1, &t), "Invalid buffer length", 427);
  EXPECT_REFUSED(r, vekwLmslInit(0, &tap, 1, 1, -1, &t), "Invalid error delay value", 428);
  // A refused init must not have started to convert the taps.
  EXPECT_EQ(tap, 1);
  EXPECT_REFUSED(r, vekwLmslInitDlyl(nullptr, nullptr, nullptr), kNull, 470);
  EXPECT_REFUSED(r, vekwLmslInitDlyl(nullptr, nullptr, &d), kNull, 471);
  EXPECT_REFUSED(r, vekwLmslInitDlyl(&t, nullptr, &d), kNull, 472);
  EXPECT_REFUSED(r, vekwLmslSetDlyl(nullptr, nullptr, nullptr), kNull, 507);
  EXPECT_REFUSED(r, vekwLmslSetDlyl(&t, nullptr, nullptr), kNull, 508);
  EXPECT_REFUSED(r, vekwLmslSetDlyl(&t, nullptr, &d), kNull, 509);
  EXPECT_REFUSED(r, vekwLmslGetDlyl(nullptr, nullptr, nullptr), kNull, 555);
  EXPECT_REFUSED(r, vekwLmslGetDlyl(&t, nullptr, nullptr), kNull, 556);
  EXPECT_REFUSED(r, vekwLmslGetDlyl(&t, &d, nullptr), kNull, 557);
  EXPECT_REFUSED(r, vekwLmslSetTaps(&tap, nullptr), kNull, 604);
  // Both arguments are valid pointers here; the null one is the tap pointer inside the zeroed
  // state.
  EXPECT_REFUSED(r, vekwLmslSetTaps(&tap, &t), kNull, 605);
  EXPECT_REFUSED(r, vekwLmslGetTaps(nullptr, nullptr), kNull, 659);
  EXPECT_REFUSED(r, vekwLmslGetTaps(&t, nullptr), kNull, 660);
  EXPECT_REFUSED_WITH(0, r, vekwLmsl(nullptr, nullptr, 1, 1), kNull, 730);
  EXPECT_REFUSED_WITH(0, r, vekwLmsl(nullptr, &d, 1, 1), kNull, 731);
  EXPECT_REFUSED_WITH(0, r, vekwLmslGetStep(nullptr), kNull, 803);
  EXPECT_REFUSED(r, vekwLmslSetStep(1, nullptr), kNull, 812);
}

}  // namespace
}  // namespace vek::test
