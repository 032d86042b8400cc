// 16-bit dot products.
#include "core/dot_product.h"
#include "core/narrow.h"
#include "vek/arithmetic.h"

namespace vek {
namespace {

// Computes dot products of 16-bit real and complex arrays, in two families that differ in how the
// sum is returned. DotProd scales the finished sum down to shorts, while DotProdExt returns it in
// the wide type, shifted only in fixed scale mode. Both go through Refuses first and return zero
// for refused arguments. The scale factor is read or written through the caller's pointer,
// depending on the mode.
constexpr char kFile[] = "vekdotpw";

bool Refuses(const Site& site, const void* srcA, const void* srcB, int n, VekScaleMode scaleMode,
             const int* scaleFactor) {
  // The factor pointer is looked at only if the arrays and n have passed, so a call makes at most
  // one of these two refusals.
  return RefusesDotProd(site, srcA, srcB, n) || RefusesNullFactor(site, scaleMode, scaleFactor);
}

// In the mixed forms the real operand comes first.
template <class A, class B>
B DotProd(const Site& site, const A* a, const B* b, int n, VekScaleMode scaleMode,
          int* scaleFactor) {
  B result = {};
  if (Refuses(site, a, b, n, scaleMode, scaleFactor)) return result;
  const auto sum = SumProducts(a, b, n);
  if constexpr (Complex<B>) {
    // Both parts go through one call with a count of 2, so that they come out under one common
    // scale factor.
    ScaleIntsToShorts(Scalars(&sum), Scalars(&result), 2, scaleMode, scaleFactor);
  } else {
    result = ScaleIntToShort(sum, scaleMode, scaleFactor);
  }
  return result;
}

// Right for a positive factor and left for a negative one, by its magnitude modulo 32.
std::int32_t Shifted(std::int32_t sum, int factor) {
  // The remainder keeps the sign of factor, so the shift count stays within 0 to 31, as a 32-bit
  // shift requires. A factor of 35 shifts right by 3 and turns 40 into 5; -35 shifts left by 3 and
  // turns 5 into 40. A factor of 32 leaves the sum as it is.
  return factor > 0 ? sum >> factor % 32 : sum << -(factor % 32);
}

ICplx Shifted(ICplx sum, int factor) { return {Shifted(sum.re, factor), Shifted(sum.im, factor)}; }

template <class A, class B>
auto DotProdExt(const Site& site, const A* a, const B* b, int n, VekScaleMode scaleMode,
                int* scaleFactor) -> decltype(SumProducts(a, b, n)) {
  if (Refuses(site, a, b, n, scaleMode, scaleFactor)) return {};
  // The sum is returned unshifted in this mode, hence the factor 0. The store relies on Refuses to
  // have turned away a null pointer, and refused calls leave *scaleFactor untouched.
  if (scaleMode == VEK_AUTO_SCALE) *scaleFactor = 0;
  return Shifted(SumProducts(a, b, n),
                 scaleMode == VEK_FIXED_SCALE ? FactorOrZero(scaleFactor) : 0);
}

}  // namespace
}  // namespace vek

using namespace vek;

short VEK_CALL vekwDotProd(const short* srcA, const short* srcB, int n, VekScaleMode scaleMode,
                           int* scaleFactor) {
  return DotProd(Site(kFile), srcA, srcB, n, scaleMode, scaleFactor);
}

WCplx VEK_CALL vekvDotProd(const WCplx* srcA, const WCplx* srcB, int n, VekScaleMode scaleMode,
                           int* scaleFactor) {
  return DotProd(Site(kFile), srcA, srcB, n, scaleMode, scaleFactor);
}

WCplx VEK_CALL vekwvDotProd(const short* srcA, const WCplx* srcB, int n, VekScaleMode scaleMode,
                            int* scaleFactor) {
  return DotProd(Site(kFile), srcA, srcB, n, scaleMode, scaleFactor);
}

// Swapping the operands makes B the complex type, which selects the two-part scaling and the
// complex result.
WCplx VEK_CALL vekvwDotProd(const WCplx* srcA, const short* srcB, int n, VekScaleMode scaleMode,
                            int* scaleFactor) {
  return DotProd(Site(kFile), srcB, srcA, n, scaleMode, scaleFactor);
}

int VEK_CALL vekwDotProdExt(const short* srcA, const short* srcB, int n, VekScaleMode scaleMode,
                            int* scaleFactor) {
  return DotProdExt(Site(kFile), srcA, srcB, n, scaleMode, scaleFactor);
}

ICplx VEK_CALL vekvDotProdExt(const WCplx* srcA, const WCplx* srcB, int n, VekScaleMode scaleMode,
                              int* scaleFactor) {
  return DotProdExt(Site(kFile), srcA, srcB, n, scaleMode, scaleFactor);
}

ICplx VEK_CALL vekwvDotProdExt(const short* srcA, const WCplx* srcB, int n, VekScaleMode scaleMode,
                               int* scaleFactor) {
  return DotProdExt(Site(kFile), srcA, srcB, n, scaleMode, scaleFactor);
}

ICplx VEK_CALL vekvwDotProdExt(const WCplx* srcA, const short* srcB, int n, VekScaleMode scaleMode,
                               int* scaleFactor) {
  return DotProdExt(Site(kFile), srcB, srcA, n, scaleMode, scaleFactor);
}

// val is tested before any other argument; if the inner call refuses its arguments, *val becomes
// zero.
void VEK_CALL vekvDotProdExtOut(const WCplx* srcA, const WCplx* srcB, int n, VekScaleMode scaleMode,
                                int* scaleFactor, ICplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) {
    *val = vekvDotProdExt(srcA, srcB, n, scaleMode, scaleFactor);
  }
}

void VEK_CALL vekwvDotProdExtOut(const short* srcA, const WCplx* srcB, int n,
                                 VekScaleMode scaleMode, int* scaleFactor, ICplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) {
    *val = vekwvDotProdExt(srcA, srcB, n, scaleMode, scaleFactor);
  }
}

void VEK_CALL vekvwDotProdExtOut(const WCplx* srcA, const short* srcB, int n,
                                 VekScaleMode scaleMode, int* scaleFactor, ICplx* val) {
  if (!Site(kFile).Refuses(!val, "val==0")) {
    *val = vekvwDotProdExt(srcA, srcB, n, scaleMode, scaleFactor);
  }
}
