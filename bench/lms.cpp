#include <algorithm>

#include "core/complex.h"
#include "row.h"

namespace vek::bench {
namespace {

constexpr int kLen = 1024;
constexpr float kStep = 0.005f;

// The plain loop works in the precision of the taps, on inputs that follow tapsLen earlier ones.
template <class S, class T>
void PlainLms(T* h, int tapsLen, const S* x, const T* des, T* y) {
  T err = {};
  for (int n = 0; n < kLen; ++n) {
    const S* newest = x + tapsLen + n;
    const T mu = Scalar<T>{kStep} * err;
    T sum = {};
    for (int k = 0; k < tapsLen; ++k) {
      if constexpr (Complex<S>) {
        h[k] += MulConj(mu, newest[-1 - k]);
      } else {
        h[k] += mu * newest[-1 - k];
      }
      sum += h[k] * newest[-k];
    }
    err = des[n] - sum;
    y[n] = sum;
  }
}

template <class S, class T, class Filter>
bool Lms(const std::string& name, int tapsLen,
         void (*init)(int, const T*, int, const S*, float, float, int, LmsState*), Filter filter) {
  return Row::Add(name, [=](Row& row) {
    const std::vector x = Noise<S>(tapsLen + kLen);
    const std::vector des = Noise<T>(kLen, 2);
    std::vector<T> h(tapsLen), y(kLen);
    LmsState state;
    init(0, nullptr, tapsLen, nullptr, kStep, 0, 0, &state);
    row.Time([&] { filter(&state, x.data(), des.data(), y.data(), kLen); },
             [&] { PlainLms(h.data(), tapsLen, x.data(), des.data(), y.data()); });
    vekLmsFree(&state);
  });
}

short PlainShortLms(unsigned* h, int tapsLen, const short* newest, short mu) {
  unsigned sum = 4096;
  for (int k = 0; k < tapsLen; ++k) {
    h[k] += mu * newest[-1 - k];
    sum += std::clamp(static_cast<int>(h[k]), -32768, 32767) * newest[-k];
  }
  return static_cast<short>(std::clamp(static_cast<int>(sum) >> 13, -32768, 32767));
}

bool ShortLms(const std::string& name, int tapsLen) {
  return Row::Add(name, [=](Row& row) {
    const std::vector x = Noise<short>(tapsLen + kLen, 1, 20), err = Noise<short>(kLen, 2, 20);
    std::vector<float> taps(tapsLen);
    std::vector<unsigned> h(tapsLen);
    std::vector<short> line(tapsLen), y(kLen);
    LmsTapState t;
    LmsDlyState d;
    vekwLmslInit(0, taps.data(), tapsLen, 1 / 8192.0f, 0, &t);
    vekwLmslInitDlyl(&t, line.data(), &d);
    row.Time(
        [&] {
          for (int n = 0; n < kLen; ++n) y[n] = vekwLmsl(&t, &d, x[n], err[n]);
        },
        [&] {
          for (int n = 0; n < kLen; ++n)
            y[n] = PlainShortLms(h.data(), tapsLen, &x[tapsLen + n], err[n]);
        });
  });
}

// The names give the number of taps. Each row takes 1024 samples.
[[maybe_unused]] const bool kRows[] = {
    Lms("veksbLmsDes/64", 64, veksLmsInit, veksbLmsDes),
    Lms("veksbLmsDes/7", 7, veksLmsInit, veksbLmsDes),
    Lms("vekdbLmsDes/64", 64, vekdLmsInit, vekdbLmsDes),
    Lms("vekcbLmsDes/64", 64, vekcLmsInit, vekcbLmsDes),
    Lms("vekzbLmsDes/64", 64, vekzLmsInit, vekzbLmsDes),
    ShortLms("vekwLmsl/64", 64),
    ShortLms("vekwLmsl/13", 13),
};

}  // namespace
}  // namespace vek::bench
