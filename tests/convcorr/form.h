// Lets one test serve every type variant of a convolution or a correlation.
#pragma once

#include <string>

#include "simd/vec.h"
#include "support/harness.h"

namespace vek::test {

using Signal = std::vector<Exact>;

inline Exact InFloat(Exact z) { return {RoundedTo<float>(z.real()), RoundedTo<float>(z.imag())}; }

template <class T>
Signal NoiseSignal(int n, unsigned seed) {
  return ToExacts(Noise<T>(n, seed));
}

template <class T>
std::vector<T> Elements(const Signal& values) {
  std::vector<T> elements(values.size());
  std::ranges::transform(values, elements.begin(), FromExact<T>);
  return elements;
}

// What a call wrote: nothing if it did not touch the array.
template <class T>
Signal Written(const Guarded<T>& dst) {
  return dst.Untouched() ? Signal() : ToExacts(dst);
}

inline int Length(const auto& array) { return static_cast<int>(array.size()); }

// What tests need to know about a function of two operands.
struct OperandTypes {
  template <class A, class B>
  OperandTypes(const char* name, const A*, const B*)
      : name(name),
        single(std::same_as<Scalar<A>, float>),
        complexA(Complex<A>),
        complexB(Complex<B>),
        noiseA(NoiseSignal<A>),
        noiseB(NoiseSignal<B>) {}

  Signal First(int n) const { return noiseA(n, 1); }
  Signal Second(int n) const { return noiseB(n, 2); }

  // The error allowed in a sum of so many products of noise.
  double Tolerance(int terms) const { return (single ? 2e-6 : 6e-15) * std::sqrt(terms); }

  std::string name;
  bool single, complexA, complexB;
  Signal (*noiseA)(int, unsigned), (*noiseB)(int, unsigned);
};

}  // namespace vek::test
