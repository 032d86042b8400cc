// Arithmetic on single SCplx and DCplx values, by the plain formulas in the operands' precision.
#pragma once

#include "simd/element.h"
#include "vek/types.h"

namespace vek {

template <class T>
concept FloatComplex = Complex<T> && std::floating_point<Scalar<T>>;

// The complex type with parts of type R.
template <std::floating_point R>
using Cplx = std::conditional_t<std::same_as<R, float>, SCplx, DCplx>;

// A real or complex value with parts of type R.
template <std::floating_point R, class T>
constexpr auto InPrecision(T x) {
  if constexpr (Complex<T>) {
    return Cplx<R>{static_cast<R>(x.re), static_cast<R>(x.im)};
  } else {
    return static_cast<R>(x);
  }
}

template <class T>
constexpr bool IsZero(T x) {
  if constexpr (Complex<T>) {
    return x.re == 0 && x.im == 0;
  } else {
    return x == 0;
  }
}

// The negation of a 16-bit part wraps.
template <Complex T>
constexpr T Conj(T z) {
  return {z.re, static_cast<Scalar<T>>(-z.im)};
}

// These two also serve registers of split parts.
template <Complex T>
constexpr auto SquaredMagnitude(T z) {
  return z.re * z.re + z.im * z.im;
}

// a * conj(b).
template <Complex T>
constexpr T MulConj(T a, T b) {
  return {a.re * b.re + a.im * b.im, a.im * b.re - a.re * b.im};
}

}  // namespace vek

// The operators stand beside their operands' types, where every template finds them.

template <vek::FloatComplex T>
constexpr T operator+(T a, T b) {
  return {a.re + b.re, a.im + b.im};
}

template <vek::FloatComplex T>
constexpr T operator-(T a, T b) {
  return {a.re - b.re, a.im - b.im};
}

template <vek::FloatComplex T>
constexpr T operator-(T z) {
  return {-z.re, -z.im};
}

template <vek::FloatComplex T>
constexpr T operator*(T a, T b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

template <vek::FloatComplex T, std::same_as<vek::Scalar<T>> R>
constexpr T operator*(T z, R r) {
  return {z.re * r, z.im * r};
}

template <vek::FloatComplex T, std::same_as<vek::Scalar<T>> R>
constexpr T operator*(R r, T z) {
  return z * r;
}

template <vek::FloatComplex T, std::same_as<vek::Scalar<T>> R>
constexpr T operator/(T z, R r) {
  return {z.re / r, z.im / r};
}

template <vek::FloatComplex T>
constexpr T& operator+=(T& a, T b) {
  return a = a + b;
}

template <vek::FloatComplex T>
constexpr T& operator-=(T& a, T b) {
  return a = a - b;
}
