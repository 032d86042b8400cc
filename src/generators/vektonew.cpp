// 16-bit tones. Two phasors, one sample apart and raised by 2^k, each turn by two samples in Q14.
#include <algorithm>

#include "generators/tone.h"
#include "vek/generators.h"

namespace vek {
namespace {

// Produces tones in integer arithmetic by turning a pair of neighbouring phasors, so that one
// rotation yields two samples. Set-up derives the rotation, the scaling shift k and the first
// pair; after that p0 and p1 hold the next two samples not yet generated. Single calls draw on the
// buffer in the record, and block calls empty that buffer before generating directly into the
// destination, which keeps the sequence unbroken when both are mixed.
constexpr char kFile[] = "vektonew";

constexpr int kBits = 14;
constexpr int kOne = 1 << kBits;

ICplx PhasorAt(double scale, double angle) {
  return FixedPhasor(scale, std::cos(angle), std::sin(angle));
}

// The rotation of the set-up. A magnitude of 32767 can reach 32768 here, which must not wrap.
WCplx Turned(ICplx phasor, ICplx turn) {
  // A negative product comes out as its floor plus one: -16385 gives -1 and -16384 gives 0.
  const auto narrow = [](int p) { return SaturateToShort((p < 0 ? p + kOne : p) >> kBits); };
  const ICplx product = PhasorProduct(phasor, turn);
  return {narrow(product.re), narrow(product.im)};
}

ICplx Widened(WCplx z) { return {z.re, z.im}; }

void WToneSetup(WToneState& state) {
  const double w = kFullTurn * state.rfreq;
  const ICplx turn = PhasorAt(kOne, w), doubleTurn = PhasorAt(kOne, 2 * w);
  const auto c2 = static_cast<short>(doubleTurn.re), s2 = static_cast<short>(doubleTurn.im);
  // The order is that of a rotation matrix by rows, cosine and negated sine, then sine and cosine.
  // WToneFill reads the cosine from entry 0 and the sine from entry 2.
  StoreLow(state.rot, I16x8{c2, static_cast<short>(-s2), s2, c2});

  // Moves the top bit of the magnitude to bit 14, to keep as much precision as a short allows. A
  // magnitude of 1000 has top bit 9, so k is 5 and the phasor has length 32000. Zero has no top
  // bit and takes k = 0.
  state.k = state.mag > 0 ? kBits - HighestBitIndex(state.mag) : 0;
  StoreLow(state.gain, Splat(static_cast<short>(1 << state.k)));

  // Starts one sample early and turns once, so p0 lands on phase; p1 is turned from the already
  // rounded p0.
  state.p0 = Turned(PhasorAt(state.mag << state.k, state.phase - w), turn);
  state.p1 = Turned(Widened(state.p0), turn);
}

// Makes n new samples, past the record's buffer.
template <class T>
void WToneFill(WToneState& state, T* dst, Index n) {
  PhasorPair phasors(Widened(state.p0), Widened(state.p1), {state.rot[0], state.rot[2]});
  const auto write = [&, k = state.k](T* out, int count) {
    // A negative part comes out one too high.
    I16x8 samples = ShiftRight(phasors.parts(), k) - (phasors.parts() < 0);
    // A real tone uses only the real parts, in lanes 0 and 2, so the second is moved next to the
    // first before the copy.
    if constexpr (!Complex<T>) samples[1] = samples[2];
    std::memcpy(out, &samples, count * sizeof(T));
  };

  // p0 is rounded down and p1 to nearest.
  for (Index i = 0; i < n - 1; i += 2) {
    write(dst + i, 2);
    phasors.Rotate<kBits>(I32x4{0, 0, kOne / 2, kOne / 2});
  }
  const I16x8 parts = phasors.parts();
  state.p0 = {parts[0], parts[1]};
  state.p1 = {parts[2], parts[3]};

  // The last sample uses up p0 only. The old p1 becomes the next sample, and the old p0, turned by
  // two samples and rounded to nearest as p1 is in the loop, becomes the one after it.
  if (n % 2) {
    write(dst + n - 1, 1);
    phasors.Rotate<kBits>(Splat(kOne / 2));
    state.p0 = state.p1;
    state.p1 = {phasors.parts()[0], phasors.parts()[1]};
  }
}

template <class T>
struct ShortTone {
  static constexpr GeneratorTexts kTexts = kToneTexts;
  // Counts elements, so a complex tone has half as many in the same buffer as a real one. As
  // bufIdx counts in this unit too, a record has to stay with the element type it was set up for.
  static constexpr int kBuffered = std::extent_v<decltype(WToneState::buf)> / kParts<T>;

  static void Init(const Checks& checks, float rfreq, float phase, short mag, WToneState* state) {
    if (!BeginTone(checks, rfreq, phase, mag, state)) return;
    WToneSetup(*state);
    state->bufIdx = kBuffered;
  }

  static T Next(WToneState& state) {
    if (Waiting(state, kBuffered) == 0) {
      WToneFill(state, reinterpret_cast<T*>(state.buf), kBuffered);
      state.bufIdx = 0;
    }
    T sample;
    Drain(state, &sample, 1);
    return sample;
  }

  static void Fill(WToneState& state, T* dst, Index n) {
    // Samples left over from single calls are older than the phasors, so they must go out first.
    const Index waiting = std::min<Index>(Waiting(state, kBuffered), n);
    if (waiting > 0) Drain(state, dst, waiting);
    WToneFill(state, dst + waiting, n - waiting);
  }

 private:
  // Expects at least count elements to be waiting, as it does no check of its own.
  static void Drain(WToneState& state, T* dst, Index count) {
    std::memcpy(dst, state.buf + Index{state.bufIdx} * kParts<T>, count * sizeof(T));
    state.bufIdx += static_cast<int>(count);
  }
};

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwToneInit(float rfreq, float phase, short mag, WToneState* state) {
  ShortTone<short>::Init(Checks(kFile, 227, 2), rfreq, phase, mag, state);
}

void VEK_CALL vekvToneInit(float rfreq, float phase, short mag, WToneState* state) {
  ShortTone<WCplx>::Init(Checks(kFile, 247, 2), rfreq, phase, mag, state);
}

short VEK_CALL vekwTone(WToneState* state) {
  return GenerateValue<ShortTone<short>>(Checks(kFile, 371, 2), state);
}

WCplx VEK_CALL vekvTone(WToneState* state) {
  return GenerateValue<ShortTone<WCplx>>(Checks(kFile, 400, 2), state);
}

void VEK_CALL vekwbTone(WToneState* state, short* samps, int sampsLen) {
  GenerateBlock<ShortTone<short>>(Checks(kFile, 429, 2), state, samps, sampsLen);
}

void VEK_CALL vekvbTone(WToneState* state, WCplx* samps, int sampsLen) {
  GenerateBlock<ShortTone<WCplx>>(Checks(kFile, 471, 2), state, samps, sampsLen);
}
