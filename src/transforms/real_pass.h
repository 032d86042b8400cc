// The step between the spectrum X of 2n real samples and the transform Z of the same samples taken
// as n complex points. It is the same both ways but for a conjugate:
//
//   X[k] = conj(Z[n-k]) + (Z[k] - conj(Z[n-k])) * w[k]
//   Z[k] = conj(X[n-k]) + (X[k] - conj(X[n-k])) * conj(w[k])
//
// where w[k] = (1 - i*W_2n^k) / 2. Its table holds w[1] to w[n/2].
#pragma once

#include <utility>

#include "transforms/radix4.h"

namespace vek {

// Replaces bins k and n-k. The parts of the spectrum X are multiplied by those of `gain`.
template <FftDirection kDirection, class V>
[[gnu::always_inline]] inline void FoldBins(Split<V>& a, Split<V>& b, Split<V> w, Split<V> gain) {
  const auto amplify = [&] {
    a = {a.re * gain.re, a.im * gain.im};
    b = {b.re * gain.re, b.im * gain.im};
  };
  if constexpr (kDirection == FftDirection::kInverse) amplify();
  const Split<V> t = Twiddled<kDirection>(Split<V>{a.re - b.re, a.im + b.im}, w);
  const Split<V> front = {b.re + t.re, t.im - b.im};
  b = {a.re - t.re, t.im - a.im};
  a = front;
  if constexpr (kDirection == FftDirection::kForward) amplify();
}

// A block in reverse order.
inline Split<F32x4> LoadMirrored(const SCplx* src) {
  const F32x4 first = Load(src), second = Load(src + 2);
  return {Shuffle<2, 0, 6, 4>(second, first), Shuffle<3, 1, 7, 5>(second, first)};
}

inline Split<F64x2> LoadMirrored(const DCplx* src) {
  const F64x2 first = Load(src), second = Load(src + 1);
  return {Evens(second, first), Odds(second, first)};
}

template <class T>
void StoreMirrored(T* dst, Split<Vec<T>> z) {
  Store(dst, Reverse<T>(InterleaveHigh(z.re, z.im)));
  Store(dst + kLanes<T>, Reverse<T>(InterleaveLow(z.re, z.im)));
}

// For n of 1, 2 or 4: at most the middle bin and one pair around it. It works on scalars because a
// compiler may assume that two complex elements never overlap by half.
template <FftDirection kDirection, class R>
void FoldFewBins(const R* src, R* dst, Index n, const Twiddles<R>* w, Split<R> gain) {
  if (n == 1) return;
  const auto fold = [&](Index front, Index back) {
    Split<R> a = {src[2 * front], src[2 * front + 1]}, b = {src[2 * back], src[2 * back + 1]};
    FoldBins<kDirection>(a, b, {w->re[front], w->im[front]}, gain);
    return std::pair{a, b};
  };
  const auto store = [=](Index k, Split<R> z) {
    dst[2 * k] = z.re;
    dst[2 * k + 1] = z.im;
  };
  const Index middle = n / 2 - 1;
  const Split<R> middleBin = fold(middle, middle).first;
  if (n == 4) {
    const auto [front, back] = fold(0, 2);
    store(0, front);
    store(2, back);
  }
  store(middle, middleBin);
}

// The parts of kBlock bins, each the first element of its register: z[first], z[first + step], ...
template <class R>
Split<Vec<R>> GatherBins(const Vec<R>* z, int first, int step) {
  if constexpr (kLanes<R> == 2) {
    return {Evens(z[first], z[first + step]), Odds(z[first], z[first + step])};
  } else {
    const Vec<R> low = InterleaveLow(z[first], z[first + step]);
    const Vec<R> high = InterleaveLow(z[first + 2 * step], z[first + 3 * step]);
    return {Shuffle<0, 1, 4, 5>(low, high), Shuffle<2, 3, 6, 7>(low, high)};
  }
}

// The other way: kBlock bins into the first elements of z[first], z[first + step], ...
template <class R>
void ScatterBins(Split<Vec<R>> bins, Vec<R>* z, int first, int step) {
  const Vec<R> low = InterleaveLow(bins.re, bins.im), high = InterleaveHigh(bins.re, bins.im);
  if constexpr (kLanes<R> == 2) {
    z[first] = low;
    z[first + step] = high;
  } else {
    z[first] = low;
    z[first + step] = Shuffle<2, 3, 2, 3>(low);
    z[first + 2 * step] = high;
    z[first + 3 * step] = Shuffle<2, 3, 2, 3>(high);
  }
}

// RealPass for kBins bins, from two blocks up, with the bins of Z in registers, the first element
// of each of z[0] to z[kBins-1]: forward they come from there and those of X go to `spectrum`,
// inverse those of X come from `spectrum` and go there. `spectrum` is as RealPass's pointers.
template <FftDirection kDirection, int kBins, class R, class Spectrum>
[[gnu::always_inline]] inline void RealPassInRegisters(Vec<R>* z, Spectrum* spectrum,
                                                       const Twiddles<R>* w, Split<R> gain) {
  constexpr int kBlock = kLanes<R>;
  constexpr bool kForward = kDirection == FftDirection::kForward;
  const Split<Vec<R>> gains = {Splat(gain.re), Splat(gain.im)};
#pragma GCC unroll 4
  for (int front = 0; front < kBins / 2; front += kBlock) {
    const int back = kBins - 1 - kBlock - front;
    Split<Vec<R>> a, b;
    if constexpr (kForward) {
      a = GatherBins<R>(z, 1 + front, 1);
      b = GatherBins<R>(z, back + kBlock, -1);
    } else {
      a = LoadSplit(spectrum + front);
      b = LoadMirrored(spectrum + back);
    }
    FoldBins<kDirection>(a, b, *w++, gains);
    if constexpr (kForward) {
      StoreInterleaved(spectrum + front, a);
      StoreMirrored(spectrum + back, b);
    } else {
      ScatterBins<R>(b, z, back + kBlock, -1);
      ScatterBins<R>(a, z, 1 + front, 1);
    }
  }
}

// Bins 1 to n-1 of X from those of Z (forward), or of Z from those of X (inverse). Both pointers
// are to bin 1, and may be the same or one scalar apart: that is how RCPack is packed and unpacked.
template <FftDirection kDirection, class T, class R = Scalar<T>>
void RealPass(const T* src, T* dst, Index n, const Twiddles<R>* w, Split<R> gain) {
  constexpr int kBlock = kLanes<R>;
  if (n / 2 < kBlock) return FoldFewBins<kDirection>(Scalars(src), Scalars(dst), n, w, gain);

  const Split<Vec<R>> gains = {Splat(gain.re), Splat(gain.im)};
  Index front = 0, back = n - 1 - kBlock;
  Split<Vec<R>> nextA = LoadSplit(src), nextB = LoadMirrored(src + back);
  // The last two blocks share the middle bin, and give it the same value.
  for (bool more = true; more; front += kBlock, back -= kBlock) {
    Split<Vec<R>> a = nextA, b = nextB;
    FoldBins<kDirection>(a, b, *w++, gains);
    more = front + kBlock < back;
    if (more) {  // Before the stores, which may reach into these blocks.
      nextA = LoadSplit(src + (front + kBlock));
      nextB = LoadMirrored(src + (back - kBlock));
    }
    StoreInterleaved(dst + front, a);
    StoreMirrored(dst + back, b);
  }
}

}  // namespace vek
