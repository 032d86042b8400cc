// The set-ups of the high-level IIR filters in single precision.
#include "iirlms/iir_state.h"

namespace vek {
namespace {

// Builds an IirState that owns its coefficients and its delay line from a caller's array. Each
// entry point chooses a shape, a low-level set-up by coefficient type and a delay-line set-up by
// the type of the line, and one template runs the checks, the allocation and the set-ups in that
// order.
constexpr char kFile[] = "rzoiirh";

// The low-level set-up makes the copy of the coefficients, together with their tables.
template <class C, class InitTaps, class Y>
void Init(const Site& site, int iirType, const C* tapVals, IirShape shape, IirState* statePtr,
          InitTaps initTaps, IirInitDlyl<Y> initDlyl) {
  if (RefusesIirInit(site, iirType, tapVals, shape, statePtr)) return;
  // Allocated before the state is touched, so running out of memory leaves it as it was.
  Buffer<Y> line(shape.DlyLen());
  if (site.Refuses(!line, kIirNoMemory, VEK_STATUS_OUT_OF_MEMORY)) return;
  const auto setUp = [&] {
    // The address is that of this function's own parameter, so a pointer overwritten through it is
    // not the caller's.
    initTaps(kIirByPointer, reinterpret_cast<C*>(&tapVals), shape.count, &statePtr->tapState);
  };
  if (CompleteIirState(site, *statePtr, setUp, std::move(line), initDlyl)) {
    // The set-up was given kIirByPointer, so the caller's 0 or 1 is recorded afterwards. After a
    // failure the state stays cleared.
    statePtr->tapState.iirType = iirType;
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksIirInit(int iirType, const float* tapVals, int order, IirState* statePtr) {
  Init(Site(kFile, 79), iirType, tapVals, IirShape::Order(order), statePtr, veksIirlInit,
       veksIirlInitDlyl);
}

// Real coefficients, but a complex delay line.
void VEK_CALL vekcsIirInit(int iirType, const float* tapVals, int order, IirState* statePtr) {
  Init(Site(kFile, 80), iirType, tapVals, IirShape::Order(order), statePtr, veksIirlInit,
       vekcIirlInitDlyl);
}

void VEK_CALL vekcIirInit(int iirType, const SCplx* tapVals, int order, IirState* statePtr) {
  Init(Site(kFile, 81), iirType, tapVals, IirShape::Order(order), statePtr, vekcIirlInit,
       vekcIirlInitDlyl);
}

void VEK_CALL vekscIirInit(int iirType, const SCplx* tapVals, int order, IirState* statePtr) {
  Init(Site(kFile, 82), iirType, tapVals, IirShape::Order(order), statePtr, vekcIirlInit,
       vekcIirlInitDlyl);
}

// Two quads take 12 coefficients and 4 delay elements. Zero quads are refused, though order 0 is
// accepted.
void VEK_CALL veksIirInitBq(int iirType, const float* tapVals, int numQuads, IirState* statePtr) {
  Init(Site(kFile, 124), iirType, tapVals, IirShape::Biquads(numQuads), statePtr, veksIirlInitBq,
       veksIirlInitDlyl);
}

void VEK_CALL vekcsIirInitBq(int iirType, const float* tapVals, int numQuads, IirState* statePtr) {
  Init(Site(kFile, 125), iirType, tapVals, IirShape::Biquads(numQuads), statePtr, veksIirlInitBq,
       vekcIirlInitDlyl);
}

void VEK_CALL vekcIirInitBq(int iirType, const SCplx* tapVals, int numQuads, IirState* statePtr) {
  Init(Site(kFile, 126), iirType, tapVals, IirShape::Biquads(numQuads), statePtr, vekcIirlInitBq,
       vekcIirlInitDlyl);
}

void VEK_CALL vekscIirInitBq(int iirType, const SCplx* tapVals, int numQuads, IirState* statePtr) {
  Init(Site(kFile, 127), iirType, tapVals, IirShape::Biquads(numQuads), statePtr, vekcIirlInitBq,
       vekcIirlInitDlyl);
}
