/*
 * Checks the conversions between floating point and 8, 16 and 32-bit integers or fixed-point
 * numbers against a slow model written here. An Integer gives the range, the byte layout and the
 * test values of one target type, and Rounded supplies the rounding. Conversions holds the
 * functions of one precision together with the checks, so the float and double tables run through
 * the same code. The general functions are compared with the model, and the shorthands with the
 * general functions. The tests at the end cover what lies outside the values: reports, error
 * status and the processor's control register.
 */
#include <xmmintrin.h>

#include "support/harness.h"

namespace vek::test {
namespace {

constexpr VekCvtFlags kRoundings[] = {VEK_RND_NEAREST, VEK_RND_ZERO, VEK_RND_DOWN, VEK_RND_UP};
constexpr VekCvtFlags kClipNearest = VEK_RND_NEAREST | VEK_CVT_CLIP;
constexpr char kExceeds[] = "A float exceeds an integer";

using Bytes = std::vector<unsigned char>;

// An integer type, as the functions' arguments describe it.
struct Integer {
  // The width is a multiple of 8, because Append and Array count in whole bytes.
  int bits;
  // This is 0 for a signed type and VEK_CVT_UNSIGNED otherwise, so it can be or-ed straight into a
  // flag word.
  VekCvtFlags sign;

  // Signed 8 bits give -128 to 127 and unsigned 8 bits 0 to 255. Doubles hold these limits
  // exactly, even at 32 bits.
  double Lowest() const { return sign ? 0 : -std::ldexp(1, bits - 1); }
  double Highest() const { return std::ldexp(1, sign ? bits : bits - 1) - 1; }
  // A signed type keeps one bit for the sign, so 16 bits allow 15 fraction bits, or 16 when
  // unsigned.
  int MostFractBits() const { return sign ? bits : bits - 1; }

  // Stores the low bytes of the value, lowest first, which is also how a misfit wraps: 70000 in 16
  // bits becomes 0x70, 0x11, that is 4464. The value must fit 64 bits before the cast.
  void Append(double value, Bytes& bytes) const {
    for (int i = 0; i < bits; i += 8) bytes.push_back(static_cast<std::int64_t>(value) >> i & 0xFF);
  }

  // The gap of the placement counts whole elements.
  Guarded<unsigned char> Array(const Bytes& bytes, Placement placement) const {
    // The array is made of bytes, so a gap of 3 elements of 16 bits has to become 6 bytes.
    return Guarded(bytes, {placement.atStart, placement.gap * bits / 8});
  }

  // Noise over the whole range, with both ends.
  std::vector<double> Samples(int n) const {
    std::vector values = Noise<double>(n, n);
    // Maps -1 to Lowest() and 1 to Highest(), then drops the fraction so that the value is an
    // integer of the type.
    for (double& x : values) x = std::floor(Lowest() + (x + 1) / 2 * (Highest() - Lowest()));
    // With n of 1 both indices are 0 and the second assignment wins, leaving just the highest
    // value.
    values[n / 2] = Lowest(), values[n / 3] = Highest();
    return values;
  }
};

constexpr Integer kIntegers[] = {{8, 0},  {8, VEK_CVT_UNSIGNED}, {16, 0}, {16, VEK_CVT_UNSIGNED},
                                 {32, 0}, {32, VEK_CVT_UNSIGNED}};

// The directed modes are tested one by one and nearest is what remains. There nearbyint follows
// the current rounding mode, by default ties to even, so 2.5 gives 2.
double Rounded(double y, VekCvtFlags flags) {
  if (flags & VEK_RND_ZERO) return std::trunc(y);
  if (flags & VEK_RND_DOWN) return std::floor(y);
  return flags & VEK_RND_UP ? std::ceil(y) : std::nearbyint(y);
}

// The pointers come first so that the tables below can fill them by position; their order must
// match. The int arguments are the length, the bits and, for fixed point, the fraction bits.
template <class F>
struct Conversions {
  void (*toInt)(const F*, void*, int, int, VekCvtFlags);
  void (*toFix)(const F*, void*, int, int, int, VekCvtFlags);
  void (*fromInt)(const void*, F*, int, int, VekCvtFlags);
  void (*fromFix)(const void*, F*, int, int, int, VekCvtFlags);
  // The index in both shorthand arrays is the row of kFormats in CheckShorthands: S7, S15, S31,
  // then S15.16.
  void (*toShorthand[4])(const F*, void*, int, VekCvtFlags);
  void (*fromShorthand[4])(const void*, F*, int);

