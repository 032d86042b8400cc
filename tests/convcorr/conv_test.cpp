/*
 * Tests the library's one-dimensional convolutions, eight floating-point forms and a 16-bit one,
 * against sums computed here in higher precision. A Form hides the element types of one function,
 * so that a test can loop over all eight, run generated operands through guarded buffers and
 * compare the results. DirectOutput replays the order of the additions, which allows the direct
 * sums to be compared with a tolerance of zero; FFT results get a real tolerance. Whether a call
 * allocates tells which method ran. Tests that plant an error status put VEK_STATUS_NO_ERROR back
 * at their end.
 */
#include "convcorr/form.h"

namespace vek::test {
namespace {

using Lengths = std::pair<int, int>;

// Adds x[i] * h[j] to output i + j, which gives the full convolution: {1, 2} with {3, 4} yields
// {3, 10, 8}. Both operands need at least one element, or the unsigned size may wrap around.
Signal Convolved(const Signal& x, const Signal& h) {
  Signal y(x.size() + h.size() - 1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    for (std::size_t j = 0; j < h.size(); ++j) y[i + j] += x[i] * h[j];
  }
  return y;
}

// The constructor deduces the element types from the function pointer; its null pointers hand over
// types, not data. The guarded copies of x and h are temporaries, which live until the end of the
// full expression and so last for the whole call of conv.
struct Form : OperandTypes {
  template <class X, class H, class Y>
  Form(const char* name, void(VEK_CALL* conv)(const X*, int, const H*, int, Y*))
      : OperandTypes(name, static_cast<X*>(nullptr), static_cast<H*>(nullptr)),
        call([=](const Signal& x, const Signal& h, Placement placement) {
          const Guarded<Y> y(x.size() + h.size() - 1, placement);
          conv(Guarded(Elements<X>(x), placement), Length(x),
               Guarded(Elements<H>(h), placement.Other()), Length(h), y);
          return Written(y);
        }) {}

  Signal Run(int m, int n, Placement placement = {}) const {
    return call(First(m), Second(n), placement);
  }

  // Generates the operands of Run(m, n) once more, so y must stem from the same lengths. No output
  // sums more than min(m, n) products, and the tolerance follows that number.
  testing::AssertionResult Holds(const Signal& y, int m, int n) const {
    return Near(y, Convolved(First(m), Second(n)), Tolerance(std::min(m, n)))
           << ' ' << name << ' ' << m << " by " << n;
  }

  const char* File() const { return single ? "vekconvs" : "vekconvd"; }

