// Means, standard deviations, maxima and minima.
#include "core/scaling.h"
#include "vecmath/arguments.h"
#include "vecmath/extrema.h"
#include "vecmath/sums.h"
#include "vek/statistics.h"

namespace vek {
namespace {

// Every export below builds its Site from this name.
constexpr char kFile[] = "vekvec";

// Short types are totalled in 64-bit integers part by part, and each part is divided toward zero:
// -3 and -4 total -7, and -7 / 2 gives -3. A mean lies between the smallest and the largest
// element, so it fits a short again. The other types pass their last step to FinishedSum, which
// takes the total as a double.
template <class T>
T MeanOf(const T* vec, int len) {
  if constexpr (std::integral<Scalar<T>>) {
    PartTotals<T, short> parts;
    std::ranges::transform(SumShorts(vec, len), parts.begin(),
                           [=](std::int64_t total) { return static_cast<short>(total / len); });
    return std::bit_cast<T>(parts);
  } else if constexpr (Complex<T>) {
    // Complex means multiply by a rounded reciprocal, while real ones divide. The two can differ
    // in the last bit, so merging the branches would change results.
    return FinishedSum(vec, len, [r = 1.0 / len](double total) { return r * total; });
  } else {
    return FinishedSum(vec, len, [=](double total) { return total / len; });
  }
}

template <class T>
T Mean(const Site& site, const T* vec, int len) {
  // A refused call yields 0, which is also a possible mean, so the value alone does not reveal a
  // refusal.
  return RefusesLenOrNull(site, len, {{vec, "vec==0"}}) ? 0 : MeanOf(vec, len);
}

template <Complex T>
VekStatus Mean(const Site& site, const T* vec, int len, T* mean) {
  // On refusal *mean stays unwritten, and the caller gets the current error status.
  if (RefusesLenOrNull(site, len, {{vec, "vec==0"}, {mean, "mean==0"}})) return vekGetErrStatus();
  *mean = MeanOf(vec, len);
  return VEK_STATUS_NO_ERROR;
}

template <std::floating_point T>
T StdDev(const Site& site, const T* vec, int len) {
  if (RefusesLenOrNull(site, len, {{vec, "vec==0"}})) return 0;
  // Too short a vector gives -1, which no deviation can be, whereas the refusals above give 0.
  return site.Refuses(len < 2, "len<2") ? -1 : StandardDeviation(vec, len);
}

short StdDev(const Site& site, const short* vec, int len, VekScaleMode scaleMode,
             int* scaleFactor) {
  // Unlike the floating-point form, this one answers -1 to all of these refusals.
  if (RefusesLenOrNull(site, len, {{vec, "vec==0"}}) || site.Refuses(len < 2, "len<2")) return -1;
  double deviation = StandardDeviation(vec, len);
  if (scaleMode & VEK_AUTO_SCALE) {
    // Auto mode has to write the factor, so a null pointer is refused in this mode alone, and with
    // 0 instead of -1.
    if (site.Refuses(!scaleFactor, "scaleFactor==0")) return 0;
    // No deviation exceeds 65535 / sqrt(2), so one halving is enough.
    *scaleFactor = deviation > INT16_MAX ? 1 : 0;
  }
  if (scaleMode & (VEK_AUTO_SCALE | VEK_FIXED_SCALE)) {
    // Reads back the factor that auto mode has just chosen: a deviation of 40000 sets it to 1 and
    // is halved to 20000.
    deviation = ScaledByFactor(deviation, FactorOrZero(scaleFactor));
  }
  if (scaleMode & VEK_SATURATE) deviation = std::min<double>(deviation, INT16_MAX);
  // Without saturation a value too big for a short keeps its low 16 bits: 40000 becomes 40000 -
  // 65536 = -25536. From 2^32 up, and for NaN, the result is 0.
  return static_cast<short>(deviation < 0x1p32 ? static_cast<std::int64_t>(deviation) : 0);
}

template <class Pick, class T>
T Extreme(const Site& site, const T* vec, int len) {
  return RefusesLenOrNull(site, len, {{vec, "vec==0"}}) ? 0 : FindExtreme<Pick>(vec, len);
}

}  // namespace
}  // namespace vek

using namespace vek;

float VEK_CALL veksMean(const float* vec, int len) { return Mean(Site(kFile), vec, len); }

double VEK_CALL vekdMean(const double* vec, int len) { return Mean(Site(kFile), vec, len); }

VekStatus VEK_CALL vekcMean(const SCplx* vec, int len, SCplx* mean) {
  return Mean(Site(kFile), vec, len, mean);
}

VekStatus VEK_CALL vekzMean(const DCplx* vec, int len, DCplx* mean) {
  return Mean(Site(kFile), vec, len, mean);
}

short VEK_CALL vekwMean(const short* vec, int len) { return Mean(Site(kFile), vec, len); }

VekStatus VEK_CALL vekvMean(const WCplx* vec, int len, WCplx* mean) {
  return Mean(Site(kFile), vec, len, mean);
}

float VEK_CALL veksStdDev(const float* vec, int len) { return StdDev(Site(kFile), vec, len); }

double VEK_CALL vekdStdDev(const double* vec, int len) { return StdDev(Site(kFile), vec, len); }

short VEK_CALL vekwStdDev(const short* vec, int len, VekScaleMode scaleMode, int* scaleFactor) {
  return StdDev(Site(kFile), vec, len, scaleMode, scaleFactor);
}

float VEK_CALL veksMax(const float* vec, int len) {
  return Extreme<Largest>(Site(kFile), vec, len);
}

float VEK_CALL veksMin(const float* vec, int len) {
  return Extreme<Smallest>(Site(kFile), vec, len);
}

double VEK_CALL vekdMax(const double* vec, int len) {
  return Extreme<Largest>(Site(kFile), vec, len);
}

double VEK_CALL vekdMin(const double* vec, int len) {
  return Extreme<Smallest>(Site(kFile), vec, len);
}

short VEK_CALL vekwMax(const short* vec, int len) {
  return Extreme<Largest>(Site(kFile), vec, len);
}

short VEK_CALL vekwMin(const short* vec, int len) {
  return Extreme<Smallest>(Site(kFile), vec, len);
}
