// Up- and down-sampling without a filter.
#include <climits>

#include "core/report.h"
#include "fir/polyphase.h"
#include "vek/sampling.h"

namespace vek {
namespace {

constexpr char kFile[] = "veksampl";
constexpr char kBadFactor[] = "Invalid factor value";

// The order matters: *phase is read only once its pointer is known not to be null. What passes has
// 0 <= *phase < factor, so factor 1 leaves only phase 0, and both samplers can then simply copy.
bool RefusesSampling(const Site& site, const void* src, int srcLen, const void* dst,
                     const int* dstLen, int factor, const int* phase) {
  return site.Refuses(srcLen < 1, "Invalid src array length") ||
         site.Refuses(!src || !dst, "Null buffer pointer") ||
         site.RefusesNull({{dstLen, "Null dstLen pointer"}, {phase, "Null phase pointer"}}) ||
         site.Refuses(factor < 1, kBadFactor) || site.Refuses(*phase < 0, "Invalid phase value") ||
         site.Refuses(*phase >= factor, kBadFactor);
}

template <class T>
void UpSample(const Site& site, const T* src, int srcLen, T* dst, int* dstLen, int factor,
              const int* phase) {
  // The output length has to fit an int: 100000 samples by 30000 would be 3000000000, above
  // INT_MAX. The product is taken in 64 bits to see this.
  if (RefusesSampling(site, src, srcLen, dst, dstLen, factor, phase) ||
      site.Refuses(std::int64_t{srcLen} * factor > INT_MAX, kBadFactor)) {
    return;
  }
  T* first = dst + *phase;
  *dstLen = srcLen * factor;
  if (factor == 1) return FastCopy(dst, src, srcLen);
  // Going down, a sample's own place is free as soon as it has been read.
  FastFill(dst + srcLen, 0, srcLen * (factor - 1));
  // With src a b, factor 3 and phase 1 the result is 0 a 0 0 b 0. A sample moves to k * factor +
  // phase, never below k, so no unread sample is overwritten when dst is src.
  for (Index k = srcLen; k-- > 0;) {
    const T sample = src[k];
    // Cleared before the sample is stored, because at k = 0 with phase 0 both are the same place.
    dst[k] = {};
    first[k * factor] = sample;
  }
}

template <class T>
void DownSample(const Site& site, const T* src, int srcLen, T* dst, int* dstLen, int factor,
                int* phase) {
  if (RefusesSampling(site, src, srcLen, dst, dstLen, factor, phase)) return;
  // The count is rounded up, and is 0 if the block ends before first. With 10 samples, factor 4
  // and phase 1, places 1, 5 and 9 are kept, and the new phase is 1 + 12 - 10 = 3, the first place
  // to keep in the next block. It stays below factor, as the next call requires.
  const int first = *phase, kept = DivideUp(std::max(srcLen - first, 0), factor);
  *phase = static_cast<int>(first + std::int64_t{kept} * factor - srcLen);
  *dstLen = kept;
  if (factor == 1) return FastCopy(dst, src, srcLen);
#pragma GCC unroll 4
  // The read place is never below k, so this loop works in place going up, where UpSample has to
  // go down.
  for (Index k = 0; k < kept; ++k) dst[k] = src[first + k * factor];
}

}  // namespace
}  // namespace vek

using namespace vek;

// phase is only read here, so successive blocks can share one value.
void VEK_CALL veksUpSample(const float* src, int srcLen, float* dst, int* dstLen, int factor,
                           int* phase) {
  UpSample(Site(kFile, 44), src, srcLen, dst, dstLen, factor, phase);
}

// Lengths, factor and phase count whole complex elements, not scalars.
void VEK_CALL vekcUpSample(const SCplx* src, int srcLen, SCplx* dst, int* dstLen, int factor,
                           int* phase) {
  UpSample(Site(kFile, 45), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekdUpSample(const double* src, int srcLen, double* dst, int* dstLen, int factor,
                           int* phase) {
  UpSample(Site(kFile, 46), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekzUpSample(const DCplx* src, int srcLen, DCplx* dst, int* dstLen, int factor,
                           int* phase) {
  UpSample(Site(kFile, 47), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekwUpSample(const short* src, int srcLen, short* dst, int* dstLen, int factor,
                           int* phase) {
  UpSample(Site(kFile, 48), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekvUpSample(const WCplx* src, int srcLen, WCplx* dst, int* dstLen, int factor,
                           int* phase) {
  UpSample(Site(kFile, 49), src, srcLen, dst, dstLen, factor, phase);
}

// phase is updated, so the blocks of one signal must pass the same variable on from call to call.
void VEK_CALL veksDownSample(const float* src, int srcLen, float* dst, int* dstLen, int factor,
                             int* phase) {
  DownSample(Site(kFile, 55), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekcDownSample(const SCplx* src, int srcLen, SCplx* dst, int* dstLen, int factor,
                             int* phase) {
  DownSample(Site(kFile, 56), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekdDownSample(const double* src, int srcLen, double* dst, int* dstLen, int factor,
                             int* phase) {
  DownSample(Site(kFile, 57), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekzDownSample(const DCplx* src, int srcLen, DCplx* dst, int* dstLen, int factor,
                             int* phase) {
  DownSample(Site(kFile, 58), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekwDownSample(const short* src, int srcLen, short* dst, int* dstLen, int factor,
                             int* phase) {
  DownSample(Site(kFile, 59), src, srcLen, dst, dstLen, factor, phase);
}

void VEK_CALL vekvDownSample(const WCplx* src, int srcLen, WCplx* dst, int* dstLen, int factor,
                             int* phase) {
  DownSample(Site(kFile, 60), src, srcLen, dst, dstLen, factor, phase);
}
