// The choice among the methods of the 1-D convolution, for operands of m and n <= m elements. The
// tables are tuning data, but they also decide how a result is rounded.
#pragma once

#include <algorithm>
#include <span>

#include "convcorr/costs.h"
#include "simd/element.h"

namespace vek {

// With a short operand of n elements, the FFT is considered for a long one of `limit` and more.
struct DirectLimit {
  int n, limit;
};

// Limits are interpolated between the rows. Below the first row the direct method always wins, and
// above the last never.
constexpr bool ConvIsDirect(std::span<const DirectLimit> rows, int m, int n) {
  if (n < rows.front().n) return true;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const DirectLimit low = rows[i - 1], high = rows[i];
    if (n <= high.n) {
      return m < low.limit + (high.limit - low.limit) * (n - low.n) / (high.n - low.n);
    }
  }
  return false;
}

// The relative costs of a forward transform, and of a spectrum product with the inverse transform.
struct TransformCosts {
  double fwdCost, mulInvCost;
};

// One row for each order from 0 to kHighestPricedOrder.
struct ConvCosts {
  TransformCosts real, complex;
};

inline constexpr int kHighestPricedOrder = 32;

inline constexpr ConvCosts kFloatConvCosts[] = {
    {{4.516905e-07f, 6.253369e-07f}, {7.349905e-07f, 8.298161e-07f}},
    {{5.140272e-07f, 7.257638e-07f}, {1.008693e-06f, 1.611906e-06f}},
    {{1.477027e-06f, 2.028819e-06f}, {1.099669e-06f, 2.126394e-06f}},
    {{2.029458e-06f, 2.805864e-06f}, {1.748626e-06f, 3.266909e-06f}},
    {{3.209975e-06f, 4.249002e-06f}, {3.11749e-06f, 5.789127e-06f}},
    {{5.56528e-06f, 7.746254e-06f}, {6.768816e-06f, 1.10082e-05f}},
    {{1.122427e-05f, 1.477432e-05f}, {1.553752e-05f, 2.364799e-05f}},
    {{2.503813e-05f, 3.099484e-05f}, {3.650058e-05f, 5.173118e-05f}},
    {{5.905798e-05f, 7.067838e-05f}, {8.249194e-05f, 0.000135639f}},
    {{0.0001197921f, 0.0001407151f}, {0.0002250322f, 0.0002528563f}},
    {{0.0002818623f, 0.0003275059f}, {0.000429256f, 0.0006665159f}},
    {{0.0006249843f, 0.0007256999f}, {0.001096217f, 0.001658789f}},
    {{0.001568471f, 0.001710634f}, {0.003382348f, 0.002880564f}},
    {{0.003820096f, 0.003899768f}, {0.008968733f, 0.007269178f}},
    {{0.008798756f, 0.008836575f}, {0.0218498f, 0.01967955f}},
    {{0.02337765f, 0.02089249f}, {0.06078735f, 0.05074632f}},
    {{0.07784282f, 0.06628044f}, {0.1811412f, 0.1388064f}},
    {{0.2251982f, 0.1762752f}, {0.3978536f, 0.3323296f}},
    {{0.6514953f, 0.5099616f}, {0.8738352f, 0.7299199f}},
    {{1.884767f, 1.475312f}, {1.919269f, 1.603177f}},
    {{5.452604f, 4.268057f}, {4.215431f, 3.521175f}},
    {{15.77431f, 12.34743f}, {9.25866f, 7.733815f}},
    {{45.63486f, 35.72094f}, {20.33548f, 16.98635f}},
    {{132.021f, 103.3402f}, {44.6643f, 37.30836f}},
    {{381.935f, 298.9617f}, {98.09949f, 81.94311f}},
    {{1104.933f, 864.8922f}, {215.4631f, 179.9777f}},
    {{3196.555f, 2502.121f}, {473.2375f, 395.2982f}},
    {{9247.588f, 7238.602f}, {1039.406f, 868.2225f}},
    {{26753.14f, 20941.17f}, {2282.925f, 1906.941f}},
    {{77396.48f, 60582.53f}, {5014.155f, 4188.355f}},
    {{223906.9f, 175264.4f}, {11012.96f, 9199.191f}},
    {{647759.7f, 507037.5f}, {24188.57f, 20204.86f}},
    {{1.87396e+06f, 1466852.0f}, {53127.13f, 44377.42f}},
};

