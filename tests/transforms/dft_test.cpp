/*
 * Checks the Fourier transforms of arbitrary length for float, double and 16-bit complex data.
 * Expected derives reference values from the definition; for 16 bits, IntegerSums and Rounded
 * together reproduce the integer method exactly, first the unscaled sums and then the narrowing.
 * Other tests follow the state a thread keeps between calls: an earlier error status, prepared
 * tables and the limits of their caches. The failure tests require that a refused call leaves its
 * output alone and that a repeated call succeeds after a failed allocation.
 */
#include <climits>

#include "transforms/reference.h"

namespace vek::test {
namespace {

constexpr char kFile[] = "vekdft";
constexpr VekStatus kNoMemory = VEK_STATUS_OUT_OF_MEMORY, kBacktrace = VEK_STATUS_BACKTRACE;
constexpr int kDirections[] = {VEK_FORWARD, VEK_INVERSE, VEK_INVERSE | VEK_UNSCALED,
                               VEK_FORWARD | VEK_UNSCALED};

template <class T>
std::vector<Exact> Expected(const std::vector<T>& x, int flags) {
  std::vector<Exact> y = ReferenceDft(ToExacts(x), flags & VEK_INVERSE ? 1 : -1);
  // Only an inverse without VEK_UNSCALED is divided by the length; on a forward transform that
  // flag changes nothing.
  if ((flags & VEK_INVERSE) && !(flags & VEK_UNSCALED)) {
    for (Exact& value : y) value /= static_cast<double>(x.size());
  }
  return y;
}

template <class T>
void CheckDft(void (*dft)(const T*, T*, int, int), double tolerance) {
  for (const int n : {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 18, 100, 169, 170, 256, 257, 384, 1000}) {
    const std::vector<T> x = Noise<T>(n, n);
    for (const int flags : kDirections) {
      const std::vector<Exact> expected = Expected(x, flags);
      ForEachLayout({n}, [&](int, Placement placement) {
        const Guarded<T> src(x, placement), dst(n, placement.Other());
        dft(src, dst, n, flags);
        EXPECT_LE(RelativeError(dst, expected), tolerance) << flags;
      });
    }
  }
}

TEST(Dft, EveryMethodFollowsTheDefinition) {
  OnFreshThread([] {
    // The tolerances are about 3.4 epsilons of float and 9 of double, the same for every length.
    CheckDft(vekcDft, 4e-7);
    CheckDft(vekzDft, 2e-15);
  });
}

TEST(Dft, OnlyPowersOfTwoHeedTheOrderFlags) {
  OnFreshThread([] {
    const std::vector<DCplx> eight = Noise<DCplx>(8), six = Noise<DCplx>(6);
    std::vector<DCplx> y(8);
    vekzDft(eight.data(), y.data(), 8, VEK_FORWARD | VEK_OUTPUT_REVERSED);
    EXPECT_LE(RelativeError(y, InReversedOrder(Expected(eight, VEK_FORWARD))), 1e-15);
    // Six is not a power of two, so the expected values are in natural order although both order
    // flags are set.
    vekzDft(six.data(), y.data(), 6, VEK_FORWARD | VEK_OUTPUT_REVERSED | VEK_INPUT_REVERSED);
    EXPECT_LE(RelativeError(y, Expected(six, VEK_FORWARD)), 1e-15);
  });
}

TEST(Dft, EarlierStatusIsReportedButCostsNoResult) {
  OnFreshThread([] {
    ReportRecorder reports(kFile);
    const std::vector<SCplx> x = Noise<SCplx>(170);
    std::vector<SCplx> y(170);
    // The status is set before any transform runs. Each of the first four calls then adds one
    // backtrace report, and the last adds three, one for each inner transform.
    vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
    vekcDft(x.data(), y.data(), 4, VEK_FORWARD);
    vekzDft(nullptr, nullptr, 4, VEK_Init);
    vekzDft(nullptr, nullptr, 170, VEK_Init);
    vekvDft(nullptr, nullptr, 6, VEK_Init | VEK_FLOAT_CORE, 0, nullptr);
    vekcDft(x.data(), y.data(), 170, VEK_FORWARD);
    // The backtraces must not replace the status that was there first.
    EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_LENGTH);
    reports.Expect({{kBacktrace, "vekcDft", "out vekcFftNip calc. FFT", 488},
                    {kBacktrace, "vekzDft", "out vekzFftNip VEK_Init", 1052},
                    {kBacktrace, "vekzDft", "out vekzFft Init", 1212},
                    {kBacktrace, "vekvDft", "out vekcDft VEK_Init", 1405},
                    {kBacktrace, "vekcDft", "out vekcFft Forw 1", 683},
                    {kBacktrace, "vekcDft", "out vekcFft Forw 2", 685},
                    {kBacktrace, "vekcDft", "out vekcFft Inv", 688}});
    EXPECT_LE(RelativeError(y, Expected(x, VEK_FORWARD)), 4e-7);
  });
}

TEST(Dft, InitPreparesAndReleaseLeavesTheTwiddleTable) {
  for (const int n : {12, 200, 256}) {
    OnFreshThread([=] {
      std::vector<SCplx> x(n), y(n);
      std::vector<WCplx> v(n), w(n);
      vekGetErrStatus();  // Creates the thread's context.
      const long before = LiveBlocks();
      vekcDft(nullptr, nullptr, n, VEK_Init);
      // After VEK_Init a transform of the same length finds all it needs, even in the other
      // direction.
      EXPECT_EQ(AllocationsIn([&] { vekcDft(x.data(), y.data(), n, VEK_INVERSE); }), 0);
      vekcDft(nullptr, nullptr, 0, VEK_RELEASE_TABLES | VEK_Init);
      vekzDft(nullptr, nullptr, n, VEK_Init);
      vekzDft(nullptr, nullptr, 0, VEK_RELEASE_TABLES);
      // For 12 and 200 two blocks outlive both releases, for 256 none. The tables are then freed
      // explicitly, so that the 16-bit part can be held to the starting count.
      EXPECT_EQ(LiveBlocks() - before, n == 256 ? 0 : 2);
      vekzFreeTwdTbls();

      // Scale mode 6 sets two bits that exclude each other in a real transform. Preparation and
      // release do not look at it.
      vekvDft(nullptr, nullptr, n, VEK_Init, 6, nullptr);
      EXPECT_EQ(AllocationsIn([&] { vekvDft(v.data(), w.data(), n, VEK_INVERSE, 0, nullptr); }), 0);
      vekvDft(nullptr, nullptr, 0, VEK_RELEASE_TABLES, 6, nullptr);
      EXPECT_EQ(LiveBlocks(), before);
    });
  }
}

TEST(Dft, FullTableCache) {
  OnFreshThread([] {
    ReportRecorder reports(kFile);
    // These 32 lengths fill the cache, so the table for 33 is refused and the failure passes
    // through vekcDft up to vekvDft.
    for (int n = 1; n <= 32; ++n) vekcGetDftTwdTbl(n);
    const std::vector<WCplx> x(33, {3, 0});
    const Guarded<WCplx> y(33);
    int factor = 77;
    vekvDft(x.data(), y, 33, VEK_FORWARD | VEK_FLOAT_CORE, VEK_AUTO_SCALE, &factor);
    reports.Expect({{kNoMemory, "vekcGetDftTwdTbl", "Full Table", 226, "vektwd"},
                    {kNoMemory, "vekcDft", "No working memory", 507},
                    {kBacktrace, "vekvDft", "out vekcDft calc. DFT", 1411}});
    EXPECT_TRUE(y.Untouched());
    // A failed call must not store a factor, even with VEK_AUTO_SCALE.
    EXPECT_EQ(factor, 77);

    // The 33rd length of the integer method empties both caches.
    for (int n = 34; n < 66; ++n) vekvDft(nullptr, nullptr, n, VEK_Init, 0, nullptr);
    // Lengths 34 to 65 are 32 entries, so this one makes room by clearing. The first output is the
    // sum of 33 inputs of 3, hence 99, and the float table refused above can now be built.
    vekvDft(x.data(), y, 33, VEK_FORWARD, VEK_WRAP, nullptr);
    EXPECT_EQ(y[0], (WCplx{99, 0}));
    EXPECT_NE(vekcGetDftTwdTbl(33), nullptr);
  });
}

// A call either gives its usual result or leaves the status of exhausted memory.
template <class T, class Call>
void CheckAllocationFaults(int n, Call call) {
  const std::vector<T> x = Noise<T>(n, 1, 100);
  std::vector<T> usual(n);
  // The usual result comes from a thread of its own, so its tables cannot spare the calls below an
  // allocation.
  OnFreshThread([&] { call(x.data(), usual.data(), n, VEK_INVERSE); });
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports;
    const Guarded<T> y(n);
    // Whether the fault struck is not asked, because a call may survive a failed allocation. The
    // reports decide which outcome to expect.
    fault.Strikes([&] { call(x.data(), y, n, VEK_INVERSE); });
    const VekStatus status = vekGetErrStatus();
    const std::vector<VekStatus> made = reports.Discard();
    if (made.empty()) {
      EXPECT_TRUE(Same(y, usual));
    } else {
      EXPECT_EQ(status, kNoMemory);
      // Float and double calls with more than two reports may already have written to the output;
      // every other failure has to leave it untouched.
      const bool failedInsideChirpZ = !std::integral<Scalar<T>> && made.size() > 2;
      EXPECT_TRUE(y.Untouched() || failedInsideChirpZ);
    }
    call(x.data(), y, n, VEK_INVERSE);
    EXPECT_TRUE(Same(y, usual));
  });
}

