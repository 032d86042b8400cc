/*
 * Checks the window-method FIR designers against closed forms. Ideal computes the unwindowed taps,
 * the test applies the window and divides by the Gain at a frequency in the passband, and Designed
 * supplies the library's taps for comparison. A second test fixes the codes, texts and order of
 * the argument checks.
 */
#include <numbers>

#include "support/harness.h"

namespace vek::test {
namespace {

using std::numbers::pi;

// The order matters: Ideal compares with kBandpass to find the forms with two edges, and the tests
// index `gainFreqs` by form.
enum Form { kLowpass, kHighpass, kBandpass, kBandstop };

constexpr double kLow = 0.1;

std::vector<double> Designed(Form form, double f, int len, int winType, int doNormal) {
  const Guarded<double> taps(len, kPlacements[len % 2]);
  // A negative status is set first, so that reading 0 afterwards shows that the design call itself
  // reset it.
  vekSetErrStatus(-7);
  EXPECT_EQ(form == kLowpass    ? vekdFirLowpass(f, taps, len, winType, doNormal)
            : form == kHighpass ? vekdFirHighpass(f, taps, len, winType, doNormal)
            : form == kBandpass ? vekdFirBandpass(kLow, f, taps, len, winType, doNormal)
                                : vekdFirBandstop(kLow, f, taps, len, winType, doNormal),
            0);
  EXPECT_EQ(vekGetErrStatus(), 0);
  return taps.Values();
}

std::vector<double> Ideal(Form form, double f, int len) {
  std::vector<double> taps;
  for (int n = 0; n < len; ++n) {
    // The signed distance from the centre. It is 0 only for odd lengths, where the sine quotient
    // is replaced by its limit 2 * g.
    const double m = (len - 1) / 2.0 - n;
    const auto lowpass = [=](double g) { return m ? std::sin(2 * pi * g * m) / (pi * m) : 2 * g; };
    const double passed = lowpass(f) - (form >= kBandpass ? lowpass(kLow) : 0);
    // Highpass and bandstop are the full band, lowpass(0.5), minus what is passed or stopped. For
    // odd lengths the full band is a 1 at the centre and, but for rounding, 0 elsewhere.
    taps.push_back(form == kLowpass || form == kBandpass ? passed : lowpass(0.5) - passed);
    // Symmetric taps of even length cancel in pairs at frequency 0.5, where a highpass must pass.
    // This form is antisymmetric instead, and m is never 0 here: length 6 gives 2.5 down to -2.5.
    if (form == kHighpass && len % 2 == 0) taps.back() = std::cos(2 * pi * f * m) / (pi * m);
  }
  return taps;
}

// The magnitude of the frequency response at `f`, in cycles per sample.
double Gain(const std::vector<double>& taps, double f) {
  Exact sum = 0;
  for (Index n = 0; n < std::ssize(taps); ++n) sum += taps[n] * std::polar(1.0, 2 * pi * f * n);
  return std::abs(sum);
}

TEST(FirDesign, WindowedAndNormalisedClosedForms) {
  // Indexed by winType. Types 0 and 5 leave the taps unwindowed.
  void (*const windows[])(double*, int) = {nullptr,        vekdWinBartlett, vekdWinBlackmanOpt,
                                           vekdWinHamming, vekdWinHann,     nullptr};
  for (const Form form : {kLowpass, kHighpass, kBandpass, kBandstop}) {
    // The differences round to just below 0.25 and 0.5; 0.5 itself is refused.
    for (const double f : {0.35 - 0.1, 0.3, 0.7 - 0.2}) {
      for (const int len : {5, 6, 31, 32}) {
        for (int winType = 0; winType < 6; ++winType) {
          SCOPED_TRACE(testing::Message() << form << ' ' << f << ' ' << len << ' ' << winType);
          std::vector expected = Ideal(form, f, len);
          if (windows[winType]) windows[winType](expected.data(), len);
          EXPECT_TRUE(Near(Designed(form, f, len, winType, 0), expected, 1e-14));
          if (f > 0.4) continue;  // Next to nothing is left of the highpass.
          // One frequency for each form, inside its passband: zero, the upper end, the middle of
          // the band, and zero again.
          const double gainFreqs[] = {0, 0.5, (kLow + f) / 2, 0};
          const double gain = Gain(expected, gainFreqs[form]);
          for (double& tap : expected) tap /= gain;
          EXPECT_TRUE(Near(Designed(form, f, len, winType, 2), expected, 1e-13));
        }
      }
    }
  }
}

TEST(FirDesign, Refusals) {
  const Guarded<double> taps(5);
  const char* badFreq = "\nrfreq argument isn\x92t satisfactory\n";
  ReportRecorder reports("vekfirg");
  // The checks run in the order pointer, length, frequency range, order of the edges. This call
  // breaks the first three and reports the pointer only.
  EXPECT_EQ(vekdFirLowpass(0, nullptr, 4, 0, 0), -10);
  EXPECT_EQ(vekdFirHighpass(0, taps, 4, 0, 0), -14);
  EXPECT_EQ(vekdFirLowpass(0.5, taps, 5, 0, 0), -51);
  EXPECT_EQ(vekdFirHighpass(kNan<double>, taps, 5, 0, 0), -51);
  EXPECT_EQ(vekdFirBandpass(0, 0, taps, 5, 0, 0), -51);
  EXPECT_EQ(vekdFirBandstop(0.2, -1, taps, 5, 0, 0), -51);
  // Equal edges are refused too, so the band may not be empty.
  EXPECT_EQ(vekdFirBandpass(0.2, 0.2, taps, 5, 0, 0), -52);
  reports.Expect(
      {{-10, "vekdFirLowpass", "\nNull pointer to taps[] array was passed\n", 276},
       {-14, "vekdFirHighpass", "\ntapsLen argument is less five\n", 476},
       {-51, "vekdFirLowpass", badFreq, 276},
       {-51, "vekdFirHighpass", badFreq, 476},
       {-51, "vekdFirBandpass", "\nrLowFreq argument isn\x92t satisfactory\n", 691},
       {-51, "vekdFirBandstop", "\nrHighFreq argument isn\x92t satisfactory\n", 921},
       {-52, "vekdFirBandpass", "\nrHighFreq argument is less rLowFreq argument\n", 691}});
  EXPECT_TRUE(taps.Untouched());
}

}  // namespace
}  // namespace vek::test
