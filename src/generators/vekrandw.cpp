// Uniform 16-bit noise.
#include <algorithm>
#include <bit>

#include "generators/front_end.h"
#include "generators/random_engine.h"
#include "vek/generators.h"

namespace vek {
namespace {

// Adds a subtractive generator to one of two congruential lanes and shifts each sum down into a
// 16-bit range. Set-up stores the range and the seeds, so it has to run first. Single values come
// from the record's buffer, while blocks go straight to the caller's array; both advance the same
// generator state, and a block leaves values waiting in the buffer for the next single call.
constexpr char kFile[] = "vekrandw";

constexpr int kBuffered = sizeof(WRandUniState::buf) / sizeof(short);

void Init(const Site& site, unsigned seed, int low, int high, WRandUniState* state) {
  if (site.Refuses(!state, "statePtr==0")) return;
  // An odd difference loses its last bit, and an empty or reversed range counts as 1. For low -128
  // and high 128 the span is 256, the shift 24 and the center -1, so values run from -128 to 127.
  const int span = std::max((high - low) & ~1, 1);
  state->center = ((low + high) >> 1) - 1;
  state->shift = std::countl_zero(static_cast<std::uint32_t>(span - 1));
  RandStartUniform(*state, state->lcg0, seed);
  state->lcg1 = RandSeedStep(*state);
  // Marks the buffer as used up, so the first single value triggers a fill.
  state->bufIdx = kBuffered;
}

// Makes n new values, past the record's buffer. Unlike the other generators it does not borrow on
// a difference of zero, and its second lane has no increment.
void WRandUniFill(WRandUniState& state, short* dst, Index n) {
  const auto center = static_cast<std::uint32_t>(state.center);
  // A span of 1 stores a shift of 32, which is undefined for a 32-bit operand; 31 leaves 0 or -1,
  // hence center or center + 1.
  const std::uint32_t shift = std::min(static_cast<std::uint32_t>(state.shift), 31u);
  const auto value = [=](std::uint32_t sum) {
    return static_cast<short>(center - (static_cast<std::int32_t>(sum) >> shift));
  };
  // An odd length takes its extra value from lcg0 alone, so blocks of 1 and 3 give other values
  // than one block of 4.
  if (n % 2) dst[0] = value(RandSubtractStep<0>(state) + RandLcgStep(state.lcg0));
  for (Index i = n % 2; i < n; i += 2) {
    // The two steps are used crosswise: the later one goes into the earlier element.
    const std::uint32_t older = RandSubtractStep<0>(state), newer = RandSubtractStep<0>(state);
    dst[i] = value(newer + RandLcgStep(state.lcg0));
    dst[i + 1] = value(older + (state.lcg1 *= kRandLcgMultiplier));
  }
}

template <class T>
struct ShortUniform {
  static constexpr GeneratorTexts kTexts = {"((void*)(0))==statePtr"};

  static T Next(WRandUniState& state) {
    return ElementFrom<T>([&] {
      if (Waiting(state, kBuffered) == 0) {
        WRandUniFill(state, state.buf, kBuffered);
        state.bufIdx = 0;
      }
      return state.buf[state.bufIdx++];
    });
  }
};

// Of all generators only this one checks the length before the array.
template <class T>
void Block(const Site& site, WRandUniState* state, T* samps, int sampsLen) {
  if (site.Refuses(!state, "statePtr==0") || site.Refuses(sampsLen <= 0, "sampsLen<=0") ||
      site.Refuses(!samps, "samps==0")) {
    return;
  }
  // Converts the length to Index before multiplying by the parts, so a long complex array does not
  // overflow int.
  WRandUniFill(*state, Scalars(samps), Index{sampsLen} * kParts<T>);
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwRandUniInit(unsigned seed, short low, short high, WRandUniState* state) {
  Init(Site(kFile, 98), seed, low, high, state);
}

void VEK_CALL vekvRandUniInit(unsigned seed, short low, short high, WRandUniState* state) {
  Init(Site(kFile, 293), seed, low, high, state);
}

short VEK_CALL vekwRandUni(WRandUniState* state) {
  return GenerateValue<ShortUniform<short>>(Checks(kFile, 147), state);
}

WCplx VEK_CALL vekvRandUni(WRandUniState* state) {
  return GenerateValue<ShortUniform<WCplx>>(Checks(kFile, 169), state);
}

void VEK_CALL vekwbRandUni(WRandUniState* state, short* samps, int sampsLen) {
  Block(Site(kFile, 160), state, samps, sampsLen);
}

void VEK_CALL vekvbRandUni(WRandUniState* state, WCplx* samps, int sampsLen) {
  Block(Site(kFile, 184), state, samps, sampsLen);
}
