/*
 * Tests the two-dimensional filter in float, double and 16 bits against Filtered, a
 * double-precision convolution cut to the size of the image. The overloads of Filter copy image
 * and kernel into guarded buffers and return what was written; CheckFilter also asserts by the
 * allocations whether the direct sum or the FFT was used. The 16-bit filter takes float taps,
 * quantises them and scales its output by mode, so its results are compared exactly together with
 * the factor. When memory runs out, the float filter falls back on the direct sum, while the
 * 16-bit one refuses.
 */
#include <climits>

#include "convcorr/picture.h"

namespace vek::test {
namespace {

template <class T>
std::vector<double> Filtered(const Picture<T>& src, const Picture<T>& kernel, int cols) {
  // The window starts at the kernel's centre, so output and image line up. cols may exceed the
  // image's width, which also shows the columns just to the right of it.
  return Convolved<double>(src, kernel, kernel.rows / 2, kernel.cols / 2, cols, src.rows);
}

template <class T>
std::vector<T> Filter(const Picture<T>& src, const Picture<T>& kernel, Placement placement = {}) {
  const Guarded<T> in(src.samples, placement), taps(kernel.samples, placement),
      out(in.size(), placement.Other());
  if constexpr (std::same_as<T, float>) {
    veksFilter2D(in, src.cols, src.rows, taps, kernel.cols, kernel.rows, out);
  } else {
    vekdFilter2D(in, src.cols, src.rows, taps, kernel.cols, kernel.rows, out);
  }
  return out.Values();
}

// Only the FFT method allocates.
template <class T>
void CheckFilter(Shapes s, bool byFft) {
  const auto src = NoisePicture<T>(s.cols, s.rows, 1),
             kernel = NoisePicture<T>(s.kCols, s.kRows, 2);
  const std::vector expected = Filtered(src, kernel, s.cols);
  const double tolerance = 8 * std::numeric_limits<T>::epsilon() * std::sqrt(s.kCols * s.kRows);
  for (const Placement placement : {Placement{}, Placement{true, 0}}) {
    std::vector<T> dst;
    EXPECT_EQ(AllocationsIn([&] { dst = Filter(src, kernel, placement); }) > 0, byFft) << s;
    EXPECT_TRUE(Near(dst, expected, tolerance)) << s;
  }
}

TEST(Filter2D, Direct) {
  for (const Shapes s : {Shapes{1, 1, 3, 3},
                         {5, 4, 1, 1},
                         {7, 5, 2, 2},
                         {2, 3, 9, 8},
                         {20, 6, 5, 3},
                         {45, 3, 4, 7},
                         {39, 9, 7, 1},
                         {1, 30, 1, 6},
                         {13, 17, 16, 16},
                         {1, 225, 1, 256}}) {
    CheckFilter<float>(s, false);
    CheckFilter<double>(s, false);
  }
}

// The first and the fifth lie just beyond the last two of the direct sizes.
TEST(Filter2D, TiledFft) {
  for (const Shapes s : {Shapes{14, 17, 16, 16},
                         {51, 38, 15, 14},
                         {9, 30, 32, 32},
                         {66, 18, 32, 8},
                         {1, 226, 1, 256},
                         {116, 2, 256, 1}}) {
    CheckFilter<float>(s, true);
    CheckFilter<double>(s, true);
  }
}

// Powers of two that are far apart show which terms share a sum, and in which precision.
// However much larger than the image; the second one has 2^20 taps.
TEST(Filter2D, KernelsFarLargerThanTheImage) {
  // In the 3 by 2 image no output has more than six terms, however many taps there are, and the
  // direct sum is expected in spite of the kernel's size.
  for (const Shapes s : {Shapes{3, 2, 4099, 65}, {5, 4, 1 << 20, 1}}) {
    CheckFilter<float>(s, false);
    CheckFilter<double>(s, false);
  }
}

TEST(Filter2D, OrderOfTheSums) {
  const Picture<float> ones = {9, 1, std::vector(9, 1.0f)};
  // Inside, in float, the even taps cancel apart from the odd one. The edges are summed in double.
  EXPECT_EQ(Filter(ones, {3, 1, {0x1p30f, 1, -0x1p30f}})[1], 1);
  // Outputs 2 to 6 meet all five taps. The first four lose the 1, because it is an even tap too
  // and is added to 2^30 in float; the fifth is left over and is summed in double like an edge.
  const std::vector lost = Filter(ones, {5, 1, {0x1p30f, 0, 1, 0, -0x1p30f}});
  EXPECT_TRUE(Same(std::vector(lost.begin() + 2, lost.begin() + 7), {0, 0, 0, 0, 1}));
  // Even in double, 2^60 + 1 is 2^60. The result of 2 therefore shows that such an output also
  // keeps odd and even taps in separate sums.
  EXPECT_EQ(Filter(ones, {5, 1, {0, 0x1p60f, 1, -0x1p60f, 1}})[6], 2);
  // Doubles have one sum, from the last tap to the first.
  EXPECT_EQ(Filter<double>({9, 1, std::vector(9, 1.0)}, {3, 1, {1, 0x1p60, -0x1p60}})[4], 1);
}

TEST(Filter2D, KernelMayBeReadOnly) {
  // A constant array may lie in write-protected memory, where a store into the kernel would end
  // the test. The impulse in the middle of the image returns the taps themselves.
  static constexpr double kKernel[] = {1, 2, 3};
  std::vector<double> src = {0, 1, 0}, dst(3);
  vekdFilter2D(src.data(), 3, 1, kKernel, 3, 1, dst.data());
  EXPECT_TRUE(Same(dst, {1, 2, 3}));
}

TEST(Filter2D, FallsBackOnTheDirectSum) {
  const auto src = NoisePicture<float>(26, 9, 1), kernel = NoisePicture<float>(32, 8, 2);
  const std::vector expected = Filtered(src, kernel, src.cols);
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports;
    std::vector<float> dst;
    // The planted status tells the outcomes apart: it survives when nothing is reported and gives
    // way to the lack of memory otherwise. The result must be right in both cases, and a fault may
    // cause one report at most.
    vekSetErrStatus(VEK_STATUS_BAD_ARGUMENT);
    fault.Strikes([&] { dst = Filter(src, kernel); });
    EXPECT_TRUE(Near(dst, expected, 3e-5));
    const VekStatus status = vekGetErrStatus();
    const std::vector seen = reports.Discard();
    EXPECT_LE(seen.size(), fault.struck() ? 1u : 0u);
    EXPECT_EQ(status, seen.empty() ? VEK_STATUS_BAD_ARGUMENT : VEK_STATUS_OUT_OF_MEMORY);
  });
}

