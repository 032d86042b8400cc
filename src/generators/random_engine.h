// The engine under every random generator: a lag-3 subtract-with-borrow generator plus a linear
// congruential one. Its words are fields of the generators' records.
#pragma once

#include <cmath>
#include <cstdint>

namespace vek {

inline constexpr std::uint32_t kRandLcgMultiplier = 69069;
inline constexpr std::uint32_t kRandLcgIncrement = 1013904243;

// The low 32 bits of the integer part; 0 for a NaN and for magnitudes from 2^63 on.
inline std::uint32_t RandSeedWord(double seed) {
  return std::abs(seed) < 0x1p63 ? static_cast<std::uint32_t>(static_cast<std::int64_t>(seed)) : 0;
}

// The 15-bit generator that spreads a seed over the engine's words.
std::uint32_t RandSeedStep(auto& state) {
  state.seedWord = state.seedWord * 214013 + 2531011;
  return state.seedWord >> 16 & 0x7FFF;
}

// Here and below, `lcg` is a field of the record: one record has two.
void RandSetSeed(auto& state, std::uint32_t& lcg, std::uint32_t seed, bool borrow) {
  state.x0 = state.seedWord = seed;
  state.x1 = RandSeedStep(state);
  state.x2 = RandSeedStep(state);
  state.borrow = borrow;
  lcg = 0x436CBAE9;
}

// The next difference. One that is below kBorrowBelow as a signed number borrows.
template <int kBorrowBelow>
std::uint32_t RandSubtractStep(auto& state) {
  constexpr std::uint32_t kCorrection = 18;
  const std::uint32_t difference = state.x1 - state.x2 - state.borrow;
  state.borrow = static_cast<std::int32_t>(difference) < kBorrowBelow;
  state.x2 = state.x1;
  state.x1 = state.x0;
  return state.x0 = difference - kCorrection * state.borrow;  // A branch could not be predicted.
}

inline std::uint32_t RandLcgStep(std::uint32_t& lcg) {
  return lcg = lcg * kRandLcgMultiplier + kRandLcgIncrement;
}

std::int32_t RandEngineStep(auto& state, std::uint32_t& lcg) {
  return static_cast<std::int32_t>(RandSubtractStep<1>(state) + RandLcgStep(lcg));
}

// The uniform generators throw their first raw values away.
void RandStartUniform(auto& state, std::uint32_t& lcg, std::uint32_t seed) {
  constexpr int kDiscarded = 5;
  RandSetSeed(state, lcg, seed, false);
  for (int i = 0; i < kDiscarded; ++i) RandEngineStep(state, lcg);
}

}  // namespace vek
