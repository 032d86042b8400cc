/*
 * Runs the floating-point FIR filters through their low-level interface, where the caller owns the
 * arrays of taps and delay line, and through their high-level one, where a single state record is
 * set up and freed. Pair feeds the same random signal to both and compares the outputs with
 * FirModel, then reads taps and delay line back. The other tests cover long shapes, lines longer
 * than the filter needs, arrays handed back to the caller, refused arguments and failing
 * allocations.
 */
#include <climits>

#include "fir/model.h"

namespace vek::test {
namespace {

// The functions that depend on one element type only.
template <class T>
struct Access {
  void (*initl)(const T*, int, FirTapState*);
  void (*initlMr)(const T*, int, int, int, int, int, FirTapState*);
  void (*initDlyl)(const FirTapState*, T*, FirDlyState*);
  void (*setTapsl)(const T*, FirTapState*);
  void (*getTapsl)(FirTapState*, T*);
  void (*setDlyll)(const FirTapState*, const T*, FirDlyState*);
  void (*getDlyll)(const FirTapState*, FirDlyState*, T*);
  void (*setTaps)(const T*, FirState*);
  void (*getTaps)(const FirState*, T*);
  void (*setDlyl)(const T*, FirState*);
  void (*getDlyl)(const FirState*, T*);
};

// The initialisers follow the field order. SetTaps and SetDlyl of the high level have the same
// type, as do GetTaps and GetDlyl, so the compiler would not notice a swap.
const Access<float> kFloat = {veksFirlInit,    veksFirlInitMr,  veksFirlInitDlyl, veksFirlSetTaps,
                              veksFirlGetTaps, veksFirlSetDlyl, veksFirlGetDlyl,  veksFirSetTaps,
                              veksFirGetTaps,  veksFirSetDlyl,  veksFirGetDlyl};
const Access<SCplx> kSCplx = {vekcFirlInit,    vekcFirlInitMr,  vekcFirlInitDlyl, vekcFirlSetTaps,
                              vekcFirlGetTaps, vekcFirlSetDlyl, vekcFirlGetDlyl,  vekcFirSetTaps,
                              vekcFirGetTaps,  vekcFirSetDlyl,  vekcFirGetDlyl};
const Access<double> kDouble = {vekdFirlInit,    vekdFirlInitMr,  vekdFirlInitDlyl, vekdFirlSetTaps,
                                vekdFirlGetTaps, vekdFirlSetDlyl, vekdFirlGetDlyl,  vekdFirSetTaps,
                                vekdFirGetTaps,  vekdFirSetDlyl,  vekdFirGetDlyl};
const Access<DCplx> kDCplx = {vekzFirlInit,    vekzFirlInitMr,  vekzFirlInitDlyl, vekzFirlSetTaps,
                              vekzFirlGetTaps, vekzFirlSetDlyl, vekzFirlGetDlyl,  vekzFirSetTaps,
                              vekzFirGetTaps,  vekzFirSetDlyl,  vekzFirGetDlyl};

// One combination of sample type S, tap type T and output type R. Delay lines hold samples and so
// go through the functions for S, while taps go through those for T.
template <class S, class T, class R>
struct Pair {
  const Access<S>& samples;
  const Access<T>& taps;
  R (*stepl)(FirTapState*, FirDlyState*, S);
  void (*blockl)(FirTapState*, FirDlyState*, const S*, R*, int);
  void (*init)(const T*, int, const S*, FirState*);
  void (*initMr)(const T*, int, const S*, int, int, int, int, FirState*);
  R (*step)(FirState*, S);
  void (*block)(FirState*, const S*, R*, int);

  void Check() const {
    for (const FirShape& shape : kFirShapes) {
      SCOPED_TRACE(shape);
      const std::vector h = Noise<T>(shape.tapsLen, 1);
      // The signal opens with the history that is loaded into the delay line; the kFirIters
      // iterations after it are the real input.
      const std::vector x = Noise<S>(shape.history() + kFirIters * shape.down, 2);
      const std::vector y = FirModel(shape, h, x);
      // The rounding error grows with the number of products summed, so the bound grows with the
      // number of taps.
      const double tolerance = 2 * shape.tapsLen * std::numeric_limits<Scalar<S>>::epsilon();
      EXPECT_TRUE(Near(LowLevel(shape, h, x), y, tolerance));
      EXPECT_TRUE(Near(HighLevel(shape, h, x), y, tolerance));
    }
  }