TEST(Filter2D, Refusals) {
  const Guarded<float> f(1);
  const Guarded<double> d(1);
  ReportRecorder reports("vekfir2");
  EXPECT_REFUSED(reports, veksFilter2D(f, 0, 0, nullptr, 0, 0, nullptr), "Null SRC buffer pointer",
                 100);
  EXPECT_REFUSED(reports, vekdFilter2D(d, 1, 1, d, 1, 0, d), "Inlalid number of rows", 104);
  EXPECT_TRUE(d.Untouched());
}

// Kernels whose taps would fill 2 GB or more, which no caller can own. Some have more bytes than a
// signed 64-bit count holds.
struct KernelSize {
  int kCols, kRows;
};

// The last two lie exactly on the limit: 2^29 floats of four bytes each are 2^31 bytes, in one
// column or as 2^14 by 2^15.
constexpr KernelSize kTooLarge[] = {
    {INT_MAX, INT_MAX}, {1 << 30, INT_MAX}, {INT_MAX, 1 << 30}, {1, 1 << 29}, {1 << 14, 1 << 15}};

TEST(Filter2D, RefusesKernelsTooLargeToOwn) {
  // A single tap stands behind these sizes, so the size has to be refused before the kernel is
  // read.
  const Guarded<float> fSrc(64), fDst(64), fTap(1);
  const Guarded<double> dSrc(64), dDst(64), dTap(1);
  ReportRecorder reports("vekfir2");
  for (const auto [kCols, kRows] : kTooLarge) {
    EXPECT_REFUSED(reports, veksFilter2D(fSrc, 8, 8, fTap, kCols, kRows, fDst),
                   "Invalid kernel size", 100);
    EXPECT_REFUSED(reports, vekdFilter2D(dSrc, 8, 8, dTap, kCols, kRows, dDst),
                   "Invalid kernel size", 104);
  }
  // Doubles reach 2 GB with half as many taps.
  EXPECT_REFUSED(reports, vekdFilter2D(dSrc, 8, 8, dTap, 1 << 28, 1, dDst), "Invalid kernel size",
                 104);
  EXPECT_TRUE(fDst.Untouched() && dDst.Untouched());
}

// ---- 16 bits ----

struct ShortResult {
  bool operator==(const ShortResult&) const = default;
  std::vector<short> dst;
  int factor;
};