  std::function<Signal(const Signal&, const Signal&, Placement)> call;
};

const Form kS("veksConv", veksConv), kC("vekcConv", vekcConv), kCs("vekcsConv", vekcsConv),
    kSc("vekscConv", vekscConv), kD("vekdConv", vekdConv), kZ("vekzConv", vekzConv),
    kZd("vekzdConv", vekzdConv), kDz("vekdzConv", vekdzConv);
const Form* const kForms[] = {&kS, &kC, &kCs, &kSc, &kD, &kZ, &kZd, &kDz};

// ---- The order of the direct sums, one output at a time ----

// The taps of output k of the single-precision body, in the order of their additions.
std::vector<int> SimdTapOrder(bool real, int k, int m, int n) {
  std::vector<int> taps;
  const auto add = [&](int from, int to) {
    for (int j = from; j <= to; ++j) taps.push_back(j);
  };
  if (!real || k >= n) {
    add(std::max(0, k - m + 1), std::min(k, n - 1));
    return taps;
  }
  // The taps fall into blocks of eight counted down from n, and the block in which k lies is added
  // before the lower ones. For n = 34 and k = 25, top becomes 26, group 22 and block 18, so the
  // order is 25, then 23 and 24, then 19 to 22, then 0 to 18.
  int top = n;
  while (top > 8 && k < top - 8) top -= 8;
  const bool inFour = top > 8 || (top > 4 && k >= top - 4);
  const int group = !inFour ? k - k % 2 : k >= top - 4 ? top - 4 : top - 8;
  const int block = top > 8 ? top - 8 : group;
  if ((k - group) % 2) add(k, k);
  if (k - group >= 2) add(group + 1, group + 2);
  add(block + 1, group);
  add(0, block);
  return taps;
}

// Predicts output k with the roundings of the direct method, for m no smaller than n. The
// even-length parts of both operands are summed first; an odd last tap and an odd last sample
// follow as additions of their own, because each of them rounds separately.
Exact DirectOutput(const Form& form, const Signal& x, const Signal& h, int k) {
  const int m = Length(x), n = Length(h);
  const int mEven = m - m % 2, nEven = n - n % 2;
  const auto stored = [&](Exact z) { return form.single ? InFloat(z) : z; };
  const auto in = [&](int i) { return i >= 0 && i < mEven ? x[i] : 0; };
  Exact y;
  if (form.single && (form.complexA || !form.complexB) && n >= 4 && n < 110) {
    for (const int j : SimdTapOrder(!form.complexA, k, mEven, nEven)) {
      y = InFloat(y + InFloat(x[k - j] * h[j].real()));
      y = InFloat(y + InFloat(x[k - j] * Exact(0, h[j].imag())));
    }
  } else {
    for (int j = 0; j < nEven; j += 2) {
      const Exact newer = in(k - j), older = in(k - j - 1);
      if (k % 2 == 0) {
        y = stored(older * h[j + 1] + y + newer * h[j]);
      } else if (form.complexA && form.complexB) {
        // Multiplied out, this is older * h[j + 1] + newer * h[j] + y, but the detour rounds
        // differently, so the prediction has to take it too.
        y = stored((older + newer) * (h[j] + h[j + 1]) - older * h[j] - newer * h[j + 1] + y);
      } else {
        y = stored(newer * h[j] + y + older * h[j + 1]);
      }
    }
  }
  // The odd last tap meets all samples, including an odd last one, so the next line stops short of
  // that corner product. With m = n = 3, output 4 gets x[2] * h[2] here and nothing there.
  if (n % 2 && k >= nEven) y = stored(x[k - nEven] * h[nEven] + y);
  if (m % 2 && k >= mEven && k < mEven + nEven) y = stored(x[mEven] * h[k - mEven] + y);
  return y;
}

void CheckDirect(const Form& form, int m, int n, Placement placement) {
  const std::vector x = form.First(m), h = form.Second(n), y = form.call(x, h, placement);
  Signal expected;
  for (int k = 0; k < m + n - 1; ++k) expected.push_back(DirectOutput(form, x, h, k));
  EXPECT_TRUE(Near(y, expected, 0)) << form.name << ' ' << m << " by " << n;
  EXPECT_TRUE(form.Holds(y, m, n));
}

TEST(Conv, DirectSumsKeepTheirOrder) {
  for (const Form* form : kForms) {
    int turn = 0;
    for (const int n : {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 17, 34}) {
      for (const int more : {0, 1, 2, 35, 70}) {
        CheckDirect(*form, n + more, n, kPlacements[turn++ % std::size(kPlacements)]);
      }
    }
  }
  CheckDirect(kS, 111, 109, {});
  CheckDirect(kS, 110, 110, {true});
}

TEST(Conv, DirectSumsConfineAnInfiniteTap) {
  for (const Form* form : kForms) {
    // Tap 9 meets the 50 samples in outputs 9 to 58. The other outputs must not even multiply it
    // by a padding zero, since zero times infinity is NaN.
    std::vector h = form->Second(20);
    h[9] = kInfinity<double>;
    const std::vector y = form->call(form->First(50), h, {});
    for (int k = 0; k < 69; ++k) {
      EXPECT_EQ(std::isfinite(std::abs(y[k])), k < 9 || k >= 59) << form->name << ' ' << k;
    }
  }
}

// ---- The choice of method, and the FFT ----

TEST(Conv, DirectLimits) {
  // At m = limit a kernel of n taps goes to the FFT, which allocates; with one sample less it is
  // still summed directly, without any allocation.
  const struct {
    const Form& form;
    int n, limit;
  } kCases[] = {{kS, 9, 53243}, {kS, 69, 176}, {kS, 110, 111}, {kC, 48, 50},    {kCs, 37, 678},
                {kSc, 98, 99},  {kD, 71, 177}, {kZ, 11, 1269}, {kZd, 26, 1819}, {kDz, 23, 792}};
  for (const auto& c : kCases) {
    EXPECT_EQ(AllocationsIn([&] { c.form.Run(c.limit - 1, c.n); }), 0) << c.form.name << c.n;
    EXPECT_GT(AllocationsIn([&] { c.form.Run(c.limit, c.n); }), 0) << c.form.name << c.n;
  }
  EXPECT_EQ(AllocationsIn([] { kS.Run(60000, 8); }), 0);
  EXPECT_GT(AllocationsIn([] { kS.Run(111, 111); }), 0);
}

// The planted status must neither pass for a failure of these calls nor be cleared by them. Some
// lengths have x shorter than h.
TEST(Conv, FftMethodsIgnoreAnEarlierFailure) {
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  for (const Form* form : kForms) {
    for (const auto& [m, n] : {Lengths{129, 128}, {1000, 120}, {128, 1540}, {3841, 120}, {3, 10}}) {
      EXPECT_TRUE(form->Holds(form->Run(m, n, {m % 2 == 0}), m, n));
    }
  }
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_LENGTH);
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
}

// ---- Failures ----

Report Backtrace(const std::string& function) {
  return {VEK_STATUS_BACKTRACE, function.c_str(), nullptr};
}

TEST(Conv, MethodsReportUnderTheirOwnNames) {
  // doer is the form that does the work. When x is the shorter operand the two change places, so a
  // mixed form ends up in its mirror image: vekcsConv with 120 by 1000 fails in vekscConvm, and
  // the reports run from there outward.
  const auto expect = [](const Form& form, int m, int n, const Form& doer, const char* suffix) {
    ReportRecorder reports(form.File());
    form.Run(m, n);  // The tables are cached from here on.
    AllocationFault(0, true).Strikes([&] { EXPECT_TRUE(form.Run(m, n).empty()); });
    const std::string method = doer.name + suffix;
    std::vector<Report> expected = {{VEK_STATUS_OUT_OF_MEMORY, method.c_str(), "NULL Pointer"},
                                    Backtrace(doer.name)};
    if (&doer != &form) expected.push_back(Backtrace(form.name));
    reports.Expect(expected);
  };
  for (const Form* form : kForms) {
    expect(*form, 129, 128, *form, "1");
    expect(*form, 1000, 120, *form, "m");
  }
  expect(kS, 120, 1000, kS, "m");
  expect(kCs, 120, 1000, kSc, "m");
  expect(kSc, 128, 129, kCs, "1");
  expect(kZd, 128, 129, kDz, "1");
  expect(kDz, 120, 1000, kZd, "m");
}

TEST(Conv, OutOfMemory) {
  for (const Form* form : {&kS, &kZ, &kCs, &kDz}) {
    ForEachAllocationFault([&](AllocationFault& fault) {
      ReportRecorder reports;
      Signal y;
      // A fault either goes unreported and leaves a correct result, or ends in a backtrace with
      // nothing written to the output.
      fault.Strikes([&] { y = form->Run(129, 128); });
      const VekStatus status = vekGetErrStatus();
      if (const std::vector statuses = reports.Discard(); statuses.empty()) {
        EXPECT_TRUE(form->Holds(y, 129, 128));
      } else {
        EXPECT_EQ(status, VEK_STATUS_OUT_OF_MEMORY);
        EXPECT_EQ(statuses.back(), VEK_STATUS_BACKTRACE);
        EXPECT_TRUE(y.empty());
      }
    });
  }
}

TEST(Conv, GoesOnIfTheHandlerReturnsZero) {
  // Memory is exhausted until the first report, which is about the FFT's tables.
  static AllocationFault fault(0, true);
  // A fresh thread has no tables cached, so building them is what fails first. The handler
  // captures nothing and reaches the fault through its static storage. Although the result is
  // right, the status still records the failure.
  OnFreshThread([] {
    vekRedirectError([](VekStatus, const char*, const char*, const char*, int) {
      fault = AllocationFault(INT32_MAX, false);
      return VEK_STATUS_NO_ERROR;
    });
    fault = AllocationFault(0, true);
    fault.Strikes([] { EXPECT_TRUE(kS.Holds(kS.Run(1000, 120), 1000, 120)); });
    EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_OUT_OF_MEMORY);
  });
}