TEST(Dft, FailingAllocation) {
  for (const int n : {12, 170}) {
    CheckAllocationFaults<SCplx>(n, vekcDft);
    CheckAllocationFaults<DCplx>(n, vekzDft);
    // Adapts vekvDft to the four arguments that the check passes.
    CheckAllocationFaults<WCplx>(n, [](const WCplx* src, WCplx* dst, int length, int flags) {
      vekvDft(src, dst, length, flags, VEK_SATURATE, nullptr);
    });
  }
}

TEST(Dft, Refusals) {
  OnFreshThread([] {
    ReportRecorder reports(kFile);
    const Guarded<SCplx> c(3);
    const Guarded<DCplx> z(3);
    const Guarded<WCplx> v(3);
    // Calls with several bad arguments fix the order of the checks: here the length is reported
    // although the source is null as well.
    EXPECT_REFUSED(reports, vekcDft(nullptr, nullptr, 0, VEK_Init), "length<=0", 474);
    EXPECT_REFUSED(reports, vekcDft(nullptr, nullptr, 3, 0), "src==0", 476);
    EXPECT_REFUSED(reports, vekzDft(z, nullptr, 3, 0), "dst==0", 1043);
    EXPECT_REFUSED(reports, vekcDft(c, c, 3, 3), "(flags & 1) && (flags & 2)", 477);
    EXPECT_REFUSED(reports, vekzDft(z, z, 3, 0), "(flags & 1)==0 && (flags & 2)==0", 1044);
    EXPECT_REFUSED(reports, vekvDft(v, v, -1, 0x6000, 0, nullptr), "length<=0", 1318);
    EXPECT_REFUSED(reports, vekvDft(nullptr, v, 3, 0x6004, 0, nullptr),
                   "(flags & 8192) && (flags & 16384)", 1319);
    EXPECT_REFUSED(reports, vekvDft(v, nullptr, 3, 0, 6, nullptr), "dst==0", 1321);
    EXPECT_REFUSED(reports, vekvDft(v, v, 3, 3, 6, nullptr), "(flags & 1) && (flags & 2)", 1322);
    EXPECT_REFUSED(reports, vekvDft(v, v, 3, 1, 7, nullptr),
                   "(ScaleMode & 0x0002) && (ScaleMode & 0x0004)", 1323);
    // Mode 4 stores the factor it finds, so it needs a pointer, even for a single point.
    EXPECT_REFUSED(reports, vekvDft(v, v, 1, 1, 4, nullptr), "ScaleFactor==0", 1323);

    // Such lengths must be refused before any memory is taken, so no allocation may be counted.
    EXPECT_EQ(AllocationsIn([&] {
                vekcDft(c, c, (1 << 26) + 1, VEK_FORWARD);
                vekzDft(z, z, INT_MAX, VEK_Init);
                vekvDft(v, v, INT_MAX, VEK_FORWARD, 0, nullptr);
                vekvDft(v, v, 1 << 30, VEK_FORWARD | VEK_INTEGER_CORE, 0, nullptr);
              }),
              0);
    reports.Expect({{kNoMemory, "vekcDft", "No working memory", 653},
                    {kNoMemory, "vekzDft", "No working memory", 1215},
                    {kNoMemory, "vekvDft", "No working memory", 1430},
                    {kNoMemory, "vekvDft", "No working memory", 1430}});
    EXPECT_TRUE(c.Untouched() && z.Untouched() && v.Untouched());
  });
}

