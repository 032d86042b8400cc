// The argument checks of one call to a generator or a window.
#pragma once

#include "core/report.h"

namespace vek {

// Checks whose report lines are evenly spaced: each reports `lineStep` lines after the one before.
class Checks {
 public:
  constexpr Checks(const char* file, int firstLine, int lineStep = 0,
                   const char* function = __builtin_FUNCTION())
      : file_(file), function_(function), line_(firstLine), lineStep_(lineStep) {}

  bool Refuses(bool failed, const char* message) {
    const Site site(file_, line_, function_);
    line_ += lineStep_;
    return site.Refuses(failed, message);
  }

 private:
  const char* file_;
  const char* function_;
  int line_;
  int lineStep_;
};

}  // namespace vek
