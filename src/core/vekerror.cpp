// The thread's status, the report handlers and the version record.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/context.h"
#include "platform/platform.h"

namespace vek {
namespace {

// Keeps a status, an error mode and a report handler in the thread's context, and provides the
// handlers to choose from. vekError records the status and passes the failure to the current
// handler, whose return value goes back to the caller. The handlers read the mode to decide
// whether to report, and whether to end the process. The rest is access to the context, the texts
// for status codes and the version record.
constexpr VekLibVersion kVersion = {
    4, 5, 0, "vekt7.dll", "4.5 ", "[4.5.2.82, 09/06/00]", "Sep  7 2000", "DLL"};

// Such a report follows up a failure and is none itself.
bool IsTrace(VekStatus status) {
  return status == VEK_STATUS_BACKTRACE || status == VEK_STATUS_AUTOTRACE;
}

const char* OrElse(const char* text, const char* fallback) { return text ? text : fallback; }

// The precisions cut long texts, so that the closing question always fits kBoxTextSize.
constexpr int kBoxTextSize = 1024;

// The formats must take the same five arguments in the same order: file, line, function, message,
// question. The caller's texts fill at most 260 + 128 + 512 = 900 characters, which leaves 124
// bytes for the fixed words, the line number, the question and the terminator.
const char* BoxFormat(VekStatus status) {
  switch (status) {
    case VEK_STATUS_BACKTRACE:
      return "called from [%.260s:%d]:%.128s():\n %.512s%s";
    case VEK_STATUS_AUTOTRACE:
      return "called from [%.260s:%d]:\n %.128s(%.512s)%s";
    default:
      return "in function [%.260s:%d]:%.128s():\n %.512s%s";
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

VekStatus VEK_CALL vekGetErrStatus() { return CurrentThreadContext().status; }

void VEK_CALL vekSetErrStatus(VekStatus status) { CurrentThreadContext().status = status; }

VekErrMode VEK_CALL vekGetErrMode() { return CurrentThreadContext().mode; }

void VEK_CALL vekSetErrMode(VekErrMode mode) { CurrentThreadContext().mode = mode; }

// Returns the previous handler, so that a caller can put it back later. Null selects
// vekGuiBoxReport, so the handler set here can be called without a test.
VekErrorHandler VEK_CALL vekRedirectError(VekErrorHandler handler) {
  return std::exchange(CurrentThreadContext().handler, handler ? handler : vekGuiBoxReport);
}

VekStatus VEK_CALL vekError(VekStatus status, const char* funcName, const char* message,
                            const char* fileName, int line) {
  ThreadContext& context = CurrentThreadContext();
  // A trace leaves the status alone: after VEK_STATUS_BAD_ARGUMENT and then VEK_STATUS_BACKTRACE,
  // vekGetErrStatus still gives the bad argument. VEK_STATUS_NO_ERROR is stored too, which clears
  // an earlier failure, but reaches no handler.
  if (!IsTrace(status)) context.status = status;
  if (status == VEK_STATUS_NO_ERROR) return status;
  return context.handler(status, funcName, message, fileName, line);
}

const char* VEK_CALL vekErrorStr(VekStatus status) {
  switch (status) {
    case VEK_STATUS_NO_ERROR:
      return "No Error";
    case VEK_STATUS_BACKTRACE:
      return "Backtrace";
    case VEK_STATUS_INTERNAL_ERROR:
      return "Internal error (bad state)";
    case VEK_STATUS_OUT_OF_MEMORY:
      return "Out of memory";
    case VEK_STATUS_BAD_ARGUMENT:
      return "Bad argument";
    case VEK_STATUS_UNSUPPORTED:
      return "Unsupported function";
    case VEK_STATUS_NO_CONVERGENCE:
      return "Iteration convergence failed";
    case VEK_STATUS_AUTOTRACE:
      return "Autotrace call";
    case VEK_STATUS_NULL_POINTER:
      return "Null pointer";
    case VEK_STATUS_BAD_POINTER:
      return "Bad pointer";
    case VEK_STATUS_BAD_STRUCTURE:
      return "Bad data structure";
    case VEK_STATUS_BAD_LENGTH:
      return "Bad vector length";
    default:
      return "Unknown error or status code";
  }
}

VekStatus VEK_CALL vekGuiBoxReport(VekStatus status, const char* funcName, const char* message,
                                   const char* fileName, int line) {
  using platform::Answer, platform::Buttons;
  const VekErrMode mode = vekGetErrMode();
  if (mode != VEK_ErrModeLeaf && mode != VEK_ErrModeParent) return status;
  const bool leaf = mode == VEK_ErrModeLeaf;

  char text[kBoxTextSize];
  std::snprintf(text, sizeof text, BoxFormat(status), OrElse(fileName, ""), std::max(line, 0),
                OrElse(funcName, "<unknown>"), OrElse(message, ""),
                leaf ? "\n\nErrMode=VEK_ErrorModeLeaf\n\nTerminate the application?"
                     : "\n\nErrMode=VEK_ErrorModeParent\n\nContinue?");
  char caption[100];
  // The caption uses the stored status and not the parameter, so the box for a trace still names
  // the failure that it follows.
  std::snprintf(caption, sizeof caption, "ZAV Library Error: %s", vekErrorStr(vekGetErrStatus()));

  const Answer answer = platform::Ask(caption, text, leaf ? Buttons::kYesNo : Buttons::kOkCancel);
  // The two questions are opposite: leaf mode asks whether to terminate, so yes ends the process,
  // while parent mode asks whether to continue, so the refusal does.
  if (answer == (leaf ? Answer::kAffirmative : Answer::kNegative)) {
    platform::FatalExit("ZAV Library:\nterminating the application");
  }
  return status;
}

VekStatus VEK_CALL vekStdErrReport(VekStatus status, const char* funcName, const char* message,
                                   const char* fileName, int line) {
  const VekErrMode mode = vekGetErrMode();
  if (mode == VEK_ErrModeSilent) return status;

  if (IsTrace(status)) {
    std::fputs("\tcalled from", stderr);
  } else {
    std::fprintf(stderr, "\nZAV Library Error: %s \n\tin function", vekErrorStr(status));
  }
  if (line > 0 || fileName) std::fprintf(stderr, " [%s:%d]", OrElse(fileName, "(null)"), line);
  std::fprintf(stderr, ":%s", OrElse(funcName, "<unknown>"));
  // An autotrace shows the message as the argument list, f(x), where the others print f(): x.
  if (message) std::fprintf(stderr, status == VEK_STATUS_AUTOTRACE ? "(%s)" : "(): %s", message);
  std::fputs("\n", stderr);
  std::fflush(stderr);

  // The report has been flushed by now, and only leaf mode ends the process. Other modes return,
  // so that callers can add their trace lines.
  if (mode == VEK_ErrModeLeaf) {
    std::fputs("ZAV Library Error\nErrMode=VEK_ErrModeLeaf\nterminating the application", stderr);
    std::fflush(stderr);
    std::exit(1);
  }
  return status;
}

// Prints nothing, yet leaf mode still ends the process.
VekStatus VEK_CALL vekNulDevReport(VekStatus status, const char*, const char*, const char*, int) {
  if (vekGetErrMode() == VEK_ErrModeLeaf) std::exit(1);
  return status;
}

const VekLibVersion* VEK_CALL vekGetLibVersion() { return &kVersion; }
