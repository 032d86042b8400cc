// Sums, norms and normalisation.
#include "core/operand_forms.h"
#include "core/scaling.h"
#include "vecmath/arguments.h"
#include "vecmath/in_double.h"
#include "vecmath/norms.h"
#include "vek/statistics.h"

namespace vek {
namespace {

// Reduces vectors to a sum or a norm, and shifts and scales them by an offset and a factor. The
// exports only create a Site and pick an overload by element type; the templates check the
// arguments, report through the Site and then run the shared kernels. Integer sums, and norms
// returned as int, also obey a scale mode: the automatic mode chooses a factor and writes it to
// *scaleFactor, while the fixed mode takes the caller's. Norms are worked out in double and
// narrowed as the last step.
constexpr char kFile[] = "veknorm";

// Returns whether it has reported a problem.
bool CheckScaleMode(const Site& site, VekScaleMode scaleMode, const int* scaleFactor) {
  // With neither flag set, a null scaleFactor passes. The chain below stops at the first failed
  // check, so at most one problem is reported.
  const bool fixed = scaleMode & VEK_FIXED_SCALE, automatic = scaleMode & VEK_AUTO_SCALE;
  return site.Refuses(fixed && automatic,
                      "scaleMode & VEK_FIXED_SCALE && scaleMode & VEK_AUTO_SCALE") ||
         site.Refuses(fixed && !scaleFactor,
                      "scaleMode & VEK_FIXED_SCALE && (scaleFactor==NULL)") ||
         site.Refuses(automatic && !scaleFactor, "scaleMode & VEK_AUTO_SCALE && scaleFactor==NULL");
}

// ---- Sums ----

template <std::floating_point T>
T Sum(const Site& site, const T* src, int n) {
  // 0 also stands for a refused call, so the value alone does not tell a failure from a sum of
  // zero.
  return RefusesVectors(site, n, {{src, "src==0"}}) ? 0 : FinishedSum(src, n);
}

template <FloatComplex T>
VekStatus Sum(const Site& site, const T* src, int n, T* sum) {
  // A refusal returns the status that stands after the report and leaves *sum unwritten.
  if (RefusesVectors(site, n, {{src, "src==0"}, {sum, "sum==0"}})) return vekGetErrStatus();
  *sum = FinishedSum(src, n);
  return VEK_STATUS_NO_ERROR;
}

// total * 2^-factor, truncated toward zero, then wrapped or clamped to 32 bits.
int ScaleSumToInt(std::int64_t total, Scaling scaling) {
  const int factor = scaling.factor;
  // Without saturation the cast keeps the low 32 bits, so 2^31 becomes -2^31; with it, 2^31
  // becomes 2^31 - 1.
  const auto narrow = [saturate = scaling.saturate](std::int64_t x) {
    return static_cast<int>(saturate ? std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX) : x);
  };
  // Division truncates where a right shift would round down: -7 with factor 1 gives -3, not -4.
  // The cap of 62 keeps the divisor positive, as 2^63 does not fit a signed 64-bit integer. A
  // negative factor multiplies instead, and there the total is narrowed first so that the shift
  // stays within 64 bits: even -2^31 moved by 32 places is just -2^63.
  if (factor >= 0) return narrow(total / (std::int64_t{1} << std::min(factor, 62)));
  // Thirty-two places leave nothing of a wrapped value and saturate every other but 0.
  return narrow(std::int64_t{narrow(total)} << -std::max(factor, -32));
}

template <class T>
PartTotals<T, int> ScaledSum(const T* src, int n, VekScaleMode scaleMode, int* scaleFactor) {
  const auto totals = SumShorts(src, n);
  PartTotals<T, int> parts;
  if (scaleMode & VEK_AUTO_SCALE) {
    // One shift serves all parts, so a complex sum keeps its proportions. It grows until the
    // largest total fits an int: 2^32 needs two places, because 2^32 >> 1 is still one too large.
    // Unlike the fixed path, this shift rounds negative totals down.
    int shift = 0;
    for (const std::int64_t total : totals) {
      while (!std::in_range<int>(total >> shift)) ++shift;
    }
    for (int k = 0; k < kParts<T>; ++k) parts[k] = static_cast<int>(totals[k] >> shift);
    *scaleFactor = shift;
  } else {
    const Scaling scaling = ScalingByFlags(scaleMode, scaleFactor);
    for (int k = 0; k < kParts<T>; ++k) parts[k] = ScaleSumToInt(totals[k], scaling);
  }
  return parts;
}

int Sum(const Site& site, const short* src, int n, VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesVectors(site, n, {{src, "src==0"}}) || CheckScaleMode(site, scaleMode, scaleFactor)) {
    return 0;
  }
  // A real sum has a single part, at index 0.
  return ScaledSum(src, n, scaleMode, scaleFactor)[0];
}

