/*
 * Tests the float and double FFTs in complex, split, real and two-signal forms, and the products
 * of packed spectra. An out-of-place result is first held against a reference DFT within
 * kMaxError. Other forms are then compared with that result without a tolerance, so a fault shows
 * as lost accuracy or as a difference between forms. ComplexFfts and RealFfts each gather the
 * functions of one precision in a table, which lets the same checks run for both. The remaining
 * tests cover refusals, the life of the tables and failed allocations.
 */
#include <climits>
#include <span>

#include "transforms/reference.h"

namespace vek::test {
namespace {

// From single leaves through whole tiles to two levels of depth-first passes.
constexpr std::initializer_list<int> kOrders = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// Short transforms meet every placement, long ones the two that touch a guard page.
void ForEachOrder(const std::function<void(int order, std::span<const Placement>)>& test) {
  for (const int order : kOrders) {
    SCOPED_TRACE(testing::Message() << "order " << order);
    test(order, std::span(kPlacements).first(order <= 8 ? std::size(kPlacements) : 2));
  }
}

// About 1.7 times the machine epsilon of float and 2.3 times that of double, so an extra rounding
// step in a transform can be enough to fail.
template <class R>
constexpr double kMaxError = std::same_as<R, float> ? 2e-7 : 5e-16;

constexpr int kDirections[] = {VEK_FORWARD, VEK_FORWARD | VEK_UNSCALED, VEK_INVERSE,
                               VEK_INVERSE | VEK_UNSCALED};

// What a transform with these flags gives, from the forward transform of the same input.
std::vector<Exact> InDirection(std::vector<Exact> forward, int flags) {
  // The inverse differs from the forward transform in the sign of the exponent, so its value k is
  // the forward bin n - k: a, b, c, d becomes a, d, c, b. Bin 0 stays in place, which is why the
  // reversal starts at begin() + 1 and the vector must not be empty. A forward result is never
  // scaled, whatever VEK_UNSCALED says.
  if (flags & VEK_FORWARD) return forward;
  std::reverse(forward.begin() + 1, forward.end());
  if (!(flags & VEK_UNSCALED)) {
    for (Exact& z : forward) z /= static_cast<double>(forward.size());
  }
  return forward;
}

template <class T, class R = Scalar<T>>
struct ComplexFfts {
  void (*fft)(T*, int, int);
  void (*nip)(const T*, T*, int, int);
  void (*split)(R*, R*, int, int);
  void (*splitNip)(const R*, const R*, R*, R*, int, int);

  static std::vector<R> Parts(const std::vector<T>& values, R T::*part) {
    std::vector<R> parts;
    for (const T& z : values) parts.push_back(z.*part);
    return parts;
  }

  void ExpectFromAllForms(const std::vector<T>& x, const std::vector<T>& y, int order, int flags,
                          Placement at) const {
    SCOPED_TRACE(testing::Message() << "flags " << flags);
    const Guarded<T> in(x, at), out(1 << order, at.Other());
    // The out-of-place call has to come first, because fft overwrites in. The split calls below
    // keep the same order.
    nip(in, out, order, flags);
    fft(in, order, flags);
    EXPECT_TRUE(Same(out, y));
    EXPECT_TRUE(Same(in, y));

    const Guarded<R> re(Parts(x, &T::re), at), im(Parts(x, &T::im), at.Other());
    const Guarded<R> reOut(1 << order, at.Other()), imOut(1 << order, at);
    splitNip(re, im, reOut, imOut, order, flags);
    split(re, im, order, flags);
    EXPECT_TRUE(Same(reOut, Parts(y, &T::re)) && Same(re, reOut));
    EXPECT_TRUE(Same(imOut, Parts(y, &T::im)) && Same(im, imOut));
  }

