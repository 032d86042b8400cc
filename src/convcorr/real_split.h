// The step between the transform of 2n real samples taken as n complex points and their spectrum
// in the RCPerm layout. Every value is formed in double and rounded once.
//
// The split follows a forward transform. The merge comes before an inverse one, and undoes the
// split but for a factor of 2. Elements are in natural order.
#pragma once

#include "core/complex.h"
#include "simd/complex_vec.h"

namespace vek {

// Elements k and n - k, with w = exp(-i pi k/n). With e = a + conj b and o = (a - conj b) / i, the
// split gives (e + w o) / 2 and conj(e - w o) / 2.
template <bool kSplit, class R>
void SplitOrMergePair(R* first, R* second, F64x2 root) {
  const F64x2 a = LoadAsDoubles(first), b = Conj(LoadAsDoubles(second));
  const F64x2 even = kSplit ? (a + b) * 0.5 : a + b, odd = kSplit ? (a - b) * 0.5 : b - a;
  const F64x2 w = kSplit ? root : Conj(root);
  const F64x2 byReal = RealTwice(odd) * Conj(SwapParts(w)), byImag = ImagTwice(odd) * w;
  StoreFromDoubles(first, even + byReal + byImag);
  StoreFromDoubles(second, Conj(even - byReal - byImag));
}

// `roots` is the FFT twiddle table of 2n entries.
template <bool kSplit, class R>
void SplitOrMergeReal(R* data, Index n, const Cplx<R>* roots) {
  const R evens = data[0], odds = data[1];
  data[0] = evens + odds;
  data[1] = evens - odds;
  if (n == 1) return;
  for (Index k = 1; k < n / 2; ++k) {
    SplitOrMergePair<kSplit>(data + 2 * k, data + 2 * (n - k), LoadAsDoubles(Scalars(roots + k)));
  }
  constexpr R kGain = kSplit ? 1 : 2;
  data[n] *= kGain;
  data[n + 1] *= -kGain;
}

}  // namespace vek
