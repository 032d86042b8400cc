/*
 * Tests error reporting from the status store up to the handlers that show a message.
 * ReportRecorder stands in for the handler where only the calls matter; Printed captures what a
 * real handler writes to stderr and checks that it returns the status. Cases that may end the
 * process run as death tests, with a pseudo-terminal supplying typed answers where a box asks a
 * question.
 */
#include "core/report.h"

#include "support/harness.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vek::test {
namespace {

TEST(Report, StoresFailuresButNotTraces) {
  ReportRecorder reports("file");
  reports.answer = 99;
  // The return value is the handler's answer, not the status.
  EXPECT_EQ(vekError(-4, "f", "why", "file", 3), 99);
  // Statuses -1 and -8 mark the callers on the way out. They reach the handler but must not
  // replace the -4 that names the cause.
  vekError(-1, "g", nullptr, "file", 4);
  vekError(-8, "h", "", "file", 5);
  EXPECT_EQ(vekGetErrStatus(), -4);
  vekError(3, "i", "", "file", 6);
  EXPECT_EQ(vekGetErrStatus(), 3);
  // Status 0 clears the stored value without calling the handler, hence the result 0 instead of 99
  // and no fifth entry below.
  EXPECT_EQ(vekError(0, "j", "", "file", 7), 0);
  EXPECT_EQ(vekGetErrStatus(), 0);
  reports.Expect({{-4, "f", "why", 3}, {-1, "g", nullptr, 4}, {-8, "h", "", 5}, {3, "i", "", 6}});
}

TEST(Report, InnerCallsTellsNewFailuresFromOldOnes) {
  vekSetErrStatus(-5);
  // An old -5 is no failure of the calls inside the scope, and it must survive the scope. A new -4
  // must outlive it in the same way.
  EXPECT_FALSE(InnerCalls().Failed());
  EXPECT_EQ(vekGetErrStatus(), -5);
  {
    const InnerCalls inner;
    vekSetErrStatus(-4);
    EXPECT_TRUE(inner.Failed());
  }
  EXPECT_EQ(vekGetErrStatus(), -4);
}

TEST(Report, StatusTextsAndVersion) {
  EXPECT_STREQ(vekErrorStr(0), "No Error");
  EXPECT_STREQ(vekErrorStr(-3), "Internal error (bad state)");
  EXPECT_STREQ(vekErrorStr(-14), "Bad vector length");
  // These include gaps between named codes and values outside them. INT32_MIN cannot be negated in
  // an int, so a lookup must not rely on that.
  for (const int unnamed : {1, -2, -9, -11, -15, -50, INT32_MIN}) {
    EXPECT_STREQ(vekErrorStr(unnamed), "Unknown error or status code");
  }
  const VekLibVersion* version = vekGetLibVersion();
  EXPECT_EQ(version, vekGetLibVersion());
  EXPECT_EQ(version->major * 100 + version->minor * 10 + version->build, 450);
  EXPECT_STREQ(version->name, "vekt7.dll");
  EXPECT_STREQ(version->version, "4.5 ");
  EXPECT_STREQ(version->callConv, "DLL");
}

// What a handler prints. It is expected to return the status.
std::string Printed(VekErrorHandler handler, VekErrMode mode, VekStatus status,
                    const char* function, const char* message, const char* file, int line) {
  vekSetErrMode(mode);
  testing::internal::CaptureStderr();
  const VekStatus result = handler(status, function, message, file, line);
  std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, status);
  // Lets the same expected texts serve where line ends are written as \r\n.
  std::erase(text, '\r');
  return text;
}

TEST(Handlers, StandardError) {
  EXPECT_EQ(Printed(vekStdErrReport, 1, -5, "f", "n<=0", "file", 12),
            "\nZAV Library Error: Bad argument \n\tin function [file:12]:f(): n<=0\n");
  EXPECT_EQ(Printed(vekStdErrReport, 7, -4, nullptr, nullptr, nullptr, 0),
            "\nZAV Library Error: Out of memory \n\tin function:<unknown>\n");
  // Trace statuses print a "called from" line without the error title, and for -8 the message
  // stands inside the parentheses as the arguments.
  EXPECT_EQ(Printed(vekStdErrReport, 1, -1, "f", "m", nullptr, 12),
            "\tcalled from [(null):12]:f(): m\n");
  EXPECT_EQ(Printed(vekStdErrReport, 1, -8, "f", "m", "file", -3),
            "\tcalled from [file:-3]:f(m)\n");
}

