#include "fir/short_kernels.h"

#include <cstring>

#include "simd/vec.h"

namespace vek {
namespace {

constexpr int kStep = kLanes<short>;

// Each group takes two sums.
constexpr int kMostGroups = kSumRegisters / 2;

template <class T>
T ReadAs(const short* taps) {
  T value;
  std::memcpy(&value, taps, sizeof value);
  return value;
}

// Groups of eight adjacent outputs. A pair of taps meets a register of samples for the even
// outputs, and the register one sample on for the odd ones.
template <int kGroups>
void AdjacentSums(const short* taps, Index tapsLen, const short* x, std::int32_t* sums) {
  I32x4 even[kGroups] = {}, odd[kGroups] = {};
  const auto add = [&](const short* evenX, U32x4 evenTaps, const short* oddX, U32x4 oddTaps) {
#pragma GCC unroll 4
    for (int g = 0; g < kGroups; ++g) {
      even[g] = AddWrap(even[g], MulAddPairs(Load(evenX + g * kStep), As<I16x8>(evenTaps)));
      odd[g] = AddWrap(odd[g], MulAddPairs(Load(oddX + g * kStep), As<I16x8>(oddTaps)));
    }
  };
  Index k = 0;
  for (; k + 2 <= tapsLen; k += 2) {
    const U32x4 pair = Splat(ReadAs<std::uint32_t>(taps + k));
    add(x + k, pair, x + k + 1, pair);
  }
  if (k < tapsLen) {
    const U32x4 last = Splat<std::uint32_t>(ReadAs<std::uint16_t>(taps + k));
    add(x + k, last, x + k, last << 16);
  }
#pragma GCC unroll 4
  for (int g = 0; g < kGroups; ++g) {
    Store(sums + g * kStep, InterleaveLow(even[g], odd[g]));
    Store(sums + g * kStep + 4, InterleaveHigh(even[g], odd[g]));
  }
}

// Outputs `step` samples apart, eight taps at a time. The last eight overlap the ones before them,
// with zeros for the taps that have had their turn.
template <int kOutputs>
void SpacedSums(const short* taps, Index tapsLen, const short* x, Index step, std::int32_t* sums) {
  I32x4 lanes[kOutputs] = {};
  const auto add = [&](Index k, I16x8 eight) {
#pragma GCC unroll 4
    for (int g = 0; g < kOutputs; ++g) {
      lanes[g] = AddWrap(lanes[g], MulAddPairs(Load(x + g * step + k), eight));
    }
  };
  const Index last = tapsLen - kStep;
  Index k = 0;
  for (; k < last; k += kStep) add(k, Load(taps + k));
  const I16x8 fresh = I16x8{0, 1, 2, 3, 4, 5, 6, 7} >= Splat(static_cast<short>(k - last));
  add(last, Load(taps + last) & fresh);
#pragma GCC unroll 4
  for (int g = 0; g < kOutputs; ++g) sums[g] = SumLanes(lanes[g]);
}

// For taps that do not fill a register.
std::int32_t FewTapsSum(const short* taps, Index tapsLen, const short* x) {
  std::uint32_t sum = 0;
  for (Index k = 0; k < tapsLen; ++k) sum += ReadAs<short>(taps + k) * x[k];
  return static_cast<std::int32_t>(sum);
}

}  // namespace

void SlidingShortSums(const short* taps, Index tapsLen, const short* x, Index step,
                      std::int32_t* sums, Index n) {
  Index i = 0;
  if (step == 1 && n >= kStep) {
    for (; i + kMostGroups * kStep <= n; i += kMostGroups * kStep) {
      AdjacentSums<kMostGroups>(taps, tapsLen, x + i, sums + i);
    }
    for (; i + kStep <= n; i += kStep) AdjacentSums<1>(taps, tapsLen, x + i, sums + i);
    if (i < n) AdjacentSums<1>(taps, tapsLen, x + (n - kStep), sums + (n - kStep));
  } else if (tapsLen >= kStep) {
    for (; i + 4 <= n; i += 4) SpacedSums<4>(taps, tapsLen, x + i * step, step, sums + i);
    for (; i < n; ++i) SpacedSums<1>(taps, tapsLen, x + i * step, step, sums + i);
  } else {
    for (; i < n; ++i) sums[i] = FewTapsSum(taps, tapsLen, x + i * step);
  }
}

}  // namespace vek
