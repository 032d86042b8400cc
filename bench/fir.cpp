#include <algorithm>

#include "core/complex.h"
#include "row.h"

namespace vek::bench {
namespace {

constexpr int kLen = 4096;

struct Shape {
  int tapsLen = 64, up = 1, down = 1, iters = kLen / std::max(up, down);
};

// The polyphase sums, for inputs that follow tapsLen earlier ones.
template <class S, class T, class R>
void PlainFir(Shape shape, const T* h, const S* x, R* y) {
  for (int n = 0; n < shape.iters * shape.up; ++n) {
    const S* newest = x + shape.tapsLen + n * shape.down / shape.up;
    decltype(*h * *x) sum = {};
    for (int k = n * shape.down % shape.up; k < shape.tapsLen; k += shape.up) {
      sum += h[k] * *newest--;
    }
    y[n] = sum;
  }
}

// A row for filter(state, src, dst, iters) on a record from initMr.
template <class S, class T, class R, class Filter>
bool Fir(const std::string& name, Shape shape,
         void (*initMr)(const T*, int, const S*, int, int, int, int, FirState*), Filter filter) {
  return Row::Add(name, [=](Row& row) {
    using PlainTap = std::conditional_t<std::same_as<S, short>, short, T>;
    const std::vector h = Noise<T>(shape.tapsLen);
    const std::vector plainTaps = Noise<PlainTap>(shape.tapsLen, 1, 100);
    const std::vector x = Noise<S>(shape.tapsLen + shape.iters * shape.down, 2);
    std::vector<R> y(shape.iters * shape.up);
    FirState state = {};
    initMr(h.data(), shape.tapsLen, nullptr, shape.up, 0, shape.down, 0, &state);
    row.Time([&] { filter(&state, x.data(), y.data(), shape.iters); },
             [&] { PlainFir(shape, plainTaps.data(), x.data(), y.data()); });
    vekFirFree(&state);
  });
}

bool LowLevelFir(const std::string& name, Shape shape) {
  return Row::Add(name, [=](Row& row) {
    const std::vector h = Noise<float>(shape.tapsLen),
                      x = Noise<float>(shape.tapsLen + shape.iters, 2);
    std::vector<float> line(shape.tapsLen), y(shape.iters);
    FirTapState taps;
    FirDlyState delay;
    veksFirlInit(h.data(), shape.tapsLen, &taps);
    veksFirlInitDlyl(&taps, line.data(), &delay);
    veksFirlSetDlyl(&taps, nullptr, &delay);
    row.Time([&] { veksbFirl(&taps, &delay, x.data(), y.data(), shape.iters); },
             [&] { PlainFir(shape, h.data(), x.data(), y.data()); });
  });
}

void FilterShorts(FirState* state, const short* src, short* dst, int iters) {
  vekwbFir(state, src, dst, iters, VEK_SATURATE, nullptr);
}

void OneByOne(FirState* state, const float* src, float* dst, int iters) {
  for (int i = 0; i < iters; ++i) dst[i] = veksFir(state, src[i]);
}

// The names give the number of taps. A block has 4096 samples at the higher rate.
[[maybe_unused]] const bool kRows[] = {
    Fir<float, float, float>("veksbFir/64", {}, veksFirInitMr, veksbFir),
    Fir<float, float, float>("veksbFir/7", {7}, veksFirInitMr, veksbFir),
    Fir<float, float, float>("veksbFir/64/down4", {64, 1, 4}, veksFirInitMr, veksbFir),
    Fir<float, float, float>("veksbFir/64/up4", {64, 4, 1}, veksFirInitMr, veksbFir),
    Fir<float, float, float>("veksbFir/1600/up160/down147", {1600, 160, 147}, veksFirInitMr,
                             veksbFir),
    Fir<float, float, float>("veksFir/64", {}, veksFirInitMr, OneByOne),
    Fir<double, double, double>("vekdbFir/64", {}, vekdFirInitMr, vekdbFir),
    Fir<SCplx, SCplx, SCplx>("vekcbFir/64", {}, vekcFirInitMr, vekcbFir),
    Fir<double, DCplx, DCplx>("vekdzbFir/64", {}, vekdzFirInitMr, vekdzbFir),
    Fir<short, float, short>("vekwbFir/64", {}, vekwFirInitMr, FilterShorts),
    Fir<short, float, short>("vekwbFir/64/down4", {64, 1, 4}, vekwFirInitMr, FilterShorts),
    Fir<short, float, short>("vekwbFir/64/up4", {64, 4, 1}, vekwFirInitMr, FilterShorts),
    LowLevelFir("veksbFirl/64", {}),
    LowLevelFir("veksbFirl/64/block30", {.iters = 30}),
};

}  // namespace
}  // namespace vek::bench
