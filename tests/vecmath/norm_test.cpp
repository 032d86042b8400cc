/*
 * Checks the maximum, L1, L2 and squared L2 norms of real and complex vectors, their relative and
 * scaled integer forms, and normalization by an offset and a factor. NormOf and CheckNormalize
 * work out the expected results in double precision, over many lengths and placements. The other
 * tests use inputs with known answers to probe what random data would miss: order of summation,
 * extreme magnitudes, NaNs, zero divisors, scale factors and error reports.
 */
#include <cfloat>

#include "support/harness.h"

namespace vek::test {
namespace {

constexpr int kKinds[] = {VEK_NORM_C, VEK_NORM_L1, VEK_NORM_L2, VEK_NORM_L2SQR};

// T comes from the first argument alone, so that nullptr can be passed for b; it then stands for a
// vector of zeros.
template <class T>
double NormOf(const T* a, const std::type_identity_t<T>* b, int n, int kind) {
  double largest = 0, sum = 0, squares = 0;
  for (int i = 0; i < n; ++i) {
    // For complex numbers std::norm is the squared magnitude, so its root serves the maximum and
    // L1, and the power itself the other two.
    const double power = std::norm(ToExact(a[i]) - (b ? ToExact(b[i]) : 0));
    largest = std::max(largest, std::sqrt(power));
    sum += std::sqrt(power);
    squares += power;
  }
  if (kind == VEK_NORM_C) return largest;
  if (kind == VEK_NORM_L1) return sum;
  return kind == VEK_NORM_L2 ? std::sqrt(squares) : squares;
}

// The relative norm is the norm of a - b divided by that of a, so the first argument is the
// reference. For the squared kind this is a ratio of squares.
template <class R, class T>
void CheckNorms(R (*norm)(const T*, const T*, int, int), double tolerance) {
  ForEachLayout([&](int n, Placement placement) {
    const Guarded a(Noise<T>(n, n), placement);
    const Guarded b(Noise<T>(n, n + 1), placement.Other());
    for (const int kind : kKinds) {
      const double alone = NormOf(a.data(), nullptr, n, kind);
      const double difference = NormOf(a.data(), b.data(), n, kind);
      EXPECT_TRUE(Near(std::vector{norm(a, nullptr, n, kind), norm(a, b, n, kind),
                                   norm(a, b, n, kind | VEK_NORM_RELATIVE)},
                       std::vector{alone, difference, difference / alone}, 0, tolerance))
          << "kind " << kind;
    }
  });
}

TEST(Norm, EveryTypeKindAndLayout) {
  CheckNorms(veksNorm, 1e-6);
  CheckNorms(vekcNorm, 1e-6);
  CheckNorms(vekdNorm, 1e-14);
  CheckNorms(vekzNorm, 1e-14);
  // The bound for shorts leaves little more than one float rounding, about 6e-8, so their sums
  // must be almost exact.
  CheckNorms(vekwNorm, 1e-7);
  CheckNorms(vekvNorm, 1e-7);
}

TEST(Norm, FloatOrderOfSummation) {
  // A 1 that joins the running sum of 2^24 is lost; those of the other sums are not.
  const float s[] = {0x1p24f, 1, 1, 0, 1, 0, 0, 0, 1};
  // Floats above 2^24 are 2 apart. The result fits four running sums: elements 4 and 8 join
  // element 0 and vanish, while 1 and 2 survive.
  EXPECT_EQ(veksNorm(s, nullptr, 9, VEK_NORM_L1), 0x1p24f + 2);
  // The square of 0x1p12f supplies the 2^24 here, and of the four ones beside it two reach the
  // result.
  const SCplx c[] = {{0x1p12f, 1}, {}, {1, 0}, {}, {1, 0}, {}, {}, {}, {1, 0}};
  EXPECT_EQ(vekcNorm(c, nullptr, 9, VEK_NORM_L2SQR), 0x1p24f + 2);
  const SCplx lastPair[] = {{}, {0x1p24f, 0}, {1, 0}, {}, {}, {1, 0}};
  EXPECT_EQ(vekcNorm(lastPair, nullptr, 6, VEK_NORM_L1), 0x1p24f + 2);
}

TEST(Norm, FullScaleShorts) {
  constexpr int kLen = 300001;
  // Twice the length, so that the same data can be read as kLen complex numbers.
  const std::vector<short> low(2 * kLen, -32768), high(2 * kLen, 32767);
  const auto* lowPairs = reinterpret_cast<const WCplx*>(low.data());
  const auto* highPairs = reinterpret_cast<const WCplx*>(high.data());
  for (const bool alone : {true, false}) {
    // Neither 32768 nor the difference of 65535 fits a short. The squares sum to over 10^15, still
    // exact in a double, so the real norms must match after a single rounding to float.
    const double x = alone ? 32768 : 65535;
    const auto real = [&](int kind) {
      return vekwNorm(low.data(), alone ? nullptr : high.data(), kLen, kind);
    };
    const auto complex = [&](int kind) {
      return vekvNorm(lowPairs, alone ? nullptr : highPairs, kLen, kind);
    };
    EXPECT_EQ(real(VEK_NORM_C), x);
    EXPECT_EQ(real(VEK_NORM_L1), static_cast<float>(x * kLen));
    EXPECT_EQ(real(VEK_NORM_L2SQR), static_cast<float>(x * x * kLen));
    EXPECT_FLOAT_EQ(complex(VEK_NORM_C), std::sqrt(2) * x);
    EXPECT_FLOAT_EQ(complex(VEK_NORM_L1), std::sqrt(2) * x * kLen);
    EXPECT_EQ(complex(VEK_NORM_L2SQR), static_cast<float>(2 * x * x * kLen));
  }
}

TEST(Norm, MagnitudesWhoseSquaresLeaveTheRange) {
  for (const int kind : {VEK_NORM_C, VEK_NORM_L1}) {
    // As floats, the squares of these become denormal, zero and infinite in turn, though the
    // magnitudes themselves are representable.
    for (const float x : {1e-20f, 1e-30f, 1e20f}) {
      const std::vector<SCplx> c(4, {3 * x, 4 * x});
      EXPECT_FLOAT_EQ(vekcNorm(c.data(), nullptr, 4, kind), (kind == VEK_NORM_C ? 5 : 20) * x);
    }
    for (const double x : {1e-160, 1e-200, 1e200}) {
      // The difference is zero in the first element and (3x, 4x) in the second, so the maximum and
      // the sum are both 5x.
      const DCplx a[] = {{x, x}, {4 * x, 5 * x}}, b[] = {{x, x}, {x, x}};
      EXPECT_DOUBLE_EQ(vekzNorm(a, b, 2, kind), 5 * x);
    }
  }
}

TEST(Norm, TheLargestMagnitudePassesOverNans) {
  for (int at = 0; at < 40; ++at) {
    std::vector<float> x(40);
    // Ten places away the -5 never meets the NaN, not even in the same complex pair, and it comes
    // before the NaN as well as after it.
    x[(at + 10) % 40] = -5;
    x[at] = kNan<float>;
    EXPECT_EQ(veksNorm(x.data(), nullptr, 40, VEK_NORM_C), 5);
    EXPECT_EQ(vekcNorm(reinterpret_cast<SCplx*>(x.data()), nullptr, 20, VEK_NORM_C), 5);
  }
  // With nothing but a NaN the maximum stays at its start of 0.
  EXPECT_EQ(veksNorm(&kNan<float>, nullptr, 1, VEK_NORM_C), 0);
}

TEST(Norm, RelativeFormWithoutAQuotient) {
  constexpr int kL1 = VEK_NORM_L1 | VEK_NORM_RELATIVE, kL2 = VEK_NORM_L2 | VEK_NORM_RELATIVE;
  const float zero = 0, one = 1, small = 1e-20f;
  // The relative form without a second vector is 1 by definition, so an empty array passes
  // although n is 5.
  EXPECT_EQ(veksNorm(Guarded<float>(0), nullptr, 5, kL1), 1);  // Nothing is read.
  // A zero divisor gives 0 when the difference is zero too, and the largest finite value
  // otherwise.
  EXPECT_EQ(veksNorm(&zero, &zero, 1, kL1), 0);
  EXPECT_EQ(veksNorm(&zero, &one, 1, kL2), FLT_MAX);
  // The limits apply to the squares, in the result's precision.
  EXPECT_EQ(veksNorm(&small, &zero, 1, kL1), 1);
  // The square 1e-40 is too small for a normal float, so numerator and divisor both count as zero.
  // L1 above uses no squares and gets its quotient of 1.
  EXPECT_EQ(veksNorm(&small, &zero, 1, kL2), 0);
  EXPECT_EQ(veksNorm(&small, &one, 1, kL2), FLT_MAX);
  const double d[] = {0, 1e-20};
  // In double precision 1e-40 is an ordinary number, so the same ratio is 1.
  EXPECT_EQ(vekdNorm(d + 1, d, 1, kL2), 1);
  EXPECT_EQ(vekdNorm(d, d + 1, 1, kL2), DBL_MAX);
  const short w[] = {0, 1};
  EXPECT_EQ(vekwNorm(w, w + 1, 1, kL1), FLT_MAX);
}

TEST(NormExt, ScaleModes) {
  struct Case {
    int n;
    VekScaleMode mode;
    // The factor is expected back unchanged unless a case gives its own value, as the automatic
    // ones do.
    int factor, norm, factorAfter = factor;
  };
  // The L1 norm is n * 32767, divided by 2^factor in the scaling modes. For 140001 it is
  // 4587412767; a quarter of that fits an int, which makes the automatic factor 2.
  const Case cases[] = {
      {65537, VEK_WRAP, 5, 2147450879},  // No float holds it.
      {65537, VEK_AUTO_SCALE, 5, 2147450879, 0},
      {100000, VEK_AUTO_SCALE, 5, 1638350000, 1},
      {140001, VEK_AUTO_SCALE, 5, 1146853192, 2},
      {100000, VEK_SATURATE, 5, INT32_MAX},
      {100000, VEK_WRAP, 5, INT32_MAX},
      {100000, VEK_FIXED_SCALE | VEK_SATURATE, 2, 819175000},
      {3, VEK_FIXED_SCALE, 1, 49151},  // A half goes up.
      {1, VEK_FIXED_SCALE, -4, 524272},
      {1, VEK_FIXED_SCALE, INT32_MIN, INT32_MAX},
      {1, VEK_FIXED_SCALE, INT32_MAX, 0},
  };
  // As long as the largest n in the table, which a new case must not exceed.
  const std::vector<short> loud(140001, 32767);
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    int factor = c.factor;
    EXPECT_EQ(vekwNormExt(loud.data(), nullptr, c.n, VEK_NORM_L1, c.mode, &factor), c.norm);
    EXPECT_EQ(factor, c.factorAfter);
  }

