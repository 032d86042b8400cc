// The direct 1-D convolution of a long operand x with a short one h.
//
// A body kernel adds up the parts of even length, and a last odd element of either follows. The
// order and the precision of every sum are fixed.
#pragma once

#include "convcorr/direct_sums.h"
#include "core/memory.h"
#include "simd/loops.h"

namespace vek {

// y[i] += a[i] * *factor for i < n, formed in double and rounded once.
template <class A, class B>
void AddMultiple(const A* a, Index n, const B* factor, ProductOf<A, B>* y) {
  const F64x2 by = LoadElement(factor);
  if constexpr (Complex<A> || Complex<B>) {
    for (Index i = 0; i < n; ++i) {
      const F64x2 product = MulElements<A, B>(LoadElement(a + i), by);
      StoreFromDoubles(Scalars(y + i), product + LoadElement(y + i));
    }
  } else {
    const auto add = [=](const A* in, A* out) {
      StoreFromDoubles(out, LoadAsDoubles(in) * by + LoadAsDoubles(out));
    };
    ForBlocks<2>(n, add, a, y);
  }
}

// The body in single precision: one product at a time, by increasing tap.
template <class X, class H>
struct ConvSimd {
  const X* x;
  Index m;
  const H* h;
  Index n;
  X* y;

  void Run() const {
    constexpr int kWidest = kSumRegisters * kLanes<X>;
    if constexpr (!Complex<X>) AddHeadStarts();
    SweepSums<kWidest, kLanes<X>>(*this, FirstSwept(), m + n - 1, {0, n});
  }

  // The first n real outputs go in blocks of eight, counted from the top. Fewer are left below.
  Index FirstSwept() const { return Complex<X> ? 0 : (n - 1) % 8 + 1; }

  // In such a block, the taps that its first output lacks have had their turn before the others.
  IndexRange TermsOf(Index k) const {
    const Index highest = Complex<X> ? k : k - ((k - FirstSwept()) & 7);
    return {k - m + 1, highest + 1};
  }

  void AddHeadStarts() const {
    Index k = n;
    for (; k > 8; k -= 8) {
      AddCorner(k - 8);
      AddCorner(k - 4);
      Add<4>(k - 4, {k - 7, k - 3});
    }
    if (k > 4) {
      k -= 4;
      AddCorner(k);
      Add<4>(k, {0, k + 1});
    }
    for (k -= 2; k >= 0; k -= 2) {
      y[k + 1] += x[0] * h[k + 1];
      Add<1>(k, {0, k + 1});
      Add<1>(k + 1, {0, k + 1});
    }
  }

  // The taps above k of the four outputs from k on, which are still 0.
  void AddCorner(Index k) const {
    const F32x4 corner = {0, x[0] * h[k + 1], x[1] * h[k + 1] + x[0] * h[k + 2],
                          x[0] * h[k + 3] + x[2] * h[k + 1] + x[1] * h[k + 2]};
    Store(y + k, Load(y + k) + corner);
  }

  template <int kWidth>
  void Add(Index k, IndexRange taps) const {
    constexpr int kRegisters = std::max(kWidth / kLanes<X>, 1);
    constexpr int kBytes = kWidth / kRegisters * sizeof(X);
    const auto load = [](const X* src) {
      return kBytes == 16 ? Load(src) : kBytes == 8 ? LoadLow(src) : F32x4{*Scalars(src)};
    };
    F32x4 sums[kRegisters];
#pragma GCC unroll 8
    for (int g = 0; g < kRegisters; ++g) sums[g] = load(y + k + g * kLanes<X>);
    for (Index j = taps.begin; j < taps.end; ++j) {
      const F32x4 tap = Splat(h[j]);
#pragma GCC unroll 8
      for (int g = 0; g < kRegisters; ++g) {
        const F32x4 samples = load(x + (k - j) + g * kLanes<X>);
        if constexpr (Complex<H>) {
          sums[g] += samples * RealTwice(tap);
          sums[g] += SwapParts(samples) * NegateReal(ImagTwice(tap));
        } else {
          sums[g] += samples * tap;
        }
      }
    }
#pragma GCC unroll 8
    for (int g = 0; g < kRegisters; ++g) {
      const F32x4 sum = sums[g];
      std::memcpy(y + k + g * kLanes<X>, &sum, kBytes);
    }
  }
};

// The body in double precision, two taps by two inputs at a time. Outputs are rounded to their type
// after each pair of taps. The sums of the sweep are pairs of outputs, and its terms pairs of taps.
template <class X, class H>
struct ConvBody {
  using Y = ProductOf<X, H>;
  using R = Scalar<Y>;
  static constexpr int kPerPair = kParts<Y>;  // Registers for a pair of outputs.

