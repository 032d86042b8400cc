#include <algorithm>
#include <bit>
#include <cmath>

#include "row.h"

namespace vek::bench {
namespace {

constexpr int kLen = 4096;
constexpr VekCvtFlags kClipNearest = VEK_RND_NEAREST | VEK_CVT_CLIP;

// A row for dst[i] = op(src[i]), where the library is called with (src, dst, kLen, more...).
template <class From, class To, class Library, class Op, class... More>
bool Convert(const std::string& name, Library library, Op op, More... more) {
  return Row::Add(name + "/4096", [=](Row& row) {
    const std::vector src = Noise<From>(kLen);
    std::vector<To> dst(kLen);
    row.Time([&] { library(src.data(), dst.data(), kLen, more...); },
             [&] { std::ranges::transform(src, dst.begin(), op); });
  });
}

const auto kToShort = []<class F>(F x) {
  return static_cast<short>(std::lrint(std::clamp<F>(x, -32768, 32767)));
};
const auto kToS15 = [](auto x) { return kToShort(x * 32768); };
const auto kPower = [](auto z) { return z.re * z.re + z.im * z.im; };
const auto kMagnitude = [](auto z) { return std::sqrt(kPower(z)); };
const auto kPhase = [](auto z) { return std::atan2(z.im, z.re); };

const auto kToALaw = [](short x) {
  const unsigned m = std::min(std::abs(x), 32767);
  const int segment = std::max(static_cast<int>(std::bit_width(m)) - 8, 0);
  return ((x < 0 ? 0 : 0x80) | segment << 4 | (m >> std::max(segment + 3, 4) & 15)) ^ 0x55;
};

[[maybe_unused]] const bool kRows[] = {
    Convert<float, short>("veksbFloatToInt", veksbFloatToInt, kToShort, 16, kClipNearest),
    Convert<double, short>("vekdbFloatToS15Fix", vekdbFloatToS15Fix, kToS15, kClipNearest),
    Convert<short, float>("veksbIntToFloat", veksbIntToFloat, std::identity{}, 16, 0),
    Convert<SCplx, float>("vekcbMag", vekcbMag, kMagnitude),
    Convert<DCplx, double>("vekzbMag", vekzbMag, kMagnitude),
    Convert<WCplx, short>("vekvbMag", vekvbMag, kMagnitude, VEK_WRAP, nullptr),
    Convert<SCplx, float>("vekcbPowerSpectr", vekcbPowerSpectr, kPower),
    Convert<SCplx, float>("vekcbPhase", vekcbPhase, kPhase),
    Convert<short, unsigned char>("vekwbLinToALaw", vekwbLinToALaw, kToALaw),
};

}  // namespace
}  // namespace vek::bench