  // Single-rate filters take some of their blocks sample by sample.
  static bool Steps(const FirShape& s, int n) { return !s.multiRate() && (n == 2 || n == 7); }

  std::vector<R> LowLevel(FirShape s, const std::vector<T>& h, const std::vector<S>& x) const {
    // The parity of the tap count chooses the placement, so the shapes between them cover two
    // placements of the arrays.
    const Guarded<T> array(s.tapsLen, kPlacements[s.tapsLen % 2]), readTaps(s.tapsLen);
    const Guarded<S> line(s.lineLen(), kPlacements[s.tapsLen % 2]), readLine(s.history());
    FirTapState ts;
    FirDlyState ds;
    s.multiRate() ? taps.initlMr(array, s.tapsLen, s.up, s.upPhase, s.down, s.downPhase, &ts)
                  : taps.initl(array, s.tapsLen, &ts);
    // Setting up only records the array. The taps are written by the next call.
    EXPECT_TRUE(array.Untouched());
    taps.setTapsl(h.data(), &ts);
    samples.initDlyl(&ts, line, &ds);
    // A single-rate filter takes tapsLen - 1 earlier samples although its line has tapsLen places,
    // as the newest place belongs to the coming input.
    samples.setDlyll(&ts, Guarded<S>(Slice(x, 0, s.history())), &ds);
    const std::vector y = InBlocks<R>(s, x, [&](const S* src, R* dst, int n) {
      if (!Steps(s, n)) return blockl(&ts, &ds, src, dst, n);
      for (int i = 0; i < n; ++i) dst[i] = stepl(&ts, &ds, src[i]);
    });
    taps.getTapsl(&ts, readTaps);
    samples.getDlyll(&ts, &ds, readLine);
    EXPECT_TRUE(Same(readTaps, h));
    // The line is read back oldest sample first, the order of the signal, so it must equal the
    // signal's end.
    EXPECT_TRUE(Same(readLine, Last(x, s.history())));
    return y;
  }

