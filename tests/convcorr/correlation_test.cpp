/*
 * Tests cross- and auto-correlation in floating point and in 16 bits against Correlated, which
 * sums the definition in higher precision. CrossForm and AutoForm hide the element types, so that
 * tests can loop over tables of functions, while Cross and Auto are also called directly where the
 * 16-bit functions need a mode and a factor. DirectSums predicts the roundings of the direct
 * method for comparisons with zero tolerance. The FFT method is recognised by its allocations and
 * is compared within a tolerance. Unlike the convolutions, these floating-point functions must
 * still deliver a result when memory runs out.
 */
#include <climits>

#include "convcorr/form.h"

namespace vek::test {
namespace {

struct Lags {
  int lo, hi;
  int Count() const { return hi - lo + 1; }
};

// A 64-bit lag keeps -lag and n + lag from overflowing at the ends of the int range. For {1, 2}
// and {3, 4}, lag 1 gives 1 * 4 and lag -1 gives 2 * 3.
Signal Correlated(const Signal& a, const Signal& b, Lags lags) {
  Signal r(lags.Count());
  for (int t = 0; t < lags.Count(); ++t) {
    const std::int64_t lag = lags.lo + t;
    for (std::int64_t n = std::max<std::int64_t>(-lag, 0); n < Length(a) && n + lag < Length(b);
         ++n) {
      r[t] += std::conj(a[n]) * b[n + lag];
    }
  }
  return r;
}

// Type 1 divides by the length, type 2 by the number of terms at lag k, which is len - k. So r has
// to start at lag 0 and hold no more than len lags.
Signal Normalised(Signal r, int len, int type) {
  for (int k = 0; k < Length(r); ++k) r[k] /= type == 0 ? 1 : type == 1 ? len : len - k;
  return r;
}

// `scaling` is the mode and the factor of the 16-bit forms.
template <class A, class B, class Y, class... Scaling>
Signal Cross(void(VEK_CALL* corr)(const A*, int, const B*, int, Y*, int, int, Scaling...),
             const Signal& a, const Signal& b, Lags lags, Placement placement,
             std::type_identity_t<Scaling>... scaling) {
  // Scaling is deduced from corr alone, because type_identity_t keeps the trailing arguments out
  // of the deduction. That is what lets a caller pass nullptr for the factor.
  const Guarded<Y> dst(lags.Count(), placement);
  corr(Guarded(Elements<A>(a), placement), Length(a), Guarded(Elements<B>(b), placement.Other()),
       Length(b), dst, lags.lo, lags.hi, scaling...);
  return Written(dst);
}

template <class T, class... Scaling>
Signal Auto(void(VEK_CALL* corr)(const T*, int, T*, int, int, Scaling...), const Signal& src,
            int nLags, int type, Placement placement, std::type_identity_t<Scaling>... scaling) {
  const Guarded<T> dst(nLags, placement);
  corr(Guarded(Elements<T>(src), placement), Length(src), dst, nLags, type, scaling...);
  return Written(dst);
}

struct CrossForm : OperandTypes {
  template <class A, class B, class Y>
  CrossForm(const char* name, void(VEK_CALL* corr)(const A*, int, const B*, int, Y*, int, int))
      : OperandTypes(name, static_cast<A*>(nullptr), static_cast<B*>(nullptr)),
        call([=](const auto&... arguments) { return Cross(corr, arguments...); }) {}

  std::function<Signal(const Signal&, const Signal&, Lags, Placement)> call;
};

struct AutoForm : OperandTypes {
  template <class T>
  AutoForm(const char* name, void(VEK_CALL* corr)(const T*, int, T*, int, int))
      : OperandTypes(name, static_cast<T*>(nullptr), static_cast<T*>(nullptr)),
        call([=](const auto&... arguments) { return Auto(corr, arguments...); }) {}

