#include <algorithm>
#include <cmath>
#include <complex>

#include "row.h"

namespace vek::bench {
namespace {

using test::FromExact;
using test::ToExact;

constexpr int kLen = 4096;

// A row for dst[i] = op(src[i]). Real elements lie in (0, peak); `more` follows the length.
template <class T, class Op, class... More>
bool Form2(const std::string& name, void (*library)(const T*, T*, int, More...), double peak, Op op,
           std::type_identity_t<More>... more) {
  return Row::Add(name + "/4096", [=](Row& row) {
    std::vector<T> src = Noise<T>(kLen, 1, peak), dst(kLen);
    if constexpr (!Complex<T>) {
      for (T& x : src) x = static_cast<T>(std::abs(x));
    }
    row.Time([&] { library(src.data(), dst.data(), kLen, more...); },
             [&] { std::ranges::transform(src, dst.begin(), op); });
  });
}

const auto kLn = [](auto x) { return std::log(x); };
const auto kExp = [](auto x) { return std::exp(x); };
const auto kArctan = [](auto x) { return std::atan(x); };
const auto kRoot = []<class T>(T z) { return FromExact<T>(std::sqrt(ToExact(z))); };
const auto kComplexLg = [](SCplx z) { return FromExact<SCplx>(std::log10(ToExact(z))); };
const auto kInverse = []<class T>(T z) { return FromExact<T>(1.0 / ToExact(z)); };
const auto kLowerTo50 = []<class T>(T z) {
  return FromExact<T>(ToExact(z) * std::min(1.0, 50 / std::sqrt(std::norm(ToExact(z)))));
};

[[maybe_unused]] const bool kRows[] = {
    Form2("veksbLn2", veksbLn2, 100, kLn),
    Form2("vekdbLn2", vekdbLn2, 100, kLn),
    Form2("veksbExp2", veksbExp2, 10, kExp),
    Form2("vekdbExp2", vekdbExp2, 10, kExp),
    Form2("vekwbExp2", vekwbExp2, 10, kExp, VEK_SATURATE, nullptr),
    Form2("veksbArctan2", veksbArctan2, 2, kArctan),
    Form2("vekdbArctan2", vekdbArctan2, 2, kArctan),
    Form2("vekcbLg2", vekcbLg2, 100, kComplexLg),
    Form2("veksbSqrt2", veksbSqrt2, 100, [](float x) { return std::sqrt(x); }),
    Form2("vekcbSqrt2", vekcbSqrt2, 100, kRoot),
    Form2("vekcbThresh2", vekcbThresh2, 100, kLowerTo50, 50, VEK_GT),
    Form2("vekvbThresh2", vekvbThresh2, 100, kLowerTo50, 50, VEK_GT),
    Form2("vekcbInvThresh2", vekcbInvThresh2, 100, kInverse, 1),
};

}  // namespace
}  // namespace vek::bench
