/*
 * Tests the 16-bit FFT functions through one table, kForms, so that a test can loop over functions
 * that take different arguments. Transform copies samples into guarded arrays, makes the call and
 * returns the output with the scale factor. That output is held against Defined, a DFT by the
 * definition, within a tolerance, or against Modelled, which predicts the integer and fast cores
 * bit for bit. Both use Places to map an array onto the parts of bins. The later tests pin down
 * error reports with their source lines, and the use of memory.
 */
#include <numeric>
#include <span>

#include "transforms/short_core_model.h"

namespace vek::test {
namespace {

using Shorts = std::vector<short>;
using Int = ShortCoreModel::Int;

constexpr int kInteger = VEK_INTEGER_CORE, kFloat = VEK_FLOAT_CORE;
// The fast flag is joined to the integer one because alone it does not force an integer core: at
// order 8 vekvFft then gives the float core's result, as FlagsAndOrderChooseTheCore checks.
constexpr int kFast = VEK_INTEGER_CORE | VEK_FAST_INTEGER_CORE;
constexpr int kDirections[] = {VEK_FORWARD, VEK_INVERSE, VEK_INVERSE | VEK_UNSCALED};

// Transform takes this by value and passes on the address of its own copy of factor, so a call
// that writes the factor leaves the caller's Args as they were.
struct Args {
  int order, flags, mode = VEK_SATURATE, factor = 0;
};

// A call with up to two sources and destinations; an in-place form uses only the latter.
struct Call {
  short *x, *y, *xOut, *yOut;
  int order, flags, mode;
  int* factor;
};

// Tries several argument lists in turn. A list that kFft does not accept compiles to nothing, so a
// function added to kForms has to fit one of the lists below or its row would make no call at all.
template <auto kFft>
void Invoke(const Call& c) {
  const auto with = [&](auto... arrays) {
    if constexpr (std::invocable<decltype(kFft), decltype(arrays)..., int, int, int, int*>) {
      kFft(arrays..., c.order, c.flags, c.mode, c.factor);
    }
  };
  const auto pairs = [](short* x) { return reinterpret_cast<WCplx*>(x); };
  with(c.xOut);
  with(pairs(c.xOut));
  with(pairs(c.x), pairs(c.xOut));
  with(c.x, c.y, c.xOut, c.yOut);
  // Two short pointers can mean a source and a destination, or two in-place arrays. Asking with a
  // const first pointer tells them apart, since a function that writes through its first argument
  // cannot take one.
  if constexpr (std::invocable<decltype(kFft), const short*, short*, int, int, int, int*>) {
    with(c.x, c.xOut);
  } else {
    with(c.xOut, c.yOut);
  }
}

enum Kind { kComplex, kToSpectrum, kToSignal };

// Transform adds layout to the flags of its calls. arrays counts the arrays on one side: two for
// split complex data or for two signals. checkLine is the source line expected when the order is
// refused, and RefusesBadArgumentsInOrder counts the later checks from it. A memoryLine of 0 keeps
// a form out of that test.
struct Form {
  const char* name;
  void (*call)(const Call&);
  Kind kind;
  int layout, arrays;
  int checkLine, memoryLine;