// The checks go through x, its length, h, its length and y in that order. The first two calls have
// later arguments wrong as well, and still the earliest is named.
TEST(Conv, Refusals) {
  ReportRecorder reports("vekconvs");
  const float x[2] = {};
  const SCplx h[2] = {};
  const Guarded<SCplx> y(3);
  EXPECT_REFUSED(reports, veksConv(nullptr, 0, nullptr, 0, nullptr), "x==0");
  EXPECT_REFUSED(reports, vekcConv(h, 0, nullptr, 0, y), "xLen<=0");
  EXPECT_REFUSED(reports, vekscConv(x, 1, nullptr, 2, y), "h==0");
  EXPECT_REFUSED(reports, vekcsConv(h, 2, x, -1, y), "hLen<=0");
  EXPECT_REFUSED(reports, vekcsConv(h, 1, x, 2, nullptr), "y==0");
  EXPECT_TRUE(y.Untouched());
  ReportRecorder shortReports("vekconvw");
  EXPECT_REFUSED(shortReports, vekwConv(nullptr, 1, nullptr, 1, nullptr, 0, nullptr), "x==0", 112);
}

// ---- 16 bits ----

using Shorts = std::vector<short>;

Shorts ShortConv(const Shorts& x, const Shorts& h, VekScaleMode mode, int* factor,
                 Placement placement = {}) {
  const Guarded<short> y(x.size() + h.size() - 1, placement);
  vekwConv(Guarded(x, placement), Length(x), Guarded(h, placement.Other()), Length(h), y, mode,
           factor);
  // An empty result stands for an output that was never written, which sets a failure apart from a
  // result of zeros.
  return y.Untouched() ? Shorts() : y.Values();
}

