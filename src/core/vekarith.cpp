// Vector and scalar arithmetic on float, double, SCplx and DCplx.
#include <functional>

#include "core/moves.h"
#include "core/operand_forms.h"
#include "core/quotient.h"
#include "vek/arithmetic.h"

namespace vek {
namespace {

// Gives the exported functions for real and complex floating-point data. The vector exports are
// single calls into shared templates, which get a Site, the caller's arguments and, for
// arithmetic, an operation object such as Add. Site(kFile) has to be written in the body of the
// export itself: its default arguments take the line and the function name from there, so a common
// helper would put its own name into the reports. The single-value functions compute their results
// directly, and each Out form checks its pointer and then stores what the by-value function
// returns.
constexpr char kFile[] = "vekarith";

using Add = Lanewise<std::plus<>>;
using Multiply = Lanewise<std::multiplies<>>;

// Subtraction brings its own null-pointer messages, because its exports name their operands
// differently: vekdbSub3 takes src and val where vekdbAdd3 takes srcA and srcB. The member hides
// one of the same name in the base class, so it counts only where the operation is handled as a
// Subtract and not as its base.
struct Subtract : Lanewise<std::minus<>> {
  static constexpr NullMessages kMessages = kSubtractionMessages;
};

// The complex types need a product of their own, since each part of the result depends on both
// parts of both operands. (1 + 2i)(3 + 4i) is -5 + 10i, while multiplying part by part would give
// 3 + 8i. The operator is a template, so that one operation serves both SCplx and DCplx.
struct ComplexProduct {
  auto operator()(auto a, auto b) const { return MulComplex(a, b); }
};
using MultiplyComplex = Lanewise<ComplexProduct>;

// Reports a bad argument and returns true only if both parts of b are zero; a divisor such as {0,
// 2} passes. The Site comes from the caller, so that the report names the division that was called
// and not this helper.
bool RefusesDivisor(const Site& site, Complex auto b) {
  return site.Refuses(IsZero(b), "(b.re==0.0)&&(b.im==0.0)");
}

}  // namespace
}  // namespace vek

using namespace vek;

// ---- Zero, set and copy ----

void VEK_CALL veksbZero(float* dst, int n) { Zero(Site(kFile), dst, n); }

void VEK_CALL vekdbZero(double* dst, int n) { Zero(Site(kFile), dst, n); }

void VEK_CALL vekcbZero(SCplx* dst, int n) { Zero(Site(kFile), dst, n); }

void VEK_CALL vekzbZero(DCplx* dst, int n) { Zero(Site(kFile), dst, n); }

void VEK_CALL veksbSet(float val, float* dst, int n) { Set(Site(kFile), val, dst, n); }

void VEK_CALL vekdbSet(double val, double* dst, int n) { Set(Site(kFile), val, dst, n); }

void VEK_CALL vekcbSet(SCplx val, SCplx* dst, int n) { Set(Site(kFile), val, dst, n); }

void VEK_CALL vekzbSet(DCplx val, DCplx* dst, int n) { Set(Site(kFile), val, dst, n); }

void VEK_CALL veksbCopy(const float* src, float* dst, int n) { Copy(Site(kFile), src, dst, n); }

void VEK_CALL vekdbCopy(const double* src, double* dst, int n) { Copy(Site(kFile), src, dst, n); }

void VEK_CALL vekcbCopy(const SCplx* src, SCplx* dst, int n) { Copy(Site(kFile), src, dst, n); }

void VEK_CALL vekzbCopy(const DCplx* src, DCplx* dst, int n) { Copy(Site(kFile), src, dst, n); }

// ---- Add ----

void VEK_CALL veksbAdd1(float val, float* dst, int n) { Form1(Site(kFile), val, dst, n, Add{}); }

void VEK_CALL veksbAdd2(const float* src, float* dst, int n) {
  Form2(Site(kFile), src, dst, n, Add{});
}

void VEK_CALL veksbAdd3(const float* srcA, const float* srcB, float* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Add{});
}

void VEK_CALL vekdbAdd1(double val, double* dst, int n) { Form1(Site(kFile), val, dst, n, Add{}); }

void VEK_CALL vekdbAdd2(const double* src, double* dst, int n) {
  Form2(Site(kFile), src, dst, n, Add{});
}

void VEK_CALL vekdbAdd3(const double* srcA, const double* srcB, double* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Add{});
}

// The complex exports share Add and Subtract with the real ones, because the real and imaginary
// parts do not mix in a sum or a difference. Only the product needs a separate operation.
void VEK_CALL vekcbAdd1(SCplx val, SCplx* dst, int n) { Form1(Site(kFile), val, dst, n, Add{}); }

