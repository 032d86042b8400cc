#include <algorithm>

#include "row.h"

namespace vek::bench {
namespace {

constexpr int kSide = 128;

// Adds every product of a kSide image and a kernel into the full convolution.
template <class Sum, class T, class Tap>
void PlainConv2d(const T* x, const Tap* h, int hSide, std::vector<Sum>& y) {
  std::ranges::fill(y, Sum{0});
  for (int i = 0; i < hSide; ++i) {
    for (int j = 0; j < hSide; ++j) {
      const Sum tap = h[i * hSide + j];
      for (int r = 0; r < kSide; ++r) {
        Sum* const out = &y[(r + i) * (kSide + hSide - 1) + j];
        for (int c = 0; c < kSide; ++c) out[c] += x[r * kSide + c] * tap;
      }
    }
  }
}

// A convolution or a filter with a square kernel. The 16-bit forms take a mode and a factor.
template <class Sum, class T, class Tap, class... Scale>
bool ImageRow(const std::string& name,
              void (*library)(const T*, int, int, const Tap*, int, int, T*, Scale...), int hSide) {
  return Row::Add(name + "/128/" + std::to_string(hSide), [=](Row& row) {
    const std::vector x = Noise<T>(kSide * kSide);
    const std::vector h = Noise<Tap>(hSide * hSide, 2, 100);
    std::vector<T> y(4 * kSide * kSide);
    std::vector<Sum> sums((kSide + hSide - 1) * (kSide + hSide - 1));
    row.Time([&] { library(x.data(), kSide, kSide, h.data(), hSide, hSide, y.data(), Scale{}...); },
             [&] { PlainConv2d(x.data(), h.data(), hSide, sums); });
  });
}

[[maybe_unused]] const bool kRows[] = {
    ImageRow<float>("veksConv2D", veksConv2D, 5),
    ImageRow<float>("veksConv2D", veksConv2D, 16),
    ImageRow<float>("veksConv2D", veksConv2D, 100),
    ImageRow<double>("vekdConv2D", vekdConv2D, 5),
    ImageRow<double>("vekdConv2D", vekdConv2D, 16),
    ImageRow<int>("vekwConv2D", vekwConv2D, 5),
    ImageRow<float>("veksFilter2D", veksFilter2D, 5),
    ImageRow<float>("veksFilter2D", veksFilter2D, 31),
    ImageRow<double>("vekdFilter2D", vekdFilter2D, 5),
    ImageRow<double>("vekdFilter2D", vekdFilter2D, 31),
    ImageRow<int>("vekwFilter2D", vekwFilter2D, 5),
};

}  // namespace
}  // namespace vek::bench
