// The direct correlation of float and double signals. The order and the precision of every sum are
// fixed.
//
// The kernels know only shifts t from 0 up: the sum over i of conj(p[i]) * q[i + t]. A negative lag
// is the conjugate of such a sum with the operands exchanged.
#pragma once

#include "convcorr/direct_sums.h"
#include "core/memory.h"

namespace vek {

template <class P, class Q>
struct ShiftedPair {
  // How many terms shift t has. It may be negative.
  Index Overlap(Index t) const { return std::min(pLen, qLen - t); }

  const P* p;
  Index pLen;
  const Q* q;
  Index qLen;
};

// Sums in double precision, by increasing position, onto what `sums` holds.
template <class P, class Q>
struct CorrInDouble {
  using Sum = decltype(InPrecision<double>(ProductOf<P, Q>{}));

  ShiftedPair<P, Q> in;
  Sum* sums;

  IndexRange TermsOf(Index t) const { return {0, in.Overlap(t)}; }

  template <int kWidth>
  void Add(Index t, IndexRange positions) const {
    constexpr int kRegisters = std::max(kWidth / kLanes<Sum>, 1);
    constexpr bool kTwoShifts = !Complex<Sum> && kWidth > 1;  // In each register.
    F64x2 lanes[kRegisters] = {};
    std::memcpy(lanes, sums + t, kWidth * sizeof(Sum));
    for (Index i = positions.begin; i < positions.end; ++i) {
      const F64x2 factor = Complex<P> ? Conj(LoadElement(in.p + i)) : LoadElement(in.p + i);
#pragma GCC unroll 8
      for (int g = 0; g < kRegisters; ++g) {
        const Q* const partner = in.q + (i + t) + g * kLanes<Sum>;
        lanes[g] += MulElements<Q, P>(
            kTwoShifts ? LoadAsDoubles(Scalars(partner)) : LoadElement(partner), factor);
      }
    }
    std::memcpy(sums + t, lanes, kWidth * sizeof(Sum));
  }
};

// The three uses of the single-precision kernel order their sums a little differently.
enum class CorrKind { kNegativeLags, kPositiveLags, kAuto };

// Sums in single precision, for groups of shifts that fill a register.
template <class P, class Q>
struct CorrInGroups {
  using Y = ProductOf<P, Q>;
  static constexpr int kGroup = kLanes<Y>;
  static constexpr bool kBothComplex = Complex<P> && Complex<Q>;

  // Two partial sums take the positions in turns. For two complex operands they take every
  // position, and hold the products with the real and with the imaginary part of p.
  struct Sums {
    F32x4 u = {}, v = {};
  };

  ShiftedPair<P, Q> in;
  Y* dst;
  CorrKind kind;

  // The groups that begin from t up to `end`. They run abreast while their turns agree.
  template <int kGroups = kSumRegisters / 2>
  void Run(Index t, Index end) const {
    constexpr int kHalf = (kGroups + 1) / 2;
    for (; t + (kGroups - 1) * kGroup < end; t += kGroups * kGroup) {
      const Index common = Full(t + (kGroups - 1) * kGroup);
      if (kGroups == 1 || (common > 0 && (Full(t) - common) % 2 == 0)) {
        Abreast<kGroups>(t, common);
      } else {
        Run<kHalf>(t, t + (kGroups - 1) * kGroup + 1);
      }
    }
    if (kGroups > 1 && t < end) Run<kHalf>(t, end);
  }

  // The positions at which every shift of the group has a term.
  Index Full(Index t) const { return std::max<Index>(in.Overlap(t + kGroup - 1), 0); }

  F32x4 Factor(Index i) const {
    return Complex<P> && !kBothComplex ? Conj(Splat(in.p[i])) : Splat(in.p[i]);
  }

  static F32x4 Partners(const Q* q) {
    return Complex<P> && !Complex<Q> ? Shuffle<0, 0, 1, 1>(LoadLow(q)) : Load(q);
  }

  static void AddByParts(Sums& sums, F32x4 factor, F32x4 partners) {
    sums.u += RealTwice(factor) * partners;
    sums.v += ImagTwice(factor) * partners;
  }

  template <int kGroups>
  void Abreast(Index t, Index common) const {
    Sums sums[kGroups] = {};
    // In a cross-correlation it is the first of an odd number of positions that stands alone.
    const Index alone = kBothComplex || kind == CorrKind::kAuto ? 0 : common % 2;
    if (alone) {
#pragma GCC unroll 4
      for (int g = 0; g < kGroups; ++g) {
        const F32x4 term = Factor(0) * Partners(in.q + t + g * kGroup);
        sums[g] = Complex<P> && kind == CorrKind::kNegativeLags ? Sums{.v = term} : Sums{.u = term};
      }
    }
    const Index next = AddPositions<kGroups>(t, alone, common, sums);
#pragma GCC unroll 4
    for (int g = 0; g < kGroups; ++g) {
      Store(dst + t + g * kGroup, Finish(t + g * kGroup, next, sums[g]));
    }
  }