  bool InPlace() const { return !std::string_view(name).ends_with("Nip"); }
};

constexpr int kPackOut = VEK_OUT_RCPACK, kPermOut = VEK_OUT_RCPERM;
constexpr int kPackIn = VEK_IN_RCPACK, kPermIn = VEK_IN_RCPERM;

// The order of the rows matters: tests take the first four as the complex forms, the last four as
// the two-signal forms, and recognise vekvFft by its address at the front. An in-place row and its
// Nip partner use opposite packed layouts, which covers both layouts in both directions.
const Form kForms[] = {
    {"vekvFft", Invoke<vekvFft>, kComplex, 0, 1, 446, 537},
    {"vekvFftNip", Invoke<vekvFftNip>, kComplex, 0, 1, 585, 0},
    {"vekvrFft", Invoke<vekvrFft>, kComplex, 0, 2, 663, 732},
    {"vekvrFftNip", Invoke<vekvrFftNip>, kComplex, 0, 2, 806, 876},
    {"vekwRealFftl", Invoke<vekwRealFftl>, kToSpectrum, kPackOut, 1, 960, 1083},
    {"vekwRealFftlNip", Invoke<vekwRealFftlNip>, kToSpectrum, kPermOut, 1, 1167, 1291},
    {"vekwCcsFftl", Invoke<vekwCcsFftl>, kToSignal, kPermIn, 1, 1381, 1508},
    {"vekwCcsFftlNip", Invoke<vekwCcsFftlNip>, kToSignal, kPackIn, 1, 1596, 1723},
    {"vekwRealFft", Invoke<vekwRealFft>, kToSpectrum, 0, 1, 1803, 1917},
    {"vekwRealFftNip", Invoke<vekwRealFftNip>, kToSpectrum, 0, 1, 1993, 2112},
    {"vekwCcsFft", Invoke<vekwCcsFft>, kToSignal, 0, 1, 2194, 2304},
    {"vekwCcsFftNip", Invoke<vekwCcsFftNip>, kToSignal, 0, 1, 2381, 2496},
    {"vekwReal2Fft", Invoke<vekwReal2Fft>, kToSpectrum, 0, 2, 2755, 2831},
    {"vekwReal2FftNip", Invoke<vekwReal2FftNip>, kToSpectrum, 0, 2, 3094, 3174},
    {"vekwCcs2Fft", Invoke<vekwCcs2Fft>, kToSignal, 0, 2, 3428, 3502},
    {"vekwCcs2FftNip", Invoke<vekwCcs2FftNip>, kToSignal, 0, 2, 3762, 3840},
};

// The name has to be in kForms, since the result of the search is dereferenced as it is.
const Form& Named(std::string_view name) { return *std::ranges::find(kForms, name, &Form::name); }

// Where each value of an array belongs among the parts of the complex points, or of the bins 0 to
// N/2. A signal is its samples in pairs.
std::vector<int> Places(const Form& form, int order, bool output) {
  const int n = 1 << order;
  const bool spectrum = form.kind == (output ? kToSpectrum : kToSignal);
  // The division comes first so that order 0 works: one point gives 0 + 2 places, the two parts of
  // bin 0, and not three.
  std::vector<int> places(form.kind == kComplex ? 2 * n : spectrum ? n / 2 * 2 + 2 : n);
  std::iota(places.begin(), places.end(), 0);
  if (spectrum && form.layout) {
    // At order 3 a spectrum has places 0 to 9. Places 1 and 9, the imaginary parts of bins 0 and
    // 4, have no room in a packed array. Pack leaves 0, 2, 3, 4, 5, 6, 7, 8. Perm first swaps
    // places 1 and 8, which leaves 0, 8, 2, 3, 4, 5, 6, 7.
    if (form.layout & (kPermIn | kPermOut)) std::swap(places[1], places[n]);
    std::erase_if(places, [=](int place) { return place == 1 || place == n + 1; });
  }
  return places;
}

Shorts Input(const Form& form, int order, double peak, unsigned seed = 1) {
  return Noise<short>(std::ssize(Places(form, order, false)), seed + order, peak);
}

struct Result {
  Shorts x;
  int factor;
  Shorts y = {};
};

// Split forms take and give x interleaved; two-signal forms get x twice unless y is given.
Result Transform(const Form& form, Args args, Shorts x, Shorts y = {}, Placement at = {}) {
  const bool split = form.kind == kComplex && form.arrays == 2;
  Index count = std::ssize(Places(form, args.order, true));
  if (y.empty()) y = x;
  // The split can run inside x because point i is read from 2i and 2i + 1, which no earlier step
  // has overwritten, and std::pair copies both values before either is stored.
  if (split) {
    count /= 2;
    for (Index i = 0; i < count; ++i) std::tie(x[i], y[i]) = std::pair(x[2 * i], x[2 * i + 1]);
    x.resize(count);
    y.resize(count);
  }
  const Guarded<short> xIn(x, at.Other()), yIn(y, at);
  // An in-place form finds its input in the output array, which is stretched with filler where the
  // output is longer: 8 real samples become 10 spectrum values. A Nip form starts from filler
  // alone. An input longer than the output keeps its tail.
  const auto output = [&](Shorts values) {
    if (!form.InPlace()) values.clear();
    values.resize(std::max(count, std::ssize(values)), 0x5555);
    return values;
  };
  const Guarded<short> xOut(output(x), at), yOut(output(y), at.Other());
  form.call({xIn, yIn, xOut, yOut, args.order, args.flags | form.layout, args.mode, &args.factor});
  EXPECT_TRUE(xIn.Values() == x && yIn.Values() == y);
  Result result = {{}, args.factor};
  for (Index i = 0; i < count; ++i) {
    result.x.push_back(xOut[i]);
    // Split output is woven back into re, im pairs, so callers can treat it like interleaved
    // output. The second of two signals goes to y, which stays empty for the other forms.
    if (form.arrays == 2) (split ? result.x : result.y).push_back(yOut[i]);
  }
  return result;
}

std::vector<Int> InputParts(const Form& form, int order, const Shorts& x) {
  const int n = 1 << order;
  const std::vector<int> places = Places(form, order, false);
  std::vector<Int> parts(form.kind == kComplex ? 2 * n : form.kind == kToSignal ? n + 2 : n);
  for (std::size_t i = 0; i < x.size(); ++i) parts[places[i]] = x[i];
  // The spectrum of a real signal has no imaginary part at bins 0 and N/2, so whatever a CCS array
  // holds there is dropped. The transforms are expected to ignore it too.
  if (form.kind == kToSignal) parts[1] = parts[n + 1] = 0;
  return parts;
}

// A scaled inverse divides by the length, which is a right shift by the order: 3 for eight points.
// An unscaled or forward transform adds no shift.
int InverseShift(Args args) {
  return (args.flags & (VEK_INVERSE | VEK_UNSCALED)) == VEK_INVERSE ? args.order : 0;
}

// The output by the definition of the DFT, times 2^-factor.
std::vector<double> Defined(const Form& form, Args args, const Shorts& x, int factor) {
  const int n = 1 << args.order;
  const std::vector<Int> parts = InputParts(form, args.order, x);
  const auto point = [&](int k) { return Exact(parts[2 * k], parts[2 * k + 1]); };
  std::vector<Exact> z;
  // A spectrum array ends at bin N/2, so the upper bins are filled in by symmetry: with eight
  // points, bin 5 is the conjugate of bin 3.
  for (int k = 0; k < n; ++k) {
    z.push_back(form.kind == kToSpectrum              ? Exact(parts[k])
                : form.kind == kComplex || 2 * k <= n ? point(k)
                                                      : std::conj(point(n - k)));
  }
  z = ReferenceDft(z, args.flags & VEK_FORWARD ? -1 : 1);
  std::vector<double> result;
  for (const int i : Places(form, args.order, true)) {
    const double v = form.kind == kToSignal ? z[i].real()
                     : i % 2                ? z[i / 2].imag()
                                            : z[i / 2].real();
    result.push_back(std::ldexp(v, -factor - InverseShift(args)));
  }
  return result;
}

// The output of the integer or the fast core, bit for bit, for at least two complex points.
Result Modelled(const Form& form, Args args, const Shorts& x) {
  // Above order 10 the fast flag is expected to give the integer core's result.
  const bool fast = (args.flags & VEK_FAST_INTEGER_CORE) && args.order <= 10;
  const std::vector<Int> parts = InputParts(form, args.order, x);
  const bool spareBit = form.kind != kToSpectrum && args.order <= 10 &&
                        std::ranges::any_of(parts, [](Int v) { return std::abs(v) > 24576; });
  // The integer core works on values shifted left, to keep fraction bits: 13 bits at order 3, and
  // 6 from order 10 up. A value beyond 24576 in size costs one of them, so order 3 drops to 12.
  // Real input never gives up that bit, nor does order 11. The fast core has no pre-shift.
  const int preShift = fast ? 0 : std::max(16 - args.order, 6) - spareBit;
  ShortCoreModel::Points z;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    z.push_back({parts[i] << preShift, parts[i + 1] << preShift});
  }
  const ShortCoreModel model(fast, args.flags & VEK_INVERSE);
  z = form.kind == kComplex      ? model.Complex(z)
      : form.kind == kToSpectrum ? model.ToSpectrum(z)
                                 : model.ToSignal(z);

