// FIR design by the windowed-sinc method.
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "core/memory.h"
#include "core/report.h"
#include "vek/fir.h"
#include "vek/window.h"

namespace vek {
namespace {

using std::numbers::pi;

constexpr char kFile[] = "vekfirg";
constexpr char kBadFreq[] = "\nrfreq argument isn\x92t satisfactory\n";
constexpr char kBadLowFreq[] = "\nrLowFreq argument isn\x92t satisfactory\n";
constexpr char kBadHighFreq[] = "\nrHighFreq argument isn\x92t satisfactory\n";

struct Frequency {
  double value;
  const char* message;
};

// The frequencies must rise.
VekStatus Check(const Site& site, const double* taps, int tapsLen,
                std::initializer_list<Frequency> frequencies) {
  const auto fail = [&](VekStatus status, const char* message) {
    site.Report(status, message);
    return status;
  };
  if (!taps) return fail(VEK_STATUS_NULL_POINTER, "\nNull pointer to taps[] array was passed\n");
  if (tapsLen < 5) return fail(VEK_STATUS_BAD_LENGTH, "\ntapsLen argument is less five\n");
  double previous = 0;
  for (const auto& [f, message] : frequencies) {
    if (!(f > 0 && f < 0.5)) return fail(VEK_STATUS_BAD_FREQ, message);
    if (f <= previous) {
      return fail(VEK_STATUS_BAD_FREQ_ORDER, "\nrHighFreq argument is less rLowFreq argument\n");
    }
    previous = f;
  }
  return VEK_STATUS_NO_ERROR;
}

// An ideal response: the band from `low` to `high`, or if `stop` everything but that band.
struct Response {
  double low = 0, high = 0;
  bool stop = false;
  bool antisymmetric = false;  // For the highpass only.
  double gainFreq = 0;         // Where the gain is normalised.
  bool sumsOutward = false;    // The gain's terms are added from the centre on.

  double Centre() const { return stop ? 1 - 2 * (high - low) : 2 * (high - low); }

  // The tap m > 0 places before the centre; m is a whole number or lies halfway between two.
  double Tap(double m) const {
    if (antisymmetric) return std::cos(2 * pi * high * m) / (pi * m);
    const double band = std::sin(2 * pi * high * m) - std::sin(2 * pi * low * m);
    return (stop ? SinPi(m) - band : band) / (pi * m);
  }

  // The weight of that tap, and of its mirror image, in the gain.
  double Weight(double m) const {
    return antisymmetric ? SinPi(m) : std::cos(2 * pi * gainFreq * m);
  }

  // sin(pi * m) without rounding.
  static double SinPi(double m) {
    const auto whole = static_cast<int>(m);
    return m == whole ? 0 : 1 - 2 * (whole % 2);
  }
};

void ApplyWindow(int winType, double* taps, int tapsLen) {
  switch (winType) {
    case VEK_WIN_BARTLETT:
      return vekdWinBartlett(taps, tapsLen);
    case VEK_WIN_BLACKMAN_OPT:
      return vekdWinBlackmanOpt(taps, tapsLen);
    case VEK_WIN_HAMMING:
      return vekdWinHamming(taps, tapsLen);
    case VEK_WIN_HANN:
      return vekdWinHann(taps, tapsLen);
  }
}

// Only the lower half is worked out, so that the symmetry is exact.
VekStatus Design(const Response& response, double* taps, int tapsLen, int winType, bool normalise) {
  const int half = tapsLen / 2, upper = tapsLen - half;
  const double centre = (tapsLen - 1) / 2.0;
  for (int n = 0; n < half; ++n) taps[n] = response.Tap(centre - n);
  if (upper > half) taps[half] = response.Centre();
  FastFill(taps + upper, 0, half);
  ApplyWindow(winType, taps, tapsLen);

  if (normalise) {
    double side = 0;
    for (int i = 0; i < half; ++i) {
      const int n = response.sumsOutward ? half - 1 - i : i;
      side += taps[n] * response.Weight(centre - n);
    }
    const double scale = 1 / std::abs(side + ((upper > half ? taps[half] : 0) + side));
    for (int n = 0; n < upper; ++n) taps[n] *= scale;
  }
  for (int n = 0; n < half; ++n) {
    taps[tapsLen - 1 - n] = response.antisymmetric ? -taps[n] : taps[n];
  }
  vekSetErrStatus(VEK_STATUS_NO_ERROR);
  return VEK_STATUS_NO_ERROR;
}

}  // namespace
}  // namespace vek

using namespace vek;

VekStatus VEK_CALL vekdFirLowpass(double rfreq, double* taps, int tapsLen, int winType,
                                  int doNormal) {
  if (const VekStatus code = Check(Site(kFile, 276), taps, tapsLen, {{rfreq, kBadFreq}})) {
    return code;
  }
  return Design({.high = rfreq}, taps, tapsLen, winType, doNormal);
}

// A symmetric filter of even length could not pass 0.5.
VekStatus VEK_CALL vekdFirHighpass(double rfreq, double* taps, int tapsLen, int winType,
                                   int doNormal) {
  if (const VekStatus code = Check(Site(kFile, 476), taps, tapsLen, {{rfreq, kBadFreq}})) {
    return code;
  }
  return Design({.high = rfreq, .stop = true, .antisymmetric = tapsLen % 2 == 0, .gainFreq = 0.5},
                taps, tapsLen, winType, doNormal);
}

VekStatus VEK_CALL vekdFirBandpass(double rLowFreq, double rHighFreq, double* taps, int tapsLen,
                                   int winType, int doNormal) {
  const auto edges = {Frequency{rLowFreq, kBadLowFreq}, Frequency{rHighFreq, kBadHighFreq}};
  if (const VekStatus code = Check(Site(kFile, 691), taps, tapsLen, edges)) return code;
  const double middle = (rLowFreq + rHighFreq) * 0.5;
  return Design({.low = rLowFreq, .high = rHighFreq, .gainFreq = middle, .sumsOutward = true}, taps,
                tapsLen, winType, doNormal);
}

VekStatus VEK_CALL vekdFirBandstop(double rLowFreq, double rHighFreq, double* taps, int tapsLen,
                                   int winType, int doNormal) {
  const auto edges = {Frequency{rLowFreq, kBadLowFreq}, Frequency{rHighFreq, kBadHighFreq}};
  if (const VekStatus code = Check(Site(kFile, 921), taps, tapsLen, edges)) return code;
  return Design({.low = rLowFreq, .high = rHighFreq, .stop = true}, taps, tapsLen, winType,
                doNormal);
}
