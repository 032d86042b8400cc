// Low-level 16-bit IIR filters.
#include <cmath>
#include <functional>

#include "core/memory.h"
#include "core/narrow.h"
#include "iirlms/iir_normalize.h"
#include "iirlms/iir_short.h"
#include "vek/convert.h"

namespace vek {
namespace {

using namespace iir;

constexpr char kFile[] = "vekiirlw";
constexpr char kNoMemory[] = "No memory for working array";

constexpr IirSetupStyle kStyle = {IirReporting::kFirst, "order<0", "numQuads<=0",
                                  "iirType is out of range"};

// The form of a record whose set-up failed halfway: its array holds no table.
constexpr int kNoForm = -1;

// ---- Setting up ----

struct Magnitudes {
  // A NaN shows up only in the sum: std::max compares largest < NaN, which is false, and keeps the
  // old value. Callers must therefore test sum for NaN, while an infinity reaches both fields.
  Magnitudes(const float* values, Index n) {
    for (Index i = 0; i < n; ++i) {
      sum += std::abs(values[i]);
      largest = std::max<double>(largest, std::abs(values[i]));
    }
  }

  // Both totals are doubles, although the values are floats, so adding up many large coefficients
  // does not overflow as it could in single precision.
  double sum = 0, largest = 0;
};

// Looks for a zero a0 before anything is adopted, so a refused call leaves the record as it was.
// The numerator fills entries 0 to order, which puts a0 at order + 1: entry 3 for order 2. The
// general checks run first and keep a negative order away from the index.
bool RefusesOrderSetup(const Site& site, int iirType, float* taps, int order,
                       const IirTapState* tapStPtr) {
  return RefusesIirSetup(site, kStyle, iirType, taps, IirShape::Order(order), tapStPtr) ||
         site.Below(1).Refuses(IsZeroIirTap(IirTapsArray(iirType, taps)[Index{order} + 1]),
                               kIirZeroA0);
}

// Normalises and packs the record's array. The sum of the magnitudes leaves room for samples of
// inBits bits, and each coefficient must fit on its own.
void QuantizeOrder(IirTapState& record, int inBits) {
  auto* taps = static_cast<float*>(record.taps);
  // Normalising makes a0 one, and it is not kept. Of the six values of an order 2 filter, 2 * 2 +
  // 1 = 5 remain.
  const Index count = 2 * Index{record.len} + 1;
  NormalizeIir<float, double>(taps, IirShape::Order(record.len));
  const Magnitudes magnitudes(taps, count);
  // Stays at -1 when the sum is infinite or NaN, which leads to kNoForm below.
  int fractBits = -1;
  if (std::isfinite(magnitudes.sum)) {
    // Samples narrower than 16 bits leave more headroom: with inBits 12 the limit from the sum
    // rises by 4, with 16 it is unchanged. The subtraction is done in 64 bits, so an extreme
    // inBits cannot overflow it.
    const auto bySum =
        static_cast<short>(FractionBitsFor(magnitudes.sum) + 16 - std::int64_t{inBits});
    // The smaller limit wins, because the total must leave room for the samples and the largest
    // coefficient must itself fit in a short.
    fractBits = std::min<int>(bySum, FractionBitsFor(magnitudes.largest));
  }
  // The conversion clears the status, and reports fraction bits that it cannot use.
  veksbFloatToFix(taps, taps, static_cast<int>(count), 16, fractBits, VEK_RND_NEAREST);
  record.fractBits = fractBits;
  if (fractBits < 0 || fractBits > kMostFractBits) {
    // The array now holds neither floats nor a usable table. kNoForm has bits set outside
    // kIirBiquadBit, so RefusesTaps turns the record away in every later call.
    record.form = kNoForm;
  } else {
    PackOrderTable(ShortTable(taps), record.len);
  }
}

// Works on a copy, so that a failure leaves the caller's array as it was.
bool QuantizeBiquads(const Site& site, float* taps, IirShape shape) {
  // The Buffer is released on each return path, and the caller's array is first written once all
  // the refusals are behind.
  const Buffer<float> copy(shape.TapsLen());
  if (site.At(613).Refuses(!copy, kNoMemory, VEK_STATUS_OUT_OF_MEMORY)) return false;
  FastCopy(copy.get(), taps, static_cast<Index>(shape.TapsLen()));
  if (site.At(622).Refuses(!NormalizeIir<float, double>(copy.get(), shape), kIirZeroTap)) {
    return false;
  }
  // After normalising, entry 0 stands alone and four entries follow for each biquad, so two
  // biquads leave nine values.
  const int count = 4 * shape.count + 1;
  // The sign changes for the first two of each group of four: with two biquads, entries 1, 2, 5
  // and 6.
  for (Index i = 1; i < count; i += 4) copy[i] = -copy[i], copy[i + 1] = -copy[i + 1];
  const Magnitudes magnitudes(copy.get(), count);
  // The sum catches a NaN, which largest would miss, and largest catches an infinity as well as
  // finite values too big for a short.
  if (site.At(622).Refuses(std::isnan(magnitudes.sum) || magnitudes.largest > INT16_MAX,
                           "taps[?] is out of range")) {
    return false;
  }
  // Finds the finest scale at which the largest magnitude still fits. A largest of 1.5 stops at 14
  // bits at the latest, since 1.5 * 16384 = 24576 fits and twice that does not. The range check
  // above guarantees that 0 bits fit, so the loop ends before the shift count turns negative.
  int fractBits = kMostFractBits;
  while (magnitudes.largest * (1 << fractBits) > INT16_MAX) --fractBits;
  const ShortTable table(taps);
  // Slot 0 holds the number of fraction bits and the coefficients start at slot 1. The Filter
  // constructor and ScaledBiquads rely on this layout.
  table.Set(0, fractBits);
  veksbFloatToFix(copy.get(), table.At(1), count, 16, fractBits, VEK_RND_NEAREST);
  return true;
}

// ---- Filtering ----

template <class T>
using WorkingArray = ScratchArray<T, 256>;

// Reports each array that is missing.
bool LacksMemory(const Site& site, std::initializer_list<const void*> arrays) {
  // The results are gathered with |= instead of returning at the first null, so that several
  // missing arrays each produce a report.
  bool lacks = false;
  for (const void* array : arrays) {
    lacks |= site.At(1131).Refuses(!array, kNoMemory, VEK_STATUS_OUT_OF_MEMORY);
  }
  return lacks;
}

// Accepts a form of 0 or of kIirBiquadBit alone. Any other bit is refused, including those of
// kNoForm, where all bits are set.
bool RefusesTaps(const Site& site, const IirTapState& record) {
  return site.Refuses(!record.taps || (record.form & ~kIirBiquadBit), kIirNoTaps);
}

// The taps are judged first. A filter of length 0 keeps no history and may go without a delay
// line.
bool RefusesRecords(const Site& site, const IirTapState& record, const IirDlyState& dly) {
  return RefusesTaps(site, record) || site.Refuses(record.len > 0 && !dly.dlyl, kIirNoLine);
}

// Far enough out to change no result, and near enough that no sum of shifts overflows.
int FixedFactor(VekScaleMode scaleMode, const int* scaleFactor) {
  // A requested factor of 1000 becomes 64. Without the fixed-scale bit the factor is 0, whatever
  // scaleFactor points at.
  return scaleMode & VEK_FIXED_SCALE ? std::clamp(FactorOrZero(scaleFactor), -64, 64) : 0;
}

// A pair of records that passed the checks.
class Filter {
 public:
  // The record of a float filter passes too, so its fraction bits are bounded here.
  Filter(const IirTapState& record, const IirDlyState& dly)
      : table_(record.taps),
        d_(static_cast<int*>(dly.dlyl)),
        len_(record.len),
        fractBits_(std::clamp<int>(record.form & kIirBiquadBit ? table_[0] : record.fractBits, 0,
                                   kMostFractBits)) {}

