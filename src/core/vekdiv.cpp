// Vector division.
#include "core/memory.h"
#include "core/quotient.h"
#include "core/report.h"
#include "vek/arithmetic.h"

namespace vek {
namespace {

// Divides arrays by a single value or element by element, for real and complex data in floating
// point and in shorts. The exported functions only fix the element type and the message for a null
// source, then hand over to Div1, Div2 or Div3. Those run Check before they touch an array, do the
// arithmetic, and let Conclude turn a zero divisor into a report and a status. By then dst has
// been written, so VEK_STATUS_DIV_BY_ZERO comes with results, unlike the two failures from Check.
constexpr char kFile[] = "..\\_SRC\\vekdiv";

// Every failure is reported as a bad argument; the codes are only returned.
VekStatus Check(const Site& site, std::initializer_list<Required> arrays, int n) {
  // Null is tested before the size, so a null array with n = 0 yields VEK_STATUS_NULL_POINTER. The
  // callers use the result as a condition, which needs VEK_STATUS_NO_ERROR to be zero.
  if (site.RefusesNull(arrays)) return VEK_STATUS_NULL_POINTER;
  return site.Refuses(n <= 0, "n<=0") ? VEK_STATUS_BAD_SIZE : VEK_STATUS_NO_ERROR;
}

VekStatus Conclude(const Site& site, bool sawZero) {
  return site.Refuses(sawZero, "(Divide_by_Zero)") ? VEK_STATUS_DIV_BY_ZERO : VEK_STATUS_NO_ERROR;
}

template <class T>
VekStatus Div1(const Site& site, T val, T* dst, int n) {
  if (const VekStatus code = Check(site, {{dst, "dst==0"}}, n)) return code;
  // A zero val bypasses DivideBy: complex elements are cleared, while real ones are replaced by
  // what Overflowed makes of their old value.
  if (!IsZero(val)) {
    DivideBy(val, dst, n);
  } else if constexpr (Complex<T>) {
    FastFill(dst, 0, n);
  } else {
    Map<1>(
        dst, n, [](Vec<T> a) { return Overflowed(a); }, dst);
  }
  return Conclude(site, IsZero(val));
}

// dst stands where Div3 passes srcA, so it is both the first operand and the output, and must hold
// n valid elements before the call. The caller supplies nullSrc because that text spells out the
// element type.
template <class T>
VekStatus Div2(const Site& site, const T* src, const char* nullSrc, T* dst, int n) {
  if (const VekStatus code = Check(site, {{src, nullSrc}, {dst, "dst==0"}}, n)) return code;
  return Conclude(site, Divide<Finish::kByReciprocal>(dst, src, dst, n));
}

template <class T>
VekStatus Div3(const Site& site, const T* srcA, const char* nullA, const T* srcB, const char* nullB,
               T* dst, int n) {
  if (const VekStatus code = Check(site, {{srcA, nullA}, {srcB, nullB}, {dst, "dst==0"}}, n)) {
    return code;
  }
  // Divide tells whether it met a zero divisor. Conclude runs once after the whole array, so a
  // call makes one such report however many zeros srcB holds.
  return Conclude(site, Divide<Finish::kByDivision>(srcA, srcB, dst, n));
}

}  // namespace
}  // namespace vek

using namespace vek;

VekStatus VEK_CALL veksbDiv1(float val, float* dst, int n) {
  return Div1(Site(kFile), val, dst, n);
}

VekStatus VEK_CALL veksbDiv2(const float* src, float* dst, int n) {
  return Div2(Site(kFile), src, "(float*)src==0", dst, n);
}

VekStatus VEK_CALL veksbDiv3(const float* srcA, const float* srcB, float* dst, int n) {
  return Div3(Site(kFile), srcA, "(float*)srcA==0", srcB, "(float*)srcB==0", dst, n);
}

VekStatus VEK_CALL vekdbDiv1(double val, double* dst, int n) {
  return Div1(Site(kFile), val, dst, n);
}

VekStatus VEK_CALL vekdbDiv2(const double* src, double* dst, int n) {
  return Div2(Site(kFile), src, "(double*)src==0", dst, n);
}

VekStatus VEK_CALL vekdbDiv3(const double* srcA, const double* srcB, double* dst, int n) {
  return Div3(Site(kFile), srcA, "(double*)srcA==0", srcB, "(double*)srcB==0", dst, n);
}

VekStatus VEK_CALL vekcbDiv1(SCplx val, SCplx* dst, int n) {
  return Div1(Site(kFile), val, dst, n);
}

VekStatus VEK_CALL vekcbDiv2(const SCplx* src, SCplx* dst, int n) {
  return Div2(Site(kFile), src, "(SCplx*)src==0", dst, n);
}

VekStatus VEK_CALL vekcbDiv3(const SCplx* srcA, const SCplx* srcB, SCplx* dst, int n) {
  return Div3(Site(kFile), srcA, "(SCplx*)srcA==0", srcB, "(SCplx*)srcB==0", dst, n);
}

VekStatus VEK_CALL vekzbDiv1(DCplx val, DCplx* dst, int n) {
  return Div1(Site(kFile), val, dst, n);
}

VekStatus VEK_CALL vekzbDiv2(const DCplx* src, DCplx* dst, int n) {
  return Div2(Site(kFile), src, "(DCplx*)src==0", dst, n);
}

VekStatus VEK_CALL vekzbDiv3(const DCplx* srcA, const DCplx* srcB, DCplx* dst, int n) {
  return Div3(Site(kFile), srcA, "(DCplx*)srcA==0", srcB, "(DCplx*)srcB==0", dst, n);
}

VekStatus VEK_CALL vekwbDiv1(short val, short* dst, int n) {
  return Div1(Site(kFile), val, dst, n);
}

VekStatus VEK_CALL vekwbDiv2(const short* src, short* dst, int n) {
  return Div2(Site(kFile), src, "(short*)src==0", dst, n);
}

VekStatus VEK_CALL vekwbDiv3(const short* srcA, const short* srcB, short* dst, int n) {
  return Div3(Site(kFile), srcA, "(short*)srcA==0", srcB, "(short*)srcB==0", dst, n);
}

VekStatus VEK_CALL vekvbDiv1(WCplx val, WCplx* dst, int n) {
  return Div1(Site(kFile), val, dst, n);
}

VekStatus VEK_CALL vekvbDiv2(const WCplx* src, WCplx* dst, int n) {
  return Div2(Site(kFile), src, "(WCplx*)src==0", dst, n);
}

VekStatus VEK_CALL vekvbDiv3(const WCplx* srcA, const WCplx* srcB, WCplx* dst, int n) {
  return Div3(Site(kFile), srcA, "(WCplx*)srcA==0", srcB, "(WCplx*)srcB==0", dst, n);
}
