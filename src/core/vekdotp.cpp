// Floating-point dot products.
#include "core/dot_product.h"
#include "vek/arithmetic.h"

namespace vek {
namespace {

// Computes dot products of real, complex and mixed floating-point arrays. The exported functions
// pass their arrays to DotProd, which returns either the sum or, for refused arguments, zero. The
// Out forms store the result of their by-value counterpart through a pointer, which they test
// first.
constexpr char kFile[] = "vekdotp";

// In the mixed forms the real operand comes first.
template <class A, class B>
B DotProd(const Site& site, const A* a, const B* b, int n) {
  // The result has the type of b, which is why a complex operand must not come first beside a real
  // one. A zero from refused arguments looks the same as a true sum of zero.
  return RefusesDotProd(site, a, b, n) ? B{} : SumProducts(a, b, n);
}

}  // namespace
}  // namespace vek

using namespace vek;

float VEK_CALL veksDotProd(const float* srcA, const float* srcB, int n) {
  return DotProd(Site(kFile), srcA, srcB, n);
}

double VEK_CALL vekdDotProd(const double* srcA, const double* srcB, int n) {
  return DotProd(Site(kFile), srcA, srcB, n);
}

SCplx VEK_CALL vekcDotProd(const SCplx* srcA, const SCplx* srcB, int n) {
  return DotProd(Site(kFile), srcA, srcB, n);
}

SCplx VEK_CALL vekscDotProd(const float* srcA, const SCplx* srcB, int n) {
  return DotProd(Site(kFile), srcA, srcB, n);
}

// The operands are swapped so that B becomes SCplx; the product does not depend on their order.
SCplx VEK_CALL vekcsDotProd(const SCplx* srcA, const float* srcB, int n) {
  return DotProd(Site(kFile), srcB, srcA, n);
}

DCplx VEK_CALL vekzDotProd(const DCplx* srcA, const DCplx* srcB, int n) {
  return DotProd(Site(kFile), srcA, srcB, n);
}

DCplx VEK_CALL vekdzDotProd(const double* srcA, const DCplx* srcB, int n) {
  return DotProd(Site(kFile), srcA, srcB, n);
}

DCplx VEK_CALL vekzdDotProd(const DCplx* srcA, const double* srcB, int n) {
  return DotProd(Site(kFile), srcB, srcA, n);
}

// With a null val the arrays are not even checked. With refused arrays *val is still written, as
// zero.
void VEK_CALL vekcDotProdOut(const SCplx* srcA, const SCplx* srcB, int n, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekcDotProd(srcA, srcB, n);
}

void VEK_CALL vekscDotProdOut(const float* srcA, const SCplx* srcB, int n, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekscDotProd(srcA, srcB, n);
}

void VEK_CALL vekcsDotProdOut(const SCplx* srcA, const float* srcB, int n, SCplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) *val = vekcsDotProd(srcA, srcB, n);
}
