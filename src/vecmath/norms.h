// The kernels under the norms. Each measures one array, or the difference of two: `b` is a pack of
// no or one pointer.
#pragma once

#include "vecmath/extrema.h"
#include "vecmath/in_double.h"
#include "vecmath/modulus.h"
#include "vecmath/short_powers.h"
#include "vecmath/sums.h"

namespace vek {

// ---- The next elements of a, or of a - b ----

template <class T, class... B>
Vec<T> LoadDifference(const T* a, B... b) {
  return (Load(a) - ... - Load(b));
}

// Subtracting before splitting takes half the shuffles of two calls of LoadSplit.
template <FloatComplex T, class... B>
Split<Vec<T>> LoadSplitDifference(const T* a, B... b) {
  const Vec<T> first = LoadDifference(a, b...);
  const Vec<T> second = LoadDifference(a + kLanes<T>, (b + kLanes<T>)...);
  return {Evens(first, second), Odds(first, second)};
}

// The exact squared magnitudes of four elements, two to a register.
template <class... B>
std::array<F64x2, 2> LoadExactPowers(const WCplx* a, B... b) {
  const Split z = {(WidenEvens(Load(a)) - ... - WidenEvens(Load(b))),
                   (WidenOdds(Load(a)) - ... - WidenOdds(Load(b)))};
  return {SquaredMagnitude(LowToDouble(z)), SquaredMagnitude(HighToDouble(z))};
}

// The absolute values or the magnitudes of a register's worth of floating-point elements.
inline constexpr auto kLoadMagnitudes = []<class T>(const T* a, auto... b) {
  if constexpr (Complex<T>) {
    return Modulus(LoadSplitDifference(a, b...));
  } else {
    return Abs(LoadDifference(a, b...));
  }
};

// ---- Folding terms that are never negative, of kStep elements each ----

// A NaN term is passed over.
template <int kStep, class Term, class... Sources>
auto LargestTerm(Index n, Term term, Sources... sources) {
  using V = decltype(term(sources...));
  return FoldLanes(Fold<kStep, Padding::kLastElement>(n, V{}, Largest{}, term, sources...),
                   Largest{});
}

inline double SumLanesInDouble(F32x4 v) { return (double{v[0]} + v[1]) + (double{v[2]} + v[3]); }

// Floats keep one running sum to a lane, which fixes their rounding.
template <int kStep, class Term, class... Sources>
double SumTerms(Index n, Term term, Sources... sources) {
  if constexpr (std::same_as<decltype(term(sources...)), F32x4>) {
    return SumLanesInDouble(
        Fold<kStep, Padding::kZeros, 1>(n, F32x4{}, std::plus{}, term, sources...));
  } else {
    return FoldLanes(Fold<kStep, Padding::kZeros>(n, F64x2{}, std::plus{}, term, sources...),
                     std::plus{});
  }
}

// ---- The largest magnitude ----

template <std::floating_point T, class... B>
double NormC(Index n, const T* a, B... b) {
  return LargestTerm<kLanes<T>>(n, kLoadMagnitudes, a, b...);
}

// One root serves, unless the largest square has left the range in which it keeps its digits.
template <FloatComplex T, class... B>
double NormC(Index n, const T* a, B... b) {
  using S = Scalar<T>;
  const auto powers = [](auto... in) { return SquaredMagnitude(LoadSplitDifference(in...)); };
  const double power = LargestTerm<2 * kLanes<T>>(n, powers, a, b...);
  if (power >= kLowestSafePower<S> && power <= kHighestSafePower<S>) return std::sqrt(power);
  return LargestTerm<2 * kLanes<T>>(n, kLoadMagnitudes, a, b...);
}

template <class... B>
double NormC(Index n, const short* a, B... b) {
  // With the top bit flipped, the signed maximum orders unsigned values.
  constexpr int kTopBit = 0x8000;
  const auto flipped = [](const short* x, auto... y) {
    return As<I16x8>(AbsDifference(Load(x), (I16x8{} | ... | Load(y))) ^ kTopBit);
  };
  const I16x8 lanes =
      Fold<8, Padding::kLastElement>(n, Splat<short>(INT16_MIN), Largest{}, flipped, a, b...);
  return FoldLanes(lanes, Largest{}) + kTopBit;
}

inline double NormC(Index n, const WCplx* a) { return std::sqrt(LargestPower(n, a)); }

// Here the power is rounded to float before the root.
inline double NormC(Index n, const WCplx* a, const WCplx* b) {
  const auto powers = [](auto... in) {
    const auto [low, high] = LoadExactPowers(in...);
    return Max(low, high);
  };
  return std::sqrt(double{static_cast<float>(LargestTerm<4>(n, powers, a, b))});
}

// ---- The sum of the magnitudes ----

template <class T, class... B>
double NormL1(Index n, const T* a, B... b) {
  return SumTerms<kLanes<Scalar<T>>>(n, kLoadMagnitudes, a, b...);
}

// A last pair of elements joins the running sums 0 and 2.
template <class... B>
double NormL1(Index n, const SCplx* a, B... b) {
  const auto sums = [=](Index first, Index count) {
    return Fold<4, Padding::kZeros, 1>(count, F32x4{}, std::plus{}, kLoadMagnitudes, a + first,
                                       (b + first)...);
  };
  if (n % 4 != 2) return SumLanesInDouble(sums(0, n));
  return SumLanesInDouble(sums(0, n - 2) + Shuffle<0, 2, 1, 3>(sums(n - 2, 2)));
}

template <class... B>
double NormL1(Index n, const short* a, B... b) {
  const auto distances = [](const short* x, auto... y) {
    const I16x8 other = (I16x8{} | ... | Load(y));
    return SumPairs(Max(Load(x), other)) - SumPairs(Min(Load(x), other));
  };
  return static_cast<double>(SumSmallTerms<short>(n, distances, a, b...)[0]);
}

template <class... B>
double NormL1(Index n, const WCplx* a, B... b) {
  const auto magnitudes = [](auto... in) {
    const auto [low, high] = LoadExactPowers(in...);
    return Sqrt(low) + Sqrt(high);
  };
  return SumTerms<4>(n, magnitudes, a, b...);
}

// ---- The sum of the squared magnitudes ----

inline constexpr auto kLoadSquares = [](auto... in) {
  const auto x = LoadDifference(in...);
  return x * x;
};

template <class T, class... B>
double NormL2Squared(Index n, const T* a, B... b) {
  if constexpr (std::integral<Scalar<T>>) {
    return SumShortSquares(n * kParts<T>, Scalars(a), Scalars(b)...);
  } else {
    return SumTerms<kLanes<T>>(n, kLoadSquares, a, b...);
  }
}

// Each part of four elements has a running sum.
template <class... B>
double NormL2Squared(Index n, const SCplx* a, B... b) {
  F32x4 first = {}, second = {};
  const auto add = [&](auto... in) {
    first += kLoadSquares(in...);
    second += kLoadSquares((in + 2)...);
  };
  ForBlocks<4, Padding::kZeros>(n, add, a, b...);
  return (double{first[0]} + first[1]) + ((double{first[2]} + first[3]) + SumLanesInDouble(second));
}

}  // namespace vek
