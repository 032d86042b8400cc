// The step between the spectrum X of 2n real samples and the transform Z of the same samples taken
// as n complex points. It is the same both ways but for a conjugate and a factor of 2:
//
//   X[k] =     conj(Z[n-k]) + (Z[k] - conj(Z[n-k])) * w[k]
//   Z[k] = 2 * (conj(X[n-k]) + (X[k] - conj(X[n-k])) * conj(w[k]))
//
// where w[k] = (1 - i*W_2n^k) / 2. Its table holds w[1] to w[n/2].
#pragma once

#include "core/memory.h"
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

// Bins 1 to n-1 of X from those of Z (forward), or of Z/2 from those of X (inverse). Both pointers
// are to bin 1, and may be the same or one scalar apart: that is how RCPack is packed and unpacked.
template <FftDirection kDirection, class T, class R = Scalar<T>>
void RealPass(const T* src, T* dst, Index n, const Twiddles<R>* w, Split<R> gain) {
  constexpr int kBlock = kLanes<R>;
  if (n / 2 < kBlock) {
    FastMove(dst, src, n - 1);
    for (Index front = 0, back = n - 2; front <= back; ++front, --back) {
      Split<R> a = {dst[front].re, dst[front].im}, b = {dst[back].re, dst[back].im};
      FoldBins<kDirection>(a, b, {w->re[front], w->im[front]}, gain);
      dst[front] = {a.re, a.im};
      dst[back] = {b.re, b.im};
    }
    return;
  }

  const auto mirrored = [](Split<Vec<R>> z) { return Split{Reverse<R>(z.re), Reverse<R>(z.im)}; };
  const Split<Vec<R>> gains = {Splat(gain.re), Splat(gain.im)};
  Index front = 0, back = n - 1 - kBlock;
  Split<Vec<R>> nextA = LoadSplit(src), nextB = mirrored(LoadSplit(src + back));
  // The last two blocks share the middle bin, and give it the same value.
  for (bool more = true; more; front += kBlock, back -= kBlock) {
    Split<Vec<R>> a = nextA, b = nextB;
    FoldBins<kDirection>(a, b, *w++, gains);
    more = front + kBlock < back;
    if (more) {  // Before the stores, which may reach into these blocks.
      nextA = LoadSplit(src + (front + kBlock));
      nextB = mirrored(LoadSplit(src + (back - kBlock)));
    }
    StoreInterleaved(dst + front, a);
    StoreInterleaved(dst + back, mirrored(b));
  }
}

}  // namespace vek
