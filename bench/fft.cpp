#include <numbers>

#include "row.h"

namespace vek::bench {
namespace {

// The textbook radix-2 FFT, with its tables made beforehand.
template <class R>
class PlainFft {
 public:
  explicit PlainFft(int order) : n_(1 << order), reversed_(n_), roots_(n_ / 2), out_(n_) {
    vekCalcBitRevTbl(reversed_.data(), order);
    for (int k = 0; k < n_ / 2; ++k) roots_[k] = std::polar(1.0, -2 * std::numbers::pi * k / n_);
  }

  template <class T>
  void operator()(const std::vector<T>& x) {
    for (int i = 0; i < n_; ++i) out_[i] = test::ToExact(x[reversed_[i]]);
    for (int half = 1, step = n_ / 2; half < n_; half *= 2, step /= 2) {
      for (int start = 0; start < n_; start += 2 * half) {
        for (int k = 0; k < half; ++k) {
          const std::complex<R> odd = out_[start + half + k] * roots_[k * step];
          out_[start + half + k] = out_[start + k] - odd;
          out_[start + k] += odd;
        }
      }
    }
  }

 private:
  int n_;
  std::vector<int> reversed_;
  std::vector<std::complex<R>> roots_, out_;
};

template <class T>
bool Fft(const std::string& name, void (*library)(const T*, T*, int, int), int order) {
  return Row::Add(name + "/" + std::to_string(1 << order), [=](Row& row) {
    std::vector<T> x = Noise<T>(1 << order), y(x.size() + 2);
    PlainFft<Scalar<T>> plain(order);
    row.Time([&] { library(x.data(), y.data(), order, VEK_FORWARD); }, [&] { plain(x); });
  });
}

template <class T>
bool ShortFft(const std::string& name, void (*library)(const T*, T*, int, int, int, int*),
              int order, int core) {
  return Row::Add(name + "/" + std::to_string(1 << order), [=](Row& row) {
    std::vector<T> x = Noise<T>(1 << order, 1, 300), y(x.size() + 2);
    PlainFft<float> plain(order);
    row.Time([&] { library(x.data(), y.data(), order, VEK_FORWARD | core, VEK_SATURATE, nullptr); },
             [&] { plain(x); });
  });
}

constexpr int kFastCore = VEK_INTEGER_CORE | VEK_FAST_INTEGER_CORE;

[[maybe_unused]] const bool kShortRows[] = {
    ShortFft("vekvFftNip/integer", vekvFftNip, 7, VEK_INTEGER_CORE),
    ShortFft("vekvFftNip/fast", vekvFftNip, 7, kFastCore),
    ShortFft("vekvFftNip/fast", vekvFftNip, 10, kFastCore),
    ShortFft("vekvFftNip/float", vekvFftNip, 10, VEK_FLOAT_CORE),
    ShortFft("vekwRealFftNip/integer", vekwRealFftNip, 7, VEK_INTEGER_CORE),
};

[[maybe_unused]] const bool kRows[] = {
    Fft("vekcFftNip", vekcFftNip, 6),  Fft("vekcFftNip", vekcFftNip, 10),
    Fft("vekcFftNip", vekcFftNip, 20), Fft("vekzFftNip", vekzFftNip, 10),
    Fft("vekzFftNip", vekzFftNip, 16), Fft("veksRealFftNip", veksRealFftNip, 12),
};

// The short transforms, where the cost of a call and of each pass shows most.
[[maybe_unused]] const bool kShortTransformRows[] = {
    Fft("vekcFftNip", vekcFftNip, 3),         Fft("vekcFftNip", vekcFftNip, 4),
    Fft("vekcFftNip", vekcFftNip, 5),         Fft("vekcFftNip", vekcFftNip, 7),
    Fft("vekcFftNip", vekcFftNip, 8),         Fft("vekzFftNip", vekzFftNip, 3),
    Fft("vekzFftNip", vekzFftNip, 4),         Fft("vekzFftNip", vekzFftNip, 5),
    Fft("vekzFftNip", vekzFftNip, 6),         Fft("vekzFftNip", vekzFftNip, 7),
    Fft("vekzFftNip", vekzFftNip, 8),         Fft("veksRealFftNip", veksRealFftNip, 4),
    Fft("veksRealFftNip", veksRealFftNip, 6), Fft("vekdRealFftNip", vekdRealFftNip, 4),
    Fft("vekdRealFftNip", vekdRealFftNip, 8),
};

}  // namespace
}  // namespace vek::bench
