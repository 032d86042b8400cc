// The life cycle of a wtState. T is the element type of the signals that the record serves.
#pragma once

#include <algorithm>
#include <climits>
#include <optional>

#include "core/memory.h"
#include "core/report.h"
#include "vek/wavelet.h"
#include "wavelet/families.h"

namespace vek::wavelet {

// Install stores this number in the record once it is usable, and Free reads it to decide who owns
// the taps. 0 is left for a record that is not usable.
template <class T>
inline constexpr int kCore = std::same_as<T, float>    ? 1
                             : std::same_as<T, double> ? 2
                                                       : 4;

// The type of the taps and of the work buffer's elements.
template <class T>
using Real = std::conditional_t<std::same_as<T, double>, double, float>;

// Goes into wtClass. The numbering starts at 1.
enum Class { kOrthogonal = 1, kBiorthogonal, kUserFilters };

inline constexpr char kNullState[] = "'NULL' pointer in 'wtState' argument was passed!";
inline constexpr char kNullLenDec[] = "'NULL' pointer in 'len_dec' argument was passed!";
inline constexpr char kNullTaps[] = "*tap_filt[] = 'NULL' argument was passed!";
inline constexpr char kNullLengths[] = "'NULL' pointer was passed in len_filt argument!";
inline constexpr char kNullOffsets[] = "'NULL' pointer was passed in ofs_filt argument!";
inline constexpr char kNegativeLevel[] =
    "Not correct 'level' argument was passed! Level must be  greater than or equal 0!";

// ---- Sizes ----

inline bool RefusesShape(const Site& site, int len, int level) {
  // Only the first failing test reports. The level is compared with 32 before the shift, which
  // keeps the shift within range, and 2 * len is formed in 64 bits because it can exceed an int.
  // With len 5 the limit is 10, so level 3 (8) passes and level 4 (16) is refused.
  return site.Refuses(len < 2,
                      "Not correct 'len' argument was passed! 'len' argument must be greater than "
                      "or equal 2!") ||
         site.Refuses(level < 0, kNegativeLevel) ||
         site.Refuses(level >= 32 || (std::int64_t{1} << level) >= std::int64_t{2} * len,
                      "Not correct 'level' argument was passed! 2^level can not be  greater than "
                      "or equal 2*len!");
}

// len halved `level` times, rounding up.
constexpr int BandLength(int len, int level) { return ((len - 1) >> level) + 1; }

// Counts the coarsest low band once and one high band for each level. With len 5 and level 2 the
// bands have 3 and 2 elements, so the total is 2 + 3 + 2 = 7: rounding up can make it exceed len.
// Level 0 gives len itself.
constexpr std::int64_t CoefficientCount(int len, int level) {
  std::int64_t count = BandLength(len, level);
  for (int i = 1; i <= level; ++i) count += BandLength(len, i);
  return count;
}

// A count beyond an int is not stored; the work buffer for it is refused.
inline void StoreBands(int len, int level, wtState& st, int* len_dec) {
  const std::int64_t count = CoefficientCount(len, level);
  if (count > INT_MAX) return;
  // Entry 0 is the signal's own length, and entries past the last level are cleared so that none
  // remain from earlier use.
  for (int i = 0; i < std::ssize(st.len_lev); ++i) {
    st.len_lev[i] = i <= level ? BandLength(len, i) : 0;
  }
  *len_dec = st.len_dec = static_cast<int>(count);
}

// The front of the work buffer holds a level with its periodic extension.
constexpr std::int64_t ExtendedLength(int len, int longestFilter) {
  // An odd length of 5 splits into two halves of 3, one element more than the signal, and each
  // half is extended at both ends. Twice the longest filter covers all of that.
  return len + std::int64_t{2} * longestFilter;
}

// For 16-bit signals, aligned float copies of the signal and of the coefficients follow.
template <class T>
Buffer<Real<T>> AllocateWork(int len, int level, int longestFilter) {
  constexpr int kAlignmentSlack = 64;
  const std::int64_t coefficients = CoefficientCount(len, level);
  std::int64_t count = ExtendedLength(len, longestFilter);
  if (std::same_as<T, short>) count += len + coefficients + kAlignmentSlack;
  // Both counts are tested, since with short filters the coefficients can outnumber the work
  // elements. An empty buffer makes Install report exhausted memory.
  return std::max(count, coefficients) > INT_MAX ? Buffer<Real<T>>() : Buffer<Real<T>>(count);
}

// ---- Initialisation ----

inline void ReleaseBuffers(wtState& st, bool ownsTaps) {
  // Every pointer is cleared as well, so the record keeps no address of freed memory.
  vekFree(std::exchange(st.workBuf, nullptr));
  for (void*& taps : st.tap_filt) {
    // Taps that are not owned belong to the constant table and must not reach vekFree.
    if (ownsTaps) vekFree(taps);
    taps = nullptr;
  }
}

// Where exhausted memory is reported.
struct MemoryLines {
  int work;
  int filters[kFilterCount] = {};
};

// What the built-in and the user filters have in common.
template <class Tap>
struct Setup {
  // Tap is the type the filters arrive in, which can differ from the record's: built-in filters
  // are double even for float signals.
  int wtType, par1, par2, len, level;
  Filters<Tap> filters;
};

// The built-in table holds doubles, so only a double record can point straight into it; float and
// 16-bit records need converted copies. User filters are always copied, so the caller's arrays
// need not outlive the call. Install and Free must get the same answer here, or taps would leak or
// the table would be freed.
constexpr bool OwnsTaps(int core, int wtType) {
  return wtType == VEK_WT_USER || core == kCore<float> || core == kCore<short>;
}

// Gives the record its buffers and makes it usable, or else leaves it unusable and holding nothing.
template <class T, class Tap>
bool Install(const Site& site, const MemoryLines& lines, const Setup<Tap>& setup, wtState& st) {
  const auto exhausted = [&](int line) {
    // Passing true is right even for a record that borrows its taps. If the work buffer fails, all
    // tap pointers are still null, and a failure in the loop happens only where copies are made.
    ReleaseBuffers(st, true);
    st.core = 0;
    site.At(line).Report(VEK_STATUS_OUT_OF_MEMORY, "No working wavelet memory!");
    return false;
  };
  const int longest = std::ranges::max(setup.filters, {}, &Filter<Tap>::len).len;
  // The old pointers are dropped without being freed, because a new record may hold anything. A
  // record already in use must go through Free first, or its buffers are lost.
  std::ranges::fill(st.tap_filt, nullptr);
  st.workBuf = AllocateWork<T>(setup.len, setup.level, longest).release();
  if (!st.workBuf) return exhausted(lines.work);

  for (int i = 0; i < kFilterCount; ++i) {
    const Filter<Tap>& filter = setup.filters[i];
    if (OwnsTaps(kCore<T>, setup.wtType)) {
      Buffer<Real<T>> copy(filter.len);
      if (!copy) return exhausted(lines.filters[i]);
      // Converts as it copies, so built-in double taps are rounded to float here.
      std::copy_n(filter.taps, filter.len, copy.get());
      st.tap_filt[i] = copy.release();
    } else {
      // The cast only serves the type of the field. These taps are constants and must never be
      // written through the record.
      st.tap_filt[i] = const_cast<Tap*>(filter.taps);
    }
  }
  // Set only after every allocation has succeeded, so a nonzero core implies that all buffers are
  // there.
  st.core = kCore<T>;
  st.wtType = setup.wtType;
  st.par1 = setup.par1;
  st.par2 = setup.par2;
  // Marks a length that was given directly. Init and SetState overwrite it afterwards when the
  // length came from an order.
  st.dataOrder = -1;
  st.level = setup.level;
  return true;
}

template <class Tap>
void StoreFilterShapes(const Filters<Tap>& filters, wtState& st) {
  for (int i = 0; i < kFilterCount; ++i) {
    st.len_filt[i] = filters[i].len;
    st.ofs_filt[i] = filters[i].offset;
  }
}

// The reports of a bad family or parameter lie at fixed distances from the first of them.
inline std::optional<Filters<double>> SelectFamily(const Site& site, int firstLine, int wtType,
                                                   int par1, int par2, wtState& st) {
  // All distances are added to firstLine. With firstLine 200, VEK_WT_SPLINE, par1 2 and par2 5
  // report at 200 + 10 = 210.
  constexpr int kTypeLine = 110;
  constexpr int kPar1Lines[] = {0, 0, 80, 94, 106, 0, 25, 63};   // By wtType.
  constexpr int kPar2Lines[2][3] = {{0, 10, 21}, {38, 48, 59}};  // By spline family and par1.
  if (site.At(firstLine + kTypeLine)
          .Refuses(wtType < VEK_WT_HAAR || wtType >= VEK_WT_USER,
                   "Not correct 'wtType' argument was passed!")) {
    return std::nullopt;
  }
  // Relies on the orthogonal families being numbered below VEK_WT_SPLINE. It is written before the
  // lookup, so it changes even when a parameter is then refused.
  st.wtClass = wtType < VEK_WT_SPLINE ? kOrthogonal : kBiorthogonal;
  const Lookup lookup = FindWavelet(wtType, par1, par2);
  if (lookup.outcome == Lookup::kFound) return lookup.filters;
  if (lookup.outcome == Lookup::kBadPar1) {
    site.At(firstLine + kPar1Lines[wtType])
        .Report(VEK_STATUS_BAD_ARGUMENT, "Not correct par1 argument was passed!");
  } else {
    // par1 is a valid index here, since kBadPar2 arises only after par1 has matched a spline
    // entry, and those have 1 to 3.
    site.At(firstLine + kPar2Lines[wtType - VEK_WT_SPLINE][par1 - 1])
        .Report(VEK_STATUS_BAD_ARGUMENT, "Not correct 'par2' argument was passed!");
  }
  return std::nullopt;
}

template <class T>
void InitLen(const Site& site, int familyLine, const MemoryLines& memoryLines, int par1, int par2,
             int len, int level, wtState* st, int wtType, int* len_dec) {
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  // Refusals up to the family lookup leave the buffers, core and *len_dec untouched; only
  // exhausted memory sets core to 0.
  if (site.RefusesNull({{st, kNullState}, {len_dec, kNullLenDec}}) ||
      RefusesShape(site, len, level)) {
    return;
  }
  const auto filters = SelectFamily(site, familyLine, wtType, par1, par2, *st);
  if (!filters) return;
  StoreFilterShapes(*filters, *st);
  // Only the 16-bit form gives the lengths even when memory then runs out.
  if (std::same_as<T, short>) StoreBands(len, level, *st, len_dec);
  if (Install<T>(site, memoryLines, Setup<double>{wtType, par1, par2, len, level, *filters}, *st)) {
    StoreBands(len, level, *st, len_dec);
  }
}

template <class Tap>
bool RefusesFilter(const Site& site, const Filter<Tap>& filter) {
  // The offset names one of the filter's own taps, so a filter of 4 taps accepts 0 to 3.
  return site.Refuses(!filter.taps,
                      "tap_filt[n] = 'NULL' for some n was passed in tap_filt array!") ||
         site.Refuses(filter.len < 2,
                      "len_filt[n] for some n does not correct! For each n len_filt[n] should be "
                      "greater than or equal 2!") ||
         site.Refuses(filter.offset < 0 || filter.offset >= filter.len,
                      "ofs_filt[n] for some n does not correct! For each n ofs_filt[n] should "
                      "satisfy to the following condition 0 <= ofs_filt[n] < len_flt");
}

template <class T>
VekStatus InitUserFilter(const Site& site, const MemoryLines& memoryLines, const Real<T>** tap_filt,
                         const int* len_filt, const int* ofs_filt, int len, int level, wtState* st,
                         int* len_dec) {
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  if (site.RefusesNull({{st, kNullState},
                        {len_dec, kNullLenDec},
                        {tap_filt, kNullTaps},
                        {len_filt, kNullLengths},
                        {ofs_filt, kNullOffsets}}) ||
      RefusesShape(site, len, level)) {
    return VEK_STATUS_BAD_ARGUMENT;
  }
  Setup<Real<T>> setup = {VEK_WT_USER, 0, 0, len, level, {}};
  for (int i = 0; i < kFilterCount; ++i) {
    setup.filters[i] = {tap_filt[i], len_filt[i], ofs_filt[i]};
    // All four filters are checked before the record is first written, so a bad one leaves it
    // unchanged.
    if (RefusesFilter(site, setup.filters[i])) return VEK_STATUS_BAD_ARGUMENT;
  }
  // Comes before Install, so the lengths are given even if memory runs out, while the filter
  // shapes and the class are stored only on success.
  StoreBands(len, level, *st, len_dec);
  if (!Install<T>(site, memoryLines, setup, *st)) return VEK_STATUS_OUT_OF_MEMORY;
  StoreFilterShapes(setup.filters, *st);
  st->wtClass = kUserFilters;
  return VEK_STATUS_NO_ERROR;
}

// ---- Lengths given by their order ----

// An export that another one calls, with the Backtrace that follows its failure.
template <class Function>
struct Callee {
  Function* call;
  const char* message;
  int line;

