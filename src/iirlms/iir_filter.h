// Low-level IIR filtering in floating point: the checks and the choice of a kernel, for samples X
// and coefficients C. Only single-precision filters have tables.
#pragma once

#include "iirlms/iir_packed_biquad.h"
#include "iirlms/iir_packed_order.h"
#include "iirlms/iir_record.h"

namespace vek {

// Takes the records by reference, so callers must have tested both pointers first. A missing delay
// line is refused only when the length is positive, since a filter of length 0 just multiplies by
// its first coefficient.
[[gnu::always_inline]] inline bool RefusesIirRecords(const Site& site, const IirTapState& taps,
                                                     const IirDlyState& dly, int numIters,
                                                     IirLines lines = {}) {
  return RefusesIir(site, IirReporting::kAll,
                    {{!taps.taps, kIirNoTaps, lines.taps},
                     {!IsIirForm(taps.form), kIirNoTaps, lines.form},
                     {taps.len > 0 && !dly.dlyl, kIirNoLine, lines.dlyl},
                     {numIters < 0, "numIters < 0", lines.count}});
}

// The tables bit alone is not enough. The packed order kernels read a3 and write d[order - 3], so
// orders 1 and 2 stay with the plain kernels, whereas a single quad (length 2) can already use its
// tables.
inline bool RunsOnIirTables(const IirTapState& taps) {
  return (taps.form & kIirTablesBit) &&
         taps.len >= (taps.form & kIirBiquadBit ? 2 : iir::kShortestPackedOrder);
}

// Callers name C, because the records' pointers are cast to it unchecked. A refused call returns
// zero.
template <class C, class X, class Y = ProductOf<X, C>>
Y Iirl(const Site& site, const IirTapState* tapStPtr, IirDlyState* dlyStPtr, X samp) {
  if (RefusesIir(site, IirReporting::kAll,
                 {{!tapStPtr, "tapStPtr==0"}, {!dlyStPtr, "dlyStPtr==0"}}) ||
      RefusesIirRecords(site, *tapStPtr, *dlyStPtr, 1)) {
    return {};
  }
  const auto* taps = static_cast<const C*>(tapStPtr->taps);
  auto* d = static_cast<Y*>(dlyStPtr->dlyl);
  // Biquads count two per quad: length 4 means 2 quads, with 1 + 4 * 2 coefficients and 4 delay
  // elements.
  const Index len = tapStPtr->len;
  const bool biquads = tapStPtr->form & kIirBiquadBit;
  if constexpr (std::same_as<Scalar<C>, float>) {
    if (RunsOnIirTables(*tapStPtr)) {
      return biquads ? iir::PackedBiquadSample(taps, len / 2, d, samp)
                     : iir::PackedOrderSample(taps, len, d, samp);
    }
  }
  // Values are rounded between quads only if samples and coefficients share a type.
  return biquads ? iir::BiquadSample<std::same_as<X, C>>(taps, len / 2, d, samp)
                 : iir::OrderSample(taps, len, d, samp);
}

// The filter's state stays in the delay line, so the next call continues from it. Zero samples
// pass the checks and write no output.
template <class C, class X, class Y>
void BlockIirl(const Site& site, const IirTapState* tapStPtr, IirDlyState* dlyStPtr,
               const X* inSamps, Y* outSamps, int numIters, IirLines lines = {}) {
  if (RefusesIir(site, IirReporting::kAll,
                 {{!tapStPtr, "tapStPtr==0"},
                  {!dlyStPtr, "dlyStPtr==0"},
                  {!inSamps, "inSamps==0"},
                  {!outSamps, "outSamps==0"}}) ||
      RefusesIirRecords(site, *tapStPtr, *dlyStPtr, numIters, lines)) {
    return;
  }
  const auto* taps = static_cast<const C*>(tapStPtr->taps);
  auto* d = static_cast<Y*>(dlyStPtr->dlyl);
  const Index len = tapStPtr->len;
  const bool biquads = tapStPtr->form & kIirBiquadBit;
  if constexpr (std::same_as<Scalar<C>, float>) {
    if (RunsOnIirTables(*tapStPtr)) {
      // With 7 real samples, the order kernel takes 4 together and 3 singly, the biquad kernel 6
      // in pairs and 1 singly.
      return biquads ? iir::PackedBiquadBlock(taps, len / 2, d, inSamps, outSamps, numIters)
                     : iir::PackedOrderBlock(taps, len, d, inSamps, outSamps, numIters);
    }
  }
  return biquads ? iir::BiquadBlock(taps, len / 2, d, inSamps, outSamps, numIters)
                 : iir::OrderBlock(taps, len, d, inSamps, outSamps, numIters);
}

}  // namespace vek