  const bool automatic = args.mode == VEK_AUTO_SCALE;
  // Clamping keeps the sum of shifts below within an int; negating INT32_MIN would overflow.
  const int factor = args.mode & VEK_FIXED_SCALE ? std::clamp(args.factor, -99, 99) : 0;
  // Outside auto scaling the factor has to come back just as it was passed in.
  Result result = {{}, automatic ? 0 : args.factor};
  std::vector<double> values;
  for (const int i : Places(form, args.order, true)) {
    const double v = static_cast<double>(i % 2 ? z[i / 2].im : z[i / 2].re);
    // Adding a half before the floor rounds halves up, so -1.5 becomes -1. Results of the fast
    // core are floored without it.
    values.push_back(
        std::floor(std::ldexp(v, -preShift - factor - InverseShift(args)) + (fast ? 0 : 0.5)));
    // A short holds sizes below 2^15, so the excess of the binary exponent over 14 is the factor:
    // 40000 has exponent 15 and needs 1, 70000 has 16 and needs 2. The largest need applies to the
    // whole output, which is why narrowing waits for a second loop.
    if (automatic && (values.back() < -32768 || values.back() > 32767)) {
      result.factor = std::max(result.factor, std::ilogb(values.back()) - 14);
    }
  }
  for (const double v : values) {
    result.x.push_back(Narrowed(v, automatic ? result.factor : 0, true));
  }
  return result;
}

testing::Message Describe(const Form& form, Args args) {
  return testing::Message() << form.name << ", order " << args.order << ", flags " << args.flags
                            << ", mode " << args.mode << ", factor " << args.factor;
}

// Compares x and the factor but not y, so it does not fully judge a two-signal form. Split complex
// output is covered, because Transform weaves both halves into x.
void ExpectAsModelled(const Form& form, Args args, const Shorts& x, Placement at = {}) {
  const Result actual = Transform(form, args, x, {}, at), expected = Modelled(form, args, x);
  EXPECT_TRUE(Same(actual.x, expected.x)) << Describe(form, args);
  EXPECT_EQ(actual.factor, expected.factor) << Describe(form, args);
}

TEST(Fft16, EveryFormOnEveryCoreAgreesWithTheDft) {
  int turn = 0;
  for (const Form& form : kForms) {
    for (const int order : {0, 1, 2, 3, 4, 5, 6, 8}) {
      for (const int core : {kInteger, kFast, kFloat}) {
        for (const int direction : kDirections) {
          const Args args = {order, core | direction};
          const Shorts x = Input(form, order, 300), y = Input(form, order, 300, 50);
          // turn runs on through all the loops. Nine pairs of core and direction per order do not
          // divide evenly by five placements, so a given pair meets different placements as the
          // order changes.
          const Result result = Transform(form, args, x, y, kPlacements[++turn % 5]);
          // The allowance for the fast core grows with the length, from 2 at order 0 to 87 at
          // order 8. The float core may be off by little more than its final rounding.
          const double tolerance = core == kFast    ? 2 + (1 << order) / 3
                                   : core == kFloat ? 0.51
                                                    : 1.5;
          ASSERT_TRUE(Near(result.x, Defined(form, args, x, 0), tolerance)) << Describe(form, args);
          if (result.y.empty()) continue;
          ASSERT_TRUE(Near(result.y, Defined(form, args, y, 0), tolerance)) << Describe(form, args);
        }
      }
    }
  }
}

TEST(Fft16, IntegerCoresAreExactAtEveryOrderAndLoudness) {
  for (const char* name :
       {"vekvFft", "vekwRealFftl", "vekwRealFftNip", "vekwCcsFftlNip", "vekwCcsFft"}) {
    const Form& form = Named(name);
    // Modelled needs two complex points. A real form packs two samples into each, so it starts at
    // order 2. Order 11 lies one past the limit of the fast core.
    for (int order = form.kind == kComplex ? 1 : 2; order <= 11; ++order) {
      // The faint input is amplified until the last bits of the 32-bit values show.
      const Shorts faint = Input(form, order, 2), loud = Input(form, order, 32767);
      Shorts extreme = loud;
      // Leaves three levels: -5 becomes -32768, 7999 becomes 0 and 8000 becomes 32767.
      for (short& v : extreme) v = v < 0 ? -32768 : v < 8000 ? 0 : 32767;
      for (const int direction : {VEK_FORWARD, VEK_INVERSE | VEK_UNSCALED}) {
        // This factor exactly undoes the pre-shift in Modelled, with -13 at order 3 and -6 from
        // order 10 up, so no bit is rounded away.
        const int finest = std::min(order - 16, -6);
        ExpectAsModelled(form, {order, kInteger | direction, 3, finest}, faint);
        ExpectAsModelled(form, {order, kInteger | direction, VEK_AUTO_SCALE}, extreme);
        // The sum of noise grows with about the square root of the length, so the peak is halved
        // for every two orders: 20000 at order 1, 625 at order 11.
        ExpectAsModelled(form, {order, kFast | direction}, Input(form, order, 20000 >> order / 2));
        ExpectAsModelled(form, {order, kFast | direction}, loud, {true, 0});
        ExpectAsModelled(form, {order, kFast | direction}, extreme, {true, 1});
      }
    }
  }
}

TEST(Fft16, IntegerCoresScaleExactlyByAnyFactor) {
  for (const char* name : {"vekvrFft", "vekwRealFft", "vekwCcsFftl"}) {
    const Form& form = Named(name);
    for (const int flags : {kInteger | VEK_FORWARD, kInteger | VEK_INVERSE, kFast | VEK_INVERSE}) {
      const Shorts x = Input(form, 3, 20000);
      // The passed factor 9 must not affect the output in either mode: VEK_WRAP hands it back
      // unchanged and VEK_AUTO_SCALE replaces it.
      for (const int mode : {VEK_WRAP, VEK_AUTO_SCALE}) {
        ExpectAsModelled(form, {3, flags, mode, 9}, x);
      }
      // The pre-shift at order 3 is 13, so in a forward transform the factors 18, 19 and 20 ask
      // for right shifts of 31, 32 and 33, across the width of a 32-bit value. Factor -13 asks for
      // none and -14 for a left shift. Even factors run in mode 2 and odd ones in mode 3.
      for (const int factor : {INT32_MIN, -30, -14, -13, -4, 0, 2, 15, 18, 19, 20, INT32_MAX}) {
        ExpectAsModelled(form, {3, flags, 2 + (factor & 1), factor}, x);
      }
    }
  }
}

TEST(Fft16, SpareBitIsTakenOnlyForValuesThatAreRead) {
  const Form& form = Named("vekwCcsFftNip");
  // Places 1 and 33 are the imaginary parts of bins 0 and 16. They are not read, so a large value
  // there must not cost a bit of precision.
  for (const int place : {0, 1, 2, 32, 33}) {
    for (const short value : {24576, 24577, -24576, -24577}) {
      Shorts x = Input(form, 5, 4);
      x[place] = value;
      // The mirrored bin cancels that one in half of the samples, where the last bits show.
      if (place % 2 == 0) x[32 - place] = value / 2 * 2;
      // The pre-shift at order 5 is 11, or 10 once the spare bit is taken. Factor -10 then leaves
      // one bit to round off or none, so a wrong choice changes the output. The mirrored value,
      // 24577 / 2 * 2 = 24576, stays within the limit and cannot cause the choice itself.
      ExpectAsModelled(form, {5, VEK_FORWARD, 3, -10}, x);
    }
  }
}

TEST(Fft16, FullScaleInputKeepsItsSign) {
  constexpr short kTop = 32767;
  const Shorts square = {kTop,  kTop, kTop,  kTop,  kTop, kTop,  -kTop, kTop,
                         -kTop, kTop, -kTop, -kTop, kTop, -kTop, kTop,  -kTop};
  const Result wave = Transform(Named("vekvFft"), {3, VEK_FORWARD, VEK_AUTO_SCALE}, square);
  // The real part of bin 1 is 32767 * (4 + 4 * sqrt(2)), about 316426. Its binary exponent is 18,
  // four more than a short can hold, so the factor is 4.
  EXPECT_EQ(wave.factor, 4);
  EXPECT_NEAR(wave.x[2], 316426 / 16, 1);

  const Form& real = Named("vekwRealFft");
  // Eight times 32767 is 262136, and a sixteenth of that is 16383.5, which rounds up. Shifted left
  // by 13 the sum is 2147418112, just inside 32 bits.
  EXPECT_EQ(Transform(real, {3, VEK_FORWARD, 3, 4}, Shorts(8, kTop)).x[0], 16384);
  // The exact results here and in the next check reach 40000 in size. The fast core has to stop at
  // 32767 or -32767 and not change sign.
  EXPECT_EQ(Transform(real, {2, VEK_FORWARD | kFast}, {0, -20000, 0, 20000}).x[3], kTop);
  EXPECT_EQ(Transform(Named("vekwCcsFft"), {2, VEK_FORWARD | kFast}, {0, 0, 20000, 0, 0, 0}).x,
            (Shorts{kTop, 0, -kTop, 0}));
  // A quarter turn takes the -32768 at point 1 to +32768 in the imaginary part of bin 1, one more
  // than a short can hold.
  const Shorts lowest = {0, 0, -32768, 0, 0, 0, 0, 0};
  EXPECT_EQ(Transform(Named("vekvFft"), {2, VEK_FORWARD | kFast}, lowest).x[3], kTop);
}

TEST(Fft16, TinyOrdersRoundHalfUpOnEveryCore) {
  // One point is its own transform, so the halving is seen alone: 1.5 becomes 2, -1.5 becomes -1
  // and -2.5 becomes -2.
  const Args halved = {0, VEK_FORWARD | kFloat, VEK_FIXED_SCALE, 1};
  EXPECT_EQ(Transform(Named("vekvrFft"), halved, {3, -3}).x, (Shorts{2, -1}));
  EXPECT_EQ(Transform(Named("vekwReal2Fft"), halved, {5}, {-5}).y, (Shorts{-2, 0}));
  const Result sum =
      Transform(Named("vekwRealFft"), {1, VEK_FORWARD | kFast, VEK_AUTO_SCALE}, {30000, 20000});
  EXPECT_EQ(sum.x, (Shorts{25000, 0, 5000, 0}));
  EXPECT_EQ(sum.factor, 1);
}

TEST(Fft16, FlagsAndOrderChooseTheCore) {
  const Form& form = Named("vekvFft");
  const auto on = [&](int order, int core) {
    return Transform(form, {order, VEK_FORWARD | core}, Input(form, order, 1000)).x;
  };
  // With no core named, order 7 runs the integer core and order 8 the float core. The float flag
  // wins over the fast one. The unequal pair shows that this input can tell two cores apart.
  EXPECT_EQ(on(7, 0), on(7, kInteger));
  EXPECT_NE(on(7, kFloat), on(7, kInteger));
  EXPECT_EQ(on(7, VEK_FAST_INTEGER_CORE), on(7, kFast));
  EXPECT_EQ(on(7, VEK_FAST_INTEGER_CORE | kFloat), on(7, kFloat));
  EXPECT_EQ(on(8, 0), on(8, kFloat));
  EXPECT_EQ(on(8, VEK_FAST_INTEGER_CORE), on(8, kFloat));
}

TEST(Fft16, EitherSideMayBeInBitReversedOrder) {
  // Moves each point to the six-bit reversal of its index and keeps its two parts together: point
  // 1 goes to 32, so shorts 2 and 3 land at 64 and 65.
  const auto reversed = [](const Shorts& x) {
    Shorts result(x.size());
    for (int i = 0; i < 128; ++i) result[2 * Reversed(i / 2, 6) + i % 2] = x[i];
    return result;
  };
  for (const Form& form : std::span(kForms, 4)) {
    for (const int core : {kInteger, kFast, kFloat}) {
      const int flags = core | VEK_INVERSE | VEK_UNSCALED;
      const Shorts x = Input(form, 6, 1000), natural = Transform(form, {6, flags}, x).x;
      EXPECT_EQ(Transform(form, {6, flags | VEK_INPUT_REVERSED}, reversed(x)).x, natural);
      EXPECT_EQ(Transform(form, {6, flags | VEK_OUTPUT_REVERSED}, x).x, reversed(natural));
    }
  }
}

TEST(Fft16, FloatCoreSaturatesOrWrapsByMode) {
  const auto first = [](int mode, int factor) {
    const Args args = {2, VEK_FORWARD | kFloat, mode, factor};
    return Transform(Named("vekwRealFftl"), args, {-20000, -20000, -20000, -20003}).x[0];
  };
  // The four samples add up to -80003. Without a factor the sum is limited even in VEK_WRAP mode.
  // Halved to -40001 it wraps to 25535, unless saturation is asked for. Auto scaling brings it
  // into range by a quarter.
  EXPECT_EQ(first(VEK_WRAP, 0), -32768);
  EXPECT_EQ(first(VEK_FIXED_SCALE, 1), 65536 - 40001);
  EXPECT_EQ(first(VEK_FIXED_SCALE | VEK_SATURATE, 1), -32768);
  EXPECT_EQ(first(VEK_AUTO_SCALE, 0), -20000);
}

TEST(Fft16, TwoSignalsShareTheLargerFactor) {
  for (const Form& form : std::span(kForms).last(4)) {
    for (const int core : {kInteger, kFloat}) {
      const Args args = {5, VEK_FORWARD | core, VEK_AUTO_SCALE, 99};
      Shorts x = Input(form, 5, 30000), y = Input(form, 5, 300);
      // The second round swaps the signals, so the loud one, which decides the shared factor,
      // comes first once and second once.
      for (int round = 0; round < 2; ++round, std::swap(x, y)) {
        const Result result = Transform(form, args, x, y);
        EXPECT_TRUE(result.factor >= 2 && result.factor <= 4) << result.factor;
        EXPECT_TRUE(Near(result.x, Defined(form, args, x, result.factor), 3)) << form.name;
        EXPECT_TRUE(Near(result.y, Defined(form, args, y, result.factor), 3)) << form.name;
      }
    }
  }
}

TEST(Fft16, RefusesBadArgumentsInOrder) {
  ReportRecorder reports("vekfftw");
  const Guarded<short> data(16);
  for (const Form& form : kForms) {
    if (!form.memoryLine) continue;
    // The call starts with every argument bad, and each step mends the one just reported. The next
    // message is therefore the next check in sequence, so moving a check within a function breaks
    // this test.
    Call c = {nullptr, nullptr, nullptr, nullptr, -1, kInteger | kFloat | VEK_Init, 6, nullptr};
    const auto expect = [&](const std::string& message, int below) {
      form.call(c);
      reports.Expect(
          {{VEK_STATUS_BAD_ARGUMENT, form.name, message.c_str(), form.checkLine + below}});
    };
    expect("order<0", 0);
    c.order = 32;
    expect("order>31", 0);
    c.order = 2;
    expect("(flags & 8192) && (flags & 16384)", 1);
    c.flags = 0;
    const bool two = form.arrays == 2, complex = form.kind == kComplex;
    // The pointers are taken by reference, so a mended one stays mended for the later checks.
    // Forms with two arrays name the bad one: reInSamps or imInSamps for split data, xInSamps or
    // yInSamps for two signals.
    const auto expectNull = [&](short*& x, short*& y, const std::string& alone, const char* role) {
      expect((two ? (complex ? "re" : "x") + std::string(role) : alone) + "amps==0", 3);
      x = data;
      if (two) expect((complex ? "im" : "y") + std::string(role) + "amps==0", 3);
      y = data;
    };
    if (!form.InPlace()) expectNull(c.x, c.y, "inS", "InS");
    expectNull(c.xOut, c.yOut, form.InPlace() ? "s" : "outS", form.InPlace() ? "S" : "OutS");
    expect("(flags & 1)==0 && (flags & 2)==0", 4);
    // One set of flags serves three faults: both reversed orders at once, both input layouts at
    // once, and no output layout for a form that writes a packed spectrum.
    c.flags = VEK_FORWARD | VEK_INPUT_REVERSED | VEK_OUTPUT_REVERSED | kPackIn | kPermIn;
    if (complex) expect("(flags & 64) && (flags & 128)", 5);
    if (form.layout) {
      expect(form.kind == kToSignal ? "(flags & 1024) && (flags & 4096)"
                                    : "(flags & 256)==0 && (flags & 512)==0",
             5);
    }
    c.flags = VEK_FORWARD | form.layout;
    const int scaleLine = complex || form.layout ? 6 : 5;
    expect("(scaleMode & 0x0002) && (scaleMode & 0x0004)", scaleLine);
    c.mode = VEK_AUTO_SCALE;
    expect("scaleFactor==0", scaleLine);
    c.mode = VEK_WRAP;
    // data holds 16 shorts, so at this order the function has to give up before it touches a
    // sample.
    c.order = 30 + two;
    form.call(c);
    reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, form.name, "No working memory", form.memoryLine}});
  }
  EXPECT_TRUE(data.Untouched());
}