void VEK_CALL vekcbAdd2(const SCplx* src, SCplx* dst, int n) {
  Form2(Site(kFile), src, dst, n, Add{});
}

void VEK_CALL vekcbAdd3(const SCplx* srcA, const SCplx* srcB, SCplx* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Add{});
}

void VEK_CALL vekzbAdd1(DCplx val, DCplx* dst, int n) { Form1(Site(kFile), val, dst, n, Add{}); }

void VEK_CALL vekzbAdd2(const DCplx* src, DCplx* dst, int n) {
  Form2(Site(kFile), src, dst, n, Add{});
}

void VEK_CALL vekzbAdd3(const DCplx* srcA, const DCplx* srcB, DCplx* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Add{});
}

// ---- Subtract ----

void VEK_CALL veksbSub1(float val, float* dst, int n) {
  Form1(Site(kFile), val, dst, n, Subtract{});
}

void VEK_CALL veksbSub2(const float* val, float* dst, int n) {
  Form2(Site(kFile), val, dst, n, Subtract{});
}

// The minuend comes first and the subtrahend second, here and in the call to Form3. Unlike for the
// sums and products, swapping the two would change the result.
void VEK_CALL veksbSub3(const float* src, const float* val, float* dst, int n) {
  Form3(Site(kFile), src, val, dst, n, Subtract{});
}

void VEK_CALL vekdbSub1(double val, double* dst, int n) {
  Form1(Site(kFile), val, dst, n, Subtract{});
}

void VEK_CALL vekdbSub2(const double* val, double* dst, int n) {
  Form2(Site(kFile), val, dst, n, Subtract{});
}

void VEK_CALL vekdbSub3(const double* src, const double* val, double* dst, int n) {
  Form3(Site(kFile), src, val, dst, n, Subtract{});
}

void VEK_CALL vekcbSub1(SCplx val, SCplx* dst, int n) {
  Form1(Site(kFile), val, dst, n, Subtract{});
}

void VEK_CALL vekcbSub2(const SCplx* val, SCplx* dst, int n) {
  Form2(Site(kFile), val, dst, n, Subtract{});
}

void VEK_CALL vekcbSub3(const SCplx* src, const SCplx* val, SCplx* dst, int n) {
  Form3(Site(kFile), src, val, dst, n, Subtract{});
}

void VEK_CALL vekzbSub1(DCplx val, DCplx* dst, int n) {
  Form1(Site(kFile), val, dst, n, Subtract{});
}

void VEK_CALL vekzbSub2(const DCplx* val, DCplx* dst, int n) {
  Form2(Site(kFile), val, dst, n, Subtract{});
}

void VEK_CALL vekzbSub3(const DCplx* src, const DCplx* val, DCplx* dst, int n) {
  Form3(Site(kFile), src, val, dst, n, Subtract{});
}

// ---- Multiply ----

void VEK_CALL veksbMpy1(float val, float* dst, int n) {
  Form1(Site(kFile), val, dst, n, Multiply{});
}

void VEK_CALL veksbMpy2(const float* src, float* dst, int n) {
  Form2(Site(kFile), src, dst, n, Multiply{});
}

void VEK_CALL veksbMpy3(const float* srcA, const float* srcB, float* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Multiply{});
}

void VEK_CALL vekdbMpy1(double val, double* dst, int n) {
  Form1(Site(kFile), val, dst, n, Multiply{});
}

void VEK_CALL vekdbMpy2(const double* src, double* dst, int n) {
  Form2(Site(kFile), src, dst, n, Multiply{});
}

void VEK_CALL vekdbMpy3(const double* srcA, const double* srcB, double* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Multiply{});
}

// This and the other complex products must pass MultiplyComplex. The real ones above use Multiply.
void VEK_CALL vekcbMpy1(SCplx val, SCplx* dst, int n) {
  Form1(Site(kFile), val, dst, n, MultiplyComplex{});
}

void VEK_CALL vekcbMpy2(const SCplx* src, SCplx* dst, int n) {
  Form2(Site(kFile), src, dst, n, MultiplyComplex{});
}

void VEK_CALL vekcbMpy3(const SCplx* srcA, const SCplx* srcB, SCplx* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, MultiplyComplex{});
}

void VEK_CALL vekzbMpy1(DCplx val, DCplx* dst, int n) {
  Form1(Site(kFile), val, dst, n, MultiplyComplex{});
}

void VEK_CALL vekzbMpy2(const DCplx* src, DCplx* dst, int n) {
  Form2(Site(kFile), src, dst, n, MultiplyComplex{});
}

void VEK_CALL vekzbMpy3(const DCplx* srcA, const DCplx* srcB, DCplx* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, MultiplyComplex{});
}

// ---- Conjugate ----

