// The 1-D convolution of every pair of float and double types: its checks and its choice of method.
#pragma once

#include "convcorr/conv_direct.h"
#include "convcorr/conv_method.h"
#include "convcorr/overlap_save.h"
#include "vek/convolution.h"

namespace vek {

inline bool RefusesConv(const Site& site, const void* x, int xLen, const void* h, int hLen,
                        const void* y) {
  return site.Refuses(!x, "x==0") || site.Refuses(xLen <= 0, "xLen<=0") ||
         site.Refuses(!h, "h==0") || site.Refuses(hLen <= 0, "hLen<=0") || site.Refuses(!y, "y==0");
}

// What differs between the exports: where their FFT methods report from, and their direct limits.
struct ConvForm {
  Site whole, sectioned;
  std::span<const DirectLimit> directLimits;
};

template <class X, class H>
void Conv(const Site& site, const ConvForm& form, const X* x, int xLen, const H* h, int hLen,
          ProductOf<X, H>* y) {
  if (RefusesConv(site, x, xLen, h, hLen, y)) return;
  if constexpr (std::same_as<X, H>) {
    if (xLen < hLen) std::swap(x, h), std::swap(xLen, hLen);
  }
  if (ConvIsDirect(form.directLimits, xLen, hLen)) return ConvDirect(x, xLen, h, hLen, y);
  const ConvFftMethod method = ChooseConvFft<X, H>(xLen, hLen);
  // The whole transform of mixed operands first looks at the status after a transform.
  const bool checksTables = !method.whole || std::same_as<X, H>;
  const InnerCalls calls;
  OverlapSave<ProductOf<X, H>>(method.whole ? form.whole : form.sectioned, method.order)
      .Run(x, xLen, h, hLen, y, checksTables);
  site.Backtraces();
}

// If x is the shorter operand, the export with the types exchanged does the work.
template <class X, class H, class Export>
void MixedConv(const Site& site, const ConvForm& form, Export twin, const X* x, int xLen,
               const H* h, int hLen, ProductOf<X, H>* y) {
  if (xLen >= hLen) return Conv(site, form, x, xLen, h, hLen, y);
  if (RefusesConv(site, x, xLen, h, hLen, y)) return;
  const InnerCalls calls;
  twin(h, hLen, x, xLen, y);
  site.Backtraces();
}

}  // namespace vek
