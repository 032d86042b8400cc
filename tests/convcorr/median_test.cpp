/*
 * Checks the median filters for floats, doubles and shorts against a reference that selects the
 * middle of a freshly filled window at each sample. One table per element type holds the in-place
 * and the two-array filter for the shared checks; other tests call the filters directly with huge
 * masks, failing allocations and bad arguments. The shared check runs the two-array filter first,
 * because the in-place one overwrites the input.
 */
#include <climits>

#include "support/harness.h"

namespace vek::test {
namespace {

constexpr char kFile[] = "vekmed";

// Beyond either end the first or last sample repeats. An even mask works like the odd one below
// it: 4 gives half = 1 and a window of 3.
template <class T>
std::vector<T> Medians(const std::vector<T>& x, int masksize) {
  const int half = (masksize - 1) / 2, len = static_cast<int>(x.size());
  std::vector<T> y, window(2 * half + 1);
  for (int k = 0; k < len; ++k) {
    for (int i = -half; i <= half; ++i) window[i + half] = x[std::clamp(k + i, 0, len - 1)];
    // This also reorders the window, so it is refilled for the next k instead of being slid along.
    std::nth_element(window.begin(), window.begin() + half, window.end());
    y.push_back(window[half]);
  }
  return y;
}

template <class T>
struct Median {
  void (*filter1)(T*, int, int);
  void (*filter2)(const T*, T*, int, int);

  void Check(const std::vector<T>& x, int masksize, Placement placement = {}) const {
    const int len = static_cast<int>(x.size());
    const std::vector expected = Medians(x, masksize);
    const Guarded<T> in(x, placement), out(len, placement.Other());
    filter2(in, out, len, masksize);
    EXPECT_TRUE(Same(out, expected)) << "mask " << masksize;
    filter1(in, len, masksize);
    EXPECT_TRUE(Same(in, expected)) << "in place, mask " << masksize;
  }

  void CheckLayouts() const {
    ForEachLayout({1, 2, 3, 4, 5, 7, 8, 9, 12, 17, 33}, [&](int n, Placement placement) {
      // Mask 41 reaches 20 samples to either side: even at length 33 the window around sample 16
      // covers -4 to 36, past both ends.
      for (const int mask : {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 15, 41}) {
        Check(Noise<T>(n, n + mask + placement.gap), mask, placement);
      }
    });
    // Around the end of the networks' first chunk.
    const int chunk = 2048 / sizeof(T);
    for (const int more : {-1, 0, 1, 3, 5, chunk + 9}) {
      for (const int mask : {3, 9}) Check(Noise<T>(chunk + more, more), mask);
    }
    // Few levels: equal values leave and enter together, and every pattern meets the networks.
    std::vector<T> levels;
    for (const short x : Noise<short>(1500, 1, 2)) levels.push_back(x < 0 ? -32768 : x * 32767);
    for (const int mask : {3, 5, 7, 9, 11, 33}) Check(levels, mask);
  }

