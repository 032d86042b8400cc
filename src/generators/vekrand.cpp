// Uniform noise in floating point, and Gaussian noise of every type.
#include <algorithm>

#include "generators/front_end.h"
#include "generators/random_engine.h"
#include "simd/loops.h"
#include "vecmath/logarithm.h"
#include "vek/generators.h"

namespace vek {
namespace {

// Turns the words of RandEngineStep into uniform or Gaussian noise. An Init seeds the engine words
// in the caller's record and stores the distribution's parameters; it has to come first, as Next
// and Fill continue from that record. Uniform scales and shifts one word per value, while Gaussian
// turns accepted pairs of words into pairs of variates and keeps an unused second one in the
// record for the next call. The exported functions bind these templates to element types and to
// the numbers passed to Site and Checks.
constexpr char kFile[] = "vekrand";

constexpr GeneratorTexts kRandomTexts = {"Null pointer to state structure",
                                         "Null pointer to data buffer", "Null length of buffer"};

// Close to 2^-32 and 2^-31. The sequences depend on these very digits.
constexpr double kUniformScale = 2.328306436539e-10;
// Raw words run from -2^31 to 2^31 - 1, so this factor spreads them over about -1 to 1, and
// kUniformScale over about -0.5 to 0.5.
constexpr double kGaussianScale = 4.656612873077e-10;

template <class State>
void InitUniform(const Site& site, double seed, double low, double high, State* state) {
  if (site.Refuses(!state, kRandomTexts.nullState)) return;
  using R = decltype(State::mid);
  // Raw words are signed, so the range is kept as its middle and its width. For 2 to 6, mid is 4
  // and scale about 4 * 2^-32, and a raw 2^30 gives about 5. The bounds may come in either order:
  // swapped ones only make the scale negative.
  state->mid = static_cast<R>(low + 0.5 * (high - low));
  state->scale = static_cast<R>((high - low) * kUniformScale);
  // Seeds with the same integer part, such as 7.2 and 7.9, start the same sequence.
  RandStartUniform(*state, state->lcg, RandSeedWord(seed));
}

template <class T>
struct Uniform {
  static constexpr GeneratorTexts kTexts = kRandomTexts;

  static T Next(auto& state) {
    return ElementFrom<T>([&] {
      const double raw = RandEngineStep(state, state.lcg);
      // The sum is formed in double and rounded last. In float, the largest raw values for the
      // range 0 to 1 therefore round to 1 itself.
      return static_cast<Scalar<T>>(raw * state.scale + state.mid);
    });
  }

  static void Fill(auto& state, T* dst, Index n) { FillWithValues<Uniform>(state, dst, n); }
};

template <class S>
void InitGaussian(const Site& site, S seed, S mean, S stdDev, auto* state) {
  if (site.Refuses(!state, kRandomTexts.nullState)) return;
  state->mean = mean;
  state->stdDev = stdDev;
  // Drops a variate left over from an earlier sequence in the same record.
  state->haveCached = 0;
  // Unlike the uniform generators, this one starts with the borrow set and discards no raw values.
  RandSetSeed(*state, state->lcg, RandSeedWord(seed), true);
}

// The library's own logarithm gives the same bits on every platform.
F64x2 PolarFactor(F64x2 s) { return Sqrt(-2 * LogOfReduced<LogBase::kE>(ReduceForLog(s)) / s); }

// Bounds the stack arrays of MakeGaussianPairs; Gaussian::Fill splits longer blocks into runs of
// this size.
constexpr Index kMaxPairs = 64;

// The polar method, for up to kMaxPairs pairs. Each is written second variate first. The points are
// drawn first, so that no branch waits for a rejection and the logarithms run side by side.
template <class State, class S>
void MakeGaussianPairs(State& record, S* dst, Index pairs) {
  // The draws advance a local copy, which goes back to the record only at the end. The loop below
  // draws before it tests, so pairs must be at least 1.
  State state = record;
  double u[2 * kMaxPairs], s[kMaxPairs];
  Index accepted = 0;
  do {
    const double u1 = RandEngineStep(state, state.lcg) * kGaussianScale;
    const double u2 = RandEngineStep(state, state.lcg) * kGaussianScale;
    const double squared = u1 * u1 + u2 * u2;
    u[2 * accepted] = u2;
    u[2 * accepted + 1] = u1;
    s[accepted] = squared;
    // A rejected point does not advance the count, so the next one overwrites it: 0.9 and 0.8 give
    // 1.45 and are dropped. Zero is rejected too, because PolarFactor takes the logarithm of s and
    // divides by it.
    accepted += (squared < 1) & (squared > 0);
  } while (accepted < pairs);

  // A 16-bit value is truncated, and then wraps.
  using Wide = std::conditional_t<std::integral<S>, int, S>;
  const double mean = state.mean, stdDev = state.stdDev;
  for (Index i = 0; i < pairs; i += 2) {
    // With an odd count the last s fills both lanes, and the second factor goes unused.
    const F64x2 factors = PolarFactor(F64x2{s[i], s[std::min(i + 1, pairs - 1)]});
    for (Index k = i; k < std::min(i + 2, pairs); ++k) {
      // For u1 = 0.6 and u2 = 0.3, s is 0.45 and the factor about 1.884. Mean 10 and deviation 2
      // then give about 11.13 from u2 and 12.26 from u1, or 11 and 12 in 16 bits.
      const F64x2 pair = mean + stdDev * factors[k - i] * Load(u + 2 * k);
      dst[2 * k] = static_cast<S>(static_cast<Wide>(pair[0]));
      // Each pair overwrites the cached value, but it counts only while haveCached is set, which
      // is up to NextScalar.
      dst[2 * k + 1] = state.cached = static_cast<S>(static_cast<Wide>(pair[1]));
    }
  }
  record = state;
}

template <class T>
struct Gaussian {
  static constexpr GeneratorTexts kTexts = kRandomTexts;