TEST(Handlers, QuietModes) {
  for (const auto& [handler, mode] : {std::pair{&vekStdErrReport, 2},
                                      {vekGuiBoxReport, 2},
                                      {vekGuiBoxReport, 7},
                                      {vekNulDevReport, 1},
                                      {vekNulDevReport, 7}}) {
    EXPECT_EQ(Printed(handler, mode, -5, "f", "m", "file", 1), "");
  }
}

#ifndef _WIN32

TEST(Handlers, UnattendedBoxPrintsAndGoesOn) {
  const std::string leaf = "\n\nErrMode=VEK_ErrorModeLeaf\n\nTerminate the application?\n";
  const std::string parent = "\n\nErrMode=VEK_ErrorModeParent\n\nContinue?\n";
  const std::string caption = "ZAV Library Error: Out of memory\n";
  // The caption names this stored status, not the one passed to the handler: the calls below pass
  // -5, -1 and -8, yet all show "Out of memory".
  vekSetErrStatus(-4);
  EXPECT_EQ(Printed(vekGuiBoxReport, 0, -5, nullptr, nullptr, nullptr, -3),
            caption + "in function [:0]:<unknown>():\n " + leaf);
  EXPECT_EQ(Printed(vekGuiBoxReport, 1, -1, "f", "m", "file", 2),
            caption + "called from [file:2]:f():\n m" + parent);
  EXPECT_EQ(Printed(vekGuiBoxReport, 1, -8, "f", "m", "file", 2),
            caption + "called from [file:2]:\n f(m)" + parent);

  // Overlong names and messages may be cut, but the closing question must still be printed whole.
  const std::string text(5000, 'x');
  EXPECT_TRUE(Printed(vekGuiBoxReport, 0, -1, text.c_str(), text.c_str(), text.c_str(), INT32_MAX)
                  .ends_with(leaf));
}

// Shows the box on a terminal at which `typed` is waiting. Exits with 0 if the handler returns.
void AnswerBox(VekErrMode mode, std::string_view typed) {
  // Bytes written to the keyboard side arrive as input on the terminal side, so the answer is
  // queued before the handler asks. unlockpt has to come before the terminal is opened.
  const int keyboard = posix_openpt(O_RDWR | O_NOCTTY);
  unlockpt(keyboard);
  const int terminal = open(ptsname(keyboard), O_RDWR | O_NOCTTY);
  if (terminal < 0 || write(keyboard, typed.data(), typed.size()) < 0) std::abort();
  // Replacing these descriptors is harmless to other tests only because EXPECT_EXIT runs this
  // function in a child process.
  dup2(terminal, STDIN_FILENO);
  dup2(terminal, STDERR_FILENO);
  vekSetErrMode(mode);
  vekGuiBoxReport(-5, "f", "m", "file", 1);
  std::_Exit(0);
}

TEST(HandlersDeathTest, BoxFollowsTheAnswer) {
  EXPECT_EXIT(AnswerBox(VEK_ErrModeLeaf, "yes\n"), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(AnswerBox(VEK_ErrModeLeaf, "n\n"), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(AnswerBox(VEK_ErrModeParent, "C\n"), testing::ExitedWithCode(1), "");
  EXPECT_EXIT(AnswerBox(VEK_ErrModeParent, "\n"), testing::ExitedWithCode(0), "");
}

// No mode is set here, so the test depends on leaf mode being in force at its start. The "^$"
// demands that the null handler end the process without printing anything.
TEST(HandlersDeathTest, LeafModeEndsTheProcess) {
  EXPECT_EXIT(vekStdErrReport(-5, "f", "m", "file", 1), testing::ExitedWithCode(1),
              "m\nZAV Library Error\nErrMode=VEK_ErrModeLeaf\nterminating the application$");
  EXPECT_EXIT(vekNulDevReport(-5, "f", "m", "file", 1), testing::ExitedWithCode(1), "^$");
}

#endif

}  // namespace
}  // namespace vek::test
