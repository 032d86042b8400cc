/*
 * Checks the conversion of int and float values to shorts in the wrapping, saturating, fixed-shift
 * and automatic-shift modes. Tables of Case rows pin the edge values, and the automatic mode is
 * also tested for finding the largest element wherever it stands. The last test compares whole
 * arrays in many layouts with a simple model of each element.
 */
#include "core/narrow.h"

#include "support/harness.h"

namespace vek::test {
namespace {

// One call and its outcome. factorAfter differs from factor only in the automatic mode, which
// writes the shift it chose; the other modes must leave the factor alone.
template <class T>
struct Case {
  std::vector<T> src;
  VekScaleMode mode;
  int factor, factorAfter;
  std::vector<short> expected;
};

TEST(Narrow, IntegerCases) {
  // Right shifts round down, so -32769 becomes -16385, and a shift of 40 leaves only the sign. The
  // automatic shift is 0 if everything fits. Otherwise it goes by magnitude: -65536 takes 2,
  // although a shift of 1 would give -32768, which fits.
  const Case<int> cases[] = {
      {{100000, -100000}, 0, 3, 3, {-31072, 31072}},
      {{100000}, 9, 3, 3, {-31072}},
      {{100000, -100000}, 1, 3, 3, {32767, -32768}},
      {{100000, -100000}, 2, 40, 40, {0, -1}},
      {{1, 3}, 2, INT32_MIN, INT32_MIN, {-32768, -32768}},
      {{90000, 131072, -131072, 0}, 3, -15, -15, {32767, 32767, -32768, 0}},
      {{32767, -32768}, 4, 9, 0, {32767, -32768}},
      {{-32769}, 4, 9, 1, {-16385}},
      {{-65536}, 4, 9, 2, {-16384}},
      {{INT32_MIN}, 4, 9, 17, {-16384}},
      {{1, -70000, 5}, 4, 9, 2, {0, -17500, 1}},
      {{32768, -32768}, 4, 9, 1, {16384, -16384}},
  };
  for (const auto& c : cases) {
    const Guarded<short> dst(std::ssize(c.src));
    int factor = c.factor;
    ScaleIntsToShorts(Guarded(c.src), dst, dst.size(), c.mode, &factor);
    EXPECT_TRUE(Same(dst, c.expected));
    EXPECT_EQ(factor, c.factorAfter);
    // An array shares one shift, so its first element alone may choose another: 1 gives 0 with
    // shift 2 beside -70000, but would stay 1 with shift 0 by itself.
    if (c.mode == VEK_AUTO_SCALE && c.src.size() > 1) continue;
    factor = c.factor;
    EXPECT_EQ(ScaleIntToShort(c.src[0], c.mode, &factor), c.expected[0]);
    EXPECT_EQ(factor, c.factorAfter);
  }
}

TEST(Narrow, FloatCases) {
  const float inf = kInfinity<float>, nan = kNan<float>;
  // Floats are cut toward zero after scaling, so -7 / 4 gives -1, where an int shift would give
  // -2. Saturation sends a NaN to the limit of its sign.
  const Case<float> cases[] = {
      {{1.9f, -1.9f, 2.5f, 65536}, 0, 0, 0, {1, -1, 2, 0}},
      {{2147483904.0f, -2147483904.0f, 1e19f, inf, nan, -7.5f}, 0, 0, 0, {256, -256, 0, 0, 0, -7}},
      {{40000, -1e10f, nan, -nan, inf}, 1, 0, 0, {32767, -32768, 32767, -32768, 32767}},
      {{10000}, 2, -2, -2, {-25536}},
      {{0, 1e-30f}, 3, -500, -500, {0, 32767}},
      {{1e38f}, 3, INT32_MAX, INT32_MAX, {0}},
      {{32767.5f, -32768}, 4, 9, 0, {32767, -32768}},
      {{100000, -7}, 4, 9, 2, {25000, -1}},
      {{32768, -32768}, 4, 9, 1, {16384, -16384}},
      {{1, nan}, 4, 9, 114, {0, 0}},
  };
  for (const auto& c : cases) {
    const Guarded<short> dst(std::ssize(c.src));
    int factor = c.factor;
    ScaleFloatsToShorts(Guarded(c.src), dst, dst.size(), c.mode, &factor);
    EXPECT_TRUE(Same(dst, c.expected));
    EXPECT_EQ(factor, c.factorAfter);
  }
}

TEST(Narrow, EveryElementCountsForTheAutomaticShift) {
  constexpr int kLen = 19;
  for (int place = 0; place < kLen; ++place) {
    std::vector<int> ints(kLen, 40000);
    // 300000 needs a shift of 4 (18750), while 40000 needs only 1, so a skipped element shows up
    // as a wrong factor.
    ints[place] = 300000;
    const std::vector<float> floats(ints.begin(), ints.end());
    short dst[kLen];
    int ofInts = 0, ofFloats = 0;
    ScaleIntsToShorts(ints.data(), dst, kLen, VEK_AUTO_SCALE, &ofInts);
    ScaleFloatsToShorts(floats.data(), dst, kLen, VEK_AUTO_SCALE, &ofFloats);
    EXPECT_EQ((std::pair{ofInts, ofFloats}), (std::pair{4, 4})) << place;
  }
}

TEST(Narrow, PairsShareTheLargerShift) {
  const float re[] = {40000}, im[] = {100000};
  short dstRe[1], dstIm[1];
  int factor = 0;
  ScaleFloatPairsToShorts(re, im, dstRe, dstIm, 1, VEK_AUTO_SCALE, &factor);
  EXPECT_EQ((std::tuple{dstRe[0], dstIm[0], factor}), (std::tuple{10000, 25000, 2}));
}

TEST(Narrow, NeedsNeitherAFactorNorElements) {
  EXPECT_EQ(ScaleIntToShort(40000, VEK_AUTO_SCALE, nullptr), 20000);
  EXPECT_EQ(ScaleIntToShort(40000, kFixedSaturate, nullptr), 32767);
  ScaleIntsToShorts(nullptr, nullptr, 0, VEK_AUTO_SCALE, nullptr);
  ScaleFloatPairsToShorts(nullptr, nullptr, nullptr, nullptr, -1, VEK_AUTO_SCALE, nullptr);
}

TEST(Narrow, EveryLayout) {
  ForEachLayout([](int n, Placement placement) {
    const Guarded ints(Noise<int>(n, n, 1e5), placement);
    const Guarded floats(Noise<float>(n, n, 1e5), placement);
    const Guarded<short> fromInts(n, placement.Other()), fromFloats(n, placement.Other());
    for (int factor : {-2, 0, 1}) {
      for (const bool saturate : {false, true}) {
        // Adding the bool selects the saturating variant, the mode that follows VEK_FIXED_SCALE.
        ScaleIntsToShorts(ints, fromInts, n, VEK_FIXED_SCALE + saturate, &factor);
        ScaleFloatsToShorts(floats, fromFloats, n, VEK_FIXED_SCALE + saturate, &factor);
        for (int i = 0; i < n; ++i) {
          ASSERT_EQ(fromInts[i], Narrowed(ints[i], factor, saturate));
          ASSERT_EQ(fromFloats[i],
                    Narrowed(std::trunc(std::ldexp(floats[i], -factor)), 0, saturate));
        }
      }
    }
  });
}

}  // namespace
}  // namespace vek::test
