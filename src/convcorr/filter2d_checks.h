// The argument checks that the 2-D filters share.
#pragma once

#include <climits>
#include <cstdint>

#include "convcorr/image.h"
#include "core/report.h"

namespace vek {

// No caller can own a kernel whose taps fill 2 GB or more, which the convolutions refuse for their
// temporaries as well. The kernel's sizes are positive.
template <class Tap>
bool TooLargeToOwn(Image<const Tap> kernel) {
  return kernel.cols > std::int64_t{INT_MAX / sizeof(Tap)} / kernel.rows;
}

template <class T, class Tap>
bool RefusesFilter2d(const Checks& checks, Image<const T> src, Image<const Tap> kernel,
                     const T* dst) {
  const auto refusesSize = [&](int check, auto image) {
    return checks[check].Refuses(image.cols < 1, "Invalid number of cols") ||
           checks[check + 1].Refuses(image.rows < 1, "Inlalid number of rows");
  };
  return checks[0].Refuses(!src.data, "Null SRC buffer pointer") ||
         checks[1].Refuses(!kernel.data, "Null SRC buffer pointer") ||
         checks[2].Refuses(!dst, "Null DST buffer pointer") || refusesSize(3, src) ||
         refusesSize(5, kernel) || checks[7].Refuses(TooLargeToOwn(kernel), "Invalid kernel size");
}

}  // namespace vek
