// The kernels under the sums, means and standard deviations. Float and double arrays may lie off
// their elements' alignment, so single elements are read with LoadOne.
#pragma once

#include <array>
#include <cmath>
#include <functional>

#include "simd/fold.h"
#include "vek/types.h"

namespace vek {

// One total for each part of a T.
template <class T, class Total = double>
using PartTotals = std::array<Total, kParts<T>>;

// ---- Floating point ----

// The sums of the even- and of the odd-numbered values after `prepare`, in their own precision.
template <std::floating_point S, class Prepare = std::identity>
std::array<S, 2> SumEvensAndOdds(const S* src, Index n, Prepare prepare = {}) {
  constexpr int kStep = kLanes<S>;
  Vec<S> sums[4] = {};
  Index i = 0;
  for (; i <= n - 4 * kStep; i += 4 * kStep) {
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) sums[k] += prepare(Load(src + i + k * kStep));
  }
  Vec<S> sum = (sums[0] + sums[2]) + (sums[1] + sums[3]);
  for (; i <= n - kStep; i += kStep) sum += prepare(Load(src + i));
  if (i <= n - 2) {
    sum += prepare(Vec<S>{LoadOne(src + i), LoadOne(src + i + 1)});
    i += 2;
  }
  if (i < n) sum += prepare(Vec<S>{LoadOne(src + i)});
  if constexpr (kStep == 4) sum += Shuffle<2, 3, 0, 1>(sum);
  return {sum[0], sum[1]};
}

// Floats are summed in single precision only within a block, so a long array loses no more digits
// than a short one. The totals, and the values before the first 16-byte boundary, are in double.
template <class T>
PartTotals<T> SumFloats(const T* src, Index n) {
  constexpr Index kBlock = 32768;
  const float* x = Scalars(src);
  const Index count = n * kParts<T>;
  PartTotals<T> totals = {};
  Index i = 0;
  for (; i < count && (reinterpret_cast<std::uintptr_t>(x + i) & 12); ++i) {
    totals[i % kParts<T>] += LoadOne(x + i);
  }
  for (; i < count; i += kBlock) {
    const auto [even, odd] = SumEvensAndOdds(x + i, std::min(kBlock, count - i));
    totals[i % kParts<T>] += even;
    totals[(i + 1) % kParts<T>] += odd;
  }
  return totals;
}

template <class T, class Prepare = std::identity>
PartTotals<T> SumDoubles(const T* src, Index n, Prepare prepare = {}) {
  const auto [even, odd] = SumEvensAndOdds(Scalars(src), n * kParts<T>, prepare);
  if constexpr (Complex<T>) {
    return {even, odd};
  } else {
    return {even + odd};
  }
}

// finish(total) of each part, for a linear `finish`. Doubles whose total overflows, perhaps only on
// its way, are summed again at a scale at which no int's worth of them can.
template <class T, class Finish = std::identity>
T FinishedSum(const T* src, Index n, Finish finish = {}) {
  constexpr double kHeadroom = 0x1p32;
  std::array<Scalar<T>, kParts<T>> parts;
  if constexpr (std::same_as<Scalar<T>, float>) {
    std::ranges::transform(SumFloats(src, n), parts.begin(), finish);
  } else {
    std::ranges::transform(SumDoubles(src, n), parts.begin(), finish);
    for (int k = 0; k < kParts<T>; ++k) {
      if (std::isfinite(parts[k])) continue;
      const auto shrink = [](F64x2 x) { return x / kHeadroom; };
      parts[k] = finish(SumDoubles(src, n, shrink)[k]) * kHeadroom;
    }
  }
  return std::bit_cast<T>(parts);
}

// The sum of some values and the sum of their squares.
struct Moments {
  double sum, squares;

  // The sample standard deviation, for n values.
  double Deviation(double n) const {
    const double variance = (n * squares - sum * sum) / (n * (n - 1));
    return variance < 0 ? 0 : std::sqrt(variance);
  }
};