inline constexpr ConvCosts kDoubleConvCosts[] = {
    {{4.485446e-07, 6.124847e-07}, {7.425293e-07, 8.462491e-07}},
    {{5.254089e-07, 7.150471e-07}, {1.028796e-06, 1.659261e-06}},
    {{1.502348e-06, 2.021018e-06}, {1.176808e-06, 2.203021e-06}},
    {{1.926179e-06, 2.807142e-06}, {1.836815e-06, 3.476279e-06}},
    {{3.160049e-06, 4.239692e-06}, {3.312077e-06, 6.090216e-06}},
    {{5.772553e-06, 7.892144e-06}, {7.098448e-06, 1.196845e-05}},
    {{1.157457e-05, 1.515285e-05}, {1.133804e-05, 2.058943e-05}},
    {{2.481879e-05, 3.107505e-05}, {3.799344e-05, 5.595767e-05}},
    {{5.607389e-05, 6.900546e-05}, {8.604076e-05, 0.0001268669}},
    {{0.0001226927, 0.0001464541}, {0.000193011, 0.0002890975}},
    {{0.0002633129, 0.0003336737}, {0.0005901836, 0.000853968}},
    {{0.0008063274, 0.0009211205}, {0.001388124, 0.002032345}},
    {{0.001905989, 0.002263358}, {0.003293484, 0.004835948}},
    {{0.006837349, 0.007491116}, {0.01043231, 0.01643874}},
    {{0.01528091, 0.01827763}, {0.03259169, 0.04858739}},
    {{0.04794143, 0.05806919}, {0.1034888, 0.1553186}},
    {{0.2096553, 0.2067551}, {0.2340556, 0.3530607}},
    {{0.6847014, 0.6774636}, {0.5602441, 0.8152232}},
    {{2.236128, 2.21249}, {1.34102, 1.951348}},
    {{7.302843, 7.225647}, {3.209915, 4.670817}},
    {{23.84994, 23.59783}, {7.68337, 11.18024}},
    {{77.89018, 77.06683}, {18.39119, 26.76142}},
    {{254.3772, 251.6882}, {44.02183, 64.05711}},
    {{830.756, 821.9743}, {105.3722, 153.3294}},
    {{2713.119, 2684.439}, {252.2228, 367.0148}},
    {{8860.623, 8766.959}, {603.7297, 878.5}},
    {{28937.41, 28631.52}, {1445.109, 2102.81}},
    {{94505.05, 93506.06}, {3459.066, 5033.361}},
    {{308638.7, 305376.2}, {8279.746, 12048.04}},
    {{1007966.0, 997310.8}, {19818.7, 28838.62}},
    {{3291858.0, 3257061.0}, {47438.76, 69029.16}},
    {{1.075069e+07, 1.063705e+07}, {113551.1, 165230.7}},
    {{3.511009e+07, 3.473895e+07}, {271800.1, 395502.2}},
};

// The cost of transforming h once and so many blocks of x.
template <class X, class H>
constexpr double OverlapSaveCost(int order, std::int64_t blocks) {
  const ConvCosts* table = std::same_as<Scalar<X>, float> ? kFloatConvCosts : kDoubleConvCosts;
  const ConvCosts& row = table[std::min(order, kHighestPricedOrder)];
  const auto kind = [&](bool complex) { return complex ? row.complex : row.real; };
  return (kind(Complex<X>).fwdCost + kind(Complex<X> || Complex<H>).mulInvCost) * blocks +
         kind(Complex<H>).fwdCost;
}

struct ConvFftMethod {
  bool whole;  // One transform for everything; otherwise the long operand is cut into sections.
  int order;
};

// Two prices are not those of what runs: the sections of a very long x are priced one order higher,
// and so is a whole transform that the result fills exactly.
template <class X, class H>
constexpr ConvFftMethod ChooseConvFft(std::int64_t m, std::int64_t n) {
  const std::int64_t total = m + n - 1;
  const auto sectioned = [=](int order, int stepsAtOnce) {
    const std::int64_t step = stepsAtOnce * ((std::int64_t{1} << order) - n + 1);
    return OverlapSaveCost<X, H>(order, DivideUp(total, step));
  };
  const int k = ownFloorLog2(n) + 2, covering = ownFloorLog2(ownNextPow2(total));
  const bool veryLong = m > 32 * n;
  const double first = veryLong ? sectioned(k + 2, Complex<X> ? 1 : 2) : sectioned(k, 1);
  const double second = sectioned(k + 1, 1);
  if (OverlapSaveCost<X, H>(ownFloorLog2(total) + 1, 1) <= std::min(first, second)) {
    return {true, covering};
  }
  return {false, std::min(veryLong || second < first ? k + 1 : k, covering)};
}

}  // namespace vek
