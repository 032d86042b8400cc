// Watches the library's allocations and makes them fail. The library has no hook for this: its
// imports of malloc, calloc and free are redirected, so the tests run the very file that ships.
#pragma once

#include <functional>

namespace vek::test {

// The blocks that the library holds on all threads. Only differences are meaningful.
long LiveBlocks();

// How many allocations the library asks for during call().
int AllocationsIn(const std::function<void()>& call);

// Runs test() on a new thread, whose caches are empty, and expects nothing to be left behind.
void OnFreshThread(const std::function<void()>& test);

class AllocationFault {
 public:
  // Fails the allocation with the given number, from 0, and if `lasting` all after it.
  AllocationFault(int first, bool lasting) : first_(first), lasting_(lasting) {}

  // Runs call() under the fault, and returns whether an allocation failed.
  bool Strikes(const std::function<void()>& call);

  bool lasting() const { return lasting_; }
  bool struck() const { return count_ > first_; }

  // Counts one allocation, and returns whether it is to fail.
  bool Next();
  int count() const { return count_; }

 private:
  int first_;
  bool lasting_;
  int count_ = 0;
};

// Calls test(fault) on a fresh thread for every allocation that fault.Strikes(...) meets, both as
// a single and as a lasting failure, and in the end with a fault that comes too late to strike.
void ForEachAllocationFault(const std::function<void(AllocationFault&)>& test);

}  // namespace vek::test
