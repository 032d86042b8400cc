// The Fourier transform of any length.
#include "core/narrow.h"
#include "simd/fold.h"
#include "simd/loops.h"
#include "transforms/caches.h"
#include "transforms/checks.h"
#include "transforms/direct_transforms.h"
#include "transforms/fft_exports.h"
#include "vek/convert.h"
#include "vek/dft.h"

namespace vek {
namespace {

// Computes complex Fourier transforms of any length for float, double and 16-bit data. Dct-like
// sums serve short lengths: Dft sends powers of two to the FFT, other lengths below 170 to a
// direct sum and the rest to a convolution built from three FFTs. ShortDft uses 32-bit integer
// sums or converts to float and calls vekcDft, then scales back to 16 bits. A VEK_Init call takes
// the same route but stops once tables and lasting work areas are ready, and VEK_RELEASE_TABLES is
// handled before the arguments are checked.
constexpr char kFile[] = "vekdft";
constexpr int kShortestChirpZ = 170;
// Just above 2^26 points ChirpZ would need m = 2^28, and its two arrays of m float pairs alone
// take 2^29 * 8 bytes = 4 GB. Up to the limit the sizes 2 * n and 2 * m + n also fit an int.
constexpr int kLongestChirpZ = 1 << 26;  // Beyond it the work area takes 4 GB or more.
constexpr int kLongestIntegerDft = 128;

void ReportNoMemory(const Site& site) {
  site.Report(VEK_STATUS_OUT_OF_MEMORY, "No working memory");
}

// The pointers, and on the next line the direction.
bool RefusesOperands(const Site& site, const void* src, const void* dst, int flags) {
  return site.RefusesNull({{src, "src==0"}, {dst, "dst==0"}}) ||
         RefusesDirection(site.Below(1), flags);
}

// ---- Float and double ----

struct Backtrace {
  void ReportIfNegative(const Site& site) const { site.At(line).Backtraces(message); }

  int line;
  const char* message;
};

struct MemoryLines {
  int table, work;
};

struct DftReports {
  Backtrace nipInit, nip;
  MemoryLines direct, chirpZ;
  Backtrace init, signal, kernel, product;
};

constexpr DftReports kFloatReports = {
    .nipInit = {485, "out vekcFftNip VEK_Init"},
    .nip = {488, "out vekcFftNip calc. FFT"},
    .direct = {507, 507},
    .chirpZ = {653, 653},
    .init = {649, "out vekcFft Init"},
    .signal = {683, "out vekcFft Forw 1"},
    .kernel = {685, "out vekcFft Forw 2"},
    .product = {688, "out vekcFft Inv"},
};

constexpr DftReports kDoubleReports = {
    .nipInit = {1052, "out vekzFftNip VEK_Init"},
    .nip = {1055, "out vekzFftNip calc. FFT"},
    .direct = {1073, 1077},
    .chirpZ = {1215, 1219},
    .init = {1212, "out vekzFft Init"},
    .signal = {1248, "out vekzFft Forw 1"},
    .kernel = {1250, "out vekzFft Forw 2"},
    .product = {1253, "out vekzFft Inv"},
};

// The table and the work area of one call. The float area stays with the thread.
template <class T>
struct Workspace {
  // Returns whether there is anything to transform.
  bool Acquire(const Site& site, MemoryLines lines, int rootCount, Index areaSize, int flags) {
    // False means either a reported lack of memory or a finished VEK_Init, so callers just stop.
    // For float, VEK_Init also obtains the area, which outlasts the call; for double it returns
    // first, because the block would be freed with this Workspace.
    roots = FftExports<Scalar<T>>::GetDftTwdTbl(rootCount);
    if (!roots) {
      ReportNoMemory(site.At(lines.table));
      return false;
    }
    if constexpr (std::same_as<T, SCplx>) {
      area = Caches().scplxWork1.Get(areaSize);
    } else {
      if (flags & VEK_Init) return false;
      block = Buffer<T>(areaSize);
      area = block.get();
    }
    if (!area) ReportNoMemory(site.At(lines.work));
    return area && !(flags & VEK_Init);
  }

