// 2-D filtering of 16-bit images.
#include <cmath>

#include "convcorr/costs.h"
#include "convcorr/filter2d_checks.h"
#include "fir/output_scale.h"
#include "fir/short_kernels.h"
#include "fir/short_taps.h"
#include "vek/image.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekfir2w";

// Each row of sums runs on to a multiple of this, and all of it counts for the automatic shift.
constexpr int kGroup = 4;

// Scaled, rounded and reversed, which flips the kernel both ways.
void QuantiseKernel(Image<const float> kernel, int shift, short* taps) {
  const double factor = std::ldexp(1.0, shift);
  for (Index i = 0; i < kernel.size(); ++i) {
    taps[kernel.size() - 1 - i] = static_cast<short>(std::round(kernel.data[i] * factor));
  }
}

// The ring holds the source rows under the kernel, between margins of zeros, so that there are no
// edges to treat and dst may be src. `sums` has two rows.
void FilterRows(Image<const short> src, Image<const short> taps, Image<short> ring,
                Image<std::int32_t> sums, OutputScaler& scaler, Image<short> dst) {
  Index loaded = 0;
  for (Index r = 0; r < src.rows; ++r) {
    const Index top = r - (taps.rows - 1) / 2;
    const IndexRange rows = IndicesInside(top, taps.rows, src.rows);
    for (; loaded < top + rows.end; ++loaded) {
      FastCopy(ring[loaded % ring.rows] + (taps.cols - 1) / 2, src[loaded], src.cols);
    }
    for (Index i = rows.begin; i < rows.end; ++i) {
      const bool first = i == rows.begin;
      SlidingShortSums(taps[i], taps.cols, ring[(top + i) % ring.rows], 1, sums[first ? 0 : 1],
                       sums.cols);
      if (!first) Map(sums[0], sums.cols, AddWrap<I32x4>, sums[0], sums[1]);
    }
    scaler.Admit(sums[0], sums.cols, dst.data, r * dst.cols);
    scaler.Store(sums[0], dst.cols, dst[r]);
  }
}

void Filter2d(const Site& site, Image<const short> src, Image<const float> kernel, short* dst,
              VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesFilter2d({site.At(464), 2}, src, kernel, dst) ||
      site.Refuses((scaleMode & VEK_AUTO_SCALE) && !scaleFactor, "Null scale factor pointer")) {
    return;
  }
  const std::optional<int> shift = FirTapsFactor(kernel.data, kernel.size());
  if (site.Refuses(!shift, "Invalid kernel value")) return;

  const std::int64_t width = RoundedUp(src.cols, kGroup);
  const std::int64_t ringWidth = width + kernel.cols - 1;
  const Buffer<short> taps(kernel.size());
  const auto ring = Buffer<short>::Zeroed(ringWidth * kernel.rows);
  const Buffer<std::int32_t> sums(2 * width);
  if (site.At(511).Refuses(!taps || !ring || !sums, "Allocation failure",
                           VEK_STATUS_OUT_OF_MEMORY)) {
    return;
  }
  QuantiseKernel(kernel, *shift, taps.get());
  OutputScaler scaler(ScaleModeCode(scaleMode, scaleFactor, *shift));
  FilterRows(src, {taps.get(), kernel.cols, kernel.rows},
             {ring.get(), static_cast<Index>(ringWidth), kernel.rows},
             {sums.get(), static_cast<Index>(width), 2}, scaler, {dst, src.cols, src.rows});
  scaler.Finish(scaleFactor);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwFilter2D(const short* src, int cols, int rows, const float* kernel, int kCols,
                           int kRows, short* dst, VekScaleMode scaleMode, int* scaleFactor) {
  Filter2d(Site(kFile, 480), {src, cols, rows}, {kernel, kCols, kRows}, dst, scaleMode,
           scaleFactor);
}
