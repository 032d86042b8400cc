/*
 * Hands out 32-byte aligned blocks carved from larger malloc blocks, and takes them back. The
 * typed allocators all pass through Allocate to AllocateAligned, and vekFree undoes its work, so
 * it accepts only null or a pointer that came from there.
 */
#include "core/memory.h"

#include <cstdlib>

namespace vek {
namespace {

constexpr std::size_t kAlignment = 32;
constexpr std::uint32_t kMaxBytes = UINT32_MAX - 36;

template <class T>
T* Allocate(int n) {
  // Without release() the Buffer's destructor would free the block on return. The caller now owns
  // it.
  return Buffer<T>(n).release();
}

}  // namespace

// The pointer from malloc is kept just below the aligned block.
void* AllocateAligned(std::int64_t count, std::size_t elementSize) {
  // Dividing the limit avoids an overflow in count * elementSize. For 8-byte elements the largest
  // count is 4294967259 / 8 = 536870907.
  if (count < 0 || count > static_cast<std::int64_t>(kMaxBytes / elementSize)) return nullptr;
  void* raw =
      std::malloc(static_cast<std::size_t>(count) * elementSize + kAlignment + sizeof(void*));
  if (!raw) return nullptr;
  char* block = static_cast<char*>(raw) + sizeof raw;
  // The unsigned negation gives the distance to the next multiple of 32, from 0 to 31: address 40
  // moves by 24 to 64.
  block += -reinterpret_cast<std::uintptr_t>(block) % kAlignment;
  std::memcpy(block - sizeof raw, &raw, sizeof raw);
  return block;
}

}  // namespace vek

using namespace vek;

void* VEK_CALL vekMalloc(int n) { return Allocate<char>(n); }
float* VEK_CALL veksMalloc(int n) { return Allocate<float>(n); }
double* VEK_CALL vekdMalloc(int n) { return Allocate<double>(n); }
SCplx* VEK_CALL vekcMalloc(int n) { return Allocate<SCplx>(n); }
DCplx* VEK_CALL vekzMalloc(int n) { return Allocate<DCplx>(n); }
short* VEK_CALL vekwMalloc(int n) { return Allocate<short>(n); }
WCplx* VEK_CALL vekvMalloc(int n) { return Allocate<WCplx>(n); }
int* VEK_CALL vekiMalloc(int n) { return Allocate<int>(n); }
ICplx* VEK_CALL vekjMalloc(int n) { return Allocate<ICplx>(n); }

void VEK_CALL vekFree(void* p) {
  // Buffer relies on this, since its destructor also runs when it is empty.
  if (!p) return;
  void* raw;
  std::memcpy(&raw, static_cast<char*>(p) - sizeof raw, sizeof raw);
  std::free(raw);
}