  const WCplx zero = {}, v = {3, -4};
  int factor = 0;
  // The zero reference makes the ratio FLT_MAX, just under 2^128. Shifting by 97 brings it just
  // under 2^31, and by 96 it would not fit.
  EXPECT_EQ(vekvNormExt(&zero, &v, 1, VEK_NORM_C | VEK_NORM_RELATIVE, VEK_AUTO_SCALE, &factor),
            FLT_MAX * 0x1p-97);
  EXPECT_EQ(factor, 97);
}

TEST(NormExt, BacktracesOnlyItsOwnFailure) {
  const WCplx v = {3, -4};
  ReportRecorder reports("veknorm");
  // A status left from before must neither be cleared nor be mistaken for a failure of the inner
  // norm. The factor may be null, as wrapping does not use it.
  vekSetErrStatus(VEK_STATUS_OUT_OF_MEMORY);
  EXPECT_EQ(vekvNormExt(&v, nullptr, 1, VEK_NORM_L2, VEK_WRAP, nullptr), 5);
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_OUT_OF_MEMORY);
  reports.Expect({});

  int factor = 7;
  EXPECT_EQ(vekvNormExt(&v, nullptr, 1, 3, VEK_AUTO_SCALE, &factor), 0);
  EXPECT_EQ(vekGetErrStatus(), VEK_STATUS_BAD_ARGUMENT);
  // The inner function reports first and the outer one adds its own entry; the factor keeps its 7.
  reports.Expect({{-5, "vekvNorm", "flag is wrong"}, {-1, "vekvNormExt", ""}});
  EXPECT_EQ(factor, 7);

