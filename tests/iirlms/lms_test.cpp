/*
 * Compares the floating-point LMS functions with a model written from the filter equation, for
 * each pair of sample and tap types. The model runs beside the library call by call: Adapt first,
 * then Filter, because a call updates the taps from the line as it was before the new input.
 * Adapting calls must match exactly but for one case, so the model rounds where the library does.
 * Further tests cover zero steps, the exchange of taps and lines, refused arguments and failed
 * allocations.
 */
#include <climits>

#include "iirlms/lms_forms.h"
#include "support/harness.h"

namespace vek::test {
namespace {

constexpr float kStep = 0.03f, kLeak = 0.01f;
constexpr char kNull[] = "Null buffer pointer";
constexpr char kNoTaps[] = "Taps state structure is not initialized";
constexpr char kNoLine[] = "Delay line state structure is not initialized";

// Error delay, down-sampling factor and phase. The phase picks the input of a block to which the
// output belongs, and Lag turns it into a position in the line, where the newest input is at 0.
// Factor 3 and phase 1 give 3 - 1 - 1 = 1, the middle input.
struct LmsShape {
  int errDly, down, phase;
  int Lag() const { return down - 1 - phase; }
};
// The phase must lie from 0 to the factor less one, so factor 1 allows only phase 0 and lag 0.
constexpr LmsShape kShapes[] = {{0, 1, 0}, {2, 1, 0}, {0, 3, 1}, {1, 2, 0}};

// The filter by its definition, with the roundings that the header states.
struct LmsModel {
  // The line is newest first and must hold at least lag + errDly + taps.size() samples, as far as
  // Adapt reads.
  std::vector<Exact> taps, line;
  int errDly;
  // The first rounds results to float; the second also rounds the running sum in Filter and is set
  // for SCplx taps alone.
  bool single, roundsEachTerm;

  Exact Rounded(Exact z) const {
    // The volatile variables force a real narrowing to float even where the compiler would keep
    // more precision in a register.
    const volatile float re = static_cast<float>(z.real()), im = static_cast<float>(z.imag());
    return single ? Exact(re, im) : z;
  }

  void Adapt(Exact err, int lag = 0) {
    for (Index k = 0; k < std::ssize(taps); ++k) {
      // Uses the line as it stands, so it must run before Filter shifts in the inputs of the same
      // call. The braces widen the float step to double without change, so the model multiplies by
      // the value the library was given, not by a closer 0.03.
      taps[k] =
          Rounded((1.0 - kLeak) * taps[k] + double{kStep} * err * conj(line[lag + errDly + k]));
    }
  }

