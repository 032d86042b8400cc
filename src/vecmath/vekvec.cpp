// Squares, square roots, absolute values and thresholds.
#include "core/memory.h"
#include "core/short_arithmetic.h"
#include "simd/rounding.h"
#include "vecmath/arguments.h"
#include "vecmath/roots.h"
#include "vecmath/threshold.h"
#include "vek/elementwise.h"

namespace vek {
namespace {

// Applies elementwise operations to real and complex vectors: squares, square roots, absolute
// values, thresholds and thresholded inverses. Each export wraps its pointers in a Unary, with
// UnaryInPlace where one vector is both source and destination, and passes it to a template or
// overload chosen by element type. These check the arguments first and then run a kernel. Square
// roots and inverses can also fail on the data itself, and that is reported only after the kernel
// has returned.
constexpr char kFile[] = "vekvec";

template <class T>
void Sqr(const Site& site, Unary<T> v) {
  // This form serves the floating-point types; the short types go through the overload with a
  // scale mode.
  if (!v.RefusedAt(site)) Squares(v.src, v.dst, v.len);
}

// The mode word is read bit by bit, and VEK_AUTO_SCALE overrules the others.
template <class T>
void Sqr(const Site& site, Unary<T> v, VekScaleMode scaleMode, int* scaleFactor) {
  using Product = std::conditional_t<Complex<T>, WCplxProduct, ShortProduct>;
  if (v.RefusedAt(site)) return;
  Scaling scaling;
  if (scaleMode & VEK_AUTO_SCALE) {
    if (site.Refuses(!scaleFactor, "scaleFactor==0")) return;
    // The shift is found in a full pass over src before CombineShorts writes anything, which
    // matters in place, where src and dst are the same array. The chosen shift is both applied and
    // handed back to the caller.
    scaling.factor = *scaleFactor = LeastFittingShift<Product>(v.src, v.src, v.len);
  } else {
    scaling = ScalingByFlags(scaleMode, scaleFactor);
  }
  // Passing src as both operands turns the general product into a square.
  CombineShorts<Product>(v.src, v.src, v.dst, v.len, scaling);
}

template <class T>
void SquareRoot(const Site& site, Unary<T> v) {
  if (v.RefusedAt(site)) return;
  if constexpr (Complex<T>) {
    // The complex branch reports nothing about the values of its elements, since negative numbers
    // have complex roots.
    PrincipalRoots(v.src, v.dst, v.len);
  } else {
    // The roots are computed while this call's arguments are evaluated, so the report for a
    // negative element comes after the kernel has worked on dst. It does not protect the
    // destination, not even in place.
    site.Refuses(SquareRoots(v.src, v.dst, v.len), "Element of input vector is negative");
  }
}

template <class T, bool kQuietsNans = false>
void AbsoluteValue(const Site& site, Unary<T> v) {
  if (v.RefusedAt(site)) return;
  const auto size = [](Vec<T> x) {
    if constexpr (std::same_as<T, short>) {
      // The negation saturates, because 32768 does not fit a short: for x = -32768, 0 - x is held
      // at 32767, and Max picks that. A plain negation would wrap back to -32768.
      return Max(x, SubSat(I16x8{}, x));
    } else if constexpr (kQuietsNans) {
      // The mask is zero for ordinary numbers, so only NaNs gain the quiet bit. The Or keeps their
      // other bits: 0x7FF0000000000001 becomes 0x7FF8000000000001.
      return Or(Abs(x), And(Splat(std::numeric_limits<T>::quiet_NaN()), IsNan(x)));
    } else {
      return Abs(x);
    }
  };
  Map(v.dst, v.len, size, v.src);
}

template <class T>
void Thresh(const Site& site, Unary<T> v, T thresh, int relOp) {
  // Real elements accept a negative thresh, unlike the complex overloads, where it bounds a
  // magnitude. relOp is not validated: everything except VEK_LT is treated as the greater-than
  // case.
  if (!v.RefusedAt(site)) ThreshReals(v.src, v.dst, v.len, thresh, relOp != VEK_LT);
}

// A zero threshold lowers every magnitude to 0 and raises none.
template <class T>
void ThreshAtZero(Unary<T> v, bool lower) {
  // No magnitude lies below 0, so the less-than case is a plain copy. In place, that copies the
  // array onto itself.
  lower ? FastFill(v.dst, 0, v.len) : FastCopy(v.dst, v.src, v.len);
}

void Thresh(const Site& site, Unary<SCplx> v, float thresh, int relOp) {
  if (v.RefusedAt(site) || site.Refuses(thresh < 0, "thresh<0.0f")) return;
  // A NaN threshold gets past the check above, since NaN < 0 is false, and is handled like zero.
  // On this path only VEK_GT clears the vector; any other relOp copies it.
  if (thresh == 0 || std::isnan(thresh)) return ThreshAtZero(v, relOp == VEK_GT);
  ThreshMagnitudes(v.src, v.dst, v.len, thresh, relOp != VEK_LT);
}

void Thresh(const Site& site, Unary<DCplx> v, double thresh, int relOp) {
  if (v.RefusedAt(site) || site.Refuses(thresh < 0, "thresh<0.0")) return;
  // The double form has no shortcut for zero or NaN thresholds; both go to ThreshMagnitudes.
  ThreshMagnitudes(v.src, v.dst, v.len, thresh, relOp != VEK_LT);
}

void Thresh(const Site& site, Unary<WCplx> v, short thresh, int relOp) {
  if (v.RefusedAt(site) || site.Refuses(thresh < 0, "thresh<0")) return;
  // A short cannot be NaN, so zero is the only special threshold.
  if (thresh == 0) return ThreshAtZero(v, relOp != VEK_LT);
  ThreshMagnitudes(v.src, v.dst, v.len, thresh, relOp != VEK_LT);
}

// A division by zero neither traps nor leaves its flag behind.
template <class T>
bool InvThreshQuietly(Unary<T> v, Scalar<T> thresh) {
  // Passing the current rounding mode leaves rounding as it is; the scope is wanted for the way it
  // treats floating-point exceptions. It ends with this function, before the caller reports
  // anything.
  const RoundingScope masked(CurrentRounding());
  return InvThreshElements(v.src, v.dst, v.len, thresh);
}

// The threshold is a real scalar even for complex elements. The caller supplies the text for a
// negative one, because the exports word it in two ways, with and without the f suffix.
template <class T>
void InvThresh(const Site& site, Unary<T> v, Scalar<T> thresh, const char* negativeThresh) {
  if (v.RefusedAt(site) || site.Refuses(thresh < 0, negativeThresh)) return;
  // As with the square roots, the kernel runs first and its result decides whether there is
  // something to report.
  site.Refuses(InvThreshQuietly(v, thresh), "zero element and zero thresh");
}

}  // namespace
}  // namespace vek

