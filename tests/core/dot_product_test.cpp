/*
 * Checks the dot product functions against sums worked out in exact arithmetic, then pins what
 * small integers cannot show. CheckSum fills two guarded buffers, adds up the products itself and
 * compares. The later tests use hand-made inputs in which rounding order, the scaling of 16-bit
 * results or the order of argument checks decides the outcome.
 */
#include "support/harness.h"

namespace vek::test {
namespace {

// Small integers, whose sums are exact in every type and in every order.
template <class T>
std::vector<T> Integers(int n, unsigned seed) {
  std::vector<T> values;
  for (const WCplx z : Noise<WCplx>(n, seed, 8)) values.push_back(FromExact<T>(ToExact(z)));
  return values;
}

// Extra is deduced from the signature of dot alone, as type_identity_t keeps the trailing
// arguments out of deduction; a bare nullptr then converts to the declared pointer type.
template <class R, class A, class B, class... Extra>
void CheckSum(R (*dot)(const A*, const B*, int, Extra...), std::type_identity_t<Extra>... extra) {
  const auto test = [&](int n, Placement placement) {
    const Guarded a(Integers<A>(n, 1), placement);
    const Guarded b(Integers<B>(n, 2), placement.Other());
    Exact sum = 0;
    for (int i = 0; i < n; ++i) sum += ToExact(a[i]) * ToExact(b[i]);
    if constexpr (std::is_void_v<R>) {
      dot(a, b, n, extra...);
      // A void form returns its sum through its last argument, which must be a pointer: for
      // VEK_WRAP, nullptr, &j the index is 3 - 1 = 2.
      EXPECT_EQ(ToExact(*std::get<sizeof...(Extra) - 1>(std::tuple{extra...})), sum);
    } else {
      EXPECT_EQ(ToExact(dot(a, b, n, extra...)), sum);
    }
  };
  ForEachLayout(test);
  ForEachLayout({0}, test);
}

TEST(DotProduct, EveryTypeAndLayout) {
  CheckSum(veksDotProd);
  CheckSum(vekdDotProd);
  CheckSum(vekcDotProd);
  CheckSum(vekscDotProd);
  CheckSum(vekcsDotProd);
  CheckSum(vekzDotProd);
  CheckSum(vekdzDotProd);
  CheckSum(vekzdDotProd);
  CheckSum(vekwDotProd, VEK_WRAP, nullptr);
  CheckSum(vekvDotProd, VEK_WRAP, nullptr);
  CheckSum(vekwvDotProd, VEK_WRAP, nullptr);
  CheckSum(vekvwDotProd, VEK_WRAP, nullptr);
  CheckSum(vekwDotProdExt, VEK_WRAP, nullptr);
  CheckSum(vekwvDotProdExt, VEK_WRAP, nullptr);
  CheckSum(vekvwDotProdExt, VEK_WRAP, nullptr);

  // These pass on the results of the plain forms.
  SCplx c;
  ICplx j;
  CheckSum(vekcDotProdOut, &c);
  CheckSum(vekscDotProdOut, &c);
  CheckSum(vekcsDotProdOut, &c);
  CheckSum(vekvDotProdExtOut, VEK_WRAP, nullptr, &j);
  CheckSum(vekwvDotProdExtOut, VEK_WRAP, nullptr, &j);
  CheckSum(vekvwDotProdExtOut, VEK_WRAP, nullptr, &j);
}

TEST(DotProduct, FloatOrderOfSummation) {
  // A 1 that is added to 2^24 is lost. Here the large terms cancel only in (T0 + T2), and the
  // first three terms are added in double.
  const std::vector<float> ones(11, 1);
  const float a[] = {-0x1p30f, 1, 0x1p30f, 0x1p24f, 1, -0x1p24f, 1, 1, 0, 0, 0};
  // The exact sum is 4. The first three terms give 1; of the other eight, T0 takes 2^24 and then
  // the 1 at index 7, which is lost, so T0 + T2 = 0 and T1 + T3 = 2.
  EXPECT_EQ(veksDotProd(a, ones.data(), 11), 3);

  // Elements 4, 2 and 0 share a sum, in that order, and elements 3 and 1 another.
  const SCplx c[] = {{1, 0}, {2, 0}, {-0x1p30f, 0}, {4, 0}, {0x1p30f, 0}};
  EXPECT_EQ(vekcDotProd(c, std::vector<SCplx>(5, {1, 0}).data(), 5).re, 7);
  EXPECT_EQ(vekscDotProd(ones.data(), c, 5).re, 7);
}

TEST(DotProduct, ShortScaling) {
  const short loud[] = {30000, 30000, 30000};
  int factor = 3;
  EXPECT_EQ(vekwDotProd(loud, loud, 2, VEK_SATURATE, nullptr), 32767);
  EXPECT_EQ(vekwDotProd(loud, loud, 3, VEK_SATURATE, nullptr), -32768);  // The sum has wrapped.
  EXPECT_EQ(vekwDotProdExt(loud, loud, 2, 3, &factor), 1800000000);
  // The shift counts modulo 32: 35 acts as 3, and -33 as a left shift by 1, whose 3600000000 wraps
  // to -694967296.
  for (const auto& [shift, expected] :
       {std::pair{3, 225000000}, {35, 225000000}, {-33, -694967296}, {INT32_MIN, 1800000000}}) {
    factor = shift;
    EXPECT_EQ(vekwDotProdExt(loud, loud, 2, VEK_FIXED_SCALE, &factor), expected);
  }
  EXPECT_EQ(vekwDotProdExt(loud, loud, 2, VEK_AUTO_SCALE, &factor), 1800000000);
  EXPECT_EQ(factor, 0);
  EXPECT_EQ(vekwDotProd(loud, loud, 2, VEK_AUTO_SCALE, &factor), 27465);
  EXPECT_EQ(factor, 16);

  const WCplx a = {0, 4}, b = {100, -32768};
  // The product is 131072 + 400i. A shift of 2 would leave 32768, one too many for a short, so
  // both parts are shifted by 3.
  EXPECT_EQ(vekvDotProd(&a, &b, 1, VEK_AUTO_SCALE, &factor), (WCplx{16384, 50}));
  EXPECT_EQ(factor, 3);
  EXPECT_EQ(vekvDotProdExt(&a, &b, 1, VEK_FIXED_SCALE, &factor), (ICplx{16384, 50}));
}

TEST(DotProduct, Refusals) {
  SCplx c = {1, 1};
  ReportRecorder reports("vekdotp");
  EXPECT_REFUSED_WITH(0, reports, veksDotProd(&c.re, nullptr, -1), "Null buffer pointer");
  EXPECT_REFUSED_WITH(SCplx{}, reports, vekcDotProd(&c, &c, -1), "Invalid value");
  EXPECT_REFUSED(reports, vekcDotProdOut(nullptr, nullptr, 1, nullptr), "val==0");
  // With a valid destination the inner vekcDotProd makes the report, and its zero result still
  // overwrites the {1, 1} in c.
  vekcDotProdOut(nullptr, &c, 1, &c);
  reports.Expect({{-5, "vekcDotProd", "Null buffer pointer"}});
  EXPECT_EQ(c, SCplx{});

  const short w = 1;
  ReportRecorder shorts("vekdotpw");
  EXPECT_REFUSED_WITH(0, shorts, vekwDotProd(&w, &w, -1, 4, nullptr), "Invalid value");
  EXPECT_REFUSED_WITH(0, shorts, vekwDotProdExt(&w, &w, 1, 4, nullptr),
                      "Null scale factor pointer");
}

}  // namespace
}  // namespace vek::test