  std::vector<R> HighLevel(FirShape s, const std::vector<T>& h, const std::vector<S>& x) const {
    const Guarded<T> readTaps(s.tapsLen);
    const Guarded<S> line(Slice(x, 0, s.history())), readLine(s.history());
    OwnedFir fir;
    if (s.multiRate()) {
      initMr(h.data(), s.tapsLen, line, s.up, s.upPhase, s.down, s.downPhase, &fir);
    } else {
      // Null taps and a null line mean zeros, so the first output is zero. That step also moves
      // x[0] into the line, which setDlyl has to replace before the comparison starts.
      init(nullptr, s.tapsLen, nullptr, &fir);
      EXPECT_EQ(step(&fir, x[0]), R{});
      taps.setTaps(h.data(), &fir);
      samples.setDlyl(line, &fir);
    }
    const std::vector y = InBlocks<R>(s, x, [&](const S* src, R* dst, int n) {
      if (!Steps(s, n)) return block(&fir, src, dst, n);
      for (int i = 0; i < n; ++i) dst[i] = step(&fir, src[i]);
    });
    taps.getTaps(&fir, readTaps);
    samples.getDlyl(&fir, readLine);
    EXPECT_TRUE(Same(readTaps, h));
    EXPECT_TRUE(Same(readLine, Last(x, s.history())));
    return y;
  }
};

// Naming the three types lets the calls below pass a braced list, from which the compiler could
// not deduce them.
template <class S, class T, class R>
void CheckPair(const Pair<S, T, R>& pair) {
  pair.Check();
}

TEST(FloatFir, SinglePrecisionPairs) {
  CheckPair<float, float, float>(
      {kFloat, kFloat, veksFirl, veksbFirl, veksFirInit, veksFirInitMr, veksFir, veksbFir});
  CheckPair<SCplx, SCplx, SCplx>(
      {kSCplx, kSCplx, vekcFirl, vekcbFirl, vekcFirInit, vekcFirInitMr, vekcFir, vekcbFir});
  CheckPair<float, SCplx, SCplx>(
      {kFloat, kSCplx, vekscFirl, vekscbFirl, vekscFirInit, vekscFirInitMr, vekscFir, vekscbFir});
  CheckPair<SCplx, float, SCplx>(
      {kSCplx, kFloat, vekcsFirl, vekcsbFirl, vekcsFirInit, vekcsFirInitMr, vekcsFir, vekcsbFir});
}

TEST(FloatFir, DoublePrecisionPairs) {
  CheckPair<double, double, double>(
      {kDouble, kDouble, vekdFirl, vekdbFirl, vekdFirInit, vekdFirInitMr, vekdFir, vekdbFir});
  CheckPair<DCplx, DCplx, DCplx>(
      {kDCplx, kDCplx, vekzFirl, vekzbFirl, vekzFirInit, vekzFirInitMr, vekzFir, vekzbFir});
  CheckPair<double, DCplx, DCplx>(
      {kDouble, kDCplx, vekdzFirl, vekdzbFirl, vekdzFirInit, vekdzFirInitMr, vekdzFir, vekdzbFir});
  CheckPair<DCplx, double, DCplx>(
      {kDCplx, kDouble, vekzdFirl, vekzdbFirl, vekzdFirInit, vekzdFirInitMr, vekzdFir, vekzdbFir});
}

// A low-level float filter over its own arrays. `spare` lengthens the line as LMS filters do.
struct LowFir {
  LowFir(FirShape s, const std::vector<float>& h, int spare = 0)
      : taps(h), line(s.lineLen() + spare) {
    // The two states refer to the arrays, which must outlive them. veksFirlInitDlyl leaves the
    // line out of filter mode, so it has to be followed by veksFirlSetDlyl; the taps can be used
    // straight after veksFirlInitMr.
    veksFirlInitMr(taps, s.tapsLen, s.up, s.upPhase, s.down, s.downPhase, &ts);
    veksFirlInitDlyl(&ts, line, &ds);
    // The state must know the longer line before it is set, because initialising derives the
    // length from the taps alone.
    ds.dlyLen += spare;
    veksFirlSetDlyl(&ts, nullptr, &ds);
  }
  Guarded<float> taps, line;
  FirTapState ts;
  FirDlyState ds;
};

TEST(FloatFir, OutFormsStoreTheResult) {
  const SCplx complexTap = {0, 1};
  const float realTap = 2;
  SCplx line, val;
  FirTapState complexTs, realTs;
  FirDlyState ds;
  vekcFirlInit(&complexTap, 1, &complexTs);
  veksFirlInit(&realTap, 1, &realTs);
  vekcFirlInitDlyl(&complexTs, &line, &ds);
  // The comma runs the call before `val` is read. The tap is i, and i * (3 + 4i) = -4 + 3i.
  EXPECT_EQ((vekcFirlOut(&complexTs, &ds, {3, 4}, &val), val), (SCplx{-4, 3}));
  // A filter of one tap needs no earlier sample, so the three calls can share one delay state.
  EXPECT_EQ((vekscFirlOut(&complexTs, &ds, 3, &val), val), (SCplx{0, 3}));
  EXPECT_EQ((vekcsFirlOut(&realTs, &ds, {3, 4}, &val), val), (SCplx{6, 8}));

  OwnedFir fir;
  vekcFirInit(&complexTap, 1, nullptr, &fir);
  EXPECT_EQ((vekcFirOut(&fir, {3, 4}, &val), val), (SCplx{-4, 3}));
  vekscFirInit(&complexTap, 1, nullptr, &fir);
  EXPECT_EQ((vekscFirOut(&fir, 3, &val), val), (SCplx{0, 3}));
  vekcsFirInit(&realTap, 1, nullptr, &fir);
  EXPECT_EQ((vekcsFirOut(&fir, {3, 4}, &val), val), (SCplx{6, 8}));
}

TEST(FloatFir, SingleSamplesWrapTheWindow) {
  const FirShape shape = {5};
  const std::vector h = Noise<float>(5), x = Noise<float>(4 + 300, 2);
  OwnedFir fir;
  veksFirInit(h.data(), 5, x.data(), &fir);
  std::vector y = Last(x, 300);
  // Each input is passed by value and then replaced by its output, so `y` serves as both.
  for (float& sample : y) sample = veksFir(&fir, sample);
  EXPECT_TRUE(Near(y, FirModel(shape, h, x), 1e-6));
}

TEST(FloatFir, MultiRateSumsInDouble) {
  // The output is -1e8 + 1 + 1e8 + 1 + 1 = 3. Floats near 1e8 are 8 apart, so a running sum in
  // single precision would lose the 1 next to -1e8 and give 2.
  const std::vector<float> h(5, 1), x = {1, 1, 1e8f, 1, -1e8f};
  LowFir low({5, 1, 0, 5, 4}, h);
  float y;
  veksbFirl(&low.ts, &low.ds, x.data(), &y, 1);
  EXPECT_EQ(y, 3);
}

// Long blocks, lines too long for the stack, and phases whose products pass 32 bits.
TEST(FloatFir, LargeShapes) {
  // In the last shape an output index up to 48002 is multiplied by 48001, which gives 2304144002,
  // more than a signed 32-bit integer holds.
  const std::pair<FirShape, int> cases[] = {{{6}, 1100},
                                            {{7, 3, 1, 2, 1}, 1100},
                                            {{4200}, 9},
                                            {{8300, 2, 1, 3, 0}, 3},
                                            {{50000, 48003, 0, 48001, 0}, 1}};
  // The bindings are copied to plain variables, and the lambda below captures the copy of the
  // count.
  for (const auto& [caseShape, caseIters] : cases) {
    const FirShape s = caseShape;
    const int iters = caseIters;
    SCOPED_TRACE(s);
    const std::vector h = Noise<float>(s.tapsLen);
    const std::vector x = Noise<float>(s.history() + iters * s.down, 2);
    const std::vector y = FirModel(s, h, x);
    // The input without its history, which veksFirlSetDlyl and veksFirInitMr take from the start
    // of `x`.
    const Guarded<float> src(Last(x, iters * s.down));
    for (const int failing : {0, INT_MAX}) {
      LowFir low(s, h);
      const Guarded<float> dst(iters * s.up);
      veksFirlSetDlyl(&low.ts, x.data(), &low.ds);
      AllocationFault fault(failing, true);
      fault.Strikes([&] { veksbFirl(&low.ts, &low.ds, src, dst, iters); });
      // One allocation is requested for the shapes with more than 4000 taps and none for the
      // others. The outputs must be right under both fault settings.
      EXPECT_EQ(fault.count(), s.tapsLen > 4000 ? 1 : 0);
      EXPECT_TRUE(Near(dst, y, 1e-4));
    }
    OwnedFir fir;
    const Guarded<float> dst(iters * s.up);
    veksFirInitMr(h.data(), s.tapsLen, x.data(), s.up, s.upPhase, s.down, s.downPhase, &fir);
    veksbFir(&fir, src, dst, iters);
    EXPECT_TRUE(Near(dst, y, 1e-4));
  }
}

TEST(FloatFir, LongerLinesAdvanceWhole) {
  const std::vector<float> x = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const int down : {1, 2}) {
    // The filter needs 2 places and the line has 5, all of which must move on with the input.
    LowFir low({2, 1, 0, down, 0}, {1, 10}, 3);
    std::vector<float> y(8 / down);
    veksbFirl(&low.ts, &low.ds, x.data(), y.data(), 8 / down);
    // Without decimation the second output is 2 + 10 * 1 = 12. With it the newest input is the
    // third, so 3 + 10 * 2 = 23.
    EXPECT_EQ(y[1], down == 1 ? 12 : 23);
    EXPECT_TRUE(Same(low.line, {8, 7, 6, 5, 4}));
    // The step reads the last block's newest sample from the line: 9 + 10 * 8 = 89.
    EXPECT_EQ(veksFirl(&low.ts, &low.ds, 9), 89);
    EXPECT_TRUE(Same(low.line, {9, 8, 7, 6, 5}));
  }
}

TEST(FloatFir, OwnArraysAreHandedBackAndTakenAgain) {
  LowFir low({5}, {1, 2, 3, 4, 5});
  ReportRecorder reports("vekfirl");
  float x = 1, y = 0;
  veksFirlSetDlyl(&low.ts, std::vector<float>{1, 2, 3, 4}.data(), &low.ds);
  // The filter keeps its line newest first. Passing its own array while it is in filter mode
  // changes nothing; a second reversal would undo the first.
  veksFirlSetDlyl(&low.ts, low.line, &low.ds);
  EXPECT_TRUE(Same(low.line, {4, 3, 2, 1, 0}));
  // Reading into the line's own array reverses it in place and takes it out of filter mode.
  // Reading again or filtering a block is then refused until veksFirlSetDlyl takes the array back.
  veksFirlGetDlyl(&low.ts, &low.ds, low.line);
  EXPECT_TRUE(Same(low.line, {1, 2, 3, 4, 0}));
  EXPECT_REFUSED(reports, veksFirlGetDlyl(&low.ts, &low.ds, low.line), "Not filter mode", 213);
  EXPECT_REFUSED(reports, veksbFirl(&low.ts, &low.ds, &x, &y, 1), "Not filter mode", 606);
  veksFirlSetDlyl(&low.ts, low.line, &low.ds);

  veksFirlGetTaps(&low.ts, low.taps);
  EXPECT_REFUSED(reports, veksFirlGetTaps(&low.ts, low.taps), "Not filter mode", 177);
  EXPECT_REFUSED(reports, veksbFirl(&low.ts, &low.ds, &x, &y, 1), "Not filter mode", 606);
  // Taps that were handed back stop the block function but not the single step: 5 * 1 + 4 * 2 + 3
  // * 3 + 2 * 4 + 1 * 5.
  EXPECT_EQ(veksFirl(&low.ts, &low.ds, 5), 5 + 8 + 9 + 8 + 5);
  // Null taps clear the filter's own array and put it in filter mode again.
  veksFirlSetTaps(nullptr, &low.ts);
  EXPECT_TRUE(Same(low.taps, std::vector<float>(5)));
  EXPECT_EQ(low.ts.filterMode, 1);
  // Initialising the line again keeps its contents, with the 5 from the last step in front, but
  // filter mode is off until the line is set.
  veksFirlInitDlyl(&low.ts, low.line, &low.ds);
  EXPECT_TRUE(Same(low.line, {5, 4, 3, 2, 1}));
  EXPECT_EQ(low.ds.filterMode, 0);
}

TEST(FloatFir, LowLevelRefusals) {
  // Ten taps at an upsampling factor of 3 need a line of 4, the length compared at the end.
  LowFir low({10, 3}, std::vector<float>(10, 1));
  FirTapState* ts = &low.ts;
  FirDlyState* ds = &low.ds;
  const Guarded<float> f(3);
  const DCplx z = {};
  SCplx val = {1, 1};
  const char* null = "Null buffer pointer";
  ReportRecorder reports("vekfirl");
  // Most calls break more than one rule, and the report names the one that is checked first:
  // pointers before lengths, lengths before phases and factors.
  EXPECT_REFUSED(reports, vekdFirlInit(nullptr, 0, ts), null, 117);
  EXPECT_REFUSED(reports, vekzFirlInitMr(&z, 0, 0, -1, 0, 0, ts), "Invalid array length", 133);
  // The negative phase is reported although the factor 0 is wrong as well.
  EXPECT_REFUSED(reports, veksFirlInitMr(f, 1, 0, 0, 1, -1, ts), "Invalid phase value", 129);
  // A phase equal to its factor is reported as a wrong factor, so phases run from 0 to factor - 1.
  EXPECT_REFUSED(reports, veksFirlInitMr(f, 1, 2, 2, 1, 0, ts), "Invalid factor value", 129);
  EXPECT_REFUSED(reports, veksFirlInitMr(f, 1, 1, 0, 2, 2, ts), "Invalid factor value", 129);
  EXPECT_REFUSED(reports, vekdFirlInitDlyl(ts, nullptr, ds), null, 151);
  EXPECT_REFUSED(reports, vekzFirlSetTaps(&z, nullptr), null, 165);
  EXPECT_REFUSED(reports, vekcFirlGetTaps(ts, nullptr), null, 179);
  EXPECT_REFUSED(reports, veksFirlSetDlyl(nullptr, f, ds), null, 195);
  EXPECT_REFUSED(reports, vekzFirlGetDlyl(ts, ds, nullptr), null, 219);
  EXPECT_REFUSED_WITH(z, reports, vekdzFirl(ts, nullptr, 1), null, 413);
  EXPECT_REFUSED_WITH(0, reports, veksFirl(ts, ds, 1), "MultiRate filter", 351);
  EXPECT_REFUSED(reports, vekscFirlOut(nullptr, ds, 1, nullptr), "val==0", 906);
  // The form with an output argument reports under the name of the returning function and stores
  // the zero that it returns.
  vekcsFirlOut(nullptr, ds, val, &val);
  reports.Expect({{-5, "vekcsFirl", null, 404}});
  EXPECT_EQ(val, SCplx{});
  EXPECT_REFUSED(reports, veksbFirl(ts, ds, nullptr, f, 0), null, 606);
  EXPECT_REFUSED(reports, veksbFirl(ts, ds, low.taps, f, 0), "Invalid array length", 606);
  EXPECT_TRUE(f.Untouched());
  EXPECT_TRUE(Same(low.line, std::vector<float>(4)));
  EXPECT_EQ(ts->tapsLen, 10);
}

TEST(FloatFir, HighLevelRefusals) {
  OwnedFir fir, unset;
  veksFirInitMr(nullptr, 10, nullptr, 3, 0, 2, 0, &fir);
  // A plain copy of a record does not count as set up, because `self` ties the record to its own
  // address. As a FirState it also has no destructor that would free the buffers twice.
  FirState copy = fir;
  const Guarded<float> f(6);
  const char *invalid = "Invalid value", *notSetUp = "Must have been initialized";
  ReportRecorder reports("vekfirh");
  EXPECT_REFUSED(reports, vekcsFirInit(f, 0, nullptr, nullptr), "Null state pointer", 179);
  EXPECT_REFUSED(reports, veksFirInit(f, 0, f, &fir), invalid, 176);
  // Factors of 0, and phases that are negative or equal to their factor, for each direction in
  // turn.
  for (const FirShape s :
       {FirShape{1, 0}, {1, 1, 0, 0}, {1, 2, 2}, {1, 2, -1}, {1, 1, 0, 2, 2}, {1, 1, 0, 2, -1}}) {
    EXPECT_REFUSED(reports, veksFirInitMr(f, 1, f, s.up, s.upPhase, s.down, s.downPhase, &fir),
                   invalid, 193);
  }
  EXPECT_REFUSED(reports, vekdFirSetTaps(nullptr, &unset), notSetUp, 214);
  EXPECT_REFUSED(reports, vekzFirGetTaps(&fir, nullptr), "Null buffer pointer", 227);
  EXPECT_REFUSED(reports, vekcFirSetDlyl(nullptr, nullptr), "Null state pointer", 239);
  EXPECT_REFUSED(reports, veksFirGetDlyl(&copy, f), notSetUp, 249);
  EXPECT_REFUSED_WITH(0, reports, vekdFir(&unset, 1), notSetUp, 403);
  EXPECT_REFUSED_WITH(0, reports, veksFir(&fir, 1), "MultiRate filter", 382);
  EXPECT_REFUSED(reports, vekcsFirOut(nullptr, {}, nullptr), "val==0", 418);
  EXPECT_REFUSED(reports, veksbFir(&fir, f, nullptr, 0), "Null buffer pointer", 448);
  EXPECT_REFUSED(reports, veksbFir(&fir, f, f, 0), invalid, 448);
  EXPECT_REFUSED(reports, vekFirFree(nullptr), "Null state pointer", 555);
  EXPECT_TRUE(f.Untouched());

  // The refused calls must have left the record as it was set up.
  EXPECT_EQ(fir.window, fir.buf);
  EXPECT_EQ(fir.workLen, 128);
  // With 10 taps, up 3 and down 2, output n uses branch n * 2 % 3, so the branches come in the
  // order 0, 2, 1 and have 4, 3 and 3 taps, as the first two columns show.
  const FirPhaseEntry table[] = {{0, 4, 1, 0}, {2, 3, 2, 7}, {1, 3, 3, 4}};
  EXPECT_EQ(std::memcmp(fir.phaseTable, table, sizeof table), 0);
  vekFirFree(&fir);
  EXPECT_REFUSED(reports, vekFirFree(&fir), notSetUp, 557);
}

TEST(FloatFir, FailedSetUpLeavesTheRecordUnset) {
  const Report failure = {-4, "vekdFirInitMr", "Allocation failure", 198};
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports("vekfirh");
    OwnedFir fir;
    // The record is valid before the second set-up, so a failure has to clear `self` rather than
    // leave the earlier filter in place.
    veksFirInit(nullptr, 3, nullptr, &fir);
    if (fault.Strikes([&] { vekdFirInitMr(nullptr, 9, nullptr, 2, 0, 3, 0, &fir); })) {
      reports.Expect({failure});
    }
    EXPECT_EQ(fir.self == nullptr, fault.struck());
  });
  // These sizes are reported as allocation failures without any allocation being tried.
  for (const FirShape s :
       {FirShape{1, 1 << 28}, {1, 1, 0, INT_MAX}, {INT_MAX}, {INT_MAX, 1, 0, 2}}) {
    ReportRecorder reports("vekfirh");
    OwnedFir fir;
    const auto init = [&] { vekdFirInitMr(nullptr, s.tapsLen, nullptr, s.up, 0, s.down, 0, &fir); };
    EXPECT_EQ(AllocationsIn(init), 0);
    reports.Expect({failure});
  }
}

}  // namespace
}  // namespace vek::test
