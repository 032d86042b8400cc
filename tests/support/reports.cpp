/*
 * Turns the library's error reports into test failures, or records them for comparison. Recorders
 * nest per thread: each one saves the previous recorder and handler and puts them back when
 * destroyed, so they must end in reverse order on the thread that made them. Expected and recorded
 * reports are rendered by the same function and compared as text.
 */
#include "support/reports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace vek::test {
namespace {

// The innermost recorder. The handler is a plain function without a context argument, so it finds
// its recorder here.
thread_local ReportRecorder* current = nullptr;

// A std::string cannot be built from null; the marker also lets an expected null match a reported
// one.
std::string Text(const char* text) { return text ? text : "<null>"; }

std::string Describe(VekStatus status, const std::string& function, const std::string& message,
                     const std::string& file, int line) {
  return "  " + std::to_string(status) + " [" + file + ":" +
         (line == kAnyLine ? "any" : std::to_string(line)) + "] " + function + ": \"" + message +
         "\"\n";
}

}  // namespace

VekStatus VEK_CALL FailOnReport(VekStatus status, const char* function, const char* message,
                                const char* file, int line) {
  ADD_FAILURE() << "unexpected report\n"
                << Describe(status, Text(function), Text(message), Text(file), line);
  return status;
}

ReportRecorder::ReportRecorder(const char* file)
    : file_(file), outer_(std::exchange(current, this)), outerHandler_(vekRedirectError(Record)) {}

ReportRecorder::~ReportRecorder() {
  // Skipped when nothing is left, since Expect() would also clear the library's status.
  if (!recorded_.empty()) Expect({});
  vekRedirectError(outerHandler_);
  current = outer_;
}

VekStatus VEK_CALL ReportRecorder::Record(VekStatus status, const char* function,
                                          const char* message, const char* file, int line) {
  // The text is copied, so it need not outlive the call. A line of 0 or less becomes -1, as 0
  // would read as kAnyLine.
  current->recorded_.push_back(
      {status, Text(function), Text(message), Text(file), line > 0 ? line : -1});
  return current->answer.value_or(status);
}

void ReportRecorder::Expect(const std::vector<Report>& expected, Here here) {
  std::string wanted, made;
  for (const Report& r : expected) {
    wanted += Describe(r.status, r.function, Text(r.message), r.file ? r.file : file_, r.line);
  }
  for (std::size_t i = 0; i < recorded_.size(); ++i) {
    const Recorded& r = recorded_[i];
    const bool anyLine = i < expected.size() && expected[i].line == kAnyLine && r.line > 0;
    made += Describe(r.status, r.function, r.message, r.file, anyLine ? kAnyLine : r.line);
  }
  if (made != wanted) {
    ADD_FAILURE_AT(here.file, here.line) << "expected the reports\n"
                                         << wanted << "but got\n"
                                         << made;
  }
  Discard();
}

void ReportRecorder::ExpectFrom(Here here, const char* call, VekStatus status, const char* message,
                                int line) {
  // Keeps what precedes the first parenthesis: "vekSetErrMode(mode)" gives "vekSetErrMode".
  const std::string function(call, std::strcspn(call, "("));
  Expect({{status, function.c_str(), message, line}}, here);
}

std::vector<VekStatus> ReportRecorder::Discard() {
  std::vector<VekStatus> statuses;
  for (const Recorded& r : std::exchange(recorded_, {})) statuses.push_back(r.status);
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  return statuses;
}

}  // namespace vek::test
