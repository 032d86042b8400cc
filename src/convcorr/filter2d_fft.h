// The tiled FFT method of the float and double 2-D filters: overlap-save in both dimensions.
//
// A tile of reals is transformed as half as many complex columns, and then split into the spectrum
// X of the reals. Element k of spectrum row m is X(m, k), but element 0 has two duties: of rows m
// and -m one holds X(m, 0) and the other X(-m, cols / 2), and in the two rows that are their own
// mirror image it holds those two reals. The rows stay in bit-reversed order throughout.
#pragma once

#include "convcorr/image.h"
#include "convcorr/real_split.h"
#include "core/report.h"
#include "transforms/bit_reversal.h"
#include "transforms/fft_exports.h"

namespace vek {

template <class R>
class RealFft2d {
 public:
  // Gets every table for tiles of this size, so that nothing can fail later. A failure is reported
  // by the transforms.
  bool Prepare(Index cols, Index rows) {
    const InnerCalls calls;
    rowOrder_ = OrderOfLength(cols) - 1;
    columnOrder_ = OrderOfLength(rows);
    Exports::Fft(nullptr, rowOrder_, VEK_Init);
    return !calls.Failed() && (columnRoots_ = Exports::GetFftTwdTbl(columnOrder_)) &&
           (splitRoots_ = Exports::GetFftTwdTbl(rowOrder_ + 1));
  }

  void Forward(Image<R> tile) const {
    TransformRows(tile, VEK_FORWARD);
    ForwardColumns(tile, 1);
    SplitOrMerge<true>(tile);
  }

  // Not scaled.
  void Inverse(Image<R> tile) const {
    SplitOrMerge<false>(tile);
    TransformRows(tile, VEK_INVERSE | VEK_UNSCALED);
    InverseColumns(tile, 1);
  }

  static void Multiply(Image<R> tile, Image<const R> by) {
    for (Index r = 0; r < tile.rows; ++r) {
      const bool packed = r < 2;
      if (packed) StoreFromDoubles(tile[r], LoadAsDoubles(tile[r]) * LoadAsDoubles(by[r]));
      for (Index c = packed ? 2 : 0; c < tile.cols; c += 2) {
        R* const z = tile[r] + c;
        StoreFromDoubles(z, MulComplex(LoadAsDoubles(z), LoadAsDoubles(by[r] + c)));
      }
    }
  }

 private:
  using Exports = FftExports<R>;

  void TransformRows(Image<R> tile, int flags) const {
    for (Index r = 0; r < tile.rows; ++r) {
      Exports::Fft(reinterpret_cast<Cplx<R>*>(tile[r]), rowOrder_, flags);
    }
  }

  // Calls butterfly(a, b, w) on each element of the upper half of the rows, the one below it in the
  // lower half, and their row's root of unity. The first root is 1, which both directions share.
  template <class Butterfly>
  void JoinHalves(Image<R> part, Index step, Butterfly butterfly) const {
    const Index half = part.rows / 2;
    AddAndSubtractRows(part[0], part[half], part.cols);
    for (Index k = 1; k < half; ++k) {
      const F64x2 root = LoadAsDoubles(Scalars(columnRoots_ + k * step));
      R *const upper = part[k], *const lower = part[half + k];
      for (Index c = 0; c < part.cols; c += 2) {
        F64x2 a = LoadAsDoubles(upper + c), b = LoadAsDoubles(lower + c);
        butterfly(a, b, root);
        StoreFromDoubles(upper + c, a);
        StoreFromDoubles(lower + c, b);
      }
    }
  }

  // Decimation in frequency, on whole rows, which it leaves in bit-reversed order.
  void ForwardColumns(Image<R> part, Index step) const {
    JoinHalves(part, step, [](F64x2& a, F64x2& b, F64x2 root) {
      const F64x2 difference = a - b;
      a += b;
      b = MulComplex(difference, root);
    });
    if (const Index half = part.rows / 2; half > 1) {
      ForwardColumns({part[0], part.cols, half}, 2 * step);
      ForwardColumns({part[half], part.cols, half}, 2 * step);
    }
  }

  // Decimation in time, which takes them so.
  void InverseColumns(Image<R> part, Index step) const {
    if (const Index half = part.rows / 2; half > 1) {
      InverseColumns({part[0], part.cols, half}, 2 * step);
      InverseColumns({part[half], part.cols, half}, 2 * step);
    }
    JoinHalves(part, step, [](F64x2& a, F64x2& b, F64x2 root) {
      const F64x2 turned = MulComplex(b, Conj(root));
      b = a - turned;
      a += turned;
    });
  }

  // Element (m, k) pairs with (-m, -k), so two of the rows pair with themselves.
  template <bool kSplit>
  void SplitOrMerge(Image<R> tile) const {
    const Index n = tile.cols / 2;
    SplitOrMergeReal<kSplit>(tile[0], n, splitRoots_);
    SplitOrMergeReal<kSplit>(tile[1], n, splitRoots_);
    for (Index m = 1; m < tile.rows / 2; ++m) {
      R* const row = tile[ReverseBits(m, columnOrder_)];
      R* const mirror = tile[ReverseBits(tile.rows - m, columnOrder_)];
      SplitOrMergePair<kSplit>(row, mirror, F64x2{1, 0});
      for (Index k = 1; k < n; ++k) {
        SplitOrMergePair<kSplit>(row + 2 * k, mirror + 2 * (n - k),
                                 LoadAsDoubles(Scalars(splitRoots_ + k)));
      }
    }
  }

  int rowOrder_ = 0, columnOrder_ = 0;
  const Cplx<R>*columnRoots_ = nullptr, *splitRoots_ = nullptr;
};

// Tiles are powers of two, at least twice as large as the kernel. Returns false, with dst
// untouched, if memory runs out.
template <class R>
bool Filter2dFft(Image<const R> src, Image<const R> kernel, std::int64_t tileCols,
                 std::int64_t tileRows, Image<R> dst) {
  const Buffer<R> spectrumData(tileCols * tileRows), workData(tileCols * tileRows);
  if (!spectrumData || !workData) return false;
  const Image<R> spectrum = {spectrumData.get(), static_cast<Index>(tileCols),
                             static_cast<Index>(tileRows)};
  const Image<R> work = {workData.get(), spectrum.cols, spectrum.rows};
  RealFft2d<R> fft;
  if (!fft.Prepare(work.cols, work.rows)) return false;
  CopyWindow(kernel, 0, 0, spectrum);
  fft.Forward(spectrum);

  const auto scaled = [by = 1 / static_cast<R>(work.size())](Vec<R> v) { return v * by; };
  const Index stepRows = work.rows - kernel.rows + 1, stepCols = work.cols - kernel.cols + 1;
  for (Index top = 0; top < src.rows; top += stepRows) {
    for (Index left = 0; left < src.cols; left += stepCols) {
      CopyWindow(src, top - (kernel.rows - 1) / 2, left - (kernel.cols - 1) / 2, work);
      fft.Forward(work);
      fft.Multiply(work, spectrum);
      fft.Inverse(work);
      // The first rows and columns of the cyclic convolution have wrapped round.
      for (Index r = 0; r < std::min(stepRows, src.rows - top); ++r) {
        Map(dst[top + r] + left, std::min(stepCols, src.cols - left), scaled,
            work[kernel.rows - 1 + r] + (kernel.cols - 1));
      }
    }
  }
  return true;
}

}  // namespace vek
