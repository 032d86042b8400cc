// Complex arrays, interleaved or as two real arrays, and the moves between the two forms.
//
// Functions that serve both forms take such an array as a pack of one or two pointers.
#pragma once

#include "core/memory.h"
#include "core/report.h"
#include "simd/complex_vec.h"
#include "simd/loops.h"

namespace vek {

// The counterpart of LoadSplit for an interleaved array.
template <class R>
Split<Vec<R>> LoadSplit(const R* re, const R* im) {
  return {Load(re), Load(im)};
}

// The length is checked first, then the pointers in the given order.
[[gnu::always_inline]] inline bool RefusesLengthOrNull(const Site& site, int length,
                                                       std::initializer_list<Required> arrays) {
  return site.Refuses(length <= 0, "length<=0") || site.RefusesNull(arrays);
}

// The checks of a function from a complex array to one real array, which is checked first.
inline bool RefusesComplexToReal(const Site& site, int length, Required dst, const void* src) {
  return RefusesLengthOrNull(site, length, {dst, {src, "src==0"}});
}

inline bool RefusesComplexToReal(const Site& site, int length, Required dst, const void* srcReal,
                                 const void* srcImag) {
  return RefusesLengthOrNull(site, length, {dst, {srcReal, "srcReal==0"}, {srcImag, "srcImag==0"}});
}

// dst = op(the parts of src), a register at a time.
template <class R, class Op, class... Source>
void MapParts(R* dst, Index n, Op op, const Source*... src) {
  const auto body = [=](R* out, const Source*... in) {
    const Vec<R> first = op(LoadSplit(in...)), second = op(LoadSplit((in + kLanes<R>)...));
    Store(out, first);
    Store(out + kLanes<R>, second);
  };
  ForBlocks<2 * kLanes<R>>(n, body, dst, src...);
}

template <class T>
void RealParts(const Site& site, const T* src, Scalar<T>* dst, int length) {
  if (RefusesLengthOrNull(site, length, {{src, "src==0"}, {dst, "dst==0"}})) return;
  const auto real = [](auto z) { return z.re; };
  MapParts(dst, length, real, src);
}

template <class T>
void ImagParts(const Site& site, const T* src, Scalar<T>* dst, int length) {
  if (RefusesLengthOrNull(site, length, {{src, "src==0"}, {dst, "dst==0"}})) return;
  const auto imag = [](auto z) { return z.im; };
  MapParts(dst, length, imag, src);
}

template <class T, class R>
void SeparateParts(const Site& site, const T* src, R* dstReal, R* dstImag, int length) {
  if (RefusesLengthOrNull(site, length,
                          {{src, "src==0"}, {dstReal, "dstReal==0"}, {dstImag, "dstImag==0"}})) {
    return;
  }
  const auto body = [](const T* in, R* re, R* im) {
    const Split z = LoadSplit(in);
    Store(re, z.re);
    Store(im, z.im);
  };
  ForBlocks<kLanes<R>>(length, body, src, dstReal, dstImag);
}

// A null source stands for zeros.
template <class T, class R>
void JoinParts(const Site& site, const R* srcReal, const R* srcImag, T* dst, int length) {
  if (RefusesLengthOrNull(site, length, {{dst, "dst==0"}})) return;
  const auto join = [=](auto real, auto imag) {
    const auto body = [](auto re, auto im, T* out) { StoreInterleaved(out, {Load(re), Load(im)}); };
    ForBlocks<kLanes<R>>(length, body, real, imag, dst);
  };
  const Repeat<R> zeros(0);
  if (srcReal && srcImag) return join(srcReal, srcImag);
  if (srcReal) return join(srcReal, zeros);
  if (srcImag) return join(zeros, srcImag);
  FastFill(dst, 0, length);
}

}  // namespace vek
