/*
 * Times the wavelet transforms of 65536 elements over 4 levels against PlainBank, which runs the
 * same filters as simple loops. Transform initialises a library state for each tap count, and both
 * sides take their taps, lengths and offsets from it. Each PlainBank pass first copies its input
 * into work_ with wrapped ends, so the filter loops need no bounds tests and may overwrite the
 * array they came from.
 */
#include <algorithm>
#include <vector>

#include "row.h"

namespace vek::bench {
namespace {

constexpr int kOrder = 16, kLen = 1 << kOrder, kLevels = 4;

// The filter bank as plain loops over a periodic extension, for lengths that are powers of two.
template <class T, class Tap>
class PlainBank {
 public:
  // Keeps a reference, so st must stay initialised for as long as the loops run.
  explicit PlainBank(const wtState& st) : st_(st), work_(kLen + 2 * kMargin) {}

  void Decompose(const T* src, T* dst) {
    // The passes have n = 65536, 32768, 16384 and 8192. Each puts band 0 in the lower half and
    // band 1 in the upper; the next pass splits only the lower half, now read from dst.
    for (int n = kLen; n > kLen >> kLevels; n /= 2, src = dst) {
      const Tap* x = Extended(src, n);
      for (const int band : {0, 1}) {
        const Tap* f = static_cast<const Tap*>(st_.tap_filt[band]);
        const int len = st_.len_filt[band], offset = st_.ofs_filt[band];
        for (int j = 0; j < n / 2; ++j) {
          Tap sum = 0;
          for (int k = 0; k < len; ++k) sum += f[k] * x[2 * j + offset - k];
          dst[band * n / 2 + j] = static_cast<T>(sum);
        }
      }
    }
  }

  void Reconstruct(const T* src, T* dst) {
    for (int h = kLen >> kLevels; h < kLen; h *= 2) {
      for (const int band : {2, 3}) {
        // Band 3 comes from src at every level. Band 2 comes from src at the first level, h =
        // 4096, and then from dst, where the previous level left its result. So src and dst must
        // be different arrays.
        const Tap* x = Extended(band == 3 ? src + h : h == kLen >> kLevels ? src : dst, h);
        const Tap* f = static_cast<const Tap*>(st_.tap_filt[band]);
        const int len = st_.len_filt[band], offset = st_.ofs_filt[band];
        for (int i = 0; i < 2 * h; ++i) {
          // Band 2 overwrites dst and band 3 adds to it, so their order matters.
          Tap sum = band == 3 ? dst[i] : 0;
          // Upsampling would put zeros at odd positions, so only k with i + offset - k even count.
          // With i = 3 and offset 0, k = 1, 3, 5 read x[1], x[0] and x[-1].
          for (int k = (i + offset) & 1; k < len; k += 2) sum += f[k] * x[(i + offset - k) >> 1];
          dst[i] = static_cast<T>(sum);
        }
      }
    }
  }

 private:
  static constexpr int kMargin = 32;

  // Returns a pointer valid from -kMargin to n + kMargin - 1, where x[-1] is the last element and
  // x[n] the first. n must be at least kMargin, and the next call overwrites the buffer.
  const Tap* Extended(const T* x, int n) {
    std::copy_n(x + n - kMargin, kMargin, work_.data());
    std::copy_n(x, n, work_.data() + kMargin);
    std::copy_n(x, kMargin, work_.data() + kMargin + n);
    return work_.data() + kMargin;
  }

  const wtState& st_;
  std::vector<Tap> work_;
};

// Rows for the Daubechies wavelets of 2 (Haar), 4 and 8 taps.
template <class T, class Tap>
bool Transform(const std::string& name, decltype(veksWtInit)* init,
               void (*library)(wtState*, const T*, T*),
               void (PlainBank<T, Tap>::*plain)(const T*, T*)) {
  for (const int taps : {2, 4, 8}) {
    Row::Add(name + "/65536x" + std::to_string(taps), [=](Row& row) {
      wtState st;
      // The first argument is half the tap count: 1, 2 and 4. Setup and vekWtFree stay outside the
      // timed loop.
      init(taps / 2, 0, kOrder, kLevels, &st, VEK_WT_DAUBECHIES);
      PlainBank<T, Tap> bank(st);
      std::vector<T> src = Noise<T>(kLen, 1, 1000), dst(kLen);
      row.Time([&] { library(&st, src.data(), dst.data()); },
               [&] { (bank.*plain)(src.data(), dst.data()); });
      vekWtFree(&st);
    });
  }
  return true;
}

using Floats = PlainBank<float, float>;
using Doubles = PlainBank<double, double>;
using Shorts = PlainBank<short, float>;

[[maybe_unused]] const bool kRows[] = {
    Transform("veksWtDecompose", veksWtInit, veksWtDecompose, &Floats::Decompose),
    Transform("vekdWtDecompose", vekdWtInit, vekdWtDecompose, &Doubles::Decompose),
    Transform("vekwWtDecompose", vekwWtInit, vekwWtDecompose, &Shorts::Decompose),
    Transform("veksWtReconstruct", veksWtInit, veksWtReconstruct, &Floats::Reconstruct),
    Transform("vekdWtReconstruct", vekdWtInit, vekdWtReconstruct, &Doubles::Reconstruct),
    Transform("vekwWtReconstruct", vekwWtInit, vekwWtReconstruct, &Shorts::Reconstruct),
};

}  // namespace
}  // namespace vek::bench
