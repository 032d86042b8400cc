// The words of the low-level IIR records, and the checks that all their set-ups share.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/report.h"
#include "vek/iir.h"

namespace vek {

// The bits of the form word.
inline constexpr int kIirTablesBit = 1;
inline constexpr int kIirBiquadBit = 2;

constexpr bool IsIirForm(int form) { return (form & ~(kIirTablesBit | kIirBiquadBit)) == 0; }

// The iirType with which `taps` is the address of the caller's pointer to the coefficients.
inline constexpr int kIirByPointer = 2;

inline constexpr char kIirNoTaps[] = "structure *tapStPtr wasn't initialized";
inline constexpr char kIirNoLine[] = "structure *dlyStPtr wasn't initialized";
inline constexpr char kIirZeroA0[] = "taps[order+1] equals zero";
inline constexpr char kIirZeroTap[] = "taps[?] equals zero";
inline constexpr char kIirNoMemory[] = "insufficiency of memory for IIR filter state";

// What a set-up is asked for: an order, or a number of biquads.
struct IirShape {
  static IirShape Order(int order) { return {false, order}; }
  static IirShape Biquads(int numQuads) { return {true, numQuads}; }

  bool IsValid() const { return count >= (biquads ? 1 : 0); }
  std::int64_t DlyLen() const { return std::int64_t{count} * (biquads ? 2 : 1); }
  std::int64_t TapsLen() const { return biquads ? 3 * DlyLen() : 2 * DlyLen() + 2; }

  bool biquads;
  int count;
};

// ---- Checks ----

// Which of the failed checks of a group a function reports.
enum class IirReporting { kFirst, kAll };

struct IirCheck {
  bool failed;
  const char* message;
  int line = 0;  // 0 stands for the site's own.
};

// Returns whether any check failed.
[[gnu::always_inline]] inline bool RefusesIir(const Site& site, IirReporting reporting,
                                              std::initializer_list<IirCheck> checks) {
  bool refused = false;
#pragma GCC unroll 8
  for (const IirCheck& check : checks) {
    if (refused && reporting == IirReporting::kFirst) break;
    refused |= (check.line ? site.At(check.line) : site).Refuses(check.failed, check.message);
  }
  return refused;
}

// For the few functions that report each check of a record's contents at a line of its own.
struct IirLines {
  int taps = 0, form = 0, dlyl = 0, count = 0;
};

// ---- Setting up ----

// The caller's array.
template <class C>
C* IirTapsArray(int iirType, C* taps) {
  C* array = taps;
  if (iirType == kIirByPointer) std::memcpy(&array, static_cast<void*>(taps), sizeof(C*));
  return array;
}

// Overwrites the pointer that `taps` designates under kIirByPointer.
inline void SetIirTapsPointer(void* taps, void* array) { std::memcpy(taps, &array, sizeof array); }

// Each source file has its own manner and spelling.
struct IirSetupStyle {
  IirReporting reporting;
  const char* badOrder;
  const char* badQuads;
  const char* badType;
};

template <class C>
bool RefusesIirSetup(const Site& site, const IirSetupStyle& style, int iirType, C* taps,
                     IirShape shape, const IirTapState* tapStPtr) {
  return RefusesIir(site, style.reporting,
                    {{!tapStPtr, "tapStPtr==0"},
                     {!taps, "taps==0"},
                     {!shape.IsValid(), shape.biquads ? style.badQuads : style.badOrder},
                     {iirType < 0 || iirType > kIirByPointer, style.badType},
                     {taps && !IirTapsArray(iirType, taps), "*((float**)taps)==0"}});
}

// Points the record at the caller's array, and returns that. An array that came by pointer is
// taken from the caller.
template <class C>
C* AdoptIirTaps(int iirType, C* taps, IirShape shape, IirTapState& record) {
  C* array = IirTapsArray(iirType, taps);
  if (iirType == kIirByPointer) SetIirTapsPointer(taps, nullptr);
  record.len = static_cast<int>(shape.DlyLen());
  record.taps = array;
  record.iirType = iirType;
  record.form = shape.biquads ? kIirBiquadBit : 0;
  return array;
}

}  // namespace vek