  void Check(int order, std::span<const Placement> placements) const {
    const std::vector x = Noise<T>(1 << order);
    const std::vector spectrum = ReferenceDft(ToExacts(x));
    std::vector<T> y(x.size());
    for (const int flags : kDirections) {
      // This y, made in natural order from plain vectors, becomes the yardstick for the other
      // forms once it has passed against the definition.
      nip(x.data(), y.data(), order, flags | VEK_NATURAL_ORDER);
      EXPECT_LE(RelativeError(y, InDirection(spectrum, flags)), kMaxError<R>) << flags;
      // Unscaled transforms get the accuracy check alone. The comparison of forms and the reversed
      // orders run for the other two flag sets.
      if (flags & VEK_UNSCALED) continue;
      for (const Placement at : placements) ExpectFromAllForms(x, y, order, flags, at);
      // The value of the flag serves as an index: an inverse takes placement 0 and a forward
      // transform the one at VEK_FORWARD. Both have to lie within the two placements that
      // ForEachOrder passes for long orders.
      const Placement at = placements[flags & VEK_FORWARD];
      ExpectFromAllForms(InReversedOrder(x), y, order, flags | VEK_INPUT_REVERSED, at);
      ExpectFromAllForms(x, InReversedOrder(y), order, flags | VEK_OUTPUT_REVERSED, at);
    }
  }
};

const ComplexFfts<SCplx> kSingle = {vekcFft, vekcFftNip, vekcrFft, vekcrFftNip};
const ComplexFfts<DCplx> kDouble = {vekzFft, vekzFftNip, vekzrFft, vekzrFftNip};

TEST(Fft, ComplexFormsMatchTheDefinitionAndEachOther) {
  ForEachOrder([](int order, std::span<const Placement> placements) {
    kSingle.Check(order, placements);
    kDouble.Check(order, placements);
  });
}

// The double transform, whose passes are the same at every size, is exact enough to judge by.
TEST(Fft, LongTransformsStayAccurate) {
  OnFreshThread([] {
    constexpr int kOrder = 18;
    std::vector x = Noise<SCplx>(1 << kOrder);
    std::vector<DCplx> wide;
    // Every float converts to double exactly, so both transforms start from the same signal.
    for (const SCplx z : x) wide.push_back({z.re, z.im});
    // Taken before the transforms overwrite their input. The double round trip is compared with
    // it, which shows that wide is accurate enough to judge the float result.
    const std::vector original = ToExacts(x);
    vekcFft(x.data(), kOrder, VEK_FORWARD);
    vekzFft(wide.data(), kOrder, VEK_FORWARD);
    EXPECT_LE(RelativeError(x, ToExacts(wide)), kMaxError<float>);
    vekzFft(wide.data(), kOrder, VEK_INVERSE);
    EXPECT_LE(RelativeError(wide, original), kMaxError<double>);
  });
}

enum Layout { kPack, kPerm, kCcs };

// For four points with bins r0, z1, r2 and the mirror of z1, kPack gives r0, re1, im1, r2. kPerm
// puts r2 second: r0, r2, re1, im1. kCcs keeps the zero imaginary parts: r0, 0, re1, im1, r2, 0.
std::vector<Exact> InLayout(const std::vector<Exact>& spectrum, Layout layout) {
  const Index half = std::ssize(spectrum) / 2;
  std::vector<Exact> values = {spectrum[0].real()};
  if (layout == kCcs) values.push_back(0);
  // A single point has no separate bin N/2, so the result is r0, followed by a zero in kCcs.
  if (half == 0) return values;
  for (Index k = 1; k < half; ++k) {
    values.insert(values.end(), {spectrum[k].real(), spectrum[k].imag()});
  }
  values.insert(layout == kPerm ? values.begin() + 1 : values.end(), spectrum[half].real());
  if (layout == kCcs) values.push_back(0);
  return values;
}

template <class R>
struct RealFfts {
  struct Forms {
    void (*inPlace)(R*, int, int);
    void (*nip)(const R*, R*, int, int);

    void Check(const std::vector<R>& x, const std::vector<Exact>& y, int order, int flags,
               Placement at) const {
      const Guarded<R> in(x, at), out(std::ssize(y), at.Other());
      nip(in, out, order, flags);
      EXPECT_LE(RelativeError(out, y), kMaxError<R>) << flags;
      // The in-place array has to fit the longer side: a CCS spectrum has two more values than its
      // signal, whichever of them is the input. The comparison then covers the output's length and
      // ignores what is left of a longer input.
      const Guarded<R> both(std::max(in.size(), out.size()), at);
      std::copy(in.begin(), in.end(), both.begin());
      inPlace(both, order, flags);
      EXPECT_TRUE(Same(out, std::vector(both.begin(), both.begin() + out.size()))) << flags;
    }
  };
  struct PairForms {
    void (*inPlace)(R*, R*, int, int);
    void (*nip)(const R*, R*, const R*, R*, int, int);

    void Check(const Forms& single, int flags) const {
      // Ten values hold eight samples or their CCS spectrum. xOut and xExpected both start as
      // copies of x, so when the output is the shorter side, the comparison also shows that the
      // two values after it stay as they were.
      std::vector x = Noise<R>(10, 1), y = Noise<R>(10, 2), xOut = x, yOut = y;
      std::vector xExpected = x, yExpected = y;
      single.inPlace(xExpected.data(), 3, flags);
      single.inPlace(yExpected.data(), 3, flags);
      // The arguments go source, destination, source, destination. This call has to come before
      // the in-place one, which overwrites x and y.
      nip(x.data(), xOut.data(), y.data(), yOut.data(), 3, flags);
      inPlace(x.data(), y.data(), 3, flags);
      EXPECT_TRUE(Same(x, xExpected) && Same(xOut, xExpected));
      EXPECT_TRUE(Same(y, yExpected) && Same(yOut, yExpected));
    }
  };
  struct Products {
    void (*mpy2)(const R*, R*, int);
    void (*mpy3)(const R*, const R*, R*, int);
  };