// Also checks that it works in place.
ShortResult Filter(const Picture<short>& src, const Picture<float>& kernel, VekScaleMode mode,
                   int factor = 0) {
  const Guarded<short> in(src.samples), out(in.size(), {true, 0});
  const Guarded<float> taps(kernel.samples);
  // The second run overwrites its own input, so it has to come last. It gets a factor of its own
  // because automatic scaling replaces the value.
  int again = factor;
  vekwFilter2D(in, src.cols, src.rows, taps, kernel.cols, kernel.rows, out, mode, &factor);
  vekwFilter2D(in, src.cols, src.rows, taps, kernel.cols, kernel.rows, in, mode, &again);
  EXPECT_TRUE(Same(in, out));
  return {out.Values(), factor};
}

TEST(ShortFilter2D, EveryMode) {
  for (const Shapes s : {Shapes{1, 1, 3, 3},
                         {5, 4, 1, 1},
                         {7, 5, 2, 2},
                         {2, 3, 9, 8},
                         {21, 9, 5, 3},
                         {45, 6, 4, 4},
                         {3, 12, 11, 2}}) {
    // Integers over 32 are quantised without loss. The image grows louder toward its end.
    auto src = NoisePicture<short>(s.cols, s.rows, 1);
    for (int i = 0; i < s.cols * s.rows; ++i) src.samples[i] >>= s.rows - 1 - i / s.cols;
    const auto whole = NoisePicture<short>(s.kCols, s.kRows, 2, 200);
    Picture<float> kernel = {s.kCols, s.kRows, {}};
    for (const short tap : whole.samples) kernel.samples.push_back(tap / 32.0f);

    // whole holds the taps times 32, so its sums carry five extra bits. fitting grows until no sum
    // is clamped, which makes it the smallest shift that serves them all. The width is rounded up
    // to a multiple of four because the filter looks that far for its peak; 5 columns count as 8.
    int fitting = 0;
    for (const double sum : Filtered(src, whole, (s.cols + 3) / 4 * 4)) {
      while (Narrowed(sum, 5 + fitting, true) != std::floor(std::ldexp(sum, -5 - fitting))) {
        ++fitting;
      }
    }
    const std::vector sums = Filtered(src, whole, s.cols);
    for (VekScaleMode mode = 0; mode <= 8; ++mode) {
      for (const int factor : {3, -2, -20, 40, INT_MAX, INT_MIN}) {
        // Automatic scaling takes precedence over a given factor. The clamp keeps 5 + applied from
        // overflowing at INT_MAX, and shifts beyond 99 would change nothing more. Mode 8 has none
        // of the three low bits and acts like 0.
        const int applied = mode & 4 ? fitting : mode & 2 ? std::clamp(factor, -99, 99) : 0;
        ShortResult expected = {{}, mode & 4 ? fitting : factor};
        for (const double sum : sums) expected.dst.push_back(Narrowed(sum, 5 + applied, mode & 1));
        ASSERT_EQ(Filter(src, kernel, mode, factor), expected) << s << ", mode " << mode;
      }
    }
  }
}

// The centre is 99 and not 100 because the quantised taps fall short of 1/9: with 1820 / 16384,
// for example, nine of them make 99.98, which is cut to 99.
TEST(ShortFilter2D, QuantisedTaps) {
  EXPECT_EQ(Filter({3, 3, std::vector<short>(9, 100)}, {3, 3, std::vector(9, 1 / 9.0f)}, 0).dst[4],
            99);
  // Halves round away from zero, and a sum of 32767 is not scaled.
  EXPECT_EQ(Filter({3, 1, {0, 1, 0}}, {3, 1, {2.5f, -2.5f, 32762}}, 0),
            (ShortResult{{3, -3, 32762}, 0}));
  // A kernel of zeros gives no peak to scale by, and automatic mode still replaces the 9 with 0.
  // The next kernel is the smallest positive float, which the factor of -149 shifts back to 1.
  EXPECT_EQ(Filter({2, 1, {5, -5}}, {1, 1, {0}}, 4, 9), (ShortResult{{0, 0}, 0}));
  EXPECT_EQ(Filter({2, 1, {5, -5}}, {1, 1, {0x1p-149f}}, 2, -149), (ShortResult{{5, -5}, -149}));
  // A left shift loses nothing before the clamp or the choice of a factor.
  EXPECT_EQ(Filter({1, 1, {20000}}, {1, 1, {131072}}, 1), (ShortResult{{32767}, 0}));
  EXPECT_EQ(Filter({1, 1, {20000}}, {1, 1, {131072}}, 4), (ShortResult{{20000}, 17}));
  EXPECT_EQ(Filter({1, 2, {4, 20000}}, {1, 1, {0x1p120f}}, 4), (ShortResult{{4, 20000}, 120}));
}

