// Arrays seen as pairs of neighbouring samples.
#pragma once

#include "simd/loops.h"

namespace vek::wavelet {

// Lets the loop drivers step through two samples for each element of a band.
template <class T>
struct Pair {
  T samples[2];
};

template <class T>
auto* AsPairs(T* samples) {
  using P = Pair<std::remove_const_t<T>>;
  return reinterpret_cast<std::conditional_t<std::is_const_v<T>, const P, P>*>(samples);
}

template <class V>
struct PairLanes {
  V first, second;
};

template <class T>
PairLanes<Vec<T>> LoadPairs(const Pair<T>* pairs) {
  const T* x = reinterpret_cast<const T*>(pairs);
  const Vec<T> low = Load(x), high = Load(x + kLanes<T>);
  return {Evens(low, high), Odds(low, high)};
}

// Four pairs, widened.
inline PairLanes<I32x4> LoadPairs(const Pair<short>* pairs) {
  const I16x8 x = Load(reinterpret_cast<const short*>(pairs));
  return {WidenEvens(x), WidenOdds(x)};
}

template <class T>
void StorePairs(Pair<T>* pairs, Vec<T> first, Vec<T> second) {
  T* x = reinterpret_cast<T*>(pairs);
  Store(x, InterleaveLow(first, second));
  Store(x + kLanes<T>, InterleaveHigh(first, second));
}

}  // namespace vek::wavelet