  // Filters one sample at a factor chosen by the caller. A negative factor shortens the output
  // shift, so 14 fraction bits with factor -2 give a shift of 12, while a positive one is handed
  // to ShortOrderTaps and leaves the shift at 14.
  short FixedSample(short x, int factor) const {
    const int shift = fractBits_ + std::min(factor, 0);
    if (len_ == 0) {
      // The one path that rounds. Its rounding term ignores a positive factor.
      const int half = (1 << std::max(shift, 0)) / 2;
      return Scaling{fractBits_ + factor, true}(table_[0] * x + half);
    }
    // The order matters: Sum needs the line as the last sample left it, and Advance needs the
    // finished output. The value fed back is the 16-bit one, unlike in AutoScaleSample.
    const ShortOrderTaps taps(table_, factor);
    const short y = Scaling{shift, true}(taps.Sum(len_, d_, x));
    taps.Advance(len_, d_, x, y);
    return y;
  }

  // Block form of FixedSample, with the factor split between taps and output shift in the same way
  // when there is a delay line.
  void FixedOrder(const short* src, short* dst, int n, int factor) const {
    if (len_ > 0) {
      ShortOrderBlock(ShortOrderTaps(table_, factor), len_, d_, src, dst, n,
                      {.outShift = fractBits_ + std::min(factor, 0)});
    } else {
      // With no history the filter is a plain gain, so the samples are moved to dst and multiplied
      // there. The whole factor goes into the shift, which is a variable because the
      // multiplication takes its address.
      int shift = fractBits_ + factor;
      FastMove(dst, src, n);
      vekwbMpy1(table_[0], dst, n, kFixedSaturate, &shift);
    }
  }

