#include <complex>

#include "row.h"

namespace vek::bench {
namespace {

constexpr int kLen = 4096;

// The type that the plain loops compute in.
template <class T>
using Number = std::conditional_t<Complex<T>, std::complex<Scalar<T>>, T>;

// Stable sections of the given order: b0 ... bN, then 1, a1 ... aN.
template <class C>
std::vector<C> Sections(int count, int order) {
  std::vector<C> taps = Noise<C>(count * (2 * order + 2), 5, 0.6 / order);
  for (int s = 0; s < 2 * count; ++s) taps[s * (order + 1)] = test::FromExact<C>(1);
  return taps;
}

// A cascade in transposed direct form II.
template <class X, class C, class Y>
void PlainFilter(const C* taps, int count, int order, Y* line, const X* src, Y* dst) {
  for (int at = 0; at < kLen; ++at) {
    Y x = src[at];
    for (int s = 0; s < count; ++s) {
      const C *b = taps + s * (2 * order + 2), *a = b + order + 1;
      Y* d = line + s * order;
      const Y y = b[0] * x + d[0];
      for (int i = 1; i < order; ++i) d[i - 1] = b[i] * x - a[i] * y + d[i];
      d[order - 1] = b[order] * x - a[order] * y;
      x = y;
    }
    dst[at] = x;
  }
}

template <class C>
using Init = void (*)(int, const C*, int, IirState*);

// Rows for some orders and some cascades. 16-bit filters are set beside a loop on floats.
template <class X, class Y, class C, class Library>
bool Rows(const std::string& name, Init<C> initOrder, Init<C> initBiquads, Library library) {
  const auto add = [=](bool biquads, int size) {
    Row::Add(name + (biquads ? "/quads:" : "/order:") + std::to_string(size), [=](Row& row) {
      using PlainY = std::conditional_t<std::integral<Y>, float, Number<Y>>;
      const int count = biquads ? size : 1, order = biquads ? 2 : size;
      const std::vector taps = Sections<C>(count, order);
      const std::vector src = Noise<X>(kLen, 1, 1000);
      std::vector<Y> dst(kLen);
      std::vector<PlainY> line(count * order), plainDst(kLen);
      IirState state = {};
      (biquads ? initBiquads : initOrder)(0, taps.data(), size, &state);
      row.Time([&] { library(&state, src.data(), dst.data(), kLen); },
               [&] {
                 PlainFilter(reinterpret_cast<const Number<C>*>(taps.data()), count, order,
                             line.data(), reinterpret_cast<const Number<X>*>(src.data()),
                             plainDst.data());
               });
      vekIirFree(&state);
    });
  };
  for (const int order : {2, 4, 12}) add(false, order);
  for (const int quads : {1, 4, 8}) add(true, quads);
  return true;
}

template <VekScaleMode kMode>
void FilterShorts(IirState* state, const short* src, short* dst, int n) {
  vekwbIir(state, src, dst, n, kMode, nullptr);
}

[[maybe_unused]] const bool kRows[] = {
    Rows<float, float>("veksbIir", veksIirInit, veksIirInitBq, veksbIir),
    Rows<double, double>("vekdbIir", vekdIirInit, vekdIirInitBq, vekdbIir),
    Rows<SCplx, SCplx>("vekcbIir", vekcIirInit, vekcIirInitBq, vekcbIir),
    Rows<SCplx, SCplx>("vekcsbIir", vekcsIirInit, vekcsIirInitBq, vekcsbIir),
    Rows<float, SCplx>("vekscbIir", vekscIirInit, vekscIirInitBq, vekscbIir),
    Rows<DCplx, DCplx>("vekzbIir", vekzIirInit, vekzIirInitBq, vekzbIir),
    Rows<short, short>("vekwbIir/wrap", vekwIirInit, vekwIirInitBq, FilterShorts<VEK_WRAP>),
    Rows<short, short>("vekwbIir/auto", vekwIirInit, vekwIirInitBq, FilterShorts<VEK_AUTO_SCALE>),
};

}  // namespace
}  // namespace vek::bench