// Models a 32-bit accumulator that wraps. The step through 64 bits is needed because converting a
// double beyond the range of int32_t directly is undefined; 2^31 becomes -2^31 this way.
Shorts WrappedAndNarrowed(const Shorts& x, const Shorts& h, int factor, bool saturate) {
  Shorts y;
  for (const Exact sum : Convolved(ToExacts(x), ToExacts(h))) {
    const auto wrapped = static_cast<std::int32_t>(static_cast<std::int64_t>(sum.real()));
    y.push_back(Narrowed(wrapped, factor, saturate));
  }
  return y;
}

TEST(ShortConv, DirectSumsAreExact) {
  for (const int n : {1, 2, 9, 63}) {
    ForEachLayout({1, 6, 40, 1100}, [=](int m, Placement placement) {
      const Shorts x = Noise<short>(m), h = Noise<short>(n, 2);
      int factor = placement.gap * 5;
      EXPECT_TRUE(Same(ShortConv(x, h, VEK_FIXED_SCALE, &factor, placement),
                       WrappedAndNarrowed(x, h, factor, false)));
    });
  }
}

// Bit 0 saturates, bit 1 applies the caller's factor, and a null pointer counts as a factor of 0.
// Mode 5 thus shifts by nothing. Output 6 is 2^30 + 2^30, which wraps in 32 bits before it is
// narrowed.
TEST(ShortConv, DirectModesAreReadBitByBit) {
  const Shorts x = {256, -3, 1, -32768, -32768, 9}, h = {256, 0, -32768, -32768};
  for (const VekScaleMode mode : {0, 1, 2, 3, 5, 6, 7}) {
    EXPECT_EQ(ShortConv(x, h, mode, nullptr), WrappedAndNarrowed(x, h, 0, mode & 1));
    for (const int given : {INT32_MIN, -16, -3, 0, 9, 40}) {
      int factor = given;
      EXPECT_EQ(ShortConv(x, h, mode, &factor),
                WrappedAndNarrowed(x, h, mode & 2 ? given : 0, mode & 1));
      EXPECT_EQ(factor, given);
    }
  }
}