TEST(Fft16, ComplexNipCopiesBeforeTheOtherChecks) {
  ReportRecorder reports("vekfftw");
  const WCplx in[2] = {{1, 2}, {3, 4}};
  WCplx out[2] = {};
  const Report backtrace = {VEK_STATUS_BACKTRACE, "vekvFftNip", "out vekvFft", 591};
  EXPECT_REFUSED(reports, vekvFftNip(nullptr, out, 32, 0, 0, nullptr), "order>31", 585);
  EXPECT_REFUSED(reports, vekvFftNip(nullptr, nullptr, 1, 0, 0, nullptr), "inSamps==0", 586);
  EXPECT_REFUSED(reports, vekvFftNip(in, nullptr, 1, 0, 0, nullptr), "outSamps==0", 586);
  // The two directions clash and vekvFft refuses, yet out already holds the copy of in.
  vekvFftNip(in, out, 1, VEK_FORWARD | VEK_INVERSE, 0, nullptr);
  reports.Expect({{-5, "vekvFft", "(flags & 1) && (flags & 2)", 450}, backtrace});
  EXPECT_EQ(out[1], in[1]);
  // The arrays hold two points, so a copy of 2^31 points would run far past them. Here the refusal
  // has to come without one.
  vekvFftNip(in, out, 31, VEK_FORWARD, 0, nullptr);
  reports.Expect({{-4, "vekvFft", "No working memory", 537}, backtrace});
}