  // Feeds the output back at its full width, and returns its factor.
  int AutoScaleSample(short x, short& out) const {
    const ShortOrderTaps taps(table_);
    // Only the fraction bits are removed here. The wide value goes back into the line before any
    // scaling, so the factor chosen for this sample has no effect on the next ones.
    const std::int32_t y = taps.Sum(len_, d_, x) >> fractBits_;
    taps.Advance(len_, d_, x, y);
    // The factor starts at 0 and grows one bit at a time until the shifted output is moderate, so
    // small outputs are returned unscaled.
    int shift = 0;
    while (!IsModerateOutput(y >> shift)) ++shift;
    out = static_cast<short>(y >> shift);
    return shift;
  }

  // Tries the block at one scale after another, on a copy of the delay line, and returns the first
  // factor that works. The last one saturates rather than give up.
  int IirwAutoScale(int* line, const short* src, short* dst, int n) const {
    // Each pass starts from d_ again, scaled down by its own shift, so an abandoned pass leaves no
    // trace in the filter's real state.
    const auto run = [&](int shift, short* outputs) {
      for (Index i = 0; i < len_; ++i) line[i] = d_[i] >> shift;
      return ShortOrderBlock(ShortOrderTaps(table_), len_, line, src, outputs, n,
                             {shift, fractBits_, shift < kLongestShift});
    };
    // A pass that may be abandoned must not overwrite the samples.
    const bool overlaps = std::less{}(src, dst + n) && std::less{}(dst, src + n);
    // While searching over overlapping arrays, the outputs are passed as null and only the verdict
    // counts. The scale that worked is then run once more with dst; it starts from the same d_ and
    // so ends with the same line.
    int shift = 0;
    while (!run(shift, overlaps ? nullptr : dst)) ++shift;
    if (overlaps) run(shift, dst);
    // Brings the history back to full scale, so the next block may choose another factor. The
    // shift is done in 64 bits and clamped: 2^30 at shift 2 would be 2^32 and is stored as
    // INT32_MAX.
    for (Index i = 0; i < len_; ++i) {
      d_[i] = static_cast<int>(
          std::clamp<std::int64_t>(std::int64_t{line[i]} << shift, INT32_MIN, INT32_MAX));
    }
    return shift;
  }

  // Reports the chosen factor through scaleFactor, which may be null. If the working line cannot
  // be had, the factor, the samples and the delay line all stay as they were.
  void AutoOrder(const Site& site, const short* src, short* dst, int n, int* scaleFactor) const {
    // A single sample is scaled without trial passes and needs no working line, so none is asked
    // for.
    const WorkingArray<int> line(n > 1 ? len_ : 0);
    if (LacksMemory(site, {line.get()})) return;
    const int shift = n > 1 ? IirwAutoScale(line.get(), src, dst, n) : AutoScaleSample(*src, *dst);
    if (scaleFactor) *scaleFactor = shift;
  }

