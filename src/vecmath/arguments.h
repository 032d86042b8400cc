// How the functions of this family check and read their arguments.
#pragma once

#include "core/report.h"
#include "core/scaling.h"

namespace vek {

// The length is checked first, then the pointers in the given order.
[[gnu::always_inline]] inline bool RefusesLenOrNull(const Site& site, int len,
                                                    std::initializer_list<Required> arrays) {
  return site.Refuses(len <= 0, "len<=0") || site.RefusesNull(arrays);
}

// The arguments of a one-operand vector function, in place or from a source to a destination.
template <class Src, class Dst = Src>
struct Unary {
  bool RefusedAt(const Site& site) const {
    return RefusesLenOrNull(site, len, {{src, nullSrc}, {dst, "dst==0"}});
  }

  const Src* src;
  Dst* dst;
  int len;
  const char* nullSrc = "src==0";
};

template <class Src, class Dst>
Unary(const Src*, Dst*, int) -> Unary<Src, Dst>;

template <class T>
Unary<T> UnaryInPlace(T* vec, int len) {
  return {vec, vec, len, "vec==0"};
}

// What a mode word without VEK_AUTO_SCALE asks for, read bit by bit.
inline Scaling ScalingByFlags(VekScaleMode scaleMode, const int* scaleFactor) {
  return {scaleMode & VEK_FIXED_SCALE ? FactorOrZero(scaleFactor) : 0,
          (scaleMode & VEK_SATURATE) != 0};
}

}  // namespace vek
