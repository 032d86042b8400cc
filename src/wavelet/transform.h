// The multi-level transforms: the checks, the choice of a level kernel, and the loops over levels.
#pragma once

#include "core/narrow.h"
#include "vek/convert.h"
#include "wavelet/filter_bank.h"
#include "wavelet/state.h"
#include "wavelet/two_tap.h"

namespace vek::wavelet {

// Calls down(x, n, a, d, level) for each level. Every approximation goes to `approximation`, over
// the one before.
template <class T, class Mean, class Down>
void DecomposeLevels(const wtState& st, const T* src, T* dst, Mean* approximation, Down down) {
  T* details = dst + (st.len_dec - st.len_lev[1]);
  down(src, st.len_lev[0], approximation, details, 1);
  for (int level = 2; level <= st.level; ++level) {
    details -= st.len_lev[level];
    down(approximation, st.len_lev[level - 1], approximation, details, level);
  }
}

// Calls up(a, d, y, n) for each level. The outputs alternate between `spare` and dst, and end in
// dst.
template <class T, class Up>
void ReconstructLevels(const wtState& st, const T* src, T* dst, T* spare, Up up) {
  const T* approximation = src;
  const T* details = src + st.len_lev[st.level];
  for (int level = st.level; level >= 1; --level) {
    T* const y = level % 2 != 0 ? dst : spare;
    up(approximation, details, y, st.len_lev[level - 1]);
    approximation = y;
    details += st.len_lev[level];
  }
}

// The work buffer is raw storage: a call never sees one place of it as two types.
template <class T>
T* Work(const wtState& st) {
  return static_cast<T*>(st.workBuf);
}

template <class T>
Filter<T> FilterOf(const wtState& st, FilterIndex i) {
  return {static_cast<const T*>(st.tap_filt[i]), st.len_filt[i], st.ofs_filt[i]};
}

inline bool IsHaar(const wtState& st) {
  return st.wtType == VEK_WT_HAAR || (st.wtType == VEK_WT_DAUBECHIES && st.par1 == 1);
}

inline bool IsBior11(const wtState& st) {
  return (st.wtType == VEK_WT_SPLINE || st.wtType == VEK_WT_SPLINE_DUAL) && st.par1 == 1 &&
         st.par2 == 1;
}

// Runs a float transform on 16-bit data, through copies behind the transform's own work area.
inline void ThroughFloats(const wtState& st, const short* src, int srcLen, short* dst, int dstLen,
                          void (*transform)(const wtState&, const float*, float*)) {
  constexpr int kBits = 16, kAlignment = 32 / sizeof(float);
  const auto aligned = [](std::int64_t count) {
    return (count + kAlignment - 1) / kAlignment * kAlignment;
  };
  float* const in =
      Work<float>(st) + aligned(ExtendedLength(st.len_lev[0], std::ranges::max(st.len_filt)));
  float* const out = in + aligned(srcLen);
  veksbIntToFloat(src, in, srcLen, kBits, 0);
  transform(st, in, out);
  veksbFloatToInt(out, dst, dstLen, kBits, VEK_RND_NEAREST | VEK_CVT_CLIP);
}

template <Partner kPartner, class T>
void DecomposeTwoTap(const wtState& st, const T* src, T* dst) {
  const auto down = [](auto... arguments) { TwoTapDown<kPartner>(arguments...); };
  if constexpr (std::integral<T>) {
    std::int32_t* const sums = Work<std::int32_t>(st);
    DecomposeLevels(st, src, dst, sums, down);
    IntsToShorts(sums, dst, st.len_lev[st.level], Scaling{st.level, true});
  } else {
    // Later levels' details would land on an approximation that was kept in dst.
    T* const means = st.level == 1 ? dst : Work<T>(st);
    DecomposeLevels(st, src, dst, means, down);
    FastCopy(dst, means, st.len_lev[st.level]);
  }
}

template <class T>
void Decompose(const wtState& st, const T* src, T* dst) {
  constexpr int kMostIntegerLevels = 14;
  const bool twoTapFits = !std::integral<T> || st.level <= kMostIntegerLevels;
  if (twoTapFits && IsHaar(st)) {
    DecomposeTwoTap<Partner::kNext>(st, src, dst);
  } else if (twoTapFits && IsBior11(st)) {
    DecomposeTwoTap<Partner::kPrevious>(st, src, dst);
  } else if constexpr (std::integral<T>) {
    ThroughFloats(st, src, st.len_lev[0], dst, st.len_dec, Decompose<float>);
  } else {
    DecomposeLevels(st, src, dst, dst, [&](const T* x, Index n, T* a, T* d, int /*level*/) {
      FilterBankDown(FilterOf<T>(st, kDownLow), FilterOf<T>(st, kDownHigh), Work<T>(st), x, n, a,
                     d);
    });
  }
}

template <class T>
void Reconstruct(const wtState& st, const T* src, T* dst) {
  if (IsHaar(st)) {
    ReconstructLevels(st, src, dst, Work<T>(st), TwoTapUp<Partner::kNext, T>);
  } else if (IsBior11(st)) {
    ReconstructLevels(st, src, dst, Work<T>(st), TwoTapUp<Partner::kPrevious, T>);
  } else if constexpr (std::integral<T>) {
    ThroughFloats(st, src, st.len_dec, dst, st.len_lev[0], Reconstruct<float>);
  } else {
    ReconstructLevels(st, src, dst, dst, [&](const T* a, const T* d, T* y, Index n) {
      FilterBankUp(FilterOf<T>(st, kUpLow), FilterOf<T>(st, kUpHigh), Work<T>(st), a, d, y, n);
    });
  }
}

// The entry to Decompose or Reconstruct.
template <class T>
void Transform(const Site& site, void (*transform)(const wtState&, const T*, T*), const wtState* st,
               const T* src, T* dst) {
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  if (site.RefusesNull({{st, kNullState},
                        {src, "'NULL' pointer in 'src' argument was passed!"},
                        {dst, "'NULL' pointer in 'dst' argument was passed!"}}) ||
      site.Refuses(st->core != kCore<T>,
                   "Error in the (float, double or short) core of wtState!")) {
    return;
  }
  if (st->level == 0) return FastCopy(dst, src, st->len_lev[0]);
  transform(*st, src, dst);
}

}  // namespace vek::wavelet
