// Low-level IIR filters in single precision.
#include "core/memory.h"
#include "iirlms/iir_filter.h"
#include "iirlms/iir_normalize.h"

namespace vek {
namespace {

constexpr char kFile[] = "rzoiirl";

// These are the texts and the reporting mode that RefusesIirSetup receives for both shapes. The
// set-ups in double precision and 16 bits pass kFirst where this one passes kAll.
constexpr IirSetupStyle kStyle = {IirReporting::kAll, "Order < 0", "NumQuads <= 0",
                                  "iirType out of range"};

// The normalised coefficients, followed by their tables. Empty after a failure, which it reports.
template <class C>
Buffer<C> MakeWorkingBlock(const Site& site, const C* taps, IirShape shape) {
  // The size comes from the table layout and not from TapsLen, because the Fill call below writes
  // its tables into this same allocation.
  auto block = Buffer<C>::Zeroed(shape.biquads ? IirQuadTables<C>(shape.count).size
                                               : IirOrderTables<C>(shape.count).size);
  if (site.Refuses(!block, kIirNoMemory, VEK_STATUS_OUT_OF_MEMORY)) return {};
  FastCopy(block.get(), taps, static_cast<Index>(shape.TapsLen()));
  // Normalising happens in the block, so the caller's coefficients keep their values even when a
  // tap turns out to be zero. It has to come before the tables, which are built over the
  // normalised block.
  if (site.Refuses(!NormalizeIir(block.get(), shape), kIirZeroTap)) return {};
  if (shape.biquads) {
    FillIirQuadTables(block.get(), shape.count);
  } else {
    FillIirOrderTables(block.get(), shape.count);
  }
  return block;
}

// Only the kIirByPointer type gets a block with tables. For the other types the array that
// AdoptIirTaps returns is normalised in place, and the record keeps using it without kIirTablesBit
// being added here.
template <class C>
void InitTaps(const Site& site, int iirType, C* taps, IirShape shape, IirTapState* tapStPtr) {
  if (RefusesIirSetup(site, kStyle, iirType, taps, shape, tapStPtr)) return;
  if (iirType != kIirByPointer) {
    // The record is already filled in when a zero tap is reported, so a caller has to look at the
    // status and not at the record.
    site.Refuses(!NormalizeIir(AdoptIirTaps(iirType, taps, shape, *tapStPtr), shape), kIirZeroTap);
    return;
  }
  // release() hands the block over, and from here on it lives as long as the record's user needs
  // it. After a failure the Buffer is empty and block is null.
  C* block = MakeWorkingBlock(site, AdoptIirTaps(iirType, taps, shape, *tapStPtr), shape).release();
  // The caller's pointer and the record must name the same block. After a failure both receive
  // null, so neither still leads to the array that was passed in.
  SetIirTapsPointer(taps, block);
  tapStPtr->taps = block;
  // The bit says that tables follow the coefficients, which holds only for a block that was really
  // made.
  if (block) tapStPtr->form |= kIirTablesBit;
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksIirlInit(int iirType, float* taps, int order, IirTapState* tapStPtr) {
  InitTaps(Site(kFile, 244), iirType, taps, IirShape::Order(order), tapStPtr);
}

void VEK_CALL vekcIirlInit(int iirType, SCplx* taps, int order, IirTapState* tapStPtr) {
  InitTaps(Site(kFile, 245), iirType, taps, IirShape::Order(order), tapStPtr);
}

void VEK_CALL veksIirlInitBq(int iirType, float* taps, int numQuads, IirTapState* tapStPtr) {
  InitTaps(Site(kFile, 283), iirType, taps, IirShape::Biquads(numQuads), tapStPtr);
}

void VEK_CALL vekcIirlInitBq(int iirType, SCplx* taps, int numQuads, IirTapState* tapStPtr) {
  InitTaps(Site(kFile, 284), iirType, taps, IirShape::Biquads(numQuads), tapStPtr);
}

float VEK_CALL veksIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, float samp) {
  return Iirl<float>(Site(kFile, 309), tapStPtr, dlyStPtr, samp);
}

SCplx VEK_CALL vekcIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, SCplx samp) {
  return Iirl<SCplx>(Site(kFile, 393), tapStPtr, dlyStPtr, samp);
}

// The template argument names the type of the coefficients and not of the samples: real taps here
// filter a complex signal, so the record must come from a set-up with float taps.
SCplx VEK_CALL vekcsIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, SCplx samp) {
  return Iirl<float>(Site(kFile, 490), tapStPtr, dlyStPtr, samp);
}

// The reverse mixture: complex taps turn a real sample into a complex result, so the delay line
// has to hold complex values.
SCplx VEK_CALL vekscIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, float samp) {
  return Iirl<SCplx>(Site(kFile, 622), tapStPtr, dlyStPtr, samp);
}

void VEK_CALL veksbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const float* inSamps,
                        float* outSamps, int numIters) {
  // The taps, form, dlyl and count checks get numbers of their own in this function, while the
  // other block filters here rely on the defaults.
  BlockIirl<float>(Site(kFile, 763), tapStPtr, dlyStPtr, inSamps, outSamps, numIters,
                   {.taps = 766, .form = 770, .dlyl = 773, .count = 775});
}

void VEK_CALL vekcbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const SCplx* inSamps,
                        SCplx* outSamps, int numIters) {
  BlockIirl<SCplx>(Site(kFile, 1025), tapStPtr, dlyStPtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekcsbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const SCplx* inSamps,
                         SCplx* outSamps, int numIters) {
  BlockIirl<float>(Site(kFile, 1498), tapStPtr, dlyStPtr, inSamps, outSamps, numIters);
}

void VEK_CALL vekscbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const float* inSamps,
                         SCplx* outSamps, int numIters) {
  BlockIirl<SCplx>(Site(kFile, 1928), tapStPtr, dlyStPtr, inSamps, outSamps, numIters);
}
