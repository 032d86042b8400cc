/*
 * Checks the 2D convolutions of float, double and 16-bit samples against sums the tests compute
 * themselves. Full builds the expected picture and Call runs the library on guarded copies;
 * results are compared exactly where the order of summation is known, and within a tolerance where
 * a transform does the work. Further tests fail allocations one after another, or pass bad
 * arguments, and compare the recorded reports, whose function names also reveal the method chosen.
 * The error status outlives a call, so tests that set it beforehand also check what is left in it.
 */
#include <climits>

#include "convcorr/picture.h"

namespace vek::test {
namespace {

constexpr char kFile[] = "vekcnv2d";
constexpr char kNoMemory[] = "\nMemory allocation problem\n";

// Sum is the type the terms are added in: T repeats the rounding of a direct sum, double gives a
// reference for the other methods. A 3 x 2 picture with a 3 x 5 one gives 5 x 6 samples.
template <class Sum, class T>
std::vector<Sum> Full(const Picture<T>& x, const Picture<T>& h) {
  return Convolved<Sum>(x, h, 0, 0, x.cols + h.cols - 1, x.rows + h.rows - 1);
}

// Any type but double gets the float function, so the 16-bit tests must name vekwConv2D
// themselves.
template <class T>
constexpr auto kConv2D = veksConv2D;
template <>
constexpr auto kConv2D<double> = vekdConv2D;

// The 16-bit form takes a mode and a factor as well.
template <class T, class Function, class... Scale>
std::vector<T> Call(Function conv, const Picture<T>& x, const Picture<T>& h,
                    Placement placement = {}, Scale... scale) {
  const Guarded<T> a(x.samples, placement), b(h.samples, placement);
  const Guarded<T> y((x.cols + h.cols - 1) * (x.rows + h.rows - 1), placement.Other());
  conv(a, x.cols, x.rows, b, h.cols, h.rows, y, scale...);
  return y.Values();
}

template <class T>
void CheckDirect(Shapes s) {
  const auto x = NoisePicture<T>(s.cols, s.rows, 1), h = NoisePicture<T>(s.kCols, s.kRows, 2);
  // Rounding depends on the order of the terms, so the operands have to be swapped just as the
  // library swaps them. Width alone decides: {7, 7, 24, 3} is swapped, while {3, 2, 3, 5} is not,
  // though its second picture is taller.
  const std::vector expected = s.cols < s.kCols ? Full<T>(h, x) : Full<T>(x, h);
  for (const Placement placement : kPlacements) {
    EXPECT_TRUE(Same(Call(kConv2D<T>, x, h, placement), expected)) << s;
  }
}

TEST(Conv2D, DirectSumIsRoundedTermByTerm) {
  for (const Shapes s : {Shapes{1, 1, 1, 1},
                         {3, 2, 3, 5},
                         {16, 9, 8, 16},
                         {27, 20, 7, 7},
                         {7, 7, 24, 3},
                         {1, 40, 1, 7},
                         {2, 19, 5, 1}}) {
    CheckDirect<float>(s);
    CheckDirect<double>(s);
  }
}

template <class T>
void CheckSpecialTaps() {
  // Infinity times zero is NaN, so four zeros come out only if taps of 0 and -0.0 are both left
  // out of the sum.
  const Picture<T> infinite = {3, 1, std::vector(3, kInfinity<T>)};
  EXPECT_TRUE(Same(Call(kConv2D<T>, infinite, {2, 1, {0, -0.0}}), {0, 0, 0, 0}));
  // A NaN tap must not pass for a zero one. It reaches y[0] to y[2]; y[3] = 3 * 1 uses the other
  // tap only and stays exact.
  const std::vector y = Call<T>(kConv2D<T>, {3, 1, {1, 2, 3}}, {2, 1, {kNan<T>, 1}});
  EXPECT_TRUE(std::isnan(y[0]) && std::isnan(y[2]));
  EXPECT_EQ(y[3], 3);
}

TEST(Conv2D, OnlyZeroTapsAreSkipped) {
  CheckSpecialTaps<float>();
  CheckSpecialTaps<double>();
}

template <class T>
void CheckNear(Shapes s) {
  const auto x = NoisePicture<T>(s.cols, s.rows, 1), h = NoisePicture<T>(s.kCols, s.kRows, 2);
  const std::vector expected = Full<double>(x, h);
  // The sines of the doubles come from a recurrence that loses a few bits.
  const double tolerance = (std::same_as<T, float> ? 4 : 32) * std::numeric_limits<T>::epsilon() *
                           std::sqrt(std::min(x.samples.size(), h.samples.size()));
  EXPECT_TRUE(Near(Call(kConv2D<T>, x, h), expected, tolerance)) << s;
  // Convolution commutes, so the swapped call must meet the same reference, now with the smaller
  // picture first and another placement.
  EXPECT_TRUE(Near(Call(kConv2D<T>, h, x, {true, 0}), expected, tolerance)) << s;
}

TEST(Conv2D, OtherMethodsIgnoreAnEarlierFailure) {
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  const Shapes cases[] = {
      {40, 1, 10, 1},   {1, 300, 1, 130},                                  // One dimension.
      {40, 30, 9, 4},   {17, 50, 17, 9},  {48, 3, 9, 1},  {5, 32, 2, 16},  // Blocks.
      {20, 20, 17, 17}, {4, 30, 4, 20},   {30, 2, 20, 2}, {33, 1, 1, 9}};  // One transform.
  for (const Shapes s : cases) {
    CheckNear<float>(s);
    CheckNear<double>(s);
  }
  // The calls above must neither take the old error for their own nor clear it.
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_LENGTH);
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
}

// Who reports the first and the last allocation also shows which method was chosen.
template <class T>
void CheckLackOfMemory(Shapes s, Report first, Report last) {
  const auto x = NoisePicture<T>(s.cols, s.rows, 1), h = NoisePicture<T>(s.kCols, s.kRows, 2);
  constexpr int kTiles = 3;
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports(kFile);
    const Guarded<T> y((s.cols + s.kCols - 1) * (s.rows + s.kRows - 1));
    const bool struck = fault.Strikes(
        [&] { kConv2D<T>(x.samples.data(), x.cols, x.rows, h.samples.data(), h.cols, h.rows, y); });
    // The first three allocations fail under the name of the public function when one transform is
    // used; later ones fail inside the method itself.
    if (struck) reports.Expect({fault.count() <= kTiles ? first : last});
    EXPECT_EQ(y.Untouched(), struck);
    // A method that asks for no memory would pass the checks above without testing anything, so at
    // least one allocation is required.
    EXPECT_GT(fault.count(), 0);
  });
}

