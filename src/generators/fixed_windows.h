// The fixed-point values of the short 16-bit windows. Real and complex data get theirs from
// different recurrences, whose rounding errors are part of the results.
#pragma once

namespace vek {

// The first (n + 1) / 2 values of a window of n elements.
struct FixedWindow {
  static constexpr int kMaxLength = 1024;
  short values[kMaxLength / 2];
};

FixedWindow RealBartlettQ14(int n);
FixedWindow ComplexBartlettQ15(int n);
FixedWindow RealHannQ15(int n);
FixedWindow ComplexHannQ15(int n);
FixedWindow HammingQ15(int n, bool complex);

// 0.043 <= |alpha| <= 1.45. The first value is near 0, not always 0.
FixedWindow BlackmanQ14(int n, bool complex, double alpha);

}  // namespace vek
