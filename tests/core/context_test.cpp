/*
 * Tests the state the library keeps per thread: error status, mode and handler. Threads started by
 * the tests show the defaults, the release at thread exit and the failure of a first allocation,
 * while a Windows test calls an export on a misaligned stack.
 */
#include <thread>

#include "support/harness.h"

#ifndef _WIN32
#include <pthread.h>
#endif

namespace vek::test {
namespace {

TEST(Context, EachThreadHasItsOwn) {
  vekSetErrStatus(-5);
  vekSetErrMode(7);
  const long before = LiveBlocks();
  std::thread([] {
    EXPECT_EQ(vekGetErrStatus(), 0);
    EXPECT_EQ(vekGetErrMode(), VEK_ErrModeLeaf);
    // Redirecting returns the former handler, so this reads the default, which the nullptr below
    // restores.
    EXPECT_EQ(vekRedirectError(vekNulDevReport), &vekGuiBoxReport);
    vekSetErrStatus(-4);
  }).join();
  EXPECT_EQ(LiveBlocks(), before);
  EXPECT_EQ(vekGetErrStatus(), -5);
  EXPECT_EQ(vekGetErrMode(), 7);
  EXPECT_EQ(vekRedirectError(nullptr), &FailOnReport);
  EXPECT_EQ(vekRedirectError(FailOnReport), &vekGuiBoxReport);
}

#ifdef _WIN32

// Calls with the stack 4 bytes off a 16-byte boundary, into code that keeps vectors on the stack.
TEST(Context, ExportsAcceptAnyStackAlignment) {
  WCplx values[3] = {{8, 4}, {6, 2}, {-4, 10}};
  const WCplx divisors[3] = {{2, 0}, {2, 0}, {2, 0}};
  const WCplx *first = divisors, *second = values;
  auto function = &vekvbDiv2;
  // esi keeps the old stack pointer across the call. After the alignment, three pushes of 4 bytes
  // leave the stack 12 below a boundary, thus 4 above the next.
  asm volatile(
      "mov %%esp, %%esi; and $-16, %%esp; push $3; push %%edx; push %%ecx; call *%%eax;"
      "mov %%esi, %%esp"
      : "+a"(function), "+c"(first), "+d"(second)
      :
      : "esi", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
  EXPECT_EQ(values[2], (WCplx{-2, 5}));
}

#else

TEST(Context, WorksAgainAfterItsRelease) {
  // This key is younger than the library's, so its destructor runs after the release.
  pthread_key_t key;
  pthread_key_create(&key, [](void* seen) {
    *static_cast<int*>(seen) = vekGetErrStatus();
    vekSetErrStatus(-4);
  });
  // Starts at 1 so that a destructor that did not run would show; 0 means a new context, not the
  // released one with -5.
  int seen = 1;
  OnFreshThread([&] {
    vekSetErrStatus(-5);
    pthread_setspecific(key, &seen);
  });
  EXPECT_EQ(seen, 0);
  pthread_key_delete(key);
}

TEST(ContextDeathTest, WithoutMemoryTheProcessEnds) {
  // A new thread has no context yet, so its first call must allocate.
  const auto firstCall = [] { AllocationFault(0, true).Strikes(vekGetErrStatus); };
  EXPECT_EXIT(std::thread(firstCall).join(), testing::ExitedWithCode(1),
              "VEKlib. Problem to allocate memory for TLS VEK context.");
}

#endif

}  // namespace
}  // namespace vek::test
