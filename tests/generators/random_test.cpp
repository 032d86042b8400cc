/*
 * Checks uniform and Gaussian random generators against Engine, a plain model of the same integer
 * sequence. GeneratorForms pairs each value call with its block call, and most sequence tests mix
 * the two on one record to show that they share a stream. The 16-bit uniform generator differs:
 * its value calls read from a buffer of 32 samples that block calls pass by. Literal raw values
 * and a digest pin the output independently of the model. The last tests cover refusals and the
 * calls that return through a pointer.
 */
#include <bit>

#include "generators/generator_forms.h"

namespace vek::test {
namespace {

const GeneratorForms kFloatUniform = {veksRandUni, veksbRandUni};
const GeneratorForms kDoubleUniform = {vekdRandUni, vekdbRandUni};
const GeneratorForms kSCplxUniform = {vekcRandUni, vekcbRandUni};
const GeneratorForms kDCplxUniform = {vekzRandUni, vekzbRandUni};
const GeneratorForms kShortUniform = {vekwRandUni, vekwbRandUni};
const GeneratorForms kWCplxUniform = {vekvRandUni, vekvbRandUni};
const GeneratorForms kFloatGaussian = {veksRandGaus, veksbRandGaus};
const GeneratorForms kDoubleGaussian = {vekdRandGaus, vekdbRandGaus};
const GeneratorForms kSCplxGaussian = {vekcRandGaus, vekcbRandGaus};
const GeneratorForms kDCplxGaussian = {vekzRandGaus, vekzbRandGaus};
const GeneratorForms kShortGaussian = {vekwRandGaus, vekwbRandGaus};
const GeneratorForms kWCplxGaussian = {vekvRandGaus, vekvbRandGaus};

// Very nearly 2^-32, so a signed 32-bit raw value times this lies between about -0.5 and 0.5.
constexpr double kUniformScale = 2.328306436539e-10;

// Adds a subtract-with-borrow sequence to a linear congruential one, with all arithmetic modulo
// 2^32. Every draw changes the state, so the order of draws is part of the expected result.
struct Engine {
  // The seed itself becomes x0, and the other three words are successive 15-bit values derived
  // from it. A Gaussian generator starts with the borrow set.
  Engine(unsigned seed, bool gaussian) : borrow(gaussian), x0(seed) {
    for (unsigned* word : {&x1, &x2, &lcg1}) {
      *word = (seed = seed * 214013 + 2531011) / 65536 % 32768;
    }
    // A uniform generator throws away its first five raw values, and a Gaussian one none.
    for (int i = 0; i < (gaussian ? 0 : 5); ++i) Raw();
  }

  // Works on the two older words before shifting, so the subtraction must come first. A borrow
  // takes off a further 18. From all zeros, d is 0: with borrowOnZero the result is -18, or
  // 0xFFFFFFEE, and without it the state stays at zero.
  unsigned Difference(bool borrowOnZero) {
    const int d = static_cast<int>(x1 - (borrow + x2));
    borrow = d < 0 || (d == 0 && borrowOnZero);
    x2 = std::exchange(x1, x0);
    return x0 = borrow ? d - 18u : d;
  }

  unsigned Lcg() { return lcg = lcg * 69069 + 1013904243; }
  int Raw() { return static_cast<int>(Difference(true) + Lcg()); }

  // This is the polar method: a pair of raw values scaled to between -1 and 1 is rejected outside
  // the unit circle, and otherwise gives two results.
  std::vector<double> Gaussians(int n, double mean, double stdDev) {
    std::vector<double> values;
    while (std::ssize(values) < n) {
      // u1 must be drawn before u2. Rejected pairs still use up two draws.
      const double u1 = Raw() * 4.656612873077e-10, u2 = Raw() * 4.656612873077e-10;
      const double s = u1 * u1 + u2 * u2;
      if (s >= 1) continue;
      // The second draw supplies the first result.
      for (const double u : {u2, u1}) {
        values.push_back(mean + stdDev * std::sqrt(-2 * std::log(s) / s) * u);
      }
    }
    // Results come in pairs, so an odd n leaves one too many.
    values.resize(n);
    return values;
  }

