// What generic code knows about the element types.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>

namespace vek {

// Counts and positions inside arrays. Twice a caller's length still fits.
using Index = std::ptrdiff_t;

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

// An array of elements seen as kParts times as many scalars.
template <class T>
auto* Scalars(T* elements) {
  using S = std::conditional_t<std::is_const_v<T>, const Scalar<T>, Scalar<T>>;
  return reinterpret_cast<S*>(elements);
}

}  // namespace vek