TEST(Fft16, AnEarlierFailureCostsNoResult) {
  ReportRecorder reports("vekfftw");
  const Report backtraces[] = {{-1, "vekvrFft", "out vekvFft calc. FFT", 704},
                               {-1, "vekwCcs2FftNip", "out vekwCcsFftNip calc. FFT", 3805}};
  for (const Report& backtrace : backtraces) {
    const Form& form = Named(backtrace.function);
    const Shorts x = Input(form, 4, 300), y = Input(form, 4, 30000);
    for (const int core : {kInteger, kFloat}) {
      const Args args = {4, VEK_FORWARD | core, VEK_AUTO_SCALE};
      const Shorts expected = Transform(form, args, x, y).x;
      // A status left by an earlier failure must not change the result. After the float core it
      // reads 0 and nothing is reported. The integer core leaves it in place and adds a backtrace,
      // although its own call gave the right output.
      vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
      EXPECT_EQ(Transform(form, args, x, y).x, expected);
      EXPECT_EQ(vekGetErrStatus(), core == kFloat ? 0 : VEK_STATUS_BAD_LENGTH);
      reports.Expect(core == kFloat ? std::vector<Report>{} : std::vector{backtrace});
    }
  }
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  vekwCcs2Fft(nullptr, nullptr, 4, VEK_RELEASE_TABLES, 0, nullptr);
  reports.Expect({{-1, "veksCcs2Fft", "out veksCcsFft", 2341, "vekffts"}});
}

