// One iteration of a floating-point LMS filter, for tap type T and sample type S. Errors and
// outputs have the type of the taps. Every product is formed in double.
//
// The output is one running sum in the order of the taps, and so bound by the latency of its
// additions. Each tap is updated just before its term, which hides the cost of the update.
#pragma once

#include <algorithm>

#include "core/complex.h"
#include "fir/delay_line.h"
#include "simd/complex_vec.h"
#include "vek/lms.h"

namespace vek::lms {

template <class T>
using Wide = decltype(InPrecision<double>(T{}));

// The inputs of one iteration, and the number of the one at which the output is taken.
struct Pace {
  int inputs = 1;
  int phase = 0;
};

inline Pace BlockPace(const LmsTapState& tapState) {
  return {tapState.downFactor, tapState.downPhase};
}

// If it applies, tap = keep * tap + mu * conj(the input that made the error).
template <class T>
struct Update {
  Update(const LmsTapState& tapState, Wide<T> err, bool applies = true)
      : keep(1.0 - tapState.leak), mu(double{tapState.step.value} * err), applies(applies) {}

  double keep;
  Wide<T> mu;
  bool applies;
};

// Updates n taps from the inputs `earlier`, and adds their products with x to the sum.
template <std::floating_point T>
[[gnu::always_inline]] inline double Sweep(T* taps, Update<T> u, const T* earlier, const T* x,
                                           Index n, double sum) {
  Index i = 0;
  for (; i + 2 <= n; i += 2) {
    F64x2 pair = LoadAsDoubles(taps + i);
    if (u.applies) {
      pair = u.keep * pair + u.mu * LoadAsDoubles(earlier + i);
      StoreFromDoubles(taps + i, pair);
      pair = RoundedTo<T>(pair);
    }
    const F64x2 terms = pair * LoadAsDoubles(x + i);
    sum = sum + terms[0] + terms[1];
  }
  if (i == n) return sum;
  if (u.applies) taps[i] = static_cast<T>(u.keep * taps[i] + u.mu * earlier[i]);
  return sum + double{taps[i]} * x[i];
}

// z * x, or z * conj(x), for a real or a complex sample.
template <bool kConjugate, class S>
F64x2 TimesSample(F64x2 z, const S& x) {
  if constexpr (Complex<S>) {
    const F64x2 parts = LoadAsDoubles(Scalars(&x));
    return MulComplex(kConjugate ? Conj(parts) : parts, z);
  } else {
    return z * double{x};
  }
}

// A complex sum is rounded to the type of the taps after every term.
template <Complex T, class S>
[[gnu::always_inline]] inline DCplx Sweep(T* taps, Update<T> u, const S* earlier, const S* x,
                                          Index n, DCplx start) {
  F64x2 sum = Splat(start);
  for (Index i = 0; i < n; ++i) {
    F64x2 tap = LoadAsDoubles(Scalars(taps + i));
    if (u.applies) {
      tap = u.keep * tap + TimesSample<true>(Splat(u.mu), earlier[i]);
      StoreFromDoubles(Scalars(taps + i), tap);
      tap = RoundedTo<Scalar<T>>(tap);
    }
    sum = RoundedTo<Scalar<T>>(sum + TimesSample<false>(tap, x[i]));
  }
  return {sum[0], sum[1]};
}

// The inputs enter the line last, because the update needs the samples that they push out. Until
// then the first taps meet src, and the others the line.
template <class T, class S>
[[gnu::always_inline]] inline T Iterate(const LmsTapState& tapState, const LmsDlyState& dlyState,
                                        Pace pace, const S* src, Update<T> update) {
  T* taps = static_cast<T*>(tapState.taps);
  S* line = static_cast<S*>(dlyState.dlyl);
  const S* earlier = line + (pace.inputs - 1 - pace.phase) + tapState.errDly;
  const Index fresh = std::min(pace.phase + 1, tapState.tapsLen);
  Wide<T> sum = {};
  for (Index i = 0; i < fresh; ++i) {
    sum = Sweep(taps + i, update, earlier + i, src + (pace.phase - i), 1, sum);
  }
  sum = Sweep(taps + fresh, update, earlier + fresh, line, tapState.tapsLen - fresh, sum);
  PushNewestFirst(line, dlyState.dlyLen, src, pace.inputs);
  return InPrecision<Scalar<T>>(sum);
}

}  // namespace vek::lms