// ---- 16 bits ----

// The integer method's results before scaling: Q14 roots, and each term rounded to 1/128.
std::vector<Exact> IntegerSums(const std::vector<WCplx>& x, int flags) {
  const int n = static_cast<int>(x.size());
  const auto each = [](Exact z, auto f) { return Exact(f(z.real()), f(z.imag())); };
  std::vector<Exact> roots(n), sums(n);
  for (int j = 0; j < n; ++j) {
    const double angle = (flags & VEK_INVERSE ? 2 : -2) * std::numbers::pi * j / n;
    roots[j] = each(std::polar(16384.0, angle), [](double part) { return std::round(part); });
  }
  // The flags must be VEK_INVERSE and nothing else; a further bit, such as VEK_UNSCALED, leaves
  // the sum undivided.
  const int divisor = flags == VEK_INVERSE ? n : 1;
  for (int k = 0; k < n; ++k) {
    for (int j = 0; j < n; ++j) {
      // Each product has 14 fraction bits and keeps 7 of them. Rounding every term before adding
      // is what makes the sum agree bit for bit; rounding the total once would differ.
      sums[k] += each(ToExact(x[j]) * roots[j * k % n],
                      [](double part) { return std::floor(part / 128 + 0.5); });
    }
    // The division works on whole units of 1/128 and drops the remainder towards zero: 200 units
    // over 3 points give 66, and -200 give -66.
    sums[k] = each(sums[k], [=](double part) { return std::trunc(part / divisor); }) / 128.0;
  }
  return sums;
}

