// Vector and scalar arithmetic on short and WCplx.
#include "core/moves.h"
#include "core/operand_forms.h"
#include "core/short_arithmetic.h"
#include "vek/arithmetic.h"

namespace vek {
namespace {

// Gives the exported functions for 16-bit data, where results can outgrow their type and so need a
// scale mode. An arithmetic export wraps its exact operation in Scaled and passes that to Form1,
// Form2 or Form3. Scaled turns the mode word and the factor into a Scaling, and CombineShorts
// applies it to the whole vector. The single-value sum, difference and product run the vector
// export on one element, while vekvDiv has its own integer arithmetic and no scale mode.
constexpr char kFile[] = "vekaritw";

// The limit shows only at the extreme: a complex product part of 2^31 gives 1 under a factor of
// 40, which acts as 31, and not 0.
constexpr int kLargestFactor = 31;

// Op under a caller's scale mode. Unlike in the shared converters, an unknown mode word means
// VEK_FIXED_SCALE here.
template <class Op>
struct Scaled {
  static constexpr NullMessages kMessages =
      std::same_as<Op, ShortDifference> ? kSubtractionMessages : NullMessages{};

  template <class T, class B>
  void operator()(const Site& site, const T* a, B b, T* dst, int n) const {
    // Whole mode words are compared, not bits, so an unknown word that contains the saturate bit
    // still wraps. Automatic scaling wraps too, which changes nothing, because its factor makes
    // every result fit.
    Scaling scaling = {.saturate = scaleMode == VEK_SATURATE || scaleMode == kFixedSaturate};
    if (scaleMode == VEK_AUTO_SCALE) {
      // Here the pointer receives the factor, so null is an error and dst stays untouched. In the
      // other modes null is accepted.
      if (site.Refuses(!scaleFactor, "scalefactor==0")) return;
      // This pass must finish before CombineShorts writes, since dst may also be an operand. A
      // largest sum of 60000 needs 16 bits, so the factor is 1 and 30000 is stored. The factor is
      // never negative: small results are not scaled up.
      scaling.factor = *scaleFactor = LeastFittingShift<Op>(a, b, n);
    } else if (scaleMode != VEK_WRAP && scaleMode != VEK_SATURATE) {
      // Plain wrap and saturate skip this and keep factor 0, whatever the caller's factor holds.
      scaling.factor = std::clamp(FactorOrZero(scaleFactor), -kLargestFactor, kLargestFactor);
    }
    CombineShorts<Op>(a, b, dst, n, scaling);
  }

  // The exports fill these two by position, so their order must stay.
  VekScaleMode scaleMode;
  int* scaleFactor;
};

// Runs a three-operand export with n = 1. If that fails, it has already reported under its own
// name, and Backtraces adds a report under the name of the single-value function, whose Site is
// passed in. The result starts as {0, 0}, which is what a refused call returns.
WCplx OneElement(const Site& site, decltype(vekvbAdd3) form3, WCplx a, WCplx b,
                 VekScaleMode scaleMode, int* scaleFactor) {
  WCplx result = {};
  form3(&a, &b, &result, 1, scaleMode, scaleFactor);
  site.Backtraces();
  return result;
}

}  // namespace
}  // namespace vek

using namespace vek;

// ---- Zero, set and copy ----

void VEK_CALL vekwbZero(short* dst, int n) { Zero(Site(kFile), dst, n); }

void VEK_CALL vekvbZero(WCplx* dst, int n) { Zero(Site(kFile), dst, n); }

void VEK_CALL vekwbSet(short val, short* dst, int n) { Set(Site(kFile), val, dst, n); }

void VEK_CALL vekvbSet(short re, short im, WCplx* dst, int n) {
  Set(Site(kFile), WCplx{re, im}, dst, n);
}

void VEK_CALL vekwbCopy(const short* src, short* dst, int n) { Copy(Site(kFile), src, dst, n); }

void VEK_CALL vekvbCopy(const WCplx* src, WCplx* dst, int n) { Copy(Site(kFile), src, dst, n); }

// ---- Add, subtract and multiply ----

void VEK_CALL vekwbAdd1(short val, short* dst, int n, VekScaleMode scaleMode, int* scaleFactor) {
  Form1(Site(kFile), val, dst, n, Scaled<ShortSum>{scaleMode, scaleFactor});
}

void VEK_CALL vekwbAdd2(const short* src, short* dst, int n, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Form2(Site(kFile), src, dst, n, Scaled<ShortSum>{scaleMode, scaleFactor});
}

