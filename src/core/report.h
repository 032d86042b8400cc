// How the library's own functions report failures.
#pragma once

#include <initializer_list>

#include "vek/core.h"

namespace vek {

// A pointer argument that must not be null, and the message if it is.
struct Required {
  const void* pointer;
  const char* message;
};

// Where a report comes from. The defaults pick up the export that builds the Site. The file names,
// and the lines where they are spelt out, are fixed: callers' logs and handlers know them.
class Site {
 public:
  explicit constexpr Site(const char* file, int line = __builtin_LINE(),
                          const char* function = __builtin_FUNCTION())
      : file_(file), line_(line), function_(function) {}

  // The same function, reporting at another line.
  constexpr Site At(int line) const { return Site(file_, line, function_); }
  constexpr Site Below(int lines) const { return At(line_ + lines); }

  // Returns what the handler returns.
  VekStatus Report(VekStatus status, const char* message) const {
    return vekError(status, function_, message, file_, line_);
  }

  // Reports `status` if `failed`, and returns `failed`.
  bool Refuses(bool failed, const char* message, VekStatus status = VEK_STATUS_BAD_ARGUMENT) const {
    if (failed) [[unlikely]] {
      Report(status, message);
    }
    return failed;
  }

  // Reports the first null pointer as a bad argument, and returns whether there is one.
  [[gnu::always_inline]] bool RefusesNull(std::initializer_list<Required> arguments) const {
#pragma GCC unroll 8
    for (const Required& argument : arguments) {
      if (Refuses(!argument.pointer, argument.message)) return true;
    }
    return false;
  }

  // Reports a Backtrace if the thread's status is negative, whichever call left it so, and returns
  // whether it is.
  bool Backtraces(const char* message = nullptr) const {
    return Refuses(vekGetErrStatus() < 0, message, VEK_STATUS_BACKTRACE);
  }

 private:
  const char* file_;
  int line_;
  const char* function_;
};

// The sites of a function's checks by number: one line for all, or lines a fixed distance apart.
class Checks {
 public:
  constexpr Checks(const Site& first, int lineStep = 0) : first_(first), lineStep_(lineStep) {}
  constexpr Checks(const char* file, int firstLine, int lineStep = 0,
                   const char* function = __builtin_FUNCTION())
      : Checks(Site(file, firstLine, function), lineStep) {}

  constexpr Site operator[](int check) const { return first_.Below(check * lineStep_); }

 private:
  Site first_;
  int lineStep_;
};

// The usual check of a scale mode. Other words with the automatic bit pass.
inline bool RefusesNullFactor(const Site& site, VekScaleMode scaleMode, const int* scaleFactor) {
  return site.Refuses(scaleMode == VEK_AUTO_SCALE && !scaleFactor, "Null scale factor pointer");
}

// Sets the status of earlier calls aside for a scope, so that a negative status means that one of
// this call's own inner calls failed. If none did, the earlier status is put back.
class InnerCalls {
 public:
  InnerCalls() : earlier_(vekGetErrStatus()) { vekSetErrStatus(VEK_STATUS_NO_ERROR); }
  InnerCalls(const InnerCalls&) = delete;
  ~InnerCalls() {
    if (!Failed()) vekSetErrStatus(earlier_);
  }

  bool Failed() const { return vekGetErrStatus() < 0; }

 private:
  VekStatus earlier_;
};

}  // namespace vek
