/*
 * Checks the functions that take complex data apart, join it and convert it to and from magnitude
 * and phase, for float, double and 16-bit parts. BothForms holds the same values interleaved and
 * as separate parts. ToReal and ScaledForms run both forms of a function on it, demand equal
 * results and return one of them to be held against expected values, while PolarForms adds the
 * conversions with two outputs and the way back. Lengths around 128 matter because the magnitude
 * of longer arrays is worked out in blocks of 128, which round differently.
 */
#include <numbers>
#include <utility>

#include "support/harness.h"

namespace vek::test {
namespace {

constexpr double kPi = std::numbers::pi;

// Around the register sizes and the blocks of the magnitude.
void ForPolarLayouts(const LayoutTest& test) {
  // 129 leaves one element after a block of 128, 256 fills two blocks, and 269 leaves 13 after
  // them.
  ForEachLayout({1, 2, 3, 4, 7, 8, 9, 17, 128, 129, 256, 269}, test);
}

// Complex data in both forms.
template <class T>
struct BothForms {
  using R = Scalar<T>;

  explicit BothForms(const std::vector<T>& values, Placement placement = {})
      : n(static_cast<int>(values.size())), z(values, placement), re(n, placement), im(n) {
    for (int i = 0; i < n; ++i) re[i] = values[i].re, im[i] = values[i].im;
  }

  // f(re, im) of each element, in double precision.
  template <class Result = double, class F>
  std::vector<Result> Each(F f) const {
    // The cast comes last, after f has worked in double. For 16-bit parts the power is then exact,
    // even at its largest, 2^31.
    std::vector<Result> results;
    for (const T x : z) results.push_back(static_cast<Result>(f(double(x.re), double(x.im))));
    return results;
  }

  int n;
  Guarded<T> z;
  Guarded<R> re, im;
};

double Hypot(double re, double im) { return std::hypot(re, im); }
double Power(double re, double im) { return re * re + im * im; }
double Angle(double re, double im) { return std::atan2(im, re); }

// ---- Parts ----

template <class T, class R>
void CheckParts(void (*real)(const T*, R*, int), void (*imag)(const T*, R*, int),
                void (*separate)(const T*, R*, R*, int),
                void (*join)(const R*, const R*, T*, int)) {
  ForEachLayout([&](int n, Placement placement) {
    std::vector values = Noise<T>(n);
    // A negative zero would lose its sign if a copy added 0 to it, and the lowest short has no
    // negative of its own width.
    values[n / 2] = {static_cast<R>(-0.0), std::numeric_limits<R>::lowest()};
    const BothForms src(values, placement);
    const Guarded<R> a(n, placement.Other()), b(n, placement);
    real(src.z, a, n);
    imag(src.z, b, n);
    EXPECT_TRUE(Same(a, src.re) && Same(b, src.im));
    // The buffers swap roles, so contents left by the calls above would not pass.
    separate(src.z, b, a, n);
    EXPECT_TRUE(Same(b, src.re) && Same(a, src.im));

    // The value 1 in given supplies the real part and 2 the imaginary part. A null source stands
    // for zeros, so given = 2 yields {0, im}.
    for (const int given : {0, 1, 2, 3}) {
      std::vector expected = values;
      for (T& z : expected) z = {given & 1 ? z.re : R{}, given & 2 ? z.im : R{}};
      const Guarded<T> dst(n, placement.Other());
      join(given & 1 ? src.re.data() : nullptr, given & 2 ? src.im.data() : nullptr, dst, n);
      EXPECT_TRUE(Same(dst, expected)) << given;
    }
  });
}

TEST(ComplexParts, AreCopiedBitForBit) {
  CheckParts(vekcbReal, vekcbImag, vekcbCplxTo2Real, vekcb2RealToCplx);
  CheckParts(vekzbReal, vekzbImag, vekzbCplxTo2Real, vekzb2RealToCplx);
  CheckParts(vekvbReal, vekvbImag, vekvbCplxTo2Real, vekvb2RealToCplx);
}

// ---- Floating point ----

// The two forms of a function with one real output.
template <class T, class R = Scalar<T>>
struct ToReal {
  void (*interleaved)(const T*, R*, int);
  void (*split)(const R*, const R*, R*, int);

