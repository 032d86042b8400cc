// The operations that move elements without computing: zero, set, copy and the conjugations.
#pragma once

#include "core/complex.h"
#include "core/memory.h"
#include "core/operand_forms.h"
#include "core/words.h"
#include "simd/complex_vec.h"

namespace vek {

template <class T>
void Zero(const Site& site, T* dst, int n) {
  if (RefusesVectors(site, n, {{dst, "dst==0"}})) return;
  ZeroWords(dst, n * sizeof(T));
}

template <class T>
void Set(const Site& site, T val, T* dst, int n) {
  if (RefusesVectors(site, n, {{dst, "dst==0"}})) return;
  // For elements of up to 4 bytes one 32-bit word holds the whole pattern: a short 0x1234 becomes
  // 0x12341234.
  const Vec<T> pattern = Splat(val);
  if constexpr (sizeof(T) <= 4) {
    FillWords(As<U32x4>(pattern)[0], dst, n * sizeof(T));
  } else {
    Map(dst, n, [=] { return pattern; });
  }
}

template <class T>
void Copy(const Site& site, const T* src, T* dst, int n) {
  if (RefusesVectors(site, n, {{src, "src==0"}, {dst, "dst==0"}})) return;
  CopyWords(src, dst, n * sizeof(T));
}

template <class T>
void Conjugate(const T* src, T* dst, Index n) {
  // Each result depends only on the element at its own index, so src and dst may be the same
  // array, as in Conj1.
  Map(
      dst, n, [](Vec<T> z) { return Conj(z); }, src);
}

// dst[n-1-k] = conj(src[k]).
template <class T>
void ConjugateFlipped(const T* src, T* dst, Index n) {
  // Each register is reversed and stored at the mirrored place. With n = 5 and two lanes, the
  // stores go to dst[3..4] and dst[1..2], and the last loop fills dst[0]. The arrays must not
  // overlap, because the end of dst is written while src is still being read. A count below 1 does
  // nothing.
  constexpr int kStep = kLanes<T>;
  Index k = 0;
  for (; k + kStep <= n; k += kStep) Store(dst + (n - k - kStep), Reverse<T>(Conj(Load(src + k))));
  for (; k < n; ++k) dst[n - 1 - k] = Conj(src[k]);
}

template <class T>
void Conj1(const Site& site, T* vec, int n) {
  if (RefusesVectors(site, n, {{vec, "vec==0"}})) return;
  Conjugate(vec, vec, n);
}

template <class T>
void Conj2(const Site& site, const T* src, T* dst, int n) {
  if (RefusesVectors(site, n, {{src, "src==0"}, {dst, "dst==0"}})) return;
  Conjugate(src, dst, n);
}

template <class T>
void ConjFlip2(const Site& site, const T* src, T* dst, int n) {
  if (RefusesVectors(site, n, {{src, "src==0"}, {dst, "dst==0"}})) return;
  ConjugateFlipped(src, dst, n);
}

template <class T>
void ConjExtend1(const Site& site, T* vec, int n) {
  if (RefusesVectors(site, n, {{vec, "vec==0"}})) return;
  // vec needs room for 2n - 2 elements. For n = 5, vec[5], vec[6] and vec[7] become the conjugates
  // of vec[3], vec[2] and vec[1]; the first and last inputs have no mirror image. With n of 1 or 2
  // nothing is added.
  ConjugateFlipped(vec + 1, vec + n, n - 2);
}

template <class T>
void ConjExtend2(const Site& site, const T* src, T* dst, int n) {
  if (RefusesVectors(site, n, {{src, "src==0"}, {dst, "dst==0"}})) return;
  // The mirror half is read from dst, because this move may have overwritten src where the two
  // overlap.
  FastMove(dst, src, n);
  ConjugateFlipped(dst + 1, dst + n, n - 2);
}

}  // namespace vek
