// The rounding mode of floating-point arithmetic and of RoundToInt.
#pragma once

#include <xmmintrin.h>

namespace vek {

enum class Rounding : unsigned {
  kNearest = _MM_ROUND_NEAREST,
  kDown = _MM_ROUND_DOWN,
  kUp = _MM_ROUND_UP,
  kTowardZero = _MM_ROUND_TOWARD_ZERO,
};

inline Rounding CurrentRounding() { return static_cast<Rounding>(_MM_GET_ROUNDING_MODE()); }

// Sets the mode and masks all exceptions for a scope. The caller's control register comes back bit
// for bit, its exception flags included. The compiler moves arithmetic across the change as it
// likes, so the work belongs in a function that is not inlined.
class RoundingScope {
 public:
  explicit RoundingScope(Rounding mode) : saved_(_mm_getcsr()) {
    const unsigned wanted =
        (saved_ & ~_MM_ROUND_MASK) | _MM_MASK_MASK | static_cast<unsigned>(mode);
    if (wanted != saved_) _mm_setcsr(wanted);
  }
  RoundingScope(const RoundingScope&) = delete;
  ~RoundingScope() { _mm_setcsr(saved_); }

 private:
  unsigned saved_;
};

}  // namespace vek
