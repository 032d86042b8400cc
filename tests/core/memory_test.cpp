/*
 * Runs each typed allocator through one check of alignment, writable size, block count and
 * failure, and tests a string copy between buffers of exactly the needed length.
 */
#include "core/memory.h"

#include "support/harness.h"

namespace vek::test {
namespace {

template <class T>
void CheckAllocator(T* (*allocate)(int), std::size_t elementSize = sizeof(T)) {
  const long before = LiveBlocks();
  for (const int n : {0, 1, 7, 1000}) {
    // Even n = 0 must yield a real block, which counts as live until vekFree.
    T* block = allocate(n);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 32, 0u);
    std::memset(block, 1, n * elementSize);
    EXPECT_EQ(LiveBlocks(), before + 1);
    vekFree(block);
  }
  EXPECT_TRUE(AllocationFault(0, true).Strikes([=] { EXPECT_EQ(allocate(1), nullptr); }));

  // Impossible sizes do not even reach malloc; the largest possible one does.
  EXPECT_EQ(AllocationsIn([=] { EXPECT_EQ(allocate(-1), nullptr); }), 0);
  // For single bytes the limit, 4294967259, does not fit in an int, so no n can reach it. For
  // 2-byte elements it is 2147483629, and largest + 1 still fits.
  if (elementSize > 1) {
    const auto largest = static_cast<int>((UINT32_MAX - 36) / elementSize);
    EXPECT_EQ(AllocationsIn([=] { EXPECT_EQ(allocate(largest + 1), nullptr); }), 0);
    EXPECT_TRUE(AllocationFault(0, true).Strikes([=] { allocate(largest); }));
  }
  EXPECT_EQ(LiveBlocks(), before);
}

TEST(Memory, Allocators) {
  CheckAllocator(vekMalloc, 1);
  CheckAllocator(veksMalloc);
  CheckAllocator(vekdMalloc);
  CheckAllocator(vekcMalloc);
  CheckAllocator(vekzMalloc);
  CheckAllocator(vekwMalloc);
  CheckAllocator(vekvMalloc);
  CheckAllocator(vekiMalloc);
  CheckAllocator(vekjMalloc);
  vekFree(nullptr);
}

TEST(Memory, StringCopyStopsAtTheTerminator) {
  const Guarded src(std::vector{'v', 'e', 'k', '\0'});
  const Guarded<char> dst(4);
  FastStrCopy(dst, src);
  EXPECT_STREQ(dst, "vek");
}

}  // namespace
}  // namespace vek::test
