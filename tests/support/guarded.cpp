/*
 * Hands out byte arrays inside writable pages that have a no-access page on either side, and runs
 * tests over many lengths and placements. An access that reaches a guard page faults at once; a
 * write into the slack between array and guard is found on destruction, because the slack no
 * longer holds its fill pattern. Small regions go back to a pool, shared under a mutex and keyed
 * by capacity, rather than being unmapped.
 */
#include "support/guarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace vek::test {
namespace {

constexpr std::size_t kPage = 4096;
constexpr unsigned char kPattern = 0x7B;

// Mapping is slow under the emulator, so small regions are kept for reuse.
constexpr std::size_t kLargestKept = 64 * kPage;
std::mutex spareMutex;
std::multimap<std::size_t, unsigned char*> spare;

// Returns the address one page into the mapping, so Unmap() has to step back by a page. Capacity
// must be a whole number of pages.
unsigned char* MapBetweenGuards(std::size_t capacity) {
#ifdef _WIN32
  void* region = VirtualAlloc(nullptr, capacity + 2 * kPage, MEM_RESERVE, PAGE_NOACCESS);
  auto* pages = static_cast<unsigned char*>(region) + kPage;
  if (!region || !VirtualAlloc(pages, capacity, MEM_COMMIT, PAGE_READWRITE)) std::abort();
#else
  void* region = mmap(nullptr, capacity + 2 * kPage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  auto* pages = static_cast<unsigned char*>(region) + kPage;
  if (region == MAP_FAILED || mprotect(pages, capacity, PROT_READ | PROT_WRITE)) std::abort();
#endif
  return pages;
}

void Unmap(unsigned char* pages, [[maybe_unused]] std::size_t capacity) {
#ifdef _WIN32
  VirtualFree(pages - kPage, 0, MEM_RELEASE);
#else
  munmap(pages - kPage, capacity + 2 * kPage);
#endif
}

unsigned char* TakePages(std::size_t capacity) {
  const std::lock_guard lock(spareMutex);
  // Extracting removes the entry, so no two arrays share a region. Only an exact match in capacity
  // is reused.
  const auto kept = spare.extract(capacity);
  return kept ? kept.mapped() : MapBetweenGuards(capacity);
}

void ReturnPages(unsigned char* pages, std::size_t capacity) {
  if (capacity > kLargestKept) return Unmap(pages, capacity);
  const std::lock_guard lock(spareMutex);
  spare.emplace(capacity, pages);
}

bool HoldsPattern(const unsigned char* begin, const unsigned char* end) {
  // Comparing the range with itself shifted by one proves each byte equal to the next, and the
  // first is checked directly. The empty case must come first, or the length would wrap around.
  return begin == end || (*begin == kPattern && !std::memcmp(begin, begin + 1, end - begin - 1));
}

void ForEachPlacement(int n, const LayoutTest& test) {
  for (const Placement placement : kPlacements) {
    // Checked before each run too, so an earlier failure is not blamed on this placement.
    if (testing::Test::HasFailure()) return;
    test(n, placement);
    if (testing::Test::HasFailure()) {
      ADD_FAILURE() << "with n = " << n << ", " << placement.gap << " scalars from the page at the "
                    << (placement.atStart ? "start" : "end");
    }
  }
}

}  // namespace

void ForEachLayout(const LayoutTest& test) {
  for (int n = 1; n <= 40; ++n) ForEachPlacement(n, test);
  ForEachLayout({63, 64, 65, 131, 300}, test);
}

void ForEachLayout(std::initializer_list<int> lengths, const LayoutTest& test) {
  for (const int n : lengths) ForEachPlacement(n, test);
}

// The capacity is always larger than size + gap: 100 bytes with gap 8 take one page and start at 8
// or at 4096 - 8 - 100 = 3988, while 4096 bytes with no gap take two. Each initializer uses the
// members before it, so their declaration order matters.
GuardedBytes::GuardedBytes(std::size_t size, bool atStart, std::size_t gap)
    : size_(size),
      capacity_((size + gap) / kPage * kPage + kPage),
      pages_(TakePages(capacity_)),
      data_(atStart ? pages_ + gap : pages_ + capacity_ - gap - size) {
  // A reused region still holds old contents, so all of it is refilled.
  std::memset(pages_, kPattern, capacity_);
}

// The checks must precede ReturnPages(), after which the region may be unmapped or taken by
// another thread.
GuardedBytes::~GuardedBytes() {
  EXPECT_TRUE(HoldsPattern(pages_, data_)) << "something was written before an array";
  EXPECT_TRUE(HoldsPattern(data_ + size_, pages_ + capacity_))
      << "something was written after an array";
  ReturnPages(pages_, capacity_);
}

bool GuardedBytes::Untouched() const { return HoldsPattern(data_, data_ + size_); }

}  // namespace vek::test
