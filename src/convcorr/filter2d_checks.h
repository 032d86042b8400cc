// The argument checks that the 2-D filters share.
#pragma once

#include "convcorr/image.h"
#include "core/report.h"

namespace vek {

// Reports the first failure, and returns whether there is one. Each check is reported `lineStep`
// lines after the one before it.
template <class T, class Tap>
bool RefusesFilter2d(const Site& site, int line, int lineStep, Image<const T> src,
                     Image<const Tap> kernel, const T* dst) {
  const auto refuses = [&](bool failed, const char* message) {
    return site.At(std::exchange(line, line + lineStep)).Refuses(failed, message);
  };
  const auto refusesSize = [&](auto image) {
    return refuses(image.cols < 1, "Invalid number of cols") ||
           refuses(image.rows < 1, "Inlalid number of rows");
  };
  return refuses(!src.data, "Null SRC buffer pointer") ||
         refuses(!kernel.data, "Null SRC buffer pointer") ||
         refuses(!dst, "Null DST buffer pointer") || refusesSize(src) || refusesSize(kernel);
}

}  // namespace vek
