#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "row.h"

namespace vek::bench {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kLen = 4096;
constexpr float kFreq = 0.01f;

// The plain loop calls cosf for every scalar.
template <class T, class State, class R, class Magnitude>
bool Tone(const std::string& name, void (*init)(R, R, Magnitude, State*),
          void (*block)(State*, T*, int)) {
  return Row::Add(name + "/4096", [=](Row& row) {
    std::vector<T> dst(kLen);
    State state;
    init(kFreq, 0, 100, &state);
    row.Time([&] { block(&state, dst.data(), kLen); },
             [&] {
               constexpr auto kAngle = static_cast<float>(kTwoPi * kFreq);
               for (int i = 0; i < kLen * kParts<T>; ++i) {
                 Scalars(dst.data())[i] = static_cast<Scalar<T>>(100 * cosf(kAngle * i));
               }
             });
  });
}

// The plain loop folds a phase.
template <class T, class State, class R, class Magnitude>
bool Triangle(const std::string& name, void (*init)(R, R, Magnitude, R, State*),
              void (*block)(State*, T*, int)) {
  return Row::Add(name + "/4096", [=](Row& row) {
    std::vector<T> dst(kLen);
    State state;
    init(kFreq, 0, 100, 0, &state);
    row.Time([&] { block(&state, dst.data(), kLen); },
             [&] {
               for (int i = 0; i < kLen; ++i) {
                 const R turns = kFreq * static_cast<R>(i);
                 dst[i] = static_cast<T>(400 * std::abs(turns - std::floor(turns) - R{0.5}) - 100);
               }
             });
  });
}

// The plain loop draws from a distribution of the standard library.
template <class Distribution, class T, class State, class Seed>
bool Random(const std::string& name, void (*init)(Seed, T, T, State*),
            void (*block)(State*, T*, int)) {
  return Row::Add(name + "/4096", [=](Row& row) {
    std::vector<T> dst(kLen);
    State state;
    init(1, 0, 256, &state);
    std::minstd_rand engine;
    Distribution draw(0, 256);
    row.Time([&] { block(&state, dst.data(), kLen); },
             [&] { std::ranges::generate(dst, [&] { return draw(engine); }); });
  });
}

// The plain loop is a Hann window that calls cosf for every element.
template <class T, class... Parameter>
bool Window(const std::string& name, int n, void (*window)(const T*, T*, int, Parameter...),
            Parameter... parameter) {
  return Row::Add(name + "/" + std::to_string(n), [=](Row& row) {
    std::vector<T> src = Noise<T>(n), dst(n);
    const auto angle = static_cast<float>(kTwoPi / (n - 1));
    row.Time([&] { window(src.data(), dst.data(), n, parameter...); },
             [&] {
               for (int i = 0; i < n; ++i) {
                 dst[i] = static_cast<T>(src[i] * (0.5f - 0.5f * cosf(angle * i)));
               }
             });
  });
}

// A window in place needs fresh data every time, or it would end up working on denormals.
void CopyAndHann(const float* src, float* dst, int n) {
  std::copy_n(src, n, dst);
  veksWinHann(dst, n);
}

[[maybe_unused]] const bool kRows[] = {
    Tone("veksbTone", veksToneInit, veksbTone),
    Tone("vekcbTone", vekcToneInit, vekcbTone),
    Tone("vekdbTone", vekdToneInit, vekdbTone),
    Tone("vekwbTone", vekwToneInit, vekwbTone),
    Triangle("veksbTrngl", veksTrnglInit, veksbTrngl),
    Triangle("vekdbTrngl", vekdTrnglInit, vekdbTrngl),
    Triangle("vekwbTrngl", vekwTrnglInit, vekwbTrngl),
    Random<std::uniform_real_distribution<float>>("veksbRandUni", veksRandUniInit, veksbRandUni),
    Random<std::uniform_int_distribution<short>>("vekwbRandUni", vekwRandUniInit, vekwbRandUni),
    Random<std::normal_distribution<float>>("veksbRandGaus", veksRandGausInit, veksbRandGaus),
    Window("veksWinHann", kLen, CopyAndHann),
    Window("veksWinHann2", 512, veksWinHann2),
    Window("veksWinBartlett2", kLen, veksWinBartlett2),
    Window("vekdWinBlackman2", kLen, vekdWinBlackman2, -0.16),
    Window("veksWinKaiser2", kLen, veksWinKaiser2, 0.004f),
    Window("vekwWinHann2", 512, vekwWinHann2),
    Window("vekwWinHann2", kLen, vekwWinHann2),
};

}  // namespace
}  // namespace vek::bench