  // With this answer from the recorder both reports still come, but now the factor is overwritten
  // with 0.
  reports.answer = 0;
  EXPECT_EQ(vekwNormExt(nullptr, nullptr, 1, VEK_NORM_C, VEK_AUTO_SCALE, &factor), 0);
  reports.Expect({{-5, "vekwNorm", "srcA==0"}, {-1, "vekwNormExt", ""}});
  EXPECT_EQ(factor, 0);
}

// The factor's type comes from the function alone, so plain literals can be passed.
template <class T, class R>
void CheckNormalize(void (*normalize)(const T*, T*, int, T, R), std::type_identity_t<R> factor) {
  const T offset = Noise<T>(1, 2)[0];
  ForEachLayout([&](int n, Placement placement) {
    const Guarded src(Noise<T>(n), placement);
    const Guarded<T> dst(n, placement.Other());
    std::vector<T> expected;
    for (const T x : src) {
      // The model multiplies by the reciprocal instead of dividing, since the two can differ in
      // the last bit.
      Exact y = (ToExact(x) - ToExact(offset)) * (1.0 / factor);
      if constexpr (std::integral<Scalar<T>>) {
        // Integers are rounded with ties to even before narrowing: a difference of 5 over a factor
        // of 2 gives 2.
        y = Exact(Narrowed(std::rint(y.real()), 0, false), Narrowed(std::rint(y.imag()), 0, false));
      }
      expected.push_back(FromExact<T>(y));
    }
    normalize(src, dst, n, offset, factor);
    EXPECT_TRUE(Same(dst, expected));
    // The in-place run destroys the source, so it has to follow the separate one.
    normalize(src, src, n, offset, factor);
    EXPECT_TRUE(Same(src, expected));
  });
}