  const T* roots = nullptr;
  T* area = nullptr;
  Buffer<T> block;
};

template <class T>
void Multiply(const T* a, const T* b, T* dst, Index n) {
  Map(
      dst, n, [](Vec<T> x, Vec<T> y) { return MulComplex(x, y); }, a, b);
}

// chirp[j] = exp(-+ i pi j^2 / n) from the 2n roots, and its conjugate as a circularly symmetric
// kernel of m elements.
template <class T>
void FillChirp(const T* roots, Index n, bool inverse, T* chirp, T* kernel, Index m) {
  // Successive squares differ by 1, 3, 5 and so on, so the index j^2 modulo 2n needs no
  // multiplication. For n = 5 it runs 0, 1, 4, 9, 6. The step is at most 2n - 1, below the period.
  PeriodicIndex square = {0, 1};
  for (Index j = 0; j < n; ++j, square.step += 2) {
    const T root = roots[square.Next(2 * n)];
    chirp[j] = inverse ? Conj(root) : root;
    // As m is a power of two, the mask turns -j into m - j, and leaves 0 for j = 0.
    kernel[j] = kernel[-j & (m - 1)] = Conj(chirp[j]);
  }
  // Clears the gap between the two halves of the kernel. For n = 170 and m = 512 it is the 173
  // entries from 170 to 342.
  FastFill(kernel + n, 0, m - (2 * n - 1));
}

// Since jk = (j^2 + k^2 - (k - j)^2) / 2, the transform is a convolution between two products with
// a chirp. A Backtrace does not stop it: the status may stem from an earlier call. Returns whether
// dst was written.
template <class T>
bool ChirpZ(const Site& site, const DftReports& reports, const T* src, T* dst, int n, int flags) {
  if (n > kLongestChirpZ) {
    ReportNoMemory(site.At(reports.chirpZ.table));
    return false;
  }
  // The least power of two that holds the 2n - 1 kernel values, so that wrapped terms miss the n
  // results. For n = 170, 338 has 9 bits and m is 512.
  const int order = std::bit_width(2u * n - 2), m = 1 << order;
  const auto fft = [&](T* samps, int fftFlags, Backtrace backtrace) {
    FftExports<Scalar<T>>::Fft(samps, order, fftFlags);
    backtrace.ReportIfNegative(site);
  };
  if (flags & VEK_Init) fft(nullptr, VEK_Init, reports.init);
  Workspace<T> work;
  if (!work.Acquire(site, reports.chirpZ, 2 * n, 2 * m + n, flags)) return false;

  T *const signal = work.area, *const kernel = signal + m, *const chirp = kernel + m;
  FillChirp(work.roots, n, flags & VEK_INVERSE, chirp, kernel, m);
  // From here src is not needed again, and dst is first written by the last product, so the two
  // may be the same array.
  Multiply(src, chirp, signal, n);
  FastFill(signal + n, 0, m - n);
  fft(signal, VEK_FORWARD, reports.signal);
  fft(kernel, VEK_FORWARD, reports.kernel);
  Multiply(signal, kernel, signal, m);
  // This inverse belongs to the convolution and is used for both directions; the caller's
  // direction enters only through the chirp.
  fft(signal, VEK_INVERSE, reports.product);
  Multiply(chirp, signal, dst, n);
  return true;
}

template <class T>
bool Direct(const Site& site, const DftReports& reports, const T* src, T* dst, int n, int flags) {
  Workspace<T> work;
  if (!work.Acquire(site, reports.direct, n, n, flags)) return false;
  DirectDft(src, dst, n, flags & VEK_INVERSE, work.roots, work.area);
  return true;
}

template <class T, class R = Scalar<T>>
void Dft(const Site& site, const DftReports& reports, const T* src, T* dst, int length, int flags) {
  if (flags & VEK_RELEASE_TABLES) {
    if constexpr (std::same_as<T, SCplx>) Caches().scplxWork1 = {};
    return FreeFftTables<R>();
  }
  if (site.Refuses(length < 1, "length<=0")) return;
  if (!(flags & VEK_Init) && RefusesOperands(site.Below(2), src, dst, flags)) return;

  // The FFT gets the flags whole and this branch returns before the division below, so any scaling
  // for powers of two is left to it.
  if (const unsigned bits = length; std::has_single_bit(bits)) {
    FftExports<R>::FftNip(src, dst, std::countr_zero(bits), flags);
    return (flags & VEK_Init ? reports.nipInit : reports.nip).ReportIfNegative(site);
  }
  const auto method = length < kShortestChirpZ ? Direct<T> : ChirpZ<T>;
  // Both methods return false when dst was not written, as after VEK_Init, where it may be null
  // and must not be scaled.
  if (method(site, reports, src, dst, length, flags) && DividesByLength(flags)) {
    Map(
        dst, length, [scale = static_cast<R>(1.0 / length)](Vec<T> z) { return z * scale; }, dst);
  }
}

// ---- 16 bits ----

// What is added before a right shift. A shift of 32 or more leaves only the sign.
std::int32_t HalfOf(int shift) { return shift > 0 && shift < 32 ? 1 << (shift - 1) : 0; }

std::int32_t WithHalf(std::int32_t sum, int shift) {
  return static_cast<std::int32_t>(std::int64_t{sum} + HalfOf(shift));
}

// Tries growing shifts, with the same rounding as NarrowSums, until both extremes fit 16 bits. If
// the largest result would be 40000, the factor is 1 and it becomes 20000. The loop ends because
// every 32-bit value fits after a shift of 16.
int LeastFittingFactor(const std::int32_t* sums, Index count) {
  const auto [least, greatest] = RangeWithZero(sums, count);
  int shift = kDftSumBits;
  const auto fits = [&](std::int32_t sum) {
    return std::in_range<short>(WithHalf(sum, shift) >> shift);
  };
  while (!fits(least) || !fits(greatest)) ++shift;
  return shift - kDftSumBits;
}

// Rounds the sums in place. Mode words other than 0 to 4 wrap.
void NarrowSums(std::int32_t* sums, short* dst, Index count, VekScaleMode scaleMode,
                int* scaleFactor) {
  int shift = kDftSumBits;
  if (scaleMode == VEK_AUTO_SCALE) {
    *scaleFactor = LeastFittingFactor(sums, count);
    shift += *scaleFactor;
  } else if (scaleMode == VEK_FIXED_SCALE || scaleMode == kFixedSaturate) {
    // The cap keeps a huge factor from overflowing the shift. The pointer may be null here, as
    // RefusesShortDft insists on it only for VEK_AUTO_SCALE.
    shift += std::min(FactorOrZero(scaleFactor), 32);
  }
  for (Index i = 0; i < count; ++i) sums[i] = WithHalf(sums[i], shift);
  IntsToShorts(sums, dst, count, {shift, scaleMode == VEK_SATURATE || scaleMode == kFixedSaturate});
}

Buffer<short> BuildDftQ14Tbl(int length) {
  Buffer<short> tbl(std::int64_t{4} * length);
  if (tbl) FillQ14Rotations(tbl.get(), length);
  return tbl;
}

struct ShortDftCall {
  const WCplx* src;
  WCplx* dst;
  int length, flags;
  VekScaleMode scaleMode;
  int* scaleFactor;
};

void OnePointDft(const ShortDftCall& call) {
  if (call.flags & VEK_Init) return;
  const std::int32_t parts[] = {call.src->re, call.src->im};
  ScaleIntsToShorts(parts, Scalars(call.dst), 2, call.scaleMode, call.scaleFactor);
  // The single output equals the input, which already fits 16 bits, so automatic scaling has
  // nothing to shift.
  if ((call.scaleMode & VEK_AUTO_SCALE) && call.scaleFactor) *call.scaleFactor = 0;
}

// This method and the next return false, with nothing reported, if they lack a table or a buffer.
bool IntegerMethod(const ShortDftCall& call) {
  const short* const rotations = Caches().q14.dft.Get(call.length, BuildDftQ14Tbl);
  ICplx* const sums = rotations ? Caches().icplxWork.Get(call.length) : nullptr;
  if (!sums) return false;
  if (call.flags & VEK_Init) return true;
  DirectDftSums(call.src, sums, call.length, call.flags & VEK_INVERSE, rotations);
  // Dividing before the narrowing keeps the fraction bits of the sums in play. The division
  // truncates toward zero.
  if (DividesByLength(call.flags)) {
    for (int k = 0; k < call.length; ++k) {
      sums[k] = {sums[k].re / call.length, sums[k].im / call.length};
    }
  }
  NarrowSums(Scalars(sums), Scalars(call.dst), 2 * call.length, call.scaleMode, call.scaleFactor);
  return true;
}

bool FloatMethod(const Site& site, const ShortDftCall& call) {
  // vekcDft takes scplxWork1 for itself, so the input and output halves must be in a different
  // area.
  SCplx* const in = Caches().scplxWork2.Get(std::int64_t{2} * call.length);
  if (!in) return false;
  if (call.flags & VEK_Init) {
    vekcDft(nullptr, nullptr, call.length, call.flags);
    site.At(1405).Backtraces("out vekcDft VEK_Init");
    return true;
  }
  SCplx* const out = in + call.length;
  const int count = 2 * call.length;
  veksbIntToFloat(call.src, Scalars(in), count, 16, 0);  // This clears the status.
  vekcDft(in, out, call.length, call.flags);
  // True here means that the call is over, not that it succeeded: a repeat by ShortDft is meant
  // only for a missing buffer.
  if (site.At(1411).Backtraces("out vekcDft calc. DFT")) return true;
  if (call.scaleMode == VEK_WRAP || call.scaleMode == VEK_SATURATE) {
    veksbFloatToInt(Scalars(out), call.dst, count, 16, VEK_RND_NEAREST | VEK_CVT_CLIP);
  } else {
    ScaleFloatsToShorts(Scalars(out), Scalars(call.dst), count, call.scaleMode, call.scaleFactor);
  }
  return true;
}

bool RefusesShortDft(const Site& site, const ShortDftCall& call) {
  if (site.At(1318).Refuses(call.length < 1, "length<=0") ||
      RefusesBothCores(site.At(1319), call.flags)) {
    return true;
  }
  if (call.flags & VEK_Init) return false;
  return RefusesOperands(site.At(1321), call.src, call.dst, call.flags) ||
         site.At(1323).Refuses(HasBoth(call.scaleMode, VEK_FIXED_SCALE, VEK_AUTO_SCALE),
                               "(ScaleMode & 0x0002) && (ScaleMode & 0x0004)") ||
         site.At(1323).Refuses(call.scaleMode == VEK_AUTO_SCALE && !call.scaleFactor,
                               "ScaleFactor==0");
}

void ShortDft(const Site& site, const ShortDftCall& call) {
  const auto release = [] {
    vekcFreeTwdTbls();
    vekvFreeTwdTbls();
  };
  if (call.flags & VEK_RELEASE_TABLES) return release();
  if (RefusesShortDft(site, call)) return;
  if (call.length == 1) return OnePointDft(call);

  // A core flag overrides the length. Without one, 128 points go to the integer method and 129 to
  // the float method.
  const bool integer = (call.flags & VEK_INTEGER_CORE) ||
                       (!(call.flags & VEK_FLOAT_CORE) && call.length <= kLongestIntegerDft);
  const auto attempt = [&] { return integer ? IntegerMethod(call) : FloatMethod(site, call); };
  if (attempt()) return;
  // Dropping the cached tables may free enough memory for a second attempt, which builds what it
  // needs again. Only if that fails too is the lack reported.
  release();
  if (!attempt()) ReportNoMemory(site.At(1430));
}

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekcDft(const SCplx* src, SCplx* dst, int length, int flags) {
  Dft(Site(kFile, 474), kFloatReports, src, dst, length, flags);
}

void VEK_CALL vekzDft(const DCplx* src, DCplx* dst, int length, int flags) {
  Dft(Site(kFile, 1041), kDoubleReports, src, dst, length, flags);
}

void VEK_CALL vekvDft(const WCplx* src, WCplx* dst, int length, int flags, VekScaleMode ScaleMode,
                      int* ScaleFactor) {
  ShortDft(Site(kFile), {src, dst, length, flags, ScaleMode, ScaleFactor});
}