std::vector<WCplx> Rounded(const std::vector<Exact>& sums, int factor, bool saturate) {
  // The sums are multiples of 2^-7, so from factor -7 downwards the scaled value is whole and
  // there is nothing to round. Otherwise half a unit sends ties upwards: 2.5 becomes 3 and -2.5
  // becomes -2.
  const double half = factor > -7 ? std::ldexp(0.5, factor) : 0;
  std::vector<WCplx> result;
  for (const Exact& z : sums) {
    result.push_back(
        {Narrowed(z.real() + half, factor, saturate), Narrowed(z.imag() + half, factor, saturate)});
  }
  return result;
}

TEST(ShortDft, IntegerMethodIsExactInEveryMode) {
  // The field applied is the factor that takes effect. Modes 2 and 3 use the one passed in, while
  // 0, 1, 5 and 8 | 3 act as if it were 0. Of these modes only 1 and 3 saturate; the others wrap.
  const struct {
    VekScaleMode mode;
    int factor, applied;
  } cases[] = {
      {0, 3, 0},   {1, 3, 0},     {2, 3, 3}, {3, 1, 1},     {2, -2, -2},          {3, -7, -7},
      {2, -9, -9}, {3, -24, -24}, {5, 3, 0}, {8 | 3, 3, 0}, {3, INT_MIN, INT_MIN}};
  OnFreshThread([&] {
    int turn = 0;
    for (const int n : {2, 3, 6, 7, 8, 9, 18, 128, 131}) {
      const std::vector<WCplx> x = Noise<WCplx>(n, n);
      for (int flags : kDirections) {
        const std::vector<Exact> sums = IntegerSums(x, flags);
        // Above 128 points the integer method has to be asked for. The bit is added only after
        // IntegerSums has run, which would otherwise miss the plain inverse and skip its division.
        if (n > 128) flags |= VEK_INTEGER_CORE;
        const Placement placement = kPlacements[turn++ % std::size(kPlacements)];
        const Guarded<WCplx> src(x, placement), dst(n, placement.Other());
        for (const auto& c : cases) {
          int factor = c.factor;
          vekvDft(src, dst, n, flags, c.mode, &factor);
          EXPECT_TRUE(Same(dst, Rounded(sums, c.applied, c.mode == 1 || c.mode == 3))) << c.mode;
          EXPECT_EQ(factor, c.factor);
        }
        // Saturating and wrapping agree as soon as nothing overflows, so the loop finds the
        // smallest factor, from 0 upwards, that fits every part.
        int least = 0, factor = -1;
        while (Rounded(sums, least, true) != Rounded(sums, least, false)) ++least;
        vekvDft(src, dst, n, flags, VEK_AUTO_SCALE, &factor);
        EXPECT_EQ(factor, least);
        EXPECT_TRUE(Same(dst, Rounded(sums, least, true)));
      }
    }
  });
}

