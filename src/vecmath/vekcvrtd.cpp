// Conversions of double and DCplx arrays.
#include "vecmath/fixed_point.h"
#include "vecmath/polar.h"
#include "vek/convert.h"

namespace vek {
namespace {

// Converts double and DCplx arrays to and from integers and fixed point, between joined and
// separate complex parts, and between Cartesian and polar form. Each exported function settles the
// element types, and where needed the number format or the phase unit, then hands over to a
// routine that the other element types use too. Nothing is tested here: arguments go on as they
// came, behind a Site made from kFile.
constexpr char kFile[] = "vekcvrtd";

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekdbFloatToInt(const double* src, void* dst, int len, int intBits,
                              VekCvtFlags flags) {
  // The braces fill in just the first field of the format, so the fraction bits keep their
  // default. FloatToFix thus serves integers and fixed point alike.
  FloatToFix(Site(kFile), src, dst, len, {intBits}, flags);
}

// A double has 53 significant bits, so an int of up to 32 bits has an exact double, which does not
// hold for the float version.
void VEK_CALL vekdbIntToFloat(const void* src, double* dst, int len, int intBits,
                              VekCvtFlags flags) {
  FixToFloat(Site(kFile), src, dst, len, {intBits}, flags);
}

void VEK_CALL vekdbFloatToFix(const double* src, void* dst, int len, int fixBits, int fractBits,
                              VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, {fixBits, fractBits}, flags);
}

void VEK_CALL vekdbFixToFloat(const void* src, double* dst, int len, int fixBits, int fractBits,
                              VekCvtFlags flags) {
  FixToFloat(Site(kFile), src, dst, len, {fixBits, fractBits}, flags);
}

void VEK_CALL vekdbFloatToS7Fix(const double* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS7Fix, flags);
}

void VEK_CALL vekdbFloatToS15Fix(const double* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS15Fix, flags);
}

void VEK_CALL vekdbFloatToS31Fix(const double* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS31Fix, flags);
}

void VEK_CALL vekdbFloatToS1516Fix(const double* src, void* dst, int len, VekCvtFlags flags) {
  FloatToFix(Site(kFile), src, dst, len, kS1516Fix, flags);
}

// There is no flags parameter, unlike in vekdbFixToFloat, so the call goes to SignedFixToFloat,
// which takes none.
void VEK_CALL vekdbS7FixToFloat(const void* src, double* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS7Fix);
}

void VEK_CALL vekdbS15FixToFloat(const void* src, double* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS15Fix);
}

void VEK_CALL vekdbS31FixToFloat(const void* src, double* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS31Fix);
}

void VEK_CALL vekdbS1516FixToFloat(const void* src, double* dst, int len) {
  SignedFixToFloat(Site(kFile), src, dst, len, kS1516Fix);
}

void VEK_CALL vekzbReal(const DCplx* src, double* dst, int length) {
  RealParts(Site(kFile), src, dst, length);
}

void VEK_CALL vekzbImag(const DCplx* src, double* dst, int length) {
  ImagParts(Site(kFile), src, dst, length);
}

void VEK_CALL vekzbCplxTo2Real(const DCplx* src, double* dstReal, double* dstImag, int length) {
  SeparateParts(Site(kFile), src, dstReal, dstImag, length);
}

void VEK_CALL vekzb2RealToCplx(const double* srcReal, const double* srcImag, DCplx* dst,
                               int length) {
  JoinParts(Site(kFile), srcReal, srcImag, dst, length);
}

// The result and the length precede the source, so that one name can take a single complex array
// here and two real ones in vekdbrMag.
void VEK_CALL vekzbMag(const DCplx* src, double* mag, int length) {
  Magnitudes(Site(kFile), mag, length, src);
}

void VEK_CALL vekdbrMag(const double* srcReal, const double* srcImag, double* mag, int length) {
  Magnitudes(Site(kFile), mag, length, srcReal, srcImag);
}

void VEK_CALL vekzbPhase(const DCplx* src, double* phase, int length) {
  Phases(Site(kFile), phase, length, kInRadians, src);
}

// The real parts must come first. Both sources have one type, so a swap would compile, yet turn
// the phase of (1, 0) from 0 into that of (0, 1), pi/2. A magnitude would not show the mistake.
void VEK_CALL vekdbrPhase(const double* srcReal, const double* srcImag, double* phase, int length) {
  Phases(Site(kFile), phase, length, kInRadians, srcReal, srcImag);
}

void VEK_CALL vekzbPowerSpectr(const DCplx* src, double* spectr, int length) {
  PowerSpectrum(Site(kFile), spectr, length, src);
}

void VEK_CALL vekdbrPowerSpectr(const double* srcReal, const double* srcImag, double* spectr,
                                int length) {
  PowerSpectrum(Site(kFile), spectr, length, srcReal, srcImag);
}

void VEK_CALL vekzbCartToPolar(const DCplx* src, double* mag, double* phase, int length) {
  CartToPolar(Site(kFile), src, mag, phase, length);
}

// Here the sources lead and the results follow, the reverse of Magnitudes. const keeps a source
// from being passed as a result, but nothing stops mag and phase from being exchanged.
void VEK_CALL vekdbrCartToPolar(const double* srcReal, const double* srcImag, double* mag,
                                double* phase, int length) {
  CartToPolar(Site(kFile), srcReal, srcImag, mag, phase, length);
}

void VEK_CALL vekzbPolarToCart(const double* mag, const double* phase, DCplx* dst, int length) {
  PolarToCart(Site(kFile), mag, phase, dst, length);
}

void VEK_CALL vekdbrPolarToCart(const double* mag, const double* phase, double* dstReal,
                                double* dstImag, int length) {
  PolarToCart(Site(kFile), mag, phase, dstReal, dstImag, length);
}
