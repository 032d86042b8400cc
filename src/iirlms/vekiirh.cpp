// High-level IIR filters: the double-precision set-ups, and filtering in all floating-point types.
#include "iirlms/iir_state.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekiirh";

// Runs one sample through the low-level filter that is passed in, using the two records inside the
// state.
template <class Filter, class X>
auto Iir(const Site& site, Filter filter, IirState* statePtr, X samp) {
  using Y = decltype(filter(nullptr, nullptr, samp));
  if (RefusesIirState(site, statePtr)) return Y{};
  return filter(&statePtr->tapState, &statePtr->dlyState, samp);
}

// Block counterpart of Iir. A refused state returns before the filter is called, so outSamps keeps
// its old contents.
template <class Filter, class X, class Y>
void BlockIir(const Site& site, Filter filter, IirState* statePtr, const X* inSamps, Y* outSamps,
              int numIters) {
  if (RefusesIirState(site, statePtr)) return;
  filter(&statePtr->tapState, &statePtr->dlyState, inSamps, outSamps, numIters);
  // The low-level block filters return nothing, so the library status is the only sign that one of
  // them failed. A status other than zero adds a backtrace entry for this level. Iir makes no such
  // test.
  site.Below(4).Refuses(vekGetErrStatus() != 0, nullptr, VEK_STATUS_BACKTRACE);
}

}  // namespace
}  // namespace vek

using namespace vek;

// tapVals is const, while the low-level set-up normalises its array in place, so the work is done
// on a copy. The last two arguments are the set-up for the coefficients and the one for the delay
// line, whose types must suit the filter that is called later.
void VEK_CALL vekdIirInit(int iirType, const double* tapVals, int order, IirState* statePtr) {
  InitIirOnCopy(Site(kFile, 194), iirType, tapVals, IirShape::Order(order), statePtr, vekdIirlInit,
                vekdIirlInitDlyl);
}

void VEK_CALL vekzIirInit(int iirType, const DCplx* tapVals, int order, IirState* statePtr) {
  InitIirOnCopy(Site(kFile, 220), iirType, tapVals, IirShape::Order(order), statePtr, vekzIirlInit,
                vekzIirlInitDlyl);
}

// Real input needs nothing special at set-up: complex taps make the output complex, so the taps
// and the line are both DCplx, exactly as in vekzIirInit.
void VEK_CALL vekdzIirInit(int iirType, const DCplx* tapVals, int order, IirState* statePtr) {
  InitIirOnCopy(Site(kFile, 306), iirType, tapVals, IirShape::Order(order), statePtr, vekzIirlInit,
                vekzIirlInitDlyl);
}

// Here the two set-ups differ in type. The coefficients stay real, but the samples are complex, so
// the delay line must be the DCplx one. A double line would be too small for what vekzdIirl keeps
// in it.
void VEK_CALL vekzdIirInit(int iirType, const double* tapVals, int order, IirState* statePtr) {
  InitIirOnCopy(Site(kFile, 335), iirType, tapVals, IirShape::Order(order), statePtr, vekdIirlInit,
                vekzIirlInitDlyl);
}

// The biquad set-ups differ from the order ones in the shape and in the function for the
// coefficients. The delay-line set-up is shared, because it takes its length from the record.
void VEK_CALL vekdIirInitBq(int iirType, const double* tapVals, int numQuads, IirState* statePtr) {
  InitIirOnCopy(Site(kFile, 514), iirType, tapVals, IirShape::Biquads(numQuads), statePtr,
                vekdIirlInitBq, vekdIirlInitDlyl);
}

void VEK_CALL vekzIirInitBq(int iirType, const DCplx* tapVals, int numQuads, IirState* statePtr) {
  InitIirOnCopy(Site(kFile, 540), iirType, tapVals, IirShape::Biquads(numQuads), statePtr,
                vekzIirlInitBq, vekzIirlInitDlyl);
}

void VEK_CALL vekdzIirInitBq(int iirType, const DCplx* tapVals, int numQuads, IirState* statePtr) {
  InitIirOnCopy(Site(kFile, 626), iirType, tapVals, IirShape::Biquads(numQuads), statePtr,
                vekzIirlInitBq, vekzIirlInitDlyl);
}

// As in vekzdIirInit, real coefficients are paired with a complex delay line.
void VEK_CALL vekzdIirInitBq(int iirType, const double* tapVals, int numQuads, IirState* statePtr) {
  InitIirOnCopy(Site(kFile, 655), iirType, tapVals, IirShape::Biquads(numQuads), statePtr,
                vekdIirlInitBq, vekzIirlInitDlyl);
}

