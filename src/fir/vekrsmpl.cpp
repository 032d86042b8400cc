// The resampler: a bank of lowpass filters, and a multi-rate FIR made from one of them.
#include <cmath>
#include <numeric>

#include "fir/checks.h"
#include "vek/sampling.h"

namespace vek {
namespace {

constexpr char kFile[] = "vekrsmpl";
// Written last by SampInit and cleared by vekSampFree, so that a record carries it only while its
// tables are complete.
constexpr unsigned kMagic = 0xfedcba91;

VekStatus CheckInit(const Site& site, const SampState* state, const float* factors,
                    const float* freqs, int nFactors, int nTaps) {
  if (site.At(24).Refuses(!state, "Null state pointer") ||
      site.At(26).Refuses(!factors, "Null factors pointer") ||
      site.At(28).Refuses(!freqs, "Null frequencies pointer")) {
    return VEK_STATUS_NULL_POINTER;
  }
  if (site.At(30).Refuses(nTaps < 5, "Bad number of taps coefficients") ||
      site.At(32).Refuses(nFactors < 1, "Bad number of factors")) {
    return VEK_STATUS_BAD_SIZE;
  }
  // The comparisons are negated so that a NaN fails them too. A frequency of 0 passes, 0.5 does
  // not.
  for (int i = 0; i < nFactors; ++i) {
    if (site.At(35).Refuses(!(freqs[i] >= 0 && freqs[i] < 0.5f), "Bad frequency value")) {
      return VEK_STATUS_BAD_FREQ;
    }
    if (site.At(37).Refuses(!(factors[i] > 0), "Bad factorRange values")) {
      return VEK_STATUS_BAD_FACTOR;
    }
  }
  return VEK_STATUS_NO_ERROR;
}

template <class T>
VekStatus SampInit(const Site& site, SampState* state, const float* factors, const float* freqs,
                   int nFactors, int nTaps) {
  if (const VekStatus code = CheckInit(site, state, factors, freqs, nFactors, nTaps)) return code;
  // The arguments have passed, so a bad call leaves the old tables alone. A failure from here on
  // leaves an empty record without the magic. factors and freqs must not be the record's own
  // tables, which are freed here.
  vekSampFree(state);
  *state = {};
  Buffer<float> ownFactors(nFactors), ownFreqs(nFactors);
  Buffer<T> table(std::int64_t{nFactors} * nTaps);
  const Buffer<double> row(nTaps);
  if (site.At(50).Refuses(!ownFactors || !ownFreqs || !table || !row, "memory allocation failure",
                          VEK_STATUS_OUT_OF_MEMORY)) {
    return VEK_STATUS_OUT_OF_MEMORY;
  }
  FastCopy(ownFactors.get(), factors, nFactors);
  FastCopy(ownFreqs.get(), freqs, nFactors);
  for (Index i = 0; i < nFactors; ++i) {
    if (const VekStatus code = vekdFirLowpass(freqs[i], row.get(), nTaps, VEK_WIN_HAMMING, 1)) {
      return code;
    }
    std::copy_n(row.get(), nTaps, &table[i * nTaps]);
  }
  state->nFactors = nFactors;
  state->nTaps = nTaps;
  state->factors = ownFactors.release();
  state->freqs = ownFreqs.release();
  state->tapsTable = table.release();
  state->magic = kMagic;
  return VEK_STATUS_NO_ERROR;
}

// dstLen / srcLen in lowest terms. Where that is no simpler than the lengths themselves, they are
// shortened until it is.
FirRates ReduceRatio(int srcLen, int dstLen) {
  if (srcLen == dstLen) return {};
  // For 7 to 5, y drops to 4, then x to 6, and halving leaves 3 and 2: upFactor 2, downFactor 3.
  // The number lowered is always odd, since two even ones have been halved, so at most two steps
  // lead to the next halving.
  for (int x = srcLen, y = dstLen;; y % 2 ? --y : --x) {
    while (x % 2 == 0 && y % 2 == 0) x /= 2, y /= 2;
    const int divisor = std::gcd(x, y);
    if (y == 1 || y / divisor < dstLen - 1) {
      return {.upFactor = y / divisor, .downFactor = x / divisor};
    }
  }
}

// The first of the nearest.
Index NearestFactor(double ratio, const SampState& state) {
  // The ratio is input length over output length: 1.4 among the factors 1, 1.5 and 2 picks row 1.
  // CheckInit demands at least one factor, so there is always a row to return.
  const auto nearer = [=](float a, float b) { return std::abs(a - ratio) < std::abs(b - ratio); };
  return std::min_element(state.factors, state.factors + state.nFactors, nearer) - state.factors;
}

VekStatus CheckBlock(const Site& site, const SampState* state, const void* src, int srcLen,
                     const void* dst, int dstLen) {
  if (site.At(80).Refuses(!state, "Null state pointer") ||
      site.At(82).Refuses(!src, "Null src pointer") ||
      site.At(84).Refuses(!dst, "Null dst pointer")) {
    return VEK_STATUS_NULL_POINTER;
  }
  // Samp writes the last element of dst before it filters, so a shared array would lose input.
  if (site.At(86).Refuses(src == dst, "Function doesn't work in place")) {
    return VEK_STATUS_BAD_POINTER;
  }
  if (site.At(88).Refuses(srcLen < 2, "Bad src length") ||
      site.At(90).Refuses(dstLen < 2, "Bad dst length")) {
    return VEK_STATUS_BAD_SIZE;
  }
  if (site.At(92).Refuses(state->magic != kMagic, "structure hasn't been initialized")) {
    return VEK_STATUS_BAD_STRUCTURE;
  }
  return VEK_STATUS_NO_ERROR;
}

template <auto kFirInitMr, auto kFirBlock, class T>
VekStatus Samp(const Site& site, SampState* state, const T* src, int srcLen, T* dst, int dstLen) {
  if (const VekStatus code = CheckBlock(site, state, src, srcLen, dst, dstLen)) return code;
  FirState& fir = state->fir;
  // The filter and its history are kept while both lengths stay the same, so successive blocks
  // continue one signal. A change of either length sets the filter up anew.
  if (srcLen != state->lastSrcLen || dstLen != state->lastDstLen) {
    // Cleared first, so that the next call tries a failed setup again: CheckBlock admits no length
    // below 2, and 0 never matches.
    state->lastSrcLen = state->lastDstLen = 0;
    const FirRates rates = ReduceRatio(srcLen, dstLen);
    const Index row = NearestFactor(static_cast<double>(srcLen) / dstLen, *state);
    kFirInitMr(static_cast<const T*>(state->tapsTable) + row * state->nTaps, state->nTaps, nullptr,
               rates.upFactor, 0, rates.downFactor, 0, &fir);
    if (!IsSetUp(fir)) return VEK_STATUS_OUT_OF_MEMORY;
    state->lastSrcLen = srcLen;
    state->lastDstLen = dstLen;
  }
  // An approximate ratio may leave the filter one output short.
  dst[dstLen - 1] = src[srcLen - 1];
  // An iteration takes downFactor inputs and gives upFactor outputs, and the smaller count stays
  // within both arrays. For 7 to 5 at 2/3 it is min(2, 2): the filter writes dst[0] to dst[3], and
  // dst[4] keeps the last input. With an exact ratio the filter overwrites that element.
  kFirBlock(&fir, src, dst, std::min(srcLen / fir.downFactor, dstLen / fir.upFactor));
  return VEK_STATUS_NO_ERROR;
}

}  // namespace
}  // namespace vek