  // One fill of the 16-bit generator for the range from 0 to 256.
  std::vector<short> Bytes(int n) {
    std::vector<short> values;
    // The signed top byte is subtracted from 127, which maps -128 to 255, 0 to 127 and 127 to 0.
    const auto put = [&](unsigned t) { values.push_back(127 - (static_cast<int>(t) >> 24)); };
    // An odd count takes its single sample first, so that the rest can be made in pairs.
    if (n % 2) put(Difference(false) + Lcg());
    while (std::ssize(values) < n) {
      // Both differences are drawn before either sample is stored, and the later one goes out
      // first. The two samples of a pair use different congruential sequences, the second without
      // an added constant.
      const unsigned a = Difference(false), b = Difference(false);
      put(b + Lcg());
      put(a + (lcg1 *= 69069));
    }
    return values;
  }

  unsigned lcg = 1131199209, borrow, x0, x1, x2, lcg1;
};

// Lays complex elements out as their separate parts, so that they can be compared with a sequence
// of scalars.
template <class T>
std::vector<Scalar<T>> Parts(const std::vector<T>& elements) {
  return {Scalars(elements.data()), Scalars(elements.data() + elements.size())};
}

TEST(Random, KnownRawValues) {
  DRandUniState state;
  vekdRandUniInit(0, -1, 1, &state);
  for (const int raw : {-2067184467, -813003092, 1165174157, 2034424726}) {
    // The range from -1 to 1 has width 2 and midpoint 0, so nothing is added to the scaled raw
    // value.
    EXPECT_EQ(vekdRandUni(&state), raw * (2 * kUniformScale));
  }
}

TEST(Random, SeedsKeepTheLowBitsOfTheirIntegerPart) {
  // The fraction is cut off toward zero and the low 32 bits kept: 2^32 + 7.5 leaves 7, and 2^63
  // leaves 0. NaN and infinity count as 0.
  const std::pair<double, unsigned> seeds[] = {
      {0.9, 0},          {-0.9, 0},   {-1, 0xFFFFFFFF},  {4e9, 4000000000},
      {0x1p32 + 7.5, 7}, {0x1p63, 0}, {kNan<double>, 0}, {-kInfinity<double>, 0}};
  for (const auto& [seed, word] : seeds) {
    DRandGausState state;
    // Gaussian init draws nothing, so the converted seed can still be read from x0.
    vekdRandGausInit(seed, 0, 1, &state);
    EXPECT_EQ(state.x0, word) << seed;
  }
}

TEST(Random, OnlyTheShortFillDoesNotBorrowOnZero) {
  SRandUniState state = {};
  veksRandUni(&state);
  EXPECT_EQ(state.x0, 0xFFFFFFEE);
  EXPECT_EQ(state.borrow, 1u);

  WRandUniState shortState = {};
  // A block of 3 takes both the single and the paired path of the fill, and neither may leave the
  // zero state.
  kShortUniform.Block(shortState, 3);
  EXPECT_EQ(shortState.x0 | shortState.borrow, 0u);
}

TEST(Random, UniformSequence) {
  ForEachLayout({1, 2, 3, 50}, [](int n, Placement placement) {
    const auto check = [=]<class State, class T>(const GeneratorForms<State, T>& forms, auto init) {
      using R = Scalar<T>;
      State state;
      // The limits are given in reverse, so the width is -3.5 - 7 = -10.5 and the midpoint 1.75.
      init(-77, 7, -3.5, &state);
      const std::vector actual = Parts(forms.Mixed(state, n, placement));
      // The scale is rounded to the sample type before use, while the product and sum are formed
      // in double and rounded once at the end.
      const double scale = static_cast<R>(-10.5 * kUniformScale);
      Engine engine(-77u, false);
      std::vector expected = actual;
      for (R& x : expected) x = static_cast<R>(engine.Raw() * scale + 1.75);
      EXPECT_TRUE(Same(actual, expected));
    };
    check(kFloatUniform, veksRandUniInit);
    check(kDoubleUniform, vekdRandUniInit);
    check(kSCplxUniform, vekcRandUniInit);
    check(kDCplxUniform, vekzRandUniInit);
  });
}

TEST(Random, GaussianSequence) {
  ForEachLayout({1, 2, 3, 4, 5, 64, 129}, [](int n, Placement placement) {
    const auto check = [=]<class State, class T>(const GeneratorForms<State, T>& forms, auto init,
                                                 double tolerance) {
      State state = {};
      init(-77, 20000, 15000, &state);
      State twin = state;
      const std::vector actual = Parts(forms.Mixed(state, n, placement));
      // A twin record read by value calls alone must match the mixed calls exactly, so block
      // boundaries can't affect the stream.
      EXPECT_TRUE(Same(actual, Parts(forms.Values(twin, 3 * n + 2))));

      std::vector expected = Engine(-77u, true).Gaussians((3 * n + 2) * kParts<T>, 20000, 15000);
      if constexpr (std::integral<Scalar<T>>) {
        // 16-bit results are truncated toward zero and then wrap. One deviation above the mean is
        // 35000, which becomes -30536, so this mean and deviation make wrapping common.
        for (double& x : expected) x = Narrowed(std::trunc(x), 0, false);
      }
      EXPECT_TRUE(Near(actual, expected, tolerance));
    };
    // 2^-8 is the spacing of floats between 32768 and 65536.
    check(kFloatGaussian, veksRandGausInit, 0x1p-8);
    check(kSCplxGaussian, vekcRandGausInit, 0x1p-8);
    check(kDoubleGaussian, vekdRandGausInit, 3e-11);
    check(kDCplxGaussian, vekzRandGausInit, 3e-11);
    check(kShortGaussian, vekwRandGausInit, 0);
    check(kWCplxGaussian, vekvRandGausInit, 0);
  });
}

// A platform's own logarithm, a fused multiply-add or wider registers would each change some bits.
// The other types are these doubles, narrowed.
TEST(Random, GaussianBitsAreTheSameOnEveryPlatform) {
  DRandGausState state;
  vekdRandGausInit(1, 0.25, 3, &state);
  std::uint64_t digest = 0;
  for (const double x : kDoubleGaussian.Block(state, 2000)) {
    // Multiplying before each addition makes the digest depend on the order of the samples as well
    // as their bits.
    digest = digest * 1'000'003 + std::bit_cast<std::uint64_t>(x);
  }
  EXPECT_EQ(digest, 0x65DC90F4FE3656C8u);
}

TEST(Random, ShortUniformBlocksBypassTheBuffer) {
  ForEachLayout({1, 2, 3, 8, 41}, [](int n, Placement placement) {
    WRandUniState state;
    vekwRandUniInit(0xC0000001, 0, 256, &state);
    Engine engine(0xC0000001, false);
    EXPECT_TRUE(Same(kShortUniform.Block(state, n, placement), engine.Bytes(n)));

    // The first value call fills all 32 buffered samples but hands out only 5. The block after it
    // must continue from the generator and leave the other 27 waiting.
    std::vector values = kShortUniform.Values(state, 5), expected = engine.Bytes(32);
    EXPECT_TRUE(Same(Parts(kWCplxUniform.Block(state, n, placement)), engine.Bytes(2 * n)));
    // One of these complex values straddles a refill.
    for (const short x : Parts(kWCplxUniform.Values(state, 29))) values.push_back(x);
    // This is sample 5 + 2 * 29 + 1 = 64, the last of the second fill.
    values.push_back(vekwRandUni(&state));
    for (const short x : engine.Bytes(32)) expected.push_back(x);
    EXPECT_TRUE(Same(values, expected));
  });
}

TEST(Random, ShortUniformRefillsAtAStrayIndex) {
  // An index outside the buffer must cause a refill, not a read at that position.
  for (const int index : {-1, 33, INT32_MAX}) {
    WRandUniState state;
    vekvRandUniInit(5, 0, 256, &state);
    state.bufIdx = index;
    EXPECT_TRUE(Same(kShortUniform.Values(state, 32), Engine(5, false).Bytes(32)));
  }
}

TEST(Random, ShortUniformCoversAPowerOfTwo) {
  // The width becomes a power of two, 17 going down to 16 and 200 up to 256, centred on the
  // truncated midpoint. For 0 to 17 that gives 8 - 8 = 0 up to 8 + 7 = 15. A width of 0 still
  // gives two values; at -32768 the lower one, -32769, wraps to 32767.
  const short cases[][4] = {{0, 256, 0, 255}, {0, 255, -1, 254}, {-100, 100, -128, 127},
                            {0, 17, 0, 15},   {-3, -1, -3, -2},  {5, 5, 4, 5},
                            {5, 6, 4, 5},     {9, 1, 4, 5},      {-32768, -32768, -32768, 32767}};
  for (const auto& [low, high, least, most] : cases) {
    WRandUniState state;
    vekwRandUniInit(1, low, high, &state);
    // Even the widest range has 256 values, so 4000 samples are ample to meet both ends, and the
    // fixed seed makes the result repeatable.
    const auto range = std::ranges::minmax(kShortUniform.Block(state, 4000));
    EXPECT_EQ(std::pair(range.min, range.max), std::pair(least, most)) << low << " to " << high;
  }
}

TEST(Random, Refusals) {
  const GeneratorMessages texts = {"Null pointer to state structure", "Null pointer to data buffer",
                                   "Null length of buffer"};
  const auto check = [&](const auto& forms, auto init, std::string type, const char* kind,
                         int initLine, int valueLine, int blockLine) {
    const std::string value = "vek" + type + kind, block = "vek" + type + "b" + kind;
    // Both lists of lines have step 0, so every check of a function is expected to report the same
    // place.
    forms.CheckRefusals("vekrand", texts, value.c_str(), {valueLine}, block.c_str(), {blockLine});
    ReportRecorder reports("vekrand");
    init(0, 0, 1, nullptr);
    reports.Expect(
        {{VEK_STATUS_BAD_ARGUMENT, (value + "Init").c_str(), texts.nullState, initLine}});
  };
  check(kFloatUniform, veksRandUniInit, "s", "RandUni", 38, 40, 43);
  check(kSCplxUniform, vekcRandUniInit, "c", "RandUni", 39, 42, 44);
  check(kDoubleUniform, vekdRandUniInit, "d", "RandUni", 46, 48, 51);
  check(kDCplxUniform, vekzRandUniInit, "z", "RandUni", 47, 50, 52);
  check(kFloatGaussian, veksRandGausInit, "s", "RandGaus", 65, 67, 70);
  check(kSCplxGaussian, vekcRandGausInit, "c", "RandGaus", 66, 69, 71);
  check(kDoubleGaussian, vekdRandGausInit, "d", "RandGaus", 73, 75, 78);
  check(kDCplxGaussian, vekzRandGausInit, "z", "RandGaus", 74, 77, 79);
  check(kShortGaussian, vekwRandGausInit, "w", "RandGaus", 82, 83, 84);
  check(kWCplxGaussian, vekvRandGausInit, "v", "RandGaus", 86, 87, 88);
}

TEST(Random, ShortUniformRefusals) {
  ReportRecorder reports("vekrandw");
  WRandUniState state = {};
  const Guarded<WCplx> samps(2);
  EXPECT_REFUSED(reports, vekwRandUniInit(0, 0, 1, nullptr), "statePtr==0", 98);
  EXPECT_REFUSED(reports, vekvRandUniInit(0, 0, 1, nullptr), "statePtr==0", 293);
  EXPECT_REFUSED_WITH(0, reports, vekwRandUni(nullptr), "((void*)(0))==statePtr", 147);
  EXPECT_REFUSED_WITH(WCplx{}, reports, vekvRandUni(nullptr), "((void*)(0))==statePtr", 169);
  EXPECT_REFUSED(reports, vekwbRandUni(nullptr, nullptr, 0), "statePtr==0", 160);
  // The length is checked before the buffer, so the next call needs a positive length to reach the
  // null buffer.
  EXPECT_REFUSED(reports, vekwbRandUni(&state, nullptr, 0), "sampsLen<=0", 160);
  EXPECT_REFUSED(reports, vekvbRandUni(&state, nullptr, INT32_MAX), "samps==0", 184);
  // Doubling this length for the two parts of each element would wrap to 4 in 32 bits, so its sign
  // has to be tested first.
  EXPECT_REFUSED(reports, vekvbRandUni(&state, samps, INT32_MIN + 2), "sampsLen<=0", 184);
  EXPECT_TRUE(samps.Untouched());
}

TEST(Random, OutForms) {
  const char* nullState = "Null pointer to state structure";
  // Each pair gets the same seed, one record for the pointer form and one for the value form. They
  // agree only if the refused call with a null destination drew nothing.
  SRandUniState uniform[2];
  SRandGausState gaussian[2];
  for (auto& state : uniform) vekcRandUniInit(1, 0, 1, &state);
  for (auto& state : gaussian) vekcRandGausInit(1, 0, 1, &state);
  CheckOutForm(vekcRandUniOut, vekcRandUni, uniform[0], uniform[1],
               {VEK_STATUS_BAD_ARGUMENT, "vekcRandUniOut", "val==0", 93, "vekrand"},
               {VEK_STATUS_BAD_ARGUMENT, "vekcRandUni", nullState, 42, "vekrand"});
  CheckOutForm(vekcRandGausOut, vekcRandGaus, gaussian[0], gaussian[1],
               {VEK_STATUS_BAD_ARGUMENT, "vekcRandGausOut", "val==0", 100, "vekrand"},
               {VEK_STATUS_BAD_ARGUMENT, "vekcRandGaus", nullState, 69, "vekrand"});
}

}  // namespace
}  // namespace vek::test
