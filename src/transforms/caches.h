// The calling thread's tables and work buffers, and their release by family. Nothing here reports:
// a getter takes an order from 0 to kMaxOrder and gives null when memory is exhausted.
#pragma once

#include "core/context.h"

namespace vek {

inline TransformCaches& Caches() { return CurrentThreadContext().transforms; }

template <class R>
FftTables<R>& CachedFftTables() {
  return std::get<FftTables<R>>(Caches().fft);
}

// Every order's tables of the float or the double FFTs.
template <class R>
void FreeFftTables() {
  CachedFftTables<R>() = {};
}

inline void FreeQ14Tables() { Caches().q14 = {}; }

inline void FreeSCplxWorkBufs() {
  Caches().scplxWork1 = {};
  Caches().scplxWork2 = {};
}

inline void FreeWorkBufs() {
  Caches().intWork = {};
  Caches().icplxWork = {};
  FreeSCplxWorkBufs();
}

inline constexpr short kQ14HalfRoot2 = 11585;

// Writes {C, S, -S, C} for each k < n, where C and S are the cosine and sine of 2*pi*k/n in Q14,
// rounded half away from zero.
void FillQ14Rotations(short* tbl, std::int64_t n);

// Those rotations for n = 2^order.
const short* GetQ14RotationTable(int order);

inline void FreeQ14RotationTable(int order) { Caches().q14.rotation.Release(order); }

}  // namespace vek