TEST(ShortFilter2D, KernelFarLargerThanTheImage) {
  Picture<float> kernel = {4099, 65, std::vector(4099 * 65, 0.0f)};
  // Row 32 and column 2049 are the centre of the kernel, so an output is its own sample plus its
  // left neighbour, as in 3 + 2 = 5.
  kernel.samples[32 * 4099 + 2049] = kernel.samples[32 * 4099 + 2050] = 1;
  EXPECT_EQ(Filter({3, 2, {1, 2, 3, 4, 5, 6}}, kernel, 0), (ShortResult{{1, 3, 5, 4, 9, 11}, 0}));
}

TEST(ShortFilter2D, AutomaticShiftSeesUpToAMultipleOfFourColumns) {
  const Picture<float> delay = {3, 1, {0, 1, 4}};
  // Column 3, just outside this image, would hold 4 * 20000 = 80000 and forces a shift by 2. In
  // the wider image below, that value falls into column 4, which is no longer looked at.
  EXPECT_EQ(Filter({3, 1, {0, 0, 20000}}, delay, 4), (ShortResult{{0, 0, 5000}, 2}));
  EXPECT_EQ(Filter({4, 1, {0, 0, 0, 20000}}, delay, 4), (ShortResult{{0, 0, 0, 20000}, 0}));
}

TEST(ShortFilter2D, RefusalsAndLackOfMemory) {
  const short src[] = {7};
  const float k[] = {1}, infinite[] = {1, kInfinity<float>}, nan[] = {kNan<float>};
  const Guarded<short> w(1);
  ReportRecorder reports("vekfir2w");
  // Up to the kernel's rows, each call puts right the argument that the one before was refused
  // for, which pins the order of the checks.
  EXPECT_REFUSED(reports, vekwFilter2D(nullptr, 0, 0, nullptr, 0, 0, nullptr, 4, nullptr),
                 "Null SRC buffer pointer", 464);
  EXPECT_REFUSED(reports, vekwFilter2D(src, 0, 0, nullptr, 0, 0, nullptr, 4, nullptr),
                 "Null SRC buffer pointer", 466);
  EXPECT_REFUSED(reports, vekwFilter2D(src, 0, 0, k, 0, 0, nullptr, 4, nullptr),
                 "Null DST buffer pointer", 468);
  EXPECT_REFUSED(reports, vekwFilter2D(src, 0, 0, k, 0, 0, w, 4, nullptr), "Invalid number of cols",
                 470);
  EXPECT_REFUSED(reports, vekwFilter2D(src, 1, 0, k, 0, 0, w, 4, nullptr), "Inlalid number of rows",
                 472);
  EXPECT_REFUSED(reports, vekwFilter2D(src, 1, 1, k, 0, 0, w, 4, nullptr), "Invalid number of cols",
                 474);
  EXPECT_REFUSED(reports, vekwFilter2D(src, 1, 1, k, 1, 0, w, 4, nullptr), "Inlalid number of rows",
                 476);
  // The missing factor is noticed before the bad tap. Mode 3 in the next call accepts a null
  // factor, so there the tap is what gets refused.
  EXPECT_REFUSED(reports, vekwFilter2D(src, 1, 1, nan, 1, 1, w, 5, nullptr),
                 "Null scale factor pointer", 480);
  EXPECT_REFUSED(reports, vekwFilter2D(src, 1, 1, nan, 1, 1, w, 3, nullptr), "Invalid kernel value",
                 480);
  EXPECT_REFUSED(reports, vekwFilter2D(src, 1, 1, infinite, 2, 1, w, 0, nullptr),
                 "Invalid kernel value", 480);
  EXPECT_TRUE(w.Untouched());

  for (const auto [kCols, kRows] : kTooLarge) {
    EXPECT_REFUSED(reports, vekwFilter2D(src, 1, 1, k, kCols, kRows, w, 0, nullptr),
                   "Invalid kernel size", 478);
  }
  // The size is checked before the factor, which is missing here too.
  EXPECT_REFUSED(reports, vekwFilter2D(src, 1, 1, k, INT_MAX, 2, w, 4, nullptr),
                 "Invalid kernel size", 478);
  EXPECT_TRUE(w.Untouched());

  // There is no direct fallback in 16 bits: a failed allocation gives a single report, and both
  // outputs keep their -1. Otherwise the one sample passes through unscaled.
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports("vekfir2w");
    short dst = -1;
    int factor = -1;
    const bool struck = fault.Strikes([&] { vekwFilter2D(src, 1, 1, k, 1, 1, &dst, 4, &factor); });
    if (struck) reports.Expect({{-4, "vekwFilter2D", "Allocation failure", 511}});
    EXPECT_EQ(dst, struck ? -1 : 7);
    EXPECT_EQ(factor, struck ? -1 : 0);
  });
}

}  // namespace
}  // namespace vek::test
