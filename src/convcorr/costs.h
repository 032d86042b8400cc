// The transform sizes of the FFT methods, and the terms of the cost models that the correlations
// and the 2-D filter choose their methods by. Costs are estimated counts of operations.
#pragma once

#include <bit>
#include <cstdint>

namespace vek {

constexpr int ownFloorLog2(std::int64_t n) {
  return n <= 1 ? 0 : 63 - std::countl_zero(static_cast<std::uint64_t>(n));
}

constexpr std::int64_t ownNextPow2(std::int64_t n) {
  return n <= 1 ? 1 : std::int64_t{2} << ownFloorLog2(n - 1);
}

constexpr std::int64_t ownTwiceNextPow2(std::int64_t n) { return 2 * ownNextPow2(n); }

// In these, n is a power of two.

constexpr double ownFftCost(std::int64_t n) { return 12.0 * n * ownFloorLog2(n); }
constexpr double ownRealSplitCost(std::int64_t n) { return n == 1 ? 8 : 20.0 * (n - 2) + 8; }
constexpr double ownRealMergeCost(std::int64_t n) { return n == 1 ? 8 : 18.0 * (n - 2) + 8; }
constexpr double ownLinearCost(std::int64_t n) { return 8.0 * n; }
constexpr double ownPackedMpyCost(std::int64_t n) { return n == 1 ? 3 : 7.0 * (n - 2) + 6; }

}  // namespace vek
