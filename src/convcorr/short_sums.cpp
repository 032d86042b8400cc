#include "convcorr/short_sums.h"

#include "convcorr/index_range.h"
#include "core/memory.h"
#include "core/narrow.h"
#include "fir/output_scale.h"
#include "fir/short_kernels.h"
#include "simd/loops.h"

namespace vek {
namespace {

constexpr Index kTapsAtOnce = 512;

// Samples `first` to first + n - 1, some of which are inside the run, side by side: in place if
// they lie so, or else in `spare`.
const short* Gather(ShortRun run, Index first, Index n, short* spare) {
  const IndexRange inside = IndicesInside(first, n, run.size);
  const short* const src = run.first + (first + inside.begin) * run.step;
  if (run.step == 1 && inside.size() == n) return src;
  FastFill(spare, 0, inside.begin);
  FastFill(spare + inside.end, 0, n - inside.end);
  const auto copy = [&](Index step) {
    for (Index i = 0; i < inside.size(); ++i) spare[inside.begin + i] = src[i * step];
  };
  // A constant step lets the compiler move whole registers.
  switch (run.step) {
    case 1:
      copy(1);
      break;
    case 2:
      copy(2);
      break;
    default:
      copy(run.step);
  }
  return spare;
}

}  // namespace

void AddShortCorrelation(ShortRun taps, ShortRun x, std::int64_t lag, std::int32_t* sums, Index n) {
  short spareTaps[kTapsAtOnce], spareWindow[kShortSumsAtOnce + kTapsAtOnce];
  std::int32_t part[kShortSumsAtOnce];
  // Only these taps meet x at any of the lags.
  const std::int64_t begin = std::max<std::int64_t>(1 - n - lag, 0);
  const std::int64_t end = std::min<std::int64_t>(x.size - lag, taps.size);
  for (std::int64_t k = begin; k < end; k += kTapsAtOnce) {
    const auto count = static_cast<Index>(std::min<std::int64_t>(end - k, kTapsAtOnce));
    const short* const window = Gather(x, static_cast<Index>(lag + k), n + count - 1, spareWindow);
    SlidingShortSums(Gather(taps, static_cast<Index>(k), count, spareTaps), count, window, 1, part,
                     n);
    Map(sums, n, AddWrap<I32x4>, sums, part);
  }
}

ShortConvWriter::ShortConvWriter(short* y, VekScaleMode scaleMode, int* scaleFactor)
    : y_(y),
      scaling_(ScaleModeCode(scaleMode & kFixedSaturate, scaleFactor, 0).scaling),
      automatic_(scaleMode == VEK_AUTO_SCALE),
      scaleFactor_(scaleFactor) {}

void ShortConvWriter::Append(const std::int32_t* sums, Index n) {
  if (automatic_) {
    // Shifts that round down add up, so the earlier outputs can follow a larger one.
    const int more = HighestBitScaling(sums, n, 0, nullptr).factor - scaling_.factor;
    if (more > 0) {
      ShiftShorts(y_, written_, more);
      scaling_.factor += more;
    }
    if (scaleFactor_) *scaleFactor_ = scaling_.factor;
  }
  IntsToShorts(sums, y_ + written_, n, scaling_);
  written_ += n;
}

}  // namespace vek