  Exact Filter(const std::vector<Exact>& inputs, int lag = 0) {
    // Inputs come oldest first and go in reversed, and the oldest samples drop off the end: {a, b}
    // on the line {p, q, r} gives {b, a, p}.
    line.insert(line.begin(), inputs.rbegin(), inputs.rend());
    line.resize(line.size() - inputs.size());
    Exact sum;
    for (Index k = 0; k < std::ssize(taps); ++k) {
      sum += taps[k] * line[lag + k];
      if (roundsEachTerm) sum = Rounded(sum);
    }
    return Rounded(sum);
  }
};

template <class S, class T>
LmsModel ModelOf(const std::vector<T>& taps, const std::vector<S>& line, int errDly) {
  return {ToExacts(taps), ToExacts(line), errDly, std::same_as<Scalar<T>, float>,
          std::same_as<T, SCplx>};
}

template <class S, class T>
void CheckLowLevel(const LmsForms<S, T>& f, int n, Placement placement, LmsShape shape) {
  // A multi-rate line has room for one block more: 8 taps, error delay 1 and factor 2 take 8 + 1 +
  // 2 = 11 samples.
  const int lag = shape.Lag(), dlyLen = n + shape.errDly + (shape.down > 1 ? shape.down : 0);
  const Guarded<T> taps(Noise<T>(n), placement);
  const Guarded<S> line(Noise<S>(dlyLen, 2), placement.Other());
  LmsModel model = ModelOf(taps.Values(), line.Values(), shape.errDly);
  LmsTapState t;
  LmsDlyState d;
  shape.down > 1 ? f.lowInitMr(0, taps, n, kStep, kLeak, shape.errDly, shape.down, shape.phase, &t)
                 : f.lowInit(0, taps, n, kStep, kLeak, shape.errDly, &t);
  // The 1 asks for a line that can adapt, which includes the error delay. The states work on the
  // caller's arrays, so taps and line can be compared directly at the end.
  f.initDlyl(&t, line, 1, &d);
  ASSERT_EQ(d.dlyLen, dlyLen);

  const Guarded<S> src(Noise<S>(shape.down, 3), placement);
  const std::vector<Exact> block = ToExacts(src);
  const T err = Noise<T>(1, 4)[0];
  // Applies to the calls that do not adapt.
  const double tolerance = model.single ? 1e-5 : 1e-13;
  model.Adapt(ToExact(err), lag);
  EXPECT_EQ(ToExact(f.bLmsl(&t, &d, src, err)), model.Filter(block, lag));

  // The calls that do not adapt keep the whole line up to date for those that do.
  const Guarded<T> dst(1);
  f.bLmslNa(&t, &d, src, dst, 1);
  EXPECT_LE(abs(ToExact(dst[0]) - model.Filter(block, lag)), tolerance);
  // A single-sample call works on a multi-rate state too: it shifts the line by one and filters at
  // lag 0.
  EXPECT_LE(abs(ToExact(f.lmslNa(&t, &d, src[0])) - model.Filter({block[0]})), tolerance);

  model.Adapt(ToExact(err));
  // With a line of one sample, veksLmsl multiplies by the float tap before rounding it, while the
  // model rounds it first. The outputs may then differ slightly, but the stored taps must not.
  const bool unroundedTap = std::same_as<T, float> && dlyLen == 1;
  EXPECT_LE(abs(ToExact(f.lmsl(&t, &d, src[0], err)) - model.Filter({block[0]})),
            unroundedTap ? 1e-7 : 0);
  EXPECT_TRUE(Near(taps, model.taps, 0));
  EXPECT_TRUE(Near(line, model.line, 0));
}

TEST(Lms, LowLevelCallsOfEveryKindAlternate) {
  ForEachLmsPair([](const auto& f) {
    ForEachLayout({1, 2, 3, 8, 17}, [&](int n, Placement placement) {
      for (const LmsShape shape : kShapes) CheckLowLevel(f, n, placement, shape);
    });
  });
}

// The flag picks the init function, so that factor 1 can go through both. initMr lengthens the
// line by the factor even when that is 1.
template <class S, class T>
void CheckHighLevel(const LmsForms<S, T>& f, LmsShape shape, bool multiRateSetUp) {
  constexpr int kTaps = 5, kIters = 4;
  const int lag = shape.Lag(), dlyLen = kTaps + shape.errDly + (multiRateSetUp ? shape.down : 0);
  const Guarded<T> taps(Noise<T>(kTaps));
  const Guarded<S> history(Noise<S>(dlyLen - 1, 2));
  LmsModel model = ModelOf(taps.Values(), history.Values(), shape.errDly);
  // The history is oldest first and one sample shorter than the line, so the model reverses it and
  // puts a zero in the oldest place. After a plain init the first update reads that zero, since
  // index errDly + 4 is then the last one.
  std::reverse(model.line.begin(), model.line.end());
  model.line.push_back(0);
  LmsState state;
  // Fills the state with garbage, so init cannot rely on what was there before; the error must
  // still start at zero.
  std::memset(&state, 0xFF, sizeof state);
  multiRateSetUp ? f.initMr(0, taps, kTaps, history, kStep, kLeak, shape.errDly, shape.down,
                            shape.phase, &state)
                 : f.init(0, taps, kTaps, history, kStep, kLeak, shape.errDly, &state);
  EXPECT_EQ(f.getErrVal(&state), T{});

  const Guarded<S> src(Noise<S>(kIters * shape.down, 3));
  const std::vector<Exact> x = ToExacts(src);
  const std::vector<T> des = Noise<T>(kIters, 4);
  const auto block = [&](int k) {
    return std::vector(x.begin() + k * shape.down, x.begin() + (k + 1) * shape.down);
  };
  // lms and bLms take their error as an argument and must leave the stored one alone. The first
  // call to use des[0] is lmsDes below.
  f.setErrVal(des[0], &state);
  model.Adapt(ToExact(des[1]));
  EXPECT_EQ(ToExact(f.lms(&state, src[0], des[1])), model.Filter({x[0]}));
  model.Adapt(ToExact(des[2]), lag);
  EXPECT_EQ(ToExact(f.bLms(&state, src, des[2])), model.Filter(block(0), lag));

  model.Adapt(ToExact(des[0]));
  // The error of this call is stored in the precision of the taps and drives the first update of
  // bLmsDes.
  Exact y = model.Filter({x[1]}), err = model.Rounded(ToExact(des[3]) - y);
  EXPECT_EQ(ToExact(f.lmsDes(&state, src[1], des[3])), y);
  // Desired values and outputs share one array, so each desired value must be read before its
  // output is written. The model reads the untouched des.
  const Guarded<T> inPlace(des);
  f.bLmsDes(&state, src, inPlace, inPlace, kIters);
  for (int k = 0; k < kIters; ++k) {
    // Inside the block call the error is carried on unrounded, except for SCplx taps. The value
    // stored after the last iteration is rounded in either case.
    model.Adapt(model.roundsEachTerm ? model.Rounded(err) : err, lag);
    y = model.Filter(block(k), lag);
    err = ToExact(des[k]) - y;
    EXPECT_EQ(ToExact(inPlace[k]), y);
  }
  EXPECT_EQ(ToExact(f.getErrVal(&state)), model.Rounded(err));

  f.getTaps(&state, taps);
  f.getDlyl(&state, history);
  EXPECT_TRUE(Near(taps, model.taps, 0));
  // getDlyl gives the line oldest first without its oldest sample, hence the start at rbegin() +
  // 1.
  EXPECT_TRUE(Near(history, std::vector(model.line.rbegin() + 1, model.line.rend()), 0));
  // Reading taps and line has ended filter mode, so both must be set again before the next call. A
  // null line means zeros, and with a zero error as well the update only scales the taps by 1 -
  // kLeak.
  f.setTaps(taps, &state);
  f.setDlyl(nullptr, &state);
  model.line.assign(dlyLen, 0);
  model.Adapt(0);
  EXPECT_EQ(ToExact(f.lms(&state, src[0], T{})), model.Filter({x[0]}));
  vekLmsFree(&state);
}

TEST(Lms, HighLevelCallsOfEveryKindAlternate) {
  ForEachLmsPair([](const auto& f) {
    for (const LmsShape shape : kShapes) {
      CheckHighLevel(f, shape, true);
      if (shape.down == 1) CheckHighLevel(f, shape, false);
    }
  });
}

// The model is filtered but not adapted, so it is a fixed system, and the desired signal is its
// response to the same input. Starting from null taps and history and without leak, 1000 updates
// must bring the taps within 1e-5 of the system's. The outputs overwrite the desired values.
TEST(Lms, IdentifiesAnUnknownSystem) {
  ForEachLmsPair([]<class S, class T>(const LmsForms<S, T>& f) {
    constexpr int kTaps = 6, kLen = 1000;
    const std::vector system = Noise<T>(kTaps);
    const std::vector x = Noise<S>(kLen, 2);
    LmsModel unknown = ModelOf(system, std::vector<S>(kTaps), 0);
    std::vector<T> des, taps(kTaps);
    for (const S in : x) des.push_back(FromExact<T>(unknown.Filter({ToExact(in)})));
    LmsState state;
    f.init(0, nullptr, kTaps, nullptr, 0.2f, 0, 0, &state);
    f.bLmsDes(&state, x.data(), des.data(), des.data(), kLen);
    f.getTaps(&state, taps.data());
    EXPECT_TRUE(Near(taps, system, 1e-5));
    vekLmsFree(&state);
  });
}

TEST(Lms, EachFormHasItsOwnStepTest) {
  // Tap 8, leak 0.5, error 1 and previous input 1: an update gives 4 + step.
  const struct {
    // An expected 8 means that the whole update was skipped, leak included. A step of +0 does so
    // in veksLms, veksbLms and vekdLms, but -0 only in the latter two; veksLms still leaks to 4.
    // NaN does not count as zero and reaches the output.
    float step, floatSample, others;
  } cases[] = {
      {1, 5, 5}, {0.0f, 8, 8}, {-0.0f, 4, 8}, {-1, 3, 8}, {kNan<float>, kNan<float>, kNan<float>}};
  for (const auto& c : cases) {
    for (const int errDly : {0, 1}) {
      const auto check = [&]<class T>(T expected, auto init, auto call) {
        const T tap = 8, history[] = {1};
        LmsState state;
        init(0, &tap, 1, history, 0, 0, errDly, &state);
        // The update reads the sample at errDly, the oldest in the line. The history given to init
        // does not reach it, so the line is filled directly.
        std::fill_n(static_cast<T*>(state.dlyState.dlyl), 1 + errDly, T{1});
        veksLmsSetStep(c.step, &state);
        veksLmsSetLeak(0.5f, &state);
        // Needed by vekdLmsDes, which takes its error from the state; the other calls get 1 as an
        // argument.
        state.errVal.d = 1;
        // The input is 1, so the output is the tap as the call used it.
        const T y = call(&state);
        EXPECT_TRUE(std::isnan(expected) ? std::isnan(y) : y == expected) << c.step << ": " << y;
        vekLmsFree(&state);
      };
      const float one = 1;
      check(c.floatSample, veksLmsInit, [](LmsState* s) { return veksLms(s, 1, 1); });
      check(c.others, veksLmsInit, [&](LmsState* s) { return veksbLms(s, &one, 1); });
      check(double{c.others}, vekdLmsInit, [](LmsState* s) { return vekdLms(s, 1, 1); });
      // This form does not skip on a zero step: the tap leaks to 4.
      check(4.0 + c.step, vekdLmsInit, [](LmsState* s) { return vekdLmsDes(s, 1, 1); });
    }
  }
}

// The update makes the tap 1 + 2^-24, a tie that is stored as 1. The output uses the unrounded
// tap: 3 + 3 * 2^-24, whose nearest float is 3 + 2^-22, as floats near 3 are 2^-22 apart. A tap
// rounded first would give 3.
TEST(Lms, AnOnlyFloatTapIsUsedBeforeItIsRounded) {
  float tap = 1, line = 1;
  LmsTapState t;
  LmsDlyState d;
  veksLmslInit(0, &tap, 1, 1, 0, 0, &t);
  veksLmslInitDlyl(&t, &line, 1, &d);
  EXPECT_EQ(veksLmsl(&t, &d, 3, 0x1p-24f), 3 + 0x1p-22f);
  EXPECT_EQ(tap, 1);
}

TEST(Lms, RealTapsFilterComplexSamples) {
  const auto check = []<class S, class T>(S, T, auto init, auto initDlyl, auto sample, auto block) {
    T taps[] = {1, 10};
    S line[] = {{1, 2}, {}}, src[] = {{5, 6}, {7, 8}}, dst[2];
    LmsTapState t;
    LmsDlyState d;
    // The error delay of 3 does not matter, because the 0 in the next call asks for a line without
    // it; two samples are enough for two taps.
    init(0, taps, 2, 1, 0, 3, &t);
    initDlyl(&t, line, 0, &d);
    // 1 * (3, 4) + 10 * (1, 2) = (13, 24). The block then continues from this line: (5, 6) + 10 *
    // (3, 4) = (35, 46).
    EXPECT_EQ(sample(&t, &d, S{3, 4}), (S{13, 24}));
    block(&t, &d, src, dst, 2);
    EXPECT_TRUE(Same(std::vector(dst, dst + 2), {{35, 46}, {57, 68}}));
  };
  check(SCplx{}, 0.0f, veksLmslInit, vekcLmslInitDlyl, vekcsLmslNa, vekcsbLmslNa);
  check(DCplx{}, 0.0, vekdLmslInit, vekzLmslInitDlyl, vekzdLmslNa, vekzdbLmslNa);
}

// Runs the plain form on one state and the Out form on an equal one. The Out form is first called
// with a null result pointer; that must be reported and leave the state unchanged, or the outputs
// compared afterwards would differ.
TEST(Lms, OutFormsStoreWhatThePlainFormsReturn) {
  // The line has room for either type of sample.
  const auto check = [](auto plain, auto out, auto call) {
    const std::vector taps = Noise<SCplx>(3), history = Noise<SCplx>(2, 2);
    LmsState a, b;
    for (LmsState* state : {&a, &b}) {
      vekcLmsInit(0, taps.data(), 3, history.data(), kStep, kLeak, 0, state);
      vekcLmsSetErrVal({3, 4}, state);
    }
    ReportRecorder reports;
    call(out, &b, nullptr);
    EXPECT_EQ(reports.Discard(), std::vector{VEK_STATUS_BAD_ARGUMENT});
    SCplx val = {};
    call(out, &b, &val);
    EXPECT_EQ(val, call(plain, &a));
    vekLmsFree(&a);
    vekLmsFree(&b);
  };
  // Adapts the low-level forms to a common call. The pack val is empty for a plain form and holds
  // the result pointer for an Out form.
  const auto low = [](auto... in) {
    return [=](auto f, LmsState* s, auto... val) {
      return f(&s->tapState, &s->dlyState, in..., val...);
    };
  };
  const auto high = [](auto... in) {
    return [=](auto f, LmsState* s, auto... val) { return f(s, in..., val...); };
  };
  const SCplx z = {1, 2}, err = {-2, 5};
  const float x = 3;
  check(vekcLmsl, vekcLmslOut, low(z, err));
  check(vekscLmsl, vekscLmslOut, low(x, err));
  check(vekcbLmsl, vekcbLmslOut, low(&z, err));
  check(vekscbLmsl, vekscbLmslOut, low(&x, err));
  check(vekcLmslNa, vekcLmslNaOut, low(z));
  check(vekscLmslNa, vekscLmslNaOut, low(x));
  check(vekcsLmslNa, vekcsLmslNaOut, low(z));
  check(vekcLms, vekcLmsOut, high(z, err));
  check(vekscLms, vekscLmsOut, high(x, err));
  check(vekcbLms, vekcbLmsOut, high(&z, err));
  check(vekscbLms, vekscbLmsOut, high(&x, err));
  check(vekcLmsDes, vekcLmsDesOut, high(z, err));
  check(vekscLmsDes, vekscLmsDesOut, high(x, err));
  check(vekcLmsGetErrVal, vekcLmsGetErrValOut, high());
}

// Walks one line through get and set, with its own buffer and with another one. Get turns the
// newest-first working order into oldest first but leaves the oldest sample in the last place: {a,
// b, c, d, e} becomes {d, c, b, a, e}. Another buffer therefore holds n - 1 samples, none when n
// is 1.
template <class S>
void CheckLineExchange(auto initDlyl, auto get, auto set) {
  ForEachLayout({1, 2, 5, 20, 41}, [&](int n, Placement placement) {
    const std::vector<S> working = Noise<S>(n);
    std::vector<S> reversed = working;
    std::reverse(reversed.begin(), reversed.end() - 1);
    const Guarded<S> line(working, placement), other(n - 1, placement);
    float taps[41];
    LmsTapState t;
    LmsDlyState d;
    veksLmslInit(0, taps, n, 0, 0, 0, &t);
    initDlyl(&t, line, &d);
    // Clears the status after each check, as an error would otherwise show up in the next one.
    const auto expect = [&](const std::vector<S>& values, int mode, VekStatus status = 0) {
      EXPECT_TRUE(Same(line, values));
      EXPECT_EQ(d.filterMode, mode);
      EXPECT_EQ(vekGetErrStatus(), status);
      vekSetErrStatus(VEK_STATUS_NO_ERROR);
    };
    set(&t, line, &d);
    // The line is in filter mode already, so setting it from its own buffer is an error and
    // changes nothing.
    expect(working, 1, VEK_STATUS_INTERNAL_ERROR);
    get(&t, &d, line);
    expect(reversed, 0);
    get(&t, &d, line);
    expect(reversed, 0, VEK_STATUS_INTERNAL_ERROR);
    set(&t, line, &d);
    expect(working, 1);
    get(&t, &d, other);
    // A copy to another buffer leaves the samples in working order, yet still ends filter mode.
    expect(working, 0);
    EXPECT_TRUE(Same(other, std::vector(reversed.begin(), reversed.end() - 1)));
    // The samples are now newest first, so set stores them the wrong way round, which tells a real
    // copy from a line left alone. The last sample is not in other and keeps its value.
    std::reverse(other.begin(), other.end());
    set(&t, other, &d);
    expect(reversed, 1);
    set(&t, nullptr, &d);
    // Null clears all n samples, the oldest included.
    expect(std::vector<S>(n), 1);
  });
}

TEST(Lms, LinesAreExchangedOldestFirst) {
  // Supplies the flag for an adapting line, which the init function for short samples does not
  // take.
  const auto adapting = [](auto init) {
    return [=](LmsTapState* t, auto& line, LmsDlyState* d) { init(t, line, 1, d); };
  };
  CheckLineExchange<float>(adapting(veksLmslInitDlyl), veksLmslGetDlyl, veksLmslSetDlyl);
  CheckLineExchange<double>(adapting(vekdLmslInitDlyl), vekdLmslGetDlyl, vekdLmslSetDlyl);
  CheckLineExchange<SCplx>(adapting(vekcLmslInitDlyl), vekcLmslGetDlyl, vekcLmslSetDlyl);
  CheckLineExchange<DCplx>(adapting(vekzLmslInitDlyl), vekzLmslGetDlyl, vekzLmslSetDlyl);
  CheckLineExchange<short>(vekwLmslInitDlyl, vekwLmslGetDlyl, vekwLmslSetDlyl);
}

// The state works directly on the array taps. Get ends filter mode and set restores it, with null
// clearing the taps. The last set passes the state's own array, which must leave the values
// restored from other as they are.
TEST(Lms, TapsAreExchangedInTheirOrder) {
  const auto check = []<class T>(T, auto init, auto get, auto set) {
    const Guarded<T> taps(Noise<T>(3)), other(3);
    LmsTapState t;
    init(0, taps, 3, 0, 0, 0, &t);
    get(&t, other);
    EXPECT_EQ(t.filterMode, 0);
    set(nullptr, &t);
    EXPECT_EQ(t.filterMode, 1);
    EXPECT_TRUE(Same(taps, std::vector<T>(3)));
    set(other, &t);
    set(taps, &t);
    EXPECT_TRUE(Same(taps, Noise<T>(3)));
  };
  check(0.0f, veksLmslInit, veksLmslGetTaps, veksLmslSetTaps);
  check(0.0, vekdLmslInit, vekdLmslGetTaps, vekdLmslSetTaps);
  check(SCplx{}, vekcLmslInit, vekcLmslGetTaps, vekcLmslSetTaps);
  check(DCplx{}, vekzLmslInit, vekzLmslGetTaps, vekzLmslSetTaps);
}

// The high-level state contains the low-level tap state, so a value set through one must be read
// through the other.
TEST(Lms, StepAndLeakAreOneAtBothLevels) {
  LmsState state;
  vekzLmsInit(0, nullptr, 2, nullptr, 1, 2, 0, &state);
  EXPECT_EQ(veksLmslGetStep(&state.tapState), 1);
  EXPECT_EQ(veksLmslGetLeak(&state.tapState), 2);
  veksLmslSetStep(-3, &state.tapState);
  veksLmslSetLeak(4, &state.tapState);
  EXPECT_EQ(veksLmsGetStep(&state), -3);
  EXPECT_EQ(veksLmsGetLeak(&state), 4);
  vekLmsFree(&state);

  veksLmsSetStep(1, nullptr);
  veksLmsSetLeak(1, nullptr);
  // Without a state there is nothing to read, and the result is 0.
  EXPECT_EQ(veksLmsGetStep(nullptr), 0);
  EXPECT_EQ(veksLmsGetLeak(nullptr), 0);
}

TEST(Lms, LowLevelRefusals) {
  ReportRecorder r("veklmsl");
  float taps[] = {1, 2}, line[] = {3, 4}, x = 1, y = 7;
  LmsTapState t;
  LmsDlyState d;
  // INT_MAX plus 2 taps exceeds an int, so a line for adapting is refused. With flag 0 the delay
  // is not counted and the line is accepted. The adapting calls below then fail on the error
  // delay, while filtering alone works.
  veksLmslInit(0, taps, 2, 1, 0, INT_MAX, &t);
  EXPECT_REFUSED(r, veksLmslInitDlyl(&t, line, 1, &d), "Invalid buffer length", 100);
  veksLmslInitDlyl(&t, line, 0, &d);

  // Where several arguments are bad, the expected message shows which check comes first: null
  // pointers, then the length, the error delay and the factor. A phase outside 0 to factor - 1 is
  // reported as a bad factor here.
  EXPECT_REFUSED(r, vekdLmslInit(0, nullptr, 0, 1, 0, 0, &t), kNull, 65);
  EXPECT_REFUSED(r, veksLmslInit(0, taps, 0, 1, 0, 0, nullptr), kNull, 63);
  EXPECT_REFUSED(r, veksLmslInit(0, taps, 0, 1, 0, -1, &t), "Invalid buffer length", 63);
  EXPECT_REFUSED(r, veksLmslInitMr(0, taps, 1, 1, 0, -1, 0, 0, &t), "Invalid error delay value",
                 82);
  EXPECT_REFUSED(r, veksLmslInitMr(0, taps, 1, 1, 0, 0, 2, -1, &t), "Invalid factor value", 82);
  EXPECT_REFUSED(r, veksLmslInitMr(0, taps, 1, 1, 0, 0, 2, 2, &t), "Invalid factor value", 82);
  EXPECT_REFUSED(r, vekzLmslInitDlyl(&t, nullptr, 1, &d), kNull, 106);
  EXPECT_REFUSED_WITH(0, r, veksLmslGetStep(nullptr), kNull, 120);
  EXPECT_REFUSED(r, veksLmslSetStep(1, nullptr), kNull, 126);
  EXPECT_REFUSED_WITH(0, r, veksLmslGetLeak(nullptr), kNull, 135);
  EXPECT_REFUSED(r, veksLmslSetLeak(1, nullptr), kNull, 142);
  EXPECT_REFUSED(r, vekcLmslGetTaps(&t, nullptr), kNull, 340);
  EXPECT_REFUSED(r, vekzLmslSetTaps(nullptr, nullptr), kNull, 350);
  EXPECT_REFUSED(r, vekdLmslGetDlyl(&t, &d, nullptr), kNull, 355);
  EXPECT_REFUSED(r, vekzLmslSetDlyl(nullptr, nullptr, &d), kNull, 367);
  EXPECT_REFUSED_WITH(0, r, veksLmsl(nullptr, nullptr, 1, 1), kNull, 184);
  EXPECT_REFUSED_WITH(0, r, veksLmsl(nullptr, &d, 1, 1), kNull, 185);
  EXPECT_REFUSED_WITH(0, r, veksLmsl(&t, &d, 1, 1), "Invalid error delay value", 185);
  EXPECT_REFUSED_WITH(DCplx{}, r, vekdzLmsl(&t, &d, 1, {}), "Invalid error delay value", 202);
  EXPECT_REFUSED_WITH(0, r, veksbLmsl(&t, &d, &x, 1), "Invalid error delay value", 229);
  EXPECT_REFUSED_WITH(0, r, vekdbLmsl(&t, &d, nullptr, 1), kNull, 231);
  // The result pointer of an Out form is checked before the states.
  EXPECT_REFUSED(r, vekscbLmslOut(nullptr, nullptr, &x, {}, nullptr), "val==0", 253);
  EXPECT_REFUSED_WITH(DCplx{}, r, vekzdLmslNa(&t, nullptr, {}), kNull, 282);
  EXPECT_REFUSED(r, vekzdbLmslNa(&t, &d, nullptr, nullptr, 0), kNull, 331);
  EXPECT_REFUSED(r, veksbLmslNa(&t, &d, &x, &y, 0), "Invalid buffer length", 317);

  // Reading the taps into their own array leaves the values but ends filter mode. The block call
  // passes this on to veksbFirl, which refuses and must not write y.
  veksLmslGetTaps(&t, taps);
  veksbLmslNa(&t, &d, &x, &y, 1);
  r.Expect({{VEK_STATUS_BAD_ARGUMENT, "veksbFirl", "Not filter mode", 606, "vekfirl"}});
  EXPECT_EQ(y, 7);
  // The single-sample form runs all the same: 1 * 10 + 2 * 3 = 16. The 3 is still the newest
  // sample, so none of the refused calls shifted the line.
  EXPECT_EQ(veksLmslNa(&t, &d, 10), 16);
}

// The state s stays in use between the refusals, so each must leave it as it was. Calls with
// several bad arguments again pin the order of the checks.
TEST(Lms, HighLevelRefusals) {
  ReportRecorder r("veklmsh");
  float x[] = {1, 2}, y = 7;
  LmsState s;
  veksLmsInit(0, x, 2, nullptr, 1, 0, 0, &s);
  EXPECT_REFUSED(r, vekdzLmsInit(0, nullptr, 0, nullptr, 1, 0, 0, nullptr), kNull, 103);
  EXPECT_REFUSED(r, veksLmsInit(0, x, 0, x, 1, 0, -1, &s), "Invalid buffer length", 93);
  EXPECT_REFUSED(r, veksLmsInitMr(0, x, 1, x, 1, 0, -1, 0, -1, &s), "Invalid error delay value",
                 106);
  // Unlike the low-level init, a negative phase has a message of its own here, and it comes before
  // the factor check.
  EXPECT_REFUSED(r, veksLmsInitMr(0, x, 1, x, 1, 0, 0, -2, -1, &s), "Invalid phase value", 106);
  EXPECT_REFUSED(r, veksLmsInitMr(0, x, 1, x, 1, 0, 0, 2, 2, &s), "Invalid factor value", 106);
  EXPECT_REFUSED_WITH(0, r, vekdLms(nullptr, 1, 1), kNull, 166);
  EXPECT_REFUSED_WITH(0, r, vekdLmsGetErrVal(nullptr), kNull, 192);
  EXPECT_REFUSED(r, vekzLmsSetErrVal({}, nullptr), kNull, 205);
  EXPECT_REFUSED(r, vekcLmsGetErrValOut(&s, nullptr), "val==0", 283);
  EXPECT_REFUSED(r, veksbLmsDes(&s, x, nullptr, &y, 0), kNull, 220);
  EXPECT_REFUSED(r, veksbLmsDes(&s, x, x, &y, 0), "Bad value of number of iterations", 220);
  EXPECT_REFUSED(r, vekdLmsSetDlyl(nullptr, nullptr), kNull, 73);
  // The null destination is noticed by the low-level function, so the report carries its name and
  // file.
  veksLmsGetDlyl(&s, nullptr);
  r.Expect({{VEK_STATUS_BAD_ARGUMENT, "veksLmslGetDlyl", kNull, 353, "veklmsl"}});
  // The failed read has not ended filter mode. With a zero error and a zero history the output is
  // 1 * 3 + 2 * 0 = 3.
  EXPECT_EQ(veksLms(&s, 3, 0), 3);

  // This read succeeds and does end filter mode, for the line alone; the taps follow below, and
  // from then on they are reported before the line.
  veksLmsGetDlyl(&s, x);
  EXPECT_REFUSED_WITH(0, r, veksLmsDes(&s, 1, 1), kNoLine, 207);
  veksLmsGetTaps(&s, x);
  EXPECT_REFUSED_WITH(0, r, veksbLms(&s, nullptr, 1), kNull, 177);
  EXPECT_REFUSED_WITH(0, r, veksbLms(&s, x, 1), kNoTaps, 177);
  // Here the state of the taps is checked before the null source, while veksbLms reports the null
  // first.
  EXPECT_REFUSED(r, veksbLmsDes(&s, nullptr, x, &y, 1), kNoTaps, 220);
  EXPECT_EQ(y, 7);

  // Freeing twice or freeing null must pass without a report. A freed state is refused like one
  // that is out of filter mode.
  vekLmsFree(&s);
  vekLmsFree(&s);
  vekLmsFree(nullptr);
  EXPECT_REFUSED(r, vekzLmsGetTaps(&s, nullptr), kNull, 51);
  EXPECT_REFUSED(r, veksLmsGetTaps(&s, x), kNoTaps, 45);
  EXPECT_REFUSED(r, veksLmsSetTaps(x, &s), kNoTaps, 53);
  EXPECT_REFUSED(r, veksLmsGetDlyl(&s, x), kNoLine, 62);
  EXPECT_REFUSED(r, veksLmsSetDlyl(x, &s), kNoLine, 71);
  EXPECT_REFUSED_WITH(0, r, veksLms(&s, 1, 1), kNoTaps, 164);
}

TEST(Lms, LackOfMemoryLeavesTheStateReleased) {
  // After a failed init both pointers must be null and both modes off, so nothing is left to free.
  const auto expectReleased = [](ReportRecorder& reports, const LmsState& s) {
    reports.Expect(
        {{VEK_STATUS_OUT_OF_MEMORY, "vekzLmsInitMr", "Problem to allocate memory", 112}});
    EXPECT_FALSE(s.tapState.taps || s.dlyState.dlyl || s.tapState.filterMode ||
                 s.dlyState.filterMode);
  };
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports("veklmsh");
    LmsState s;
    // If no allocation failed during init, the state owns memory and has to be freed here.
    const auto init = [&] { vekzLmsInitMr(0, nullptr, 4, nullptr, 1, 0, 0, 2, 0, &s); };
    fault.Strikes(init) ? expectReleased(reports, s) : vekLmsFree(&s);
  });

  // A length that wraps to 2, and a byte count that does so to 32 in a 32-bit address space.
  ReportRecorder reports("veklmsh");
  LmsState s;
  // 4 + INT_MAX + INT_MAX is 2^32 + 2. An int would keep just the 2, and a far too small line
  // would be allocated instead of the failure expected here.
  vekzLmsInitMr(0, nullptr, 4, nullptr, 1, 0, INT_MAX, INT_MAX, 0, &s);
  expectReleased(reports, s);
  if (sizeof(std::size_t) == 4) {
    // 1 + 2^28 + 1 samples of 16 bytes make 2^32 + 32 bytes, too many for a 32-bit size.
    vekzLmsInitMr(0, nullptr, 1, nullptr, 1, 0, 1 << 28, 1, 0, &s);
    expectReleased(reports, s);
  }
}

}  // namespace
}  // namespace vek::test
