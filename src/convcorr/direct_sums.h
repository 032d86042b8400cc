// What the direct convolutions and correlations share: the walk that keeps neighbouring sums side
// by side in registers, and single elements in double precision.
#pragma once

#include <algorithm>

#include "convcorr/index_range.h"
#include "core/complex.h"
#include "simd/complex_vec.h"

namespace vek {

// Adds to each of the sums from `first` up to `last` those of its terms that lie `within`, in
// increasing order. Neither end of kernel.TermsOf(k) may both rise and fall with k.
// kernel.Add<kWidth>(k, terms) serves kWidth sums from k on, and gets the terms that they all have.
// The rest is left to narrower widths, so no sum ever meets a term that is not its own. Widths
// halve down to kLeast, and are followed by 1.
template <int kWidth, int kLeast = 2, class Kernel>
void SweepSums(const Kernel& kernel, Index first, Index last, IndexRange within) {
  const auto narrower = [&](Index from, Index to, IndexRange terms) {
    if (kWidth > 1 && from < to && terms.begin < terms.end) {
      SweepSums<(kWidth > kLeast ? kWidth / 2 : 1), kLeast>(kernel, from, to, terms);
    }
  };
  Index k = first;
  for (; k + kWidth <= last; k += kWidth) {
    const IndexRange a = kernel.TermsOf(k), b = kernel.TermsOf(k + kWidth - 1);
    const IndexRange any = {std::max(within.begin, std::min(a.begin, b.begin)),
                            std::min(within.end, std::max(a.end, b.end))};
    const IndexRange all = {std::max({within.begin, a.begin, b.begin}),
                            std::min({within.end, a.end, b.end})};
    if (all.begin < all.end) {
      narrower(k, k + kWidth, {any.begin, all.begin});
      kernel.template Add<kWidth>(k, all);
      narrower(k, k + kWidth, {all.end, any.end});
    } else {
      narrower(k, k + kWidth, any);
    }
  }
  narrower(k, last, within);
}

// The parts of a complex element, or a real one twice.
template <class T>
F64x2 LoadElement(const T* src) {
  if constexpr (Complex<T>) {
    return LoadAsDoubles(Scalars(src));
  } else {
    return Splat<double>(*src);
  }
}

// The product of such an A and such a B.
template <class A, class B>
F64x2 MulElements(F64x2 a, F64x2 b) {
  return Complex<A> && Complex<B> ? MulComplex(a, b) : a * b;
}

}  // namespace vek
