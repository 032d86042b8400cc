/*
 * Checks the triangle-wave generators for six sample types against a wave computed in double
 * precision. Wave holds one set of parameters and the ideal shape; CheckWave initializes a fresh
 * state for each type, lets the caller's draw function take samples and passes them to
 * Wave::Matches. Further tests demand exact equality between block and single-value output, pin
 * 16-bit results under two rounding modes, and check the reports for refused arguments.
 */
#include <cfenv>

#include "generators/generator_forms.h"

namespace vek::test {
namespace {

const GeneratorForms kFloat = {veksTrngl, veksbTrngl};
const GeneratorForms kDouble = {vekdTrngl, vekdbTrngl};
const GeneratorForms kSCplx = {vekcTrngl, vekcbTrngl};
const GeneratorForms kDCplx = {vekzTrngl, vekzbTrngl};
const GeneratorForms kShort = {vekwTrngl, vekwbTrngl};
const GeneratorForms kWCplx = {vekvTrngl, vekvbTrngl};

struct Wave {
  // rfreq is in cycles per sample, from 0 to below 0.5, and phase in radians, from 0 to below 2
  // pi. asym lies strictly between -pi and pi and lengthens the falling part at the cost of the
  // rising one.
  float rfreq, phase, asym;
  short mag = 1000;

  // Falls from mag to -mag over the first pi + asym radians, then rises back over the rest of the
  // turn. With asym = 0, pi / 2 gives 0 and pi gives -mag. theta must not be negative, because
  // fmod keeps its sign; the limits on asym keep both divisors positive.
  double At(double theta) const {
    const double fall = kTwoPi / 2 + asym, x = std::fmod(theta, kTwoPi);
    return mag * (x < fall ? 1 - 2 * x / fall : 2 * (x - fall) / (kTwoPi - fall) - 1);
  }

