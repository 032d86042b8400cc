#include "row.h"

namespace vek::bench {
namespace {

// The type that the plain loops sum in.
template <class T>
using Plain = std::conditional_t<std::integral<T>, unsigned,
                                 std::conditional_t<Complex<T>, std::complex<Scalar<T>>, T>>;

template <class T>
std::vector<Plain<T>> PlainCopy(const std::vector<T>& values) {
  if constexpr (Complex<T>) {
    const auto exact = test::ToExacts(values);
    return {exact.begin(), exact.end()};
  } else {
    return {values.begin(), values.end()};
  }
}

std::string Title(const char* name, int first, int second) {
  return name + ("/" + std::to_string(first)) + "/" + std::to_string(second);
}

template <class X, class H, class Y, class... Scaling>
bool Conv(const char* name, void (*library)(const X*, int, const H*, int, Y*, Scaling...), int m,
          int n) {
  return Row::Add(Title(name, m, n), [=](Row& row) {
    const std::vector x = Noise<X>(m);
    const std::vector h = Noise<H>(n, 2);
    std::vector<Y> y(m + n - 1);
    const std::vector px = PlainCopy(x);
    const std::vector ph = PlainCopy(h);
    std::vector py = PlainCopy(y);
    const auto plain = [&] {
      for (int k = 0; k < m + n - 1; ++k) {
        Plain<Y> sum = {};
        for (int j = std::max(k - m + 1, 0); j <= std::min(k, n - 1); ++j) sum += px[k - j] * ph[j];
        py[k] = sum;
      }
    };
    row.Time([&] { library(x.data(), m, h.data(), n, y.data(), Scaling{}...); }, plain);
  });
}

// The plain loop conjugates nothing, which costs the same.
template <class T, class Library>
bool Correlation(const char* name, int len, int nLags, Library library) {
  return Row::Add(Title(name, len, nLags), [=](Row& row) {
    const std::vector x = Noise<T>(len);
    std::vector<T> r(nLags);
    std::vector px = PlainCopy(x), pr = PlainCopy(r);
    const auto plain = [&] {
      for (int k = 0; k < nLags; ++k) {
        Plain<T> sum = {};
        for (int i = 0; i < len - k; ++i) sum += px[i] * px[i + k];
        pr[k] = sum;
      }
    };
    row.Time([&] { library(x.data(), r.data()); }, plain);
  });
}

template <class T, class... Scaling>
bool CrossCorr(const char* name,
               void (*library)(const T*, int, const T*, int, T*, int, int, Scaling...), int len,
               int nLags) {
  return Correlation<T>(name, len, nLags, [=](const T* x, T* r) {
    library(x, len, x, len, r, 0, nLags - 1, Scaling{}...);
  });
}

template <class T>
bool AutoCorr(const char* name, void (*library)(const T*, int, T*, int, int), int len, int nLags) {
  return Correlation<T>(name, len, nLags, [=](const T* x, T* r) { library(x, len, r, nLags, 0); });
}

[[maybe_unused]] const bool kRows[] = {
    Conv("veksConv", veksConv, 4096, 3),
    Conv("veksConv", veksConv, 4096, 31),
    Conv("veksConv", veksConv, 100, 100),
    Conv("veksConv", veksConv, 16384, 256),
    Conv("vekcConv", vekcConv, 512, 16),
    Conv("vekcConv", vekcConv, 16384, 256),
    Conv("vekscConv", vekscConv, 4096, 16),
    Conv("vekdConv", vekdConv, 4096, 16),
    Conv("vekzConv", vekzConv, 1024, 10),
    Conv("vekwConv", vekwConv, 4096, 5),
    Conv("vekwConv", vekwConv, 4096, 32),
    CrossCorr("veksCrossCorr", veksCrossCorr, 4096, 16),
    CrossCorr("veksCrossCorr", veksCrossCorr, 1024, 1024),
    CrossCorr("veksCrossCorr", veksCrossCorr, 16384, 256),
    CrossCorr("vekcCrossCorr", vekcCrossCorr, 4096, 16),
    CrossCorr("vekzCrossCorr", vekzCrossCorr, 4096, 16),
    CrossCorr("vekwCrossCorr", vekwCrossCorr, 4096, 64),
    CrossCorr("vekvCrossCorr", vekvCrossCorr, 4096, 16),
    AutoCorr("veksAutoCorr", veksAutoCorr, 240, 11),
    AutoCorr("vekdAutoCorr", vekdAutoCorr, 4096, 16),
    AutoCorr("vekcAutoCorr", vekcAutoCorr, 16384, 256),
};

}  // namespace
}  // namespace vek::bench
