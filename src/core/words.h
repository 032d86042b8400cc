// The kernels under the exported Zero, Set and Copy functions. They treat any array as 32-bit
// words, and stream long runs past the caches. Data that is about to be read is better moved with
// FastFill and FastCopy.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vek {

// `bytes` is even, and may end in half a word.
void FillWords(std::uint32_t value, void* dst, std::size_t bytes);
void CopyWords(const void* src, void* dst, std::size_t bytes);

inline void ZeroWords(void* dst, std::size_t bytes) { FillWords(0, dst, bytes); }

}  // namespace vek
