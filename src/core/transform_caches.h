// The part of a thread's context that belongs to the transforms. Everything here owns its memory:
// assigning {} releases a cache, and destroying the record releases them all.
#pragma once

#include <tuple>

#include "core/memory.h"
#include "simd/complex_vec.h"

namespace vek {

// A transform of order m has 2^m points.
inline constexpr int kMaxOrder = 31;

// One table for each order, built on first use.
template <class T>
class TablesByOrder {
 public:
  // build(order) returns a Buffer, which is empty if memory ran out; the result is then null.
  template <class Build>
  T* Get(int order, Build build) {
    if (!tables_[order]) [[unlikely]] {
      tables_[order] = build(order);
    }
    return tables_[order].get();
  }

  // Ignores an order that is out of range.
  void Release(int order) {
    if (order >= 0 && order <= kMaxOrder) tables_[order] = {};
  }

 private:
  Buffer<T> tables_[kMaxOrder + 1];
};

// Tables for up to 32 lengths. Callers hold pointers to them, so none is ever evicted.
template <class T>
class TablesByLength {
 public:
  // Null if the length is new and either the cache is full or build(length) gives an empty Buffer.
  template <class Build>
  T* Get(int length, Build build) {
    for (int i = 0; i < count_; ++i) {
      if (lengths_[i] == length) return tables_[i].get();
    }
    if (Full() || !(tables_[count_] = build(length))) return nullptr;
    lengths_[count_] = length;
    return tables_[count_++].get();
  }

  bool Full() const { return count_ == kCapacity; }

 private:
  static constexpr int kCapacity = 32;
  int count_ = 0;
  int lengths_[kCapacity] = {};
  Buffer<T> tables_[kCapacity];
};

// The table of the last length that was asked for.
template <class T>
class TableOfLastLength {
 public:
  // Null if build(length) gives an empty Buffer.
  template <class Build>
  T* Get(int length, Build build) {
    if (!table_ || length != length_) [[unlikely]] {
      table_ = {};
      table_ = build(length);
      length_ = length;
    }
    return table_.get();
  }

 private:
  int length_ = 0;
  Buffer<T> table_;
};

// Scratch space that grows to the largest request, so that a repeated call allocates nothing.
template <class T>
class WorkBuffer {
 public:
  // Room for count elements, at least 1, or null. The contents do not survive growth.
  T* Get(std::int64_t count) {
    if (count > count_) {
      block_ = {};  // First, so that the two blocks need not fit into memory together.
      block_ = Buffer<T>(count);
      count_ = block_ ? count : 0;
    }
    return block_.get();
  }

 private:
  std::int64_t count_ = 0;
  Buffer<T> block_;
};

// The roots of unity that callers can ask for, as elements of type T.
template <class T>
struct TwiddleTables {
  TablesByLength<T> dft;
  TablesByOrder<T> fft;
};

// The tables of the float or the double FFTs.
template <class R>
struct FftTables {
  TablesByOrder<Split<Vec<R>>> radix4;
  TablesByOrder<Split<Vec<R>>> realPass;
};

// The tables of the 16-bit transforms.
struct Q14Tables {
  TablesByOrder<short> rotation;
  TablesByLength<short> dft;
};

struct TransformCaches {
  TablesByOrder<int> bitRev;
  std::tuple<TwiddleTables<SCplx>, TwiddleTables<DCplx>, TwiddleTables<WCplx>> twiddles;
  std::tuple<FftTables<float>, FftTables<double>> fft;
  Q14Tables q14;
  TableOfLastLength<double> dctCosines, dctLevels;
  TableOfLastLength<short> shortDctLevels;

  // The float and double FFTs use none of these, so they may be called on data that lies here.
  WorkBuffer<int> intWork;
  WorkBuffer<ICplx> icplxWork;
  WorkBuffer<SCplx> scplxWork1, scplxWork2;
};

}  // namespace vek
