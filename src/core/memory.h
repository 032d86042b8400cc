// Aligned blocks, their owner, and block moves.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "simd/element.h"
#include "vek/core.h"

namespace vek {

// An uninitialised block for vekFree. Null if count is negative, if the block would reach 4 GB
// (on every platform, so that all refuse the same calls) or if memory is exhausted.
void* AllocateAligned(std::int64_t count, std::size_t elementSize);

// The owner of a temporary or a table. It is false when empty, and so after a failed allocation.
template <class T>
class Buffer {
 public:
  Buffer() = default;
  explicit Buffer(std::int64_t count) : data_(static_cast<T*>(AllocateAligned(count, sizeof(T)))) {}
  Buffer(Buffer&& other) noexcept : data_(other.release()) {}
  Buffer& operator=(Buffer&& other) noexcept {
    vekFree(std::exchange(data_, other.release()));
    return *this;
  }
  ~Buffer() { vekFree(data_); }

  static Buffer Zeroed(std::int64_t count) {
    Buffer buffer(count);
    if (buffer) std::memset(buffer.data_, 0, static_cast<std::size_t>(count) * sizeof(T));
    return buffer;
  }

  explicit operator bool() const { return data_ != nullptr; }
  T* get() const { return data_; }
  T& operator[](Index i) const { return data_[i]; }

  // Hands the block over, for example to a caller's state record.
  T* release() { return std::exchange(data_, nullptr); }

 private:
  T* data_ = nullptr;
};

// A temporary that lies on the stack unless it has more than kOnStack elements.
template <class T, int kOnStack>
class ScratchArray {
 public:
  explicit ScratchArray(std::int64_t count)
      : onHeap_(count > kOnStack ? Buffer<T>(count) : Buffer<T>()),
        data_(count > kOnStack ? onHeap_.get() : onStack_) {}
  ScratchArray(const ScratchArray&) = delete;

  // Null after a failed allocation.
  T* get() const { return data_; }

 private:
  alignas(16) T onStack_[kOnStack];
  Buffer<T> onHeap_;
  T* data_;
};

// The block moves for the library's own use. They count elements, write through the caches, and
// do nothing for a null pointer or a count below 1.

// Sets every byte to `value`.
template <class T>
void FastFill(T* dst, unsigned char value, Index count) {
  if (dst && count > 0) std::memset(dst, value, count * sizeof(T));
}

// The arrays are the same or do not overlap.
template <class T>
void FastCopy(T* dst, const T* src, Index count) {
  if (dst && src && count > 0 && dst != src) std::memcpy(dst, src, count * sizeof(T));
}

// The arrays may overlap.
template <class T>
void FastMove(T* dst, const T* src, Index count) {
  if (dst && src && count > 0) std::memmove(dst, src, count * sizeof(T));
}

inline void FastStrCopy(char* dst, const char* src) {
  if (src) FastCopy(dst, src, static_cast<Index>(std::strlen(src)) + 1);
}

}  // namespace vek
