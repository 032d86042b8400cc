// Bit reversal.
#include "transforms/bit_reversal.h"
#include "transforms/caches.h"
#include "transforms/checks.h"

namespace vek {
namespace {

// Reverses the low bits of an index, for a single value, as a lookup table, or as a reordering of
// whole arrays. Tables are either written into the caller's memory or built on demand and kept in
// the bitRev cache. The array exports differ just in element type and go through BitRev1 or
// BitRev2, which check the arguments and call BitReverse.
constexpr char kFile[] = "vekmisc";

// Each further bit of the index doubles the table.
void FillBitRevTbl(int* tbl, int order) {
  // The seed from which the rest is copied, and the entire table when order is 0.
  tbl[0] = 0;
  for (int bit = 0; bit < order; ++bit) {
    const Index count = Index{1} << bit;
    // Index bit 0 maps to the top bit. For order 3 the added bits are 4, 2 and 1, and the table
    // grows from 0 to 0 4, then 0 4 2 6, then 0 4 2 6 1 5 3 7.
    const int reversedBit = 1 << (order - 1 - bit);
    for (Index i = 0; i < count; ++i) tbl[count + i] = tbl[i] | reversedBit;
  }
}

Buffer<int> BuildBitRevTbl(int order) {
  Buffer<int> tbl(std::int64_t{1} << order);
  // If the allocation failed, the buffer is returned empty for vekGetBitRevTbl to report.
  if (tbl) FillBitRevTbl(tbl.get(), order);
  return tbl;
}

template <class T>
void BitRev1(const Site& site, T* vec, int order) {
  if (RefusesOrder(site, order) || site.Refuses(!vec, "vec==0")) return;
  // Source and destination are the same array, so BitReverse must keep supporting that.
  BitReverse(vec, vec, order);
}

template <class T>
void BitRev2(const Site& site, const T* src, T* dst, int order) {
  if (RefusesOrder(site, order) || site.RefusesNull({{src, "src==0"}, {dst, "dst==0"}})) return;
  BitReverse(src, dst, order);
}

}  // namespace
}  // namespace vek

using namespace vek;

int VEK_CALL vekBitRev(int value, int order) {
  // The 0 returned for a refused order is also the proper result for value 0.
  if (RefusesOrder(Site(kFile, 142), order)) return 0;
  return static_cast<int>(ReverseBits(value, order));
}

void VEK_CALL vekCalcBitRevTbl(int* tbl, int order) {
  const Site site(kFile, 161);
  if (RefusesOrder(site, order) || site.Refuses(!tbl, "tbl==0")) return;
  // tbl must have room for 2^order ints, for example 8 for order 3.
  FillBitRevTbl(tbl, order);
}

int* VEK_CALL vekGetBitRevTbl(int order) {
  const Site site(kFile, 200);
  if (RefusesOrder(site, order)) return nullptr;
  // The cache owns the table, so the caller must not free it.
  int* tbl = Caches().bitRev.Get(order, BuildBitRevTbl);
  site.At(208).Refuses(!tbl, "NULL Pointer", VEK_STATUS_OUT_OF_MEMORY);
  return tbl;
}

// Pointers obtained from vekGetBitRevTbl must not be used after this.
void VEK_CALL vekFreeBitRevTbls() { Caches().bitRev = {}; }

void VEK_CALL vekwbBitRev1(short* vec, int order) { BitRev1(Site(kFile, 1945), vec, order); }

void VEK_CALL vekvbBitRev1(WCplx* vec, int order) { BitRev1(Site(kFile, 1946), vec, order); }

void VEK_CALL veksbBitRev1(float* vec, int order) { BitRev1(Site(kFile, 1947), vec, order); }

void VEK_CALL vekcbBitRev1(SCplx* vec, int order) { BitRev1(Site(kFile, 1948), vec, order); }

void VEK_CALL vekdbBitRev1(double* vec, int order) { BitRev1(Site(kFile, 1949), vec, order); }

void VEK_CALL vekzbBitRev1(DCplx* vec, int order) { BitRev1(Site(kFile, 1950), vec, order); }

void VEK_CALL vekwbBitRev2(const short* src, short* dst, int order) {
  BitRev2(Site(kFile, 2110), src, dst, order);
}

void VEK_CALL vekvbBitRev2(const WCplx* src, WCplx* dst, int order) {
  BitRev2(Site(kFile, 2111), src, dst, order);
}

void VEK_CALL veksbBitRev2(const float* src, float* dst, int order) {
  BitRev2(Site(kFile, 2112), src, dst, order);
}

void VEK_CALL vekcbBitRev2(const SCplx* src, SCplx* dst, int order) {
  BitRev2(Site(kFile, 2113), src, dst, order);
}

void VEK_CALL vekdbBitRev2(const double* src, double* dst, int order) {
  BitRev2(Site(kFile, 2114), src, dst, order);
}

void VEK_CALL vekzbBitRev2(const DCplx* src, DCplx* dst, int order) {
  BitRev2(Site(kFile, 2115), src, dst, order);
}
