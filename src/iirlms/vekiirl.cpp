// Low-level IIR filters in double precision, and the delay lines of all floating-point types.
#include "core/memory.h"
#include "iirlms/iir_filter.h"
#include "iirlms/iir_normalize.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekiirl";

// Shared by the order and the biquad set-ups, real and complex. The mode is kFirst, while the
// delay-line checks below ask for kAll.
constexpr IirSetupStyle kStyle = {IirReporting::kFirst, "order < 0", "numQuads <= 0",
                                  "iirType is out of range"};

// Unlike the single-precision set-up, this one builds no tables and allocates nothing. Whatever
// iirType says, the array that AdoptIirTaps returns is normalised in place, so the caller's
// coefficients are changed and must outlive the record.
template <class C>
void InitTaps(const Site& site, int zeroLine, int iirType, C* taps, IirShape shape,
              IirTapState* tapStPtr) {
  if (RefusesIirSetup(site, kStyle, iirType, taps, shape, tapStPtr)) return;
  const bool normalized = NormalizeIir(AdoptIirTaps(iirType, taps, shape, *tapStPtr), shape);
  // A zero divisor gets its own number and a text that depends on the shape: an order filter has a
  // single a0, whereas any of the biquads may be at fault.
  site.At(zeroLine).Refuses(!normalized, shape.biquads ? kIirZeroTap : kIirZeroA0);
}

// Attaches a delay line to a filter and clears it. The length comes from the taps record, so the
// coefficients must be set up first. Calling it again restarts the filter from silence.
template <class Y>
void InitDlyl(const Site& site, const IirTapState* tapStPtr, Y* dlyl, IirDlyState* dlyStPtr,
              IirLines lines = {}) {
  // The checks need two calls. The second list reads fields of tapStPtr, and a braced list is
  // evaluated in full before the call, so merging the two would dereference a null record before
  // it could be reported.
  if (RefusesIir(site, IirReporting::kAll,
                 {{!tapStPtr, "tapStPtr==0"}, {!dlyStPtr, "dlyStPtr==0"}}) ||
      RefusesIir(site, IirReporting::kAll,
                 {{!tapStPtr->taps, kIirNoTaps, lines.taps},
                  {!IsIirForm(tapStPtr->form), kIirNoTaps, lines.form},
                  {tapStPtr->len > 0 && !dlyl, "dlyl==0", lines.dlyl}})) {
    return;
  }
  // A null dlyl can get this far only when len is 0. It is then stored as it is, and the fill has
  // no elements to write.
  dlyStPtr->dlyl = dlyl;
  FastFill(dlyl, 0, tapStPtr->len);
}

}  // namespace
}  // namespace vek

using namespace vek;

// The first number belongs to the argument checks, the second to the report of a zero a0.
void VEK_CALL vekdIirlInit(int iirType, double* taps, int order, IirTapState* tapStPtr) {
  InitTaps(Site(kFile, 136), 157, iirType, taps, IirShape::Order(order), tapStPtr);
}

void VEK_CALL vekzIirlInit(int iirType, DCplx* taps, int order, IirTapState* tapStPtr) {
  InitTaps(Site(kFile, 216), 236, iirType, taps, IirShape::Order(order), tapStPtr);
}

void VEK_CALL vekdIirlInitBq(int iirType, double* taps, int numQuads, IirTapState* tapStPtr) {
  InitTaps(Site(kFile, 358), 377, iirType, taps, IirShape::Biquads(numQuads), tapStPtr);
}

void VEK_CALL vekzIirlInitBq(int iirType, DCplx* taps, int numQuads, IirTapState* tapStPtr) {
  InitTaps(Site(kFile, 444), 464, iirType, taps, IirShape::Biquads(numQuads), tapStPtr);
}

// This function alone numbers its three later checks separately; the other delay-line set-ups
// leave IirLines at its defaults.
void VEK_CALL veksIirlInitDlyl(const IirTapState* tapStPtr, float* dlyl, IirDlyState* dlyStPtr) {
  InitDlyl(Site(kFile, 525), tapStPtr, dlyl, dlyStPtr, {.taps = 528, .form = 534, .dlyl = 537});
}

// The element type of the line follows the output of the filter and not its taps. Real taps with
// complex samples therefore need the vekz or vekc version.
void VEK_CALL vekdIirlInitDlyl(const IirTapState* tapStPtr, double* dlyl, IirDlyState* dlyStPtr) {
  InitDlyl(Site(kFile, 551), tapStPtr, dlyl, dlyStPtr);
}

void VEK_CALL vekcIirlInitDlyl(const IirTapState* tapStPtr, SCplx* dlyl, IirDlyState* dlyStPtr) {
  InitDlyl(Site(kFile, 563), tapStPtr, dlyl, dlyStPtr);
}

void VEK_CALL vekzIirlInitDlyl(const IirTapState* tapStPtr, DCplx* dlyl, IirDlyState* dlyStPtr) {
  InitDlyl(Site(kFile, 575), tapStPtr, dlyl, dlyStPtr);
}

double VEK_CALL vekdIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, double samp) {
  return Iirl<double>(Site(kFile, 923), tapStPtr, dlyStPtr, samp);
}

DCplx VEK_CALL vekzIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, DCplx samp) {
  return Iirl<DCplx>(Site(kFile, 968), tapStPtr, dlyStPtr, samp);
}

// Iirl is given the type of the coefficients, so double here means real taps, with complex samples
// and a complex line.
DCplx VEK_CALL vekzdIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, DCplx samp) {
  return Iirl<double>(Site(kFile, 1044), tapStPtr, dlyStPtr, samp);
}

// Complex taps on a real sample: the coefficient type is DCplx, although samp is a double.
DCplx VEK_CALL vekdzIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, double samp) {
  return Iirl<DCplx>(Site(kFile, 1108), tapStPtr, dlyStPtr, samp);
}

void VEK_CALL vekdbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const double* inSamps,
                        double* outSamps, int numIters) {
  BlockIirl<double>(Site(kFile, 2303), tapStPtr, dlyStPtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekzbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const DCplx* inSamps,
                        DCplx* outSamps, int numIters) {
  BlockIirl<DCplx>(Site(kFile, 2465), tapStPtr, dlyStPtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekzdbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const DCplx* inSamps,
                         DCplx* outSamps, int numIters) {
  BlockIirl<double>(Site(kFile, 2808), tapStPtr, dlyStPtr, inSamps, outSamps, numIters);
}

// src and dst elements differ in size, so outSamps needs room for numIters complex values, twice
// the storage of the input.
void VEK_CALL vekdzbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const double* inSamps,
                         DCplx* outSamps, int numIters) {
  BlockIirl<DCplx>(Site(kFile, 3054), tapStPtr, dlyStPtr, inSamps, outSamps, numIters);
}

// A null val is refused before the filter is called, so the delay line does not advance for an
// output that has nowhere to go.
void VEK_CALL vekcIirlOut(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, SCplx samp,
                          SCplx* val) {
  if (!Site(kFile, 763).Refuses(!val, "val==0")) *val = vekcIirl(tapStPtr, dlyStPtr, samp);
}

void VEK_CALL vekcsIirlOut(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, SCplx samp,
                           SCplx* val) {
  if (!Site(kFile, 833).Refuses(!val, "val==0")) *val = vekcsIirl(tapStPtr, dlyStPtr, samp);
}

void VEK_CALL vekscIirlOut(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, float samp,
                           SCplx* val) {
  if (!Site(kFile, 911).Refuses(!val, "val==0")) *val = vekscIirl(tapStPtr, dlyStPtr, samp);
}