  // The split form runs in place, and must agree.
  std::vector<R> operator()(const BothForms<T>& src, Placement placement = {}) const {
    // inPlace starts as the real parts and is both source and destination of the split form, which
    // must read an element before it stores the result there.
    const Guarded<R> dst(src.n, placement.Other()), inPlace(src.re.Values(), placement);
    interleaved(src.z, dst, src.n);
    split(inPlace, src.im, inPlace, src.n);
    EXPECT_TRUE(Same(inPlace, dst));
    return dst.Values();
  }
};

template <class T, class R = Scalar<T>>
struct PolarForms {
  static constexpr double kUlp = std::numeric_limits<R>::epsilon();

  ToReal<T> mag, phase, power;
  void (*toPolar)(const T*, R*, R*, int);
  void (*splitToPolar)(const R*, const R*, R*, R*, int);
  void (*toCart)(const R*, const R*, T*, int);
  void (*splitToCart)(const R*, const R*, R*, R*, int);

  // Checks the magnitude of every function that gives one, and returns the phases.
  std::vector<R> CheckPolar(const BothForms<T>& src, Placement placement = {}) const {
    const Guarded<R> r(src.n, placement), angle(src.n, placement.Other());
    const Guarded<R> a(src.re.Values(), placement), b(src.im.Values());
    toPolar(src.z, r, angle, src.n);
    // Both destinations are also the sources, so a pair must be read before either result is
    // stored.
    splitToPolar(a, b, a, b, src.n);
    EXPECT_TRUE(Same(a, r) && Same(b, angle));
    EXPECT_TRUE(Same(phase(src, placement), angle));
    // Among denormals a relative bound is finer than the spacing of the values, so the smallest
    // denormal is allowed as well.
    const double least = std::numeric_limits<R>::denorm_min();
    EXPECT_TRUE(Near(r, src.Each(Hypot), least, 1.5 * kUlp));
    EXPECT_TRUE(Near(mag(src, placement), src.Each(Hypot), least, 1.5 * kUlp));
    // Up to 128 elements the magnitude must match the polar conversion bit for bit. Beyond that
    // the two may differ within the bounds above.
    if (src.n <= 128) {
      EXPECT_TRUE(Same(mag(src), r));
    }
    return angle.Values();
  }

  void CheckNoise() const {
    ForPolarLayouts([&](int n, Placement placement) {
      const BothForms src(Noise<T>(n, n), placement);
      EXPECT_TRUE(Near(CheckPolar(src, placement), src.Each(Angle), 0, kUlp));
      EXPECT_TRUE(Same(power(src, placement), src.template Each<R>(Power)));

      // Radius and angle come from double arithmetic and not from the functions just tested, so
      // errors in the two directions cannot cancel.
      const Guarded r(src.template Each<R>(Hypot), placement);
      const Guarded angle(src.template Each<R>(Angle), placement.Other());
      const Guarded<T> back(n, placement);
      toCart(r, angle, back, n);
      EXPECT_TRUE(Near(back, src.z, 0, 4 * kUlp));
      // Overwrites r and angle, so it has to follow the interleaved call that reads them.
      splitToCart(r, angle, r, angle, n);
      const BothForms expected(back.Values());
      EXPECT_TRUE(Same(r, expected.re) && Same(angle, expected.im));
    });
  }

