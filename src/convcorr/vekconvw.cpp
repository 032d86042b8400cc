// 1-D convolution of 16-bit signals.
#include "convcorr/convolution.h"
#include "convcorr/short_sums.h"
#include "core/narrow.h"

namespace vek {
namespace {

// Convolves 16-bit signals and scales the sums back to 16 bits. After the checks in vekwConv, long
// pairs are copied to float, convolved by veksConv and scaled in one go; the others are summed in
// 32-bit integers, run by run, and handed to a ShortConvWriter.
constexpr char kFile[] = "vekconvw";

// The lengths from which the work is done in floats.
constexpr struct { int minShort, minLong; } kFloatPath[] = {{256, 256}, {128, 512}, {64, 8192}};

// Meeting one row is enough: lengths 100 and 9000 pass the last one, while 100 and 1000 pass none
// and are summed directly.
bool TakesFloatPath(int xLen, int hLen) {
  return std::ranges::any_of(kFloatPath, [=](auto row) {
    return std::min(xLen, hLen) >= row.minShort && std::max(xLen, hLen) >= row.minLong;
  });
}

void ownwConvDirect(const short* x, Index xLen, const short* h, Index hLen, ShortConvWriter y) {
  if (xLen < hLen) std::swap(x, h), std::swap(xLen, hLen);
  const Index total = xLen + hLen - 1;
  std::int32_t sums[kShortSumsAtOnce];
  for (Index k = 0; k < total; k += kShortSumsAtOnce) {
    const Index n = std::min(kShortSumsAtOnce, total - k);
    FastFill(sums, 0, n);
    // Output k is the correlation of x with the reversed h at lag k + 1 - hLen. With 3 taps, k = 0
    // has lag -2 and is h[0] * x[0].
    AddShortCorrelation(ShortRun::Backwards(h, hLen), {x, xLen}, k + 1 - hLen, sums, n);
    y.Append(sums, n);
  }
}

void ConvByFloats(const Site& site, const short* x, int xLen, const short* h, int hLen, short* y,
                  VekScaleMode scaleMode, int* scaleFactor) {
  const std::int64_t total = std::int64_t{xLen} + hLen - 1;
  const auto lacks = [&](const Buffer<float>& copy, int line, const char* message) {
    return site.At(line).Refuses(!copy, message, VEK_STATUS_OUT_OF_MEMORY);
  };
  // yf begins as zeros, so it has defined values even if veksConv fails and the report below lets
  // the work go on.
  const Buffer<float> xf(xLen), hf(hLen), yf = Buffer<float>::Zeroed(total);
  if (lacks(xf, 132, "NULL pointer to float copy x") ||
      lacks(hf, 135, "NULL pointer to float copy h") ||
      lacks(yf, 138, "NULL pointer to float copy y")) {
    return;
  }
  std::copy_n(x, xLen, xf.get());
  std::copy_n(h, hLen, hf.get());
  // This has to exist before the call, as it is asked afterwards whether veksConv failed.
  const InnerCalls calls;
  veksConv(xf.get(), xLen, hf.get(), hLen, yf.get());
  if (calls.Failed() && site.At(147).Report(VEK_STATUS_BACKTRACE, nullptr) != 0) return;
  ScaleFloatsToShorts(yf.get(), y, static_cast<Index>(total), scaleMode, scaleFactor);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwConv(const short* x, int xLen, const short* h, int hLen, short* y,
                       VekScaleMode scaleMode, int* scaleFactor) {
  const Site site(kFile, 112);
  if (RefusesConv(site, x, xLen, h, hLen, y)) return;
  if (TakesFloatPath(xLen, hLen)) {
    ConvByFloats(site, x, xLen, h, hLen, y, scaleMode, scaleFactor);
  } else {
    ownwConvDirect(x, xLen, h, hLen, {y, scaleMode, scaleFactor});
  }
}
