// Conversions of float and SCplx arrays.
#include "vecmath/fixed_point.h"
#include "vecmath/polar.h"
#include "vek/convert.h"

namespace vek {
namespace {

// Converts float and SCplx arrays to and from integers, fixed point, separate parts and polar
// form. The functions mirror those for double and DCplx and call the same routines, which tell the
// precision from the pointer types. A change to such a routine therefore reaches both sets. What
// is decided here is the format constant, the phase unit and the order of the arguments.
constexpr char kFile[] = "vekcvrts";

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksbFloatToInt(const float* src, void* dst, int len, int intBits,
                              VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, {intBits}, flags);
}

// A float has 24 significant bits, so wide integers cannot all come through exactly: 16777217 lies
// between the neighbouring floats 16777216 and 16777218.
void VEK_CALL veksbIntToFloat(const void* src, float* dst, int len, int intBits,
                              VekCvtFlags flags) {
  FixToFloat(Site(kFile), src, dst, len, {intBits}, flags);
}

void VEK_CALL veksbFloatToFix(const float* src, void* dst, int len, int fixBits, int fractBits,
                              VekCvtFlags flags) {
  // Both counts are ints, so a swapped pair would compile as well. The order has to stay fixBits,
  // then fractBits, as in the opposite conversion.
  FloatToFix(Site(kFile), src, dst, len, {fixBits, fractBits}, flags);
}

void VEK_CALL veksbFixToFloat(const void* src, float* dst, int len, int fixBits, int fractBits,
                              VekCvtFlags flags) {
  FixToFloat(Site(kFile), src, dst, len, {fixBits, fractBits}, flags);
}

// dst is untyped because its elements depend on the format. The compiler therefore cannot notice a
// buffer whose elements do not match kS7Fix.
void VEK_CALL veksbFloatToS7Fix(const float* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS7Fix, flags);
}

void VEK_CALL veksbFloatToS15Fix(const float* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS15Fix, flags);
}

void VEK_CALL veksbFloatToS31Fix(const float* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS31Fix, flags);
}

void VEK_CALL veksbFloatToS1516Fix(const float* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS1516Fix, flags);
}

void VEK_CALL veksbS7FixToFloat(const void* src, float* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS7Fix);
}

void VEK_CALL veksbS15FixToFloat(const void* src, float* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS15Fix);
}

void VEK_CALL veksbS31FixToFloat(const void* src, float* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS31Fix);
}

// Uses the constant of veksbFloatToS1516Fix. If one direction took another format, values would no
// longer survive a round trip.
void VEK_CALL veksbS1516FixToFloat(const void* src, float* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS1516Fix);
}

void VEK_CALL vekcbReal(const SCplx* src, float* dst, int length) {
  RealParts(Site(kFile), src, dst, length);
}

void VEK_CALL vekcbImag(const SCplx* src, float* dst, int length) {
  ImagParts(Site(kFile), src, dst, length);
}

void VEK_CALL vekcbCplxTo2Real(const SCplx* src, float* dstReal, float* dstImag, int length) {
  SeparateParts(Site(kFile), src, dstReal, dstImag, length);
}

// The order of the two sources decides which part each one becomes: 3 and 4 join to (3, 4), but
// exchanged to (4, 3).
void VEK_CALL vekcb2RealToCplx(const float* srcReal, const float* srcImag, SCplx* dst, int length) {
  JoinParts(Site(kFile), srcReal, srcImag, dst, length);
}

void VEK_CALL vekcbMag(const SCplx* src, float* mag, int length) {
  Magnitudes(Site(kFile), mag, length, src);
}

void VEK_CALL veksbrMag(const float* srcReal, const float* srcImag, float* mag, int length) {
  Magnitudes(Site(kFile), mag, length, srcReal, srcImag);
}

// The unit stands ahead of the source, since one complex array or two real ones may end the list.
void VEK_CALL vekcbPhase(const SCplx* src, float* phase, int length) {
  Phases(Site(kFile), phase, length, kInRadians, src);
}

void VEK_CALL veksbrPhase(const float* srcReal, const float* srcImag, float* phase, int length) {
  Phases(Site(kFile), phase, length, kInRadians, srcReal, srcImag);
}

void VEK_CALL vekcbPowerSpectr(const SCplx* src, float* spectr, int length) {
  PowerSpectrum(Site(kFile), spectr, length, src);
}

void VEK_CALL veksbrPowerSpectr(const float* srcReal, const float* srcImag, float* spectr,
                                int length) {
  PowerSpectrum(Site(kFile), spectr, length, srcReal, srcImag);
}

void VEK_CALL vekcbCartToPolar(const SCplx* src, float* mag, float* phase, int length) {
  CartToPolar(Site(kFile), src, mag, phase, length);
}

void VEK_CALL veksbrCartToPolar(const float* srcReal, const float* srcImag, float* mag,
                                float* phase, int length) {
  CartToPolar(Site(kFile), srcReal, srcImag, mag, phase, length);
}

void VEK_CALL vekcbPolarToCart(const float* mag, const float* phase, SCplx* dst, int length) {
  PolarToCart(Site(kFile), mag, phase, dst, length);
}

// Magnitude comes before phase, and both are const float pointers. Magnitude 2 with phase 0 means
// the point (2, 0), while the exchanged pair, magnitude 0 with phase 2, means the origin.
void VEK_CALL veksbrPolarToCart(const float* mag, const float* phase, float* dstReal,
                                float* dstImag, int length) {
  PolarToCart(Site(kFile), mag, phase, dstReal, dstImag, length);
}
