// The arguments of a one-operand vector function, in place or from a source to a destination.
#pragma once

#include "core/report.h"

namespace vek {

template <class Src, class Dst = Src>
struct Unary {
  // Checks the length, then the pointers.
  bool RefusedAt(const Site& site) const {
    return site.Refuses(len <= 0, "len<=0") || site.RefusesNull({{src, nullSrc}, {dst, "dst==0"}});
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

}  // namespace vek