  // Ties and integers near zero and near the limits, each with its two neighbours in F.
  static std::vector<F> Edges(Integer type) {
    // These lie far outside the types, except that 70000 and -70000.25 miss 16 bits but fit signed
    // 32.
    std::vector<F> edges = {kInfinity<F>, -kInfinity<F>, F(1e30), F(-1e30), F(-70000.25), 70000};
    for (const double centre : {0.0, 3.0, type.Lowest(), type.Highest(), 0x1p31}) {
      for (const double offset : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        const auto x = static_cast<F>(centre + offset);
        // Near 2^31 a float cannot hold a half, so the offsets collapse there and nextafter
        // supplies the values that really are adjacent.
        edges.insert(edges.end(), {std::nextafter(x, F(-1e30)), x, std::nextafter(x, F(1e30))});
      }
    }
    return edges;
  }

  // Converts x at one place among zeros.
  void CheckEdge(F x, int place, Integer type, int fractBits, VekCvtFlags flags) const {
    // The length 19 is odd so that x lands in full vectors as well as in the rest. CheckEdges
    // makes four calls a round, and as 4 and 19 share no factor, each kind of call reaches all 19
    // places.
    constexpr int kLen = 19;
    F src[kLen] = {};
    src[place % kLen] = x;
    // Scaling in double happens before the single rounding, so the model cannot round twice.
    const double r = Rounded(std::ldexp(double{x}, fractBits), flags);
    const double clipped = std::clamp(r, type.Lowest(), type.Highest());
    const double stored = flags & VEK_CVT_CLIP ? clipped : r;

    unsigned char dst[4 * kLen];
    ReportRecorder reports;
    toFix(src, dst, kLen, type.bits, fractBits, flags);
    // One report is due when the flag asks for it and the rounded value is out of range, even if
    // clipping then makes it fit. Otherwise there must be none.
    bool right = reports.Discard().size() == (flags & VEK_CVT_OVF_ERROR && clipped != r);
    // An unclipped misfit of 2^31 or more is not compared, just its report. This also keeps
    // infinities away from the cast in Append.
    if (stored == clipped || std::abs(stored) < 0x1p31) {
      Bytes expected;
      type.Append(stored, expected);
      right &= std::equal(expected.begin(), expected.end(), dst + place % kLen * type.bits / 8);
    }
    // A failed assertion leaves this call alone, and CheckEdges goes on with the next value.
    ASSERT_TRUE(right) << std::hexfloat << x << " to " << type.bits << " bits, " << fractBits
                       << " of them fraction, with flags " << std::hex << flags;
  }

  void CheckEdges() const {
    int place = 0;
    for (const Integer type : kIntegers) {
      for (const F edge : Edges(type)) {
        for (const VekCvtFlags rounding : kRoundings) {
          const VekCvtFlags flags = rounding | type.sign;
          const int most = type.MostFractBits();
          // The four calls cover wrapping with a report, clipping without one, silent wrapping
          // with a fraction, and clipping with a report at the largest fraction.
          CheckEdge(edge, ++place, type, 0, flags | VEK_CVT_OVF_ERROR);
          CheckEdge(edge, ++place, type, 0, flags | VEK_CVT_CLIP);
          // Dividing by 2^3 beforehand cancels the scaling of the conversion, so the edges meet
          // the integer limits again.
          CheckEdge(std::ldexp(edge, -3), ++place, type, 3, flags);
          CheckEdge(std::ldexp(edge, -most), ++place, type, most,
                    flags | VEK_CVT_CLIP | VEK_CVT_OVF_ERROR);
        }
      }
    }
  }

