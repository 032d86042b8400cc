// All the mutable state of the library: one record for each thread.
#pragma once

#include "core/transform_caches.h"
#include "vek/core.h"

namespace vek {

struct ThreadContext {
  VekStatus status = VEK_STATUS_NO_ERROR;
  VekErrMode mode = VEK_ErrModeLeaf;
  VekErrorHandler handler = vekGuiBoxReport;
  TransformCaches transforms;
};

// The calling thread's context, created on first use. Ends the process if there is no memory for
// it, since a report would need it too.
ThreadContext& CurrentThreadContext();

}  // namespace vek