using namespace vek;

// The table is stored untyped, so a record set up here belongs with veksSamp, which reads the taps
// back as float.
VekStatus VEK_CALL veksSampInit(SampState* state, const float* factors, const float* freqs,
                                int nFactors, int nTaps) {
  return SampInit<float>(Site(kFile), state, factors, freqs, nFactors, nTaps);
}

VekStatus VEK_CALL vekdSampInit(SampState* state, const float* factors, const float* freqs,
                                int nFactors, int nTaps) {
  return SampInit<double>(Site(kFile), state, factors, freqs, nFactors, nTaps);
}

VekStatus VEK_CALL veksSamp(SampState* state, const float* src, int srcLen, float* dst,
                            int dstLen) {
  return Samp<veksFirInitMr, veksbFir>(Site(kFile), state, src, srcLen, dst, dstLen);
}

VekStatus VEK_CALL vekdSamp(SampState* state, const double* src, int srcLen, double* dst,
                            int dstLen) {
  return Samp<vekdFirInitMr, vekdbFir>(Site(kFile), state, src, srcLen, dst, dstLen);
}

void VEK_CALL vekSampFree(SampState* state) {
  // A record without the magic is left alone, which makes a second call do nothing. The filter is
  // tested separately below, because it is first built by Samp, not by SampInit.
  if (!state || state->magic != kMagic) return;
  vekFree(std::exchange(state->factors, nullptr));
  vekFree(std::exchange(state->freqs, nullptr));
  vekFree(std::exchange(state->tapsTable, nullptr));
  if (IsSetUp(state->fir)) vekFirFree(&state->fir);
  state->magic = 0;
}