TEST(ShortDft, EdgesOfTheScaleModes) {
  // The first output is the sum of the inputs. A single point is shifted without rounding: -7 with
  // factor 1 gives -4. The sum 38400 of 128 points wraps to -27136, whereas 129 points take the
  // float method, which clamps 38700 to 32767 even in mode 0. That method drops fractions under a
  // factor: 90003 / 4 gives 22500.
  const struct {
    std::vector<WCplx> x;
    int core;
    VekScaleMode mode;
    int factor;
    WCplx first;
    int factorAfter;
  } cases[] = {
      {{{-7, 20000}}, 0, 3, 1, {-4, 10000}, 1},
      {{{-7, 20000}}, VEK_FLOAT_CORE, 3, -1, {-14, 32767}, -1},
      {{{-7, 20000}}, 0, 5, 1, {-7, 20000}, 0},
      {{{-16384, 16384}, {-16384, 16383}}, 0, 4, 9, {-32768, 32767}, 0},
      {{{32767, 1}, {32767, 0}, {1, 0}}, 0, 4, 9, {16384, 0}, 2},  // 32767.5 would round up.
      {{{-5, 5}, {0, 0}}, 0, 2, INT_MAX, {-1, 0}, INT_MAX},
      {std::vector(128, WCplx{300, -1}), 0, 0, 0, {-27136, -128}, 0},
      {std::vector(129, WCplx{300, -1}), 0, 0, 0, {32767, -129}, 0},
      {std::vector(3, WCplx{30001, -1}), VEK_FLOAT_CORE, 2, 2, {22500, 0}, 2},
      {std::vector(4, WCplx{30001, -1}), VEK_FLOAT_CORE, 4, 9, {30001, -1}, 2},
  };
  OnFreshThread([&] {
    for (const auto& c : cases) {
      const int n = static_cast<int>(c.x.size());
      const Guarded<WCplx> dst(n);
      int factor = c.factor;
      vekvDft(Guarded(c.x), dst, n, VEK_FORWARD | c.core, c.mode, &factor);
      EXPECT_EQ(dst[0], c.first) << "case " << &c - cases;
      EXPECT_EQ(factor, c.factorAfter) << "case " << &c - cases;
    }
  });
}

TEST(ShortDft, FloatMethodRoundsToNearestDespiteAnEarlierStatus) {
  OnFreshThread([] {
    // All lengths lie above 128, so the float method is chosen without a core flag.
    for (const int n : {130, 200, 256}) {
      const std::vector<WCplx> x = Noise<WCplx>(n, n, 500);
      for (const int flags : kDirections) {
        const Guarded<WCplx> src(x), dst(n);
        vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
        vekvDft(src, dst, n, flags, VEK_SATURATE, nullptr);
        // Each part may be off by 0.5, which puts a complex value up to 0.707 away; the rest
        // allows for float errors.
        EXPECT_TRUE(Near(dst, Expected(x, flags), 0.72));
      }
    }
  });
}

}  // namespace
}  // namespace vek::test