  void CheckNanIsHarmless() const {
    std::vector x = Noise<T>(90);
    for (const int i : {0, 7, 8, 20}) x[i] = i % 2 ? kNan<T> : -kNan<T>;
    const Guarded<T> data(x);
    filter1(data, 90, 11);
    // The last NaN is at 20. The reference starts at sample 30 and repeats it to the left, which
    // spoils its first 5 medians, so the comparison begins at output 35, whose window is 30 to 40.
    const std::vector rest = Medians<T>({x.begin() + 30, x.end()}, 11);
    EXPECT_TRUE(std::equal(rest.begin() + 5, rest.end(), data.begin() + 35));
  }
};

const Median<float> kFloat = {veksbMedianFilter1, veksbMedianFilter2};
const Median<double> kDouble = {vekdbMedianFilter1, vekdbMedianFilter2};
const Median<short> kShort = {vekwbMedianFilter1, vekwbMedianFilter2};

TEST(MedianFilter, FollowsTheDefinition) {
  kFloat.CheckLayouts();
  kDouble.CheckLayouts();
  kShort.CheckLayouts();
}

TEST(MedianFilter, NanLeavesTheWindowAgain) {
  kFloat.CheckNanIsHarmless();
  kDouble.CheckNanIsHarmless();
}

TEST(MedianFilter, HugeMaskHoldsSamplesBetweenTheEnds) {
  std::vector<float> x = {2, 9, -4, 3, 5};
  // The middle rank, counted from 0, is 100'000'000. At k = 2 the window holds -4, then 99'999'999
  // twos, then 3, which has that rank; one step later a two has left and the rank falls on 5.
  veksbMedianFilter1(x.data(), 5, 200'000'001);
  EXPECT_TRUE(Same(x, {2, 2, 3, 5, 5}));
}

// Only the middle of such a window is sorted. A ramp moves the median by one rank at every step,
// which uses that part up fastest. It comes out unchanged; noise is checked by counting.
TEST(MedianFilter, HugeMaskOnALongSignal) {
  constexpr int kLen = 13'000, kHalf = 6000;
  const auto filtered = [](std::vector<short> x) {
    vekwbMedianFilter1(x.data(), kLen, 2 * kHalf + 1);
    return x;
  };
  for (const int slope : {2, -2}) {
    std::vector<short> ramp(kLen);
    for (int i = 0; i < kLen; ++i) ramp[i] = static_cast<short>(slope * i);
    EXPECT_TRUE(Same(filtered(ramp), ramp));
  }
  const std::vector x = Noise<short>(kLen), y = filtered(x);
  for (int k = 0; k < kLen; k += 128) {
    int below = 0, above = 0;
    for (int i = k - kHalf; i <= k + kHalf; ++i) {
      const short sample = x[std::clamp(i, 0, kLen - 1)];
      below += sample < y[k];
      above += sample > y[k];
    }
    // If at most 6000 of the 12001 samples lie below y[k] and at most 6000 above, at least one
    // equals it, which makes it the median.
    ASSERT_LE(std::max(below, above), kHalf) << k;
  }
}

TEST(MedianFilter, LackOfMemory) {
  const std::vector x = Noise<short>(30);
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports(kFile);
    const Guarded<short> out(30);
    const bool struck = fault.Strikes([&] { vekwbMedianFilter2(x.data(), out, 30, 11); });
    // The report names Filter1 although Filter2 was called, and on failure the output holds the
    // unfiltered input.
    if (struck) reports.Expect({{-4, "vekwbMedianFilter1", "out of memory", 596}});
    EXPECT_TRUE(Same(out, struck ? x : Medians(x, 11)));
  });

  ReportRecorder reports(kFile);
  const Guarded<float> f(3);
  const Guarded<double> d(3);
  veksbMedianFilter1(f, 3, INT_MAX);
  vekdbMedianFilter1(d, 3, (1 << 27) + 1);
  reports.Expect({{-4, "veksbMedianFilter1", "out of memory", 206},
                  {-4, "vekdbMedianFilter1", "out of memory", 401}});
  EXPECT_EQ(AllocationsIn([&] { vekwbMedianFilter2(x.data(), Guarded<short>(30), 30, 10); }), 0);
}

TEST(MedianFilter, Refusals) {
  const Guarded<double> d(4);
  const Guarded<short> w(4);
  ReportRecorder reports(kFile);
  // Several arguments are bad at once, so the text shows which is tested first: length, then
  // pointers, then mask.
  EXPECT_REFUSED(reports, veksbMedianFilter1(nullptr, 0, 0), "len<=0", 87);
  EXPECT_REFUSED(reports, vekdbMedianFilter1(nullptr, 4, 0), "inout==0", 281);
  EXPECT_REFUSED(reports, vekwbMedianFilter1(w, 1, 0), "masksize<=0", 475);
  EXPECT_REFUSED(reports, veksbMedianFilter2(nullptr, nullptr, 4, 0), "in==0", 655);
  EXPECT_REFUSED(reports, vekwbMedianFilter2(w, nullptr, 4, 0), "out==0", 685);
  EXPECT_REFUSED(reports, vekdbMedianFilter2(Noise<double>(4).data(), d, 4, -1), "masksize<=0",
                 671);
  EXPECT_TRUE(d.Untouched());
}

}  // namespace
}  // namespace vek::test