VekStatus Sum(const Site& site, const WCplx* src, int n, ICplx* sum, VekScaleMode scaleMode,
              int* scaleFactor) {
  if (RefusesVectors(site, n, {{src, "src==0"}, {sum, "sum==0"}})) return vekGetErrStatus();
  // The vector checks come first, so a bad scale mode is reported only for usable vectors. This
  // refusal returns a constant status instead of reading back the current one.
  if (CheckScaleMode(site, scaleMode, scaleFactor)) return VEK_STATUS_BAD_ARGUMENT;
  *sum = std::bit_cast<ICplx>(ScaledSum(src, n, scaleMode, scaleFactor));
  return VEK_STATUS_NO_ERROR;
}

// ---- Norms ----

// The norm of the given kind, without the root of VEK_NORM_L2.
template <class... Sources>
double Measure(int kind, int len, Sources... sources) {
  if (kind == VEK_NORM_C) return NormC(len, sources...);
  // Every kind other than C and L1 ends up as the squared L2 norm, so Norm has to reject unknown
  // kinds before calling this.
  return kind == VEK_NORM_L1 ? NormL1(len, sources...) : NormL2Squared(len, sources...);
}

// The result is still in double; the exports of the other types round it to float.
template <class T>
double Norm(const Site& site, const T* srcA, const T* srcB, int len, int flag) {
  // The relative bit is removed first, so that kind can be compared with the plain norm constants.
  const int kind = flag & ~VEK_NORM_RELATIVE;
  const bool known =
      kind == VEK_NORM_C || kind == VEK_NORM_L1 || kind == VEK_NORM_L2 || kind == VEK_NORM_L2SQR;
  if (RefusesVectors(site, len, {{srcA, "srcA==0"}}) || site.Refuses(!known, "flag is wrong")) {
    return 0;
  }
  const bool relative = flag & VEK_NORM_RELATIVE;
  // A null srcB is legal. It makes a relative norm 1 without reading srcA, and an absolute one the
  // norm of srcA alone.
  if (relative && !srcB) return 1;

  double norm = srcB ? Measure(kind, len, srcA, srcB) : Measure(kind, len, srcA);
  if (relative) {
    using Limits =
        std::numeric_limits<std::conditional_t<std::same_as<Scalar<T>, double>, double, float>>;
    // The tiny numerator is tested before the tiny reference, so 0 over 0 gives 0 and not the
    // maximum. For VEK_NORM_L2 both values are still squares: with the float limit of 2^-126, a
    // norm below 2^-63 counts as zero. These early returns also skip the root.
    if (norm < Limits::min()) return 0;
    const double reference = Measure(kind, len, srcA);
    if (reference < Limits::min()) return Limits::max();
    norm /= reference;
  }
  // The root of the quotient equals the quotient of the roots: squares of 16 and 4 give sqrt(4) =
  // 2.
  return kind == VEK_NORM_L2 ? std::sqrt(norm) : norm;
}

