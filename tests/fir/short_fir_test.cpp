/*
 * Runs 16-bit FIR filters with float taps through the low-level and high-level calls and compares
 * both with one model. Both builds the two filters from the same taps and history. Expected
 * outputs come from FirModel applied to the taps read back from each filter, not to the floats
 * passed in, because the levels quantise differently; AllNarrowed then turns the exact sums into
 * shorts. Further tests cover scale modes, tap quantisation, the layout of the high-level record,
 * in-place conversion, and what survives a refusal or a failed allocation.
 */
#include <array>
#include <climits>

#include "fir/model.h"

namespace vek::test {
namespace {

constexpr VekScaleMode kFixedSaturate = VEK_FIXED_SCALE | VEK_SATURATE;

// One 16-bit filter at both levels.
struct Both {
  // Delegates as a single-rate shape with no earlier samples.
  explicit Both(const std::vector<float>& h) : Both({static_cast<int>(h.size())}, h, nullptr) {}

  // The low-level filter works inside the taps and line buffers held here, so they must live as
  // long as ts and ds. The high-level one is given h instead, since taps has been rewritten by
  // then.
  Both(FirShape s, const std::vector<float>& h, const short* earlier) : taps(h), line(s.lineLen()) {
    if (s.multiRate()) {
      vekwFirlInitMr(taps, s.tapsLen, s.up, s.upPhase, s.down, s.downPhase, &ts);
      vekwFirInitMr(h.data(), s.tapsLen, earlier, s.up, s.upPhase, s.down, s.downPhase, &fir);
    } else {
      vekwFirlInit(taps, s.tapsLen, &ts);
      // The single-rate branch starts without history and sets it afterwards, so that both ways of
      // supplying earlier samples are exercised.
      vekwFirInit(h.data(), s.tapsLen, nullptr, &fir);
      vekwFirSetDlyl(earlier, &fir);
    }
    // The delay state needs an initialised tap state, and has to be bound to line before samples
    // can be stored in it.
    vekwFirlInitDlyl(&ts, line, &ds);
    vekwFirlSetDlyl(&ts, earlier, &ds);
  }

  std::vector<float> LowTaps() {
    const Guarded<float> out(ts.tapsLen);
    vekwFirlGetTaps(&ts, out);
    return out.Values();
  }

  // The length comes from ts because fir.tapsLen is padded: it is 8 for 5 taps.
  std::vector<float> HighTaps() {
    const Guarded<float> out(ts.tapsLen);
    vekwFirGetTaps(&fir, out);
    return out.Values();
  }

