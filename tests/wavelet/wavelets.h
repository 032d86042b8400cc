// What the wavelet tests share.
#pragma once

#include <array>
#include <string>

#include "support/harness.h"

namespace vek::test::wavelet {

// The exports for one element type.
template <class T>
struct Api {
  using Tap = std::conditional_t<std::same_as<T, double>, double, float>;

  // Takes the variants for float, double and short and returns the one for T. The tuple lets them
  // differ in type, and the choice goes by position alone, so callers must keep this order.
  template <class S, class D, class W>
  static constexpr auto Pick(S s, D d, W w) {
    constexpr int kPlace = std::integral<T> ? 2 : std::same_as<T, double>;
    return std::get<kPlace>(std::tuple(s, d, w));
  }

  static std::string Name(const char* operation) {
    return Pick("veks", "vekd", "vekw") + std::string(operation);
  }

  static inline const auto InitLen = Pick(veksWtInitLen, vekdWtInitLen, vekwWtInitLen);
  static inline const auto Init = Pick(veksWtInit, vekdWtInit, vekwWtInit);
  static inline const auto InitUserFilter =
      Pick(veksWtInitUserFilter, vekdWtInitUserFilter, vekwWtInitUserFilter);
  static inline const auto SetState = Pick(veksWtSetState, vekdWtSetState, vekwWtSetState);
  static inline const auto GetState = Pick(veksWtGetState, vekdWtGetState, vekwWtGetState);
  static inline const auto Decompose = Pick(veksWtDecompose, vekdWtDecompose, vekwWtDecompose);
  static inline const auto Reconstruct =
      Pick(veksWtReconstruct, vekdWtReconstruct, vekwWtReconstruct);
};

struct Family {
  int wtType, par1 = 0, par2 = 0;
};

inline std::ostream& operator<<(std::ostream& out, Family f) {
  return out << "family " << f.wtType << " (" << f.par1 << ", " << f.par2 << ")";
}

// For types 6 and 7, par2 is odd when par1 is odd and even when it is even. The two-tap families
// are included.
inline std::vector<Family> AllFamilies() {
  std::vector<Family> all = {{1}, {5}, {8}, {9}};
  for (int par1 = 1; par1 <= 10; ++par1) all.push_back({2, par1});
  for (int par1 = 1; par1 <= 7; ++par1) all.push_back({3, par1});
  for (int par1 = 1; par1 <= 5; ++par1) all.push_back({4, par1});
  for (const int wtType : {6, 7}) {
    for (const int par2 : {1, 3, 5}) all.push_back({wtType, 1, par2});
    for (const int par2 : {2, 4, 6, 8}) all.push_back({wtType, 2, par2});
    for (const int par2 : {1, 3, 5, 7, 9}) all.push_back({wtType, 3, par2});
  }
  return all;
}

using Four = std::array<int, 4>;

// Four filters of noise.
template <class Tap>
struct UserFilters {
  // Each filter passes a different second argument to Noise. taps points into the buffers of
  // values, which must not be resized afterwards.
  UserFilters(Four lengths, Four offsets) : lengths(lengths), offsets(offsets) {
    for (int i = 0; i < 4; ++i) {
      values[i] = Noise<Tap>(lengths[i], 10 + i);
      taps[i] = values[i].data();
    }
  }
  // A copy's taps would still point into the original's buffers.
  UserFilters(const UserFilters&) = delete;

  Four lengths, offsets;
  std::vector<Tap> values[4];
  const Tap* taps[4];
};

// A live record.
template <class T>
struct Record : wtState {
  using Tap = typename Api<T>::Tap;

  // The state starts zeroed, and the library fills it together with coefficients.
  Record(Family f, int len, int levels) : wtState{} {
    Api<T>::InitLen(f.par1, f.par2, len, levels, this, f.wtType, &coefficients);
  }
  Record(UserFilters<Tap>& f, int len, int levels) : wtState{} {
    EXPECT_EQ(Api<T>::InitUserFilter(f.taps, f.lengths.data(), f.offsets.data(), len, levels, this,
                                     &coefficients),
              0);
  }
  // A copy would hand the same pointers to vekWtFree a second time. Apply copies only the wtState
  // base, which leaves the freeing to the record.
  Record(const Record&) = delete;
  ~Record() { vekWtFree(this); }

  // Copies the taps out, so the result outlives the record. The cast relies on short records
  // holding float taps.
  std::vector<Tap> Taps(int i) const {
    const Tap* taps = static_cast<const Tap*>(tap_filt[i]);
    return {taps, taps + len_filt[i]};
  }

  // The output length of Decompose and input length of Reconstruct. This initializer runs before
  // the constructor bodies, so it does not erase what they store.
  int coefficients = 0;
};

}  // namespace vek::test::wavelet