  // Returns the first position that is left.
  template <int kGroups>
  [[gnu::always_inline]] Index AddPositions(Index t, Index i, Index end, Sums* sums) const {
    constexpr int kStep = kBothComplex ? 1 : 2;
    for (; i + kStep <= end; i += kStep) {
#pragma GCC unroll 4
      for (int g = 0; g < kGroups; ++g) {
        const Q* const q = in.q + (i + t) + g * kGroup;
        if constexpr (kBothComplex) {
          AddByParts(sums[g], Factor(i), Partners(q));
        } else {
          sums[g].u += Factor(i) * Partners(q);
          sums[g].v += Factor(i + 1) * Partners(q + 1);
        }
      }
    }
    return i;
  }

  // The positions from i on. At the last few, some shifts have run out of partners: real ones add
  // p[i] * 0, and complex ones nothing.
  [[gnu::always_inline]] F32x4 Finish(Index t, Index i, Sums sums) const {
    i = AddPositions<1>(t, i, Full(t), &sums);
    if (!Complex<P> && (!Complex<Q> || kind == CorrKind::kPositiveLags)) {
      sums.u += std::exchange(sums.v, F32x4{});
    }
    for (; i < in.Overlap(t); ++i) {
      const Q* const q = in.q + (i + t);
      const Index left = in.qLen - (i + t);
      Q padded[kGroup] = {};
#pragma GCC unroll 4
      for (int k = 0; k < kGroup; ++k) padded[k] = k < left ? q[k] : Q{};
      const F32x4 factor = Complex<Y> ? Shuffle<0, 1, 4, 5>(Factor(i), F32x4{}) : Factor(i);
      if constexpr (kBothComplex) {
        AddByParts(sums, factor, Partners(padded));
      } else {
        sums.u += factor * Partners(padded);
      }
    }
    return sums.u + (kBothComplex ? Conj(SwapParts(sums.v)) : sums.v);
  }
};

// dst[t] = the sum at shift first + t, for t < n and first >= 0.
template <class P, class Q, class Y = ProductOf<P, Q>>
void CorrelateShifts(ShiftedPair<P, Q> in, std::int64_t first, Y* dst, Index n, CorrKind kind) {
  FastFill(dst, 0, n);
  if (n == 0 || first >= in.qLen) return;
  in.q += first;
  in.qLen -= static_cast<Index>(first);
  if constexpr (std::same_as<Scalar<Y>, double>) {
    SweepSums<kSumRegisters * kLanes<Y>>(CorrInDouble<P, Q>{in, dst}, 0, std::min(n, in.qLen),
                                         {0, in.pLen});
  } else {
    // The highest lags, if they do not fill a group, are summed in double.
    const Index rest = n % kLanes<Y>;
    const bool restFirst = kind == CorrKind::kNegativeLags;
    const Index grouped = restFirst ? rest : 0, single = restFirst ? 0 : n - rest;
    CorrInGroups<P, Q>{in, dst, kind}.Run(grouped, std::min(grouped + n - rest, in.qLen));
    if (single >= in.qLen) return;
    typename CorrInDouble<P, Q>::Sum sums[kLanes<Y>] = {};
    SweepSums<kLanes<Y> / 2>(
        CorrInDouble<P, Q>{{in.p, in.pLen, in.q + single, in.qLen - single}, sums}, 0, rest,
        {0, in.pLen});
    std::transform(sums, sums + rest, dst + single, [](auto s) { return InPrecision<float>(s); });
  }
}

template <class A, class B, class Y>
void CrossCorrDirect(const A* a, Index lenA, const B* b, Index lenB, Y* dst, std::int64_t loLag,
                     Index nLags) {
  const auto nNeg = static_cast<Index>(std::clamp<std::int64_t>(-loLag, 0, nLags));
  CorrelateShifts<B, A>({b, lenB, a, lenA}, 1 - nNeg - loLag, dst, nNeg, CorrKind::kNegativeLags);
  std::reverse(dst, dst + nNeg);
  if constexpr (Complex<Y>) {
    for (Index t = 0; t < nNeg; ++t) dst[t].im = 0 - dst[t].im;  // A zero stays positive.
  }
  CorrelateShifts<A, B>({a, lenA, b, lenB}, loLag + nNeg, dst + nNeg, nLags - nNeg,
                        CorrKind::kPositiveLags);
}

}  // namespace vek