  std::function<Signal(const Signal&, int, int, Placement)> call;
};

// Tests also pick forms by their index, such as 3 for complex by complex in float, so the order of
// this table and the next matters.
const CrossForm kCross[] = {{"s", veksCrossCorr},   {"sc", vekscCrossCorr}, {"cs", vekcsCrossCorr},
                            {"c", vekcCrossCorr},   {"d", vekdCrossCorr},   {"dz", vekdzCrossCorr},
                            {"zd", vekzdCrossCorr}, {"z", vekzCrossCorr}};
const AutoForm kAuto[] = {
    {"s", veksAutoCorr}, {"c", vekcAutoCorr}, {"d", vekdAutoCorr}, {"z", vekzAutoCorr}};

// ---- The order of the direct sums, one lag at a time ----

// A lag of a single-precision group, all of whose lags have at least `full` terms.
Exact GroupedSum(const OperandTypes& form, const Signal& a, const Signal& b, int lag, int full,
                 bool isAuto) {
  const int offsetA = std::max(-lag, 0), offsetB = std::max(lag, 0);
  const int terms = std::min(Length(a) - offsetA, Length(b) - offsetB);
  const auto add = [](Exact& sum, Exact term) { sum = InFloat(sum + InFloat(term)); };
  Exact u, v;
  for (int i = 0; i < terms; ++i) {
    const Exact x = std::conj(a[offsetA + i]), y = b[offsetB + i];
    // For a cross-correlation with full = 5 and seven terms, term 0 stands alone, 1 and 3 go to u,
    // 2 and 4 go to v, and 5 and 6 form the tail. An auto-correlation with the same numbers pairs
    // terms 0 to 3 and leaves 4 to 6 for the tail.
    const int alone = isAuto ? 0 : full % 2, paired = isAuto ? full - full % 2 : full;
    // With two complex operands, the real and the imaginary parts of x have a running sum each,
    // and the terms are not paired.
    if (form.complexA && form.complexB) {
      add(u, x.real() * y);
      add(v, Exact(0, x.imag()) * y);
    } else if (i < alone) {
      add(form.complexB && lag < 0 ? v : u, x * y);
    } else if (i < paired) {
      add((i - alone) % 2 ? v : u, x * y);
    } else {
      // For a real a, except with a complex b at negative lags, v is folded into u before the
      // tail. The exchange empties v, so that neither the next tail term nor the final sum counts
      // it again.
      if (!form.complexA && (!form.complexB || lag >= 0)) add(u, std::exchange(v, 0));
      add(u, x * y);
    }
  }
  return InFloat(u + v);
}

// Doubles are expected to match the plain sum. In float, lags that fill a whole group are replaced
// by GroupedSum, and those left over keep the double sum, rounded once.
Signal DirectSums(const OperandTypes& form, const Signal& a, const Signal& b, Lags lags,
                  bool isAuto = false) {
  Signal r = Correlated(a, b, lags);
  if (!form.single) return r;
  std::ranges::transform(r, r.begin(), InFloat);
  const int group = form.complexA || form.complexB ? 2 : 4;
  // Negative lags and the others are grouped apart, each side from its lower end. With real
  // operands, lags -9 to 38 give groups at -9 and -5 and leave -1 over; from 0 on there are nine
  // groups, and 36 to 38 are left.
  for (const Lags side : {Lags{lags.lo, std::min(lags.hi, -1)}, {std::max(lags.lo, 0), lags.hi}}) {
    for (int first = side.lo; first + group - 1 <= side.hi; first += group) {
      // The lag with the fewest terms sets full: the first of the group on the negative side, the
      // last one otherwise. The number falls below zero once that lag lies beyond the operands,
      // hence the clamp further down.
      const int full = first < 0 ? std::min(Length(b), Length(a) + first)
                                 : std::min(Length(a), Length(b) - (first + group - 1));
      for (int lag = first; lag < first + group; ++lag) {
        r[lag - lags.lo] = GroupedSum(form, a, b, lag, std::max(full, 0), isAuto);
      }
    }
  }
  return r;
}

TEST(CrossCorr, DirectSumsKeepTheirOrder) {
  const struct {
    int lenA, lenB;
    Lags lags;
  } kCases[] = {{1, 1, {0, 0}},       {3, 6, {0, 4}},      {1, 9, {-3, 12}},   {9, 1, {-12, 3}},
                {12, 41, {-20, 50}},  {13, 40, {-15, 45}}, {13, 41, {-9, 38}}, {41, 9, {-45, -28}},
                {40, 14, {-38, -22}}, {40, 15, {-17, -1}}, {40, 45, {3, 19}},  {60, 50, {-7, 6}},
                {5, 5, {5, 13}},      {5, 5, {-14, -5}}};
  for (const CrossForm& form : kCross) {
    for (const auto& c : kCases) {
      const Signal a = form.First(c.lenA), b = form.Second(c.lenB);
      const Signal expected = DirectSums(form, a, b, c.lags);
      for (const Placement placement : kPlacements) {
        EXPECT_TRUE(Near(form.call(a, b, c.lags, placement), expected, 0))
            << form.name << ' ' << c.lenA << ' ' << c.lenB << ' ' << c.lags.lo;
      }
    }
  }
}

TEST(AutoCorr, DirectSumsKeepTheirOrder) {
  for (const AutoForm& form : kAuto) {
    ForEachLayout({1, 2, 4, 7, 20, 23, 40, 41}, [&](int len, Placement placement) {
      const Signal src = form.First(len);
      // There may be no more lags than samples. The gap varies how many lags are left over from
      // the groups.
      const int nLags = std::min(len, 19 + placement.gap);
      const Signal raw = form.call(src, nLags, 0, placement);
      EXPECT_TRUE(Near(raw, DirectSums(form, src, src, {0, nLags - 1}, true), 0)) << form.name;
      // raw has just been checked to the last bit, so it can serve as the base here. The division
      // rounds once more, and 2^-24 is the largest relative error of one rounding to float.
      for (const int type : {1, 2}) {
        EXPECT_TRUE(Near(form.call(src, nLags, type, placement), Normalised(raw, len, type), 0,
                         form.single ? 0x1p-24 : 0x1p-51));
      }
    });
  }
}

// ---- The FFT method ----

TEST(Correlation, MethodFollowsTheCosts) {
  // An allocation marks the FFT. With a single sample in b and lags from 1 on, no terms overlap at
  // all, yet 1000 samples with 100 lags take the FFT; so the choice does not rest on the number of
  // overlapping terms.
  const auto cross = [](int form, int lenA, int nLags) {
    return AllocationsIn([=] { kCross[form].call(Signal(lenA), Signal(1), {1, nLags}, {}); }) > 0;
  };
  EXPECT_FALSE(cross(0, 100, 10) || cross(1, 256, 32) || cross(6, 256, 32) || cross(3, 5000, 1));
  EXPECT_TRUE(cross(0, 1000, 100) && cross(4, 64, 64) && cross(3, 256, 32) && cross(2, 256, 64));
  const auto automatic = [](int form, int len, int nLags) {
    return AllocationsIn([=] { kAuto[form].call(Signal(len), nLags, 0, {}); }) > 0;
  };
  EXPECT_FALSE(automatic(0, 100, 10) || automatic(2, 64, 64) || automatic(1, 200, 20));
  EXPECT_TRUE(automatic(0, 1000, 100) && automatic(3, 64, 64));
}

TEST(Correlation, FftIgnoresAnEarlierFailure) {
  vekSetErrStatus(VEK_STATUS_BAD_LENGTH);
  for (const CrossForm& form : kCross) {
    const Signal a = form.First(700), b = form.Second(450);
    for (const Lags lags : {Lags{-60, 67}, {-800, 500}, {400, 519}}) {
      EXPECT_TRUE(
          Near(form.call(a, b, lags, {lags.lo < 0}), Correlated(a, b, lags), form.Tolerance(450)))
          << form.name << ' ' << lags.lo;
    }
  }
  for (const AutoForm& form : kAuto) {
    for (const int len : {256, 700}) {
      const Signal src = form.First(len), raw = Correlated(src, src, {0, 249});
      for (const int type : {0, 1, 2}) {
        EXPECT_TRUE(Near(form.call(src, 250, type, {type == 1}), Normalised(raw, len, type),
                         form.Tolerance(len), form.Tolerance(1)))
            << form.name << ' ' << len << ' ' << type;
      }
    }
  }
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_LENGTH);
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
}

TEST(CrossCorr, FftKeepsOperandsOfUnlikeSize) {
  const CrossForm& form = kCross[0];
  Signal a = form.First(1000);
  const Signal b = form.Second(1000);
  // If both real operands were packed into one complex transform, the rounding errors of a, now
  // 2^30 times larger, would spread over b and drown it. The tolerance therefore grows by the same
  // factor as the exact result and no more.
  for (Exact& x : a) x *= 0x1p30;
  EXPECT_TRUE(
      Near(form.call(a, b, {0, 99}, {}), Correlated(a, b, {0, 99}), 0x1p30 * form.Tolerance(1000)));
}

TEST(CrossCorr, LagsAtTheEndsOfTheIntegers) {
  for (const Lags lags : {Lags{INT_MIN, INT_MIN},
                          {INT_MIN, INT_MIN + 127},
                          {INT_MAX - 6, INT_MAX},
                          {INT_MAX - 127, INT_MAX}}) {
    // INT_MIN cannot be negated in an int, and near INT_MAX adding a sample index to the lag
    // overflows. Nothing overlaps at these lags, so the zeros are compared exactly.
    const Signal ones(300, 1), zeros(lags.Count());
    for (const CrossForm& form : kCross) EXPECT_EQ(form.call(ones, ones, lags, {}), zeros);
    EXPECT_EQ(Cross(vekwCrossCorr, ones, ones, lags, {}, VEK_WRAP, nullptr), zeros);
  }
}

TEST(Correlation, FftReleasesTheThreadsTables) {
  // Which of the twiddle table of that precision, and the bit-reversal table, are gone afterwards.
  const auto released = [](bool single, const auto& call) {
    // The getters build a table on the first request. If the same request allocates again after
    // the call, the correlation has dropped the table in between.
    const auto twiddles = [=] { single ? void(vekcGetFftTwdTbl(3)) : void(vekzGetFftTwdTbl(3)); };
    twiddles();
    vekGetBitRevTbl(3);
    call();
    return std::pair(AllocationsIn(twiddles) > 0, AllocationsIn([] { vekGetBitRevTbl(3); }) > 0);
  };
  const Signal x(256);
  for (const CrossForm& form : kCross) {
    // Cross-correlations with a real operand drop both tables and those of two complex operands
    // keep both. Auto-correlations, below, drop the bit-reversal table in either case.
    const bool all = !form.complexA || !form.complexB;
    EXPECT_EQ(released(form.single, [&] { form.call(x, x, {0, 127}, {}); }), std::pair(all, all));
  }
  for (const AutoForm& form : kAuto) {
    EXPECT_EQ(released(form.single, [&] { form.call(x, 128, 0, {}); }),
              std::pair(!form.complexA, true));
  }
}

TEST(Correlation, FallsBackWhenMemoryRunsOut) {
  const auto check = [](const OperandTypes& form, const Signal& expected, const auto& call) {
    // A failed allocation costs one report at most and no backtrace, and the result still has to
    // be right.
    ForEachAllocationFault([&](AllocationFault& fault) {
      ReportRecorder reports;
      Signal r;
      fault.Strikes([&] { r = call(); });
      EXPECT_TRUE(Near(r, expected, form.Tolerance(256), form.Tolerance(1))) << form.name;
      const std::vector statuses = reports.Discard();
      EXPECT_TRUE(statuses.empty() || statuses == std::vector{VEK_STATUS_OUT_OF_MEMORY});
    });
  };
  for (const int i : {0, 3, 6}) {
    const Signal a = kCross[i].First(256), b = kCross[i].Second(100);
    check(kCross[i], Correlated(a, b, {-9, 54}), [&] {
      return kCross[i].call(a, b, {-9, 54}, {});
    });
  }
  const Signal x = kAuto[2].First(256);
  check(kAuto[2], Normalised(Correlated(x, x, {0, 63}), 256, 1),
        [&] { return kAuto[2].call(x, 64, 1, {}); });
}

TEST(Correlation, Refusals) {
  constexpr char kNullSrc[] = "Null SRC buffer pointer", kNullDst[] = "Null DST buffer pointer",
                 kLength[] = "Invalid SRC buffer length", kLag[] = "Invalid LAG value",
                 kType[] = "Invalid auto-corr type", kFactor[] = "Null scale factor pointer";
  const Guarded<float> s(2);
  const Guarded<SCplx> c(2);
  const Guarded<double> d(2);
  const Guarded<DCplx> z(2);
  ReportRecorder floats("vekcorr");
  // The checks run from the sources over the destination and the lengths to the lags, then to the
  // type and the factor. Most calls have later arguments wrong as well, to show that the earliest
  // one is named.
  EXPECT_REFUSED(floats, veksCrossCorr(nullptr, 0, s, 0, nullptr, 1, 0), kNullSrc, 164);
  EXPECT_REFUSED(floats, vekscCrossCorr(s, 0, nullptr, 0, nullptr, 1, 0), kNullSrc, 181);
  EXPECT_REFUSED(floats, vekcsCrossCorr(c, 0, s, 0, nullptr, 1, 0), kNullDst, 198);
  EXPECT_REFUSED(floats, vekcCrossCorr(c, 0, c, 1, c, 1, 0), kLength, 215);
  EXPECT_REFUSED(floats, vekdCrossCorr(d, 1, d, 0, d, 1, 0), kLength, 221);
  EXPECT_REFUSED(floats, vekdzCrossCorr(d, 1, z, 1, z, 1, 0), kLag, 227);
  // Lags 0 to INT_MAX number 2^31, one more than an int can hold.
  EXPECT_REFUSED(floats, vekzdCrossCorr(z, 1, d, 1, z, 0, INT_MAX), kLag, 233);
  EXPECT_REFUSED(floats, vekzCrossCorr(z, 1, z, 1, z, INT_MIN, INT_MAX), kLag, 239);
  EXPECT_REFUSED(floats, veksAutoCorr(nullptr, 0, nullptr, 0, 3), kNullSrc, 338);
  EXPECT_REFUSED(floats, vekdAutoCorr(d, 2, d, 0, 3), kLag, 344);
  EXPECT_REFUSED(floats, vekcAutoCorr(c, 2, c, 3, 3), kLag, 356);
  EXPECT_REFUSED(floats, vekzAutoCorr(z, 2, z, 2, -1), kType, 362);

  const Guarded<short> w(2);
  const Guarded<WCplx> v(2);
  ReportRecorder shorts("vekcorrw");
  EXPECT_REFUSED(shorts, vekwCrossCorr(w, 0, nullptr, 0, w, 1, 0, 4, nullptr), kNullSrc, 165);
  EXPECT_REFUSED(shorts, vekvCrossCorr(v, 1, v, 0, v, 1, 0, 4, nullptr), kLength, 294);
  EXPECT_REFUSED(shorts, vekwvCrossCorr(w, 1, v, 1, v, -1, INT_MAX, 4, nullptr), kLag, 417);
  EXPECT_REFUSED(shorts, vekvwCrossCorr(v, 1, w, 1, v, 0, 0, 4, nullptr), kFactor, 541);
  EXPECT_REFUSED(shorts, vekwAutoCorr(w, 0, nullptr, 0, 3, 4, nullptr), kNullDst, 637);
  EXPECT_REFUSED(shorts, vekwAutoCorr(w, 0, w, 0, 3, 4, nullptr), kLength, 639);
  EXPECT_REFUSED(shorts, vekvAutoCorr(v, 2, v, 2, 3, 4, nullptr), kType, 764);
  EXPECT_REFUSED(shorts, vekvAutoCorr(v, 2, v, 2, 2, 4, nullptr), kFactor, 769);

  // INT_MAX lags just pass the lag check, so here it is the working memory that cannot be had.
  // Both calls must fail before they write to the output.
  vekvCrossCorr(v, 1, v, 1, v, 1, INT_MAX, VEK_WRAP, nullptr);
  AllocationFault(0, true).Strikes([&] { vekwAutoCorr(w, 2, w, 2, 1, VEK_WRAP, nullptr); });
  shorts.Expect({{VEK_STATUS_OUT_OF_MEMORY, "vekvCrossCorr", "Allocation failure", 318},
                 {VEK_STATUS_OUT_OF_MEMORY, "vekwAutoCorr", "Allocation failure", 681}});
  EXPECT_TRUE(s.Untouched() && c.Untouched() && d.Untouched() && z.Untouched() && w.Untouched() &&
              v.Untouched());
}

// ---- 16 bits ----

Signal WrappedAndShifted(Signal sums, int factor) {
  const auto narrow = [=](double sum) -> double {
    return Narrowed(static_cast<std::int32_t>(static_cast<std::int64_t>(sum)), factor, false);
  };
  for (Exact& sum : sums) sum = {narrow(sum.real()), narrow(sum.imag())};
  return sums;
}

TEST(ShortCorrelation, SumsAreExact) {
  const struct {
    int lenA, lenB;
    Lags lags;
  } kCases[] = {{1, 1, {-2, 2}},
                {7, 5, {-1, 1}},
                {21, 33, {-25, 37}},
                {1100, 1090, {-3, 2}},
                {40, 600, {-50, 610}}};
  for (const auto& c : kCases) {
    const Signal wa = NoiseSignal<short>(c.lenA, 1), wb = NoiseSignal<short>(c.lenB, 2);
    const Signal va = NoiseSignal<WCplx>(c.lenA, 3), vb = NoiseSignal<WCplx>(c.lenB, 4);
    // Without a shift the low 16 bits of the 32-bit sums are compared, with a shift by 16 the high
    // ones; together they cover the whole sum.
    for (int factor : {0, 16}) {
      const Placement placement = {factor > 0};
      const auto cross = [&](auto corr, const Signal& a, const Signal& b) {
        return Near(Cross(corr, a, b, c.lags, placement, VEK_FIXED_SCALE, &factor),
                    WrappedAndShifted(Correlated(a, b, c.lags), factor), 0);
      };
      EXPECT_TRUE(cross(vekwCrossCorr, wa, wb));
      EXPECT_TRUE(cross(vekvCrossCorr, va, vb));
      EXPECT_TRUE(cross(vekwvCrossCorr, wa, vb));
      EXPECT_TRUE(cross(vekvwCrossCorr, va, wb));
      const int nLags = std::min(c.lenA, 35);
      const auto self = [&](auto corr, const Signal& x) {
        return Near(Auto(corr, x, nLags, 0, placement, VEK_FIXED_SCALE, &factor),
                    WrappedAndShifted(Correlated(x, x, {0, nLags - 1}), factor), 0);
      };
      EXPECT_TRUE(self(vekwAutoCorr, wa));
      EXPECT_TRUE(self(vekvAutoCorr, va));
    }
  }
}

TEST(ShortCorrelation, ConjugatesTheMostNegativePart) {
  // The conjugate of -32768i has the part 32768, which no short holds. Negated in 16 bits it would
  // stay negative and the result would have the wrong sign. The last call sums to 1 + 2^30 with no
  // imaginary part.
  const Signal a = {{0, -32768}}, one = {1}, saturated = {{0, 32767}};
  EXPECT_EQ(Cross(vekvCrossCorr, a, one, {0, 0}, {}, VEK_SATURATE, nullptr), saturated);
  EXPECT_EQ(Cross(vekvwCrossCorr, a, one, {0, 0}, {}, VEK_SATURATE, nullptr), saturated);
  EXPECT_EQ(Auto(vekvAutoCorr, {{1, -32768}}, 1, 0, {}, VEK_SATURATE, nullptr), Signal{32767});
}

TEST(ShortCorrelation, NormalisationAndModes) {
  // Lag 1 of the real signal sums to -27. Type 1 makes that -6.75, which is cut toward zero to -6;
  // type 2 divides by its three terms and gets -9.
  const Signal real = {3, -3, 3, -3}, complex = {{300, 0}, {0, 300}, {-300, 0}, {0, -300}};
  EXPECT_EQ(Auto(vekwAutoCorr, real, 2, 1, {}, VEK_WRAP, nullptr), (Signal{9, -6}));
  EXPECT_EQ(Auto(vekwAutoCorr, real, 4, 2, {}, VEK_WRAP, nullptr), (Signal{9, -9, 9, -9}));
  int factor = 0;
  // The division comes before the choice of the shift: 360000 / 4 = 90000 needs a shift by 2,
  // whereas 360000 itself would need 4.
  EXPECT_EQ(Auto(vekvAutoCorr, complex, 2, 1, {}, VEK_AUTO_SCALE, &factor),
            (Signal{22500, {0, 16875}}));
  EXPECT_EQ(factor, 2);
  EXPECT_EQ(Auto(vekvAutoCorr, complex, 2, 2, {}, VEK_FIXED_SCALE, &factor),
            (Signal{22500, {0, 22500}}));
  EXPECT_EQ(Cross(vekwvCrossCorr, {300}, {{4, 300}}, {0, 0}, {}, VEK_AUTO_SCALE, &factor),
            (Signal{{300, 22500}}));
  // Mode 7 wraps here, without a shift and without asking for a factor, although vekwConv reads
  // its lowest bit as saturation.
  EXPECT_EQ(Cross(vekwCrossCorr, {300}, {300}, {0, 0}, {}, 7, nullptr), Signal{90000 - 65536});
}

}  // namespace
}  // namespace vek::test