  // True means that the call failed; callers set dataOrder only when it is false.
  bool Backtraces(const Site& caller) const { return caller.At(line).Backtraces(message); }
};

inline bool RefusesOrder(const Site& site, int dataOrder) {
  return site.Refuses(dataOrder < 1 || dataOrder > 31, kNegativeLevel);
}

// Order 31 gives a negative length, which the callee refuses.
constexpr int LengthOfOrder(int dataOrder) { return static_cast<int>(1u << dataOrder); }

inline void Init(const Site& site, Callee<decltype(veksWtInitLen)> initLen, int par1, int par2,
                 int dataOrder, int level, wtState* st, int wtType) {
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  if (RefusesOrder(site, dataOrder)) return;
  // The callee refuses a null len_dec, so it gets a place to write although nobody reads it.
  int unused;
  initLen.call(par1, par2, LengthOfOrder(dataOrder), level, st, wtType, &unused);
  // Has to follow the call, because Install resets dataOrder to -1. Order 10 ends as a length of
  // 1024 with dataOrder 10.
  if (!initLen.Backtraces(site)) st->dataOrder = dataOrder;
}

// 16-bit records also hold float taps, so they share the float form.
template <class Tap>
using UserInit = std::conditional_t<std::same_as<Tap, double>, decltype(vekdWtInitUserFilter),
                                    decltype(veksWtInitUserFilter)>;

template <class Tap>
void SetState(const Site& site, Callee<UserInit<Tap>> initUser, Callee<decltype(veksWtInit)> init,
              wtState* st, int wtType, int par1, int par2, int dataOrder, int level,
              const Tap** tap_filt, const int* len_filt, const int* ofs_filt) {
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  // Built-in families ignore the filter arrays and user filters ignore par1 and par2. The order is
  // checked here only for user filters, whose export takes a length and never sees it.
  if (wtType != VEK_WT_USER) {
    init.call(par1, par2, dataOrder, level, st, wtType);
    init.Backtraces(site);
  } else if (!RefusesOrder(site, dataOrder)) {
    int unused;
    initUser.call(tap_filt, len_filt, ofs_filt, LengthOfOrder(dataOrder), level, st, &unused);
    if (!initUser.Backtraces(site)) st->dataOrder = dataOrder;
  }
}

// ---- Reading and release ----

template <class Tap>
void GetState(const Site& site, const wtState* st, int* wtType, int* par1, int* par2,
              int* dataOrder, int* level, Tap** tap_filt, int* len_filt, int* ofs_filt) {
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  // Every output is required, and one null pointer leaves all of them unwritten.
  if (site.RefusesNull({{st, kNullState},
                        {wtType, "'NULL' pointer was passed in wtType argument!"},
                        {par1, "'NULL' pointer was passed in par1 argument!"},
                        {par2, "'NULL' pointer was passed in par2 argument!"},
                        {dataOrder, "'NULL' pointer was passed in dataOrder argument!"},
                        {level, "'NULL' pointer was passed in level argument!"},
                        {tap_filt, kNullTaps},
                        {len_filt, kNullLengths},
                        {ofs_filt, kNullOffsets}})) {
    return;
  }
  *wtType = st->wtType;
  *par1 = st->par1;
  *par2 = st->par2;
  *dataOrder = st->dataOrder;
  *level = st->level;
  for (int i = 0; i < kFilterCount; ++i) {
    // Hands out the record's own pointers, not copies, so they end with Free. Tap must be the type
    // stored: double for a double record, float otherwise.
    tap_filt[i] = static_cast<Tap*>(st->tap_filt[i]);
    len_filt[i] = st->len_filt[i];
    ofs_filt[i] = st->ofs_filt[i];
  }
}

inline void Free(const Site& site, wtState* st) {
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  if (site.Refuses(!st, "wtState==0")) return;
  // Must precede the wipe, since it needs core, wtType and the pointers that the wipe clears. The
  // zeroed core then marks the record as unusable.
  ReleaseBuffers(*st, OwnsTaps(st->core, st->wtType));
  FastFill(st, 0, 1);
}

}  // namespace vek::wavelet