  // The tables below fill these fields by position, and all four Forms have the same type.
  // Reordering them here without changing the tables would still compile but pair functions with
  // the wrong checks.
  Forms realFftl, ccsFftl, realFft, ccsFft;
  PairForms real2, ccs2;
  // Indexed by Layout, so the kPack pair has to come first and the kPerm pair second.
  Products products[2];

  static std::vector<R> Rounded(const std::vector<Exact>& values) {
    std::vector<R> result;
    for (const Exact z : values) result.push_back(FromExact<R>(z));
    return result;
  }

  void Check(int order, std::span<const Placement> placements) const {
    const std::vector x = Noise<R>(1 << order);
    const std::vector spectrum = ReferenceDft(ToExacts(x));
    // Transforming twice gives the signal backward, times its length.
    std::vector<Exact> twice = InDirection(ToExacts(x), VEK_INVERSE | VEK_UNSCALED);
    // InDirection turns this into each expected signal: VEK_INVERSE restores the order and divides
    // by the length, which leaves x itself, and the unscaled inverse leaves x times its length.
    for (Exact& z : twice) z *= 1 << order;

    int turn = 0;
    for (const Layout layout : {kPack, kPerm, kCcs}) {
      std::vector packed = Rounded(InLayout(spectrum, layout));
      // The imaginary parts of bins 0 and N/2 are not to be read. A NaN there would spread into
      // the output and fail the comparison.
      if (layout == kCcs) packed[1] = packed.back() = kNan<R>;
      // kCcs gets the Perm flag as well, and the CCS functions are still expected to use their own
      // layout.
      const int out = layout == kPack ? VEK_OUT_RCPACK : VEK_OUT_RCPERM;
      const int in = layout == kPack ? VEK_IN_RCPACK : VEK_IN_RCPERM;
      for (const int flags : kDirections) {
        const Placement at = placements[turn++ % placements.size()];
        (layout == kCcs ? realFft : realFftl)
            .Check(x, InLayout(InDirection(spectrum, flags), layout), order, flags | out, at);
        (layout == kCcs ? ccsFft : ccsFftl)
            .Check(packed, InDirection(twice, flags), order, flags | in, at);
      }
    }
  }