// Halves round up, and a result that does not fit saturates in every mode.
int ScaleNormToInt(double norm, VekScaleMode scaleMode, int* scaleFactor) {
  if (scaleMode & VEK_AUTO_SCALE) {
    int shift = 0;
    // Looks for the smallest shift that brings the norm down to INT32_MAX or less. A norm of 1e10
    // is 4.66 times that limit, so three halvings are needed and 1.25e9 remains.
    if (norm + 0.5 > INT32_MAX) {
      for (shift = 1; ScaledByFactor(norm / INT32_MAX, shift) > 1;) ++shift;
    }
    *scaleFactor = shift;
  }
  // The automatic mode reads back the factor stored just above, the fixed mode reads the caller's.
  // With neither flag the pointer is not touched.
  if (scaleMode & (VEK_AUTO_SCALE | VEK_FIXED_SCALE)) norm = ScaledByFactor(norm, *scaleFactor);
  // A norm is not negative, so adding 0.5 and truncating rounds halves up: 2.5 becomes 3. The
  // limit must be applied before the cast, since converting a double beyond the int range is
  // undefined.
  return static_cast<int>(std::min<double>(norm + 0.5, INT32_MAX));
}

// The checks of the norm report under the name of the plain form.
template <class T>
int NormExt(const Site& site, const char* plainName, const T* srcA, const T* srcB, int len,
            int flag, VekScaleMode scaleMode, int* scaleFactor) {
  if (CheckScaleMode(site, scaleMode, scaleFactor)) return 0;
  // Has to exist before the call to Norm that it watches.
  const InnerCalls inner;
  const double norm = Norm(Site(kFile, __LINE__, plainName), srcA, srcB, len, flag);
  // Adds a backtrace entry for the outer function. If that report returns 0, execution goes on
  // with the 0 that the refused Norm returned, and the automatic mode still writes a factor.
  if (inner.Failed() && site.Report(VEK_STATUS_BACKTRACE, "") != 0) return 0;
  return ScaleNormToInt(norm, scaleMode, scaleFactor);
}

// ---- Normalisation ----

// The low 16 bits of the integers nearest to op(x).
template <class Op>
I16x8 RoundedInDouble(I16x8 x, Op op) {
  // Near this number floats are whole, so a sum with it holds the nearest integer in its low bits.
  constexpr double kRounder = 0x1.8p23;
  // The rounder is 12582912, whose float bits are 0x4B400000. Adding 5.3 and narrowing to float
  // gives 12582917, or 0x4B400005, with 5 in the low bits; adding -2 gives 0x4B3FFFFE, whose low
  // 16 bits are -2. This works while op(x) stays between -2^22 and 2^22.
  const auto rounded = [=](I32x4 v) {
    return As<I32x4>(InDouble(v, [=](F64x2 wide) { return op(wide) + kRounder; }));
  };
  const I32x8 wide = Widen(x);
  // Packing wraps instead of saturating, so a result of 40000 is stored as -25536.
  return PackWrap({rounded(wide.low), rounded(wide.high)});
}

template <class T>
void Normalize(const Site& site, const T* src, T* dst, int n, T offset, double factor) {
  // The zero check must precede the reciprocal taken below.
  if (RefusesVectors(site, n, {{src, "src==0"}, {dst, "dst==0"}}) ||
      site.Refuses(factor == 0, "factor == 0")) {
    return;
  }
  // One reciprocal replaces a division per element. With offset 10 and factor 4, x = 18 gives 8 *
  // 0.25 = 2. For shorts, halves go to the even neighbour under nearest rounding, so x = 20 gives
  // 2.5 and is stored as 2.
  const auto normalize = [offsets = Splat(InPrecision<double>(offset)), r = 1 / factor](F64x2 x) {
    return (x - offsets) * r;
  };
  const auto op = [=](Vec<T> x) {
    if constexpr (std::integral<Scalar<T>>) {
      return RoundedInDouble(x, normalize);
    } else {
      return InDouble(x, normalize);
    }
  };
  Map<2>(dst, n, op, src);
}

}  // namespace
}  // namespace vek

