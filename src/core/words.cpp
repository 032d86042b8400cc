#include "core/words.h"

#include "simd/loops.h"

namespace vek {
namespace {

// The most words, after the destination's first 16-byte boundary, that go through the caches.
constexpr std::size_t kLongestCachedFill = 4112;
constexpr std::size_t kLongestCachedCopy = 2064;

bool Streams(const void* dst, std::size_t bytes, std::size_t longestCached) {
  const std::size_t head = BytesToBoundary(dst);
  return bytes >= head + 4 * (longestCached + 1);
}

// Writes whole registers, taken from registerAt(offset), upward from dst + first, which is aligned.
// Returns the offset of the first byte left over.
template <class Source>
std::size_t Stream(Source registerAt, std::uint8_t* dst, std::size_t first, std::size_t bytes) {
  std::size_t i = first;
  for (; i + 16 <= bytes; i += 16) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), Raw(registerAt(i)));
  }
  _mm_sfence();
  return i;
}

}  // namespace

void FillWords(std::uint32_t value, void* dst, std::size_t bytes) {
  auto* out = static_cast<std::uint8_t*>(dst);
  if (Streams(dst, bytes, kLongestCachedFill)) {
    const std::size_t head = BytesToBoundary(dst);
    const U32x4 first = Splat(value), rest = Splat(std::rotr(value, static_cast<int>(8 * head)));
    std::memcpy(out, &first, head);
    const std::size_t done = Stream([=](std::size_t) { return rest; }, out, head, bytes);
    std::memcpy(out + done, &rest, bytes - done);
  } else if (value == 0) {
    std::memset(out, 0, bytes);
  } else {
    Map(out, static_cast<Index>(bytes), [=] { return As<U8x16>(Splat(value)); });
  }
}

void CopyWords(const void* src, void* dst, std::size_t bytes) {
  const auto* in = static_cast<const std::uint8_t*>(src);
  auto* out = static_cast<std::uint8_t*>(dst);
  std::size_t done = 0;
  if (Streams(dst, bytes, kLongestCachedCopy)) {
    const std::size_t head = BytesToBoundary(dst);
    std::memmove(out, in, head);
    done = Stream([=](std::size_t offset) { return Load(in + offset); }, out, head, bytes);
  }
  std::memmove(out + done, in + done, bytes - done);
}

}  // namespace vek