  void CheckProducts(int order, Placement at) const {
    const std::vector a = ToExacts(Noise<DCplx>(1 << order, 1));
    std::vector b = ToExacts(Noise<DCplx>(1 << order, 2)), product = a;
    // A packed layout has room for just the real part of bins 0 and N/2. With the imaginary part
    // of b zero there, the real part of the product is the product of the two real parts, which is
    // all the function can compute.
    for (const Index k : {0, (1 << order) / 2}) b[k].imag(0);
    for (int k = 0; k < 1 << order; ++k) product[k] *= b[k];
    for (const Layout layout : {kPack, kPerm}) {
      const Guarded<R> srcA(Rounded(InLayout(a, layout)), at), dst(1 << order, at);
      const Guarded<R> srcB(Rounded(InLayout(b, layout)), at.Other());
      // The two-operand form writes over srcA, so the three-operand form has to read it first.
      products[layout].mpy3(srcA, srcB, dst, order);
      products[layout].mpy2(srcB, srcA, order);
      EXPECT_TRUE(Near(dst, InLayout(product, layout), 2 * kMaxError<R>));
      EXPECT_TRUE(Same(srcA, dst));
    }
  }
};

const RealFfts<float> kRealSingle = {
    {veksRealFftl, veksRealFftlNip},
    {veksCcsFftl, veksCcsFftlNip},
    {veksRealFft, veksRealFftNip},
    {veksCcsFft, veksCcsFftNip},
    {veksReal2Fft, veksReal2FftNip},
    {veksCcs2Fft, veksCcs2FftNip},
    {{veksMpyRCPack2, veksMpyRCPack3}, {veksMpyRCPerm2, veksMpyRCPerm3}}};
const RealFfts<double> kRealDouble = {
    {vekdRealFftl, vekdRealFftlNip},
    {vekdCcsFftl, vekdCcsFftlNip},
    {vekdRealFft, vekdRealFftNip},
    {vekdCcsFft, vekdCcsFftNip},
    {vekdReal2Fft, vekdReal2FftNip},
    {vekdCcs2Fft, vekdCcs2FftNip},
    {{vekdMpyRCPack2, vekdMpyRCPack3}, {vekdMpyRCPerm2, vekdMpyRCPerm3}}};

TEST(Fft, RealFormsMatchTheDefinitionInEveryLayout) {
  ForEachOrder([](int order, std::span<const Placement> placements) {
    kRealSingle.Check(order, placements);
    kRealDouble.Check(order, placements);
  });
}

TEST(Fft, TwoSignalFormsTransformEach) {
  kRealSingle.real2.Check(kRealSingle.realFft, VEK_FORWARD);
  kRealSingle.ccs2.Check(kRealSingle.ccsFft, VEK_INVERSE);
  kRealDouble.real2.Check(kRealDouble.realFft, VEK_FORWARD);
  kRealDouble.ccs2.Check(kRealDouble.ccsFft, VEK_INVERSE);
}

TEST(Fft, TwoSignalFormsAddABacktrace) {
  ReportRecorder reports("vekffts");
  std::vector<float> y = {1, 2, 9, 9};
  // The missing first signal is refused, but the second is still transformed: 1 and 2 give the sum
  // 3 and the difference -1, each with a zero imaginary part.
  veksReal2Fft(nullptr, y.data(), 1, VEK_FORWARD);
  reports.Expect({{VEK_STATUS_BAD_ARGUMENT, "veksRealFft", "samps==0", 1496},
                  {VEK_STATUS_BACKTRACE, "veksReal2Fft", "out veksRealFft", 2046}});
  EXPECT_TRUE(Same(y, {3, 0, -1, 0}));

  // Both signals would fail on this order, yet a single refusal with its backtrace is expected.
  veksCcs2FftNip(nullptr, nullptr, nullptr, nullptr, 32, VEK_Init);
  reports.Expect({{VEK_STATUS_BAD_ARGUMENT, "veksCcsFftNip", "order>31", 1816},
                  {VEK_STATUS_BACKTRACE, "veksCcs2FftNip", "out veksCcsFftNip", 2465}});

  // An earlier error is still pending here, so a call that has nothing wrong with it adds a
  // backtrace too.
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  vekdCcs2Fft(nullptr, nullptr, 1, VEK_Init);
  reports.Expect({{VEK_STATUS_BACKTRACE, "vekdCcs2Fft", "out vekdCcsFft", 2341, "vekfftd"}});
}

TEST(Fft, ProductsOfPackedSpectra) {
  ForEachLayout({0, 1, 2, 3, 6}, [](int order, Placement at) {
    kRealSingle.CheckProducts(order, at);
    kRealDouble.CheckProducts(order, at);
  });
}

TEST(Fft, Refusals) {
  const Guarded<SCplx> c(4);
  const Guarded<float> f(6);
  ReportRecorder reports("vekffts");
  EXPECT_REFUSED(reports, vekcFft(nullptr, -1, 0), "order<0", 485);
  EXPECT_REFUSED(reports, vekcFft(c, 32, VEK_Init), "order>31", 485);
  EXPECT_REFUSED(reports, vekcFft(nullptr, 2, 0), "samps==0", 488);
  // Where several flags clash, the message shows which check comes first: the directions before
  // the reversed orders, and in the next line the two reversed orders before either of them with
  // flag 32.
  EXPECT_REFUSED(reports, vekcFft(c, 2, 3 | 64 | 128), "(flags & 1) && (flags & 2)", 491);
  EXPECT_REFUSED(reports, vekcFft(c, 2, 1 | 32 | 64 | 128), "(flags & 64) && (flags & 128)", 492);
  EXPECT_REFUSED(reports, vekcFftNip(nullptr, nullptr, 2, 1), "inSamps==0", 599);
  EXPECT_REFUSED(reports, vekcFftNip(c, c, 0, 0), "(flags & 1)==0 && (flags & 2)==0", 602);
  EXPECT_REFUSED(reports, vekcrFft(f, nullptr, 2, 1), "imSamps==0", 720);
  EXPECT_REFUSED(reports, vekcrFft(f, f, 2, 1 | 32 | 64), "(flags & 64) && (flags & 32)", 724);
  EXPECT_REFUSED(reports, vekcrFftNip(f, f, nullptr, nullptr, 2, 1), "reOutSamps==0", 843);
  EXPECT_REFUSED(reports, vekcrFftNip(f, f, f, f, 2, 2 | 32 | 128), "(flags & 32) && (flags & 128)",
                 847);
  EXPECT_REFUSED(reports, veksRealFftl(f, 2, 1 | 256 | 512), "(flags & 256) && (flags & 512)", 984);
  EXPECT_REFUSED(reports, veksRealFftlNip(f, f, 2, 1 | 1024),
                 "(flags & 256)==0 && (flags & 512)==0", 1111);
  EXPECT_REFUSED(reports, veksCcsFftl(f, 2, 2 | 1024 | 4096), "(flags & 1024) && (flags & 4096)",
                 1243);
  EXPECT_REFUSED(reports, veksCcsFftlNip(f, f, 0, 2 | 256),
                 "(flags & 1024)==0 && (flags & 4096)==0", 1376);
  EXPECT_REFUSED(reports, veksRealFftNip(f, nullptr, 2, 0), "outSamps==0", 1597);
  EXPECT_REFUSED(reports, veksCcsFft(f, 2, 3), "(flags & 1) && (flags & 2)", 1717);
  EXPECT_REFUSED(reports, veksMpyRCPack2(nullptr, nullptr, 32), "order>31", 2501);
  EXPECT_REFUSED(reports, veksMpyRCPerm2(nullptr, nullptr, 1), "src==0", 2584);
  EXPECT_REFUSED(reports, veksMpyRCPerm3(f, nullptr, nullptr, 1), "srcB==0", 2625);
  EXPECT_TRUE(c.Untouched() && f.Untouched());
}

TEST(Fft, TablesAreBuiltOnceAndReleasedByOrder) {
  OnFreshThread([] {
    std::vector<float> x(130);
    vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
    const long empty = LiveBlocks();
    // Setting both directions is no error when the call just builds tables.
    vekzFft(nullptr, 6, VEK_Init | VEK_FORWARD | VEK_INVERSE);
    const long doubleOnly = LiveBlocks();
    veksRealFft(nullptr, 7, VEK_Init);
    EXPECT_EQ(AllocationsIn([&] {
                // The tables for a real transform of order 7 also serve a split complex one of
                // order 6, so neither call may allocate.
                veksRealFft(x.data(), 7, VEK_FORWARD);
                vekcrFft(x.data(), x.data() + 64, 6, VEK_INVERSE);
              }),
              0);
    // The orders that no transform accepts must do no harm. After order 7 the single-precision
    // tables are gone, while the double ones built earlier are still counted.
    for (const int order : {40, -1, INT_MIN, 7}) {
      veksRealFft(nullptr, order, VEK_RELEASE_TABLES | 7);
    }
    EXPECT_EQ(LiveBlocks(), doubleOnly);
    vekzFft(nullptr, 6, VEK_RELEASE_TABLES);
    EXPECT_EQ(LiveBlocks(), empty);
    // Building, using and releasing tables has to leave an earlier status alone.
    EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_LENGTH);
  });
}

TEST(Fft, ExhaustedMemoryGetsASecondAttempt) {
  const std::vector x = Noise<double>(128);
  const std::vector expected = InLayout(ReferenceDft(ToExacts(x)), kCcs);
  ForEachAllocationFault([&](AllocationFault& fault) {
    ReportRecorder reports("vekfftd");
    const Guarded<double> y(130);
    const long before = LiveBlocks();
    // These tables are built after the block count was taken. The count can match again after a
    // lasting failure only if the failing call has given them up, beyond cleaning up after itself.
    vekzFft(nullptr, 9, VEK_Init);
    if (fault.Strikes([&] { vekdRealFftNip(x.data(), y, 7, VEK_FORWARD); }) && fault.lasting()) {
      reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, "vekdRealFftNip", "No working Twd memory", 1594}});
      EXPECT_TRUE(y.Untouched());
      EXPECT_EQ(LiveBlocks(), before);
    } else {
      EXPECT_LE(RelativeError(y, expected), kMaxError<double>);
    }
  });
}

TEST(Fft, TheHighestOrdersAreOutOfMemoryAtOnce) {
  ReportRecorder reports("vekffts");
  for (const int order : {30, 31}) {
    // The refusal comes without an attempt to allocate. It also comes before the checks of the
    // arguments, since the second call has neither an array nor a layout flag and is still
    // reported as out of memory.
    EXPECT_EQ(AllocationsIn([=] {
                vekcFft(nullptr, order, VEK_Init);
                veksCcsFftl(nullptr, order, VEK_INVERSE);
              }),
              0);
    reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, "vekcFft", "No working Twd memory", 485},
                    {VEK_STATUS_OUT_OF_MEMORY, "veksCcsFftl", "No working Twd memory", 1236}});
  }
}

}  // namespace
}  // namespace vek::test