// Releases the two arrays that the state refers to, but not the IirState itself, which stays with
// the caller. A state that fails the check is left untouched, and nothing is freed.
void VEK_CALL vekIirFree(IirState* statePtr) {
  const Site site(kFile, 711);
  // The null test has to stand first, since the state check and the lines below work on the record
  // behind the pointer.
  if (site.Refuses(!statePtr, "statePtr==0") || RefusesIirState(site.At(714), statePtr)) return;
  // Each pointer is nulled as its array is freed, and the marker is cleared last, so the record
  // keeps no reference to released memory.
  vekFree(std::exchange(statePtr->tapState.taps, nullptr));
  vekFree(std::exchange(statePtr->dlyState.dlyl, nullptr));
  statePtr->marker = 0;
}

// The state must have been set up for the same types as the filter named here. Iir passes the
// records on by address and makes no comparison of element types itself.
float VEK_CALL veksIir(IirState* statePtr, float samp) {
  return Iir(Site(kFile, 797), veksIirl, statePtr, samp);
}

SCplx VEK_CALL vekcIir(IirState* statePtr, SCplx samp) {
  return Iir(Site(kFile, 807), vekcIirl, statePtr, samp);
}

double VEK_CALL vekdIir(IirState* statePtr, double samp) {
  return Iir(Site(kFile, 823), vekdIirl, statePtr, samp);
}

DCplx VEK_CALL vekzIir(IirState* statePtr, DCplx samp) {
  return Iir(Site(kFile, 832), vekzIirl, statePtr, samp);
}

// The result type differs from that of the sample: Iir takes it from vekscIirl, so a refused state
// yields a complex zero.
SCplx VEK_CALL vekscIir(IirState* statePtr, float samp) {
  return Iir(Site(kFile, 841), vekscIirl, statePtr, samp);
}

SCplx VEK_CALL vekcsIir(IirState* statePtr, SCplx samp) {
  return Iir(Site(kFile, 857), vekcsIirl, statePtr, samp);
}

DCplx VEK_CALL vekdzIir(IirState* statePtr, double samp) {
  return Iir(Site(kFile, 873), vekdzIirl, statePtr, samp);
}

DCplx VEK_CALL vekzdIir(IirState* statePtr, DCplx samp) {
  return Iir(Site(kFile, 882), vekzdIirl, statePtr, samp);
}

// The Out variants deliver the complex result through a pointer. val is tested before the filter
// runs, so a null val leaves the delay line where it was. With a refused state, vekcIir returns
// zero and that zero is stored.
void VEK_CALL vekcIirOut(IirState* statePtr, SCplx samp, SCplx* val) {
  if (!Site(kFile, 815).Refuses(!val, "val==0")) *val = vekcIir(statePtr, samp);
}

void VEK_CALL vekscIirOut(IirState* statePtr, float samp, SCplx* val) {
  if (!Site(kFile, 849).Refuses(!val, "val==0")) *val = vekscIir(statePtr, samp);
}

void VEK_CALL vekcsIirOut(IirState* statePtr, SCplx samp, SCplx* val) {
  if (!Site(kFile, 865).Refuses(!val, "val==0")) *val = vekcsIir(statePtr, samp);
}

// Only the state is tested at this level; inSamps, outSamps and numIters go on to the low-level
// filter as they came.
void VEK_CALL veksbIir(IirState* statePtr, const float* inSamps, float* outSamps, int numIters) {
  BlockIir(Site(kFile, 964), veksbIirl, statePtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekcbIir(IirState* statePtr, const SCplx* inSamps, SCplx* outSamps, int numIters) {
  BlockIir(Site(kFile, 976), vekcbIirl, statePtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekdbIir(IirState* statePtr, const double* inSamps, double* outSamps, int numIters) {
  BlockIir(Site(kFile, 988), vekdbIirl, statePtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekzbIir(IirState* statePtr, const DCplx* inSamps, DCplx* outSamps, int numIters) {
  BlockIir(Site(kFile, 1000), vekzbIirl, statePtr, inSamps, outSamps, numIters);
}

// Input and output elements differ in size here, float against SCplx, which is why BlockIir has
// separate parameters X and Y.
void VEK_CALL vekscbIir(IirState* statePtr, const float* inSamps, SCplx* outSamps, int numIters) {
  BlockIir(Site(kFile, 1012), vekscbIirl, statePtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekcsbIir(IirState* statePtr, const SCplx* inSamps, SCplx* outSamps, int numIters) {
  BlockIir(Site(kFile, 1023), vekcsbIirl, statePtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekdzbIir(IirState* statePtr, const double* inSamps, DCplx* outSamps, int numIters) {
  BlockIir(Site(kFile, 1035), vekdzbIirl, statePtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekzdbIir(IirState* statePtr, const DCplx* inSamps, DCplx* outSamps, int numIters) {
  BlockIir(Site(kFile, 1047), vekzdbIirl, statePtr, inSamps, outSamps, numIters);
}
