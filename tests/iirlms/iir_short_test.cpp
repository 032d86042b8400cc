// The 16-bit IIR filters.
#include <array>
#include <climits>

#include "support/harness.h"

namespace vek::test {
namespace {

// Tests the 16-bit IIR filters, which pack float coefficients into tables of shorts and can scale
// their output by a power of two. A Filter owns guarded arrays for the coefficients and the delay
// line and connects them to its records when constructed. Sample, Block and InPieces all advance
// that one state, so the order of calls matters. The results are compared with integer models,
// with the floating-point filter or with numbers worked out by hand. The last test uses the
// high-level functions, which keep the whole filter in an IirState.
constexpr char kFile[] = "vekiirlw";
constexpr char kNoTaps[] = "structure *tapStPtr wasn't initialized";
constexpr VekScaleMode kFixed = VEK_FIXED_SCALE;

using Shorts = std::vector<short>;
using Floats = std::vector<float>;

enum Form { kOrder, kBiquads };

// A low-level filter on guarded arrays.
struct Filter {
  // The values hold the b and then the a coefficients of each section. The order form has 2 *
  // (order + 1) of them and a line of order elements; each biquad has six and uses two elements of
  // the line. Order 0 has no line and passes null.
  Filter(Form form, const Floats& values, Placement placement = {})
      : taps(values, placement),
        line(form == kBiquads ? taps.size() / 3 : taps.size() / 2 - 1, placement) {
    const int len = static_cast<int>(line.size());
    form == kBiquads ? vekwIirlInitBq(0, taps, len / 2, &record)
                     : vekwIirlInit(0, taps, len, &record);
    vekwIirlInitDlyl(&record, len ? line.data() : nullptr, &dly);
  }

  // Set-up packs its 16-bit table into the array that held the floats, so the raw bytes are read
  // back as shorts.
  Shorts Table(int n) const {
    Shorts table(n);
    std::memcpy(table.data(), taps, n * sizeof(short));
    return table;
  }

  // The factor is an input in the fixed mode and an output under automatic scaling, which is why
  // tests both set and read it.
  short Sample(short x, VekScaleMode mode) { return vekwIirl(&record, &dly, x, mode, &factor); }

  Shorts Block(const Shorts& x, VekScaleMode mode, bool inPlace = false) {
    const Guarded<short> src(x), dst(std::ssize(x), {true, 0});
    const Guarded<short>& out = inPlace ? src : dst;
    vekwbIirl(&record, &dly, src, out, static_cast<int>(x.size()), mode, &factor);
    return out.Values();
  }

  // A block, a single sample and a block in place.
  Shorts InPieces(const Shorts& x, VekScaleMode mode) {
    // The models filter the whole signal at once, so equality also shows that the state survives
    // the change between calls. The signal must have more than ten samples.
    Shorts y = Block({x.begin(), x.begin() + 9}, mode);
    y.push_back(Sample(x[9], mode));
    for (const short v : Block({x.begin() + 10, x.end()}, mode, true)) y.push_back(v);
    return y;
  }