// The later peak decides: 30000 * 300 = 9000000 needs a shift by 9 to come down to 17578, while
// 1000 * 300 at the earlier one would be content with 4.
TEST(ShortConv, AutomaticShiftServesAllOutputs) {
  Shorts x = Noise<short>(1500, 1, 100);
  const Shorts h = {300, -200, 100};
  x[600] = 1000;
  x[1100] = -30000;
  int factor = -1;
  EXPECT_TRUE(Same(ShortConv(x, h, VEK_AUTO_SCALE, &factor), WrappedAndNarrowed(x, h, 9, false)));
  EXPECT_EQ(factor, 9);
  EXPECT_TRUE(Same(ShortConv(x, h, VEK_AUTO_SCALE, nullptr), WrappedAndNarrowed(x, h, 9, false)));
  EXPECT_EQ(ShortConv({-128}, {256}, VEK_AUTO_SCALE, &factor), Shorts{-32768});
  EXPECT_EQ(factor, 0);
}

TEST(ShortConv, LongOperandsGoThroughFloats) {
  for (const auto& [m, n] : {Lengths{8192, 63}, {8191, 64}, {8192, 127}, {511, 255}, {127, 512}}) {
    const Shorts x(m), h(n);
    EXPECT_EQ(AllocationsIn([&] { ShortConv(x, h, 0, nullptr); }) > 0, n == 127) << m;
  }
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  for (const auto& [m, n] : {Lengths{8192, 64}, {128, 512}, {256, 256}}) {
    const Shorts x = Noise<short>(m, 1, 1000), h = Noise<short>(n, 2, 1000);
    int factor = 0;
    Shorts y;
    EXPECT_GT(AllocationsIn([&] { y = ShortConv(x, h, VEK_AUTO_SCALE, &factor); }), 0);
    EXPECT_TRUE(Near(y, WrappedAndNarrowed(x, h, factor, true), 1));
    // With a peak below 2^14, a shift smaller by one would have fitted too.
    EXPECT_GE(std::max<int>(std::ranges::max(y), -std::ranges::min(y)), 1 << 14);
    EXPECT_TRUE(Same(ShortConv(x, h, VEK_AUTO_SCALE, nullptr), y));
  }
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_LENGTH);
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
}

TEST(ShortConv, OutOfMemory) {
  ReportRecorder reports("vekconvw");
  const Shorts x(256, 1);
  // Allocations 0 to 2 are the float copies of x, h and y. From 3 on the failure arises inside
  // veksConv, and vekwConv adds a backtrace.
  const auto failing = [&](int allocation) {
    Shorts y;
    AllocationFault(allocation, true).Strikes([&] { y = ShortConv(x, x, 0, nullptr); });
    return y;
  };
  ShortConv(x, x, 0, nullptr);  // The tables are cached from here on.
  const long blocks = LiveBlocks();
  for (const int i : {0, 1, 2}) {
    EXPECT_EQ(failing(i), Shorts());
    const std::string message = std::string("NULL pointer to float copy ") + "xhy"[i];
    reports.Expect({{VEK_STATUS_OUT_OF_MEMORY, "vekwConv", message.c_str(), 132 + 3 * i}});
  }
  const std::vector<Report> inner = {
      {VEK_STATUS_OUT_OF_MEMORY, "veksConv1", "NULL Pointer", kAnyLine, "vekconvs"},
      {VEK_STATUS_BACKTRACE, "veksConv", nullptr, kAnyLine, "vekconvs"},
      {VEK_STATUS_BACKTRACE, "vekwConv", nullptr, 147}};
  EXPECT_EQ(failing(3), Shorts());
  reports.Expect(inner);
  // Told to go on, vekwConv writes 256 + 256 - 1 = 511 zeros instead of leaving y alone.
  reports.answer = VEK_STATUS_NO_ERROR;
  EXPECT_EQ(failing(4), Shorts(511));
  reports.Expect(inner);
  // No failed call may keep a block.
  EXPECT_EQ(LiveBlocks(), blocks);
}

}  // namespace
}  // namespace vek::test