  static T Next(auto& state) {
    return ElementFrom<T>([&] { return NextScalar(state); });
  }

  static void Fill(auto& state, T* dst, Index n) {
    Scalar<T>* out = Scalars(dst);
    Scalar<T>* const end = Scalars(dst + n);
    // A cached variate goes out first, so blocks and single calls yield the same sequence. Without
    // one, 5 scalars are two pairs plus a NextScalar call, which caches its second variate for the
    // next call.
    if (state.haveCached) *out++ = NextScalar(state);
    while (const Index pairs = std::min((end - out) / 2, kMaxPairs)) {
      MakeGaussianPairs(state, out, pairs);
      out += 2 * pairs;
    }
    if (out != end) *out = NextScalar(state);
  }

 private:
  static Scalar<T> NextScalar(auto& state) {
    // The flag is flipped first, so a clear flag here means that a value was waiting. Otherwise it
    // is now set, and MakeGaussianPairs carries it through its copy of the record while filling
    // the cache.
    state.haveCached = !state.haveCached;
    if (!state.haveCached) return state.cached;
    Scalar<T> pair[2];
    MakeGaussianPairs(state, pair, 1);
    return pair[0];
  }
};

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL veksRandUniInit(float seed, float low, float high, SRandUniState* state) {
  InitUniform(Site(kFile, 38), seed, low, high, state);
}

void VEK_CALL vekdRandUniInit(double seed, double low, double high, DRandUniState* state) {
  InitUniform(Site(kFile, 46), seed, low, high, state);
}

// The complex generators share the real ones' record type, so real and complex calls can draw from
// one sequence.
void VEK_CALL vekcRandUniInit(float seed, float low, float high, SRandUniState* state) {
  InitUniform(Site(kFile, 39), seed, low, high, state);
}

void VEK_CALL vekzRandUniInit(double seed, double low, double high, DRandUniState* state) {
  InitUniform(Site(kFile, 47), seed, low, high, state);
}

float VEK_CALL veksRandUni(SRandUniState* state) {
  return GenerateValue<Uniform<float>>(Checks(kFile, 40), state);
}

double VEK_CALL vekdRandUni(DRandUniState* state) {
  return GenerateValue<Uniform<double>>(Checks(kFile, 48), state);
}

SCplx VEK_CALL vekcRandUni(SRandUniState* state) {
  return GenerateValue<Uniform<SCplx>>(Checks(kFile, 42), state);
}

DCplx VEK_CALL vekzRandUni(DRandUniState* state) {
  return GenerateValue<Uniform<DCplx>>(Checks(kFile, 50), state);
}

void VEK_CALL vekcRandUniOut(SRandUniState* state, SCplx* val) {
  GenerateOut(Site(kFile, 93), vekcRandUni, state, val);
}

void VEK_CALL veksbRandUni(SRandUniState* state, float* samps, int sampsLen) {
  GenerateBlock<Uniform<float>>(Checks(kFile, 43), state, samps, sampsLen);
}

void VEK_CALL vekdbRandUni(DRandUniState* state, double* samps, int sampsLen) {
  GenerateBlock<Uniform<double>>(Checks(kFile, 51), state, samps, sampsLen);
}

void VEK_CALL vekcbRandUni(SRandUniState* state, SCplx* samps, int sampsLen) {
  GenerateBlock<Uniform<SCplx>>(Checks(kFile, 44), state, samps, sampsLen);
}

void VEK_CALL vekzbRandUni(DRandUniState* state, DCplx* samps, int sampsLen) {
  GenerateBlock<Uniform<DCplx>>(Checks(kFile, 52), state, samps, sampsLen);
}

void VEK_CALL veksRandGausInit(float seed, float mean, float stdDev, SRandGausState* state) {
  InitGaussian(Site(kFile, 65), seed, mean, stdDev, state);
}

void VEK_CALL vekdRandGausInit(double seed, double mean, double stdDev, DRandGausState* state) {
  InitGaussian(Site(kFile, 73), seed, mean, stdDev, state);
}

void VEK_CALL vekcRandGausInit(float seed, float mean, float stdDev, SRandGausState* state) {
  InitGaussian(Site(kFile, 66), seed, mean, stdDev, state);
}

void VEK_CALL vekzRandGausInit(double seed, double mean, double stdDev, DRandGausState* state) {
  InitGaussian(Site(kFile, 74), seed, mean, stdDev, state);
}

// A negative seed wraps to 32 bits, so -1 becomes 0xFFFFFFFF. Results are cut toward zero: with
// mean 0 and deviation 1, everything strictly between -1 and 1 comes out as 0.
void VEK_CALL vekwRandGausInit(short seed, short mean, short stdDev, WRandGausState* state) {
  InitGaussian(Site(kFile, 82), seed, mean, stdDev, state);
}

void VEK_CALL vekvRandGausInit(short seed, short mean, short stdDev, WRandGausState* state) {
  InitGaussian(Site(kFile, 86), seed, mean, stdDev, state);
}

float VEK_CALL veksRandGaus(SRandGausState* state) {
  return GenerateValue<Gaussian<float>>(Checks(kFile, 67), state);
}

double VEK_CALL vekdRandGaus(DRandGausState* state) {
  return GenerateValue<Gaussian<double>>(Checks(kFile, 75), state);
}

// The record may hold a variate cached by veksRandGaus, and this call then uses it up first.
SCplx VEK_CALL vekcRandGaus(SRandGausState* state) {
  return GenerateValue<Gaussian<SCplx>>(Checks(kFile, 69), state);
}

DCplx VEK_CALL vekzRandGaus(DRandGausState* state) {
  return GenerateValue<Gaussian<DCplx>>(Checks(kFile, 77), state);
}

short VEK_CALL vekwRandGaus(WRandGausState* state) {
  return GenerateValue<Gaussian<short>>(Checks(kFile, 83), state);
}

WCplx VEK_CALL vekvRandGaus(WRandGausState* state) {
  return GenerateValue<Gaussian<WCplx>>(Checks(kFile, 87), state);
}

void VEK_CALL vekcRandGausOut(SRandGausState* state, SCplx* val) {
  GenerateOut(Site(kFile, 100), vekcRandGaus, state, val);
}

void VEK_CALL veksbRandGaus(SRandGausState* state, float* samps, int sampsLen) {
  GenerateBlock<Gaussian<float>>(Checks(kFile, 70), state, samps, sampsLen);
}

void VEK_CALL vekdbRandGaus(DRandGausState* state, double* samps, int sampsLen) {
  GenerateBlock<Gaussian<double>>(Checks(kFile, 78), state, samps, sampsLen);
}

void VEK_CALL vekcbRandGaus(SRandGausState* state, SCplx* samps, int sampsLen) {
  GenerateBlock<Gaussian<SCplx>>(Checks(kFile, 71), state, samps, sampsLen);
}

void VEK_CALL vekzbRandGaus(DRandGausState* state, DCplx* samps, int sampsLen) {
  GenerateBlock<Gaussian<DCplx>>(Checks(kFile, 79), state, samps, sampsLen);
}

void VEK_CALL vekwbRandGaus(WRandGausState* state, short* samps, int sampsLen) {
  GenerateBlock<Gaussian<short>>(Checks(kFile, 84), state, samps, sampsLen);
}

void VEK_CALL vekvbRandGaus(WRandGausState* state, WCplx* samps, int sampsLen) {
  GenerateBlock<Gaussian<WCplx>>(Checks(kFile, 88), state, samps, sampsLen);
}
