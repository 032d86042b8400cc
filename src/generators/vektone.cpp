// Double-precision tones.
#include "generators/tone.h"
#include "vek/generators.h"

namespace vek {
namespace {

// Generates each tone sample from the two before it with one stored coefficient, 2 cos(w), so no
// sine or cosine is needed after set-up. Init has to succeed before Next or Fill, since both
// continue from y1 and y2 in the record and move them on; single and block calls can therefore be
// mixed.
constexpr char kFile[] = "vektone";

struct DoubleTone {
  static constexpr GeneratorTexts kTexts = kToneTexts;

  template <class State>
  static void Init(const Checks& checks, double rfreq, double phase, double mag, State* state) {
    using T = decltype(State::y1);
    // When BeginTone refuses the arguments, the coefficient and both past samples stay unset by
    // this function.
    if (!BeginTone(checks, rfreq, phase, mag, state)) return;
    const double w = kFullTurn * rfreq;
    state->twoCos = 2 * std::cos(w);
    // The history lies one and two samples before the start, so the first value produced falls on
    // phase itself.
    state->y1 = ToneSample<T>(mag, phase - w);
    // The two forms are equal on paper but can round differently in the last bit, so they are not
    // interchangeable.
    state->y2 = ToneSample<T>(mag, Complex<T> ? phase - 2 * w : phase - w - w);
  }

  static auto Next(auto& state) { return AdvanceTone(state.twoCos, state.y1, state.y2); }
  static void Fill(auto& state, auto* dst, Index n) { FillWithValues<DoubleTone>(state, dst, n); }
};

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekdToneInit(double rfreq, double phase, double mag, ToneState* state) {
  DoubleTone::Init(Checks(kFile, 62), rfreq, phase, mag, state);
}

void VEK_CALL vekzToneInit(double rfreq, double phase, double mag, ZToneState* state) {
  DoubleTone::Init(Checks(kFile, 63), rfreq, phase, mag, state);
}

double VEK_CALL vekdTone(ToneState* state) {
  return GenerateValue<DoubleTone>(Checks(kFile, 74), state);
}

DCplx VEK_CALL vekzTone(ZToneState* state) {
  return GenerateValue<DoubleTone>(Checks(kFile, 75), state);
}

void VEK_CALL vekdbTone(ToneState* state, double* samps, int sampsLen) {
  GenerateBlock<DoubleTone>(Checks(kFile, 86), state, samps, sampsLen);
}

void VEK_CALL vekzbTone(ZToneState* state, DCplx* samps, int sampsLen) {
  GenerateBlock<DoubleTone>(Checks(kFile, 87), state, samps, sampsLen);
}

void VEK_CALL vekcToneOut(CToneState* state, SCplx* val) {
  GenerateOut(Site(kFile, 92), vekcTone, state, val);
}