  void CheckRealAxis() const {
    // std::atan2 would return -pi for both (-2, -0.0) and (-0.0, -0.0). Here the sign of a zero
    // does not count, and the answers are pi and 0.
    const BothForms<T> src({{-2, 0}, {-2, -0.0}, {0, 0}, {-0.0, -0.0}, {3, -0.0}, {0, -1}});
    EXPECT_TRUE(Same(CheckPolar(src), {R(kPi), R(kPi), 0, 0, 0, R(-kPi / 2)}));
  }

  void CheckWholeRange(R huge, R tiny) const {
    using Limits = std::numeric_limits<R>;
    // Squaring 3 * huge overflows and squaring 3 * tiny underflows to 0, although the magnitudes 5
    // * huge and 5 * tiny are well within range.
    const T extremes[] = {{3 * huge, -4 * huge}, {3 * tiny, 4 * tiny},     {tiny, huge}, {0, 0},
                          {-Limits::max(), 0},   {0, Limits::denorm_min()}};
    for (const int n : {60, 300}) {
      std::vector values = Noise<T>(n);
      for (int i = 0; i < n; i += 5) values[i] = extremes[i / 5 % 6];
      CheckPolar(BothForms(values));

      // Element 1 held noise, since the extremes sit at multiples of 5. The NaN must stay in its
      // own element and not spread through its block.
      values[1].im = kNan<R>;
      const Guarded<R> dst(n);
      mag.interleaved(values.data(), dst, n);
      EXPECT_EQ(std::ranges::count_if(dst, [](R x) { return std::isnan(x); }), 1);
    }
  }
};

const PolarForms<SCplx> kFloat = {
    {vekcbMag, veksbrMag}, {vekcbPhase, veksbrPhase}, {vekcbPowerSpectr, veksbrPowerSpectr},
    vekcbCartToPolar,      veksbrCartToPolar,         vekcbPolarToCart,
    veksbrPolarToCart};
const PolarForms<DCplx> kDouble = {
    {vekzbMag, vekdbrMag}, {vekzbPhase, vekdbrPhase}, {vekzbPowerSpectr, vekdbrPowerSpectr},
    vekzbCartToPolar,      vekdbrCartToPolar,         vekzbPolarToCart,
    vekdbrPolarToCart};

TEST(PolarForm, EveryLayout) {
  kFloat.CheckNoise();
  kDouble.CheckNoise();
}

TEST(PolarForm, IgnoresTheSignsOfZeros) {
  kFloat.CheckRealAxis();
  kDouble.CheckRealAxis();
}

TEST(PolarForm, PhaseOfPartsThatAreNotFinite) {
  constexpr float kInf = kInfinity<float>, kQuarter = kPi / 4;
  const BothForms<SCplx> src({{kInf, kInf}, {1, -1}, {kNan<float>, 1}, {-0.0f, 1}, {1, -kInf}});
  std::vector angles = kFloat.phase(src);
  // Takes the NaN out and leaves 0 in its place, so that the other angles can be compared exactly.
  EXPECT_TRUE(std::isnan(std::exchange(angles[2], 0)));
  EXPECT_TRUE(Same(angles, {kQuarter, -kQuarter, 0, 2 * kQuarter, -2 * kQuarter}));
}

TEST(PolarForm, MagnitudeHoldsOverTheWholeRangeAtEveryLength) {
  kFloat.CheckWholeRange(1e20f, 1e-30f);
  kDouble.CheckWholeRange(1e200, 1e-200);
}

// ---- 16 bits ----

constexpr WCplx kCorner = {-32768, -32768};
constexpr VekScaleMode kFixedSaturate = VEK_FIXED_SCALE | VEK_SATURATE;

struct ScaledForms {
  void (*interleaved)(const WCplx*, short*, int, VekScaleMode, int*);
  void (*split)(const short*, const short*, short*, int, VekScaleMode, int*);
  double (*value)(double re, double im);

