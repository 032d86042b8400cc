// The value, block and Out forms of every generator. A generator G for elements of type T has
//   G::kTexts                      its messages
//   G::Next(state)                 which returns the next T
//   G::Fill(state, T* dst, n)      which writes the next n
#pragma once

#include <cstring>

#include "core/memory.h"
#include "core/report.h"
#include "generators/phasor.h"

namespace vek {

struct GeneratorTexts {
  const char* nullState;
  const char* nullSamps = nullptr;
  const char* badLength = nullptr;
  const char* untagged = nullptr;
};

// The marks of an initialised record: a string in some, and the word that spells "KVQ" in others.
inline constexpr char kStateTagText[] = "BDT";
inline constexpr unsigned kStateTagWord = 'K' | 'V' << 8 | 'Q' << 16;

inline void SetStateTag(char (&tag)[4]) { FastStrCopy(tag, kStateTagText); }
inline void SetStateTag(unsigned& tag) { tag = kStateTagWord; }
inline bool IsStateTag(const char (&tag)[4]) { return !std::memcmp(tag, kStateTagText, 4); }
inline bool IsStateTag(unsigned tag) { return tag == kStateTagWord; }

template <class State>
bool LacksStateTag(const State& state) {
  if constexpr (requires { state.tag; }) {
    return !IsStateTag(state.tag);
  } else {
    return false;
  }
}

// How many entries of a record's buffer are left to hand out. An index outside the buffer, which
// only a damaged record holds, leaves none, so that the buffer is refilled and nothing outside it
// is read.
template <class State>
int Waiting(const State& state, int buffered) {
  return state.bufIdx >= 0 && state.bufIdx < buffered ? buffered - state.bufIdx : 0;
}

// Gives 0 after a report.
template <class G, class State>
auto GenerateValue(const Checks& checks, State* state) -> decltype(G::Next(*state)) {
  if (checks[0].Refuses(!state, G::kTexts.nullState) ||
      checks[1].Refuses(LacksStateTag(*state), G::kTexts.untagged)) {
    return {};
  }
  return G::Next(*state);
}

template <class G, class State, class T>
void GenerateBlock(const Checks& checks, State* state, T* samps, int sampsLen) {
  if (checks[0].Refuses(!state, G::kTexts.nullState) ||
      checks[1].Refuses(!samps, G::kTexts.nullSamps) ||
      checks[2].Refuses(sampsLen <= 0, G::kTexts.badLength) ||
      checks[3].Refuses(LacksStateTag(*state), G::kTexts.untagged)) {
    return;
  }
  G::Fill(*state, samps, sampsLen);
}

// `value` is the exported value form, which reports a bad record under its own name.
template <class State>
void GenerateOut(const Site& site, SCplx(VEK_CALL* value)(State*), State* state, SCplx* val) {
  if (!site.Refuses(!val, "val==0")) *val = value(state);
}

// The next element from a source of scalars, the real part first.
template <class T>
T ElementFrom(auto nextScalar) {
  if constexpr (Complex<T>) {
    return {nextScalar(), nextScalar()};
  } else {
    return nextScalar();
  }
}

// The Fill of a generator whose blocks are its values. No store through dst can touch the copy of
// the record, so it stays in registers.
template <class G, class State, class T>
void FillWithValues(State& state, T* dst, Index n) {
  State local = state;
  for (Index i = 0; i < n; ++i) dst[i] = G::Next(local);
  state = local;
}

struct WaveTexts {
  const char* mag;
  const char* rfreq;
  const char* phase;
};

// The first checks of a tone's or a triangle's Init. Only the magnitude may be a NaN.
inline bool RefusesWave(const Checks& checks, const WaveTexts& texts, double rfreq, double phase,
                        double mag) {
  return checks[0].Refuses(mag < 0, texts.mag) ||
         checks[1].Refuses(!(rfreq >= 0 && rfreq < 0.5), texts.rfreq) ||
         checks[2].Refuses(!(phase >= 0 && phase < kFullTurn), texts.phase);
}

}  // namespace vek
