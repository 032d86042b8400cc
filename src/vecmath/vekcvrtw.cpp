// Conversions of WCplx arrays.
#include "vecmath/short_polar.h"
#include "vek/convert.h"

namespace vek {
namespace {

// Splits and joins WCplx arrays and derives their power, magnitude and phase as shorts. Power and
// magnitude can outgrow a short, so they have routines of their own that take a scale mode and
// factor, while the other conversions use the same names as for float and double.
constexpr char kFile[] = "vekcvrtw";

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekvbReal(const WCplx* src, short* dst, int length) {
  RealParts(Site(kFile), src, dst, length);
}

void VEK_CALL vekvbImag(const WCplx* src, short* dst, int length) {
  ImagParts(Site(kFile), src, dst, length);
}

void VEK_CALL vekvbCplxTo2Real(const WCplx* src, short* dstReal, short* dstImag, int length) {
  SeparateParts(Site(kFile), src, dstReal, dstImag, length);
}

void VEK_CALL vekvb2RealToCplx(const short* srcReal, const short* srcImag, WCplx* dst, int length) {
  JoinParts(Site(kFile), srcReal, srcImag, dst, length);
}

// Squares soon leave the range of a short: (200, 100) has the power 40000 + 10000 = 50000, above
// 32767.
void VEK_CALL vekvbPowerSpectr(const WCplx* src, short* spectr, int length, VekScaleMode scaleMode,
                               int* scaleFactor) {
  ShortPowerSpectrum(Site(kFile), spectr, length, scaleMode, scaleFactor, src);
}

void VEK_CALL vekwbrPowerSpectr(const short* srcReal, const short* srcImag, short* spectr,
                                int length, VekScaleMode scaleMode, int* scaleFactor) {
  ShortPowerSpectrum(Site(kFile), spectr, length, scaleMode, scaleFactor, srcReal, srcImag);
}

// Even a magnitude may not fit: that of (-32768, -32768) is about 46341.
void VEK_CALL vekvbMag(const WCplx* src, short* mag, int length, VekScaleMode scaleMode,
                       int* scaleFactor) {
  ShortMagnitudes(Site(kFile), mag, length, scaleMode, scaleFactor, src);
}

void VEK_CALL vekwbrMag(const short* srcReal, const short* srcImag, short* mag, int length,
                        VekScaleMode scaleMode, int* scaleFactor) {
  ShortMagnitudes(Site(kFile), mag, length, scaleMode, scaleFactor, srcReal, srcImag);
}

// Whole radians would leave a short just the values -3 to 3, so the unit is not the kInRadians of
// the floating-point versions. An angle is bounded, which is why no scale arguments are needed.
void VEK_CALL vekvbPhase(const WCplx* src, short* phase, int length) {
  Phases(Site(kFile), phase, length, kShortPhasePerRadian, src);
}

void VEK_CALL vekwbrPhase(const short* srcReal, const short* srcImag, short* phase, int length) {
  Phases(Site(kFile), phase, length, kShortPhasePerRadian, srcReal, srcImag);
}
