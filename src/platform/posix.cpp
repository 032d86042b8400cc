#include <pthread.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace vek::platform {
namespace {

thread_local void* slot = nullptr;

// Mirrors the slot only to have its destructor run when a thread ends. The destructor runs again
// if a later one refills the slot, and the library is linked so that its code is never unmapped.
pthread_key_t threadExitKey;

void OnThreadExit(void*) { LibraryEntry(Notification::kThreadDetach); }

[[gnu::constructor]] void OnLoad() {
  if (!LibraryEntry(Notification::kProcessAttach)) FatalExit("vek: cannot set up thread storage");
}

[[gnu::destructor]] void OnProcessExit() { LibraryEntry(Notification::kProcessDetach); }

// The first character of the next line of standard input, in lower case.
int ReadInitial() {
  const int initial = std::getchar();
  for (int c = initial; c != '\n' && c != EOF;) c = std::getchar();
  return std::tolower(initial);
}

}  // namespace

bool OpenThreadSlot() { return pthread_key_create(&threadExitKey, OnThreadExit) == 0; }

// Other threads keep running while the process exits, so the key has to stay.
void CloseThreadSlot() {}

void* GetThreadSlot() { return slot; }

void SetThreadSlot(void* value) {
  slot = value;
  pthread_setspecific(threadExitKey, value);
}

void* AllocateZeroed(std::size_t bytes) { return std::calloc(1, bytes); }

void Release(void* block) { std::free(block); }

Answer Ask(const char* caption, const char* message, Buttons buttons) {
  std::fprintf(stderr, "%s\n%s\n", caption, message);
  // A background job that read from its terminal would be stopped.
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  const bool inBackground = foreground > 0 && foreground != getpgrp();
  if (!isatty(STDIN_FILENO) || !isatty(STDERR_FILENO) || inBackground) return Answer::kNone;

  const bool yesNo = buttons == Buttons::kYesNo;
  std::fputs(yesNo ? "[y]es or [n]o: " : "[o]k or [c]ancel: ", stderr);
  const int initial = ReadInitial();
  if (initial == (yesNo ? 'y' : 'o')) return Answer::kAffirmative;
  if (initial == (yesNo ? 'n' : 'c')) return Answer::kNegative;
  return Answer::kNone;
}

void FatalExit(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::fflush(stdout);  // Not all streams: another thread may hold the lock of stdin.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace vek::platform
