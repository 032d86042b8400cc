// The definition of a multi-rate FIR filter, and the filter shapes that the tests run.
#pragma once

#include <string>

#include "support/harness.h"

namespace vek::test {

struct FirShape {
  int tapsLen, up = 1, upPhase = 0, down = 1, downPhase = 0;

  bool multiRate() const { return up > 1 || down > 1; }
  int lineLen() const { return (tapsLen + up - 1) / up; }
  int history() const { return multiRate() ? lineLen() : tapsLen - 1; }

  friend std::ostream& operator<<(std::ostream& out, const FirShape& s) {
    return out << s.tapsLen << " taps, up " << s.up << '/' << s.upPhase << ", down " << s.down
               << '/' << s.downPhase;
  }
};

inline constexpr FirShape kFirShapes[] = {
    {1},
    {2},
    {7},
    {8},
    {37},
    {1, 1, 0, 2, 1},
    {9, 1, 0, 3, 2},
    {16, 1, 0, 4, 0},
    {5, 1, 0, 131, 70},
    {1, 2, 1, 1, 0},
    {24, 3, 0, 1, 0},
    {29, 3, 2, 2, 0},
    {10, 2, 0, 5, 4},
    {3, 5, 1, 3, 2},
    {35, 4, 3, 6, 1},
};

// Iterations of consecutive blocks: shorter and longer than the line, and every kernel's width.
inline constexpr int kFirBlocks[] = {1, 2, 3, 15, 1, 64, 159, 7};
inline constexpr int kFirIters = 252;

// The outputs for a signal that starts with shape.history() earlier inputs.
template <class Taps, class Signal>
std::vector<Exact> FirModel(const FirShape& shape, const Taps& taps, const Signal& signal) {
  const std::vector h = ToExacts(taps), x = ToExacts(signal);
  std::vector<Exact> y((x.size() - shape.history()) / shape.down * shape.up);
  for (Index n = 0; n < std::ssize(y); ++n) {
    const std::int64_t time = std::int64_t{n} * shape.down + shape.downPhase - shape.upPhase +
                              std::int64_t{shape.history()} * shape.up;
    auto input = static_cast<Index>(time / shape.up);
    for (auto k = static_cast<Index>(time % shape.up); k < shape.tapsLen; k += shape.up) {
      y[n] += h[k] * x[input--];
    }
  }
  return y;
}

template <class T>
std::vector<T> Slice(const std::vector<T>& values, Index first, Index n) {
  return {values.begin() + first, values.begin() + first + n};
}

template <class T>
std::vector<T> Last(const std::vector<T>& values, Index n) {
  return Slice(values, std::ssize(values) - n, n);
}

// Feeds the inputs of `signal` to filter(src, dst, numIters) in guarded blocks of kFirBlocks.
template <class R, class S, class Filter>
std::vector<R> InBlocks(const FirShape& shape, const std::vector<S>& signal, Filter filter) {
  std::vector<R> outputs;
  Index done = shape.history();
  int turn = shape.tapsLen;
  for (const int iters : kFirBlocks) {
    const Placement placement = kPlacements[++turn % 3];
    const Guarded<S> src(Slice(signal, done, iters * shape.down), placement);
    const Guarded<R> dst(iters * shape.up, placement.Other());
    filter(src.data(), dst.data(), iters);
    outputs.insert(outputs.end(), dst.begin(), dst.end());
    done += src.size();
  }
  return outputs;
}

// A FirState that is released in the end, if it is set up.
struct OwnedFir : FirState {
  OwnedFir() : FirState{} {}
  OwnedFir(const OwnedFir&) = delete;
  ~OwnedFir() {
    if (self) vekFirFree(this);
  }
};

}  // namespace vek::test