void VEK_CALL vekwbAdd3(const short* srcA, const short* srcB, short* dst, int n,
                        VekScaleMode scaleMode, int* scaleFactor) {
  Form3(Site(kFile), srcA, srcB, dst, n, Scaled<ShortSum>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbAdd1(WCplx val, WCplx* dst, int n, VekScaleMode scaleMode, int* scaleFactor) {
  Form1(Site(kFile), val, dst, n, Scaled<ShortSum>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbAdd2(const WCplx* src, WCplx* dst, int n, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Form2(Site(kFile), src, dst, n, Scaled<ShortSum>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbAdd3(const WCplx* srcA, const WCplx* srcB, WCplx* dst, int n,
                        VekScaleMode scaleMode, int* scaleFactor) {
  Form3(Site(kFile), srcA, srcB, dst, n, Scaled<ShortSum>{scaleMode, scaleFactor});
}

void VEK_CALL vekwbSub1(short val, short* dst, int n, VekScaleMode scaleMode, int* scaleFactor) {
  // Scaled takes an array as its first operand and allows a repeated value only as its second, so
  // this computes dst - val.
  Form1(Site(kFile), val, dst, n, Scaled<ShortDifference>{scaleMode, scaleFactor});
}

void VEK_CALL vekwbSub2(const short* val, short* dst, int n, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Form2(Site(kFile), val, dst, n, Scaled<ShortDifference>{scaleMode, scaleFactor});
}

void VEK_CALL vekwbSub3(const short* src, const short* val, short* dst, int n,
                        VekScaleMode scaleMode, int* scaleFactor) {
  Form3(Site(kFile), src, val, dst, n, Scaled<ShortDifference>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbSub1(WCplx val, WCplx* dst, int n, VekScaleMode scaleMode, int* scaleFactor) {
  Form1(Site(kFile), val, dst, n, Scaled<ShortDifference>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbSub2(const WCplx* val, WCplx* dst, int n, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Form2(Site(kFile), val, dst, n, Scaled<ShortDifference>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbSub3(const WCplx* src, const WCplx* val, WCplx* dst, int n,
                        VekScaleMode scaleMode, int* scaleFactor) {
  Form3(Site(kFile), src, val, dst, n, Scaled<ShortDifference>{scaleMode, scaleFactor});
}

// The largest product, -32768 * -32768 = 2^30, fits 32 bits. Automatic scaling gives it the factor
// 16 and stores 16384.
void VEK_CALL vekwbMpy1(short val, short* dst, int n, VekScaleMode scaleMode, int* scaleFactor) {
  Form1(Site(kFile), val, dst, n, Scaled<ShortProduct>{scaleMode, scaleFactor});
}

void VEK_CALL vekwbMpy2(const short* src, short* dst, int n, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Form2(Site(kFile), src, dst, n, Scaled<ShortProduct>{scaleMode, scaleFactor});
}

void VEK_CALL vekwbMpy3(const short* srcA, const short* srcB, short* dst, int n,
                        VekScaleMode scaleMode, int* scaleFactor) {
  Form3(Site(kFile), srcA, srcB, dst, n, Scaled<ShortProduct>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbMpy1(WCplx val, WCplx* dst, int n, VekScaleMode scaleMode, int* scaleFactor) {
  // With both operands {-32768, -32768} the imaginary part is 2^31, which 32 bits hold as
  // INT32_MIN. No other product gives that pattern, so WCplxProduct can mark it as 2^31. Automatic
  // scaling then chooses 17 and stores 16384.
  Form1(Site(kFile), val, dst, n, Scaled<WCplxProduct>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbMpy2(const WCplx* src, WCplx* dst, int n, VekScaleMode scaleMode,
                        int* scaleFactor) {
  Form2(Site(kFile), src, dst, n, Scaled<WCplxProduct>{scaleMode, scaleFactor});
}

void VEK_CALL vekvbMpy3(const WCplx* srcA, const WCplx* srcB, WCplx* dst, int n,
                        VekScaleMode scaleMode, int* scaleFactor) {
  Form3(Site(kFile), srcA, srcB, dst, n, Scaled<WCplxProduct>{scaleMode, scaleFactor});
}

// ---- Conjugate ----

void VEK_CALL vekvbConj1(WCplx* vec, int n) { Conj1(Site(kFile), vec, n); }

void VEK_CALL vekvbConj2(const WCplx* src, WCplx* dst, int n) { Conj2(Site(kFile), src, dst, n); }

void VEK_CALL vekvbConjFlip2(const WCplx* src, WCplx* dst, int n) {
  ConjFlip2(Site(kFile), src, dst, n);
}

void VEK_CALL vekvbConjExtend1(WCplx* vec, int n) { ConjExtend1(Site(kFile), vec, n); }

void VEK_CALL vekvbConjExtend2(const WCplx* src, WCplx* dst, int n) {
  ConjExtend2(Site(kFile), src, dst, n);
}

// ---- Single values ----

WCplx VEK_CALL vekvAdd(WCplx a, WCplx b, VekScaleMode scaleMode, int* scaleFactor) {
  return OneElement(Site(kFile), vekvbAdd3, a, b, scaleMode, scaleFactor);
}

WCplx VEK_CALL vekvSub(WCplx a, WCplx b, VekScaleMode scaleMode, int* scaleFactor) {
  return OneElement(Site(kFile), vekvbSub3, a, b, scaleMode, scaleFactor);
}

WCplx VEK_CALL vekvMpy(WCplx a, WCplx b, VekScaleMode scaleMode, int* scaleFactor) {
  return OneElement(Site(kFile), vekvbMpy3, a, b, scaleMode, scaleFactor);
}

WCplx VEK_CALL vekvDiv(WCplx a, WCplx b) {
  if (Site(kFile).Refuses(IsZero(b), "(b.re==0)&&(b.im==0)")) return {};
  // The sums of two products can reach 2^31, one more than a 32-bit int holds.
  const Split<std::int64_t> wideA = {a.re, a.im}, wideB = {b.re, b.im};
  const Split p = MulConj(wideA, wideB);
  const std::int64_t m = SquaredMagnitude(wideB);
  // The divisor m is positive, as b is not zero. Integer division drops the fraction, so 7 / 2
  // gives 3 and -7 / 2 gives -3, whereas the scaled operations round down. Clamping matters for
  // -32768 / -1 = 32768, which becomes 32767.
  return {SaturateToShort(p.re / m), SaturateToShort(p.im / m)};
}

WCplx VEK_CALL vekvConj(WCplx a) { return Conj(a); }

WCplx VEK_CALL vekvSet(short re, short im) { return {re, im}; }