TEST(Fft16, InitBuildsEverythingAndReleaseFreesIt) {
  OnFreshThread([] {
    vekGetErrStatus();  // Creates the thread's context.
    const long before = LiveBlocks();
    short x[130] = {}, y[130] = {}, xOut[130] = {}, yOut[130] = {};
    for (const Form& form : kForms) {
      for (const int core : {kInteger, kFast, kFloat}) {
        form.call({nullptr, nullptr, nullptr, nullptr, 6, core | VEK_Init, 4, nullptr});
        const Call call = {x, y, xOut, yOut, 6, core | VEK_FORWARD | form.layout, 5, nullptr};
        EXPECT_EQ(AllocationsIn([&] { form.call(call); }), 0) << form.name;
        // Releasing has to cope with orders that no transform accepts, 40 and INT32_MIN, as well
        // as the one that was built.
        for (const int order : {6, 40, INT32_MIN}) {
          form.call({nullptr, nullptr, nullptr, nullptr, order, VEK_RELEASE_TABLES, 4, nullptr});
        }
        EXPECT_EQ(LiveBlocks(), before) << form.name;
      }
    }
  });
}

TEST(Fft16, RecoversFromOneFailedAllocationAndWritesNothingAfterMore) {
  for (const char* name : {"vekvFft", "vekvrFft", "vekwCcsFftl", "vekwReal2Fft"}) {
    const Form& form = Named(name);
    for (const int core : {kInteger, kFast, kFloat}) {
      if (core == kFast && &form == kForms) continue;  // It needs no memory.
      const Args args = {7, VEK_FORWARD | core, VEK_AUTO_SCALE, 99};
      const Shorts x = Input(form, 7, 30000);
      const Result expected = Transform(form, args, x);
      ForEachAllocationFault([&](AllocationFault& fault) {
        ReportRecorder reports;
        Result result = {};
        // An allocation that fails once counts as no failure, because the function is expected to
        // recover. A lasting fault has to end in an error.
        const bool failed =
            fault.Strikes([&] { result = Transform(form, args, x); }) && fault.lasting();
        const std::vector<VekStatus> statuses = reports.Discard();
        EXPECT_EQ(statuses.empty() ? 0 : statuses[0], failed ? VEK_STATUS_OUT_OF_MEMORY : 0);
        // These forms work in place, so a refused call leaves its input in the result. A spectrum
        // has 130 values where the signal has 128, so the result is cut to the input's length
        // before comparing.
        if (failed) result.x.resize(x.size());
        EXPECT_EQ(result.x, failed ? x : expected.x) << Describe(form, args);
        EXPECT_EQ(result.factor, failed ? 99 : expected.factor);
      });
    }
  }
}

TEST(Fft16, AFailedFloatFftIsTracedBack) {
  OnFreshThread([] {
    ReportRecorder reports("vekfftw");
    WCplx x[256] = {};
    vekvFft(nullptr, 9, VEK_Init, 0, nullptr);  // For the work buffer.
    const Report inner = {-4, "vekcFft", "No working Twd memory", kAnyLine, "vekffts"};
    // The work buffer is there already, so the first allocation to fail is the one for the tables
    // inside vekcFft.
    AllocationFault(0, true).Strikes([&] { vekvFft(x, 8, VEK_Init, 0, nullptr); });
    reports.Expect({inner, {-1, "vekvFft", "out vekcFft VEK_Init", 524}});
    AllocationFault(0, true).Strikes([&] { vekvFft(x, 8, VEK_FORWARD, 0, nullptr); });
    reports.Expect({inner, {-1, "vekvFft", "out vekcFft calc. FFT", 530}});
  });
}

}  // namespace
}  // namespace vek::test
