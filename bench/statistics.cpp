/*
 * Times sums, maxima, norms and a normalisation over 4096 elements against plain loops. Reduction
 * covers the functions that boil an array down to one value, and Norm and MaxWithIndex bring
 * longer signatures to the (x, n) form it calls. NormalizeRow writes a whole array, so it goes to
 * Row::Add directly.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "row.h"

namespace vek::bench {
namespace {

constexpr int kLen = 4096;

// A row for library(x, kLen) beside a running step(result, x[i]).
template <class T, class Result, class Library, class Step>
bool Reduction(const std::string& name, Library library, Step step) {
  return Row::Add(name + "/4096", [=](Row& row) {
    const std::vector x = Noise<T>(kLen);
    // The plain loop stores its sum here through a reference, and Row::Repeat exposes that
    // reference to the optimiser, so the loop cannot be dropped as unused.
    Result result = 0;
    row.Time([&] { library(x.data(), kLen); },
             [&] { result = std::accumulate(x.begin(), x.end(), Result{0}, step); });
  });
}

// Binds the flag and a null second array, leaving a callable that takes only x and n.
template <class T, class R>
auto Norm(R (*norm)(const T*, const T*, int, int), int flag) {
  return [=](const T* x, int n) { norm(x, nullptr, n, flag); };
}

void MaxWithIndex(const float* x, int n) {
  int index;
  veksMaxExt(x, n, &index);
}

void NormalizeRow(Row& row) {
  std::vector<float> src = Noise<float>(kLen), dst(kLen);
  // Multiplies by the reciprocal instead of dividing, in double until the final cast: 3.25 becomes
  // 3 * (1 / 3.0) = 1.
  const auto plain = [](double x) { return static_cast<float>((x - 0.25) * (1 / 3.0)); };
  row.Time([&] { veksbNormalize(src.data(), dst.data(), kLen, 0.25f, 3); },
           [&] { std::ranges::transform(src, dst.begin(), plain); });
}

const auto kLarger = [](auto a, auto b) { return std::max(a, b); };
const auto kAddSquare = [](auto sum, auto x) { return sum + x * x; };
const auto kAddMagnitude = [](float sum, SCplx z) {
  return sum + std::sqrt(z.re * z.re + z.im * z.im);
};

// The second type is the one the loop accumulates in. The square of a short can reach 2^30, so
// 4096 of them can reach 2^42 and need 64 bits. With kLarger both types must agree, since std::max
// deduces a single type.
[[maybe_unused]] const bool kRows[] = {
    Reduction<float, float>("veksSum", veksSum, std::plus{}),
    Reduction<double, double>("vekdSum", vekdSum, std::plus{}),
    Reduction<short, std::int64_t>("vekwMean", vekwMean, std::plus{}),
    Reduction<float, double>("veksStdDev", veksStdDev, kAddSquare),
    Reduction<float, float>("veksMax", veksMax, kLarger),
    Reduction<double, double>("vekdMax", vekdMax, kLarger),
    Reduction<short, short>("vekwMax", vekwMax, kLarger),
    Reduction<float, float>("veksMaxExt", MaxWithIndex, kLarger),
    Reduction<float, float>("veksNorm/L2", Norm(veksNorm, VEK_NORM_L2), kAddSquare),
    Reduction<short, std::int64_t>("vekwNorm/L2", Norm(vekwNorm, VEK_NORM_L2), kAddSquare),
    Reduction<SCplx, float>("vekcNorm/L1", Norm(vekcNorm, VEK_NORM_L1), kAddMagnitude),
    Row::Add("veksbNormalize/4096", NormalizeRow),
};

}  // namespace
}  // namespace vek::bench
