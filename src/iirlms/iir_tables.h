// The working block of a single-precision IIR filter: the normalised coefficients, followed by
// tables that start on 16-byte boundaries. Positions and sizes count elements of type C, which is
// float or SCplx.
#pragma once

#include <cstdint>

#include "core/complex.h"
#include "simd/vec.h"

namespace vek {

// For the order form, b1 ... bN and a1 ... aN twice: plainly, and spread over a register each. A
// float is spread as four copies, an SCplx as (re, -im, im, re).
template <class C>
struct IirOrderTables {
  explicit IirOrderTables(std::int64_t order) {
    const auto padded = [](std::int64_t n) { return (n + kLanes<C> - 1) & -kLanes<C>; };
    const std::int64_t head = padded(2 * order + 2);
    const std::int64_t plain = padded(order), spread = kLanes<C> * order;
    plainB = head + (Complex<C> ? 0 : 2 * spread);
    plainA = plainB + plain;
    spreadB = head + (Complex<C> ? 2 * plain : 0);
    spreadA = spreadB + spread;
    size = head + 2 * (plain + spread);
  }

  std::int64_t plainB, plainA, spreadB, spreadA, size;
};

template <class C>
void FillIirOrderTables(C* block, Index order) {
  const auto fill = [=](const C* from, C* plain, C* spread) {
    for (Index i = 0; i < order; ++i) {
      const C c = plain[i] = from[i];
      if constexpr (Complex<C>) {
        Store(spread + kLanes<C> * i, F32x4{c.re, -c.im, c.im, c.re});
      } else {
        Store(spread + kLanes<C> * i, Splat(c));
      }
    }
  };
  const IirOrderTables<C> at(order);
  fill(block + 1, block + at.plainB, block + at.spreadB);
  fill(block + 1 + order, block + at.plainA, block + at.spreadA);
}

// With e = a - b, a quad turns v into v - e1*d0 - e2*d1 and stores v - a1*d0 - a2*d1: two sums that
// do not wait for each other. Its entries hold (a1, e2, a2, e1):
//
//   narrow, for real samples:  the four floats
//   wide, for complex samples: each real part twice; then, for SCplx, each (im, -im)
template <class C>
struct IirQuadTables {
  static constexpr int kNarrowStep = Complex<C> ? 0 : 4;
  static constexpr int kWideStep = 8;

  explicit IirQuadTables(std::int64_t quads)
      : narrow(4 * quads + kLanes<C>),
        wide(narrow + kNarrowStep * quads),
        size(wide + kWideStep * quads) {}

  std::int64_t narrow, wide, size;
};

template <class C>
void FillIirQuadTables(C* block, Index quads) {
  const IirQuadTables<C> at(quads);
  for (Index q = 0; q < quads; ++q) {
    const C *a = block + 1 + 4 * q, *b = a + 2;
    const C entry[] = {a[0], a[1] - b[1], a[1], a[0] - b[0]};
    C* wide = block + at.wide + at.kWideStep * q;
    for (int i = 0; i < 4; ++i) {
      const C c = entry[i];
      if constexpr (Complex<C>) {
        wide[i] = {c.re, c.re};
        wide[4 + i] = {c.im, -c.im};
      } else {
        block[at.narrow + at.kNarrowStep * q + i] = wide[2 * i] = wide[2 * i + 1] = c;
      }
    }
  }
}

}  // namespace vek
