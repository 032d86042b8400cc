// The filters of the built-in wavelets.
#pragma once

#include <array>

namespace vek::wavelet {

// The places of a wavelet's four filters, in every array that holds them.
enum FilterIndex { kDownLow, kDownHigh, kUpLow, kUpHigh, kFilterCount };

template <class T>
struct Filter {
  const T* taps;
  int len;
  int offset;  // The tap that meets the output's own position.
};

template <class T>
using Filters = std::array<Filter<T>, kFilterCount>;

struct Lookup {
  enum { kFound, kBadPar1, kBadPar2 } outcome;
  Filters<double> filters = {};  // In constant tables.
};

// wtType is one of the built-in families.
Lookup FindWavelet(int wtType, int par1, int par2);

}  // namespace vek::wavelet