  std::vector<short> operator()(const BothForms<WCplx>& src, VekScaleMode mode, int* factor,
                                Placement placement = {}) const {
    const Guarded<short> dst(src.n, placement.Other()), inPlace(src.re.Values(), placement);
    // The split form works on a copy of the factor, so both forms start from the same one and must
    // end with the same one.
    int splitFactor = factor ? *factor : 0;
    split(inPlace, src.im, inPlace, src.n, mode, factor ? &splitFactor : nullptr);
    interleaved(src.z, dst, src.n, mode, factor);
    EXPECT_TRUE(Same(inPlace, dst));
    EXPECT_EQ(splitFactor, factor ? *factor : 0);
    return dst.Values();
  }

  std::vector<short> Expected(const BothForms<WCplx>& src, int factor, bool saturate) const {
    return src.Each<short>(
        [&](double re, double im) { return Narrowed(value(re, im), factor, saturate); });
  }
};

const ScaledForms kPower = {vekvbPowerSpectr, vekwbrPowerSpectr, Power};
const ScaledForms kMag = {vekvbMag, vekwbrMag,
                          [](double re, double im) { return std::round(std::hypot(re, im)); }};

// Full-scale noise with small elements, the largest one, and roots just below k + 1/2 and k + 1.
std::vector<WCplx> ShortSamples(int n) {
  // 10201^2 + 101^2 = 10201^2 + 10201, with a root just below 10201.5. 20000^2 + 200^2 = 20001^2 -
  // 1, with a root so close to 20001 that a float rounds it up.
  const WCplx special[] = {kCorner, {2, 3}, {0, 0}, {10201, 101}, {20000, 200}, {200, 100}};
  std::vector values = Noise<WCplx>(n, n);
  // Filling from the end puts kCorner last at every length, so even a single sample has the
  // largest magnitude, 46341.
  for (int i = 0; i < n; i += 2) values[n - 1 - i] = special[i / 2 % 6];
  return values;
}

TEST(ShortPolarForm, FixedScalingIsExactForEveryFactor) {
  const BothForms src(ShortSamples(29));
  for (const ScaledForms& f : {kPower, kMag}) {
    // The bit 8 must change nothing, and a null factor counts as 0.
    for (const VekScaleMode mode : {VEK_FIXED_SCALE, kFixedSaturate, kFixedSaturate | 8}) {
      const bool saturate = mode & VEK_SATURATE;
      // C++ leaves shifts by negative counts or by 32 and more undefined for an int, so these
      // factors need handling of their own.
      for (int factor :
           {INT32_MIN, -32, -16, -15, -1, 0, 1, 2, 15, 16, 17, 31, 32, 33, INT32_MAX}) {
        EXPECT_TRUE(Same(f(src, mode, &factor), f.Expected(src, factor, saturate))) << factor;
      }
      EXPECT_TRUE(Same(f(src, mode, nullptr), f.Expected(src, 0, saturate)));
    }
  }
}

TEST(ShortPolarForm, EveryLayout) {
  ForPolarLayouts([](int n, Placement placement) {
    const BothForms src(ShortSamples(n), placement);
    for (const VekScaleMode mode : {VEK_WRAP, VEK_SATURATE, 8}) {
      const bool saturate = mode == VEK_SATURATE;
      std::vector<short> roots;
      for (const double power : src.Each(Power)) {
        // The size of roots is the index of the element at hand. For n = 269 the first 256
        // elements are in blocks and the last 13 are not, while n = 128 has no block.
        const bool inBlock = n > 128 && std::ssize(roots) < n / 128 * 128;
        // In a block the power is rounded to float before the root is taken, and the root goes to
        // the nearest whole number. Elsewhere saturation rounds the root to float, so 20000.999975
        // becomes 20001, while wrapping keeps it below.
        const double root = inBlock    ? std::nearbyint(std::sqrt(static_cast<float>(power)))
                            : saturate ? static_cast<float>(std::sqrt(power))
                                       : std::sqrt(power);
        roots.push_back(Narrowed(root, 0, saturate));
      }
      int ignored = 5;
      EXPECT_TRUE(Same(kMag(src, mode, &ignored, placement), roots));
      EXPECT_TRUE(Same(kPower(src, mode, &ignored, placement), kPower.Expected(src, 0, saturate)));
    }
    int factor = 0;
    // The 46341 of kCorner does not fit 16 bits but its half does, so the factor is 1 at every
    // length.
    EXPECT_TRUE(Same(kMag(src, VEK_AUTO_SCALE, &factor, placement), kMag.Expected(src, 1, true)));
  });
}

TEST(ShortPolarForm, AutomaticScalingStartsAtTheCallersFactor) {
  // 181^2 = 32761 fits, 182^2 = 33124 needs a factor of 1, and the 2^31 of kCorner needs 17. A
  // start of 3 is kept though 0 would do, while -1, -7 and 32 count as 0. The root for {32767,
  // 181} is 32767.4999 and rounds down; for {32767, 182} it is 32767.505 and rounds up to 32768,
  // which needs 1.
  const struct {
    const ScaledForms& f;
    WCplx largest;
    int start, factor;
  } cases[] = {{kPower, {181, 0}, 0, 0},   {kPower, {182, 0}, 0, 1},   {kPower, kCorner, 0, 17},
               {kPower, {3, 4}, 3, 3},     {kPower, {182, 0}, -1, 1},  {kPower, {3, 4}, 32, 0},
               {kPower, kCorner, 31, 31},  {kMag, {32767, 181}, 0, 0}, {kMag, {32767, 182}, 0, 1},
               {kMag, {-32768, 0}, -7, 1}, {kMag, kCorner, 4, 4}};
  int place = 0;
  for (const auto& c : cases) {
    for (const VekScaleMode mode : {VEK_AUTO_SCALE, VEK_AUTO_SCALE | VEK_SATURATE}) {
      std::vector<WCplx> values(19, {1, -2});
      // The place moves on with every run, so the 22 runs try the largest value at each of the 19
      // positions.
      values[place++ % 19] = c.largest;
      const BothForms src(values);
      int factor = c.start;
      EXPECT_TRUE(Same(c.f(src, mode, &factor), c.f.Expected(src, c.factor, true))) << c.largest;
      EXPECT_EQ(factor, c.factor) << c.largest;
    }
  }
}

TEST(ShortPolarForm, OnlyALongUnscaledMagnitudeClearsTheStatus) {
  vekSetErrStatus(VEK_STATUS_OUT_OF_MEMORY);
  kMag(BothForms(ShortSamples(128)), VEK_WRAP, nullptr);
  kMag(BothForms(ShortSamples(129)), VEK_FIXED_SCALE, nullptr);
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_OUT_OF_MEMORY);
  kMag(BothForms(ShortSamples(129)), VEK_WRAP, nullptr);
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_NO_ERROR);
}

