// What generic code knows about the element types.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace vek {

// Counts and positions inside arrays. Twice a caller's length still fits.
using Index = std::ptrdiff_t;

// a / b rounded up, for a >= 0 and b > 0.
template <std::signed_integral A, std::signed_integral B>
constexpr auto DivideUp(A a, B b) {
  return a / b + (a % b != 0);
}

// That times b: the least multiple of b from a on.
constexpr std::int64_t RoundedUp(std::int64_t a, std::int64_t b) { return DivideUp(a, b) * b; }

template <class T>
concept Complex = requires(T z) {
  z.re;
  z.im;
};

template <class T>
struct ScalarOf {
  using Type = T;
};

template <Complex T>
struct ScalarOf<T> {
  using Type = decltype(T::re);
};

// The type of one part of an element: float for both float and SCplx.
template <class T>
using Scalar = typename ScalarOf<std::remove_cv_t<T>>::Type;

template <class T>
inline constexpr int kParts = Complex<T> ? 2 : 1;

// The type of the product of an A and a B of one precision.
template <class A, class B>
using ProductOf = std::conditional_t<Complex<A>, A, B>;

// An array of elements seen as kParts times as many scalars.
template <class T>
auto* Scalars(T* elements) {
  using S = std::conditional_t<std::is_const_v<T>, const Scalar<T>, Scalar<T>>;
  return reinterpret_cast<S*>(elements);
}

// From the bits of a float or a double to an integer in the same order, and back. -0 lies below +0,
// and a NaN beyond the infinity of its sign.
template <std::signed_integral Bits>
constexpr Bits FlipNegative(Bits bits) {
  return bits < 0 ? bits ^ std::numeric_limits<Bits>::max() : bits;
}

}  // namespace vek
