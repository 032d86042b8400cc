// Builds the tables of the float and double FFTs. A Buffer is empty if memory ran out.
#pragma once

#include <cmath>

#include "core/memory.h"
#include "transforms/radix4.h"

namespace vek {

// The roots of unity of one order, from 2 up, taken by symmetry from a quarter of a sine wave.
// Small angles round best, so the wave's upper half comes from cosines.
class QuarterSineTable {
 public:
  explicit QuarterSineTable(int order) : quarter_(Index{1} << (order - 2)), sines_(quarter_ + 1) {
    if (!sines_) return;
    const double step = std::numbers::pi / 2 / static_cast<double>(quarter_);
    for (Index k = 0; k <= quarter_ / 2; ++k) {
      const double angle = static_cast<double>(k) * step;
      sines_[quarter_ - k] = std::cos(angle);
      sines_[k] = std::sin(angle);
    }
  }

  explicit operator bool() const { return static_cast<bool>(sines_); }

  // W^k, for k up to three quarters of the way round.
  DCplx Root(Index k) const {
    if (k <= quarter_) return {sines_[quarter_ - k], -sines_[k]};
    if (k <= 2 * quarter_) return {-sines_[k - quarter_], -sines_[2 * quarter_ - k]};
    return {-sines_[3 * quarter_ - k], sines_[k - 2 * quarter_]};
  }

 private:
  Index quarter_;
  Buffer<double> sines_;
};

template <class R, class Factor>
Twiddles<R> GatherTwiddles(Index first, Factor factor) {
  Twiddles<R> w = {};
  for (int lane = 0; lane < kLanes<R>; ++lane) {
    const Cplx<R> value = InPrecision<R>(factor(first + lane));
    w.re[lane] = value.re;
    w.im[lane] = value.im;
  }
  return w;
}

// For an order above kMaxLeafOrder.
template <class R>
[[gnu::noinline]] Buffer<Twiddles<R>> BuildRadix4Table(int order) {
  const Index n = Index{1} << order;
  Buffer<Twiddles<R>> table((n - LeafSize(order)) / kLanes<R>);
  if (!table) return {};
  const QuarterSineTable roots(order);
  if (!roots) return {};
  Twiddles<R>* next = table.get();
  for (Index quarter = LeafSize(order); quarter < n; quarter *= 4) {
    const Index step = n / 4 / quarter;
    for (Index first = 0; first < quarter; first += kLanes<R>) {
      for (int power = 1; power <= 3; ++power) {
        *next++ = GatherTwiddles<R>(first, [&](Index k) { return roots.Root(k * power * step); });
      }
    }
  }
  return table;
}

// For 2^order real samples, from order 2 up.
template <class R>
[[gnu::noinline]] Buffer<Twiddles<R>> BuildRealPassTable(int order) {
  const Index count = Index{1} << (order - 2);
  Buffer<Twiddles<R>> table((count + kLanes<R> - 1) / kLanes<R>);
  if (!table) return {};
  const QuarterSineTable roots(order);
  if (!roots) return {};
  for (Index first = 0; first < count; first += kLanes<R>) {
    table[first / kLanes<R>] = GatherTwiddles<R>(first + 1, [&](Index k) {
      const DCplx root = roots.Root(std::min(k, count));
      return DCplx{0.5 + 0.5 * root.im, -0.5 * root.re};
    });
  }
  return table;
}

}  // namespace vek
