// The 16-bit FFTs and spectrum products: checks, the choice of a core, and its resources.
#pragma once

#include "transforms/short_cores.h"

namespace vek {

// The messages of the Backtraces after an inner function, for VEK_Init and for a transform.
struct InnerFftMessages {
  const char *init, *calc;
};

// One of the eight kinds of 16-bit FFT, in place or not.
struct ShortFftForm {
  ShortFftKind kind;
  bool packed;  // RCPack or RCPerm as the flags say; otherwise a spectrum is CCS.
  int arrays;   // Two for split parts and for two signals.
  void (*floatFft)(float* x, float* y, int order, int flags);
  InnerFftMessages floatMessages;
};

// The lines of the reports that are not checks. Those of the checks follow the Site's own.
struct ShortFftLines {
  int floatInit, memory, innerInit = 0, innerCalc = 0;
};

struct ShortFftArgs {
  int order, flags;
  VekScaleMode scaleMode;
  int* scaleFactor;
};

// A call of an export. `required` lists the same arrays as src and dst, with their messages.
struct ShortFftCall {
  Site site;
  ShortFftLines lines;
  const ShortFftForm& form;
  std::initializer_list<Required> required;
  const short* src[2];
  short* dst[2];
  ShortFftArgs args;
};

void OneArrayShortFft(const ShortFftCall& call);
void SplitShortFft(const ShortFftCall& call);

// On the integer cores each signal goes through `single`, an export that reports for itself.
using SingleShortFft = void (*)(const short* src, short* dst, ShortFftArgs args);
void TwoShortFfts(const ShortFftCall& call, SingleShortFft single, InnerFftMessages messages);

// dst = a * b for packed spectra, after the checks.
void MultiplyShortSpectra(SpectrumLayout layout, const short* a, const short* b, short* dst,
                          int order, VekScaleMode scaleMode, int* scaleFactor);

}  // namespace vek
