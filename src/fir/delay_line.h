// Moving inputs through delay lines.
#pragma once

#include <algorithm>

#include "core/memory.h"
#include "simd/vec.h"

namespace vek {

// dst[i] = src[n - 1 - i]. The arrays are the same or do not overlap.
template <class T>
void CopyReversed(T* dst, const T* src, Index n) {
  constexpr int kStep = kLanes<T>;
  Index low = 0, high = n;
  for (; high - low >= 2 * kStep; low += kStep, high -= kStep) {
    const Vec<T> front = Load(src + low), back = Load(src + high - kStep);
    Store(dst + low, Reverse<T>(back));
    Store(dst + high - kStep, Reverse<T>(front));
  }
  for (; low < high; ++low, --high) {
    const T front = src[low], back = src[high - 1];
    dst[low] = back;
    dst[high - 1] = front;
  }
}

// Enters n inputs into a line that holds the newest first.
template <class T>
void PushNewestFirst(T* line, Index len, const T* src, Index n) {
  if (n == 1) {
    FastMove(line + 1, line, len - 1);
    *line = *src;
    return;
  }
  const Index fresh = std::min(n, len);
  FastMove(line + fresh, line, len - fresh);
  CopyReversed(line, src + (n - fresh), fresh);
}

// Enters n inputs into a line that holds the oldest first.
template <class T>
void PushOldestFirst(T* line, Index len, const T* src, Index n) {
  const Index fresh = std::min(n, len);
  FastMove(line, line + fresh, len - fresh);
  FastCopy(line + (len - fresh), src + (n - fresh), fresh);
}

// A null source stands for zeros.
template <class T>
void CopyOrClear(T* dst, const T* src, Index n) {
  src ? FastCopy(dst, src, n) : FastFill(dst, 0, n);
}

}  // namespace vek