TEST(Conv2D, LackOfMemory) {
  const Report sOverlap = {-4, "ownsOverlapConv2d", kNoMemory, 115};
  const Report dOverlap = {-4, "owndOverlapConv2d", kNoMemory, 141};
  CheckLackOfMemory<float>({18, 2, 9, 2}, sOverlap, sOverlap);
  CheckLackOfMemory<double>({2, 8, 2, 17}, dOverlap, dOverlap);
  // One column fewer than in the float case above changes the method: 18 columns are twice 9, 17
  // are not.
  CheckLackOfMemory<float>({17, 2, 9, 2}, {-4, "veksConv2D", kNoMemory, 117},
                           {-4, "ownsHftConv2d", kNoMemory, 111});
  CheckLackOfMemory<double>({40, 2, 8, 3}, {-4, "vekdConv2D", kNoMemory, 144},
                            {-4, "owndHftConv2d", kNoMemory, 137});
}

TEST(Conv2D, RefusesTilesOf2Gigabytes) {
  const Guarded<double> d(1);
  const Guarded<float> f(1);
  ReportRecorder reports(kFile);
  // The buffers hold one sample, so the refusal must come before any sample is touched. In the
  // next call INT_MAX + 1 no longer fits an int, so the sizes need wider arithmetic.
  vekdConv2D(d, 4097, 1, d, 1, 4097, d);
  veksConv2D(f, INT_MAX, 1, f, 1, INT_MAX, f);
  vekdConv2D(d, 8194, 4097, d, 4097, 4097, d);
  reports.Expect({{-4, "vekdConv2D", kNoMemory, 144},
                  {-4, "veksConv2D", kNoMemory, 117},
                  {-4, "owndOverlapConv2d", kNoMemory, 141}});
}

TEST(Conv2D, Refusals) {
  constexpr char kNull[] = "\nNull pointer to data buffer\n";
  constexpr char kSize[] = "\nBad value of data buffer size\n";
  const Guarded<float> f(1);
  const Guarded<double> d(1);
  const Guarded<short> w(1);
  ReportRecorder reports(kFile);
  // The sizes are bad as well, which shows that pointers are checked first.
  EXPECT_REFUSED(reports, veksConv2D(nullptr, 0, 0, f, 1, 1, f), kNull, 117);
  EXPECT_REFUSED(reports, veksConv2D(f, 1, 1, f, 0, 1, f), kSize, 117);
  EXPECT_REFUSED(reports, vekdConv2D(d, 1, 1, d, 1, 1, nullptr), kNull, 144);
  EXPECT_REFUSED(reports, vekdConv2D(d, 1, -1, d, 1, 1, d), kSize, 144);
  EXPECT_REFUSED(reports, vekwConv2D(w, 0, 0, nullptr, 0, 0, w, 0, nullptr), kNull, 162);
  // Both pictures have a bad size here; 164 rather than 166 shows that the first one is checked
  // first.
  EXPECT_REFUSED(reports, vekwConv2D(w, 0, 1, w, 0, 0, w, 0, nullptr), kSize, 164);
  EXPECT_REFUSED(reports, vekwConv2D(w, 1, 1, w, 1, 0, w, 0, nullptr), kSize, 166);
}

// ---- 16 bits ----

