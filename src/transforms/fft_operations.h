// The float and double FFTs and spectrum products: tables, checks and spectrum layouts.
#pragma once

#include "simd/loops.h"
#include "transforms/caches.h"
#include "transforms/checks.h"
#include "transforms/fft_tables.h"
#include "transforms/real_pass.h"

namespace vek {

// No platform has room for the data and the tables of a higher order.
inline constexpr int kMaxFftOrder = 29;

// The lines at which a function reports its order or tables, pointers, direction and other flags.
struct FftLines {
  int order, pointers, direction, options = 0;
};

enum class FftSignal { kComplex, kReal };

// The tables that one call uses; those that its order does not need stay null.
template <class R>
struct FftPlan {
  const Twiddles<R>* radix4 = nullptr;
  const Twiddles<R>* realPass = nullptr;
};

// A real signal is transformed as half as many complex points.
constexpr int ComplexOrder(FftSignal signal, int order) {
  return signal == FftSignal::kReal && order > 0 ? order - 1 : order;
}

template <class R>
[[gnu::always_inline]] inline bool GetFftPlan(FftSignal signal, int order, FftPlan<R>& plan) {
  if (order > kMaxFftOrder) return false;
  const int complexOrder = ComplexOrder(signal, order);
  const bool needsRadix4 = complexOrder > kMaxLeafOrder;
  const bool needsRealPass = signal == FftSignal::kReal && complexOrder > 0;
  if (!needsRadix4 && !needsRealPass) return true;
  FftTables<R>& tables = CachedFftTables<R>();
  return (!needsRadix4 || (plan.radix4 = tables.radix4.Get(complexOrder, BuildRadix4Table<R>))) &&
         (!needsRealPass || (plan.realPass = tables.realPass.Get(order, BuildRealPassTable<R>)));
}

// After a failure: the tables of other orders make room for a second attempt.
template <class R>
[[gnu::cold]] bool RetryFftPlan(const Site& site, FftSignal signal, int order, FftPlan<R>& plan) {
  FreeFftTables<R>();
  if (GetFftPlan(signal, order, plan)) return true;
  FreeFftTables<R>();
  site.Report(VEK_STATUS_OUT_OF_MEMORY, "No working Twd memory");
  return false;
}

template <class R>
[[gnu::cold]] void ReleaseFftPlan(FftSignal signal, int order) {
  FftTables<R>& tables = CachedFftTables<R>();
  tables.radix4.Release(ComplexOrder(signal, order));
  if (signal == FftSignal::kReal) tables.realPass.Release(order);
}

// A call that names one direction, sets none of the flags that ask for more and passes every
// array. Of the checks that every FFT makes first, such a call can fail only for memory.
inline bool IsPlainFft(int order, int flags, std::initializer_list<Required> arrays) {
  constexpr int kMore = VEK_Init | VEK_RELEASE_TABLES | VEK_INPUT_REVERSED | VEK_OUTPUT_REVERSED;
  const int direction = flags & (VEK_FORWARD | VEK_INVERSE);
  bool all = true;
  for (const Required& array : arrays) all &= array.pointer != nullptr;
  return static_cast<unsigned>(order) <= kMaxOrder && !(flags & kMore) &&
         (direction == VEK_FORWARD || direction == VEK_INVERSE) && all;
}

// What every FFT does first. Returns whether there is anything to transform.
template <class R>
[[gnu::always_inline]] inline bool BeginFft(const Site& site, FftLines lines, FftSignal signal,
                                            std::initializer_list<Required> arrays, int order,
                                            int flags, FftPlan<R>& plan) {
  const bool plain = IsPlainFft(order, flags, arrays);
  if (!plain && (flags & VEK_RELEASE_TABLES)) {
    ReleaseFftPlan<R>(signal, order);
    return false;
  }
  if (!plain && RefusesOrder(site.At(lines.order), order)) return false;
  if (!GetFftPlan(signal, order, plan) &&
      !RetryFftPlan(site.At(lines.order), signal, order, plan)) {
    return false;
  }
  return plain || (!(flags & VEK_Init) && !site.At(lines.pointers).RefusesNull(arrays) &&
                   !RefusesDirection(site.At(lines.direction), flags));
}

template <class R>
R FftScale(int order, int flags) {
  return DividesByLength(flags) ? 1 / static_cast<R>(1 << order) : 1;
}

// ---- Complex signals ----

inline constexpr FftLines kFftLines = {485, 488, 491, 492};
inline constexpr FftLines kFftNipLines = {596, 599, 602, 603};
inline constexpr FftLines kSplitFftLines = {717, 720, 723, 724};
inline constexpr FftLines kSplitFftNipLines = {840, 843, 846, 847};

template <class Array, class R = RealOf<Array>>
[[gnu::always_inline]] inline void ComplexFft(const Site& site, FftLines lines,
                                              std::initializer_list<Required> arrays,
                                              SourceOf<Array> src, Array dst, int order,
                                              int flags) {
  using Forward = Radix4Fft<FftDirection::kForward, Array>;
  using Inverse = Radix4Fft<FftDirection::kInverse, Array>;
  // Such a call of a short transform passes every check and needs no table.
  if (order <= kMaxLeafOrder && IsPlainFft(order, flags, arrays)) {
    if (flags & VEK_FORWARD) return Forward::Short(src, dst, order, 1);
    return Inverse::Short(src, dst, order, FftScale<R>(order, flags));
  }
  FftPlan<R> plan;
  if (!BeginFft(site, lines, FftSignal::kComplex, arrays, order, flags, plan) ||
      RefusesOrderFlags(site.At(lines.options), flags)) {
    return;
  }
  const bool reversedInput = flags & VEK_INPUT_REVERSED;
  if (flags & VEK_FORWARD) {
    Forward::Run(src, dst, order, reversedInput, plan.radix4, 1);
  } else {
    Inverse::Run(src, dst, order, reversedInput, plan.radix4, FftScale<R>(order, flags));
  }
  if (flags & VEK_OUTPUT_REVERSED) BitReverse(SourceOf<Array>(dst), dst, order);
}

template <class T>
[[gnu::always_inline]] inline void Fft(const Site& site, T* samps, int order, int flags) {
  ComplexFft(site, kFftLines, {{samps, "samps==0"}}, samps, samps, order, flags);
}

template <class T>
[[gnu::always_inline]] inline void FftNip(const Site& site, const T* src, T* dst, int order,
                                          int flags) {
  ComplexFft(site, kFftNipLines, {{src, "inSamps==0"}, {dst, "outSamps==0"}}, src, dst, order,
             flags);
}

template <class R>
[[gnu::always_inline]] inline void SplitFft(const Site& site, Planar<R> samps, int order,
                                            int flags) {
  ComplexFft(site, kSplitFftLines, {{samps.re, "reSamps==0"}, {samps.im, "imSamps==0"}}, samps,
             samps, order, flags);
}

template <class R>
[[gnu::always_inline]] inline void SplitFftNip(const Site& site, Planar<const R> src, Planar<R> dst,
                                               int order, int flags) {
  ComplexFft(site, kSplitFftNipLines,
             {{src.re, "reInSamps==0"},
              {src.im, "imInSamps==0"},
              {dst.re, "reOutSamps==0"},
              {dst.im, "imOutSamps==0"}},
             src, dst, order, flags);
}

// ---- Real signals ----

enum class SpectrumLayout { kRCPack, kRCPerm, kCcs };

// Where a spectrum of n values, n at least 2, keeps R1 and R(n/2).
constexpr Index FirstBinAt(SpectrumLayout layout) {
  return layout == SpectrumLayout::kRCPack ? 1 : 2;
}

constexpr Index LastBinAt(SpectrumLayout layout, Index n) {
  return layout == SpectrumLayout::kRCPack ? n - 1 : layout == SpectrumLayout::kRCPerm ? 1 : n;
}

template <class R>
auto* AsPairs(R* values) {
  using T = Cplx<std::remove_const_t<R>>;
  return reinterpret_cast<std::conditional_t<std::is_const_v<R>, const T, T>*>(values);
}

// For 2 * kBins samples, which stay in registers from the first pass to the last.
template <int kBins, class R>
[[gnu::always_inline]] inline void ShortSignalToSpectrum(const R* src, R* dst,
                                                         SpectrumLayout layout,
                                                         const Twiddles<R>* realPass,
                                                         Split<R> gain) {
  Vec<R> z[kBins];
  Radix4Fft<FftDirection::kForward, Cplx<R>*>::template ShortInRegisters<kBins>(AsPairs(src), z);
  RealPassInRegisters<FftDirection::kForward, kBins>(z, AsPairs(dst + FirstBinAt(layout)), realPass,
                                                     gain);
  dst[0] = (z[0][0] + z[0][1]) * gain.re;
  dst[LastBinAt(layout, 2 * kBins)] = (z[0][0] - z[0][1]) * gain.re;
  if (layout == SpectrumLayout::kCcs) dst[2 * kBins + 1] = 0;
}

// The inverse transform of a real signal is the conjugate of the forward one.
template <class R>
[[gnu::always_inline]] inline void SignalToSpectrum(const R* src, R* dst, int order, int flags,
                                                    SpectrumLayout layout, FftPlan<R> plan) {
  using Complex = Radix4Fft<FftDirection::kForward, Cplx<R>*>;
  const Index n = Index{1} << order;
  const Split<R> gain = {FftScale<R>(order, flags), flags & VEK_FORWARD
                                                        ? FftScale<R>(order, flags)
                                                        : -FftScale<R>(order, flags)};
  constexpr int kBlockBins = 2 * kLanes<R>;  // In the shortest folding loop.
  if (n == 2 * kBlockBins) {
    ShortSignalToSpectrum<kBlockBins>(src, dst, layout, plan.realPass, gain);
  } else if (n == 4 * kBlockBins) {
    ShortSignalToSpectrum<2 * kBlockBins>(src, dst, layout, plan.realPass, gain);
  } else if (order == 0) {
    dst[0] = src[0];
  } else {
    Complex::Run(AsPairs(src), AsPairs(dst), order - 1, false, plan.radix4, 1);
    const R evens = dst[0], odds = dst[1];
    RealPass<FftDirection::kForward>(AsPairs(dst) + 1, AsPairs(dst + FirstBinAt(layout)), n / 2,
                                     plan.realPass, gain);
    dst[0] = (evens + odds) * gain.re;
    dst[LastBinAt(layout, n)] = (evens - odds) * gain.re;
    if (layout == SpectrumLayout::kCcs) dst[n + 1] = 0;
  }
  if (layout == SpectrumLayout::kCcs) dst[1] = 0;
}

// For 2 * kBins samples, whose bins stay in registers from the folding to the last pass.
template <int kBins, class R>
[[gnu::always_inline]] inline void ShortSpectrumToSignal(const R* src, R* dst,
                                                         SpectrumLayout layout,
                                                         const Twiddles<R>* realPass, Split<R> gain,
                                                         R scale) {
  const R first = src[0], last = src[LastBinAt(layout, 2 * kBins)];
  Vec<R> z[kBins] = {InterleaveLow(Splat(first + last), Splat(first - last))};
  RealPassInRegisters<FftDirection::kInverse, kBins>(z, AsPairs(src + FirstBinAt(layout)), realPass,
                                                     gain);
  Radix4Fft<FftDirection::kInverse, Cplx<R>*>::template ShortFromRegisters<kBins>(z, AsPairs(dst),
                                                                                  scale);
}

// The forward transform of a symmetric spectrum is the unscaled inverse one of its conjugate. The
// bins are doubled because the complex transform sums only half as many terms.
template <class R>
[[gnu::always_inline]] inline void SpectrumToSignal(const R* src, R* dst, int order, int flags,
                                                    SpectrumLayout layout, FftPlan<R> plan) {
  const Index n = Index{1} << order;
  if (order == 0) {
    dst[0] = src[0];
    return;
  }
  const R first = src[0], last = src[LastBinAt(layout, n)], two = 2;
  const Split<R> gain = {two, flags & VEK_INVERSE ? two : -two};
  const R scale = FftScale<R>(order, flags);
  constexpr int kBlockBins = 2 * kLanes<R>;  // In the shortest folding loop.
  if (n == 2 * kBlockBins) {
    return ShortSpectrumToSignal<kBlockBins>(src, dst, layout, plan.realPass, gain, scale);
  }
  // Sixteen float bins are faster through memory.
  if constexpr (kBlockBins < 8) {
    if (n == 4 * kBlockBins) {
      return ShortSpectrumToSignal<2 * kBlockBins>(src, dst, layout, plan.realPass, gain, scale);
    }
  }
  RealPass<FftDirection::kInverse>(AsPairs(src + FirstBinAt(layout)), AsPairs(dst) + 1, n / 2,
                                   plan.realPass, gain);
  dst[0] = first + last;
  dst[1] = first - last;
  Radix4Fft<FftDirection::kInverse, Cplx<R>*>::Run(AsPairs(dst), AsPairs(dst), order - 1, false,
                                                   plan.radix4, scale);
}

// One of the four real FFTs, in place and not.
struct RealFftForm {
  bool toSpectrum;
  bool packed;  // RCPack or RCPerm as the flags say; otherwise CCS.
  FftLines inPlace, notInPlace;
};

inline constexpr RealFftForm kRealFftl = {
    true, true, {977, 980, 983, 984}, {1104, 1107, 1110, 1111}};
inline constexpr RealFftForm kCcsFftl = {
    false, true, {1236, 1239, 1242, 1243}, {1369, 1372, 1375, 1376}};
inline constexpr RealFftForm kRealFft = {true, false, {1493, 1496, 1498}, {1594, 1597, 1599}};
inline constexpr RealFftForm kCcsFft = {false, false, {1712, 1715, 1717}, {1816, 1819, 1821}};

template <class R>
[[gnu::always_inline]] inline void RealTransform(const Site& site, const RealFftForm& form,
                                                 FftLines lines,
                                                 std::initializer_list<Required> arrays,
                                                 const R* src, R* dst, int order, int flags) {
  FftPlan<R> plan;
  if (!BeginFft(site, lines, FftSignal::kReal, arrays, order, flags, plan)) return;
  SpectrumLayout layout = SpectrumLayout::kCcs;
  if (form.packed) {
    const auto refuses = form.toSpectrum ? RefusesOutputLayout : RefusesInputLayout;
    if (refuses(site.At(lines.options), flags)) return;
    const bool pack = flags & (form.toSpectrum ? VEK_OUT_RCPACK : VEK_IN_RCPACK);
    layout = pack ? SpectrumLayout::kRCPack : SpectrumLayout::kRCPerm;
  }
  (form.toSpectrum ? SignalToSpectrum<R> : SpectrumToSignal<R>)(src, dst, order, flags, layout,
                                                                plan);
}

template <class R>
[[gnu::always_inline]] inline void RealFft(const Site& site, const RealFftForm& form, R* samps,
                                           int order, int flags) {
  RealTransform(site, form, form.inPlace, {{samps, "samps==0"}}, samps, samps, order, flags);
}

template <class R>
[[gnu::always_inline]] inline void RealFftNip(const Site& site, const RealFftForm& form,
                                              const R* src, R* dst, int order, int flags) {
  RealTransform(site, form, form.notInPlace, {{src, "inSamps==0"}, {dst, "outSamps==0"}}, src, dst,
                order, flags);
}

// Two signals through one exported function, which reports under its own name.
inline bool OnlyTables(int flags) { return flags & (VEK_Init | VEK_RELEASE_TABLES); }

template <class Export, class R>
void TwoFfts(const Site& site, Export fft, const char* backtrace, R* x, R* y, int order,
             int flags) {
  fft(x, order, flags);
  if (!OnlyTables(flags)) fft(y, order, flags);
  site.Backtraces(backtrace);
}

template <class Export, class R>
void TwoFftsNip(const Site& site, Export fft, const char* backtrace, const R* xIn, R* xOut,
                const R* yIn, R* yOut, int order, int flags) {
  fft(xIn, xOut, order, flags);
  if (!OnlyTables(flags)) fft(yIn, yOut, order, flags);
  site.Backtraces(backtrace);
}

// ---- Products of packed spectra ----

template <class R>
void MultiplySpectra(SpectrumLayout layout, const R* a, const R* b, R* dst, int order) {
  dst[0] = a[0] * b[0];
  if (order == 0) return;
  const Index n = Index{1} << order, first = FirstBinAt(layout), last = LastBinAt(layout, n);
  dst[last] = a[last] * b[last];
  Map(
      AsPairs(dst + first), n / 2 - 1, [](Vec<R> x, Vec<R> y) { return MulComplex(x, y); },
      AsPairs(a + first), AsPairs(b + first));
}

template <class R>
void MpyRC2(const Site& site, SpectrumLayout layout, const R* src, R* dst, int order) {
  if (RefusesOrder(site, order) || site.RefusesNull({{src, "src==0"}, {dst, "dst==0"}})) return;
  MultiplySpectra(layout, dst, src, dst, order);
}

template <class R>
void MpyRC3(const Site& site, SpectrumLayout layout, const R* srcA, const R* srcB, R* dst,
            int order) {
  if (RefusesOrder(site, order) ||
      site.RefusesNull({{srcA, "srcA==0"}, {srcB, "srcB==0"}, {dst, "dst==0"}})) {
    return;
  }
  MultiplySpectra(layout, srcA, srcB, dst, order);
}

}  // namespace vek
