/*
 * Keeps a context for each thread in a platform thread slot. LibraryEntry opens the slot before it
 * stores the first context, and at process detach frees the calling thread's context before it
 * closes the slot. CurrentThreadContext creates a context by the same path, so a thread without
 * one gets it on demand.
 */
#include "core/context.h"

#include <memory>

#include "platform/platform.h"

namespace vek {
namespace {

ThreadContext* ExistingContext() { return static_cast<ThreadContext*>(platform::GetThreadSlot()); }

ThreadContext* InitThreadContext(void* block) {
  // Construction sets the members' default values, which zeroed memory alone would not give.
  return block ? std::construct_at(static_cast<ThreadContext*>(block)) : nullptr;
}

// Null when memory is exhausted.
ThreadContext* AcquireThreadContext() {
  ThreadContext* context = ExistingContext();
  if (!context) {
    context = InitThreadContext(platform::AllocateZeroed(sizeof(ThreadContext)));
    // After a failed allocation this stores null, so the next call tries again.
    platform::SetThreadSlot(context);
  }
  return context;
}

void ReleaseTransformCaches(ThreadContext& context) { std::destroy_at(&context.transforms); }

// Empties the slot, so that a later call on this thread starts afresh.
void ReleaseThreadContext() {
  if (ThreadContext* context = ExistingContext()) {
    ReleaseTransformCaches(*context);
    // The slot is emptied before the block is freed, so it never holds a dangling pointer.
    platform::SetThreadSlot(nullptr);
    platform::Release(context);
  }
}

}  // namespace

bool LibraryEntry(Notification reason) {
  switch (reason) {
    case Notification::kProcessAttach:
      return platform::OpenThreadSlot() && AcquireThreadContext();
    case Notification::kThreadAttach:
      return AcquireThreadContext();
    case Notification::kThreadDetach:
      ReleaseThreadContext();
      break;
    case Notification::kProcessDetach:
      ReleaseThreadContext();
      platform::CloseThreadSlot();
      break;
  }
  return true;
}

ThreadContext& CurrentThreadContext() {
  ThreadContext* context = AcquireThreadContext();
  // FatalExit must not return, because context is dereferenced next.
  if (!context) platform::FatalExit("VEKlib. Problem to allocate memory for TLS VEK context.");
  return *context;
}

}  // namespace vek
