/*
 * Swaps the library's imported malloc, calloc and free for wrappers that count live blocks and can
 * fail on request. The swap happens once, during static initialization, by walking the loaded
 * module's import tables, PE on Windows and ELF elsewhere. From then on each allocation asks the
 * calling thread's active fault whether to fail, while the block count is shared by all threads.
 * The test helpers below arm a fault, run code on a fresh thread and compare the count before and
 * after.
 */
#include "support/allocation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "support/reports.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <link.h>
#include <sys/mman.h>
#endif

namespace vek::test {
namespace {

std::atomic<long> liveBlocks;
thread_local AllocationFault* activeFault = nullptr;

// With no fault armed on this thread, the allocation is neither numbered nor failed.
bool Fails() { return activeFault && activeFault->Next(); }

void* Counted(void* block) {
  if (block) ++liveBlocks;
  return block;
}

void* Malloc(std::size_t size) { return Fails() ? nullptr : Counted(std::malloc(size)); }

void* Calloc(std::size_t count, std::size_t size) {
  return Fails() ? nullptr : Counted(std::calloc(count, size));
}

void Free(void* block) {
  // Freeing null is legal and was never counted, so it must not lower the count.
  if (block) --liveBlocks;
  std::free(block);
}

void MakeWritable(void** slot);

void Redirect(std::string_view name, void** slot) {
  void* replacement = name == "malloc"   ? reinterpret_cast<void*>(Malloc)
                      : name == "calloc" ? reinterpret_cast<void*>(Calloc)
                      : name == "free"   ? reinterpret_cast<void*>(Free)
                                         : nullptr;
  if (!replacement) return;
  // The loader may have left the slot's page read-only, in which case the store would crash.
  MakeWritable(slot);
  *slot = replacement;
}

#ifdef _WIN32

void MakeWritable(void** slot) {
  DWORD before;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &before);
}

void RedirectImports() {
  char* base = reinterpret_cast<char*>(GetModuleHandleA("vekt7.dll"));
  const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const DWORD imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); dll->Name; ++dll) {
    // Two parallel arrays: this one still holds the names, while the loader has overwritten the
    // other with the addresses that calls go through.
    auto* entry = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
    auto** slot = reinterpret_cast<void**>(base + dll->FirstThunk);
    for (; entry->u1.AddressOfData; ++entry, ++slot) {
      // An import by ordinal has no name to read; its value is not an offset.
      if (IMAGE_SNAP_BY_ORDINAL(entry->u1.Ordinal)) continue;
      const auto* import = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + entry->u1.AddressOfData);
      Redirect(reinterpret_cast<const char*>(import->Name), slot);
    }
  }
}

#else

void MakeWritable(void** slot) {
  // mprotect needs a page-aligned address: a slot at 0x5018 gives 0x5000.
  const auto page = reinterpret_cast<std::uintptr_t>(slot) / 4096 * 4096;
  mprotect(reinterpret_cast<void*>(page), 4096, PROT_READ | PROT_WRITE);
}

void RedirectImports() {
  const link_map* library = _r_debug.r_map;
  while (!std::strstr(library->l_name, "libvek.so")) library = library->l_next;
  // Indexed by tag. A table that is absent keeps size 0, so its loop below runs zero times.
  Elf64_Xword entries[DT_NUM] = {};
  for (const Elf64_Dyn* entry = library->l_ld; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag < DT_NUM) entries[entry->d_tag] = entry->d_un.d_val;
  }
  const auto* symbols = reinterpret_cast<const Elf64_Sym*>(entries[DT_SYMTAB]);
  const auto* names = reinterpret_cast<const char*>(entries[DT_STRTAB]);
  for (const auto& [table, size] : {std::pair{DT_JMPREL, DT_PLTRELSZ}, {DT_RELA, DT_RELASZ}}) {
    const auto* relocations = reinterpret_cast<const Elf64_Rela*>(entries[table]);
    for (std::size_t i = 0; i < entries[size] / sizeof(Elf64_Rela); ++i) {
      // The tables' addresses are used as the loader left them, but r_offset is relative to the
      // load address.
      Redirect(names + symbols[ELF64_R_SYM(relocations[i].r_info)].st_name,
               reinterpret_cast<void**>(library->l_addr + relocations[i].r_offset));
    }
  }
}

#endif

[[maybe_unused]] const bool kRedirected = (RedirectImports(), true);

}  // namespace

long LiveBlocks() { return liveBlocks; }

int AllocationsIn(const std::function<void()>& call) {
  // No allocation number reaches INT_MAX, so this fault only counts.
  AllocationFault never(INT_MAX, false);
  never.Strikes(call);
  return never.count();
}

void OnFreshThread(const std::function<void()>& test) {
  const long before = LiveBlocks();
  std::thread([&] {
    // The handler belongs to a thread, so the new one needs its own. An armed fault is
    // thread-local too: test() must call Strikes() itself.
    vekRedirectError(FailOnReport);
    // Joining waits for the thread's exit cleanup, so blocks released there are not counted as
    // left behind.
    test();
  }).join();
  EXPECT_EQ(LiveBlocks(), before) << "the thread left blocks behind";
}

// Numbering continues across calls on one fault. With first_ = 2 and one earlier allocation, a
// call that makes three takes numbers 1 to 3 and is struck. A later call is struck only if the
// fault is lasting and the call allocates at all.
bool AllocationFault::Strikes(const std::function<void()>& call) {
  const int before = count_;
  AllocationFault* outer = std::exchange(activeFault, this);
  call();
  activeFault = outer;
  return count_ > std::max(first_, before) && (lasting_ || before <= first_);
}

bool AllocationFault::Next() {
  const int number = count_++;
  return lasting_ ? number >= first_ : number == first_;
}

void ForEachAllocationFault(const std::function<void(AllocationFault&)>& test) {
  for (const bool lasting : {false, true}) {
    // Raises the failing number until the test no longer reaches it. With three allocations, 0, 1
    // and 2 strike, and 3 leaves count_ at 3, which ends the loop.
    for (int first = 0; !testing::Test::HasFailure(); ++first) {
      AllocationFault fault(first, lasting);
      OnFreshThread([&] { test(fault); });
      EXPECT_FALSE(testing::Test::HasFailure())
          << "when allocation " << first << (lasting ? " and all after it fail" : " fails");
      if (fault.struck()) continue;
      EXPECT_GT(first, 0) << "nothing was allocated";
      break;
    }
  }
}

}  // namespace vek::test
