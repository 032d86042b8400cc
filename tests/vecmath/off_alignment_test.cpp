// The functions that take arrays off their elements' alignment, as a 32-bit caller's records can
// place them: the float and double reductions, the 16-bit extrema, some polar forms and the 16-bit
// exponential. Such arrays change no bit of a result.
#include <functional>

#include "support/harness.h"

namespace vek::test {
namespace {

// Every output of some calls, as doubles, which hold each float, short and index exactly.
using Outputs = std::vector<double>;

template <class T>
void Append(Outputs& outputs, T x) {
  if constexpr (Complex<T>) {
    outputs.insert(outputs.end(), {double{x.re}, double{x.im}});
  } else {
    outputs.push_back(static_cast<double>(x));
  }
}

template <class T>
void Append(Outputs& outputs, const Guarded<T>& array) {
  for (const T x : array.Values()) Append(outputs, x);
}

// A byte off for floats and shorts, 4 bytes for doubles.
template <class T>
constexpr int kOffset = std::same_as<Scalar<T>, double> ? 4 : 1;

// run(placement) makes its arrays at the placement and returns what its calls gave. Arrays off
// their elements' alignment, at either end of a page, must give what aligned ones give.
template <class T>
void CheckOffAlignment(const std::function<Outputs(Placement)>& run) {
  const Outputs aligned = run({});
  for (const bool atStart : {true, false}) {
    EXPECT_TRUE(Same(run({.atStart = atStart, .offset = kOffset<T>}), aligned))
        << kOffset<T> << " bytes off, at the " << (atStart ? "start" : "end") << " of a page";
  }
}

// ---- Reductions ----

// Around the registers, the sums' unrolling and a float block of 32768.
constexpr int kReductionLengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 40, 131, 32771};

// Whole numbers, whose sums are exact whichever elements the address sends to the double total;
// for real types also such numbers at or below zero, whose largest is a zero of either sign.
template <class T>
std::vector<std::vector<T>> ReductionSamples(int n) {
  std::vector<T> whole;
  for (const WCplx z : Noise<WCplx>(n, n, 100)) whole.push_back(FromExact<T>(ToExact(z)));
  if constexpr (Complex<T> || std::integral<T>) {
    return {whole};
  } else {
    std::vector<T> down = whole;
    for (T& x : down) x = -std::abs(x);
    down[n / 3] = 0;
    down[n / 2] = -0.0;
    return {whole, down};
  }
}

// results(vec, n) for each sample at each length.
template <class T, class Results>
void CheckReductions(Results results) {
  for (const int n : kReductionLengths) {
    for (const std::vector<T>& values : ReductionSamples<T>(n)) {
      CheckOffAlignment<T>([&](Placement at) { return results(Guarded(values, at), n); });
    }
  }
}

template <class T>
Outputs Extremes(const Guarded<T>& vec, int n, T (*max)(const T*, int), T (*min)(const T*, int),
                 T (*maxExt)(const T*, int, int*), T (*minExt)(const T*, int, int*)) {
  Outputs outputs;
  for (const auto plain : {max, min}) Append(outputs, plain(vec, n));
  for (const auto withIndex : {maxExt, minExt}) {
    int index = -1;
    Append(outputs, withIndex(vec, n, &index));
    Append(outputs, index);
    Append(outputs, withIndex(vec, n, nullptr));
  }
  return outputs;
}

template <std::floating_point T>
Outputs RealReductions(const Guarded<T>& vec, int n, T (*sum)(const T*, int),
                       T (*mean)(const T*, int), T (*stdDev)(const T*, int),
                       const Outputs& extremes) {
  Outputs outputs = extremes;
  Append(outputs, sum(vec, n));
  Append(outputs, mean(vec, n));
  if (n > 1) Append(outputs, stdDev(vec, n));
  return outputs;
}

template <class T>
Outputs ComplexReductions(const Guarded<T>& vec, int n,
                          std::initializer_list<VekStatus (*)(const T*, int, T*)> functions) {
  Outputs outputs;
  for (const auto function : functions) {
    T result = {};
    Append(outputs, function(vec, n, &result));
    Append(outputs, result);
  }
  return outputs;
}

TEST(OffAlignment, Reductions) {
  CheckReductions<float>([](const Guarded<float>& vec, int n) {
    return RealReductions(vec, n, veksSum, veksMean, veksStdDev,
                          Extremes(vec, n, veksMax, veksMin, veksMaxExt, veksMinExt));
  });
  CheckReductions<double>([](const Guarded<double>& vec, int n) {
    return RealReductions(vec, n, vekdSum, vekdMean, vekdStdDev,
                          Extremes(vec, n, vekdMax, vekdMin, vekdMaxExt, vekdMinExt));
  });
  CheckReductions<SCplx>([](const Guarded<SCplx>& vec, int n) {
    return ComplexReductions(vec, n, {vekcSum, vekcMean});
  });
  CheckReductions<DCplx>([](const Guarded<DCplx>& vec, int n) {
    return ComplexReductions(vec, n, {vekzSum, vekzMean});
  });
  CheckReductions<short>([](const Guarded<short>& vec, int n) {
    return Extremes(vec, n, vekwMax, vekwMin, vekwMaxExt, vekwMinExt);
  });
}

// ---- Elementwise ----

constexpr int kElementwiseLengths[] = {1, 2, 3, 4, 5, 8, 9, 17, 40};

TEST(OffAlignment, FloatPolarForms) {
  for (const int n : kElementwiseLengths) {
    const std::vector re = Noise<float>(n, 1), im = Noise<float>(n, 2);
    CheckOffAlignment<float>([&](Placement at) {
      const Guarded<float> a(re, at), b(im, at), mag(n, at), phase(n, at), c(n, at), d(n, at);
      const Guarded<SCplx> z(n, at);
      veksbrCartToPolar(a, b, mag, phase, n);
      veksbrPolarToCart(mag, phase, c, d, n);
      vekcbPolarToCart(mag, phase, z, n);
      Outputs outputs;
      for (const Guarded<float>* array : {&mag, &phase, &c, &d}) Append(outputs, *array);
      Append(outputs, z);
      return outputs;
    });
  }
}

TEST(OffAlignment, DoublePolarForms) {
  for (const int n : kElementwiseLengths) {
    const std::vector values = Noise<DCplx>(n, 1);
    const std::vector re = Noise<double>(n, 2), im = Noise<double>(n, 3);
    CheckOffAlignment<double>([&](Placement at) {
      const Guarded<DCplx> src(values, at), z(n, at);
      const Guarded<double> a(re, at), b(im, at), c(n, at), d(n, at);
      const Guarded<double> mag(n, at), phase(n, at), splitMag(n, at), splitPhase(n, at);
      vekzbCartToPolar(src, mag, phase, n);
      vekdbrCartToPolar(a, b, splitMag, splitPhase, n);
      vekdbrPhase(a, b, c, n);
      Outputs outputs;
      for (const Guarded<double>* array : {&mag, &phase, &splitMag, &splitPhase, &c}) {
        Append(outputs, *array);
      }
      vekzbPolarToCart(mag, phase, z, n);
      vekdbrPolarToCart(splitMag, splitPhase, c, d, n);
      for (const Guarded<double>* array : {&c, &d}) Append(outputs, *array);
      Append(outputs, z);
      return outputs;
    });
  }
}

TEST(OffAlignment, ShortPhaseAndExponential) {
  for (const int n : kElementwiseLengths) {
    const std::vector re = Noise<short>(n, 1), im = Noise<short>(n, 2);
    const std::vector x = Noise<short>(n, 3, 40);
    CheckOffAlignment<short>([&](Placement at) {
      const Guarded<short> a(re, at), b(im, at), phase(n, at), src(x, at);
      vekwbrPhase(a, b, phase, n);
      Outputs outputs;
      Append(outputs, phase);
      for (const VekScaleMode mode : {VEK_WRAP, VEK_SATURATE, VEK_FIXED_SCALE, VEK_AUTO_SCALE}) {
        const Guarded<short> dst(n, at);
        int factor = 20;
        vekwbExp2(src, dst, n, mode, &factor);
        Append(outputs, dst);
        Append(outputs, factor);
      }
      return outputs;
    });
  }
}

}  // namespace
}  // namespace vek::test
