// The part of a thread's context that belongs to the transforms.
#pragma once

namespace vek {

// Every member owns its memory, so destroying the record releases everything.
struct TransformCaches {};

}  // namespace vek
