// The three forms of a two-operand vector function, with their checks:
//   1: dst[i] = dst[i] op val      2: dst[i] = dst[i] op src[i]      3: dst[i] = srcA[i] op srcB[i]
// An operation is an object called as operation(site, a, b, dst, n), where b is an array or a
// Repeat. Its kMessages name the operands.
#pragma once

#include "core/report.h"
#include "simd/loops.h"

namespace vek {

// The checks of the vector arithmetic: the length, then the pointers in argument order.
[[gnu::always_inline]] inline bool RefusesVectors(const Site& site, int n,
                                                  std::initializer_list<Required> arrays) {
  return site.Refuses(n <= 0, "n<=0") || site.RefusesNull(arrays);
}

struct NullMessages {
  const char* src = "src==0";
  const char* srcA = "srcA==0";
  const char* srcB = "srcB==0";
};

// The subtrahend is called val in every form.
inline constexpr NullMessages kSubtractionMessages = {"val==0", "src==0", "val==0"};

// The operation that applies Op to each pair of registers.
template <class Op>
struct Lanewise {
  static constexpr NullMessages kMessages = {};

  template <class T, class B>
  void operator()(const Site&, const T* a, B b, T* dst, int n) const {
    Map(dst, n, Op{}, a, b);
  }
};

template <class T, class Operation>
void Form1(const Site& site, T val, T* dst, int n, Operation operation) {
  if (RefusesVectors(site, n, {{dst, "dst==0"}})) return;
  operation(site, dst, Repeat(val), dst, n);
}

template <class T, class Operation>
void Form2(const Site& site, const T* src, T* dst, int n, Operation operation) {
  if (RefusesVectors(site, n, {{src, Operation::kMessages.src}, {dst, "dst==0"}})) return;
  operation(site, dst, src, dst, n);
}

template <class T, class Operation>
void Form3(const Site& site, const T* srcA, const T* srcB, T* dst, int n, Operation operation) {
  constexpr NullMessages kNull = Operation::kMessages;
  if (RefusesVectors(site, n, {{srcA, kNull.srcA}, {srcB, kNull.srcB}, {dst, "dst==0"}})) return;
  operation(site, srcA, srcB, dst, n);
}

}  // namespace vek
