// Cyclic 2-D convolution through the fast Hartley transform, which is real and its own inverse:
// H(k) = sum of x(n) * (cos + sin)(2 pi n k / N). An image's sides are powers of two from 2 up.
// Every step is formed in double and rounded when it is stored.
#pragma once

#include <cmath>
#include <numbers>

#include "convcorr/image.h"
#include "transforms/bit_reversal.h"

namespace vek {

// sines[k] = sin(2 pi k / n) for k from 0 to n/4, by rotation from both ends.
inline void FillHartleySines(double* sines, Index n) {
  const Index quarter = n / 4;
  const double angle = std::numbers::pi / static_cast<double>(n >> 1);
  const double sine = std::sin(angle), cosine = std::cos(angle);
  sines[0] = 0;
  sines[quarter] = 1;
  for (Index k = 0; k < quarter / 2; ++k) {
    sines[k + 1] = sines[k] * cosine + sines[quarter - k] * sine;
    sines[quarter - k - 1] = sines[quarter - k] * cosine - sines[k] * sine;
  }
}

template <class T>
class Hartley2d {
 public:
  // `spare` is as large as the images. The sines are those of its row and its column length.
  Hartley2d(T* spare, const double* rowSines, const double* columnSines)
      : spare_(spare), rowSines_(rowSines), columnSines_(columnSines) {}

  // The separable transform: every row, then every column.
  void Transform(Image<T> image) const {
    const Image<T> turned = {spare_, image.rows, image.cols};
    TransposeReversed(image, turned);
    TransformColumns(turned, rowSines_);
    TransposeReversed(turned, image);
    TransformColumns(image, columnSines_);
  }

  // Convolves the image with the one whose transform is h. The result is 2 * rows * cols too large.
  void Convolve(Image<T> image, Image<const T> h) const {
    Transform(image);
    Multiply(image, h);
    Transform(image);
    ForEachQuadruple(image, [=](Quadruple at) {
      const auto [a, b, c, d] = at.Get(image.data);
      const double e = (a + b + c + d) * 0.5;
      at.Set(image.data, {e - d, e - c, e - b, e - a});
    });
  }

 private:
  // ---- One dimension, on all columns side by side ----

  // Column c of src becomes the row of dst whose index is c with its bits reversed.
  static void TransposeReversed(Image<const T> src, Image<T> dst) {
    const auto rowFor = [=](Index c) { return dst[ReverseBits(c, OrderOfLength(src.cols))]; };
    if (std::min(src.rows, src.cols) < kLanes<T>) {
      for (Index c = 0; c < src.cols; ++c) {
        T* const row = rowFor(c);
        for (Index r = 0; r < src.rows; ++r) row[r] = src[r][c];
      }
      return;
    }
    for (Index c = 0; c < src.cols; c += kLanes<T>) {
      T* rows[kLanes<T>];
      for (int k = 0; k < kLanes<T>; ++k) rows[k] = rowFor(c + k);
      for (Index r = 0; r < src.rows; r += kLanes<T>) {
        Vec<T> square[kLanes<T>];
#pragma GCC unroll 4
        for (int k = 0; k < kLanes<T>; ++k) square[k] = Load(src[r + k] + c);
        Transpose(square);
#pragma GCC unroll 4
        for (int k = 0; k < kLanes<T>; ++k) Store(rows[k] + r, square[k]);
      }
    }
  }

  // The transform of 2, 4 or 8 values in bit-reversed order.
  template <int kSize>
  [[gnu::always_inline]] static std::array<F64x2, kSize> Leaf(const F64x2* x) {
    if constexpr (kSize == 2) {
      return {x[0] + x[1], x[0] - x[1]};
    } else if constexpr (kSize == 4) {
      const auto a = Leaf<2>(x), b = Leaf<2>(x + 2);
      return {a[0] + b[0], a[1] + b[1], a[0] - b[0], a[1] - b[1]};
    } else {
      constexpr double kSqrt2 = std::numbers::sqrt2_v<T>;
      const auto a = Leaf<4>(x), b = Leaf<4>(x + 4);
      const F64x2 u = (x[4] - x[5]) * kSqrt2, v = (x[6] - x[7]) * kSqrt2;
      return {a[0] + b[0], a[1] + u, a[2] + b[2], a[3] + v,
              a[0] - b[0], a[1] - u, a[2] - b[2], a[3] - v};
    }
  }

  template <int kSize>
  static void TransformLeaf(Image<T> image) {
    for (Index c = 0; c < image.cols; c += 2) {
      F64x2 x[kSize];
#pragma GCC unroll 8
      for (int k = 0; k < kSize; ++k) x[k] = LoadAsDoubles(image[k] + c);
      const auto y = Leaf<kSize>(x);
#pragma GCC unroll 8
      for (int k = 0; k < kSize; ++k) StoreFromDoubles(image[k] + c, y[k]);
    }
  }