  // Both directions, and toward the integers also in place.
  void CheckLayout(Integer type, int fractBits, int n, Placement placement) const {
    Bytes ints, back;
    std::vector<F> floats;
    for (const double value : type.Samples(n)) {
      type.Append(value, ints);
      floats.push_back(std::ldexp(static_cast<F>(value), -fractBits));
      // A float may not hold the integer, so the way back differs from the input: 2147483647
      // becomes 2^31 as a float and is clipped to 2147483647 again.
      type.Append(std::min<double>(static_cast<F>(value), type.Highest()), back);
    }
    const Guarded src = type.Array(ints, placement),
                  dst = type.Array(Bytes(ints.size()), placement);
    // The floats get the other placement, so source and destination are not laid out alike.
    const Guarded<F> middle(n, placement.Other());
    const auto forth = [&](void* out) {
      const VekCvtFlags flags = kClipNearest | type.sign;
      // Without fraction bits the integer function is called, so one layout check serves both
      // pairs of functions.
      fractBits ? toFix(middle, out, n, type.bits, fractBits, flags)
                : toInt(middle, out, n, type.bits, flags);
      return !std::memcmp(out, back.data(), back.size());
    };
    fractBits ? fromFix(src, middle, n, type.bits, fractBits, type.sign)
              : fromInt(src, middle, n, type.bits, type.sign);
    EXPECT_TRUE(Same(middle, floats)) << type.bits;
    EXPECT_TRUE(forth(dst)) << type.bits;
    // This must come last, because it overwrites the floats that the lines before still read. The
    // integers are no wider than F and fit in the same buffer.
    EXPECT_TRUE(forth(middle)) << type.bits << " in place";
  }

  void CheckLayouts() const {
    ForEachLayout({1, 2, 7, 15, 16, 17, 31, 48, 77}, [&](int n, Placement placement) {
      for (const Integer type : kIntegers) {
        for (const int bits : {0, type.MostFractBits()}) CheckLayout(type, bits, n, placement);
      }
    });
  }

  void CheckShorthands() const {
    constexpr int kFormats[4][2] = {{8, 7}, {16, 15}, {32, 31}, {32, 16}};
    // The values hold a tie-free fraction, the lower limit, a tiny negative number that rounding
    // down turns into -1, and 1.5, which signed formats without integer bits cannot hold.
    const std::vector<F> src = {0.5, -1, F(0.3), F(-0.000015), 1.5};
    for (int i = 0; i < 4; ++i) {
      const auto [bits, fractBits] = kFormats[i];
      // Five ints suffice for the widest format. Narrower ones fill the front, and comparing whole
      // vectors shows writes beyond it.
      std::vector<int> fix(5), expectedFix(5);
      // Rounding down comes last because fix is then read back as signed numbers below.
      for (const VekCvtFlags flags : {kClipNearest | VEK_CVT_UNSIGNED, VEK_RND_DOWN}) {
        toShorthand[i](src.data(), fix.data(), 5, flags);
        toFix(src.data(), expectedFix.data(), 5, bits, fractBits, flags);
        EXPECT_EQ(fix, expectedFix) << i;
      }
      std::vector<F> back(5), expectedBack(5);
      fromShorthand[i](fix.data(), back.data(), 5);
      fromFix(fix.data(), expectedBack.data(), 5, bits, fractBits, 0);
      EXPECT_EQ(back, expectedBack) << i;
    }
  }

