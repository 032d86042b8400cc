/*
 * Implements the platform interface on Win32. DllMain passes loader notifications to LibraryEntry,
 * whose answer at process attach decides whether the load goes on. A single TLS index gives each
 * thread its own pointer; it is allocated on demand, so a store after CloseThreadSlot opens a new
 * one.
 */
#include <windows.h>

#include <cstdlib>

#include "platform/platform.h"

namespace vek::platform {
namespace {

// Written only while the process attaches or shuts down, when no other thread can call in.
DWORD slot = TLS_OUT_OF_INDEXES;

}  // namespace

bool OpenThreadSlot() {
  if (slot == TLS_OUT_OF_INDEXES) slot = TlsAlloc();
  return slot != TLS_OUT_OF_INDEXES;
}

void CloseThreadSlot() {
  if (slot != TLS_OUT_OF_INDEXES) TlsFree(slot);
  // Forgetting the index makes later reads give null and keeps a second close from freeing it
  // twice.
  slot = TLS_OUT_OF_INDEXES;
}

void* GetThreadSlot() { return slot == TLS_OUT_OF_INDEXES ? nullptr : TlsGetValue(slot); }

void SetThreadSlot(void* value) {
  if (OpenThreadSlot()) TlsSetValue(slot, value);
}

void* AllocateZeroed(std::size_t bytes) { return LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, bytes); }

void Release(void* block) { LocalFree(block); }

Answer Ask(const char* caption, const char* message, Buttons buttons) {
  const UINT style = MB_SYSTEMMODAL | (buttons == Buttons::kYesNo ? MB_YESNO : MB_OKCANCEL);
  switch (MessageBoxA(nullptr, message, caption, style)) {
    case IDYES:
    case IDOK:
      return Answer::kAffirmative;
    case IDNO:
    case IDCANCEL:
      return Answer::kNegative;
    // MessageBoxA returns 0 when it cannot show the box, which counts as no answer.
    default:
      return Answer::kNone;
  }
}

void FatalExit(const char* message) {
  FatalAppExitA(0, message);
  std::_Exit(EXIT_FAILURE);  // A debugger can make FatalAppExitA return.
}

}  // namespace vek::platform

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  using enum vek::Notification;
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      // The loader heeds the result only for this reason.
      return vek::LibraryEntry(kProcessAttach);
    case DLL_THREAD_ATTACH:
      return vek::LibraryEntry(kThreadAttach);
    case DLL_THREAD_DETACH:
      return vek::LibraryEntry(kThreadDetach);
    case DLL_PROCESS_DETACH:
      return vek::LibraryEntry(kProcessDetach);
    default:
      return TRUE;
  }
}