TEST(ShortPolarForm, PhaseIsTruncatedWithPiAt16383) {
  const ToReal<WCplx> phase = {vekvbPhase, vekwbrPhase};
  const BothForms<WCplx> src(
      {{0, 1}, {0, -1}, {1, 1}, {-1, 1}, {-1, 0}, {0, 0}, {5, 0}, {-32768, -1}, kCorner});
  // A quarter turn is 16383 / 2 = 8191.5 and becomes 8191 or -8191. {-32768, -1} lies just short
  // of -pi at -16382.84 and gives -16382.
  EXPECT_TRUE(Same(phase(src), {8191, -8191, 4095, 12287, 16383, 0, 0, -16382, -12287}));
}

// ---- Refusals ----

TEST(ComplexForms, FloatRefusals) {
  ReportRecorder reports("vekcvrts");
  const Guarded<SCplx> z(4);
  const Guarded<float> x(4);
  const std::nullptr_t no = nullptr;
  // The length is checked before the pointers. Where several pointers are null, the expected text
  // shows which one is looked at first.
  EXPECT_REFUSED(reports, vekcbReal(no, no, 0), "length<=0");
  EXPECT_REFUSED(reports, vekcbReal(no, no, 4), "src==0");
  EXPECT_REFUSED(reports, vekcbImag(z, no, 4), "dst==0");
  EXPECT_REFUSED(reports, vekcbCplxTo2Real(no, no, no, 4), "src==0");
  EXPECT_REFUSED(reports, vekcbCplxTo2Real(z, no, no, 4), "dstReal==0");
  EXPECT_REFUSED(reports, vekcbCplxTo2Real(z, x, no, 4), "dstImag==0");
  // Null parts stand for zeros, so dst is the one refused.
  EXPECT_REFUSED(reports, vekcb2RealToCplx(no, no, no, 4), "dst==0");
  EXPECT_REFUSED(reports, vekcbCartToPolar(no, no, no, 4), "src==0");
  EXPECT_REFUSED(reports, vekcbCartToPolar(z, x, no, 4), "phase==0");
  EXPECT_REFUSED(reports, veksbrCartToPolar(no, no, no, no, 4), "mag==0");
  EXPECT_REFUSED(reports, veksbrCartToPolar(x, no, x, x, 4), "srcImag==0");
  EXPECT_REFUSED(reports, vekcbPolarToCart(x, no, no, 4), "phase==0");
  EXPECT_REFUSED(reports, vekcbPolarToCart(x, x, no, 4), "dst==0");
  EXPECT_REFUSED(reports, veksbrPolarToCart(x, x, no, no, 4), "dstReal==0");
  EXPECT_REFUSED(reports, vekcbMag(no, no, 4), "mag==0");
  EXPECT_REFUSED(reports, vekcbPhase(no, x, 4), "src==0");
  EXPECT_REFUSED(reports, veksbrPhase(no, no, no, 4), "phase==0");
  EXPECT_REFUSED(reports, veksbrMag(no, no, x, 4), "srcReal==0");
  EXPECT_REFUSED(reports, veksbrPowerSpectr(no, no, no, 4), "spectr==0");
  EXPECT_TRUE(z.Untouched() && x.Untouched());

  ReportRecorder doubleReports("vekcvrtd");
  EXPECT_REFUSED(doubleReports, vekzbMag(no, no, -1), "length<=0");
}

