// The argument checks that the transforms share. Each reports, and returns whether it did.
#pragma once

#include "core/report.h"
#include "core/transform_caches.h"
#include "vek/fft.h"

namespace vek {

inline bool RefusesOrder(const Site& site, int order) {
  // The || stops at the first failed test, so one call reports at most once. The second text
  // spells out the limit as a number and has to change together with kMaxOrder.
  return site.Refuses(order < 0, "order<0") || site.Refuses(order > kMaxOrder, "order>31");
}

// Comparing with the union demands both bits, where a bare test for nonzero would accept either:
// for a = 1 and b = 2, flags = 5 leaves 1, not 3, and gives false.
inline bool HasBoth(int flags, int a, int b) { return (flags & (a | b)) == (a | b); }

// A forward transform gives false whatever its scaling flag.
inline bool DividesByLength(int flags) { return (flags & VEK_INVERSE) && !(flags & VEK_UNSCALED); }

inline bool RefusesUnlessOneOf(const Site& site, int flags, int a, int b, const char* both,
                               const char* neither) {
  // Once this returns false exactly one of the two flags is set, so testing one of them settles
  // the other.
  return site.Refuses(HasBoth(flags, a, b), both) || site.Refuses(!(flags & (a | b)), neither);
}

inline bool RefusesDirection(const Site& site, int flags) {
  return RefusesUnlessOneOf(site, flags, VEK_FORWARD, VEK_INVERSE, "(flags & 1) && (flags & 2)",
                            "(flags & 1)==0 && (flags & 2)==0");
}

inline bool RefusesOutputLayout(const Site& site, int flags) {
  return RefusesUnlessOneOf(site, flags, VEK_OUT_RCPACK, VEK_OUT_RCPERM,
                            "(flags & 256) && (flags & 512)",
                            "(flags & 256)==0 && (flags & 512)==0");
}

inline bool RefusesInputLayout(const Site& site, int flags) {
  return RefusesUnlessOneOf(site, flags, VEK_IN_RCPACK, VEK_IN_RCPERM,
                            "(flags & 1024) && (flags & 4096)",
                            "(flags & 1024)==0 && (flags & 4096)==0");
}

inline bool RefusesOrderFlags(const Site& site, int flags) {
  // Setting none of the three is accepted. The three pairs cover every combination of two, and
  // with all three set only the first pair is reported.
  return site.Refuses(HasBoth(flags, VEK_INPUT_REVERSED, VEK_OUTPUT_REVERSED),
                      "(flags & 64) && (flags & 128)") ||
         site.Refuses(HasBoth(flags, VEK_INPUT_REVERSED, VEK_NATURAL_ORDER),
                      "(flags & 64) && (flags & 32)") ||
         site.Refuses(HasBoth(flags, VEK_NATURAL_ORDER, VEK_OUTPUT_REVERSED),
                      "(flags & 32) && (flags & 128)");
}

inline bool RefusesBothCores(const Site& site, int flags) {
  // Unlike the layouts, neither flag is required here.
  return site.Refuses(HasBoth(flags, VEK_INTEGER_CORE, VEK_FLOAT_CORE),
                      "(flags & 8192) && (flags & 16384)");
}

}  // namespace vek