  Guarded<float> taps;
  Guarded<short> line;
  FirTapState ts;
  FirDlyState ds;
  OwnedFir fir;
};

// Only the real part counts, as the filters here have real input and real taps.
std::vector<short> AllNarrowed(const std::vector<Exact>& y, int factor, bool saturate) {
  std::vector<short> narrowed;
  for (const Exact value : y) narrowed.push_back(Narrowed(value.real(), factor, saturate));
  return narrowed;
}

TEST(ShortFir, EveryShapeIsExact) {
  int turn = 0;
  for (const FirShape& s : kFirShapes) {
    SCOPED_TRACE(s);
    const std::vector h = Noise<float>(s.tapsLen, 1, 3);
    // The first history() samples serve as the filter's past, and the rest are the input. FirModel
    // gets the whole sequence and so yields just the outputs for the input part.
    const std::vector x = Noise<short>(s.history() + kFirIters * s.down, 2);
    Both both(s, h, x.data());
    const std::vector working = both.taps.Values();
    // Modes 0 to 3 rotate over the shapes, combining wrapping or saturation with no scaling or a
    // fixed factor of 1. mode / 2 is therefore the shift to expect.
    const VekScaleMode mode = turn++ % 4;
    int factor = 1;
    const auto expected = [&](const std::vector<float>& quantised) {
      // Taps are stored as whole multiples of 2^-tapsFactor, so rounding may move one by half a
      // step, for instance 2^-16 at factor 15.
      EXPECT_TRUE(Near(quantised, h, std::ldexp(0.5, -both.ts.tapsFactor)));
      return AllNarrowed(FirModel(s, quantised, x), mode / 2, mode & VEK_SATURATE);
    };
    // Blocks of 2 and 7 go sample by sample, which mixes both call forms on one running state.
    // Multi-rate filters refuse the single-sample call.
    const auto steps = [&](int n) { return !s.multiRate() && (n == 2 || n == 7); };

    const auto low = [&](short* src, short* dst, int n) {
      if (steps(n)) {
        for (int i = 0; i < n; ++i) dst[i] = vekwFirl(&both.ts, &both.ds, src[i], mode, &factor);
      } else if (n == 159 && s.up <= s.down) {
        vekwbFirl(&both.ts, &both.ds, src, src, n, mode, &factor);
        std::copy_n(src, n * s.up, dst);
      } else {
        vekwbFirl(&both.ts, &both.ds, src, dst, n, mode, &factor);
      }
    };
    const auto high = [&](const short* src, short* dst, int n) {
      if (!steps(n)) return vekwbFir(&both.fir, src, dst, n, mode, &factor);
      for (int i = 0; i < n; ++i) dst[i] = vekwFir(&both.fir, src[i], mode, &factor);
    };
    EXPECT_TRUE(Same(InBlocks<short>(s, x, low), expected(both.LowTaps())));
    EXPECT_TRUE(Same(InBlocks<short>(s, x, high), expected(both.HighTaps())));
    // Filtering must leave the low-level taps in the caller's buffer as init wrote them.
    EXPECT_TRUE(Same(both.taps, working));

    const Guarded<short> lowLine(s.lineLen()), highLine(s.history());
    vekwFirlGetDlyl(&both.ts, &both.ds, lowLine);
    vekwFirGetDlyl(&both.fir, highLine);
    // The low-level line can be longer than the history, and only its first history() entries are
    // defined by the signal.
    EXPECT_TRUE(Same(Slice(lowLine.Values(), 0, s.history()), Last(x, s.history())));
    EXPECT_TRUE(Same(highLine, Last(x, s.history())));
  }
}

// The signal swells, so that outputs already written have to be shifted again.
TEST(ShortFir, AutomaticFactorCoversTheWholeBlock) {
  constexpr int kIters = 1100;
  for (const FirShape s : {FirShape{9}, {9, 1, 0, 2, 1}, {20, 3, 1, 2, 0}}) {
    for (const double gain : {0.01, 20.0, 1e6}) {
      SCOPED_TRACE(testing::Message() << s << ", gain " << gain);
      std::vector x = Noise<short>(s.history() + kIters * s.down);
      // The shift falls from 15 at the start through 7 at the midpoint to 0 at the end, so the
      // largest outputs, and with them the block's factor, tend to come late.
      for (Index i = 0; i < std::ssize(x); ++i) x[i] >>= 15 - 16 * i / std::ssize(x);
      Both both(s, Noise<float>(s.tapsLen, 2, gain), x.data());
      const std::vector y = FirModel(s, both.HighTaps(), x);
      int least = 0, lowFactor = -1, highFactor = -1;
      // Raises least until no output is clipped: saturation changes nothing exactly when the
      // floored, shifted value fits a short. Starting from 0 means small signals are never scaled
      // up.
      for (const Exact v : y) {
        while (Narrowed(v.real(), least, true) != std::floor(std::ldexp(v.real(), -least))) ++least;
      }
      const Guarded<short> low(kIters * s.up), high(kIters * s.up);
      vekwbFirl(&both.ts, &both.ds, &x[s.history()], low, kIters, VEK_AUTO_SCALE, &lowFactor);
      // Mode 7 also has the automatic bit, so its two lower bits must make no difference.
      vekwbFir(&both.fir, &x[s.history()], high, kIters, 7, &highFactor);
      EXPECT_EQ(lowFactor, least);
      EXPECT_EQ(highFactor, least);
      EXPECT_TRUE(Same(low, AllNarrowed(FirModel(s, both.LowTaps(), x), least, true)));
      EXPECT_TRUE(Same(high, AllNarrowed(y, least, true)));
    }
  }
}

TEST(ShortFir, ScaleModes) {
  struct Outcome {
    short y;
    int factor;
    bool operator==(const Outcome&) const = default;
  };
  // outcome holds for all four calls unless lowLevel replaces it for both low-level calls, or
  // highBlock for the high-level block call alone.
  const struct {
    float tap;
    short x;
    VekScaleMode mode;
    int factor;
    Outcome outcome;
    // Some traced rows: 2 * 20000 = 40000 wraps to 40000 - 65536 = -25536. 200000 * 20000 = 4e9
    // needs factor 17, as 4e9 / 2^17 is 30517.6 while 2^16 would leave 61035. For 2 * -32768 =
    // -65536 the high-level block finds that factor 1 just fits, and the other calls go on to 2.
    std::optional<Outcome> lowLevel = {}, highBlock = {};
  } cases[] = {
      {0.5f, -1, VEK_WRAP, 3, {-1, 3}},
      {0.5f, 1, VEK_WRAP, 3, {0, 3}},
      {2, 20000, 8, 3, {-25536, 3}},
      {2, 20000, VEK_SATURATE, 3, {32767, 3}},
      {1, 20000, kFixedSaturate, -17, {32767, -17}},
      {1, -5, VEK_FIXED_SCALE, 18, {-1, 18}},
      {1, 5, kFixedSaturate, INT_MAX, {0, INT_MAX}},
      {1e6f, -5, kFixedSaturate, INT_MIN, {-32768, INT_MIN}},
      {32767, 1, VEK_FIXED_SCALE, -40, {0, -40}, Outcome{-32768, -40}},
      {1e-36f, -9, VEK_AUTO_SCALE, 3, {-1, 0}},
      {200000, 20000, VEK_AUTO_SCALE, 0, {30517, 17}},
      {0x1.8p120f, 1, 5, 0, {24576, 106}},
      {0x1.8p120f, 0, 6, 3, {0, 0}},
      {1, -32768, VEK_AUTO_SCALE, 3, {-32768, 0}},
      {2, -32768, VEK_AUTO_SCALE, 0, {-16384, 2}, {}, Outcome{-32768, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tap << " * " << c.x << " in mode " << c.mode);
    // With one tap an output depends on the current sample alone, so the four calls can't
    // influence one another.
    Both both({c.tap});
    Outcome got[4];
    for (Outcome& outcome : got) outcome.factor = c.factor;
    got[0].y = vekwFirl(&both.ts, &both.ds, c.x, c.mode, &got[0].factor);
    vekwbFirl(&both.ts, &both.ds, &c.x, &got[1].y, 1, c.mode, &got[1].factor);
    got[2].y = vekwFir(&both.fir, c.x, c.mode, &got[2].factor);
    vekwbFir(&both.fir, &c.x, &got[3].y, 1, c.mode, &got[3].factor);
    EXPECT_EQ(got[0], c.lowLevel.value_or(c.outcome));
    EXPECT_EQ(got[1], c.lowLevel.value_or(c.outcome));
    EXPECT_EQ(got[2], c.outcome);
    EXPECT_EQ(got[3], c.highBlock.value_or(c.outcome));
  }
  Both both({2.0f});
  short x = 20000, y = 0;
  // Without a place for the factor, mode 5 still halves 40000 to fit. In the next call the fixed
  // mode treats the missing factor as 0 and saturates.
  EXPECT_EQ(vekwFirl(&both.ts, &both.ds, x, 5, nullptr), 20000);
  EXPECT_EQ(vekwFir(&both.fir, x, kFixedSaturate, nullptr), 32767);
  vekwbFir(&both.fir, &x, &y, 1, 6, nullptr);
  EXPECT_EQ(y, 20000);
}

TEST(ShortFir, Quantisation) {
  // The factor is the power of two that brings the largest tap close to the 16-bit limit: 0.5 *
  // 2^15 is 16384, and one more doubling would give 32768. 16383.5 stays at 0 even though doubling
  // it gives exactly 32767. Taps that are all zero get 0.
  const std::pair<std::vector<float>, int> factors[] = {{{0.5f, 0.25f}, 15}, {{40000}, -1},
                                                        {{0, 0}, 0},         {{32767}, 0},
                                                        {{16383.5f}, 0},     {{1e-40f}, 147}};
  for (const auto& [h, factor] : factors) {
    Both both(h);
    EXPECT_EQ(both.ts.tapsFactor, factor);
    EXPECT_EQ(both.fir.tapsFactor, factor);
    EXPECT_TRUE(Near(both.LowTaps(), h, 0, 1e-4));
  }
  // 20000 forces factor 0, so the other taps become integers. The low level rounds halves to even
  // and the high level away from zero. The last tap must not become 1, which adding 0.5 in float
  // arithmetic would make it.
  Both both({20000, 2.5f, -2.5f, 1.5f, 0.49999997f});
  EXPECT_TRUE(Same(both.LowTaps(), {20000, 2, -2, 2, 0}));
  EXPECT_TRUE(Same(both.HighTaps(), {20000, 3, -3, 2, 0}));

  const std::vector<float> next = {0.25f, 0.125f, 0, 0, -0.5f};
  vekwFirlSetTaps(next.data(), &both.ts);
  vekwFirSetTaps(next.data(), &both.fir);
  EXPECT_TRUE(Same(both.LowTaps(), next));
  EXPECT_TRUE(Same(both.HighTaps(), next));
  // Null taps clear the coefficients but keep the factor 15 of the previous set, whereas an array
  // of zeros would give 0.
  vekwFirlSetTaps(nullptr, &both.ts);
  vekwFirSetTaps(nullptr, &both.fir);
  EXPECT_TRUE(Same(both.taps, std::vector<float>(5)));
  EXPECT_TRUE(Same(both.HighTaps(), std::vector<float>(5)));
  EXPECT_EQ(both.ts.tapsFactor, 15);
  EXPECT_EQ(both.fir.tapsFactor, 15);
}

TEST(ShortFir, RecordWordsAndTheSlidingLine) {
  // The numbers are tapsLen, dlyLen and workLen. In the single-rate rows dlyLen is the history
  // rounded up to a multiple of 4, and the other two are 4 more: 6 taps have history 5, giving 8
  // and 12.
  const std::pair<FirShape, std::array<int, 3>> cases[] = {
      {{1}, {4, 0, 4}}, {{5}, {8, 4, 8}}, {{6}, {12, 8, 12}}, {{10, 3, 0, 2}, {24, 5, 6}}};
  for (const auto& [s, lengths] : cases) {
    SCOPED_TRACE(s);
    const std::vector x = Noise<short>(s.history() + 30);
    Both both(s, Noise<float>(s.tapsLen), x.data());
    FirState& fir = both.fir;
    EXPECT_EQ((std::array{fir.tapsLen, fir.dlyLen, fir.workLen}), lengths);
    EXPECT_EQ(fir.callerTapsLen, s.tapsLen);
    EXPECT_FALSE(fir.tapsLen8 || fir.pos || fir.window || fir.workEnd);
    if (s.multiRate()) continue;
    std::vector y = Last(x, 30);
    for (short& sample : y) sample = vekwFir(&fir, sample, VEK_SATURATE, nullptr);
    EXPECT_TRUE(Same(y, AllNarrowed(FirModel(s, both.HighTaps(), x), 0, true)));
    // The position wraps at workLen: after 30 samples it is 2 for length 4 and 6 for lengths 8 and
    // 12.
    EXPECT_EQ(fir.pos, 30 % fir.workLen);
    const Guarded<short> line(s.history());
    // Reading the line while the position is not 0 must still give the samples in time order.
    vekwFirGetDlyl(&fir, line);
    EXPECT_TRUE(Same(line, Last(x, s.history())));
  }
}

TEST(ShortFir, ConversionsInPlaceResetTheStatus) {
  const std::vector<float> h = {0.5f, 0.25f, -0.125f};
  Both both({3, 2}, h, nullptr);
  vekSetErrStatus(-7);
  // These taps are already in working form, so the call converts nothing and the status stays.
  vekwFirlSetTaps(both.taps, &both.ts);
  EXPECT_EQ(vekGetErrStatus(), -7);
  // Reading into the filter's own buffer turns its taps back into floats. filterMode drops to 0
  // until they are set again.
  vekwFirlGetTaps(&both.ts, both.taps);
  EXPECT_EQ(vekGetErrStatus(), 0);
  EXPECT_TRUE(Same(both.taps, h));
  EXPECT_EQ(both.ts.filterMode, 0);
  vekSetErrStatus(-7);
  vekwFirlSetTaps(both.taps, &both.ts);
  EXPECT_EQ(vekGetErrStatus(), 0);
  EXPECT_TRUE(Same(both.LowTaps(), h));
  vekSetErrStatus(-7);
  vekwFirInit(nullptr, 1, nullptr, &both.fir);
  EXPECT_EQ(vekGetErrStatus(), 0);
}

TEST(ShortFir, LowLevelRefusals) {
  Both one({1.0f}), multi({1, 1, 0, 2}, {1.0f}, nullptr);
  FirTapState *ts = &one.ts, fresh;
  FirDlyState* ds = &one.ds;
  const Guarded<short> w(1);
  float infinite = kInfinity<float>, nan = kNan<float>;
  const char *nullTs = "Null Tap State pointer", *nullDs = "Null Dly State pointer";
  const char *null = "Null buffer pointer", *noFactor = "Null scale factor pointer";
  ReportRecorder reports("vekfirlw");
  EXPECT_REFUSED(reports, vekwFirlInit(nullptr, 0, ts), nullTs, 153);
  EXPECT_REFUSED(reports, vekwFirlInit(&nan, 0, ts), "Invalid array length", 155);
  EXPECT_REFUSED(reports, vekwFirlInitMr(&nan, 1, 0, -1, 1, 0, ts), "Invalid phase value", 181);
  // A phase equal to its factor, here 1 and 1, is reported as a factor error, while a negative one
  // is a phase error.
  EXPECT_REFUSED(reports, vekwFirlInitMr(&nan, 1, 1, 0, 1, 1, ts), "Invalid factor value", 185);
  EXPECT_REFUSED(reports, vekwFirlInitDlyl(nullptr, nullptr, ds), null, 212);
  EXPECT_REFUSED(reports, vekwFirlInitDlyl(nullptr, w, ds), nullDs, 214);
  EXPECT_REFUSED(reports, vekwFirlSetTaps(&nan, nullptr), nullTs, 413);
  EXPECT_REFUSED(reports, vekwFirlSetTaps(&nan, ts), "Invalid taps value", 413);
  EXPECT_REFUSED(reports, vekwFirlGetTaps(ts, nullptr), null, 585);
  EXPECT_REFUSED(reports, vekwFirlSetDlyl(nullptr, w, ds), nullTs, 610);
  EXPECT_REFUSED(reports, vekwFirlGetDlyl(nullptr, nullptr, w), nullDs, 627);
  EXPECT_REFUSED_WITH(0, reports, vekwFirl(ts, nullptr, 1, 0, nullptr), nullDs, 677);
  EXPECT_REFUSED(reports, vekwFirl(&multi.ts, &multi.ds, 1, 4, nullptr), "MultiRate filter", 683);
  EXPECT_REFUSED(reports, vekwFirl(ts, ds, 1, 4, nullptr), noFactor, 687);
  EXPECT_REFUSED(reports, vekwbFirl(ts, ds, w, nullptr, 0, 4, nullptr), null, 1044);
  EXPECT_REFUSED(reports, vekwbFirl(ts, ds, w, w, 0, 4, nullptr), "Invalid array length", 1046);
  EXPECT_REFUSED(reports, vekwbFirl(ts, ds, w, w, 1, 4, nullptr), noFactor, 1050);
  // The filter still passes 7 through its tap of 1, so none of the refusals above damaged it.
  EXPECT_EQ(vekwFirl(ts, ds, 7, 0, nullptr), 7);

  // Init reports through vekwFirlSetTaps and leaves fresh without usable taps, which the next two
  // calls must notice.
  vekwFirlInit(&infinite, 1, &fresh);
  reports.Expect({{-5, "vekwFirlSetTaps", "Invalid taps value", 413}});
  EXPECT_REFUSED(reports, vekwFirlGetTaps(&fresh, &nan), "Filter Taps is not setup", 587);
  EXPECT_REFUSED(reports, vekwFirl(&fresh, ds, 1, 0, nullptr), "Filter Taps is not setup", 679);
  // Reading the delay line into its own buffer undoes its setup, so both later calls refuse it.
  vekwFirlGetDlyl(ts, ds, one.line);
  EXPECT_REFUSED(reports, vekwFirlGetDlyl(ts, ds, w), "Filter Dlyl is not setup", 633);
  EXPECT_REFUSED(reports, vekwbFirl(ts, ds, w, w, 1, 0, nullptr), "Filter Dlyl is not setup", 1040);

  // 16 steps with 1 << 28 outputs each make 2^32, which a 32-bit product would hold as 0. The call
  // has to fail as an allocation and not go ahead with a tiny buffer.
  multi.ts.upFactor = 1 << 28;
  vekwbFirl(&multi.ts, &multi.ds, w, w, 16, 0, nullptr);
  reports.Expect({{-4, "vekwbFirl", "Allocation failure", 1092}});
  EXPECT_TRUE(w.Untouched());
}

TEST(ShortFir, HighLevelRefusals) {
  Both one({1.0f}), multi({1, 2}, {1.0f}, nullptr);
  FirState *fir = &one.fir, unset = {};
  const Guarded<short> w(1);
  const float infinite = kInfinity<float>, nan = kNan<float>;
  const char *invalid = "Invalid value", *notSetUp = "Must have been initialized";
  const char *null = "Null buffer pointer", *noFactor = "Null scale factor pointer";
  ReportRecorder reports("vekfirhw");
  EXPECT_REFUSED(reports, vekwFirInit(&nan, 0, w, nullptr), "Null state pointer", 337);
  EXPECT_REFUSED(reports, vekwFirInit(&infinite, 1, w, fir), invalid, 339);
  EXPECT_REFUSED(reports, vekwFirInitMr(&nan, 0, w, 0, 0, 0, 0, fir), invalid, 358);
  EXPECT_REFUSED(reports, vekwFirInitMr(&nan, 0, w, 1, 0, 1, 1, fir), invalid, 364);
  EXPECT_REFUSED(reports, vekwFirInitMr(nullptr, 0, w, 1, 0, 1, 0, fir), invalid, 366);
  EXPECT_REFUSED(reports, vekwFirSetTaps(&nan, fir), invalid, 607);
  // The record is checked before the taps, so the NaN goes unmentioned here.
  EXPECT_REFUSED(reports, vekwFirSetTaps(&nan, &unset), notSetUp, 607);
  EXPECT_REFUSED(reports, vekwFirGetTaps(fir, nullptr), null, 794);
  EXPECT_REFUSED(reports, vekwFirSetDlyl(w, nullptr), "Null state pointer", 812);
  EXPECT_REFUSED(reports, vekwFirGetDlyl(&unset, w), notSetUp, 838);
  EXPECT_REFUSED_WITH(0, reports, vekwFir(&multi.fir, 1, 4, nullptr), "MultiRate filter", 889);
  EXPECT_REFUSED(reports, vekwFir(fir, 1, 4, nullptr), noFactor, 891);
  EXPECT_REFUSED(reports, vekwbFir(fir, nullptr, w, 0, 4, nullptr), null, 1330);
  EXPECT_REFUSED(reports, vekwbFir(fir, w, w, 0, 4, nullptr), invalid, 1334);
  EXPECT_REFUSED(reports, vekwbFir(fir, w, w, 1, 4, nullptr), noFactor, 1338);
  EXPECT_TRUE(w.Untouched());
  // The refused init and the refused taps above must have left this filter working with its old
  // tap.
  EXPECT_EQ(vekwFir(fir, 7, 0, nullptr), 7);
}

TEST(ShortFir, AllocationFailures) {
  const std::vector<float> h = {0.5f, 0.25f};
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports("vekfirhw");
    Both both(h);
    if (fault.Strikes([&] { vekwFirInitMr(h.data(), 2, nullptr, 2, 0, 1, 0, &both.fir); })) {
      reports.Expect({{-4, "vekwFirInitMr", "Allocation failure", 371}});
    }
    EXPECT_EQ(both.fir.self == nullptr, fault.struck());
  });
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports("vekfirlw");
    Both both(h);
    std::vector<short> x = {100, 200};
    if (fault.Strikes([&] { vekwbFirl(&both.ts, &both.ds, x.data(), x.data(), 2, 0, nullptr); })) {
      reports.Expect({{-4, "vekwbFirl", "Allocation failure", 1092}});
      // A failed call must change neither x nor the delay line. The retry then gives 0.5 * 100 =
      // 50 and 0.5 * 200 + 0.25 * 100 = 125, just as a first call does.
      vekwbFirl(&both.ts, &both.ds, x.data(), x.data(), 2, 0, nullptr);
    }
    EXPECT_TRUE(Same(x, {50, 125}));
  });
  for (const bool set : {false, true}) {
    ForEachAllocationFault([&](AllocationFault& fault) {
      Both both(h);
      const bool failed = fault.Strikes([&] {
        set ? vekwFirlSetTaps(h.data(), &both.ts) : vekwFirlGetTaps(&both.ts, both.taps);
      });
      EXPECT_EQ(vekGetErrStatus(), failed ? -4 : 0);
      // A completed set leaves the mode at 1 and a completed in-place read at 0. On failure a set
      // ends at 0, while a read keeps the 1 it started with.
      EXPECT_EQ(both.ts.filterMode, set != failed);
    });
  }
}

}  // namespace
}  // namespace vek::test
