// Median filters.
#include <climits>

#include "convcorr/median_kernels.h"
#include "core/report.h"
#include "vek/median.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekmed";

// Where both forms report a lack of memory.
constexpr Site kFloatMemory(kFile, 206, "veksbMedianFilter1");
constexpr Site kDoubleMemory(kFile, 401, "vekdbMedianFilter1");
constexpr Site kShortMemory(kFile, 596, "vekwbMedianFilter1");

// x already holds the signal and is filtered in place. MedianFilter comes here only with a len of
// 3 or more and an odd mask of 11 or more.
template <class T>
void FilterWithLongMask(const Site& memory, T* x, Index len, Index mask) {
  using Key = MedianKey<T>;
  // Once every window holds the whole signal, more copies of the two ends move no median.
  const auto needed = static_cast<Index>(std::min<std::int64_t>(mask, std::int64_t{2} * len - 1));
  // The limit is tested on the caller's mask, not on the shortened one, so a huge mask is refused
  // even where a short signal needs little: with len 4 the window shrinks to 2 * 4 - 1 = 7.
  const bool tooLong = mask > INT_MAX / static_cast<Index>(2 * sizeof(Key));
  const Buffer<Key> work = tooLong ? Buffer<Key>() : Buffer<Key>(2 * needed);
  // An empty buffer stands for an oversized mask as well as for a failed allocation. Either way x
  // keeps the unfiltered signal.
  if (memory.Refuses(!work, "out of memory", VEK_STATUS_OUT_OF_MEMORY)) return;
  MedianBySortedWindow(x, len, needed, work.get());
}

// The mask is reported at a line of its own.
template <class T>
void MedianFilter(const Site& site, int maskLine, const Site& memory,
                  std::initializer_list<Required> arrays, const T* in, T* out, int len,
                  int masksize) {
  // The chain stops at the first refusal, so a call reports at most one bad argument: length, then
  // pointers, then mask.
  if (site.Refuses(len <= 0, "len<=0") || site.RefusesNull(arrays) ||
      site.At(maskLine).Refuses(masksize <= 0, "masksize<=0")) {
    return;
  }
  // An even mask drops to the next lower odd one: 8 gives 7 | 1 = 7, and 2 gives 1 | 1 = 1. A
  // signal of one or two elements gets mask 1 and is merely copied.
  const int mask = len <= 2 ? 1 : (masksize - 1) | 1;
  if (mask == 3) return MedianByNetwork<3>(in, out, len);
  if (mask == 5) return MedianByNetwork<5>(in, out, len);
  if (mask == 7) return MedianByNetwork<7>(in, out, len);
  if (mask == 9) return MedianByNetwork<9>(in, out, len);
  // Mask 1 is finished by this copy, which does nothing when in and out are the same array. The
  // long filter then works on out alone, so a separate in stays intact.
  FastCopy(out, in, len);
  if (mask > 1) FilterWithLongMask(memory, out, len, mask);
}

template <class T>
void MedianFilter1(const Site& site, int maskLine, const Site& memory, T* inout, int len,
                   int masksize) {
  MedianFilter(site, maskLine, memory, {{inout, "inout==0"}}, inout, inout, len, masksize);
}

template <class T>
void MedianFilter2(const Site& site, int maskLine, const Site& memory, const T* in, T* out, int len,
                   int masksize) {
  MedianFilter(site, maskLine, memory, {{in, "in==0"}, {out, "out==0"}}, in, out, len, masksize);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksbMedianFilter1(float* inout, int len, int masksize) {
  MedianFilter1(Site(kFile, 87), 88, kFloatMemory, inout, len, masksize);
}

void VEK_CALL vekdbMedianFilter1(double* inout, int len, int masksize) {
  MedianFilter1(Site(kFile, 281), 282, kDoubleMemory, inout, len, masksize);
}

void VEK_CALL vekwbMedianFilter1(short* inout, int len, int masksize) {
  MedianFilter1(Site(kFile, 474), 475, kShortMemory, inout, len, masksize);
}

void VEK_CALL veksbMedianFilter2(const float* in, float* out, int len, int masksize) {
  MedianFilter2(Site(kFile, 655), 656, kFloatMemory, in, out, len, masksize);
}

void VEK_CALL vekdbMedianFilter2(const double* in, double* out, int len, int masksize) {
  MedianFilter2(Site(kFile, 670), 671, kDoubleMemory, in, out, len, masksize);
}

void VEK_CALL vekwbMedianFilter2(const short* in, short* out, int len, int masksize) {
  MedianFilter2(Site(kFile, 685), 686, kShortMemory, in, out, len, masksize);
}
