/* Mixes two tones with noise, designs a lowpass that lies between them, and prints the peaks of
 * the spectrum before and after the filter. */
#include <math.h>
#include <stdio.h>
#include <vek.h>

#define RATE 8000.0 /* Samples per second. The library takes frequencies as fractions of this. */
#define ORDER 10
#define LEN (1 << ORDER)
#define BINS (LEN / 2 + 1)
#define TAPS 63

static void AddTone(double hertz, double* signal) {
  double tone[LEN];
  ToneState state;
  vekdToneInit(hertz / RATE, 0, 1, &state);
  vekdbTone(&state, tone, LEN);
  vekdbAdd2(tone, signal, LEN);
}

/* Prints every peak above -40 dB, and returns how many there are. */
static int PrintPeaks(const char* title, const double* signal) {
  double windowed[LEN], magnitude[BINS];
  DCplx spectrum[BINS];
  vekdWinHann2(signal, windowed, LEN);
  vekdRealFftNip(windowed, &spectrum[0].re, ORDER, VEK_FORWARD);
  vekzbMag(spectrum, magnitude, BINS);
  vekdbMpy1(4.0 / LEN, magnitude, BINS); /* Now a tone of amplitude 1 reads 1. */

  int peaks = 0;
  printf("%s\n", title);
  for (int k = 1; k < BINS - 1; ++k) {
    if (magnitude[k] > 0.01 && magnitude[k] == vekdMax(&magnitude[k - 1], 3)) {
      printf("  %4.0f Hz at %5.1f dB\n", k * RATE / LEN, 20 * log10(magnitude[k]));
      ++peaks;
    }
  }
  return peaks;
}

int main(void) {
  /* In place of the default message box: print the report and exit. */
  vekRedirectError(vekStdErrReport);

  double signal[LEN], filtered[LEN], taps[TAPS];
  DRandGausState noise;
  vekdRandGausInit(1, 0, 0.02, &noise);
  vekdbRandGaus(&noise, signal, LEN);
  AddTone(500, signal);
  AddTone(2500, signal);

  FirState lowpass = {0};
  vekdFirLowpass(1500 / RATE, taps, TAPS, VEK_WIN_HAMMING, 1);
  vekdFirInit(taps, TAPS, NULL, &lowpass);
  vekdbFir(&lowpass, signal, filtered, LEN);
  vekFirFree(&lowpass);

  const int before = PrintPeaks("Two tones in noise:", signal);
  const int after = PrintPeaks("After a lowpass at 1500 Hz:", filtered);
  return before == 2 && after == 1 ? 0 : 1;
}