TEST(Normalize, EveryTypeAndLayout) {
  CheckNormalize(veksbNormalize, 3);
  CheckNormalize(vekcbNormalize, -3);
  CheckNormalize(vekdbNormalize, -3);
  CheckNormalize(vekzbNormalize, 3);
  CheckNormalize(vekwbNormalize, 2);      // Half the results are ties.
  CheckNormalize(vekwbNormalize, 0.03f);  // Most results wrap.
  CheckNormalize(vekvbNormalize, -0.7f);
}

TEST(Norm, Refusals) {
  const float s = 1;
  const short w = 1;
  const Guarded<float> dst(1);
  ReportRecorder reports("veknorm");
  EXPECT_REFUSED_WITH(0, reports, vekdNorm(nullptr, nullptr, 0, 0), "n<=0");
  EXPECT_REFUSED_WITH(0, reports, vekcNorm(nullptr, nullptr, 1, 0), "srcA==0");
  // Unlike the normalizing functions, the norms return a value, and it must be 0 on refusal.
  for (const int flag : {0, 8, 3, 20, 32, 33, -1}) {
    EXPECT_REFUSED_WITH(0, reports, veksNorm(&s, nullptr, 1, flag), "flag is wrong");
  }
  // The clash of scale modes is named even though n is 0 as well, so the mode is judged first.
  EXPECT_REFUSED_WITH(0, reports, vekwNormExt(&w, nullptr, 0, 1, 6, nullptr),
                      "scaleMode & VEK_FIXED_SCALE && scaleMode & VEK_AUTO_SCALE");
  EXPECT_REFUSED(reports, vekzbNormalize(nullptr, nullptr, 0, {}, 0), "n<=0");
  EXPECT_REFUSED(reports, vekvbNormalize(nullptr, nullptr, 1, {}, 0), "src==0");
  EXPECT_REFUSED(reports, vekwbNormalize(&w, nullptr, 1, 0, 0), "dst==0");
  // Negative zero compares equal to zero and is refused like it, before dst is written.
  EXPECT_REFUSED(reports, veksbNormalize(&s, dst, 1, 0, -0.0f), "factor == 0");
  EXPECT_TRUE(dst.Untouched());
}

}  // namespace
}  // namespace vek::test