  // Must stay declared before line, whose initialiser reads taps.size().
  Guarded<float> taps;
  Guarded<int> line;
  IirTapState record = {};
  IirDlyState dly = {};
  int factor = 0;
};

// Sections of one order, with b0 = a0 = 1 and multiples of 1/64 that survive quantisation.
Floats Sections(int count, int order, int peak) {
  Floats taps;
  for (const short v : Noise<short>(count * (2 * order + 2), order, peak)) {
    taps.push_back(v / 64.0f);
  }
  // Each group of order + 1 values starts with a b0 or an a0. For two sections of order 2 these
  // are at 0, 3, 6 and 9.
  for (int i = 0; i < 2 * count; ++i) taps[i * (order + 1)] = 1;
  return taps;
}

// The difference equation on integer coefficients with k fraction bits, and no delay line.
Shorts OrderForm(const Floats& taps, int k, int factor, const Shorts& x) {
  const int order = static_cast<int>(taps.size()) / 2 - 1;
  // A coefficient with k fraction bits, less those dropped by scaling, rounded down. The feedback
  // coefficients are negated before the call, because rounding down and negating do not commute.
  const auto fixed = [k](float c, int dropped) {
    return std::floor(std::ldexp(c, k - std::clamp(dropped, 0, 31)));
  };
  // Keeps -factor defined for INT_MIN. The limits change nothing else, since shifts of that size
  // already lose or saturate everything.
  factor = std::clamp(factor, -100, 100);
  Shorts y(x.size());
  for (int n = 0; n < std::ssize(x); ++n) {
    double sum = fixed(taps[0], factor) * x[n];
    for (int i = 1; i <= std::min(order, n); ++i) {
      // The past outputs are already scaled. A positive factor therefore reduces only the b
      // coefficients; a negative one reduces the feedback coefficients and is made up for by the
      // smaller shift below.
      sum += fixed(taps[i], factor) * x[n - i] + fixed(-taps[order + 1 + i], -factor) * y[n - i];
    }
    y[n] = Narrowed(sum, k + std::min(factor, 0), true);
  }
  return y;
}

// ---- Set-up ----

TEST(IirShortSetup, PacksItsTables) {
  const Filter first(kOrder, {0.5, 0.25, 1, -0.5});
  // The layout is b0, 0, b0, 0 and then pairs of -a and b, so 0.5 with 14 fraction bits appears as
  // 8192. The table of order 3 below holds the pair for i = 2 twice.
  EXPECT_EQ(first.Table(6), (Shorts{8192, 0, 8192, 0, 8192, 4096}));
  EXPECT_EQ(first.record.fractBits, 14);
  EXPECT_EQ(Filter(kOrder, {3, 2}).Table(4), (Shorts{24576, 0, 24576, 0}));
  EXPECT_EQ(Filter(kOrder, {10000, 1, 2, 3, 1, 4, 5, 6}).Table(12),
            (Shorts{20000, 0, 20000, 0, -8, 2, -10, 4, -10, 4, -12, 6}));
  // A scaled coefficient has to stay below 32767: 16383.5 doubled reaches it and gets no fraction
  // bit, while 16383.25 doubled is 32766.5 and gets one.
  EXPECT_EQ(Filter(kOrder, {16383.5, 1}).record.fractBits, 0);
  EXPECT_EQ(Filter(kOrder, {16383.25, 1}).record.fractBits, 1);
  EXPECT_EQ(Filter(kBiquads, {1, 0, 0, 1, -1.5, 0.5}).Table(6),
            (Shorts{14, 16384, 24576, -8192, 0, 0}));
  // The biquad table holds the fraction bits, the overall gain and then -a1, -a2, b1 / b0 and b2 /
  // b0 for each section. Here the gain is 2 / 8, which is 8192 with 15 bits, and b1 / b0 = 0.5
  // becomes 16384.
  EXPECT_EQ(Filter(kBiquads, {2, 1, -1, 8, 1, 2}).Table(6),
            (Shorts{15, 8192, -4096, -8192, 16384, -16384}));
}

TEST(IirShortSetup, FewerInputBitsBuyFractionBits) {
  // One input bit less gives one fraction bit more, from 12 to 13, but eight input bits still give
  // only 14.
  for (const auto& [inBits, fractBits] : {std::pair{16, 12}, {15, 13}, {8, 14}, {20, 8}}) {
    Floats taps = {0.5, 0.5, 0.5, 1, -1, 0.25};
    float* pointer = taps.data();
    IirTapState record;
    vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
    // Type 2 takes the address of a pointer to the coefficients. The record takes the array over
    // and the caller's pointer becomes null. Success also clears the error status set before.
    vekwIirlInitGain(2, reinterpret_cast<float*>(&pointer), 2, &record, 2, inBits);
    EXPECT_EQ(vekGetErrStatus(), 0);
    EXPECT_EQ(record.fractBits, fractBits);
    EXPECT_EQ(record.taps, taps.data());
    EXPECT_EQ(pointer, nullptr);
    int line[2];
    IirDlyState dly;
    vekwIirlInitDlyl(&record, line, &dly);
    EXPECT_EQ(vekwIirl(&record, &dly, 100, VEK_WRAP, nullptr), 100);
    // The gain of 2 turns the b values into 1, so the second output is 100 + 100 = 200. A null
    // factor in the fixed mode counts as zero.
    EXPECT_EQ(vekwIirl(&record, &dly, 0, kFixed, nullptr), 200);
  }
}

TEST(IirShortSetup, UnusableFractionBitsInvalidateTheRecord) {
  ReportRecorder reports(kFile);
  const std::pair<float, float> cases[] = {
      {0.25, 1},       {40000, 1}, {1e30f, 1e30f}, {kNan<float>, 1}, {kInfinity<float>, 1},
      {1, kNan<float>}};
  // Order 0 leaves b0 times the gain as the only coefficient. A value as small as 0.25 fails here
  // just as huge, infinite and NaN values do.
  for (const auto& [b0, gain] : cases) {
    float taps[] = {b0, 1};
    IirTapState record;
    vekwIirlInitGain(0, taps, 0, &record, gain, 12);
    reports.Expect(
        {{VEK_STATUS_BAD_ARGUMENT, "veksbFloatToFix", "Invalid fractBits", kAnyLine, "vekcvrts"}});
    // The record keeps the array but gets form -1, which marks it as unusable.
    EXPECT_EQ(record.form, -1);
    EXPECT_EQ(record.taps, taps);
  }
}

TEST(IirShortSetup, UnusableBiquadsLeaveTheArrayAlone) {
  ReportRecorder reports(kFile);
  const std::pair<Floats, const char*> cases[] = {
      {{1, 1, 1, 2, 1, 1, 0, 1, 1, 1, 0, 0}, "taps[?] equals zero"},
      {{1e-6f, 1, 0, 1, 0, 0}, "taps[?] is out of range"},
      {{32768, 0, 0, 1, 0, 0}, "taps[?] is out of range"},
      {{1, 0, 0, 1, kNan<float>, 0}, "taps[?] is out of range"}};
  IirTapState record;
  IirDlyState dly;
  for (const auto& [values, message] : cases) {
    Floats taps = values;
    const int quads = static_cast<int>(taps.size()) / 6;
    EXPECT_REFUSED(reports, vekwIirlInitBq(0, taps.data(), quads, &record), message, 622);
    EXPECT_TRUE(Same(taps, values));
    // The delay line cannot be attached either, so a failed set-up is noticed even if its own
    // report was ignored.
    EXPECT_REFUSED(reports, vekwIirlInitDlyl(&record, nullptr, &dly), kNoTaps, 690);
  }
  float tap = 1;
  // Six values for each of 715827883 sections are 2^32 + 2, which would wrap to 2 in 32 bits.
  // There is only one tap, so the refusal has to come before the array is read.
  vekwIirlInitBq(0, &tap, 715827883, &record);
  reports.Expect(
      {{VEK_STATUS_OUT_OF_MEMORY, "vekwIirlInitBq", "No memory for working array", 613}});
  EXPECT_EQ(record.form, -1);
}

TEST(IirShort, RefusesBadArguments) {
  ReportRecorder reports(kFile);
  float taps[] = {1, 1, 0, 1}, *pointer = taps;
  IirTapState record = {};
  IirDlyState dly = {};
  // Several arguments are wrong at once, but only the first failed check is reported. These calls
  // therefore fix the order of the checks too.
  EXPECT_REFUSED(reports, vekwIirlInit(3, nullptr, -1, nullptr), "tapStPtr==0", 352);
  EXPECT_REFUSED(reports, vekwIirlInitGain(3, taps, -1, &record, 1, 16), "order<0", 476);
  EXPECT_REFUSED(reports, vekwIirlInitBq(3, taps, 0, &record), "numQuads<=0", 599);
  EXPECT_REFUSED(reports, vekwIirlInitBq(3, taps, 1, &record), "iirType is out of range", 599);
  EXPECT_REFUSED(reports, vekwIirlInit(2, reinterpret_cast<float*>(&pointer), 1, &record),
                 "taps[order+1] equals zero", 353);
  EXPECT_REFUSED(reports, vekwIirlInitGain(0, taps, 0, &record, -1, 16), "Gain < zero", 477);
  // A refused type 2 set-up takes nothing over: the caller still has its pointer and the record is
  // unchanged.
  EXPECT_EQ(pointer, taps);
  EXPECT_EQ(record.taps, nullptr);

  short x = 0;
  const IirTapState valid = {1, taps, 0, 0, 0}, tables = {0, taps, 0, 1, 0};
  EXPECT_REFUSED(reports, vekwIirlInitDlyl(&valid, nullptr, &dly), "dlyl==0", 690);
  // A null record returns -10, while a record that exists but does not suit this filter returns 0.
  EXPECT_REFUSED_WITH(-10, reports, vekwIirl(nullptr, &dly, 1, 0, nullptr), "tapStPtr==0", 756);
  EXPECT_REFUSED_WITH(0, reports, vekwIirl(&tables, &dly, 1, 0, nullptr), kNoTaps, 756);
  EXPECT_REFUSED(reports, vekwbIirl(&record, &dly, &x, nullptr, 0, 0, nullptr), "outSamps==0",
                 1081);
  EXPECT_REFUSED(reports, vekwbIirl(&valid, &dly, &x, &x, 0, 0, nullptr),
                 "structure *dlyStPtr wasn't initialized", 1081);
  // Gives the delay record a non-null line, so that the call gets as far as the check of numIters.
  dly.dlyl = taps;
  EXPECT_REFUSED(reports, vekwbIirl(&valid, &dly, &x, &x, 0, 0, nullptr), "numIters <= 0", 1081);
}

// ---- Order form ----

TEST(IirShort, OrderFormIsExactUnderEveryFactor) {
  const Shorts x = Noise<short>(40), small = Noise<short>(40, 2, 3);
  for (const int order : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 128, 129}) {
    // The peak falls from 42/64 at order 1 to 2/64 at order 128, which keeps the sum of many
    // coefficients moderate.
    const Floats taps = Sections(1, order, 2 + 40 / order);
    for (const int factor : {0, 3, -2, -17, 40, INT_MIN, INT_MAX}) {
      SCOPED_TRACE(testing::Message() << "order " << order << ", factor " << factor);
      Filter filter(kOrder, taps, kPlacements[factor & 1]);
      filter.factor = factor ? factor : 5;  // Counts only in the fixed modes.
      const Shorts& input = factor == -17 ? small : x;
      // A factor of 0 stands for the unscaled mode, where the stored 5 must be ignored. The low
      // mode bit follows the parity of the order and must make no difference, as the model
      // saturates in either case.
      EXPECT_EQ(filter.InPieces(input, (factor ? kFixed : 0) | order % 2),
                OrderForm(taps, filter.record.fractBits, factor, input));
    }
  }
}

TEST(IirShort, OnlyASingleSampleOfOrder0IsRounded) {
  // x, the factor, the output of a single sample and that of a block.
  const std::array<int, 4> cases[] = {{1, 0, 2, 1},
                                      {5, 2, 2, 1},
                                      {3, 1, 2, 2},
                                      {1, 1, 1, 0},
                                      {-1, -15, -32768, -32768},
                                      {1, -14, 24576, 24576},
                                      {-9, INT_MAX, -1, -1},
                                      {30000, 0, 32767, 32767}};
  Filter filter(kOrder, {1.5, 1});
  // With a gain of 1.5, x = 5 and a factor of 2 the exact result is 7.5 / 4 = 1.875, so a single
  // sample gives 2 and a block gives 1. Results out of range saturate in both.
  for (const auto& [x, factor, sample, block] : cases) {
    filter.factor = factor;
    EXPECT_EQ(filter.Sample(x, kFixed), sample) << x << ' ' << factor;
    EXPECT_EQ(filter.Block(Shorts(1, x), kFixed)[0], block) << x << ' ' << factor;
  }
}

TEST(IirShort, AutoScalingShiftsTheInputUntilTheOutputsFit) {
  for (const int order : {0, 1, 4, 9, 300}) {
    Floats taps = Sections(1, order, 2 + 20 / (order + 1));
    // The peak input of 32000 yields about 80000, which fits 16 bits only after two halvings,
    // hence the factor of 2.
    taps[0] = 2.5;
    for (const bool inPlace : {false, true}) {
      Shorts x(30, 100);
      x[20] = 32000;
      Filter filter(kOrder, taps);
      const Shorts y = filter.Block(x, VEK_AUTO_SCALE + inPlace, inPlace);
      // One shift applies to the whole block, including the samples before the peak: 100 becomes
      // 25 and 32000 becomes 8000.
      for (short& v : x) v >>= 2;
      EXPECT_EQ(filter.factor, 2);
      EXPECT_EQ(y, OrderForm(taps, filter.record.fractBits, 0, x));
    }
  }
  Filter identity(kOrder, {1, 1});
  // The value -32768 fits a short, yet plain automatic scaling halves it. With the low mode bit
  // set it is kept, as the single samples below show.
  EXPECT_EQ(identity.Block({-32768, 32767}, VEK_AUTO_SCALE), (Shorts{-16384, 16383}));
  EXPECT_EQ(identity.Sample(-32768, VEK_AUTO_SCALE), -16384);
  EXPECT_EQ(identity.Sample(-32768, VEK_AUTO_SCALE + 1), -32768);
  Filter amplifier(kOrder, {7, 1});
  // 70000 halved is still too large, and halved again it is 17500.
  EXPECT_EQ(amplifier.Sample(10000, VEK_AUTO_SCALE), 17500);
  EXPECT_EQ(amplifier.factor, 2);
}

TEST(IirShort, AutoScalingCarriesTheStateAtTrueScale) {
  // The output settles at 60000, and then decays to 45000 and 33750.
  for (const bool bySamples : {false, true}) {
    // The steady gain is 0.5 / (1 - 0.75) = 2, so an input of 30000 settles at 60000 and is
    // returned as 30000 with a factor of 1.
    Filter filter(kOrder, {0.5, 0, 1, -0.75});
    if (!bySamples) filter.Block(Shorts(40, 30000), VEK_AUTO_SCALE);
    for (int i = 0; bySamples && i < 40; ++i) filter.Sample(30000, VEK_AUTO_SCALE);
    EXPECT_EQ(filter.factor, 1);
    // 45000 and 33750 are returned halved. The next outputs fit unscaled, so the factor drops to 0
    // and they appear at full size; a state kept at the old scale would make them half as large.
    EXPECT_TRUE(Near(filter.Block({0, 0}, VEK_AUTO_SCALE), {22500, 16875}, 4));
    EXPECT_EQ(filter.factor, 1);
    EXPECT_TRUE(Near(filter.Block({0, 0}, VEK_AUTO_SCALE), {25312, 18984}, 6));
    EXPECT_EQ(filter.factor, 0);
  }
}

TEST(IirShort, AutoScalingOfAnUnstableFilterEnds) {
  Filter filter(kOrder, {1, 0, 1, -1.5});
  // The output grows by 1.5 for each sample, and an input of -1 shifted right stays -1, so no
  // factor makes it fit. The search has to stop at 31, with the output and the delay line
  // saturated.
  EXPECT_EQ(filter.Block(Shorts(60, -1), VEK_AUTO_SCALE).back(), -32768);
  EXPECT_EQ(filter.factor, 31);
  EXPECT_EQ(filter.line[0], INT_MIN);
}

// ---- Biquads ----

TEST(IirShort, IntegerBiquadsAreExact) {
  const Shorts x = Noise<short>(40);
  for (const int quads : {1, 2, 3, 4, 5, 60}) {
    Filter filter(kBiquads, Sections(quads, 2, 40), kPlacements[quads % 2]);
    const Shorts table = filter.Table(4 * quads + 2);
    std::vector<std::int64_t> sums;
    // The input is halved before the gain is applied, so its lowest bit is lost. The last step of
    // this test doubles the result again.
    for (const short v : x) sums.push_back(table[1] * (v >> 1));
    for (int q = 0; q < quads; ++q) {
      const short* c = &table[2 + 4 * q];
      std::int64_t s0 = 0, s1 = 0;
      for (std::int64_t& sum : sums) {
        // The stored states have two fraction bits less than the sums, hence the factor of 4. The
        // casts to int wrap the sums to 32 bits as the filter does.
        const auto inner = static_cast<int>(sum + 4 * (c[0] * s0 + c[1] * s1));
        sum = static_cast<int>(inner + 4 * (c[2] * s0 + c[3] * s1));
        s1 = std::exchange(s0, Narrowed(inner, table[0] + 2, false));
      }
    }
    Shorts expected;
    for (const double sum : sums) {
      // Saturates at the halved scale first and then doubles with wrapping, so an overflow does
      // not end at the limits.
      expected.push_back(Narrowed(Narrowed(sum, table[0], true), -1, false));
    }
    EXPECT_EQ(filter.InPieces(x, VEK_WRAP), expected) << quads;
  }
  // 30000 is halved to 15000 and tripled to 45000, saturates at 32767 and doubles to 65534, which
  // wraps to -2. For -30000 the doubled -32768 wraps to 0.
  EXPECT_EQ(Filter(kBiquads, {3, 0, 0, 1, 0, 0}).Block({1001, 30000, -30000}, VEK_WRAP),
            (Shorts{3000, -2, 0}));
}

TEST(IirShort, ScaledBiquadsFollowTheFloatFilter) {
  for (const int quads : {1, 2, 3, 4, 5, 130}) {
    const Floats taps = Sections(quads, 2, 2 + 30 / quads);
    const Shorts x = Noise<short>(quads == 2 ? 300 : 30);
    Floats exact(x.begin(), x.end());
    IirState state = {};
    veksIirInitBq(0, taps.data(), quads, &state);
    veksbIir(&state, exact.data(), exact.data(), static_cast<int>(x.size()));
    vekIirFree(&state);
    // A factor of -1 doubles the output, so the float result is doubled and limited to the range
    // of a short before the comparison.
    for (float& v : exact) v = std::clamp(v * 2, -32768.0f, 32767.0f);

    Filter filter(kBiquads, taps, kPlacements[quads % 2]);
    filter.factor = -1;
    EXPECT_TRUE(Near(filter.InPieces(x, kFixed | VEK_SATURATE), exact, 1.25)) << quads;
  }
  Filter amplifier(kBiquads, {2.5, 0, 0, 1, 0, 0});
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  // 30000 * 2.5 = 75000 needs two halvings and gives 18750. The block also clears the error status
  // set before.
  EXPECT_EQ(amplifier.Block({30000, -3}, VEK_AUTO_SCALE), (Shorts{18750, -1}));
  EXPECT_EQ(amplifier.factor, 2);
  EXPECT_EQ(vekGetErrStatus(), 0);
}

TEST(IirShort, OnlyLongCallsAllocateAndAFailureWritesNothing) {
  for (const Form form : {kOrder, kBiquads}) {
    const Floats taps = form == kOrder ? Sections(1, 300, 2) : Sections(130, 2, 2);
    ForEachAllocationFault([&](AllocationFault& fault) {
      ReportRecorder reports;
      // Each attempt builds a new filter, so the state of an earlier failure cannot influence the
      // next one.
      Filter filter(form, taps);
      const Shorts x(260, 1000);
      const Guarded<short> y(260);
      // Once no fault strikes, the call has succeeded and there is no failure left to check.
      if (!fault.Strikes([&] {
            vekwbIirl(&filter.record, &filter.dly, x.data(), y, 260, VEK_AUTO_SCALE, nullptr);
          })) {
        return;
      }
      EXPECT_EQ(reports.Discard().at(0), VEK_STATUS_OUT_OF_MEMORY);
      // Allocation has to come before any output or state is written, so the same call can be
      // repeated after a failure.
      EXPECT_TRUE(y.Untouched());
      EXPECT_EQ(filter.line.Values(), std::vector(filter.line.size(), 0));
    });
    Filter filter(form, Sections(1, 2, 20));
    // A single sample through a short filter must work without any allocation, even under
    // automatic scaling.
    EXPECT_EQ(AllocationsIn([&] { filter.Sample(1, VEK_AUTO_SCALE); }), 0);
  }
}

// ---- The high level ----

TEST(IirShort, HighLevelWorksOnItsOwnCopy) {
  const float taps[] = {0.5, 0.25, 1, -0.5}, quad[] = {1, 0, 0, 1, 0, 0};
  IirState state = {};
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  vekwIirInit(0, taps, 1, &state);
  EXPECT_EQ(vekGetErrStatus(), 0);
  Shorts x = {32767, 0, 0};
  vekwbIir(&state, x.data(), x.data(), 3, VEK_WRAP, nullptr);
  // The results are rounded down: 16383.5, then 0.25 * 32767 + 0.5 * 16383 = 16383.25, then
  // 8191.5. Input and output share one array.
  EXPECT_EQ(x, (Shorts{16383, 16383, 8191}));
  vekIirFree(&state);
  vekwIirInitGain(0, taps, 1, &state, 4, 16);
  // The gain of 4 turns b0 into 2.
  EXPECT_EQ(vekwIir(&state, 100, VEK_WRAP, nullptr), 200);
  vekIirFree(&state);
  vekwIirInitBq(0, quad, 1, &state);
  // The biquad form drops the lowest input bit, so even a filter that passes its input through
  // turns 1001 into 1000.
  EXPECT_EQ(vekwIir(&state, 1001, VEK_WRAP, nullptr), 1000);
  vekIirFree(&state);

  ReportRecorder reports("vekiirhw");
  vekwIirInitGain(0, taps, 1, &state, -1, 16);
  reports.Expect({{VEK_STATUS_BAD_ARGUMENT, "vekwIirlInitGain", "Gain < zero", 477, kFile},
                  {VEK_STATUS_BACKTRACE, "vekwIirInitGain", nullptr, 149}});
  // The failed set-up above left the state uninitialised, so filtering is refused and returns 0.
  EXPECT_REFUSED_WITH(0, reports, vekwIir(&state, 1, 0, nullptr), "IIR filter wasn't initialized",
                      314);
  EXPECT_REFUSED(reports, vekwbIir(&state, x.data(), x.data(), 0, 0, nullptr), "numIters <= 0",
                 387);
}

}  // namespace
}  // namespace vek::test