using namespace vek;

// ---- Square ----

void VEK_CALL veksbSqr1(float* vec, int len) { Sqr(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL veksbSqr2(const float* src, float* dst, int len) {
  Sqr(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekdbSqr1(double* vec, int len) { Sqr(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekdbSqr2(const double* src, double* dst, int len) {
  Sqr(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekcbSqr1(SCplx* vec, int len) { Sqr(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekcbSqr2(const SCplx* src, SCplx* dst, int len) {
  Sqr(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekzbSqr1(DCplx* vec, int len) { Sqr(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekzbSqr2(const DCplx* src, DCplx* dst, int len) {
  Sqr(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekwbSqr1(short* vec, int len, VekScaleMode scaleMode, int* scaleFactor) {
  // The scale arguments select the second Sqr overload.
  Sqr(Site(kFile), UnaryInPlace(vec, len), scaleMode, scaleFactor);
}

void VEK_CALL vekwbSqr2(const short* src, short* dst, int len, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Sqr(Site(kFile), Unary{src, dst, len}, scaleMode, scaleFactor);
}

void VEK_CALL vekvbSqr1(WCplx* vec, int len, VekScaleMode scaleMode, int* scaleFactor) {
  Sqr(Site(kFile), UnaryInPlace(vec, len), scaleMode, scaleFactor);
}

void VEK_CALL vekvbSqr2(const WCplx* src, WCplx* dst, int len, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Sqr(Site(kFile), Unary{src, dst, len}, scaleMode, scaleFactor);
}

// ---- Square root ----

void VEK_CALL veksbSqrt1(float* vec, int len) { SquareRoot(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL veksbSqrt2(const float* src, float* dst, int len) {
  SquareRoot(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekdbSqrt1(double* vec, int len) { SquareRoot(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekdbSqrt2(const double* src, double* dst, int len) {
  SquareRoot(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekcbSqrt1(SCplx* vec, int len) { SquareRoot(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekcbSqrt2(const SCplx* src, SCplx* dst, int len) {
  SquareRoot(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekzbSqrt1(DCplx* vec, int len) { SquareRoot(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekzbSqrt2(const DCplx* src, DCplx* dst, int len) {
  SquareRoot(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekwbSqrt1(short* vec, int len) { SquareRoot(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekwbSqrt2(const short* src, short* dst, int len) {
  // Shorts take the real branch, so a negative element is reported here as well.
  SquareRoot(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekvbSqrt1(WCplx* vec, int len) { SquareRoot(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekvbSqrt2(const WCplx* src, WCplx* dst, int len) {
  // Complex shorts take the PrincipalRoots branch and have no report for negative elements.
  SquareRoot(Site(kFile), Unary{src, dst, len});
}

// ---- Absolute value ----

void VEK_CALL veksbAbs1(float* vec, int len) { AbsoluteValue(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL veksbAbs2(const float* src, float* dst, int len) {
  AbsoluteValue(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekdbAbs1(double* vec, int len) {
  AbsoluteValue(Site(kFile), UnaryInPlace(vec, len));
}

void VEK_CALL vekdbAbs2(const double* src, double* dst, int len) {
  // The only export that asks for quiet NaNs; the in-place double form above uses the default and
  // does not set the quiet bit itself.
  AbsoluteValue<double, /*kQuietsNans=*/true>(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekwbAbs1(short* vec, int len) { AbsoluteValue(Site(kFile), UnaryInPlace(vec, len)); }

void VEK_CALL vekwbAbs2(const short* src, short* dst, int len) {
  AbsoluteValue(Site(kFile), Unary{src, dst, len});
}

// ---- Threshold ----

void VEK_CALL veksbThresh1(float* vec, int len, float thresh, int relOp) {
  Thresh(Site(kFile), UnaryInPlace(vec, len), thresh, relOp);
}

void VEK_CALL veksbThresh2(const float* src, float* dst, int len, float thresh, int relOp) {
  Thresh(Site(kFile), Unary{src, dst, len}, thresh, relOp);
}

void VEK_CALL vekdbThresh1(double* vec, int len, double thresh, int relOp) {
  // This form bypasses Thresh and calls a kernel of its own, so a change to ThreshReals or to the
  // Thresh template does not reach it, while vekdbThresh2 follows both. The temporary Unary serves
  // only for the argument check.
  if (UnaryInPlace(vec, len).RefusedAt(Site(kFile))) return;
  ThreshInTotalOrder(vec, len, thresh, relOp != VEK_LT);
}

void VEK_CALL vekdbThresh2(const double* src, double* dst, int len, double thresh, int relOp) {
  Thresh(Site(kFile), Unary{src, dst, len}, thresh, relOp);
}

void VEK_CALL vekwbThresh1(short* vec, int len, short thresh, int relOp) {
  // The vector and thresh are both short, so the template for real elements is chosen and negative
  // thresholds are allowed.
  Thresh(Site(kFile), UnaryInPlace(vec, len), thresh, relOp);
}

void VEK_CALL vekwbThresh2(const short* src, short* dst, int len, short thresh, int relOp) {
  Thresh(Site(kFile), Unary{src, dst, len}, thresh, relOp);
}

void VEK_CALL vekcbThresh1(SCplx* vec, int len, float thresh, int relOp) {
  // From here on the elements are complex: thresh is compared with magnitudes, and a negative one
  // is refused before the vector is changed.
  Thresh(Site(kFile), UnaryInPlace(vec, len), thresh, relOp);
}

void VEK_CALL vekcbThresh2(const SCplx* src, SCplx* dst, int len, float thresh, int relOp) {
  Thresh(Site(kFile), Unary{src, dst, len}, thresh, relOp);
}

void VEK_CALL vekzbThresh1(DCplx* vec, int len, double thresh, int relOp) {
  Thresh(Site(kFile), UnaryInPlace(vec, len), thresh, relOp);
}

void VEK_CALL vekzbThresh2(const DCplx* src, DCplx* dst, int len, double thresh, int relOp) {
  Thresh(Site(kFile), Unary{src, dst, len}, thresh, relOp);
}

void VEK_CALL vekvbThresh1(WCplx* vec, int len, short thresh, int relOp) {
  Thresh(Site(kFile), UnaryInPlace(vec, len), thresh, relOp);
}

void VEK_CALL vekvbThresh2(const WCplx* src, WCplx* dst, int len, short thresh, int relOp) {
  Thresh(Site(kFile), Unary{src, dst, len}, thresh, relOp);
}

// ---- Inverse threshold ----

void VEK_CALL veksbInvThresh1(float* vec, int len, float thresh) {
  // A thresh of 0 is accepted here; together with a zero element it leads to the report made after
  // the kernel.
  InvThresh(Site(kFile), UnaryInPlace(vec, len), thresh, "thresh<0.0");
}

void VEK_CALL veksbInvThresh2(const float* src, float* dst, int len, float thresh) {
  InvThresh(Site(kFile), Unary{src, dst, len}, thresh, "thresh<0.0");
}

void VEK_CALL vekdbInvThresh1(double* vec, int len, double thresh) {
  InvThresh(Site(kFile), UnaryInPlace(vec, len), thresh, "thresh<0.0");
}

void VEK_CALL vekdbInvThresh2(const double* src, double* dst, int len, double thresh) {
  InvThresh(Site(kFile), Unary{src, dst, len}, thresh, "thresh<0.0");
}

void VEK_CALL vekcbInvThresh1(SCplx* vec, int len, float thresh) {
  InvThresh(Site(kFile), UnaryInPlace(vec, len), thresh, "thresh<0.0f");
}

void VEK_CALL vekcbInvThresh2(const SCplx* src, SCplx* dst, int len, float thresh) {
  InvThresh(Site(kFile), Unary{src, dst, len}, thresh, "thresh<0.0f");
}

void VEK_CALL vekzbInvThresh1(DCplx* vec, int len, double thresh) {
  InvThresh(Site(kFile), UnaryInPlace(vec, len), thresh, "thresh<0.0");
}

void VEK_CALL vekzbInvThresh2(const DCplx* src, DCplx* dst, int len, double thresh) {
  InvThresh(Site(kFile), Unary{src, dst, len}, thresh, "thresh<0.0f");
}
