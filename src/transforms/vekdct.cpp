// The orthonormal cosine transform of any length.
#include <cmath>

#include "core/narrow.h"
#include "core/report.h"
#include "simd/loops.h"
#include "transforms/caches.h"
#include "transforms/direct_transforms.h"
#include "transforms/fast_dct.h"
#include "vek/convert.h"
#include "vek/dft.h"

namespace vek {
namespace {

// Computes orthonormal cosine transforms of float, double and 16-bit data. In Dct short powers of
// two go to FixedDct, longer ones to a fast raw transform with level tables, and other lengths to
// direct sums over a cosine table, with Normalize supplying the weights. ShortDct stays in fixed
// point for powers of two up to 128 and otherwise goes through veksDct. The tables are held in
// Caches(), and VEK_RELEASE_TABLES drops them before the arguments are checked.
constexpr char kFile[] = "vekdct";
constexpr int kLongestFixedPointDct = 128;  // The factors of the next level do not fit 16 bits.

bool IsPowerOfTwo(int len) { return len > 0 && std::has_single_bit(static_cast<unsigned>(len)); }

// The first refusal ends the chain. The two negations are equal when both directions are set or
// neither is, so exactly one must be given.
bool RefusesArguments(const Checks& checks, const void* src, const void* dst, int len, int flags) {
  return checks[0].Refuses(!src || !dst, "\nNull pointer to data buffer\n") ||
         checks[1].Refuses(len < 1, "\nBad value of data buffer size\n") ||
         checks[2].Refuses(!(flags & VEK_FORWARD) == !(flags & VEK_INVERSE),
                           "\nBad value of the transform flag\n");
}

bool LacksMemory(const Site& site, bool failed) {
  return site.Refuses(failed, "\nMemory allocation problem\n", VEK_STATUS_OUT_OF_MEMORY);
}

// ---- Tables ----

Buffer<double> BuildDctCosTbl(int len) {
  Buffer<double> cosines(std::int64_t{4} * len);
  if (!cosines) return {};
  const double step = std::numbers::pi / (2.0 * len);
  for (int i = 0; i < 4 * len; ++i) cosines[i] = std::cos(i * step);
  return cosines;
}

// Level h fills entries h to 2h - 1, so len entries have room for the levels up to len / 2: for
// len = 64 the last one, h = 32, takes 32 to 63. Nothing is written below kDctLeaf.
template <class Factor>
Buffer<Factor> BuildDctLevelTbls(int len) {
  Buffer<Factor> levels(len);
  if (!levels) return {};
  for (int h = kDctLeaf; h < len; h *= 2) {
    const double step = std::numbers::pi / (4.0 * h);
    for (int j = 0; j < h; ++j) {
      // The angle stays below pi / 2, so the factor is positive and adding 0.5 before the cast
      // rounds it to nearest. The largest, at j = h - 1, about doubles with each level: 40.7 for h
      // = 64, 81.5 for h = 128.
      const double factor = 0.5 / std::cos((2 * j + 1) * step);
      levels[h + j] = static_cast<Factor>(
          std::integral<Factor> ? factor * (1 << kDctFactorBits) + 0.5 : factor);
    }
  }
  return levels;
}

void FreeDctTables() {
  Caches().dctCosines = {};
  Caches().dctLevels = {};
}

// ---- Float and double ----

// Applies the weights that make the transform orthonormal. dst may be src.
template <class R>
void Normalize(const R* src, R* dst, int len) {
  const double firstWeight = 1 / std::sqrt(len), weight = firstWeight * std::numbers::sqrt2;
  const double weights[] = {weight, weight, weight, weight};
  // Must come before Map, which in place overwrites src[0] using the weight of the others.
  const R first = static_cast<R>(src[0] * firstWeight);
  Map(
      dst, len, [&](Vec<R> v) { return DctProduct(v, weights); }, src);
  dst[0] = first;
}

template <class R>
void Dct(const Site& site, const R* src, R* dst, int len, int flags) {
  if (flags == VEK_RELEASE_TABLES) return FreeDctTables();
  if (RefusesArguments(site, src, dst, len, flags)) return;
  const bool fast = IsPowerOfTwo(len), inverse = flags & VEK_INVERSE;
  if (fast && len <= kDctLeaf) return FixedDct(src, dst, len, inverse);

  const Buffer<R> copy(len);
  if (LacksMemory(site, !copy)) return;
  const double* const table = fast ? Caches().dctLevels.Get(len, BuildDctLevelTbls<double>)
                                   : Caches().dctCosines.Get(len, BuildDctCosTbl);
  if (LacksMemory(site, !table)) return;
  // The inverse of an orthonormal matrix is its transpose, so here the weights come before the raw
  // transform instead of after it.
  if (inverse) {
    Normalize(src, copy.get(), len);
    fast ? FastIDctRaw(copy.get(), dst, len, table) : DirectIDct(copy.get(), dst, len, table);
  } else {
    FastCopy(copy.get(), src, len);
    fast ? FastDctRaw(copy.get(), dst, len, table) : DirectDct(copy.get(), dst, len, table);
    Normalize(dst, dst, len);
  }
}

// ---- 16 bits ----
// For 2^order points the weights are a right shift by order / 2 and a root of two: sqrt(2) on all
// but X[0] if the order is even, and sqrt(1/2) on X[0] if it is odd.

constexpr short kQ14Root2 = 23170;
constexpr int kQ14Half = 8192;

void MultiplyAll(short* x, int len, short factor, int shift) {
  Map(
      x, len, [=](I16x8 v) { return DctNarrow(MulWide(v, Splat(factor)), kQ14Half, shift); }, x);
}

// For order 4, X[0] is divided by 4 and the rest get 0.7071 / 2 = 0.3536, from a Q14 factor
// shifted by 13 + 2. For order 5, X[0] gets 0.7071 / 4 = 0.1768 and the rest are divided by 4.
// X[0] is kept aside because the loops run over it too.
void ShortFastDct(short* copy, short* dst, int order, const short* levels) {
  const int len = 1 << order, shift = order / 2;
  FastDctRaw(copy, dst, len, levels);
  int first = dst[0];
  if (order % 2) {
    first = (first * kQ14HalfRoot2 + kQ14Half) >> 14;
    ShiftShorts(dst, len, shift);
  } else {
    MultiplyAll(dst, len, kQ14HalfRoot2, 13 + shift);
  }
  dst[0] = static_cast<short>(first >> shift);
}

void ShortFastIDct(short* copy, short* dst, int order, const short* levels) {
  const int len = 1 << order;
  int first = copy[0];
  if (order % 2) {
    // sqrt(2) in Q14 shifted by 15 bits is sqrt(1/2), and 2 * kQ14Half is half a unit of that
    // shift.
    first = (first * kQ14Root2 + 2 * kQ14Half) >> 15;
  } else {
    MultiplyAll(copy, len, kQ14Root2, 14);
  }
  copy[0] = static_cast<short>(first);
  FastIDctRaw(copy, dst, len, levels);
  ShiftShorts(dst, len, order / 2);
}

void FixedPointDct(const Site& site, const short* src, short* dst, int len, bool inverse) {
  if (len <= kDctLeaf) return FixedDct(src, dst, len, inverse);
  const short* const levels = Caches().shortDctLevels.Get(len, BuildDctLevelTbls<short>);
  if (LacksMemory(site, !levels)) return;
  short copy[kLongestFixedPointDct];
  FastCopy(copy, src, len);
  (inverse ? ShortFastIDct : ShortFastDct)(copy, dst, HighestBitIndex(len), levels);
}

void DctThroughFloats(const Site& site, const short* src, short* dst, int len, int flags) {
  const Buffer<float> block(len);
  if (LacksMemory(site, !block)) return;
  veksbIntToFloat(src, block.get(), len, 16, 0);  // This clears the status.
  veksDct(block.get(), block.get(), len, flags);
  // The status was cleared above, so an error from before this call does not end it here. On
  // failure dst stays unwritten.
  if (vekGetErrStatus() < 0) return;
  veksbFloatToInt(block.get(), dst, len, 16, VEK_RND_NEAREST | VEK_CVT_CLIP);
}

void ShortDct(const Site& site, const short* src, short* dst, int len, int flags) {
  const bool fixedPoint = IsPowerOfTwo(len) && len <= kLongestFixedPointDct;
  if (flags == VEK_RELEASE_TABLES) {
    // The length selects what is dropped: 64 drops the 16-bit levels, while 100 or 256 drops the
    // tables of the floating transforms.
    if (!fixedPoint) return FreeDctTables();
    Caches().shortDctLevels = {};
    return;
  }
  if (RefusesArguments({site, 1}, src, dst, len, flags)) return;
  if (fixedPoint) {
    FixedPointDct(site.At(203), src, dst, len, flags & VEK_INVERSE);
  } else {
    DctThroughFloats(site.At(188), src, dst, len, flags);
  }
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksDct(const float* src, float* dst, int len, int flags) {
  Dct(Site(kFile, 107), src, dst, len, flags);
}

void VEK_CALL vekdDct(const double* src, double* dst, int len, int flags) {
  Dct(Site(kFile, 108), src, dst, len, flags);
}

void VEK_CALL vekwDct(const short* src, short* dst, int len, int flags) {
  ShortDct(Site(kFile, 169), src, dst, len, flags);
}