void VEK_CALL vekcbConj1(SCplx* vec, int n) { Conj1(Site(kFile), vec, n); }

void VEK_CALL vekcbConj2(const SCplx* src, SCplx* dst, int n) { Conj2(Site(kFile), src, dst, n); }

void VEK_CALL vekcbConjFlip2(const SCplx* src, SCplx* dst, int n) {
  ConjFlip2(Site(kFile), src, dst, n);
}

void VEK_CALL vekcbConjExtend1(SCplx* vec, int n) { ConjExtend1(Site(kFile), vec, n); }

void VEK_CALL vekcbConjExtend2(const SCplx* src, SCplx* dst, int n) {
  ConjExtend2(Site(kFile), src, dst, n);
}

void VEK_CALL vekzbConj1(DCplx* vec, int n) { Conj1(Site(kFile), vec, n); }

void VEK_CALL vekzbConj2(const DCplx* src, DCplx* dst, int n) { Conj2(Site(kFile), src, dst, n); }

void VEK_CALL vekzbConjFlip2(const DCplx* src, DCplx* dst, int n) {
  ConjFlip2(Site(kFile), src, dst, n);
}

void VEK_CALL vekzbConjExtend1(DCplx* vec, int n) { ConjExtend1(Site(kFile), vec, n); }

void VEK_CALL vekzbConjExtend2(const DCplx* src, DCplx* dst, int n) {
  ConjExtend2(Site(kFile), src, dst, n);
}

// ---- Single values ----

SCplx VEK_CALL vekcAdd(SCplx a, SCplx b) { return a + b; }

SCplx VEK_CALL vekcSub(SCplx a, SCplx b) { return a - b; }

// Works in double and rounds to float at the end. A product of two floats has at most 48
// significant bits, so it is exact in the 53 bits of a double, and it cannot overflow there. With
// a = b = {1e20, 1e20} the real part is 1e40 - 1e40 = 0; in float both products would be infinite
// and their difference a NaN.
SCplx VEK_CALL vekcMpy(SCplx a, SCplx b) {
  return InPrecision<float>(InPrecision<double>(a) * InPrecision<double>(b));
}

SCplx VEK_CALL vekcDiv(SCplx a, SCplx b) {
  // If the error handler returns, the caller gets {0, 0} and not an infinity or a NaN.
  if (RefusesDivisor(Site(kFile), b)) return {};
  // The square of a float's part stays within double's range: the smallest, 2^-149, gives 2^-298,
  // and the largest gives less than 2^256. After widening, the plain form of the quotient is
  // therefore enough.
  return InPrecision<float>(
      PlainQuotient<Finish::kByReciprocal>(InPrecision<double>(a), InPrecision<double>(b)));
}

SCplx VEK_CALL vekcConj(SCplx a) { return Conj(a); }

SCplx VEK_CALL vekcSet(float re, float im) { return {re, im}; }

// A null val is refused before anything is computed. The value comes from vekcAdd itself, so both
// forms give the same result; the other Out functions follow the same pattern.
void VEK_CALL vekcAddOut(SCplx a, SCplx b, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekcAdd(a, b);
}

void VEK_CALL vekcSubOut(SCplx a, SCplx b, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekcSub(a, b);
}

void VEK_CALL vekcMpyOut(SCplx a, SCplx b, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekcMpy(a, b);
}

// Two different reports are possible here. A null val is reported under this function's name, and
// the division is then skipped, so a zero divisor goes unmentioned. With a valid val, a zero
// divisor is reported by vekcDiv under its own name, and *val becomes {0, 0}.
void VEK_CALL vekcDivOut(SCplx a, SCplx b, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekcDiv(a, b);
}

void VEK_CALL vekcConjOut(SCplx a, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekcConj(a);
}

void VEK_CALL vekcSetOut(float re, float im, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekcSet(re, im);
}

DCplx VEK_CALL vekzAdd(DCplx a, DCplx b) { return a + b; }

DCplx VEK_CALL vekzSub(DCplx a, DCplx b) { return a - b; }

// The operands are already double, so there is no step through a wider type as in vekcMpy.
DCplx VEK_CALL vekzMpy(DCplx a, DCplx b) { return a * b; }

DCplx VEK_CALL vekzDiv(DCplx a, DCplx b) {
  if (RefusesDivisor(Site(kFile), b)) return {};
  // Takes Quotient where vekcDiv takes PlainQuotient: squares of double parts can leave double's
  // range, as 1e200 does, and no wider type is used here to make room for them.
  return Quotient<Finish::kByReciprocal>(a, b);
}

DCplx VEK_CALL vekzConj(DCplx a) { return Conj(a); }

DCplx VEK_CALL vekzSet(double re, double im) { return {re, im}; }
