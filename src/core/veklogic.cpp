// Bitwise operations and shifts on 16-bit data.
#include <functional>

#include "core/operand_forms.h"
#include "vek/arithmetic.h"

namespace vek {
namespace {

// Applies AND, OR, XOR, NOT and shifts to arrays of shorts. The logical functions choose an
// operator and pass it to Form1 for a constant, Form2 for one source array or Form3 for two. The
// shifts share Shift, which checks the array and handles negative counts before it maps the
// operation over dst in place.
constexpr char kFile[] = "..\\_SRC\\veklogic";

template <class Op>
void Shift(const Site& site, short* dst, int n, int nShift, Op shift) {
  if (RefusesVectors(site, n, {{dst, "dst==0"}})) return;
  // A negative count does not shift the other way: it clears the array, and the shift operation is
  // never called with it.
  if (nShift < 0) {
    vekwbZero(dst, n);
  } else {
    Map(dst, n, shift, dst);
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwbAnd1(short val, short* dst, int n) {
  Form1(Site(kFile), val, dst, n, Lanewise<std::bit_and<>>{});
}

void VEK_CALL vekwbAnd2(const short* src, short* dst, int n) {
  Form2(Site(kFile), src, dst, n, Lanewise<std::bit_and<>>{});
}

void VEK_CALL vekwbAnd3(const short* srcA, const short* srcB, short* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Lanewise<std::bit_and<>>{});
}

void VEK_CALL vekwbOr1(short val, short* dst, int n) {
  Form1(Site(kFile), val, dst, n, Lanewise<std::bit_or<>>{});
}

void VEK_CALL vekwbOr2(const short* src, short* dst, int n) {
  Form2(Site(kFile), src, dst, n, Lanewise<std::bit_or<>>{});
}

void VEK_CALL vekwbOr3(const short* srcA, const short* srcB, short* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Lanewise<std::bit_or<>>{});
}

void VEK_CALL vekwbXor1(short val, short* dst, int n) {
  Form1(Site(kFile), val, dst, n, Lanewise<std::bit_xor<>>{});
}

void VEK_CALL vekwbXor2(const short* src, short* dst, int n) {
  Form2(Site(kFile), src, dst, n, Lanewise<std::bit_xor<>>{});
}

void VEK_CALL vekwbXor3(const short* srcA, const short* srcB, short* dst, int n) {
  Form3(Site(kFile), srcA, srcB, dst, n, Lanewise<std::bit_xor<>>{});
}

void VEK_CALL vekwbNot(short* dst, int n) {
  // XOR with -1, which has all bits set, flips each bit: 5 becomes -6.
  Form1(Site(kFile), short{-1}, dst, n, Lanewise<std::bit_xor<>>{});
}

void VEK_CALL vekwbShiftL(short* dst, int n, int nShift) {
  Shift(Site(kFile), dst, n, nShift, [=](I16x8 v) { return ShiftLeft(v, nShift); });
}

void VEK_CALL vekwbShiftR(short* dst, int n, int nShift) {
  Shift(Site(kFile), dst, n, nShift, [=](I16x8 v) { return ShiftRight(v, nShift); });
}
