// Catches the library's reports and holds them against what a test expects.
#pragma once

#include <vek.h>

#include <optional>
#include <string>
#include <vector>

namespace vek::test {

inline constexpr int kAnyLine = 0;  // Any positive line.

// A report as expected. A null message expects a null one; a null file, the recorder's.
struct Report {
  VekStatus status;
  const char* function;
  const char* message;
  int line = kAnyLine;
  const char* file = nullptr;
};

// The place in a test that a mismatch is blamed on.
struct Here {
  Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) : file(file), line(line) {}
  const char* file;
  int line;
};

// The calling thread's handler for a scope. Reports that are left over in the end fail the test.
class ReportRecorder {
 public:
  // `file` is the source-file name that the reports are expected to carry.
  explicit ReportRecorder(const char* file = "");
  ReportRecorder(const ReportRecorder&) = delete;
  ~ReportRecorder();

  // Expects exactly these reports since the last check. Like Discard, it then clears the status.
  void Expect(const std::vector<Report>& expected, Here here = {});

  // Expects one report, under the name that `call` starts with.
  void ExpectFrom(Here here, const char* call, VekStatus status, const char* message,
                  int line = kAnyLine);

  // Forgets the reports so far, and returns their statuses.
  std::vector<VekStatus> Discard();

  // What the handler returns in place of the status.
  std::optional<VekStatus> answer;

 private:
  struct Recorded {
    VekStatus status;
    std::string function, message, file;
    int line;
  };

  static VekStatus VEK_CALL Record(VekStatus status, const char* function, const char* message,
                                   const char* file, int line);

  const char* file_;
  std::vector<Recorded> recorded_;
  ReportRecorder* outer_;
  VekErrorHandler outerHandler_;
};

// The handler while there is no recorder.
VekStatus VEK_CALL FailOnReport(VekStatus status, const char* function, const char* message,
                                const char* file, int line);

}  // namespace vek::test

// Makes the call and expects one bad-argument report under its name: (reports, call, message[,
// line]).
#define EXPECT_REFUSED(reports, call, ...) \
  ((void)(call), (reports).ExpectFrom({}, #call, VEK_STATUS_BAD_ARGUMENT, __VA_ARGS__))

// The same for a call that also returns `result`.
#define EXPECT_REFUSED_WITH(result, reports, call, ...)                    \
  do {                                                                     \
    EXPECT_EQ(call, result);                                               \
    (reports).ExpectFrom({}, #call, VEK_STATUS_BAD_ARGUMENT, __VA_ARGS__); \
  } while (false)
