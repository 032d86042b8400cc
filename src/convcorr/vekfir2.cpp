// 2-D filtering of float and double images.
#include "convcorr/costs.h"
#include "convcorr/filter2d_checks.h"
#include "convcorr/filter2d_direct.h"
#include "convcorr/filter2d_fft.h"
#include "vek/image.h"

namespace vek {
namespace {

// Filters a float or double image with a kernel, giving an image of the same size. Filter2d checks
// the arguments, compares estimated operation counts for direct sums and for tiled FFTs, and falls
// back to the direct sums if the FFT method returns false. The estimates are built from the shapes
// alone and touch no data.
constexpr char kFile[] = "vekfir2";

// The costs count operations on rows x cols reals, both from 2 up.

double ownRealFft2dCost(std::int64_t rows, std::int64_t cols) {
  // Each real row counts as cols / 2 complex values, which leaves cols / 2 columns of length rows
  // and as many half-length rows as the image has.
  const double complexFft = ownFftCost(rows) * (cols >> 1) + rows * ownFftCost(cols / 2);
  const double split = 2 * ownRealSplitCost(cols) + 18.0 * (rows - 2) * cols;
  return complexFft + split;
}

double ownPackedMpy2dCost(std::int64_t rows, std::int64_t cols) {
  return 2 * ownPackedMpyCost(cols) + 7.0 * (rows - 2) * cols;
}

double ownCopy2dCost(std::int64_t rows, std::int64_t cols) { return 2.0 * rows * cols; }

double ownFilter2dDirectCost(Index cols, Index rows, Index kCols, Index kRows) {
  // 4.0 comes first so that the product is formed in double and cannot overflow an int.
  return 4.0 * cols * rows * kCols * kRows;
}

double ownFilter2dFftCost(Index cols, Index rows, Index kCols, Index kRows) {
  const std::int64_t tileRows = ownTwiceNextPow2(kRows), tileCols = ownTwiceNextPow2(kCols);
  // A tile yields just the outputs for which the kernel does not wrap round: 5 kernel rows with 16
  // tile rows give 16 - 5 + 1 = 12, so 100 image rows need 9 tiles.
  const std::int64_t stepRows = tileRows - kRows + 1, stepCols = tileCols - kCols + 1;
  const std::int64_t tiles = DivideUp(cols, stepCols) * DivideUp(rows, stepRows);
  const double fft = ownRealFft2dCost(tileRows, tileCols);
  // The kernel is transformed once; each tile is copied in, transformed, multiplied, transformed
  // back and copied out.
  return fft +
         tiles * (ownCopy2dCost(stepRows, stepCols) + fft + ownPackedMpy2dCost(tileRows, tileCols) +
                  fft + ownCopy2dCost(tileRows, tileCols));
}

template <class T>
void Filter2d(const Site& site, int line, Image<const T> src, Image<const T> kernel, T* dst) {
  if (RefusesFilter2d(site.At(line), src, kernel, dst)) return;
  const Image<T> out = {dst, src.cols, src.rows};
  const bool byFft = ownFilter2dDirectCost(src.cols, src.rows, kernel.cols, kernel.rows) >
                     ownFilter2dFftCost(src.cols, src.rows, kernel.cols, kernel.rows);
  if (!byFft || !Filter2dFft(src, kernel, ownTwiceNextPow2(kernel.cols),
                             ownTwiceNextPow2(kernel.rows), out)) {
    Filter2dDirect(src, kernel, out);
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksFilter2D(const float* src, int cols, int rows, const float* kernel, int kCols,
                           int kRows, float* dst) {
  Filter2d<float>(Site(kFile), 100, {src, cols, rows}, {kernel, kCols, kRows}, dst);
}

void VEK_CALL vekdFilter2D(const double* src, int cols, int rows, const double* kernel, int kCols,
                           int kRows, double* dst) {
  Filter2d<double>(Site(kFile), 104, {src, cols, rows}, {kernel, kCols, kRows}, dst);
}