  template <class T>
  testing::AssertionResult Matches(const std::vector<T>& samples, double tolerance) const {
    std::vector<Exact> expected;
    for (int k = 0; k < std::ssize(samples); ++k) {
      const double theta = phase + kTwoPi * rfreq * k;
      // The imaginary part is in the middle of its rise, at zero, when the real part is at its
      // peak. At theta = 0 its angle exceeds the fall by pi / 2 - asym / 2, half of the rising
      // length pi - asym.
      expected.emplace_back(At(theta), Complex<T> ? At(theta + 0.75 * kTwoPi + asym / 2.0) : 0);
    }
    return Near(samples, expected, tolerance) << " at rfreq " << rfreq << ", asym " << asym;
  }
};

// Checks draw(forms, state) for every type.
void CheckWave(const Wave& wave, auto draw) {
  const auto check = [&]<class State, class T>(const GeneratorForms<State, T>& forms, auto init,
                                               double tolerance) {
    State state;
    init(wave.rfreq, wave.phase, wave.mag, wave.asym, &state);
    EXPECT_TRUE(wave.Matches(draw(forms, state), tolerance));
  };
  check(kFloat, veksTrnglInit, 0.1);
  check(kSCplx, vekcTrnglInit, 0.1);
  check(kDouble, vekdTrnglInit, 1e-9);
  check(kDCplx, vekzTrnglInit, 1e-9);
  // Rounding to an integer alone can cost 0.5, so the 16-bit tolerances start just above that.
  check(kShort, vekwTrnglInit, 0.6);
  check(kWCplx, vekvTrnglInit, 0.8);
}

TEST(Triangle, BlocksAndValuesContinueOneWave) {
  ForEachLayout({1, 2, 3, 4, 5, 6, 7, 8, 9, 31}, [](int n, Placement placement) {
    CheckWave({0.07f, 1, 0.5f},
              [=](const auto& forms, auto& state) { return forms.Mixed(state, n, placement); });
  });
}

TEST(Triangle, Shapes) {
  // Covers a frequency of zero, a phase just below 2 pi, a frequency just below one half and a
  // zero magnitude. With asym = 2.5 the rise lasts about 0.64 radians, less than the step of 1.88
  // at rfreq 0.3, so samples can jump right across it.
  const Wave waves[] = {{0.125f, 0, 0},  {0, 2, 1},        {0.25f, 6.28f, -1}, {0.499f, 4, 0},
                        {0.3f, 5, 2.5f}, {0.3f, 1, -2.5f}, {0.1f, 3, 0, 0}};
  for (const Wave& wave : waves) {
    CheckWave(wave, [](const auto& forms, auto& state) { return forms.Values(state, 50); });
    CheckWave(wave, [](const auto& forms, auto& state) { return forms.Block(state, 50); });
  }
}

TEST(Triangle, FloatBlocksMakeSingleValuesUpToABoundary) {
  for (const int head : {1, 2, 3}) {
    STrnglState state, twin;
    for (STrnglState* record : {&state, &twin}) veksTrnglInit(0.23f, 1, 1000, 0.5f, record);
    std::vector expected = kFloat.Values(twin, head);
    for (const float x : kFloat.Block(twin, 40 - head, {true, 0})) expected.push_back(x);
    // With offset 4 - head, the first head samples lie before the next multiple of four: for head
    // = 1 the offset is 3, and one single value followed by a block of 39 must give the same 40
    // samples.
    EXPECT_TRUE(Same(kFloat.Block(state, 40, {true, 4 - head}), expected)) << head;
  }
}

TEST(Triangle, ShortValuesFollowTheRoundingMode) {
  WTrnglState state;
  vekwTrnglInit(0.125f, 0, 5, 0, &state);
  // The exact samples are 5, 2.5, 0, -2.5, -5, -2.5, 0, 2.5. Ties go to even here, whereas
  // rounding up turns 2.5 into 3 and leaves -2.5 at -2. Eight samples make one period, so the
  // second draw starts at the peak again.
  EXPECT_TRUE(Same(kShort.Values(state, 8), {5, 2, 0, -2, -5, -2, 0, 2}));
  std::fesetround(FE_UPWARD);
  EXPECT_TRUE(Same(kShort.Block(state, 8), {5, 3, 0, -2, -5, -2, 0, 3}));
  std::fesetround(FE_TONEAREST);
}

// The single-precision messages end with a blank.
template <class State, class R, class Magnitude>
void CheckInitRefusals(void (*init)(R, R, Magnitude, R, State*), const char* name,
                       ReportLines lines, const char* ending = "") {
  ReportRecorder reports("vektrngl");
  const Guarded<State> state(1);
  const auto expect = [&](std::string message, int check) {
    reports.Expect({{VEK_STATUS_BAD_ARGUMENT, name, (message += ending).c_str(), lines[check]}});
  };
  init(-1, -1, -1, 4, state);
  expect("Invalid magnitude value", 0);
  for (const R rfreq : {R{-0.125}, R{0.5}, kNan<R>}) {
    init(rfreq, -1, 0, 4, state);
    expect("Invalid frequence value", 1);
  }
  for (const R phase : {R{-0.125}, static_cast<R>(kTwoPi), kNan<R>}) {
    init(0, phase, 0, 4, state);
    expect("Invalid phase value", 2);
  }
  for (const R asym : {std::numbers::pi_v<R>, -std::numbers::pi_v<R>, kNan<R>}) {
    init(0, 0, 0, asym, nullptr);
    expect("Invalid asymmetry value", 3);
  }
  // A NaN magnitude is not refused as such; the null state is what gets reported.
  init(0, 0, kNan<Magnitude>, 0, nullptr);
  expect("Null pointer to state", 4);
  EXPECT_TRUE(state.Untouched());
}

TEST(Triangle, Refusals) {
  CheckInitRefusals(vekwTrnglInit, "vekwTrnglInit", {50});
  CheckInitRefusals(vekvTrnglInit, "vekvTrnglInit", {51});
  CheckInitRefusals(vekdTrnglInit, "vekdTrnglInit", {60});
  CheckInitRefusals(vekzTrnglInit, "vekzTrnglInit", {61});
  CheckInitRefusals(veksTrnglInit, "veksTrnglInit", {62, 2}, " ");
  CheckInitRefusals(vekcTrnglInit, "vekcTrnglInit", {278, 2}, " ");

  const GeneratorMessages plain = {"Null pointer to state", "Null pointer to buffer",
                                   "Invalid number of items"};
  kShort.CheckRefusals("vektrngl", plain, "vekwTrngl", {62}, "vekwbTrngl", {74});
  kWCplx.CheckRefusals("vektrngl", plain, "vekvTrngl", {63}, "vekvbTrngl", {75});
  kDouble.CheckRefusals("vektrngl", plain, "vekdTrngl", {72}, "vekdbTrngl", {84});
  kDCplx.CheckRefusals("vektrngl", plain, "vekzTrngl", {73}, "vekzbTrngl", {85});

  // Only the single-precision forms are given a fourth text; plain leaves that entry at its
  // default.
  const GeneratorMessages single = {"Null pointer to state ", "Null pointer to buffer ",
                                    "Invalid number of items ", "Structure initialization need "};
  kFloat.CheckRefusals("vektrngl", single, "veksTrngl", {121, 3}, "veksbTrngl", {155, 2});
  // A refused complex block call is expected to report the name and numbers of the real form,
  // veksbTrngl.
  kSCplx.CheckRefusals("vektrngl", single, "vekcTrngl", {338, 3}, "veksbTrngl", {155, 2});
}

TEST(Triangle, OutForm) {
  // Real and complex single-precision waves share STrnglState. Both records get the same start,
  // one for each of the two forms compared.
  STrnglState state, twin;
  for (STrnglState* record : {&state, &twin}) vekcTrnglInit(0.1f, 1, 2, 0, record);
  CheckOutForm(vekcTrnglOut, vekcTrngl, state, twin,
               {VEK_STATUS_BAD_ARGUMENT, "vekcTrnglOut", "val==0", 90, "vektrngl"},
               {VEK_STATUS_BAD_ARGUMENT, "vekcTrngl", "Null pointer to state ", 338, "vektrngl"});
}

}  // namespace
}  // namespace vek::test
