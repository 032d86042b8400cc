// The two ways in which complex data is stored, behind one set of functions: a pointer to SCplx or
// DCplx for interleaved data, and Planar for separate arrays of real and imaginary parts.
#pragma once

#include "core/complex.h"
#include "simd/complex_vec.h"
#include "transforms/bit_reversal.h"

namespace vek {

template <class R>
struct Planar {
  Planar operator+(Index n) const { return {re + n, im + n}; }
  operator Planar<const R>() const requires(!std::is_const_v<R>) { return {re, im}; }
  R* re;
  R* im;
};

template <class R>
Planar(R*, R*) -> Planar<R>;

// What goes with a type of array: its real type, its read-only twin, and storage for one.
template <class Array>
struct ArrayTraits;

template <Complex T>
struct ArrayTraits<T*> {
  using Real = Scalar<T>;
  using Source = const T*;
  template <int kCount>
  struct alignas(16) Storage {
    T* get() { return elements; }
    T elements[kCount];
  };
};

template <class R>
struct ArrayTraits<Planar<R>> {
  using Real = R;
  using Source = Planar<const R>;
  template <int kCount>
  struct alignas(16) Storage {
    Planar<R> get() { return {re, im}; }
    R re[kCount], im[kCount];
  };
};

template <class Array>
using RealOf = typename ArrayTraits<Array>::Real;
template <class Array>
using SourceOf = typename ArrayTraits<Array>::Source;
template <class Array, int kCount>
using StorageFor = typename ArrayTraits<Array>::template Storage<kCount>;

template <Complex T>
bool SharesStorage(const T* src, T* dst) {
  return src == dst;
}

template <class R>
bool SharesStorage(Planar<const R> src, Planar<R> dst) {
  return src.re == dst.re || src.im == dst.im;
}

template <int kCount, class R>
void CopyRun(Planar<const R> src, Planar<R> dst) {
  CopyRun<kCount>(src.re, dst.re);
  CopyRun<kCount>(src.im, dst.im);
}

template <class R>
void BitReverse(Planar<const R> src, Planar<R> dst, int order) {
  BitReverse(src.re, dst.re, order);
  BitReverse(src.im, dst.im, order);
}

// ---- Registers of interleaved elements ----

template <class R>
Vec<R> Load(Planar<const R> src) {
  return InterleaveLow(LoadLow(src.re), LoadLow(src.im));
}

// The first element only.
inline F32x4 LoadFirst(const SCplx* src) { return LoadLow(src); }
inline F64x2 LoadFirst(const DCplx* src) { return Load(src); }

template <class R>
Vec<R> LoadFirst(Planar<const R> src) {
  return InterleaveLow(Vec<R>{*src.re}, Vec<R>{*src.im});
}

template <Complex T>
void StoreFirst(T* dst, Vec<T> z) {
  std::memcpy(dst, &z, sizeof(T));
}

template <class R>
void StoreFirst(Planar<R> dst, Vec<R> z) {
  *dst.re = z[0];
  *dst.im = z[1];
}

// ---- Blocks: a register of real parts and one of imaginary parts ----

// Left alone, gcc loads an operand again for each use, and the passes become bound by their loads.
template <Vector V>
Split<V> InRegisters(V re, V im) {
  asm("" : "+x"(re), "+x"(im));
  return {re, im};
}

// While a transform runs, an interleaved array holds each block's two registers side by side.
template <Complex T>
Split<Vec<T>> LoadBlock(const T* src) {
  return InRegisters(Load(src), Load(src + kLanes<T>));
}

template <class R>
Split<Vec<R>> LoadBlock(Planar<R> src) {
  return InRegisters(Load(src.re), Load(src.im));
}

template <Complex T>
void StoreBlock(T* dst, Split<Vec<T>> z) {
  Store(dst, z.re);
  Store(dst + kLanes<T>, z.im);
}

template <class R>
void StoreBlock(Planar<R> dst, Split<Vec<R>> z) {
  Store(dst.re, z.re);
  Store(dst.im, z.im);
}

// A block in the form that the caller expects.
template <Complex T>
void StoreResult(T* dst, Split<Vec<T>> z) {
  StoreInterleaved(dst, z);
}

template <class R>
void StoreResult(Planar<R> dst, Split<Vec<R>> z) {
  StoreBlock(dst, z);
}

}  // namespace vek
