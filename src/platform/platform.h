// All that the library needs of the operating system.
#pragma once

#include <cstddef>

namespace vek {

enum class Notification { kProcessAttach, kThreadAttach, kThreadDetach, kProcessDetach };

// Defined by core and called by the platform, on the thread concerned. Not every platform sends
// kThreadAttach. Returning false at kProcessAttach refuses the load.
bool LibraryEntry(Notification reason);

namespace platform {

// One pointer for each thread, null at first. It can still be used after CloseThreadSlot, because
// other modules may call the library while the process shuts down.
bool OpenThreadSlot();
void CloseThreadSlot();
void* GetThreadSlot();
void SetThreadSlot(void* value);

// Memory for what the slot points to.
void* AllocateZeroed(std::size_t bytes);
void Release(void* block);

enum class Buttons { kYesNo, kOkCancel };
enum class Answer { kNone, kAffirmative, kNegative };

// Puts a modal question to the user. kNone when there is nobody to ask.
Answer Ask(const char* caption, const char* message, Buttons buttons);

[[noreturn]] void FatalExit(const char* message);

}  // namespace platform
}  // namespace vek