TEST(ShortConv2D, DirectInEveryMode) {
  for (const Shapes s : {Shapes{1, 1, 1, 1},
                         {5, 4, 3, 3},
                         {3, 9, 37, 8},
                         {20, 7, 9, 9},
                         {1, 12, 1, 9},
                         {1100, 2, 3, 2}}) {
    const auto x = NoisePicture<short>(s.cols, s.rows, 1, 3000),
               h = NoisePicture<short>(s.kCols, s.kRows, 2, 100);
    const std::vector sums = Full<double>(x, h);
    int fitting = 0;
    for (const double sum : sums) {
      // The smallest shift that suits every sum by its leading bit: 40000 has ilogb 15 and needs
      // 1, 70000 has 16 and needs 2. Sums that fit leave the shift at 0.
      if (sum < -32768 || sum > 32767) fitting = std::max(fitting, std::ilogb(sum) - 14);
    }
    for (VekScaleMode mode = 0; mode <= 7; ++mode) {
      // A positive factor divides by a power of two and a negative one multiplies. The two
      // extremes catch shifts by more than the word size and the negation of INT_MIN, which
      // overflows.
      for (const int given : {3, -2, INT_MAX, INT_MIN}) {
        const int applied = mode == VEK_AUTO_SCALE ? fitting : mode & VEK_FIXED_SCALE ? given : 0;
        std::vector<short> expected;
        for (const double sum : sums) {
          // Results saturate if the low mode bit is set or the factor is not negative; only
          // scaling up without that bit wraps.
          expected.push_back(Narrowed(sum, applied, mode & 1 || applied >= 0));
        }
        int factor = given;
        ASSERT_TRUE(Same(Call(vekwConv2D, x, h, {given > 0, 0}, mode, &factor), expected))
            << s << ", mode " << mode << ", factor " << given;
        EXPECT_EQ(factor, mode == VEK_AUTO_SCALE ? fitting : given);
      }
    }
  }
}

TEST(ShortConv2D, DirectSumsWrapAt32Bits) {
  const Picture<short> column = {1, 2, {-32768, -32768}};
  // The middle sum is 2 * 2^30 = 2^31, which wraps to -2^31 and so saturates to -32768, not 32767.
  // In mode 4 the shift is 31 - 14 = 17, and 2^30 becomes 8192.
  EXPECT_TRUE(Same(Call(vekwConv2D, column, column, {}, 3, nullptr), {32767, -32768, 32767}));
  EXPECT_TRUE(Same(Call(vekwConv2D, column, column, {}, 4, nullptr), {8192, -16384, 8192}));
}

TEST(ShortConv2D, ThroughFloats) {
  // Small enough for the direct float sum, which is exact here. Unlike the integers, it is
  // truncated toward zero and wraps in mode 0.
  const auto x = NoisePicture<short>(8, 9, 1, 1000), h = NoisePicture<short>(10, 8, 2, 100);
  const std::vector sums = Full<double>(x, h);
  const auto truncated = [&](int factor) {
    std::vector<short> y;
    for (const double sum : sums) {
      y.push_back(Narrowed(std::trunc(std::ldexp(sum, -factor)), 0, false));
    }
    return y;
  };
  int factor = -1;
  vekSetErrStatus(VEK_STATUS_BAD_ARGUMENT);
  EXPECT_TRUE(Same(Call(vekwConv2D, x, h, {}, VEK_WRAP, nullptr), truncated(0)));
  // Unlike the float and double functions, the 16-bit one resets the status.
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_NO_ERROR);
  const std::vector scaled = Call(vekwConv2D, x, h, {}, VEK_AUTO_SCALE, &factor);
  // With a factor of 0 the next check would only repeat the unscaled one.
  EXPECT_GT(factor, 0);
  EXPECT_TRUE(Same(scaled, truncated(factor)));
  EXPECT_TRUE(Same(Call(vekwConv2D, x, h, {}, VEK_AUTO_SCALE, nullptr), scaled));
}

TEST(ShortConv2D, LackOfMemory) {
  const auto x = NoisePicture<short>(17, 8, 1, 50), h = NoisePicture<short>(8, 8, 2, 50);
  constexpr int kCopies = 3;
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports(kFile);
    const Guarded<short> y(24 * 15);
    int factor = -1;
    const bool struck = fault.Strikes([&] {
      vekwConv2D(x.samples.data(), 17, 8, h.samples.data(), 8, 8, y, VEK_AUTO_SCALE, &factor);
    });
    // A failed call leaves the caller's factor alone; a successful one stores 0, as these sums
    // need no scaling.
    EXPECT_EQ(factor, struck ? -1 : 0);
    if (!struck) {
      // Truncation toward zero can move a result by almost 1, hence the tolerance.
      EXPECT_TRUE(Near(y, Full<double>(x, h), 1));
      return;
    }
    EXPECT_TRUE(y.Untouched());
    reports.Expect({fault.count() <= kCopies ? Report{-4, "vekwConv2D", kNoMemory, 198}
                                             : Report{-4, "ownsOverlapConv2d", kNoMemory, 115}});
  });
}

}  // namespace
}  // namespace vek::test
