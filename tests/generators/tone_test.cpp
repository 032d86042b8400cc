/*
 * Checks the tone generators for six sample types, drawing through block calls, single-value calls
 * and mixtures of both. Started fills a state record, a GeneratorForms object draws from it, and
 * IsTone compares the samples with an ideal tone within a tolerance. The 16-bit types must also
 * match ShortToneReference exactly. Drawing advances the record, so tests that compare two ways of
 * drawing start from equal copies. The refusal tests check the reports for bad arguments and that
 * a refused init writes nothing.
 */
#include "generators/generator_forms.h"

namespace vek::test {
namespace {

const GeneratorForms kFloat = {veksTone, veksbTone};
const GeneratorForms kDouble = {vekdTone, vekdbTone};
const GeneratorForms kSCplx = {vekcTone, vekcbTone};
const GeneratorForms kDCplx = {vekzTone, vekzbTone};
// Both 16-bit types use WToneState, so the compiler does not notice an init function paired with
// the wrong forms.
const GeneratorForms kShort = {vekwTone, vekwbTone};
const GeneratorForms kWCplx = {vekvTone, vekvbTone};

template <class State, class R, class Magnitude>
State Started(void (*init)(R, R, Magnitude, State*), double rfreq, double phase, double mag) {
  State state;
  init(static_cast<R>(rfreq), static_cast<R>(phase), static_cast<Magnitude>(mag), &state);
  return state;
}

// Whether the samples are those of the tone from sample `first` on.
template <class T>
testing::AssertionResult IsTone(const std::vector<T>& samples, double rfreq, double phase,
                                double mag, double tolerance, int first = 0) {
  std::vector<Exact> expected;
  for (int k = first; k < first + std::ssize(samples); ++k) {
    // Frequency is in cycles per sample and phase in radians. Real types are compared with the
    // cosine part.
    const Exact z = std::polar(mag, kTwoPi * rfreq * k + phase);
    expected.push_back(Complex<T> ? z : z.real());
  }
  return Near(samples, expected, tolerance);
}

TEST(Tone, BlocksAndValuesContinueOneTone) {
  ForEachLayout([](int n, Placement placement) {
    const auto check = [=](const auto& forms, auto init, double mag, double tolerance) {
      // 0.0703125 is 9 / 128 and, like 1.5, exact in float, so the single-precision tones and the
      // expectation use identical parameters.
      auto state = Started(init, 0.0703125, 1.5, mag);
      EXPECT_TRUE(IsTone(forms.Mixed(state, n, placement), 0.0703125, 1.5, mag, tolerance));
    };
    check(kFloat, veksToneInit, 3, 3e-6);
    check(kSCplx, vekcToneInit, 3, 3e-6);
    check(kDouble, vekdToneInit, 3, 1e-12);
    check(kDCplx, vekzToneInit, 3, 1e-12);
    // The 16-bit recurrence rounds at each step, so its allowance grows with the length: 3 + 4 = 7
    // units of 1000 at n = 40.
    check(kShort, vekwToneInit, 1000, 3 + n / 10.0);
    check(kWCplx, vekvToneInit, 1000, 3 + n / 10.0);
  });
}

TEST(Tone, DoubleBlocksEqualValueCalls) {
  const auto check = [](const auto& forms, auto init) {
    auto state = Started(init, 0.4999, 6.28, 2), twin = state;
    // Mixed with n = 100 stands against 302 single values, that is 3 * n + 2; the stray-index test
    // pairs 10 with 32 in the same way.
    EXPECT_TRUE(Same(forms.Mixed(state, 100, {}), forms.Values(twin, 302)));
  };
  check(kDouble, vekdToneInit);
  check(kDCplx, vekzToneInit);
}

TEST(Tone, FloatBlocksStayOnCourse) {
  const auto check = [](const auto& forms, auto init, float rfreq, int blocks, int n,
                        double tolerance) {
    auto state = Started(init, rfreq, 0.5, 1);
    std::vector samps = forms.Block(state, n);
    // Later blocks overwrite the first, so samps ends up holding the samples from blocks * n on:
    // with 100 blocks of 64, from sample 6400. Only the first 64 of them are compared, which means
    // n must be at least 64.
    for (int i = 0; i < blocks; ++i) forms.block(&state, samps.data(), n);
    samps.resize(64);
    EXPECT_TRUE(IsTone(samps, rfreq, 0.5, 1, tolerance, blocks * n)) << rfreq;
  };
  // The lanes step by a whole or a half turn at some of these frequencies.
  for (const float rfreq : {0.01f, 0.0625f, 0.125f, 0.25f, 0.3f, 0.49f}) {
    check(kFloat, veksToneInit, rfreq, 100, 64, 5e-5);
    check(kSCplx, vekcToneInit, rfreq, 100, 64, 5e-5);
  }
  check(kSCplx, vekcToneInit, 0.001f, 2000, 256, 2e-3);
  // At this frequency 100,000 samples make about one whole turn, so the check covers the drift
  // inside long single blocks.
  check(kSCplx, vekcToneInit, 1e-5f, 1, 100'000, 3e-3);
}

// The 16-bit tone, one integer operation at a time.
class ShortToneReference {
 public:
  // Scales mag into 16384..32767 to keep precision: 100 gets k_ = 8 and becomes 25600, 16383 gets
  // 1, and 16384 or more stays as it is. mag must be at least 1, as zero never reaches the bound.
  ShortToneReference(float rfreq, float phase, int mag) {
    const double w = kTwoPi * rfreq;
    while (mag << k_ < 16384) ++k_;
    rot_ = Round(16384, 2 * w);
    const auto advance = [turn = Round(16384, w)](ICplx p) {
      const auto q = [](int x) { return Narrowed(x < 0 ? x + 16384 : x, 14, true); };
      return ICplx{q(p.re * turn.re - p.im * turn.im), q(p.re * turn.im + p.im * turn.re)};
    };
    // Starts one sample before the phase and advances once, so even the first sample has passed
    // through an integer rotation.
    p0_ = advance(Round(mag << k_, phase - w));
    p1_ = advance(p0_);
  }

  template <class T>
  std::vector<T> Make(int n) {
    const auto out = [this](ICplx p) {
      // Negative values get one unit added before the shift, which moves them towards zero. An
      // exact multiple moves by a whole unit: -25600 with k_ = 8 gives -25344 >> 8 = -99.
      const auto part = [this](int x) { return (x < 0 ? x + (1 << k_) : x) >> k_; };
      return FromExact<T>(Exact(part(p.re), part(p.im)));
    };
    std::vector<T> samples;
    for (; n >= 2; n -= 2) {
      samples.insert(samples.end(), {out(p0_), out(p1_)});
      p0_ = Rotate(p0_, 0);
      // The bias is half of 2^14, added before the narrowing by 14 bits; p0_ gets none.
      p1_ = Rotate(p1_, 8192);
    }
    if (n == 1) {
      samples.push_back(out(p0_));
      // After an odd count the pair slides on by one sample: the old p1_ comes next, and the old
      // p0_ turned by two samples follows it. The rotation is evaluated before p0_ is overwritten.
      p0_ = std::exchange(p1_, Rotate(p0_, 8192));
    }
    return samples;
  }

 private:
  static ICplx Round(double scale, double angle) {
    return {static_cast<int>(std::lround(scale * std::cos(angle))),
            static_cast<int>(std::lround(scale * std::sin(angle)))};
  }

  ICplx Rotate(ICplx p, int bias) const {
    return {Narrowed(rot_.re * p.re - rot_.im * p.im + bias, 14, true),
            Narrowed(rot_.im * p.re + rot_.re * p.im + bias, 14, true)};
  }

  int k_ = 0;
  ICplx rot_, p0_, p1_;
};

TEST(Tone, ShortSamplesAreExact) {
  const auto check = []<class T>(const GeneratorForms<WToneState, T>& forms, auto init) {
    // 1 needs the largest scaling, 16383 and 16384 lie on either side of the point where scaling
    // stops, and 32767 is the largest short.
    for (const int mag : {1, 100, 16383, 16384, 32767}) {
      WToneState state = Started(init, 0.137f, 4, mag);
      ShortToneReference reference(0.137f, 4, mag);
      // The odd length makes the pair slide, so the draws below must follow in the same order and
      // sizes on both sides.
      EXPECT_TRUE(Same(forms.Block(state, 301), reference.Make<T>(301)));
      EXPECT_TRUE(Same(forms.Values(state, 34), reference.Make<T>(34)));
      for (const int n : {6, 50}) EXPECT_TRUE(Same(forms.Block(state, n), reference.Make<T>(n)));
    }
  };
  check(kShort, vekwToneInit);
  check(kWCplx, vekvToneInit);

  WToneState state = Started(vekwToneInit, 0.25, 0, 100);
  // Sample 2 is -25600 at scale 2^8 and comes out as -99, while the positive peaks stay at 100.
  EXPECT_TRUE(Same(kShort.Values(state, 5), {100, 0, -99, 0, 100}));
}

TEST(Tone, ShortMagnitudeAtItsLimits) {
  for (const float rfreq : {0.029f, 0.048f, 0.107f}) {
    WToneState state = Started(vekvToneInit, rfreq, 0, 32767);
    // No scaling is left at 32767. A part that wrapped around the short range would be off by
    // about 65535, far beyond the tolerance of 16.
    EXPECT_TRUE(IsTone(kWCplx.Block(state, 8), rfreq, 0, 32767, 16));
  }
  WToneState state = Started(vekwToneInit, 0.1, 1, 0);
  EXPECT_TRUE(Same(kShort.Values(state, 40), std::vector<short>(40)));
}

// An index outside the buffer counts as an empty buffer, and nothing outside the record is read:
// the record lies against a no-access page, 8 bytes after where index -20 would read (-10 for v).
TEST(Tone, ShortRecordsRefillAtAStrayIndex) {
  const auto check = []<class T>(const GeneratorForms<WToneState, T>& forms, auto init) {
    for (const int index : {-1, -10, -20, -100000, INT32_MIN, 33, INT32_MAX}) {
      const WToneState fresh = Started(init, 0.137f, 4, 1000);
      WToneState strayed = fresh;
      strayed.bufIdx = index;
      const Guarded first(std::vector{strayed}, {true, 0}), second(std::vector{strayed}, {true, 0});
      // Each draw advances its record, so the two comparisons need four separate copies of one
      // start.
      WToneState twin = fresh, otherTwin = fresh;
      EXPECT_TRUE(Same(forms.Values(*first.data(), 40), forms.Values(twin, 40))) << index;
      EXPECT_TRUE(Same(forms.Mixed(*second.data(), 10, {}), forms.Values(otherTwin, 32))) << index;
    }
  };
  check(kShort, vekwToneInit);
  check(kWCplx, vekvToneInit);
}

template <class State, class R, class Magnitude>
void CheckInitRefusals(void (*init)(R, R, Magnitude, State*), const char* name, const char* file,
                       ReportLines lines) {
  ReportRecorder reports(file);
  const Guarded<unsigned char> record(sizeof(State));
  const auto check = [&](R rfreq, R phase, Magnitude mag, const char* message, int place) {
    for (State* state : {reinterpret_cast<State*>(record.data()), static_cast<State*>(nullptr)}) {
      init(rfreq, phase, mag, state);
      reports.Expect({{VEK_STATUS_BAD_ARGUMENT, name, message, lines[place]}});
    }
  };
  check(-1, -1, -1, "Invalid magnitude value", 0);
  for (const R rfreq : {R{-0.125}, R{0.5}, kNan<R>}) check(rfreq, -1, 0, "Invalid freq value", 1);
  for (const R phase : {R{-0.125}, static_cast<R>(kTwoPi), kNan<R>}) {
    check(0, phase, 0, "Invalid phase value", 2);
  }
  EXPECT_TRUE(record.Untouched());
  // A NaN magnitude passes the magnitude check, so the null pointer is what gets reported.
  init(0, 0, kNan<Magnitude>, nullptr);
  reports.Expect({{VEK_STATUS_BAD_ARGUMENT, name, "Null pointer to state", lines[3]}});
}

TEST(Tone, Refusals) {
  CheckInitRefusals(vekdToneInit, "vekdToneInit", "vektone", {62});
  CheckInitRefusals(vekzToneInit, "vekzToneInit", "vektone", {63});
  CheckInitRefusals(veksToneInit, "veksToneInit", "rzotone", {77, 2});
  CheckInitRefusals(vekcToneInit, "vekcToneInit", "rzotone", {234, 2});
  CheckInitRefusals(vekwToneInit, "vekwToneInit", "vektonew", {227, 2});
  CheckInitRefusals(vekvToneInit, "vekvToneInit", "vektonew", {247, 2});

  const GeneratorMessages messages = {"Null pointer to state", "Null input buffer pointer",
                                      "Bad number of items", "Structure initialization need"};
  kDouble.CheckRefusals("vektone", messages, "vekdTone", {74}, "vekdbTone", {86});
  kDCplx.CheckRefusals("vektone", messages, "vekzTone", {75}, "vekzbTone", {87});
  kFloat.CheckRefusals("rzotone", messages, "veksTone", {121, 3}, "veksbTone", {148, 2});
  kSCplx.CheckRefusals("rzotone", messages, "vekcTone", {288, 3}, "vekcbTone", {322, 2});
  kShort.CheckRefusals("vektonew", messages, "vekwTone", {371, 2}, "vekwbTone", {429, 2});
  kWCplx.CheckRefusals("vektonew", messages, "vekvTone", {400, 2}, "vekvbTone", {471, 2});
}

TEST(Tone, OutForm) {
  CToneState state = Started(vekcToneInit, 0.1, 1, 2), twin = state;
  // The two faults are reported under different functions: a null output pointer by vekcToneOut, a
  // null state by vekcTone.
  CheckOutForm(vekcToneOut, vekcTone, state, twin,
               {VEK_STATUS_BAD_ARGUMENT, "vekcToneOut", "val==0", 92, "vektone"},
               {VEK_STATUS_BAD_ARGUMENT, "vekcTone", "Null pointer to state", 288, "rzotone"});
}

}  // namespace
}  // namespace vek::test