  const X* x;
  Index m;
  const H* h;
  Index n;
  Y* y;

  void Run() const {
    // What a pair of taps gives beyond the last input is the first term of that output.
    for (Index j = 0; j < n; j += 2) AddMultiple(x + m - 1, 1, h + j + 1, y + m + j);
    constexpr int kWidest = kSumRegisters / (Complex<X> && Complex<H> ? 4 : kPerPair);
    SweepSums<kWidest>(*this, 0, (m + n) / 2 - 1, {0, n / 2});
    // The first inputs, which have none before them, give the last term.
    for (Index pair = 0; pair < n / 2; ++pair) Add<1, true>(pair, {pair, pair + 1});
  }

  IndexRange TermsOf(Index pair) const { return {pair - m / 2 + 1, pair}; }

  template <int kWidth, bool kFirstInputs = false>
  void Add(Index pair, IndexRange tapPairs) const {
    R* const out = Scalars(y + 2 * pair);
    F64x2 sums[kWidth * kPerPair];
#pragma GCC unroll 8
    for (int g = 0; g < kWidth * kPerPair; ++g) sums[g] = LoadAsDoubles(out + 2 * g);
    for (Index j = tapPairs.begin; j < tapPairs.end; ++j) {
#pragma GCC unroll 8
      for (int g = 0; g < kWidth; ++g) {
        Step<kFirstInputs>(x + 2 * (pair + g - j), h + 2 * j, sums + g * kPerPair);
      }
    }
#pragma GCC unroll 8
    for (int g = 0; g < kWidth * kPerPair; ++g) StoreFromDoubles(out + 2 * g, sums[g]);
  }

  // The even output gains in[-1] * taps[1] and then in[0] * taps[0]; the odd one in[1] * taps[0]
  // and then in[0] * taps[1].
  template <bool kFirstInputs>
  [[gnu::always_inline]] static void Step(const X* in, const H* taps, F64x2* sums) {
    if constexpr (!Complex<Y>) {
      const F64x2 both = LoadAsDoubles(taps);
      const F64x2 outer =
          kFirstInputs ? F64x2{0, in[1] * both[0]} : F64x2{in[-1], in[1]} * SwapParts(both);
      *sums = RoundedTo<R>(outer + *sums + LoadElement(in) * both);
    } else {
      constexpr auto mul = MulElements<X, H>;
      const F64x2 x0 = LoadElement(in), x1 = LoadElement(in + 1);
      const F64x2 h0 = LoadElement(taps), h1 = LoadElement(taps + 1);
      const F64x2 carry = kFirstInputs ? F64x2{} : mul(LoadElement(in - 1), h1);
      sums[0] = RoundedTo<R>(carry + sums[0] + mul(x0, h0));
      if constexpr (Complex<X> && Complex<H>) {
        // Three products serve for four, since the last is the next pair's carry.
        sums[1] = RoundedTo<R>(mul(x0 + x1, h0 + h1) - mul(x0, h0) - mul(x1, h1) + sums[1]);
      } else {
        sums[1] = RoundedTo<R>(mul(x1, h0) + sums[1] + mul(x0, h1));
      }
    }
  }
};

template <class X, class H>
void ConvDirect(const X* x, Index m, const H* h, Index n, ProductOf<X, H>* y) {
  constexpr bool kHasSimd = std::same_as<Scalar<X>, float> && std::same_as<ProductOf<X, H>, X>;
  constexpr Index kFewestSimdTaps = 4, kMostSimdTaps = 109;
  const Index mEven = m - m % 2, nEven = n - n % 2;
  FastFill(y, 0, m + n - 1);
  if (kHasSimd && n >= kFewestSimdTaps && n <= kMostSimdTaps) {
    if constexpr (kHasSimd) ConvSimd<X, H>{x, mEven, h, nEven, y}.Run();
  } else if (nEven > 0) {
    ConvBody<X, H>{x, mEven, h, nEven, y}.Run();
  }
  if (n > nEven) AddMultiple(x, m, h + nEven, y + nEven);
  if (m > mEven) AddMultiple(h, nEven, x + mEven, y + mEven);
}

}  // namespace vek
