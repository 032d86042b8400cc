// Triangle waves.
#include "generators/triangle_phases.h"
#include "generators/triangle_walk.h"
#include "vek/generators.h"

namespace vek {
namespace {

// Exposes triangle wave generators for each sample type, forwarding every call to one of two
// templates. Double and 16-bit waves run on TriangleWalk, with a separate record type for each
// element type. Float waves run on PhasedTriangle, where real and complex share STrnglState. For
// each type the init call has to fill the record before value or block calls use it, and these
// pass the same record on from one call to the next.
constexpr char kFile[] = "vektrngl";

}  // namespace
}  // namespace vek

using namespace vek;

// Frequency, phase, magnitude and asymmetry are all double here, and the record is the one for
// real doubles; the complex variant below differs in its record and template argument.
void VEK_CALL vekdTrnglInit(double rfreq, double phase, double mag, double asym,
                            DTrnglState* state) {
  TriangleWalk<double>::Init(Checks(kFile, 60), rfreq, phase, mag, asym, state);
}

void VEK_CALL vekzTrnglInit(double rfreq, double phase, double mag, double asym,
                            ZTrnglState* state) {
  TriangleWalk<DCplx>::Init(Checks(kFile, 61), rfreq, phase, mag, asym, state);
}

// Only the magnitude is 16-bit; the frequency, phase and asymmetry remain float, as they are
// fractional quantities.
void VEK_CALL vekwTrnglInit(float rfreq, float phase, short mag, float asym, WTrnglState* state) {
  TriangleWalk<short>::Init(Checks(kFile, 50), rfreq, phase, mag, asym, state);
}

void VEK_CALL vekvTrnglInit(float rfreq, float phase, short mag, float asym, VTrnglState* state) {
  TriangleWalk<WCplx>::Init(Checks(kFile, 51), rfreq, phase, mag, asym, state);
}

double VEK_CALL vekdTrngl(DTrnglState* state) {
  return GenerateValue<TriangleWalk<double>>(Checks(kFile, 72), state);
}

DCplx VEK_CALL vekzTrngl(ZTrnglState* state) {
  return GenerateValue<TriangleWalk<DCplx>>(Checks(kFile, 73), state);
}

// The template argument has to match the one used at set-up, which the distinct record types
// enforce at compile time.
short VEK_CALL vekwTrngl(WTrnglState* state) {
  return GenerateValue<TriangleWalk<short>>(Checks(kFile, 62), state);
}

WCplx VEK_CALL vekvTrngl(VTrnglState* state) {
  return GenerateValue<TriangleWalk<WCplx>>(Checks(kFile, 63), state);
}

void VEK_CALL vekdbTrngl(DTrnglState* state, double* samps, int sampsLen) {
  GenerateBlock<TriangleWalk<double>>(Checks(kFile, 84), state, samps, sampsLen);
}

void VEK_CALL vekzbTrngl(ZTrnglState* state, DCplx* samps, int sampsLen) {
  GenerateBlock<TriangleWalk<DCplx>>(Checks(kFile, 85), state, samps, sampsLen);
}

void VEK_CALL vekwbTrngl(WTrnglState* state, short* samps, int sampsLen) {
  GenerateBlock<TriangleWalk<short>>(Checks(kFile, 74), state, samps, sampsLen);
}

void VEK_CALL vekvbTrngl(VTrnglState* state, WCplx* samps, int sampsLen) {
  GenerateBlock<TriangleWalk<WCplx>>(Checks(kFile, 75), state, samps, sampsLen);
}

// The record type is the same for vekcTrnglInit, so the compiler does not catch a real set-up
// followed by complex calls; the caller has to keep the two apart.
void VEK_CALL veksTrnglInit(float rfreq, float phase, float mag, float asym, STrnglState* state) {
  PhasedTriangle<float>::Init(Checks(kFile, 62, 2), rfreq, phase, mag, asym, state);
}

void VEK_CALL vekcTrnglInit(float rfreq, float phase, float mag, float asym, STrnglState* state) {
  PhasedTriangle<SCplx>::Init(Checks(kFile, 278, 2), rfreq, phase, mag, asym, state);
}

float VEK_CALL veksTrngl(STrnglState* state) {
  return GenerateValue<PhasedTriangle<float>>(Checks(kFile, 121, 3), state);
}

SCplx VEK_CALL vekcTrngl(STrnglState* state) {
  return GenerateValue<PhasedTriangle<SCplx>>(Checks(kFile, 338, 3), state);
}

// Hands vekcTrngl itself to GenerateOut together with the record and the place for the result, so
// the sample is made by the same route as a returned one.
void VEK_CALL vekcTrnglOut(STrnglState* state, SCplx* val) {
  GenerateOut(Site(kFile, 90), vekcTrngl, state, val);
}

void VEK_CALL veksbTrngl(STrnglState* state, float* samps, int sampsLen) {
  GenerateBlock<PhasedTriangle<float>>(Checks(kFile, 155, 2), state, samps, sampsLen);
}

// Gives the checks the number and the name of veksbTrngl, so both float block calls supply them
// with the same identification.
void VEK_CALL vekcbTrngl(STrnglState* state, SCplx* samps, int sampsLen) {
  GenerateBlock<PhasedTriangle<SCplx>>(Checks(kFile, 155, 2, "veksbTrngl"), state, samps, sampsLen);
}