  void CheckNanAnywhere() const {
    ReportRecorder reports;
    for (int place = 0; place < 37; ++place) {
      const Guarded src(std::vector<F>(37, 5));
      const Guarded<short> dst(37);
      src[place] = kNan<F>;
      // The fives convert exactly, so the NaN alone can cause the one report.
      toInt(src, dst, 37, 16, VEK_RND_UP | VEK_CVT_OVF_ERROR);
      EXPECT_EQ(reports.Discard().size(), 1u) << place;
      // The stored value for the NaN is left open; putting 5 there lets the neighbours be compared
      // in one go.
      dst[place] = 5;
      EXPECT_EQ(dst.Values(), std::vector<short>(37, 5));
    }
  }
};

const Conversions<float> kFloat = {
    veksbFloatToInt,
    veksbFloatToFix,
    veksbIntToFloat,
    veksbFixToFloat,
    {veksbFloatToS7Fix, veksbFloatToS15Fix, veksbFloatToS31Fix, veksbFloatToS1516Fix},
    {veksbS7FixToFloat, veksbS15FixToFloat, veksbS31FixToFloat, veksbS1516FixToFloat}};
const Conversions<double> kDouble = {
    vekdbFloatToInt,
    vekdbFloatToFix,
    vekdbIntToFloat,
    vekdbFixToFloat,
    {vekdbFloatToS7Fix, vekdbFloatToS15Fix, vekdbFloatToS31Fix, vekdbFloatToS1516Fix},
    {vekdbS7FixToFloat, vekdbS15FixToFloat, vekdbS31FixToFloat, vekdbS1516FixToFloat}};

TEST(FixedPoint, RoundsOnceThenWrapsClipsOrReports) {
  kFloat.CheckEdges();
  kDouble.CheckEdges();
}

TEST(FixedPoint, EveryLayout) {
  kFloat.CheckLayouts();
  kDouble.CheckLayouts();
}

TEST(FixedPoint, ShorthandsAreTheirFormats) {
  kFloat.CheckShorthands();
  kDouble.CheckShorthands();
}

TEST(FixedPoint, ReportsANanAnywhere) {
  kFloat.CheckNanAnywhere();
  kDouble.CheckNanAnywhere();
}

TEST(FixedPoint, ReportsAMisfitThatItHasOverwritten) {
  ReportRecorder reports("vekcvrts");
  // In place, 1 becomes 32768, is clipped to 32767 and overwrites its own source, yet the misfit
  // must still be reported.
  float values[] = {1, 0.5};
  EXPECT_REFUSED(reports, veksbFloatToS15Fix(values, values, 2, kClipNearest | VEK_CVT_OVF_ERROR),
                 kExceeds);
  const short expected[] = {32767, 16384};
  EXPECT_EQ(std::memcmp(values, expected, sizeof expected), 0);
}

TEST(FixedPoint, KeepsTheCallersControlRegisterEvenForTheHandler) {
  // A lambda without captures is needed as the handler, and it can reach a static variable.
  static unsigned inHandler;
  const VekErrorHandler outer =
      vekRedirectError([](VekStatus status, const char*, const char*, const char*, int) {
        inHandler = _mm_getcsr();
        return status;
      });
  const double src[] = {2.5, 1e30};
  short dst[2];
  // Rounding up would turn 2.5 into 3, and with the invalid exception unmasked, converting 1e30
  // under this register would trap.
  const unsigned usual = _mm_getcsr(), callers = (_MM_MASK_MASK & ~_MM_MASK_INVALID) | _MM_ROUND_UP;
  _mm_setcsr(callers);
  vekdbFloatToInt(src, dst, 2, 16, VEK_RND_NEAREST | VEK_CVT_OVF_ERROR);
  const unsigned after = _mm_getcsr();
  // The usual register and handler return before the expectations, so that the test framework does
  // not run under the altered ones.
  _mm_setcsr(usual);
  vekRedirectError(outer);
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  EXPECT_EQ(dst[0], 2);
  EXPECT_EQ(inHandler, callers);
  // The comparison includes the sticky exception bits, so an inexact 2.5 must leave no trace
  // there.
  EXPECT_EQ(after, callers);
}

TEST(FixedPoint, OnlyAFlagWordClearsTheStatus) {
  short fix = 0;
  float value = 0;
  vekSetErrStatus(VEK_STATUS_OUT_OF_MEMORY);
  // Without a flag argument a successful call leaves the old status in place, while the calls
  // below reset it.
  veksbS15FixToFloat(&fix, &value, 1);
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_OUT_OF_MEMORY);
  veksbIntToFloat(&fix, &value, 1, 16, 0);
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_NO_ERROR);
  vekSetErrStatus(VEK_STATUS_OUT_OF_MEMORY);
  veksbFloatToS15Fix(&value, &fix, 1, VEK_RND_NEAREST | 0x4000);
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_NO_ERROR);
}

