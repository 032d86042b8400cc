/*
 * Checks logarithms, exponentials and arctangents of real arrays, and the decimal logarithm of
 * complex ones, against the standard library evaluated in double. Functions with one element type
 * run through UnaryForms, while those that read one type and write another go through Mixed. Noise
 * tests bound the error over layouts and magnitudes; CheckSpecial then moves one special value
 * through seven positions among ordinary ones, because a result can depend on where its element
 * lies. The last part models the 16-bit logarithm and exponential, including the scale factors
 * that the caller gives or the function chooses.
 */
#include <xmmintrin.h>

#include <cfloat>
#include <numbers>

#include "vecmath/unary_forms.h"

namespace vek::test {
namespace {

using std::numbers::pi;

const UnaryForms kFloatLn{veksbLn1, veksbLn2}, kFloatLg{veksbLg1, veksbLg2},
    kFloatExp{veksbExp1, veksbExp2}, kFloatArctan{veksbArctan1, veksbArctan2};
const UnaryForms kDoubleLn{vekdbLn1, vekdbLn2}, kDoubleLg{vekdbLg1, vekdbLg2},
    kDoubleExp{vekdbExp1, vekdbExp2}, kDoubleArctan{vekdbArctan1, vekdbArctan2};
const UnaryForms kComplexLg{vekcbLg1, vekcbLg2};
const UnaryForms kShortLn{vekwbLn1, vekwbLn2};
const UnaryForms kShortExp{vekwbExp1, vekwbExp2};

double Ln(double x) { return std::log(x); }
double Lg(double x) { return std::log10(x); }
double Exp(double x) { return std::exp(x); }
double Arctan(double x) { return std::atan(x); }
Exact ComplexLg(SCplx z) {
  // lg z = lg |z| + i * arg z * lg e. Widening first keeps the size of {FLT_MAX, -FLT_MAX} finite.
  // For {0, 5} the parts are 0.699 and pi / 2 * 0.4343 = 0.682.
  return {Lg(std::abs(ToExact(z))), std::arg(ToExact(z)) * std::numbers::log10e};
}

template <class Src, class Dst>
std::vector<Dst> Mixed(void (*function)(const Src*, Dst*, int), const std::vector<Src>& values,
                       Placement placement = {}) {
  // Source and destination have different element types, so there is no in-place form to compare
  // with. They get different placements, so code that relies on both being aligned alike is
  // exercised too.
  const Guarded<Dst> dst(std::ssize(values), placement.Other());
  function(Guarded(values, placement), dst, static_cast<int>(values.size()));
  return dst.Values();
}

// Zero becomes the smallest denormal, 2^-149 for float, so that Ln and Lg of the noise stay
// finite.
template <class T>
std::vector<T> Positive(const std::vector<T>& values) {
  return Each(values,
              [](T x) { return std::max(std::abs(x), std::numeric_limits<T>::denorm_min()); });
}

// x gives exactly `expected` at every position, and its neighbours do not notice it.
template <class T>
void CheckSpecial(const UnaryForms<T>& function, T x, T expected) {
  // The neighbours are compared with the function's own results for seven 3s, not with the
  // library, so this check needs no tolerance.
  const std::vector<T> ordinary(7, 3), results = function(ordinary);
  for (int i = 0; i < 7; ++i) {
    std::vector in = ordinary, out = results;
    in[i] = x, out[i] = expected;
    EXPECT_TRUE(Same(function(in), out)) << x;
  }
}

TEST(Transcendental, EveryLayout) {
  ForEachLayout({1, 2, 3, 4, 5, 6, 7, 8, 9, 35}, [](int n, Placement at) {
    const std::vector s = Positive(Noise<float>(n, n, 3));
    const std::vector d = Positive(Noise<double>(n, n, 3));
    const std::vector c = Noise<SCplx>(n, n, 3);
    EXPECT_TRUE(Near(kFloatLn(s, at), Each(s, Ln), 0, 2 * FLT_EPSILON));
    EXPECT_TRUE(Near(kFloatLg(s, at), Each(s, Lg), 0, 3 * FLT_EPSILON));
    EXPECT_TRUE(Near(kFloatExp(s, at), Each(s, Exp), 0, 2 * FLT_EPSILON));
    EXPECT_TRUE(Near(kFloatArctan(s, at), Each(s, Arctan), 6e-7));
    EXPECT_TRUE(Near(kDoubleLn(d, at), Each(d, Ln), 0, 2 * DBL_EPSILON));
    EXPECT_TRUE(Near(kDoubleLg(d, at), Each(d, Lg), 0, 3 * DBL_EPSILON));
    EXPECT_TRUE(Near(kDoubleExp(d, at), Each(d, Exp), 0, 2 * DBL_EPSILON));
    EXPECT_TRUE(Near(kDoubleArctan(d, at), Each(d, Arctan), 0, 3 * DBL_EPSILON));
    // FLT_EPSILON / 2 is the relative cost of a single rounding to float, so the logarithm itself
    // has to be worked out more precisely than float allows.
    EXPECT_TRUE(Near(Mixed(vekdsbLn, d, at), Each(d, Ln), 0, FLT_EPSILON / 2));
    EXPECT_TRUE(Near(Mixed(veksdbExp, s, at), Each(s, Exp), 0, 2 * DBL_EPSILON));
    EXPECT_TRUE(Near(kComplexLg(c, at), Each(c, ComplexLg), 0, FLT_EPSILON / 2));
    EXPECT_TRUE(Near(Mixed(vekczbLg, c, at), Each(c, ComplexLg), DBL_EPSILON, 4 * DBL_EPSILON));
  });
}

TEST(Transcendental, WholeRange) {
  // The ranges span 277 and 2098 powers of two, denormals included. WideNoise steps by 101, which
  // shares no factor with either count, so 1000 and 2100 elements meet each power.
  const std::vector s = WideNoise<float>(1000, -149, 127), sp = Positive(s);
  const std::vector d = WideNoise<double>(2100, -1074, 1023), dp = Positive(d);
  EXPECT_TRUE(Near(kFloatLn(sp), Each(sp, Ln), 0, 2 * FLT_EPSILON));
  EXPECT_TRUE(Near(kFloatLg(sp), Each(sp, Lg), 0, 3 * FLT_EPSILON));
  EXPECT_TRUE(Near(kFloatArctan(s), Each(s, Arctan), 6e-7));
  EXPECT_TRUE(Near(kDoubleLn(dp), Each(dp, Ln), 0, 2 * DBL_EPSILON));
  EXPECT_TRUE(Near(kDoubleLg(dp), Each(dp, Lg), 0, 3 * DBL_EPSILON));
  EXPECT_TRUE(Near(Mixed(vekdsbLn, dp), Each(dp, Ln), 0, FLT_EPSILON / 2));
  EXPECT_TRUE(Near(kDoubleArctan(d), Each(d, Arctan), 0, 3 * DBL_EPSILON));

  std::vector x = Noise<float>(1000, 1, 87), wide = Noise<float>(1000, 1, 708);
  std::vector y = Noise<double>(1000, 1, 708);
  // The appended values lie just inside the cut-offs that SpecialExponentials pins: 87.09999f must
  // still give a finite result where 87.1f gives infinity, and -87.33649f a non-zero one where
  // -87.3365f gives 0. The two lines below do the same for results in double.
  x.insert(x.end(), {87.09999f, -87.33649f, 0, 1});
  wide.insert(wide.end(), {709.7826f, -708.39636f});
  y.insert(y.end(), {709.5, 709.782, -708.39});
  EXPECT_TRUE(Near(kFloatExp(x), Each(x, Exp), 0, 2 * FLT_EPSILON));
  EXPECT_TRUE(Near(Mixed(veksdbExp, wide), Each(wide, Exp), 0, 2 * DBL_EPSILON));
  EXPECT_TRUE(Near(kDoubleExp(y), Each(y, Exp), 0, 2 * DBL_EPSILON));
}

TEST(Transcendental, ShortCallsAndRoundArgumentsAreExact) {
  EXPECT_TRUE(Same(kFloatLg({10, 100, 1000}), {1, 2, 3}));
  EXPECT_TRUE(Same(kFloatArctan({1e-10f, -1e-40f}), {1e-10f, -1e-40f}));
  EXPECT_TRUE(Same(kDoubleLg({10, 100, 1000}), {1, 2, 3}));
  EXPECT_TRUE(Same(kDoubleLg({1e15, 0.1, 1e-3}), {15, -1, -3}));
  // Five elements are handled as one alone and then a group of four. The lone 1000 gives exactly
  // 3, while the group gives ln(1000) * lg e, whose rounding may differ in the last bit. The
  // expected value is built from that product for this reason.
  const double inGroup = kDoubleLn({1000})[0] * std::numbers::log10e;
  EXPECT_TRUE(Same(kDoubleLg(std::vector(5, 1000.0)), {3, inGroup, inGroup, inGroup, inGroup}));
  // Again only the first of five keeps the small term; the group of four rounds it away, and the
  // bound of 1e-15 is tight enough to tell 1 + 5e-9 from 1.
  EXPECT_TRUE(Near(Mixed(veksdbExp, std::vector(5, 5e-9f)), {1 + 5e-9, 1, 1, 1, 1}, 1e-15));
  CheckSpecial(kFloatLn, 2.0f, std::numbers::ln2_v<float>);
  CheckSpecial(kDoubleLn, 2.0, std::numbers::ln2);
}

template <class T>
void CheckSpecialLogarithms(const UnaryForms<T>& log) {
  constexpr T kInf = kInfinity<T>;
  // Both zeros give minus infinity. Negative arguments, minus infinity among them, give a NaN with
  // its sign bit set, while a positive NaN comes back positive.
  const T cases[][2] = {{0, -kInf},   {-0.0, -kInf},      {-1, -kNan<T>}, {-kInf, -kNan<T>},
                        {kInf, kInf}, {kNan<T>, kNan<T>}, {1, 0}};
  for (const auto& [x, expected] : cases) CheckSpecial(log, x, expected);
}

TEST(Transcendental, SpecialLogarithms) {
  for (const auto& log : {kFloatLn, kFloatLg}) CheckSpecialLogarithms(log);
  for (const auto& log : {kDoubleLn, kDoubleLg}) CheckSpecialLogarithms(log);
  constexpr float kInf = kInfinity<float>;
  EXPECT_TRUE(Same(Mixed(vekdsbLn, {-0.0, kInf, -2, kNan<double>}),
                   {-kInf, kInf, -kNan<float>, kNan<float>}));
}

template <class T>
void CheckSpecialExponentials(const UnaryForms<T>& exp, T lowest, T highest) {
  // A NaN follows its sign bit as an infinity would: the negative one gives 0 here and the
  // positive one infinity in the next loop. `lowest` and `highest` are themselves already cut off.
  for (const T x : {lowest, -kInfinity<T>, -kNan<T>}) CheckSpecial<T>(exp, x, 0);
  for (const T x : {highest, kInfinity<T>, kNan<T>}) CheckSpecial(exp, x, kInfinity<T>);
  for (const T x : {0.0, -0.0, 1e-20}) CheckSpecial<T>(exp, x, 1);
}

TEST(Transcendental, SpecialExponentials) {
  CheckSpecialExponentials(kFloatExp, -87.3365f, 87.1f);
  CheckSpecialExponentials(kDoubleExp, -708.3935546875, 709.7822265625);
  EXPECT_TRUE(Same(Mixed(veksdbExp, {-708.396423f, -kNan<float>, 709.782715f, kNan<float>}),
                   {0, 0, kInfinity<double>, kInfinity<double>}));
}

template <class T>
void CheckSpecialArctangents(const UnaryForms<T>& arctan) {
  for (const T sign : {1, -1}) {
    // copysign, because multiplying a NaN by -1 need not change its sign bit.
    CheckSpecial(arctan, std::copysign(kNan<T>, sign), std::copysign(kNan<T>, sign));
    EXPECT_TRUE(
        Same(arctan(std::vector(5, sign * kInfinity<T>)), std::vector<T>(5, sign * pi / 2)));
  }
}

// The NaNs travel as integers, so that nothing on the way makes them quiet.
template <class T, class Bits>
std::vector<T> FromBits(const std::vector<Bits>& bits) {
  std::vector<T> values(bits.size());
  std::memcpy(values.data(), bits.data(), bits.size() * sizeof(T));
  return values;
}

TEST(Transcendental, SpecialArctangents) {
  CheckSpecialArctangents(kFloatArctan);
  CheckSpecialArctangents(kDoubleArctan);
  for (const float zero : {0.0f, -0.0f}) CheckSpecial(kFloatArctan, zero, 0.0f);
  CheckSpecial(kDoubleArctan, 0.0, 0.0);
  EXPECT_TRUE(Same(kDoubleArctan(std::vector(3, -0.0)), {0, 0, 0}));
  // The sign of a zero result depends on length and position: three -0.0 all lose their sign, but
  // the first two of six keep it. A change in how the array is split into groups shows up here.
  EXPECT_TRUE(Same(kDoubleArctan(std::vector(6, -0.0)), {-0.0, -0.0, 0, 0, 0, 0}));
  using U32 = std::uint32_t;
  using U64 = std::uint64_t;
  // Signalling NaNs give plus or minus pi / 2, as infinities do. Quiet NaNs stay NaNs with their
  // sign, but the float form drops the payload, and the double form below keeps only its upper 32
  // bits.
  EXPECT_TRUE(
      Same(kFloatArctan(FromBits<float, U32>({0x7F800001, 0x7FC12345, 0xFF800001, 0xFFC12345, 0})),
           FromBits<float, U32>({0x3FC90FDB, 0x7FC00000, 0xBFC90FDB, 0xFFC00000, 0})));
  EXPECT_TRUE(Same(kDoubleArctan(FromBits<double, U64>({0xFFF00000'00000001, 0x7FF81234'56789ABC})),
                   FromBits<double, U64>({0xBFF921FB'54442D18, 0x7FF81234'00000000})));
}

TEST(Transcendental, ComplexLgOfEveryElement) {
  std::vector z = WideNoise<SCplx>(300, -140, 127);
  // These lie on the axes and at the ends of the float range. {-1, 0} and {-1, -0.0f} differ only
  // in the sign of a zero, yet their angles are pi and -pi.
  z.insert(z.end(),
           {{0, 5}, {-0.0f, -5}, {-1, 0}, {-1, -0.0f}, {1, 0}, {1e-45f, 0}, {FLT_MAX, -FLT_MAX}});
  EXPECT_TRUE(Near(kComplexLg(z), Each(z, ComplexLg), 0, FLT_EPSILON / 2));
  EXPECT_TRUE(Near(Mixed(vekczbLg, z), Each(z, ComplexLg), DBL_EPSILON, 4 * DBL_EPSILON));

  constexpr float kInf = kInfinity<float>, kNo = -kNan<float>;
  // The ordinary 10 and 100 stand between special elements, so a special case that spilled over to
  // its neighbours would spoil their exact 1 and 2.
  const std::vector<SCplx> special = {{0, 0},   {10, 0},  {-0.0f, -0.0f},
                                      {0, kNo}, {100, 0}, {-kInf, 0}};
  const std::vector<SCplx> expected = {{-kInf, -kInf}, {1, 0}, {-kInf, -kInf},
                                       {kNo, kNo},     {2, 0}, {kNo, kNo}};
  EXPECT_TRUE(Same(kComplexLg(special), expected));
  EXPECT_TRUE(Same(Mixed(vekczbLg, special), Each(expected, [](SCplx w) {
                     return DCplx{w.re, w.im};
                   })));
}

TEST(Transcendental, ComplexLgAllocatesNothing) {
  const std::vector z = Noise<SCplx>(9);
  // The guarded array is built outside the lambda, so its own allocation is not counted.
  const Guarded<DCplx> dst(9);
  EXPECT_EQ(AllocationsIn([&] { vekczbLg(z.data(), dst, 9); }), 0);
}

TEST(Transcendental, DoublesIgnoreAndKeepTheRoundingMode) {
  const std::vector d = Positive(Noise<double>(41, 1, 50));
  const std::vector s = Noise<float>(41, 1, 50);
  const auto results = [&] {
    return std::tuple(kDoubleLn(d), kDoubleLg(d), kDoubleExp(d), Mixed(vekdsbLn, d),
                      Mixed(veksdbExp, s));
  };
  const auto nearest = results();
  // MXCSR is read after the first run, so status flags left by that run are already in `saved` and
  // do not disturb the last comparison.
  const unsigned saved = _mm_getcsr(), upward = saved | _MM_ROUND_UP;
  _mm_setcsr(upward);
  const auto directed = results();
  const unsigned after = _mm_getcsr();
  // Rounding is set back before the expectations, so that only the functions under test run with
  // directed rounding.
  _mm_setcsr(saved);
  EXPECT_EQ(directed, nearest);
  EXPECT_EQ(after, upward);
}

TEST(Transcendental, Refusals) {
  kFloatLn.CheckRefusals("veklnexp", "veksbLn");
  kDoubleLn.CheckRefusals("veklnexp", "vekdbLn");
  kFloatExp.CheckRefusals("veklnexp", "veksbExp");
  kDoubleExp.CheckRefusals("veklnexp", "vekdbExp");
  kShortExp.CheckRefusals("veklnexw", "vekwbExp");
  kFloatLg.CheckRefusals("veklg", "veksbLg", "src==0");
  kDoubleLg.CheckRefusals("veklg", "vekdbLg", "src==0");
  kComplexLg.CheckRefusals("veklg", "vekcbLg", "src==0");

  float s = 0;
  double d = 0;
  short w = 0;
  ReportRecorder mixed("veklnexp");
  EXPECT_REFUSED(mixed, vekdsbLn(&d, nullptr, 1), "dst==0");
  EXPECT_REFUSED(mixed, veksdbExp(nullptr, &d, 1), "src==0");

  ReportRecorder lg("veklg");
  vekczbLg(nullptr, nullptr, 0);
  // The length is checked before the pointers, and the report carries the name vekcbLg2 although
  // vekczbLg was called.
  lg.Expect({{VEK_STATUS_BAD_ARGUMENT, "vekcbLg2", "len<=0"}});

  ReportRecorder ln("veklnexw");
  EXPECT_REFUSED(ln, vekwbLn1(nullptr, 0), "Len<=0");
  EXPECT_REFUSED(ln, vekwbLn1(nullptr, 1), "Vector==0");
  EXPECT_REFUSED(ln, vekwbLn2(nullptr, nullptr, 1), "Vector1==0");
  EXPECT_REFUSED(ln, vekwbLn2(&w, nullptr, 1), "Vector2==0");

  ReportRecorder arctan("vekatan");
  // The arctangents check their pointers before the length, the reverse of vekwbLn1(nullptr, 0)
  // above. The messages also differ in wording between the float and double forms and must match
  // to the letter.
  EXPECT_REFUSED(arctan, vekdbArctan1(nullptr, 0), "Bad pointer on vector");
  EXPECT_REFUSED(arctan, veksbArctan1(&s, 0), "Vector does not contain units");
  EXPECT_REFUSED(arctan, veksbArctan2(nullptr, nullptr, 0), "Bad pointer on src-vector");
  EXPECT_REFUSED(arctan, veksbArctan2(&s, nullptr, 0), "Bad pointer on dst-vector");
  EXPECT_REFUSED(arctan, vekdbArctan2(nullptr, nullptr, 0), "Bad pointer on src vector");
  EXPECT_REFUSED(arctan, vekdbArctan2(&d, nullptr, 0), "Bad pointer on dst vector");
  EXPECT_REFUSED(arctan, vekdbArctan2(&d, &d, 0), "Vectors does not contain units");
}

// ---- 16 bits ----

// -32768, then -40 to `last`.
std::vector<short> Ramp(int last) {
  std::vector<short> values = {-32768};
  for (int x = -40; x <= last; ++x) values.push_back(static_cast<short>(x));
  return values;
}

// e^x / 2^factor, rounded to the nearest integer. For x = 11 this is 59874 with factor 0 and 29937
// with factor 1.
double RoundedExp(int x, int factor) { return std::floor(std::ldexp(Exp(x), -factor) + 0.5); }

TEST(ShortLnExp, LnRoundsToNearest) {
  const auto ln = [](short x) { return static_cast<short>(x < 1 ? 0 : std::lround(Ln(x))); };
  EXPECT_TRUE(Same(kShortLn(Ramp(32767)), Each(Ramp(32767), ln)));
}

TEST(ShortLnExp, FixedFactors) {
  std::vector x = Ramp(60);
  x.push_back(32767);
  for (int factor = -31; factor <= 31; ++factor) {
    for (const int saturate : {VEK_WRAP, VEK_SATURATE}) {
      // Without VEK_SATURATE the results still clamp for factors of size 1 to 16; they wrap only
      // for 0 and beyond 16.
      const bool clamps = saturate || (factor != 0 && std::abs(factor) <= 16);
      const auto exp = [=](short element) {
        // Larger values count as 2^32, which is too big for a short when clamping and has 16 zero
        // low bits when wrapping.
        const double value = std::min(RoundedExp(element, factor), 0x1p32);
        return Narrowed(value, 0, clamps);
      };
      int given = factor;
      EXPECT_TRUE(Same(kShortExp(x, VEK_FIXED_SCALE | saturate, &given), Each(x, exp))) << factor;
      EXPECT_EQ(given, factor);
    }
  }
  int unused = 5;
  // A null factor means no scaling. e^11 rounds to 59874, which wraps to 59874 - 65536 = -5662
  // here and saturates to 32767 in the next line.
  EXPECT_TRUE(Same(kShortExp({10, 11}, VEK_FIXED_SCALE, nullptr), {22026, -5662}));
  EXPECT_TRUE(Same(kShortExp({10, 11}, VEK_SATURATE | 8, &unused), {22026, 32767}));
}

TEST(ShortLnExp, AutomaticFactor) {
  for (int largest = -1; largest <= 709; largest += largest < 43 ? 1 : 37) {
    std::vector x = Ramp(largest);
    // Moves the last three elements to the front, so the largest is neither first nor last and has
    // to be searched for.
    std::rotate(x.begin(), x.end() - 3, x.end());
    // Up to 21, e^x fits a 32-bit int, and the model rounds first and then shifts right. With a
    // largest of 11 the factor is 1, and element 2 gives 7 >> 1 = 3, whereas scaling before
    // rounding would give 3.69, so 4.
    const bool shifts = largest <= 21;
    const auto scaled = [=](int element, int factor) {
      return shifts ? std::floor(std::ldexp(RoundedExp(element, 0), -factor))
                    : RoundedExp(element, factor);
    };
    // `least` is the smallest factor that brings the largest result down to 32767 or less.
    // `factor` starts at -1 so that a call that fails to store it is noticed.
    int least = 0, factor = -1;
    while (scaled(largest, least) > 32767) ++least;
    const Guarded<short> dst(std::ssize(x));
    vekwbExp2(x.data(), dst, static_cast<int>(x.size()), VEK_AUTO_SCALE | 3, &factor);
    EXPECT_EQ(factor, least) << largest;
    EXPECT_TRUE(Near(dst, Each(x, [=](short element) { return scaled(element, least); }), 0));
  }
  int factor = 0;
  // e^31 / 2^30 is 27053.85, so 27054 fits; a factor of 29 would give about 54108. The same factor
  // takes e^1 down to 0.
  EXPECT_TRUE(Same(kShortExp({1, 31}, VEK_AUTO_SCALE, &factor), {0, 27054}));
  EXPECT_EQ(factor, 30);
}

TEST(ShortLnExp, RefusedFactorsLeaveEverythingAlone) {
  constexpr char kLarge[] = "sorry, bat ScaleFactor is too large (greate then 31)";
  ReportRecorder reports("veklnexw");
  std::vector<short> x = {1, 32, 710};
  const Guarded<short> dst(3);
  int high = 32, low = -32;
  EXPECT_REFUSED(reports, vekwbExp1(x.data(), 3, VEK_FIXED_SCALE, &high), kLarge);
  EXPECT_REFUSED(reports, vekwbExp2(x.data(), dst, 3, VEK_FIXED_SCALE, &low),
                 "sorry, bat ScaleFactor is too small (less then -31)");
  EXPECT_REFUSED(reports, vekwbExp1(x.data(), 1, VEK_AUTO_SCALE, nullptr), "scaleFactor==0");
  // e^32 / 2^31 is about 36770, so 31 is not enough and this two-element call is refused. The
  // limit does not hold for long arrays: AutomaticFactor expects 32 and more from them.
  EXPECT_REFUSED(reports, vekwbExp1(x.data(), 2, VEK_AUTO_SCALE, &low), kLarge);
  EXPECT_REFUSED(reports, vekwbExp2(x.data(), dst, 3, VEK_AUTO_SCALE, &low), kLarge);
  EXPECT_TRUE(Same(x, {1, 32, 710}));
  EXPECT_TRUE(dst.Untouched());
  // `low` was also passed as the place for the automatic factor, and a refusal must not write to
  // it.
  EXPECT_EQ(low, -32);
}

}  // namespace
}  // namespace vek::test
