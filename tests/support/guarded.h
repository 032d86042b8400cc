// Arrays that lie against a no-access page, so that a stray read or write faults.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "simd/element.h"

namespace vek::test {

// Which end of the array meets the page, and how many scalars lie between them. An offset of some
// bytes more can leave the array off its elements' alignment, as a few functions allow: such an
// array is only passed to them, and read back with Values().
struct Placement {
  bool atStart = false;
  int gap = 0;
  int offset = 0;

  // For a second array, so that the two are misaligned against each other as well.
  Placement Other() const { return {!atStart, gap / 2, offset}; }
};

// Flush at either end, then at misalignments.
inline constexpr Placement kPlacements[] = {{false, 0}, {true, 0}, {true, 1},
                                            {false, 1}, {true, 2}, {true, 3}};

// Calls test(n, placement) for each length at each placement, and stops after a failure. The
// default lengths, 1 to 40 and a few beyond, reach every tail of every loop driver.
using LayoutTest = std::function<void(int n, Placement placement)>;
void ForEachLayout(const LayoutTest& test);
void ForEachLayout(std::initializer_list<int> lengths, const LayoutTest& test);

// Bytes between two no-access pages. A write to the slack around them fails the test in the end.
class GuardedBytes {
 public:
  GuardedBytes(std::size_t size, bool atStart, std::size_t gap);
  GuardedBytes(const GuardedBytes&) = delete;
  ~GuardedBytes();

  unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Whether every byte still holds the pattern that it started with.
  bool Untouched() const;

 private:
  std::size_t size_, capacity_;
  unsigned char *pages_, *data_;
};

// Converts to a pointer, so it is passed and indexed like a plain array.
template <class T>
class Guarded {
 public:
  using value_type = T;

  // An output array. It starts with a pattern that is huge as a floating-point number.
  explicit Guarded(Index n, Placement placement = {})
      : bytes_(n * sizeof(T), placement.atStart,
               placement.gap * sizeof(Scalar<T>) + placement.offset) {}

  explicit Guarded(const std::vector<T>& values, Placement placement = {})
      : Guarded(std::ssize(values), placement) {
    if (!values.empty()) std::memcpy(data(), values.data(), bytes_.size());
  }

  T* data() const { return reinterpret_cast<T*>(bytes_.data()); }
  operator T*() const { return data(); }
  Index size() const { return static_cast<Index>(bytes_.size() / sizeof(T)); }
  T* begin() const { return data(); }
  T* end() const { return data() + size(); }
  std::vector<T> Values() const {
    std::vector<T> values(size());
    if (size() > 0) std::memcpy(values.data(), data(), bytes_.size());
    return values;
  }

  // Whether nothing was written to an output array.
  bool Untouched() const { return bytes_.Untouched(); }

 private:
  GuardedBytes bytes_;
};

}  // namespace vek::test