TEST(ComplexForms, ShortRefusals) {
  ReportRecorder reports("vekcvrtw");
  const Guarded<WCplx> z(4);
  const Guarded<short> x(4);
  const std::nullptr_t no = nullptr;
  int factor = 9;
  // Mode 6 is refused further down, but the length and the pointers are checked before it.
  EXPECT_REFUSED(reports, vekvbMag(no, no, 0, 6, no), "length<=0");
  EXPECT_REFUSED(reports, vekvbMag(no, no, 4, 6, no), "mag==0");
  EXPECT_REFUSED(reports, vekvbPowerSpectr(no, no, 4, 6, no), "spectr==0");
  EXPECT_REFUSED(reports, vekwbrPowerSpectr(x, no, x, 4, 4, &factor), "srcImag==0");
  EXPECT_REFUSED(reports, vekvbMag(z, x, 4, 6, no), "VEK_FIXED_SCALE and VEK_AUTO_SCALE");
  // -1 has every bit set and so asks for fixed and automatic scaling at once.
  EXPECT_REFUSED(reports, vekvbPowerSpectr(z, x, 4, -1, &factor),
                 "VEK_FIXED_SCALE and VEK_AUTO_SCALE");
  EXPECT_REFUSED(reports, vekwbrMag(x, x, x, 4, 5, no), "VEK_AUTO_SCALE and ScaleFactor==NULL");
  EXPECT_TRUE(x.Untouched());
  EXPECT_EQ(factor, 9);
}

}  // namespace
}  // namespace vek::test