TEST(FixedPoint, AFlagWordReportsEveryFailure) {
  ReportRecorder reports("vekcvrtd");
  const auto expect = [&](const char* function, std::vector<const char*> more) {
    std::vector<Report> expected;
    // The common failures come first in the expected order, before size, flag and fraction bits.
    more.insert(more.begin(), {"len<=0", "src==0", "dst==0"});
    for (const char* text : more) expected.push_back({VEK_STATUS_BAD_ARGUMENT, function, text});
    reports.Expect(expected);
  };
  const char* const flag = "Invalid conversion flag";
  vekdbFloatToInt(nullptr, nullptr, 0, 0, 0);
  expect("vekdbFloatToInt", {"Invalid size of an integer", flag});
  vekdbIntToFloat(nullptr, nullptr, -1, 12, VEK_RND_NEAREST);
  expect("vekdbIntToFloat", {"Invalid size of an integer", flag});
  // Of 12 signed bits 12 cannot be fraction, so that is reported too; the unsigned call below has
  // room for them and omits it.
  vekdbFloatToFix(nullptr, nullptr, 0, 12, 12, VEK_RND_UP | VEK_RND_DOWN);
  expect("vekdbFloatToFix", {"Invalid size of a fix-point", flag, "Invalid fractBits"});
  vekdbFixToFloat(nullptr, nullptr, 0, 12, 12, VEK_CVT_UNSIGNED | 1);
  expect("vekdbFixToFloat", {"Invalid size of a fix-point", flag});
  vekdbFloatToS31Fix(nullptr, nullptr, 0, 0);
  expect("vekdbFloatToS31Fix", {flag});
}

TEST(FixedPoint, Refusals) {
  ReportRecorder reports("vekcvrts");
  const float src[4] = {};
  const Guarded<float> dst(4);
  EXPECT_REFUSED(reports, veksbFloatToInt(src, dst, 4, 16, 0), "Invalid conversion flag");
  EXPECT_REFUSED(reports, veksbFloatToFix(src, dst, 4, 16, 16, VEK_RND_UP), "Invalid fractBits");
  EXPECT_REFUSED(reports, veksbFixToFloat(src, dst, 4, 8, -1, 0), "Invalid fractBits");
  EXPECT_REFUSED(reports, veksbFixToFloat(src, dst, 4, 8, 9, VEK_CVT_UNSIGNED),
                 "Invalid fractBits");
  // Functions without a flag word stop at the first failure, so the null pointers here go unnamed.
  EXPECT_REFUSED(reports, veksbS7FixToFloat(nullptr, nullptr, 0), "len<=0");
  EXPECT_REFUSED(reports, veksbS15FixToFloat(nullptr, nullptr, 4), "src==0");
  EXPECT_REFUSED(reports, veksbS31FixToFloat(src, nullptr, 4), "dst==0");
  EXPECT_TRUE(dst.Untouched());
}

}  // namespace
}  // namespace vek::test
