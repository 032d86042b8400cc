// 2-D convolution.
#include <climits>
#include <functional>

#include "convcorr/conv2d_direct.h"
#include "convcorr/costs.h"
#include "convcorr/hartley.h"
#include "convcorr/short_sums.h"
#include "core/narrow.h"
#include "core/report.h"
#include "vek/convert.h"
#include "vek/convolution.h"
#include "vek/image.h"

namespace vek {
namespace {

// Convolves two images in full, in float, double or 16-bit integers, by a method chosen from their
// shapes. Conv2d serves float and double: it checks the operands, then sums directly, calls the
// 1-D convolution, or works with Hartley transforms of tiles through HartleyConv2d and OverlapAdd.
// ShortConv2d sums integers directly when a side is short, and otherwise converts to float, calls
// veksConv2D and scales the result back to 16 bits. Arguments are checked and tiles obtained
// before y is written, so a refusal here leaves y as it was.
constexpr char kFile[] = "vekcnv2d";

// An operand is short in a dimension below this, and both are small up to that.
constexpr Index kShortBelow = 8, kSmallUpTo = 16;

// The reports of one precision's transform methods, and its 1-D convolution.
template <class T>
struct Form {
  Site wholeTables, overlap;
  void(VEK_CALL* conv)(const T*, int, const T*, int, T*);
};

constexpr Form<float> kFloat = {Site(kFile, 111, "ownsHftConv2d"),
                                Site(kFile, 115, "ownsOverlapConv2d"), veksConv};
constexpr Form<double> kDouble = {Site(kFile, 137, "owndHftConv2d"),
                                  Site(kFile, 141, "owndOverlapConv2d"), vekdConv};

// The tests stop at the first one that reports, pointers before sizes. The 16-bit function reports
// them on three different lines, hence the three sites.
template <class T>
bool RefusesOperands(const Site& pointers, const Site& xSize, const Site& hSize, Image<const T> x,
                     Image<const T> h, const T* y) {
  constexpr char kBadSize[] = "\nBad value of data buffer size\n";
  return pointers.Refuses(!x.data || !h.data || !y, "\nNull pointer to data buffer\n") ||
         xSize.Refuses(x.rows <= 0 || x.cols <= 0, kBadSize) ||
         hSize.Refuses(h.rows <= 0 || h.cols <= 0, kBadSize);
}

bool LacksMemory(const Site& site, bool failed) {
  return site.Refuses(failed, "\nMemory allocation problem\n", VEK_STATUS_OUT_OF_MEMORY);
}

// The full convolution of 100 x 50 with 20 x 10 is 119 x 59. Taking off the 1 first keeps the
// intermediate sum no larger than the result.
template <class T>
Image<T> ResultImage(T* y, auto x, auto h) {
  return {y, x.cols - 1 + h.cols, x.rows - 1 + h.rows};
}

// Overlap-add of blocks of x that fill a quarter of the tile each. `h` fits into one such quarter.
template <class T>
void OverlapAdd(const Hartley2d<T>& hartley, Image<const T> x, Image<const T> h, Image<T> tile,
                Image<T> spectrum, Image<T> y) {
  CopyWindow(h, 0, 0, spectrum);
  const auto scaled = [by = T{0.5} / static_cast<T>(tile.size())](Vec<T> v) { return v * by; };
  // The normalising factor is put into h once, so that no block has to be scaled later. Rows from
  // h.rows on hold no samples of h and are left out.
  Map(spectrum.data, h.rows * spectrum.cols, scaled, spectrum.data);
  hartley.Transform(spectrum);

  // Neighbouring blocks add into the same outputs, so y has to start at zero. It is cleared before
  // x is read, so the two must not share memory.
  FastFill(y.data, 0, y.size());
  for (Index top = 0; top < x.rows; top += tile.rows / 2) {
    for (Index left = 0; left < x.cols; left += tile.cols / 2) {
      const Index rows = std::min(tile.rows / 2, x.rows - top);
      const Index cols = std::min(tile.cols / 2, x.cols - left);
      FastFill(tile.data, 0, tile.size());
      for (Index r = 0; r < rows; ++r) FastCopy(tile[r], x[top + r] + left, cols);
      hartley.Convolve(tile, spectrum);
      // With 64 tile rows, a block of 32 rows and an h of 20 give 51 rows, which fit without
      // wrapping round. The last 19 of them overlap the output of the next block, which starts 32
      // rows further down.
      for (Index r = 0; r < rows + h.rows - 1; ++r) {
        T* const out = y[top + r] + left;
        Map(out, cols + h.cols - 1, std::plus{}, out, tile[r]);
      }
    }
  }
}

// Both transform methods, with tiles for blocks of at least blockCols x blockRows. All memory is
// obtained before y is written.
template <class T>
void HartleyConv2d(const Site& tiles, const Site& tables, Image<const T> x, Image<const T> h,
                   Index blockCols, Index blockRows, Image<T> y) {
  const std::int64_t wideCols = ownTwiceNextPow2(blockCols), wideRows = ownTwiceNextPow2(blockRows);
  // Dividing avoids an overflow in the test itself. The limit keeps a tile within INT_MAX bytes:
  // in float, 16384 x 32768 is refused, as 16384 is more than 536870911 / 32768 = 16383.
  if (LacksMemory(tiles, wideCols > std::int64_t{INT_MAX / sizeof(T)} / wideRows)) return;
  const auto cols = static_cast<Index>(wideCols), rows = static_cast<Index>(wideRows);
  const Buffer<T> tile(cols * rows), spectrum(cols * rows), spare(cols * rows);
  if (LacksMemory(tiles, !tile || !spectrum || !spare)) return;
  const Buffer<double> rowSines(cols / 4 + 1), columnSines(rows / 4 + 1);
  if (LacksMemory(tables, !rowSines || !columnSines)) return;

  FillHartleySines(rowSines.get(), cols);
  FillHartleySines(columnSines.get(), rows);
  OverlapAdd(Hartley2d<T>(spare.get(), rowSines.get(), columnSines.get()), x, h,
             {tile.get(), cols, rows}, {spectrum.get(), cols, rows}, y);
}

// Whether a is at least twice b in one dimension, and no less in the other.
bool Dwarfs(auto a, auto b) {
  return a.rows >= b.rows && a.cols >= b.cols && (a.rows / 2 >= b.rows || a.cols / 2 >= b.cols);
}

template <class T>
void Conv2d(const Site& site, const Form<T>& form, Image<const T> x, Image<const T> h, T* y) {
  if (RefusesOperands(site, site, site, x, h, y)) return;
  const Image<T> result = ResultImage(y, x, h);
  const Index xLonger = std::max(x.cols, x.rows), hLonger = std::max(h.cols, h.rows);
  const Index cols = std::max(x.cols, h.cols), rows = std::max(x.rows, h.rows);
  // The second test takes the longer side of each operand, so on a large image a 5 x 7 kernel is
  // summed directly but a 5 x 40 one is not.
  if (std::max(xLonger, hLonger) <= kSmallUpTo || std::min(xLonger, hLonger) < kShortBelow) {
    Conv2dDirect(x, h, result);
  } else if (rows == 1 || cols == 1) {
    // Both operands are single rows or both are single columns, so each is a plain vector as long
    // as its longer side. A row with a column does not come here.
    form.conv(x.data, static_cast<int>(xLonger), h.data, static_cast<int>(hLonger), y);
  } else if (Dwarfs(x, h) || Dwarfs(h, x)) {
    // Convolution commutes and the result is already laid out, so the exchange just makes h the
    // smaller operand, from which the tile is sized.
    if (Dwarfs(h, x)) std::swap(x, h);
    HartleyConv2d(form.overlap, form.overlap, x, h, h.cols, h.rows, result);
  } else {
    // Tiles made for the larger extent in each dimension take x as one block, so the loops of
    // OverlapAdd run once.
    HartleyConv2d(site, form.wholeTables, x, h, cols, rows, result);
  }
}

// ---- 16 bits ----

// A row of outputs is a sum of 1-D convolutions. It saturates in every mode, unless shifted left.
void ownwConv2dDirect(Image<const short> a, Image<const short> b, Image<short> y,
                      VekScaleMode scaleMode, int* scaleFactor) {
  if (a.cols < b.cols) std::swap(a, b);
  const bool shiftsLeft = (scaleMode & VEK_FIXED_SCALE) && FactorOrZero(scaleFactor) < 0;
  if (!shiftsLeft && scaleMode != VEK_AUTO_SCALE) scaleMode |= VEK_SATURATE;
  ShortConvWriter writer(y.data, scaleMode, scaleFactor);
  std::int32_t sums[kShortSumsAtOnce];
  for (Index r = 0; r < y.rows; ++r) {
    // These are the rows i of b for which a has a row r - i. With 5 rows in a, 3 in b and r = 5, i
    // is 1 and 2, paired with rows 4 and 3 of a.
    const IndexRange taps = IndicesInside(a.rows - 1 - r, b.rows, a.rows);
    for (Index c = 0; c < y.cols; c += kShortSumsAtOnce) {
      const Index n = std::min(kShortSumsAtOnce, y.cols - c);
      FastFill(sums, 0, n);
      for (Index i = taps.begin; i < taps.end; ++i) {
        // Correlating with the reversed row amounts to convolution. With 3 columns in b, output c
        // = 0 has lag -2, where just the first values of both rows meet.
        AddShortCorrelation(ShortRun::Backwards(b[i], b.cols), {a[r - i], a.cols}, c + 1 - b.cols,
                            sums, n);
      }
      // The writer is given no position, so the runs must reach it in the order of the outputs,
      // row by row.
      writer.Append(sums, n);
    }
  }
}

void ShortConv2dByFloats(const Site& site, Image<const short> x, Image<const short> h,
                         Image<short> y, VekScaleMode scaleMode, int* scaleFactor) {
  const Buffer<float> fx(x.size()), fh(h.size()), fy(std::int64_t{y.cols} * y.rows);
  if (LacksMemory(site, !fx || !fh || !fy)) return;
  // These clear the status, so a negative one afterwards is the convolution's.
  veksbIntToFloat(x.data, fx.get(), static_cast<int>(x.size()), 16, 0);
  veksbIntToFloat(h.data, fh.get(), static_cast<int>(h.size()), 16, 0);
  veksConv2D(fx.get(), x.cols, x.rows, fh.get(), h.cols, h.rows, fy.get());
  if (vekGetErrStatus() < 0) return;
  ScaleFloatsToShorts(fy.get(), y.data, y.size(), scaleMode, scaleFactor);
}

void ShortConv2d(const Site& site, Image<const short> x, Image<const short> h, short* y,
                 VekScaleMode scaleMode, int* scaleFactor) {
  if (RefusesOperands(site.At(162), site.At(164), site.At(166), x, h, y)) return;
  // One short side is enough here: a 5 x 40 kernel is summed directly whatever the size of the
  // image.
  if (std::min({x.cols, x.rows, h.cols, h.rows}) < kShortBelow) {
    ownwConv2dDirect(x, h, ResultImage(y, x, h), scaleMode, scaleFactor);
  } else {
    ShortConv2dByFloats(site, x, h, ResultImage(y, x, h), scaleMode, scaleFactor);
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksConv2D(const float* x, int xCols, int xRows, const float* h, int hCols, int hRows,
                         float* y) {
  Conv2d(Site(kFile, 117), kFloat, {x, xCols, xRows}, {h, hCols, hRows}, y);
}

void VEK_CALL vekdConv2D(const double* x, int xCols, int xRows, const double* h, int hCols,
                         int hRows, double* y) {
  Conv2d(Site(kFile, 144), kDouble, {x, xCols, xRows}, {h, hCols, hRows}, y);
}

void VEK_CALL vekwConv2D(const short* x, int xCols, int xRows, const short* h, int hCols, int hRows,
                         short* y, VekScaleMode scaleMode, int* scaleFactor) {
  ShortConv2d(Site(kFile, 198), {x, xCols, xRows}, {h, hCols, hRows}, y, scaleMode, scaleFactor);
}
