/*
 * Runs 16-bit FFTs on one array, on split real and imaginary arrays or on two arrays at once, and
 * multiplies packed spectra. An FFT call is checked by BeginShortFft, described as a ShortFft and
 * given a core by its order and flags. Its tables and buffers are then acquired before any data
 * moves. The float core converts shorts to floats and back, while the other cores work on shorts.
 * A call with VEK_Init follows the same path but transforms nothing. Tables and work buffers come
 * from shared caches that MakeRoom empties, so a pointer into them does not outlive a failed
 * attempt.
 */
#include "transforms/short_fft.h"

#include "core/narrow.h"
#include "vek/arithmetic.h"
#include "vek/convert.h"

namespace vek {
namespace {

// The largest order that stays off the float core when no flag asks for a core.
constexpr int kMaxDefaultIntegerOrder = 7;
constexpr int kShortBits = 16;
// Added to the site of the float FFT's initialization to get that of its calculation, for error
// reports.
constexpr int kFloatInitToCalcLines = 6;

enum class ShortCore { kInteger, kFast, kFloat };

// VEK_FLOAT_CORE wins over the other flags. Without VEK_INTEGER_CORE, order 7 still runs in
// integers but order 8 goes to the float core. The fast core also has a limit of its own: with
// both integer flags set, order 10 is fast and order 11 falls back to the integer core.
ShortCore ChooseCore(int order, int flags) {
  if (flags & VEK_FLOAT_CORE) return ShortCore::kFloat;
  if (!(flags & VEK_INTEGER_CORE) && order > kMaxDefaultIntegerOrder) return ShortCore::kFloat;
  const bool fast = (flags & VEK_FAST_INTEGER_CORE) && order <= kMaxFastCoreOrder;
  return fast ? ShortCore::kFast : ShortCore::kInteger;
}

ShortFft Describe(const ShortFftForm& form, ShortFftArgs args) {
  // The layout flag belongs to the side that holds the spectrum: the output of a forward real
  // transform, the input of an inverse one.
  const int packFlag = form.kind == ShortFftKind::kToSpectrum ? VEK_OUT_RCPACK : VEK_IN_RCPACK;
  const SpectrumLayout layout = !form.packed            ? SpectrumLayout::kCcs
                                : args.flags & packFlag ? SpectrumLayout::kRCPack
                                                        : SpectrumLayout::kRCPerm;
  return {form.kind, layout, args.order, args.flags, args.scaleMode, args.scaleFactor};
}

void ReleaseTables(const ShortFftForm& form, int order) {
  form.floatFft(nullptr, nullptr, order, VEK_RELEASE_TABLES);
  // GetResources takes two tables for a real signal, that of its own order and that of the
  // half-length complex transform, so both go.
  if (form.kind != ShortFftKind::kComplex && order > 0) FreeQ14RotationTable(order - 1);
  FreeQ14RotationTable(order);
  FreeWorkBufs();
}

bool RefusesOptions(const Site& site, const ShortFftForm& form, int flags) {
  if (form.kind == ShortFftKind::kComplex) return RefusesOrderFlags(site, flags);
  return form.kind == ShortFftKind::kToSpectrum ? RefusesOutputLayout(site, flags)
                                                : RefusesInputLayout(site, flags);
}

// The first test rejects a fixed and an automatic factor together. The second compares the whole
// mode, so the pointer is required only when VEK_AUTO_SCALE is the sole bit set.
bool RefusesScaleMode(const Site& site, ShortFftArgs args) {
  return site.Refuses(HasBoth(args.scaleMode, VEK_FIXED_SCALE, VEK_AUTO_SCALE),
                      "(scaleMode & 0x0002) && (scaleMode & 0x0004)") ||
         site.Refuses(args.scaleMode == VEK_AUTO_SCALE && !args.scaleFactor, "scaleFactor==0");
}

// What every 16-bit FFT does first. Returns whether there is anything to build or to transform.
bool BeginShortFft(const ShortFftCall& call) {
  const Site& site = call.site;
  const int order = call.args.order, flags = call.args.flags;
  if (flags & VEK_RELEASE_TABLES) {
    ReleaseTables(call.form, order);
    return false;
  }
  if (RefusesOrder(site, order) || RefusesBothCores(site.Below(1), flags)) {
    return false;
  }
  // An initialization has no data, so pointers, direction, layout and scale mode go unchecked.
  if (flags & VEK_Init) return true;
  // The checks short-circuit, so only the first failure is reported. A form without options has
  // one check fewer, which moves the site of the scale mode check up from 6 to 5.
  const bool hasOptions = call.form.kind == ShortFftKind::kComplex || call.form.packed;
  return !site.Below(3).RefusesNull(call.required) && !RefusesDirection(site.Below(4), flags) &&
         !(hasOptions && RefusesOptions(site.Below(5), call.form, flags)) &&
         !RefusesScaleMode(site.Below(hasOptions ? 6 : 5), call.args);
}

// Drops every cached Q14 and FFT table and the work buffers, so whatever an attempt had already
// obtained is gone and must be fetched again.
[[gnu::cold]] void MakeRoom() {
  FreeQ14Tables();
  FreeFftTables<float>();
  FreeFftTables<double>();
  FreeWorkBufs();
}

// attempt() gets everything that the call needs, and returns whether it did.
template <class Attempt>
bool Acquire(const ShortFftCall& call, Attempt attempt) {
  // The second try runs with the caches emptied. An order above kMaxFftOrder never reaches
  // attempt(), so no size is computed from it, and it ends in the same out-of-memory report.
  for (int tries = 0; tries < 2; ++tries) {
    if (call.args.order <= kMaxFftOrder && attempt()) return true;
    MakeRoom();
  }
  call.site.At(call.lines.memory).Report(VEK_STATUS_OUT_OF_MEMORY, "No working memory");
  return false;
}

// ---- The integer core and the fast core ----

bool GetResources(ShortCore core, const ShortFft& fft, ShortCoreResources& resources) {
  // For a real signal of order 5 this is 4: the integer core then needs 33 work elements and the
  // rotations of order 4, and both cores need the real rotations of order 5. A complex transform
  // on the fast core needs nothing.
  const int order = fft.ComplexOrder();
  if (core == ShortCore::kInteger &&
      !((resources.work = Caches().icplxWork.Get(IntegerCoreWorkCount(order))) &&
        (resources.rotations = GetQ14RotationTable(order)))) {
    return false;
  }
  return fft.IsComplex() || (resources.realRotations = GetQ14RotationTable(fft.order));
}

void RunCore(ShortCore core, const ShortFft& fft, const short* src, short* dst,
             const ShortCoreResources& resources) {
  // Reverses the points in dst, before the core for reversed input and after it for reversed
  // output. Real transforms skip both.
  const auto reverseIf = [&](int flag) {
    auto* const points = reinterpret_cast<WCplx*>(dst);
    if (fft.IsComplex() && (fft.flags & flag)) BitReverse(points, points, fft.order);
  };
  reverseIf(VEK_INPUT_REVERSED);  // Complex data is always transformed in place.
  (core == ShortCore::kFast ? RunFastCore : RunIntegerCore)(fft, src, dst, resources);
  reverseIf(VEK_OUTPUT_REVERSED);
}

void BacktraceInnerFft(const ShortFftCall& call, InnerFftMessages messages) {
  if (call.args.flags & VEK_Init) {
    call.site.At(call.lines.innerInit).Backtraces(messages.init);
  } else {
    call.site.At(call.lines.innerCalc).Backtraces(messages.calc);
  }
}

// ---- The float core ----

void NarrowFloats(const ShortFftCall& call, float* const* results, int n) {
  const ShortFftArgs& args = call.args;
  // Both of these modes take the same clipping conversion, with no scale factor.
  if (args.scaleMode == VEK_WRAP || args.scaleMode == VEK_SATURATE) {
    for (int i = 0; i < call.form.arrays; ++i) {
      veksbFloatToInt(results[i], call.dst[i], n, kShortBits, VEK_RND_NEAREST | VEK_CVT_CLIP);
    }
  } else if (call.form.arrays == 1) {
    ScaleFloatsToShorts(results[0], call.dst[0], n, args.scaleMode, args.scaleFactor);
  } else {
    // The two arrays are narrowed in one call because they share a single scale factor.
    ScaleFloatPairsToShorts(results[0], results[1], call.dst[0], call.dst[1], n, args.scaleMode,
                            args.scaleFactor);
  }
}

void RunFloatCore(const ShortFftCall& call, const ShortFft& fft) {
  const ShortFftForm& form = call.form;
  // Two arrays of a complex transform are the halves of one signal, so each holds half of its
  // shorts. Two arrays of a real transform are a signal each.
  const int arraysPerSignal = fft.IsComplex() ? form.arrays : 1;
  float* work[2] = {};
  const auto attempt = [&] {
    // Sized for the spectrum in either direction, because the transform runs in place and a CCS
    // spectrum is longer than its signal. A real CCS transform of order 8 has 258 floats, or 129
    // complex elements; a split complex one has 256 floats per array, or 128 elements.
    const Index count = fft.Count(true) / arraysPerSignal / 2;
    return (work[0] = Scalars(Caches().scplxWork1.Get(count))) &&
           (form.arrays == 1 || (work[1] = Scalars(Caches().scplxWork2.Get(count))));
  };
  if (!Acquire(call, attempt)) return;
  const Site site = call.site.At(call.lines.floatInit);
  // The work buffers have been acquired by now, so initialization requests them as well as the
  // tables.
  if (fft.flags & VEK_Init) {
    form.floatFft(nullptr, nullptr, fft.order, fft.flags);
    site.Backtraces(form.floatMessages.init);
    return;
  }
  // The conversion clears the status, so a negative one below is this call's own.
  const auto inputCount = static_cast<int>(fft.InputCount() / arraysPerSignal);
  for (int i = 0; i < form.arrays; ++i) {
    veksbIntToFloat(call.src[i], work[i], inputCount, kShortBits, 0);
  }
  form.floatFft(work[0], work[1], fft.order, fft.flags);
  // On failure the results are dropped before anything is written to dst.
  if (site.Below(kFloatInitToCalcLines).Backtraces(form.floatMessages.calc)) return;
  NarrowFloats(call, work, static_cast<int>(fft.OutputCount() / arraysPerSignal));
}

// ---- Products of packed spectra ----

// Only the first bit that a fixed factor drops is rounded.
short NarrowRealProduct(int product, VekScaleMode scaleMode, int factor) {
  if (!(scaleMode & VEK_FIXED_SCALE)) return Scaling{0, scaleMode != VEK_WRAP}(product);
  const bool saturate = scaleMode == kFixedSaturate;
  if (factor <= 0) return Scaling{factor, saturate}(product);
  // Adding 1 before the first shift rounds that bit, and the rest are cut off: with factor 2, a
  // product of 6 becomes 3 and then 1, though 6/4 is 1.5. A product of two shorts is at most 2^30,
  // so the addition cannot overflow.
  return Scaling{factor - 1, saturate}((product + 1) >> 1);
}

}  // namespace

void OneArrayShortFft(const ShortFftCall& call) {
  if (!BeginShortFft(call)) return;
  const ShortFft fft = Describe(call.form, call.args);
  const bool transforms = !(fft.flags & VEK_Init);
  const ShortCore core = ChooseCore(fft.order, fft.flags);
  ShortCoreResources resources;
  // Complex order 0 and real orders 0 and 1 need no tables, so the core flags make no difference
  // and initialization has nothing to do.
  if (fft.ComplexOrder() <= 0) {
    if (transforms) RunTinyFft(fft, call.src[0], call.dst[0]);
  } else if (core == ShortCore::kFloat) {
    RunFloatCore(call, fft);
  } else if (Acquire(call, [&] { return GetResources(core, fft, resources); }) && transforms) {
    RunCore(core, fft, call.src[0], call.dst[0], resources);
  }
}

void SplitShortFft(const ShortFftCall& call) {
  if (!BeginShortFft(call)) return;
  const ShortFft fft = Describe(call.form, call.args);
  // Joins the two arrays into points, transforms them in place and splits them again.
  // Initialization leaves the data alone.
  const auto interleaved = [&](WCplx* points, auto transform) {
    if (fft.flags & VEK_Init) return;
    const auto n = static_cast<int>(fft.Length());
    vekvb2RealToCplx(call.src[0], call.src[1], points, n);
    transform(Scalars(points));
    vekvbCplxTo2Real(points, call.dst[0], call.dst[1], n);
  };
  if (fft.order == 0) {
    WCplx point;
    return interleaved(&point, [&](short* x) { RunTinyFft(fft, x, x); });
  }
  const ShortCore core = ChooseCore(fft.order, fft.flags);
  // The float core takes the split arrays as they are, without interleaving.
  if (core == ShortCore::kFloat) return RunFloatCore(call, fft);

  // Making room frees the work buffers, so everything is acquired before the data moves into one.
  WCplx* points = nullptr;
  ShortCoreResources resources;
  const auto attempt = [&] {
    // One int has room for one point of two shorts. This buffer is separate from the one that the
    // integer core gets as its work space.
    points = reinterpret_cast<WCplx*>(Caches().intWork.Get(fft.Length()));
    return points && GetResources(core, fft, resources);
  };
  if (!Acquire(call, attempt)) return;
  interleaved(points, [&](short* x) { RunCore(core, fft, x, x, resources); });
  BacktraceInnerFft(call, {"out vekvFft VEK_Init", "out vekvFft calc. FFT"});
}

void TwoShortFfts(const ShortFftCall& call, SingleShortFft single, InnerFftMessages messages) {
  if (!BeginShortFft(call)) return;
  const ShortFft fft = Describe(call.form, call.args);
  const bool transforms = !(fft.flags & VEK_Init);
  if (fft.order == 0) {
    for (int i = 0; transforms && i < 2; ++i) RunTinyFft(fft, call.src[i], call.dst[i]);
    return;
  }
  if (ChooseCore(fft.order, fft.flags) == ShortCore::kFloat) return RunFloatCore(call, fft);

  int factors[2] = {};
  bool failed = false;
  // Both arrays use the same tables, so a single call is enough to initialize.
  for (int i = 0; i < (transforms ? 2 : 1); ++i) {
    const InnerCalls inner;
    single(call.src[i], call.dst[i], call.args);
    failed |= inner.Failed();
    // Read after each call, because the second overwrites the factor of the first. A null pointer
    // gives two equal zeros, which returns below before the pointer is used.
    if (transforms && (fft.scaleMode & VEK_AUTO_SCALE)) factors[i] = FactorOrZero(fft.scaleFactor);
  }
  BacktraceInnerFft(call, messages);
  if (failed || factors[0] == factors[1]) return;
  // The array with the smaller factor is shifted right by the difference, so that one factor
  // serves both. Factors 3 and 1 make quieter 1, store 3 and shift dst[1] by 2.
  const int quieter = factors[1] < factors[0];
  *fft.scaleFactor = factors[1 - quieter];
  ShiftShorts(call.dst[quieter], fft.OutputCount(), *fft.scaleFactor - factors[quieter]);
}

void MultiplyShortSpectra(SpectrumLayout layout, const short* a, const short* b, short* dst,
                          int order, VekScaleMode scaleMode, int* scaleFactor) {
  const Index n = Index{1} << order, first = FirstBinAt(layout);
  // With order 0 the only bin is both first and last, and is written twice with the same value.
  const Index last = order == 0 ? 0 : LastBinAt(layout, n);
  // Taken before any store, so the products hold even if dst is a or b.
  const int firstProduct = a[0] * b[0], lastProduct = a[last] * b[last];
  const auto multiplyPairs = [&] {
    // One or two real samples have only real bins, so there are no pairs.
    if (order < 2) return;
    vekvbMpy3(reinterpret_cast<const WCplx*>(a + first), reinterpret_cast<const WCplx*>(b + first),
              reinterpret_cast<WCplx*>(dst + first), static_cast<int>(n / 2 - 1), scaleMode,
              scaleFactor);
  };
  if (!(scaleMode & VEK_AUTO_SCALE)) {
    const int factor = scaleMode & VEK_FIXED_SCALE ? FactorOrZero(scaleFactor) : 0;
    dst[0] = NarrowRealProduct(firstProduct, scaleMode, factor);
    dst[last] = NarrowRealProduct(lastProduct, scaleMode, factor);
    return multiplyPairs();
  }
  // The pairs choose their own factor in mode 4, and in the other automatic modes apply this one.
  const int realFactor = std::max({ValueBits(firstProduct), ValueBits(lastProduct), 15}) - 15;
  if (scaleFactor) *scaleFactor = realFactor;
  multiplyPairs();
  // The larger factor wins. If the real bins need 2 and the pairs used 5, the pairs stay as they
  // are and the real products are shifted by 5.
  const int pairFactor = FactorOrZero(scaleFactor), factor = std::max(realFactor, pairFactor);
  if (order >= 2) ShiftShorts(dst + first, n - 2, factor - pairFactor);
  dst[0] = static_cast<short>(firstProduct >> factor);
  dst[last] = static_cast<short>(lastProduct >> factor);
  if (scaleFactor) *scaleFactor = factor;
}

}  // namespace vek
