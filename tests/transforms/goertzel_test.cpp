/*
 * Runs the Goertzel filters and compares their output with a sum computed directly in double
 * precision. CheckFilter takes the init, reset, single-sample and block functions for one sample
 * type, while kByValue and kWrapping adapt functions with other signatures to it. Later tests
 * mostly fill the filter record by hand, so that a step or two of the recurrence reaches a
 * rounding or scaling case. A record must be initialised before its first sample, and each
 * accepted sample moves it on.
 */
#include <numbers>

#include "support/harness.h"

namespace vek::test {
namespace {

constexpr float kFreq = 0.137f;

// Adds each sample and then turns the sum by one step of 2 pi kFreq, so of n samples the newest is
// turned once and the oldest n times. The filter has to match this phase as well as the magnitude.
template <class T>
Exact Measured(const std::vector<T>& x) {
  Exact sum;
  for (const T& sample : x) {
    sum = (sum + ToExact(sample)) * std::polar(1.0, 2 * std::numbers::pi * kFreq);
  }
  return sum;
}

// A block, then single samples, then a block again, all after a reset of a used record.
template <class T, class R, class State, class Step, class Block>
void CheckFilter(void (*init)(R, State*), void (*reset)(State*), Step step, Block block,
                 double peak, double tolerance) {
  ForEachLayout({1, 2, 7, 40}, [&](int n, Placement placement) {
    const std::vector<T> x = Noise<T>(n, n, peak);
    const Guarded<T> src(x, placement);
    // The nines stand for leftovers of earlier use: init must replace those that the result
    // depends on.
    State state = {.freq = 9, .cos = 9, .sin = 9, .twoCos = 9, .delay2 = {9, 9}, .delay1 = {9, 9}};
    init(kFreq, &state);
    EXPECT_LE(std::abs(ToExact(block(&state, src, n)) - Measured(x)), tolerance);
    // Reset restarts the sum but keeps the frequency, so seen restarts from x and ends as three
    // copies of it.
    reset(&state);
    std::vector<T> seen = x;
    block(&state, src, n);
    for (const T& sample : x) {
      seen.push_back(sample);
      EXPECT_LE(std::abs(ToExact(step(&state, sample)) - Measured(seen)), tolerance);
    }
    seen.insert(seen.end(), x.begin(), x.end());
    EXPECT_LE(std::abs(ToExact(block(&state, src, n)) - Measured(seen)), tolerance);
    EXPECT_EQ(state.freq, kFreq);
    // Filters of real samples must leave the imaginary delays alone, so the 9 survives init, reset
    // and the calls.
    EXPECT_TRUE(Complex<T> || (state.delay1.im == 9 && state.delay2.im == 9));
  });
}

template <auto kOutForm>
constexpr auto kByValue = [](auto&&... arguments) {
  SCplx val;
  kOutForm(arguments..., &val);
  return val;
};

template <auto kShortForm>
constexpr auto kWrapping =
    [](auto&&... arguments) { return kShortForm(arguments..., VEK_WRAP, nullptr); };

TEST(Goertzel, MeasuresItsFrequency) {
  CheckFilter<float>(veksGoertzInit, veksGoertzReset, veksGoertz, veksbGoertz, 1, 1e-4);
  CheckFilter<SCplx>(vekcGoertzInit, vekcGoertzReset, vekcGoertz, vekcbGoertz, 1, 1e-4);
  CheckFilter<double>(vekdGoertzInit, vekdGoertzReset, vekdGoertz, vekdbGoertz, 1, 1e-12);
  CheckFilter<DCplx>(vekzGoertzInit, vekzGoertzReset, vekzGoertz, vekzbGoertz, 1, 1e-12);
  CheckFilter<float>(veksGoertzInit, veksGoertzReset, kByValue<veksGoertzOut>,
                     kByValue<veksbGoertzOut>, 1, 1e-4);
  CheckFilter<SCplx>(vekcGoertzInit, vekcGoertzReset, kByValue<vekcGoertzOut>,
                     kByValue<vekcbGoertzOut>, 1, 1e-4);
  // The output is in whole numbers here. An error below 1 in each part is a distance below 1.42,
  // which 1.5 admits.
  CheckFilter<short>(vekwGoertzInit, vekwGoertzReset, kWrapping<vekwGoertz>, kWrapping<vekwbGoertz>,
                     500, 1.5);
  CheckFilter<WCplx>(vekvGoertzInit, vekvGoertzReset, kWrapping<vekvGoertz>, kWrapping<vekvbGoertz>,
                     500, 1.5);
}

// At frequency 0 the output is the sum of the samples, and 1 is lost beside a float of 2^25.
TEST(Goertzel, PrecisionOfEachForm) {
  // The next step is 1 + 2 * 2^25 - 2^25 = 2^25 + 1, and the output takes 2^25 off again. Double
  // arithmetic returns 1, while a float rounds the step to 2^25 and returns 0.
  const GoertzState start = {0, 1, 0, 2, {0x1p25f, 0}, {0x1p25f, 0}};
  const float real = 1;
  const SCplx complex = {1, 0};
  const short shortReal = 1;
  const WCplx shortComplex = {1, 0};
  GoertzState s;
  // Assigning start inside each call undoes the step of the call before.
  EXPECT_EQ(veksGoertz(&(s = start), real).re, 1);
  EXPECT_EQ(vekcGoertz(&(s = start), complex).re, 1);
  EXPECT_EQ(vekwbGoertz(&(s = start), &shortReal, 1, VEK_WRAP, nullptr).re, 1);
  EXPECT_EQ(veksbGoertz(&(s = start), &real, 1).re, 0);
  EXPECT_EQ(vekcbGoertz(&(s = start), &complex, 1).re, 0);
  EXPECT_EQ(vekvbGoertz(&(s = start), &shortComplex, 1, VEK_WRAP, nullptr).re, 0);
}

TEST(Goertzel, ScalesOnlyTheOutput) {
  // The samples sum to 60000 and -7. Wrapped, 60000 becomes 60000 - 65536 = -5536; saturated,
  // 32767. Divided by 2^2 the sum is 15000 and -1, as -1.75 is cut toward zero. Mode 4 replaces
  // the 15 by 1, the smallest shift that fits.
  const WCplx x[] = {{30000, -3}, {30000, -4}};
  const struct {
    VekScaleMode mode;
    int factor;
    WCplx output;
    int factorAfter;
  } cases[] = {{0, 99, {-5536, -7}, 99},  {1, 14, {32767, -7}, 14}, {2, 2, {15000, -1}, 2},
               {3, -1, {32767, -14}, -1}, {4, 15, {30000, -3}, 1},  {-1, 0, {-5536, -7}, 0}};
  for (const auto& c : cases) {
    GoertzState state;
    vekvGoertzInit(0, &state);
    int factor = c.factor;
    EXPECT_EQ(vekvbGoertz(&state, x, 2, c.mode, &factor), c.output) << c.mode;
    EXPECT_EQ(factor, c.factorAfter);
    // The delays keep the unscaled values in every mode: 30000, then 30000 + 2 * 30000 = 90000,
    // and -3, then -4 - 6 = -10.
    EXPECT_EQ(state.delay1, (SCplx{90000, -10}));
  }
}

// The automatic mode can store a factor that the fixed modes would refuse.
TEST(Goertzel, AutomaticModeAcceptsTheFactorThatItStored) {
  // The first step gives 2 * 2^29 = 2^30 and the output 2^30 - 2^29 = 2^29, and the second call
  // comes to 2^29 again. That needs a shift by 15, as 14 would leave 32768.
  GoertzState state = {0, 1, 0, 2, {0, 0}, {0x1p29f, 0}};
  int factor = 0;
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(vekwGoertz(&state, 0, VEK_AUTO_SCALE, &factor), (WCplx{16384, 0}));
    EXPECT_EQ(factor, 15);
  }
}

TEST(Goertzel, OnlyShortSingleSamplesClearTheStatus) {
  GoertzState state;
  vekwGoertzInit(0, &state);
  const short x = 1;
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  vekwbGoertz(&state, &x, 1, VEK_WRAP, nullptr);
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_LENGTH);
  vekwGoertz(&state, x, VEK_WRAP, nullptr);
  EXPECT_EQ(vekGetErrStatus(), 0);
}