using namespace vek;

float VEK_CALL veksSum(const float* src, int n) { return Sum(Site(kFile), src, n); }

double VEK_CALL vekdSum(const double* src, int n) { return Sum(Site(kFile), src, n); }

VekStatus VEK_CALL vekcSum(const SCplx* src, int n, SCplx* sum) {
  return Sum(Site(kFile), src, n, sum);
}

VekStatus VEK_CALL vekzSum(const DCplx* src, int n, DCplx* sum) {
  return Sum(Site(kFile), src, n, sum);
}

int VEK_CALL vekwSum(const short* src, int n, VekScaleMode scaleMode, int* scaleFactor) {
  return Sum(Site(kFile), src, n, scaleMode, scaleFactor);
}

VekStatus VEK_CALL vekvSum(const WCplx* src, int n, ICplx* sum, VekScaleMode scaleMode,
                           int* scaleFactor) {
  return Sum(Site(kFile), src, n, sum, scaleMode, scaleFactor);
}

float VEK_CALL veksNorm(const float* srcA, const float* srcB, int len, int flag) {
  return static_cast<float>(Norm(Site(kFile), srcA, srcB, len, flag));
}

double VEK_CALL vekdNorm(const double* srcA, const double* srcB, int len, int flag) {
  return Norm(Site(kFile), srcA, srcB, len, flag);
}

float VEK_CALL vekcNorm(const SCplx* srcA, const SCplx* srcB, int len, int flag) {
  return static_cast<float>(Norm(Site(kFile), srcA, srcB, len, flag));
}

double VEK_CALL vekzNorm(const DCplx* srcA, const DCplx* srcB, int len, int flag) {
  return Norm(Site(kFile), srcA, srcB, len, flag);
}

float VEK_CALL vekwNorm(const short* srcA, const short* srcB, int len, int flag) {
  return static_cast<float>(Norm(Site(kFile), srcA, srcB, len, flag));
}

float VEK_CALL vekvNorm(const WCplx* srcA, const WCplx* srcB, int len, int flag) {
  return static_cast<float>(Norm(Site(kFile), srcA, srcB, len, flag));
}

int VEK_CALL vekwNormExt(const short* srcA, const short* srcB, int len, int flag,
                         VekScaleMode scaleMode, int* scaleFactor) {
  // The name passed here is the one under which the inner checks of the norm report.
  return NormExt(Site(kFile), "vekwNorm", srcA, srcB, len, flag, scaleMode, scaleFactor);
}

int VEK_CALL vekvNormExt(const WCplx* srcA, const WCplx* srcB, int len, int flag,
                         VekScaleMode scaleMode, int* scaleFactor) {
  return NormExt(Site(kFile), "vekvNorm", srcA, srcB, len, flag, scaleMode, scaleFactor);
}

void VEK_CALL veksbNormalize(const float* src, float* dst, int n, float offset, float factor) {
  Normalize(Site(kFile), src, dst, n, offset, factor);
}

void VEK_CALL vekdbNormalize(const double* src, double* dst, int n, double offset, double factor) {
  Normalize(Site(kFile), src, dst, n, offset, factor);
}

void VEK_CALL vekcbNormalize(const SCplx* src, SCplx* dst, int n, SCplx offset, float factor) {
  Normalize(Site(kFile), src, dst, n, offset, factor);
}

void VEK_CALL vekzbNormalize(const DCplx* src, DCplx* dst, int n, DCplx offset, double factor) {
  Normalize(Site(kFile), src, dst, n, offset, factor);
}

void VEK_CALL vekwbNormalize(const short* src, short* dst, int n, short offset, float factor) {
  // The float factor widens to double exactly, and its reciprocal is then taken in double.
  Normalize(Site(kFile), src, dst, n, offset, factor);
}

void VEK_CALL vekvbNormalize(const WCplx* src, WCplx* dst, int n, WCplx offset, float factor) {
  Normalize(Site(kFile), src, dst, n, offset, factor);
}
