// Single-precision tones. A record's window holds the next twelve floats of its tone.
#include "generators/tone.h"
#include "vek/generators.h"

namespace vek {
namespace {

// Generates real and complex tones by the recurrence y[k] = 2 cos(w) * y[k - 1] - y[k - 2], so
// that only Init evaluates sines and cosines. Init fills the record's window; Next and Fill hand
// out its oldest samples and refill its end. Since the window's last two samples seed whatever
// follows, single and block calls can be mixed once Init has run.
constexpr char kFile[] = "rzotone";

// Continues a tone from two samples, in eight double lanes that each step over the others' samples.
template <class T>
class ToneLanes {
 public:
  static constexpr int kStep = 8 / kParts<T>;

  // Each lane needs two values of its own, hence 2 * kStep samples made one by one. For floats,
  // lane 0 holds samples 0 and 8, and its next is factor_ * y[8] - y[0] = y[16].
  ToneLanes(double twoCos, T last, T beforeLast) : factor_(StridedTwoCos(twoCos, kStep)) {
    auto y1 = InPrecision<double>(last), y2 = InPrecision<double>(beforeLast);
    decltype(y1) seeds[2 * kStep];
    for (auto& seed : seeds) seed = AdvanceTone(twoCos, y1, y2);
    for (int i = 0; i < kRegisters; ++i) {
      due_[i] = Load(Scalars(seeds) + 2 * i);
      following_[i] = Load(Scalars(seeds + kStep) + 2 * i);
    }
  }

  // Writes the next kStep samples.
  void Write(T* dst) {
    Store(dst, ToFloat(due_[0], due_[1]));
    Store(dst + kLanes<T>, ToFloat(due_[2], due_[3]));
    for (int i = 0; i < kRegisters; ++i) AdvanceTone(factor_, following_[i], due_[i]);
  }

 private:
  static constexpr int kRegisters = 4;
  F64x2 due_[kRegisters], following_[kRegisters];
  double factor_;
};

template <class T>
struct FloatTone {
  static constexpr GeneratorTexts kTexts = kToneTexts;
  static constexpr int kWindow = 12 / kParts<T>;

  static void Init(const Checks& checks, float rfreq, float phase, float mag, auto* state) {
    // BeginTone writes nothing until its checks pass, so a refused call leaves the record as it
    // was.
    if (!BeginTone(checks, rfreq, phase, mag, state)) return;
    const double w = kFullTurn * rfreq, c = std::cos(w);
    state->twoCos = 2 * c;
    if constexpr (Complex<T>) {
      state->twoCos2 = static_cast<float>(4 * c * c - 2);
    } else {
      // 2 cos(4w) by doubling the angle twice: c = 0.5 gives 16 * 0.25 * -0.75 + 2 = -1, which is
      // 2 cos(240 degrees).
      state->twoCos4 = static_cast<float>(16 * c * c * (c * c - 1) + 2);
    }
    // The recurrence runs in double, and only the stored copies are rounded.
    auto now = ToneSample<T>(mag, phase), before = ToneSample<T>(mag, phase - w);
    for (T& sample : state->window) {
      sample = InPrecision<float>(now);
      AdvanceTone(state->twoCos, now, before);
    }
  }

  static T Next(auto& state) {
    auto last = InPrecision<double>(state.window[kWindow - 1]);
    auto beforeLast = InPrecision<double>(state.window[kWindow - 2]);
    // This restarts from rounded floats, while ToneLanes carries doubles through a block, so the
    // last bits can depend on how the samples are split among calls.
    const T appended = InPrecision<float>(AdvanceTone(state.twoCos, last, beforeLast));
    return ShiftQueue(state.window, appended);
  }

  // Of the window followed by its continuation, n samples go to dst and the next to the window.
  static void Fill(auto& state, T* dst, Index n) {
    constexpr int kStep = ToneLanes<T>::kStep;
    T* window = state.window;
    ToneLanes<T> lanes(state.twoCos, window[kWindow - 1], window[kWindow - 2]);

    // Whole steps go straight to dst; whatever follows them is gathered in `rest`.
    T rest[kWindow + 2 * kStep];
    Index written = 0, gathered = 0;
    if (n < kWindow) {
      FastCopy(rest, window, gathered = kWindow);
    } else {
      FastCopy(dst, window, written = kWindow);
      for (; written <= n - kStep; written += kStep) lanes.Write(dst + written);
    }
    const Index left = n - written;
    // For 30 floats, 28 are already in dst and left is 2: two writes gather 16, of which 2 go to
    // dst and 12 to the window. At most 28 floats are gathered, for n from 9 to 11, which just
    // fills `rest`.
    for (; gathered < left + kWindow; gathered += kStep) lanes.Write(rest + gathered);
    FastCopy(dst + written, rest, left);
    FastCopy(window, rest + left, kWindow);
  }
};

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksToneInit(float rfreq, float phase, float mag, SToneState* state) {
  FloatTone<float>::Init(Checks(kFile, 77, 2), rfreq, phase, mag, state);
}

void VEK_CALL vekcToneInit(float rfreq, float phase, float mag, CToneState* state) {
  FloatTone<SCplx>::Init(Checks(kFile, 234, 2), rfreq, phase, mag, state);
}

float VEK_CALL veksTone(SToneState* state) {
  return GenerateValue<FloatTone<float>>(Checks(kFile, 121, 3), state);
}

SCplx VEK_CALL vekcTone(CToneState* state) {
  return GenerateValue<FloatTone<SCplx>>(Checks(kFile, 288, 3), state);
}

void VEK_CALL veksbTone(SToneState* state, float* samps, int sampsLen) {
  GenerateBlock<FloatTone<float>>(Checks(kFile, 148, 2), state, samps, sampsLen);
}

void VEK_CALL vekcbTone(CToneState* state, SCplx* samps, int sampsLen) {
  GenerateBlock<FloatTone<SCplx>>(Checks(kFile, 322, 2), state, samps, sampsLen);
}