// The moments of shift(x), which takes and gives doubles, singly or in registers.
template <std::floating_point T, class Shift>
Moments SumMoments(const T* vec, Index n, Shift shift) {
  F64x2 sums[2] = {}, squares[2] = {};
  Index i = 0;
  for (; i <= n - 4; i += 4) {
#pragma GCC unroll 2
    for (int k = 0; k < 2; ++k) {
      const F64x2 x = shift(LoadAsDoubles(vec + i + 2 * k));
      sums[k] += x;
      squares[k] += x * x;
    }
  }
  Moments moments = {FoldLanes(sums[0] + sums[1], std::plus{}),
                     FoldLanes(squares[0] + squares[1], std::plus{})};
  for (; i < n; ++i) {
    const double x = shift(double{LoadOne(vec + i)});
    moments.sum += x;
    moments.squares += x * x;
  }
  return moments;
}

// Measuring from the first element keeps a large mean from cancelling the spread away. Doubles
// whose squares come near the ends of the range are measured again, scaled by a power of two.
template <std::floating_point T>
T StandardDeviation(const T* vec, int n) {
  const double origin = LoadOne(vec);
  const Moments moments = SumMoments(vec, n, [=](auto x) { return x - origin; });
  if constexpr (std::same_as<T, double>) {
    constexpr double kScale = 0x1p600, kSafeRange = 0x1p900;
    if (moments.squares > kSafeRange) {
      const auto shrunk = [=](auto x) { return x / kScale - origin / kScale; };
      return SumMoments(vec, n, shrunk).Deviation(n) * kScale;
    }
    if (moments.squares < 1 / kSafeRange) {
      const auto enlarged = [=](auto x) { return (x - origin) * kScale; };
      return SumMoments(vec, n, enlarged).Deviation(n) / kScale;
    }
  }
  return static_cast<T>(moments.Deviation(n));
}

// ---- 16 bits: every sum is exact ----

// x0 + x1, x2 + x3, ...
inline I32x4 SumPairs(I16x8 x) { return MulAddPairs(x, Splat<short>(1)); }
inline U64x2 SumPairs(U32x4 x) { return (As<U64x2>(x) & UINT32_MAX) + (As<U64x2>(x) >> 32); }

// The sum of term(pointers...) over registers of T, where the lanes of a term belong to the parts
// of T in turn and lie within 2^17. A block is short enough for 32-bit lanes.
template <class T, class Term, class... Sources>
PartTotals<T, std::int64_t> SumSmallTerms(Index n, Term term, Sources... sources) {
  constexpr Index kBlock = 8192 * kLanes<T>;
  PartTotals<T, std::int64_t> totals = {};
  for (Index i = 0; i < n; i += kBlock) {
    const I32x4 sums = Fold<kLanes<T>, Padding::kZeros>(std::min(kBlock, n - i), I32x4{},
                                                        std::plus{}, term, (sources + i)...);
    for (int lane = 0; lane < 4; ++lane) totals[lane % kParts<T>] += sums[lane];
  }
  return totals;
}

template <class T>
PartTotals<T, std::int64_t> SumShorts(const T* src, Index n) {
  const auto term = [](const T* in) {
    const I16x8 x = Load(in);
    return SumPairs(Complex<T> ? Shuffle<0, 2, 1, 3, 4, 6, 5, 7>(x) : x);
  };
  return SumSmallTerms<T>(n, term, src);
}

// The squares of eight values, or of eight differences, summed into two lanes.
inline U64x2 SumEightSquares(I16x8 x) { return SumPairs(As<U32x4>(MulAddPairs(x, x))); }

inline U64x2 SumEightSquares(I16x8 a, I16x8 b) {
  const U16x8 distance = AbsDifference(a, b);
  const U16x8 low = distance * distance, high = MulHigh(distance, distance);
  return SumPairs(As<U32x4>(InterleaveLow(low, high))) +
         SumPairs(As<U32x4>(InterleaveHigh(low, high)));
}

// Of one array, or of the difference of two.
template <class... Sources>
double SumShortSquares(Index n, Sources... sources) {
  const auto term = [](auto... in) { return SumEightSquares(Load(in)...); };
  const U64x2 sums = Fold<8, Padding::kZeros, 2>(n, U64x2{}, std::plus{}, term, sources...);
  return static_cast<double>(sums[0] + sums[1]);
}

inline double StandardDeviation(const short* vec, int n) {
  return Moments{static_cast<double>(SumShorts(vec, n)[0]), SumShortSquares(n, vec)}.Deviation(n);
}

}  // namespace vek
