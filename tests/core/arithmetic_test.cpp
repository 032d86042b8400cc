/*
 * Compares array moves, conjugation, arithmetic and bitwise operations, and complex operations on
 * single values, with results worked out in plain C++. Most array functions go as pointers to
 * helpers that run one body for several element types over many lengths and placements. The
 * refusal tests pass bad arguments and compare the reported condition, which also fixes the order
 * in which arguments are tested.
 */
#include "core/forms.h"

namespace vek::test {
namespace {

// ---- Zero, set, copy and conjugation ----

template <class T>
void CheckMoves(void (*zero)(T*, int), std::type_identity_t<void (*)(T, T*, int)> set,
                void (*copy)(const T*, T*, int)) {
  const auto test = [=](int n, Placement placement) {
    std::vector values = Noise<T>(n);
    // As a float and as a double this is a signalling NaN, which a move through x87 would change.
    const std::uint32_t pattern = sizeof(Scalar<T>) == 8 ? 0x7FF00001 : 0x7F800001;
    const std::uint32_t words[] = {pattern, pattern, pattern, pattern};
    // Copies from 2 bytes for a short to 16 for a DCplx, so both parts of a float or double
    // complex number get the pattern.
    std::memcpy(&values[n / 2], words, sizeof(T));
    const Guarded<T> src(values, placement.Other()), dst(n, placement);
    copy(src, dst, n);
    // Source and destination may be the same array, and the values must survive.
    copy(dst, dst, n);
    EXPECT_TRUE(Same(dst, values));
    T quietNan;
    std::memset(&quietNan, 0xFF, sizeof quietNan);
    // The second value has every bit set. Coming last, it leaves no zero behind, so an element
    // that zero() skips will show.
    for (const T& val : {Noise<T>(1)[0], quietNan}) {
      set(val, dst, n);
      EXPECT_TRUE(Same(dst, std::vector(n, val)));
    }
    zero(dst, n);
    EXPECT_TRUE(Same(dst, std::vector<T>(n)));
  };
  ForEachLayout(test);
  ForEachLayout({9001}, test);  // Long enough to stream.
}

TEST(Moves, ZeroSetCopy) {
  CheckMoves(veksbZero, veksbSet, veksbCopy);
  CheckMoves(vekdbZero, vekdbSet, vekdbCopy);
  CheckMoves(vekcbZero, vekcbSet, vekcbCopy);
  CheckMoves(vekzbZero, vekzbSet, vekzbCopy);
  CheckMoves(vekwbZero, vekwbSet, vekwbCopy);
  // vekvbSet takes the two parts as separate arguments, so a lambda adapts it. The lambda can
  // become a function pointer here because T is deduced from the other two parameters.
  CheckMoves(
      vekvbZero, [](WCplx z, WCplx* dst, int n) { vekvbSet(z.re, z.im, dst, n); }, vekvbCopy);
}

template <class T>
void CheckConjugation(void (*conj1)(T*, int), void (*conj2)(const T*, T*, int),
                      void (*flip)(const T*, T*, int), void (*extend1)(T*, int),
                      void (*extend2)(const T*, T*, int)) {
  ForEachLayout([=](int n, Placement placement) {
    std::vector values = Noise<T>(n);
    // -32768 has no positive counterpart in a short: negated as an int it is 32768, and the cast
    // wraps that back to -32768. In floating point, 0 turns into -0.
    values[n / 2].im = std::integral<Scalar<T>> ? -32768 : 0;
    std::vector conjugates = values;
    for (T& z : conjugates) z.im = static_cast<Scalar<T>>(-z.im);
    std::vector extended = values;
    // For n = 5 the conjugates of elements 3, 2 and 1 follow, 8 elements in total. The first and
    // the last element are not mirrored, so n = 1 or 2 adds nothing.
    for (int k = n - 2; k >= 1; --k) extended.push_back(conjugates[k]);

    const Guarded<T> src(values, placement.Other()), vec(values, placement), dst(n, placement);
    conj1(vec, n);
    EXPECT_TRUE(Same(vec, conjugates));
    conj2(src, dst, n);
    EXPECT_TRUE(Same(dst, conjugates));
    flip(src, dst, n);
    EXPECT_TRUE(Same(dst, std::vector(conjugates.rbegin(), conjugates.rend())));

    const Guarded<T> whole1(std::ssize(extended), placement),
        whole2(std::ssize(extended), placement);
    // The in-place form finds its n inputs at the start of an array that already has room for the
    // extended result.
    std::ranges::copy(values, whole1.begin());
    extend1(whole1, n);
    extend2(src, whole2, n);
    EXPECT_TRUE(Same(whole1, extended));
    EXPECT_TRUE(Same(whole2, extended));
  });
}

TEST(Moves, Conjugation) {
  CheckConjugation(vekcbConj1, vekcbConj2, vekcbConjFlip2, vekcbConjExtend1, vekcbConjExtend2);
  CheckConjugation(vekzbConj1, vekzbConj2, vekzbConjFlip2, vekzbConjExtend1, vekzbConjExtend2);
  CheckConjugation(vekvbConj1, vekvbConj2, vekvbConjFlip2, vekvbConjExtend1, vekvbConjExtend2);
}

// ---- Vector arithmetic ----

TEST(Arithmetic, RealVectors) {
  // Exchanged operands would go unnoticed in a sum or a product, but not in a difference.
  CheckForms<float>(veksbAdd1, veksbAdd2, veksbAdd3, Exactly(std::plus{}));
  CheckForms<float>(veksbSub1, veksbSub2, veksbSub3, Exactly(std::minus{}));
  CheckForms<float>(veksbMpy1, veksbMpy2, veksbMpy3, Exactly(std::multiplies{}));
  CheckForms<double>(vekdbAdd1, vekdbAdd2, vekdbAdd3, Exactly(std::plus{}));
  CheckForms<double>(vekdbSub1, vekdbSub2, vekdbSub3, Exactly(std::minus{}));
  CheckForms<double>(vekdbMpy1, vekdbMpy2, vekdbMpy3, Exactly(std::multiplies{}));
}

TEST(Arithmetic, ComplexVectors) {
  const auto sum = Exactly([]<class T>(T a, T b) { return T{a.re + b.re, a.im + b.im}; });
  const auto difference = Exactly([]<class T>(T a, T b) { return T{a.re - b.re, a.im - b.im}; });
  const auto product = Exactly([]<class T>(T a, T b) {
    return T{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  });
  CheckForms<SCplx>(vekcbAdd1, vekcbAdd2, vekcbAdd3, sum);
  CheckForms<SCplx>(vekcbSub1, vekcbSub2, vekcbSub3, difference);
  CheckForms<SCplx>(vekcbMpy1, vekcbMpy2, vekcbMpy3, product);
  CheckForms<DCplx>(vekzbAdd1, vekzbAdd2, vekzbAdd3, sum);
  CheckForms<DCplx>(vekzbSub1, vekzbSub2, vekzbSub3, difference);
  CheckForms<DCplx>(vekzbMpy1, vekzbMpy2, vekzbMpy3, product);
}

TEST(Arithmetic, Refusals) {
  const Guarded<float> f(4);
  const Guarded<SCplx> c(4);
  ReportRecorder reports("vekarith");
  // The length is tested before the pointer, since both are bad here.
  EXPECT_REFUSED(reports, veksbZero(nullptr, 0), "n<=0");
  EXPECT_REFUSED(reports, vekzbSet({}, nullptr, 1), "dst==0");
  EXPECT_REFUSED(reports, veksbCopy(nullptr, nullptr, 5), "src==0");
  EXPECT_REFUSED(reports, veksbMpy1(1, f, -1), "n<=0");
  EXPECT_REFUSED(reports, veksbAdd2(nullptr, f, 1), "src==0");
  // Subtraction reports its second operand as val, where the sums and products of three arrays say
  // srcB; in this two-array form val is the source.
  EXPECT_REFUSED(reports, veksbSub2(nullptr, f, 1), "val==0");
  EXPECT_REFUSED(reports, vekcbMpy3(nullptr, nullptr, c, 1), "srcA==0");
  EXPECT_REFUSED(reports, vekcbAdd3(c, nullptr, nullptr, 1), "srcB==0");
  EXPECT_REFUSED(reports, vekcbSub3(nullptr, nullptr, c, 1), "src==0");
  EXPECT_REFUSED(reports, vekcbSub3(c, nullptr, c, 1), "val==0");
  EXPECT_REFUSED(reports, veksbMpy3(f, f, nullptr, 1), "dst==0");
  EXPECT_REFUSED(reports, vekzbConj1(nullptr, 1), "vec==0");
  EXPECT_REFUSED(reports, vekcbConjExtend1(nullptr, 0), "n<=0");
  EXPECT_REFUSED(reports, vekcbConjFlip2(c, nullptr, 1), "dst==0");
  EXPECT_REFUSED(reports, vekcbConjExtend2(nullptr, c, 1), "src==0");
  EXPECT_REFUSED(reports, vekcSetOut(1, 2, nullptr), "val==0");
  EXPECT_TRUE(f.Untouched() && c.Untouched());
}

// ---- Single values ----

TEST(ComplexScalars, EveryOperation) {
  const SCplx a = {25, 50}, b = {3, 4};
  // The numbers are chosen to be exact: the product is 75 - 200 = -125 and 100 + 150 = 250, and
  // with |b|^2 = 25 the quotient is 275 / 25 = 11 and 50 / 25 = 2.
  const std::vector<SCplx> expected = {{28, 54}, {22, 46}, {-125, 250}, {11, 2}, {25, -50}, {1, 2}};
  const std::vector plain = {vekcAdd(a, b), vekcSub(a, b), vekcMpy(a, b),
                             vekcDiv(a, b), vekcConj(a),   vekcSet(1, 2)};
  EXPECT_EQ(plain, expected);

  std::vector<SCplx> out(6);
  vekcAddOut(a, b, &out[0]);
  vekcSubOut(a, b, &out[1]);
  vekcMpyOut(a, b, &out[2]);
  vekcDivOut(a, b, &out[3]);
  vekcConjOut(a, &out[4]);
  vekcSetOut(1, 2, &out[5]);
  EXPECT_EQ(out, expected);

  const DCplx x = {25, 50}, y = {3, 4};
  const std::vector doubles = {vekzAdd(x, y), vekzSub(x, y), vekzMpy(x, y),
                               vekzDiv(x, y), vekzConj(x),   vekzSet(1, 2)};
  EXPECT_TRUE(Near(doubles, expected, 0));
}

TEST(ComplexScalars, FloatFormsWorkInDouble) {
  // (1 + 2^-12)^2 - 1 is 2^-11 + 2^-24. In float the square would round to 1 + 2^-11 and lose the
  // last term.
  EXPECT_EQ(vekcMpy({1 + 0x1p-12f, 1}, {1 + 0x1p-12f, 1}).re, 0x1p-11f + 0x1p-24f);
  // |b|^2 is 2^-200, which would become 0 in float but fits a double.
  EXPECT_EQ(vekcDiv({1, 1}, {0, 0x1p-100f}), (SCplx{0x1p100f, -0x1p100f}));
}

TEST(ComplexScalars, ZeroDivisor) {
  ReportRecorder reports("vekarith");
  const char* message = "(b.re==0.0)&&(b.im==0.0)";
  EXPECT_REFUSED_WITH(DCplx{}, reports, vekzDiv({1, 2}, {-0.0, 0}), message);
  SCplx result = {1, 1};
  vekcDivOut({1, 2}, {}, &result);
  // The Out form reports under the plain name and still stores a zero.
  reports.Expect({{-5, "vekcDiv", message}});
  EXPECT_EQ(result, SCplx{});
}

// ---- Bitwise operations ----

TEST(Logic, AndOrXor) {
  CheckForms<short>(vekwbAnd1, vekwbAnd2, vekwbAnd3, Exactly(std::bit_and{}));
  CheckForms<short>(vekwbOr1, vekwbOr2, vekwbOr3, Exactly(std::bit_or{}));
  CheckForms<short>(vekwbXor1, vekwbXor2, vekwbXor3, Exactly(std::bit_xor{}));
}

TEST(Logic, NotAndShifts) {
  const std::vector values = Noise<short>(45);
  const Guarded complement(values);
  vekwbNot(complement, 45);
  // In two's complement ~x is -x - 1. The int arithmetic has room for -32768, which gives 32767.
  for (int i = 0; i < 45; ++i) EXPECT_EQ(complement[i], -values[i] - 1);

  for (const int count : {INT32_MIN, -1, 0, 1, 15, 16, 32, INT32_MAX}) {
    const Guarded left(values), right(values);
    vekwbShiftL(left, 45, count);
    vekwbShiftR(right, 45, count);
    for (int i = 0; i < 45; ++i) {
      // Negative counts clear the array. Testing for them first also avoids forming -count for
      // INT32_MIN, which would overflow. A left shift is expected to match narrowing by the
      // negated count.
      ASSERT_EQ(left[i], count < 0 ? 0 : Narrowed(values[i], -count, false)) << count;
      ASSERT_EQ(right[i], count < 0 ? 0 : Narrowed(values[i], count, false)) << count;
    }
  }
}

TEST(Logic, Refusals) {
  ReportRecorder reports("..\\_SRC\\veklogic");
  EXPECT_REFUSED(reports, vekwbAnd3(nullptr, nullptr, nullptr, 1), "srcA==0");
  EXPECT_REFUSED(reports, vekwbNot(nullptr, 1), "dst==0");
  EXPECT_REFUSED(reports, vekwbShiftL(nullptr, 0, 1), "n<=0");
  EXPECT_REFUSED(reports, vekwbShiftR(nullptr, 1, -1), "dst==0");
}

}  // namespace
}  // namespace vek::test