  // Each biquad keeps two words of history, hence len_ / 2. In this mode the words of d_ are plain
  // integers.
  void IntegerBiquads(const short* src, short* dst, int n) const {
    WithLength<1, 4>(len_ / 2, d_, [&](Index quads, int* line) {
      IirwBiquadKernel(table_, fractBits_, quads, line, src, dst, n);
    });
  }

  // Filters in floating point and scales the result to shorts at the end. Between calls the int
  // line holds the bit patterns of floats, so a line that has been run in this mode cannot be
  // continued by IntegerBiquads, or the other way round. A freshly cleared line suits both, as all
  // zero bits mean zero in either form.
  void ScaledBiquads(const Site& site, const short* src, short* dst, int n, VekScaleMode scaleMode,
                     int* scaleFactor) const {
    // Four coefficients for every two words of history, plus the leading one. The product is
    // formed in 64 bits so that a long filter cannot overflow it.
    const std::int64_t count = 2 * std::int64_t{len_} + 1;
    const WorkingArray<double> taps(count);
    const WorkingArray<float> state(len_), outputs(n);
    if (LacksMemory(site, {taps.get(), state.get(), outputs.get()})) return;
    // Cleared only after the memory check, so a failed allocation keeps its status, while anything
    // reported from here on belongs to this call.
    vekSetErrStatus(VEK_STATUS_NO_ERROR);
    // Undoes the fixed-point scale: with 14 fraction bits a stored 16384 becomes 1.0. The table is
    // read from slot 1, because slot 0 holds the bit count.
    const double unit = 1.0 / (1 << fractBits_);
    for (Index i = 0; i < count; ++i) taps.get()[i] = table_[i + 1] * unit;
    std::transform(d_, d_ + len_, state.get(), [](int word) { return std::bit_cast<float>(word); });
    WithLength<1, 4, 2>(len_ / 2, state.get(), [&](Index quads, float* line) {
      FloatBiquads(taps.get(), quads, line, src, outputs.get(), n);
    });
    // Stores the updated history in the form that the next call with this mode will read.
    std::transform(state.get(), state.get() + len_, d_,
                   [](float v) { return std::bit_cast<int>(v); });
    ScaleFloatsToShorts(outputs.get(), dst, n, scaleMode, scaleFactor);
  }

 private:
  // Both pointers refer to memory owned elsewhere. A Filter is built for one call and works
  // directly on the caller's table and line.
  ShortTable table_;
  int* d_;
  int len_, fractBits_;
};

}  // namespace
}  // namespace vek

using namespace vek;

void VEK_CALL vekwIirlInit(int iirType, float* taps, int order, IirTapState* tapStPtr) {
  if (RefusesOrderSetup(Site(kFile, 352), iirType, taps, order, tapStPtr)) return;
  AdoptIirTaps(iirType, taps, IirShape::Order(order), *tapStPtr);
  QuantizeOrder(*tapStPtr, 16);
}

// Folds a gain into the coefficients and lets the caller state how wide the samples are, so that
// narrow ones can gain fraction bits.
void VEK_CALL vekwIirlInitGain(int iirType, float* taps, int order, IirTapState* tapStPtr,
                               float gain, int inBits) {
  // A NaN gain is not below zero and passes, but it makes the sum of the magnitudes NaN, so the
  // record ends with kNoForm.
  if (RefusesOrderSetup(Site(kFile, 476), iirType, taps, order, tapStPtr) ||
      Site(kFile, 477).Refuses(gain < 0, "Gain < zero")) {
    return;
  }
  float* numerator = AdoptIirTaps(iirType, taps, IirShape::Order(order), *tapStPtr);
  // Only the order + 1 numerator entries are multiplied. Scaling the denominator too would cancel
  // the gain when a0 is divided out.
  for (Index i = 0; i <= order; ++i) numerator[i] *= gain;
  QuantizeOrder(*tapStPtr, inBits);
}