TEST(Goertzel, Refusals) {
  ReportRecorder reports("vekgrtzl");
  GoertzState s = {0, 1, 0, 2, {1, 2}, {3, 4}};
  const GoertzState before = s;
  DGoertzState d = {};
  const float x = 1;
  SCplx val = {1, 1};
  EXPECT_REFUSED(reports, veksGoertzInit(2, nullptr), "Null state pointer", 60);
  EXPECT_REFUSED(reports, veksGoertzInit(1, &s), "Invalid frequency value", 62);
  EXPECT_REFUSED(reports, vekcGoertzInit(kNan<float>, &s), "Invalid frequency value", 77);
  EXPECT_REFUSED(reports, vekzGoertzInit(-0.1, &d), "Invalid frequency value", 107);
  EXPECT_REFUSED(reports, vekdGoertzReset(nullptr), "Null state pointer", 142);
  EXPECT_REFUSED_WITH(DCplx{}, reports, vekdGoertz(nullptr, 1), "Null state pointer", 226);
  EXPECT_REFUSED_WITH(DCplx{}, reports, vekzbGoertz(nullptr, nullptr, 0), "Null state pointer",
                      421);
  EXPECT_REFUSED(reports, vekcbGoertz(&s, nullptr, 0), "Null buffer pointer", 354);
  EXPECT_REFUSED(reports, veksbGoertz(&s, &x, 0), "Invalid array length", 278);
  EXPECT_REFUSED(reports, vekcGoertzOut(nullptr, {}, nullptr), "val==0", 217);
  EXPECT_REFUSED(reports, veksbGoertzOut(&s, &x, 1, nullptr), "val==0", 306);
  // The output form clears val and reports under the name of the function that returns its result.
  veksGoertzOut(nullptr, 1, &val);
  reports.Expect({{VEK_STATUS_BAD_ARGUMENT, "veksGoertz", "Null state pointer", 166}});
  EXPECT_EQ(val, SCplx{});

  ReportRecorder shorts("vekgrtzw");
  const short w = 1;
  const WCplx v = {1, 1};
  int zero = 0, high = 15, low = -15;
  EXPECT_REFUSED(shorts, vekvGoertzInit(1, &s), "Invalid frequency value", 85);
  EXPECT_REFUSED(shorts, vekwGoertzReset(nullptr), "Null state pointer", 105);
  EXPECT_REFUSED(shorts, vekvGoertz(nullptr, v, 1, nullptr), "Null state pointer", 164);
  EXPECT_REFUSED(shorts, vekwGoertz(&s, w, 1, nullptr), "Zero scale factor pointer", 136);
  EXPECT_REFUSED(shorts, vekwGoertz(&s, w, 1, &high), "Too large scale factor", 138);
  EXPECT_REFUSED_WITH(WCplx{}, shorts, vekvGoertz(&s, v, 5, &zero), "Erroneus scale mode", 172);
  EXPECT_REFUSED(shorts, vekwbGoertz(&s, &w, 0, 1, nullptr), "Invalid array length", 210);
  EXPECT_REFUSED(shorts, vekwbGoertz(&s, &w, 1, 4, nullptr), "Zero scale factor pointer", 213);
  EXPECT_REFUSED(shorts, vekvbGoertz(&s, &v, 1, 5, &low), "Too large scale factor", 263);
  // Refused calls must leave the record as it was, byte for byte.
  EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

}  // namespace
}  // namespace vek::test
