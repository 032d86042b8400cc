/*
 * Times the library's median filters on 4096 elements against a loop that selects the median of
 * each window, with one row for each entry of kRows, registered as that array is initialised.
 */
#include <algorithm>

#include "row.h"

namespace vek::bench {
namespace {

constexpr int kLen = 4096;

template <class T>
bool MedianRow(const std::string& name, void (*filter)(const T*, T*, int, int), int mask) {
  return Row::Add(name + "/4096/" + std::to_string(mask), [=](Row& row) {
    // The last window starts at kLen - 1 and reads mask elements, so the input must extend past
    // kLen.
    const std::vector in = Noise<T>(kLen + mask);
    std::vector<T> out(kLen), window(mask);
    const auto plain = [&] {
      for (int k = 0; k < kLen; ++k) {
        std::copy_n(&in[k], mask, window.begin());
        // This reorders the window, so each k needs a fresh copy. Only the middle element has to
        // land in place: index 2 for a mask of 5.
        std::ranges::nth_element(window, window.begin() + mask / 2);
        out[k] = window[mask / 2];
      }
    };
    row.Time([&] { filter(in.data(), out.data(), kLen, mask); }, plain);
  });
}

[[maybe_unused]] const bool kRows[] = {
    MedianRow("veksbMedianFilter2", veksbMedianFilter2, 5),
    MedianRow("veksbMedianFilter2", veksbMedianFilter2, 9),
    MedianRow("veksbMedianFilter2", veksbMedianFilter2, 31),
    MedianRow("vekdbMedianFilter2", vekdbMedianFilter2, 5),
    MedianRow("vekwbMedianFilter2", vekwbMedianFilter2, 5),
};

}  // namespace
}  // namespace vek::bench