void VEK_CALL vekwIirlInitBq(int iirType, float* taps, int numQuads, IirTapState* tapStPtr) {
  const Site site(kFile, 599);
  const auto shape = IirShape::Biquads(numQuads);
  if (RefusesIirSetup(site, kStyle, iirType, taps, shape, tapStPtr)) return;
  // The record is adopted before the coefficients are known to be usable, so a failure has to be
  // marked in it. Otherwise the float array would later be read as a table of shorts.
  if (!QuantizeBiquads(site, AdoptIirTaps(iirType, taps, shape, *tapStPtr), shape)) {
    tapStPtr->form = kNoForm;
  }
}

void VEK_CALL vekwIirlInitDlyl(const IirTapState* tapStPtr, int* dlyl, IirDlyState* dlyStPtr) {
  const Site site(kFile, 690);
  // Relies on the order of the tests: the record is read only once it is known not to be null. It
  // must already have passed a 16-bit set-up, or its form is refused here.
  if (site.RefusesNull({{tapStPtr, "tapStPtr==0"}, {dlyStPtr, "dlyStPtr==0"}}) ||
      RefusesTaps(site, *tapStPtr) || site.Refuses(tapStPtr->len > 0 && !dlyl, "dlyl==0")) {
    return;
  }
  dlyStPtr->dlyl = dlyl;
  FastFill(dlyl, 0, tapStPtr->len);
}

short VEK_CALL vekwIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, short samp,
                        VekScaleMode scaleMode, int* scaleFactor) {
  const Site site(kFile, 756);
  if (site.RefusesNull({{tapStPtr, "tapStPtr==0"}, {dlyStPtr, "dlyStPtr==0"}})) {
    // Null records return the status code as the sample, while records that are present but
    // unusable return 0.
    return VEK_STATUS_NULL_POINTER;
  }
  if (RefusesRecords(site, *tapStPtr, *dlyStPtr)) return 0;
  // Only an order filter with a given scale has a path for one sample. Biquads and automatic
  // scaling go through the block function with a count of 1, and out stays 0 if that refuses.
  if (!(tapStPtr->form & kIirBiquadBit) && scaleMode != VEK_AUTO_SCALE) {
    return Filter(*tapStPtr, *dlyStPtr).FixedSample(samp, FixedFactor(scaleMode, scaleFactor));
  }
  short out = 0;
  vekwbIirl(tapStPtr, dlyStPtr, &samp, &out, 1, scaleMode, scaleFactor);
  return out;
}

void VEK_CALL vekwbIirl(const IirTapState* tapStPtr, IirDlyState* dlyStPtr, const short* inSamps,
                        short* outSamps, int numIters, VekScaleMode scaleMode, int* scaleFactor) {
  const Site site(kFile, 1081);
  if (site.RefusesNull({{tapStPtr, "tapStPtr==0"},
                        {dlyStPtr, "dlyStPtr==0"},
                        {inSamps, "inSamps==0"},
                        {outSamps, "outSamps==0"}}) ||
      RefusesRecords(site, *tapStPtr, *dlyStPtr) || site.Refuses(numIters < 1, "numIters <= 0")) {
    return;
  }
  // Must come after the checks, because the constructor already reads the first table entry of a
  // biquad record.
  const Filter filter(*tapStPtr, *dlyStPtr);
  const bool biquads = tapStPtr->form & kIirBiquadBit;
  // For biquads only VEK_WRAP runs in integers, and every other mode takes the floating-point
  // path. FixedFactor and automatic trial passes apply to order filters alone.
  if (biquads && scaleMode == VEK_WRAP) {
    filter.IntegerBiquads(inSamps, outSamps, numIters);
  } else if (biquads) {
    filter.ScaledBiquads(site, inSamps, outSamps, numIters, scaleMode, scaleFactor);
  } else if (scaleMode >= VEK_AUTO_SCALE) {
    filter.AutoOrder(site, inSamps, outSamps, numIters, scaleFactor);
  } else {
    filter.FixedOrder(inSamps, outSamps, numIters, FixedFactor(scaleMode, scaleFactor));
  }
}
