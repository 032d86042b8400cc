// The 16-bit multiply-add kernel.
#pragma once

#include <cstdint>

#include "fir/polyphase.h"

namespace vek {

// sums[i] = sum over k < tapsLen of taps[k] * x[i * step + k], modulo 2^32, for i < n. Nothing but
// those samples is read. The taps are read as bytes, so they may lie in an array of another type.
void SlidingShortSums(const short* taps, Index tapsLen, const short* x, Index step,
                      std::int32_t* sums, Index n);

// One of the runs that ForEachRun hands out, for a record whose taps are in filtering order.
template <class Record>
void BranchSums(const Record& record, FirPhase phase, const short* newest, std::int32_t* sums,
                Index n) {
  SlidingShortSums(static_cast<const short*>(record.taps) + phase.block, phase.taps,
                   newest + (1 - phase.taps), record.downFactor, sums, n);
}

}  // namespace vek