  // Joins the transforms in the upper and the lower half of the rows, by every step-th sine.
  static void JoinHalves(Image<T> image, const double* sines, Index step) {
    const Index half = image.rows / 2;
    AddAndSubtractRows(image[0], image[half], image.cols);
    AddAndSubtractRows(image[half / 2], image[half + half / 2], image.cols);
    for (Index k = 1; k < half / 2; ++k) {
      const F64x2 sine = Splat(sines[k * step]), cosine = Splat(sines[(half / 2 - k) * step]);
      T *const i1 = image[k], *const i2 = image[half - k];
      T *const j1 = image[half + k], *const j2 = image[2 * half - k];
      for (Index c = 0; c < image.cols; c += 2) {
        const F64x2 a1 = LoadAsDoubles(i1 + c), a2 = LoadAsDoubles(i2 + c);
        const F64x2 b1 = LoadAsDoubles(j1 + c), b2 = LoadAsDoubles(j2 + c);
        const F64x2 t1 = b2 * cosine - b1 * sine, t2 = b2 * sine + b1 * cosine;
        StoreFromDoubles(i1 + c, a1 + t2);
        StoreFromDoubles(j1 + c, a1 - t2);
        StoreFromDoubles(i2 + c, a2 - t1);
        StoreFromDoubles(j2 + c, a2 + t1);
      }
    }
  }

  // The rows come in bit-reversed order. Going depth first keeps the short stages in the cache.
  static void TransformColumns(Image<T> image, const double* sines, Index step = 1) {
    if (image.rows == 2) return TransformLeaf<2>(image);
    if (image.rows == 4) return TransformLeaf<4>(image);
    if (image.rows == 8) return TransformLeaf<8>(image);
    const Index half = image.rows / 2;
    TransformColumns({image[0], image.cols, half}, sines, 2 * step);
    TransformColumns({image[half], image.cols, half}, sines, 2 * step);
    JoinHalves(image, sines, step);
  }

  // ---- Between the transforms ----

  // The places (r, k), (-r, k), (r, -k) and (-r, -k), modulo the sides.
  struct Quadruple {
    std::array<double, 4> Get(const T* x) const { return {x[at[0]], x[at[1]], x[at[2]], x[at[3]]}; }
    void Set(T* x, std::array<double, 4> values) const {
#pragma GCC unroll 4
      for (int i = 0; i < 4; ++i) x[at[i]] = static_cast<T>(values[i]);
    }
    Index at[4];
  };

  // Those whose four places differ. Only there do the separable and the true 2-D transform differ:
  // each value of one is half the quadruple's sum less the opposite value of the other.
  template <class Visit>
  static void ForEachQuadruple(Image<T> image, Visit visit) {
    const Index cols = image.cols;
    for (Index r = 1; r < image.rows / 2; ++r) {
      const Index upper = r * cols, lower = (image.rows - r) * cols;
      for (Index k = 1; k < cols / 2; ++k) {
        visit(Quadruple{{upper + k, lower + k, upper + cols - k, lower + cols - k}});
      }
    }
  }

  // The product along a line of n places that is its own mirror image, but for places 0 and n/2.
  static void MultiplyLine(T* x, const T* h, Index n, Index stride) {
    for (Index k = 1; k < n / 2; ++k) {
      const Index p = k * stride, q = (n - k) * stride;
      const double hp = h[p], hq = h[q];
      const double like = hp * x[p] - hq * x[q], crossed = hq * x[p] + hp * x[q];
      x[p] = static_cast<T>(like + crossed);
      x[q] = static_cast<T>(crossed - like);
    }
  }

  // From two separable transforms to twice the true transform of the convolution.
  static void Multiply(Image<T> x, Image<const T> h) {
    for (const Index r : {Index{0}, x.rows / 2}) MultiplyLine(x[r], h[r], x.cols, 1);
    for (const Index k : {Index{0}, x.cols / 2}) {
      MultiplyLine(x[0] + k, h[0] + k, x.rows, x.cols);
      for (const Index r : {Index{0}, x.rows / 2}) {
        x[r][k] = static_cast<T>(double{h[r][k]} * x[r][k] * 2);
      }
    }
    ForEachQuadruple(x, [=](Quadruple at) {
      const auto [a, b, c, d] = at.Get(x.data);
      const auto [ha, hb, hc, hd] = at.Get(h.data);
      const double e = (a + b + c + d) * 0.5;
      at.Set(
          x.data,
          {(ha - hd) * (e - a) + (hb + hc) * (e - d), (ha + hd) * (e - c) - (hc - hb) * (e - b),
           (ha + hd) * (e - b) + (hc - hb) * (e - c), (hb + hc) * (e - a) - (ha - hd) * (e - d)});
    });
  }

  T* spare_;
  const double *rowSines_, *columnSines_;
};

}  // namespace vek
