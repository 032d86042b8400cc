// The transforms that are summed term by term. Their tables hold one whole period, so that a
// product of indexes only has to be reduced. Several outputs are summed side by side, each in the
// order of its terms.
#pragma once

#include <algorithm>
#include <array>
#include <numeric>

#include "core/complex.h"
#include "simd/complex_vec.h"

namespace vek {

// The indexes first, first + step, ... modulo the period. first and step lie below the period.
struct PeriodicIndex {
  Index Next(Index period) {
    const Index current = index;
    index += step;
    if (index >= period) index -= period;
    return current;
  }

  Index index, step;
};

// How many outputs, or pairs of outputs, share one walk through the input.
inline constexpr int kDirectWays = 4;

// The walks of the outputs from `first` on. Those past `last` repeat it.
template <class Walk>
std::array<PeriodicIndex, kDirectWays> DirectWalks(Index first, Index last, Walk walk) {
  std::array<PeriodicIndex, kDirectWays> walks;
  for (int way = 0; way < kDirectWays; ++way) walks[way] = walk(std::min(first + way, last));
  return walks;
}

// ---- DFT ----

// The unscaled transform of n points, from 3 up. x[j] is folded with x[n - j] into a sum s and a
// difference d, so that X[k] and X[n - k] share their products. `work` has room for n elements.
template <FloatComplex T>
void DirectDft(const T* x, T* dst, Index n, bool inverse, const T* roots, T* work) {
  const Index pairs = (n - 1) / 2;
  const bool even = n % 2 == 0;
  const DCplx first = InPrecision<double>(x[0]);
  const DCplx middle = even ? InPrecision<double>(x[n / 2]) : DCplx{};
  const auto store = [=](Index k, DCplx value) { dst[k] = InPrecision<Scalar<T>>(value); };
  const auto alternate = [](Index k, DCplx value) { return k % 2 ? -value : value; };

  DCplx sum = first, alternatingSum = first;
  for (Index j = 1; j <= pairs; ++j) {
    const T s = x[j] + x[n - j], d = x[j] - x[n - j];
    work[2 * j - 2] = {s.re, d.re};  // In the lanes that meet a root's cosine and sine.
    work[2 * j - 1] = {s.im, d.im};
    sum += InPrecision<double>(s);
    alternatingSum += alternate(j, InPrecision<double>(s));
  }
  store(0, sum + middle);
  if (even) store(n / 2, alternatingSum + alternate(n / 2, middle));

  for (Index k = 1; k <= pairs; k += kDirectWays) {
    auto walks = DirectWalks(k, pairs, [](Index bin) { return PeriodicIndex{bin, bin}; });
    Split<F64x2> sums[kDirectWays];
    for (int way = 0; way < kDirectWays; ++way) {
      const DCplx start = first + alternate(k + way, middle);
      sums[way] = {F64x2{start.re, 0}, F64x2{start.im, 0}};
    }
    for (Index j = 0; j < pairs; ++j) {
      const F64x2 re = LoadAsDoubles(Scalars(work + 2 * j));
      const F64x2 im = LoadAsDoubles(Scalars(work + 2 * j + 1));
#pragma GCC unroll 4
      for (int way = 0; way < kDirectWays; ++way) {
        const F64x2 root = LoadAsDoubles(Scalars(roots + walks[way].Next(n)));
        sums[way].re += re * root;
        sums[way].im += im * root;
      }
    }
    for (Index bin = k; bin <= std::min(k + kDirectWays - 1, pairs); ++bin) {
      const auto [re, im] = sums[bin - k];
      store(inverse ? n - bin : bin, {re[0] - im[1], im[0] + re[1]});
      store(inverse ? bin : n - bin, {re[0] + im[1], im[0] - re[1]});
    }
  }
}

// The fraction bits that DirectDftSums leaves.
inline constexpr int kDftSumBits = 7;

// The unscaled transform of n points modulo 2^32, every term rounded on its own. `rotations` holds
// {C, S, -S, C} in Q14. A rotation turns a point with swapped parts the other way, so it serves
// X[k] and X[n - k] at once.
inline void DirectDftSums(const WCplx* x, ICplx* dst, Index n, bool inverse,
                          const short* rotations) {
  constexpr int kDropped = 14 - kDftSumBits;
  for (Index k = 0; k <= n / 2; k += kDirectWays) {
    auto walks = DirectWalks(k, n / 2, [](Index bin) { return PeriodicIndex{0, bin}; });
    I32x4 sums[kDirectWays] = {};
    for (Index j = 0; j < n; ++j) {
      const I16x8 point = As<I16x8>(Splat(std::bit_cast<std::int32_t>(x[j])));
      const I16x8 bothWays = Shuffle<0, 1, 2, 3, 5, 4, 7, 6>(point);
#pragma GCC unroll 4
      for (int way = 0; way < kDirectWays; ++way) {
        const I32x4 rotation = As<I32x4>(LoadLow(rotations + 4 * walks[way].Next(n)));
        const I32x4 term = MulAddPairs(bothWays, As<I16x8>(Shuffle<0, 1, 0, 1>(rotation)));
        sums[way] = AddWrap(sums[way], (term + (1 << (kDropped - 1))) >> kDropped);
      }
    }
    for (Index bin = k; bin <= std::min(k + kDirectWays - 1, n / 2); ++bin) {
      const I32x4 sum = sums[bin - k];
      const Index mirror = bin ? n - bin : 0;
      dst[inverse ? mirror : bin] = {sum[0], sum[1]};
      dst[inverse ? bin : mirror] = {sum[3], sum[2]};
    }
  }
}

// ---- DCT ----
// Both directions are unscaled, and cosines[i] is cos(i pi / 2n) for i below 4n.

// The next cosine of each of two walks.
inline F64x2 NextCosines(const double* cosines, Index n, PeriodicIndex* walks) {
  return F64x2{cosines[walks[0].Next(4 * n)], cosines[walks[1].Next(4 * n)]};
}

// Odd outputs take the differences of x[j] and x[n - 1 - j], and even ones the sums.
template <class R>
void DirectDct(const R* x, R* dst, Index n, const double* cosines) {
  dst[0] = static_cast<R>(std::accumulate(x, x + n, 0.0));
  const double middle = n % 2 ? x[n / 2] : 0;
  for (Index k = 1; k < n; k += kDirectWays) {
    auto walks = DirectWalks(k, n - 1, [](Index bin) { return PeriodicIndex{bin, 2 * bin}; });
    F64x2 low = {0, -middle}, high = {0, middle};
    for (Index j = 0; j < n / 2; ++j) {
      const F64x2 folded = Splat<double>(x[j]) + NegateReal(Splat<double>(x[n - 1 - j]));
      low += folded * NextCosines(cosines, n, &walks[0]);
      high += folded * NextCosines(cosines, n, &walks[2]);
    }
    const double sums[kDirectWays] = {low[0], low[1], high[0], high[1]};
    for (Index bin = k; bin < std::min(k + kDirectWays, n); ++bin) {
      dst[bin] = static_cast<R>(sums[bin - k]);
    }
  }
}

// dst[j] and dst[n - 1 - j] differ only in the signs of their odd terms.
template <class R>
void DirectIDct(const R* y, R* dst, Index n, const double* cosines) {
  const Index half = n / 2;
  if (n % 2) {
    double sums[2] = {};
    for (Index k = 0; k < n; k += 2) sums[k / 2 % 2] += y[k];
    dst[half] = static_cast<R>(sums[0] - sums[1]);
  }
  for (Index j = 0; j < half; j += kDirectWays) {
    auto walks = DirectWalks(j, half, [](Index i) { return PeriodicIndex{2 * i + 1, 2 * i + 1}; });
    const F64x2 first = Splat<double>(y[0]);
    F64x2 front[2] = {first, first}, back[2] = {first, first};
    for (Index k = 1; k < n; ++k) {
      for (int pair = 0; pair < 2; ++pair) {
        const F64x2 term = Splat<double>(y[k]) * NextCosines(cosines, n, &walks[2 * pair]);
        front[pair] += term;
        back[pair] += k % 2 ? -term : term;
      }
    }
    for (Index way = 0; way < std::min<Index>(kDirectWays, half - j); ++way) {
      dst[j + way] = static_cast<R>(front[way / 2][way % 2]);
      dst[n - 1 - j - way] = static_cast<R>(back[way / 2][way % 2]);
    }
  }
}

}  // namespace vek
