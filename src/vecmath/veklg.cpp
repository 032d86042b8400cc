// Decimal logarithm.
#include "core/complex.h"
#include "vecmath/arctangent.h"
#include "vecmath/arguments.h"
#include "vecmath/logarithm.h"
#include "vek/elementwise.h"

namespace vek {
namespace {

// Computes base-10 logarithms of real and complex vectors, in place or from src to dst. Each
// export wraps its arguments in a Unary, whose check runs before anything is computed. Real
// vectors then go straight to the shared Logarithms kernel, while complex ones pass in pairs
// through ComplexLg, which works in double even when the result is float.
constexpr char kFile[] = "veklg";

// For widened floats, whose squares neither overflow nor vanish.
[[gnu::always_inline]] inline Split<F64x2> LgOfRegular(Split<F64x2> z) {
  // Halving the logarithm of |z|^2 saves a square root: 3+4i gives 0.5 * lg 25 = 0.699 and 0.927 *
  // 0.434 = 0.403.
  return {0.5 * LogOfReduced<LogBase::kTen>(ReduceForLog(SquaredMagnitude(z))),
          AngleOf(z) * std::numbers::log10e};
}

// Two SCplx elements, in double precision.
[[gnu::always_inline]] inline Split<F64x2> ComplexLg(F32x4 elements) {
  const Split z = SplitToDouble(elements);
  const I32x4 zero = Equal(SquaredMagnitude(z), F64x2{});
  // A NaN compares false, so it drops out of regular together with the infinities.
  const I32x4 regular = Less(SquaredMagnitude(z), Infinities<F64x2>()) & ~zero;
  if (All(regular)) [[likely]] {
    return LgOfRegular(z);
  }
  // Irregular elements are replaced by 1+0i, so that LgOfRegular meets only finite nonzero input.
  const Split lg = LgOfRegular({Select(regular, z.re, Splat(1.0)), And(z.im, regular)});
  // Both parts of the result take this value: minus infinity for a zero element, NaN for an
  // infinite or NaN one.
  const F64x2 special =
      -Select(zero, Infinities<F64x2>(), Splat(std::numeric_limits<double>::quiet_NaN()));
  return {Select(regular, lg.re, special), Select(regular, lg.im, special)};
}

template <class T>
void Lg(const Site& site, Unary<T> v) {
  if (!v.RefusedAt(site)) Logarithms<LogBase::kTen>(v.src, v.dst, v.len);
}

template <FloatComplex Dst>
void LgOfComplex(const Site& site, Unary<SCplx, Dst> v) {
  if (v.RefusedAt(site)) return;
  const auto block = [](const SCplx* in, Dst* out) {
    const Split lg = ComplexLg(Load(in));
    if constexpr (std::same_as<Dst, SCplx>) {
      Store(out, JoinToFloat(lg.re, lg.im));
    } else {
      StoreInterleaved(out, lg);
    }
  };
  ForBlocks<2>(v.len, block, v.src, v.dst);
}

}  // namespace
}  // namespace vek

using namespace vek;

// The in-place forms call their vector src in reports.

void VEK_CALL veksbLg1(float* vec, int len) { Lg(Site(kFile), Unary{vec, vec, len}); }

void VEK_CALL veksbLg2(const float* src, float* dst, int len) {
  Lg(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekdbLg1(double* vec, int len) { Lg(Site(kFile), Unary{vec, vec, len}); }

void VEK_CALL vekdbLg2(const double* src, double* dst, int len) {
  Lg(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekcbLg1(SCplx* vec, int len) { LgOfComplex(Site(kFile), Unary{vec, vec, len}); }

void VEK_CALL vekcbLg2(const SCplx* src, SCplx* dst, int len) {
  LgOfComplex(Site(kFile), Unary{src, dst, len});
}

void VEK_CALL vekczbLg(const SCplx* src, DCplx* dst, int len) {
  // Keeps the double results unrounded, and reports under the name vekcbLg2.
  LgOfComplex(Site(kFile, __LINE__, "vekcbLg2"), Unary{src, dst, len});
}
