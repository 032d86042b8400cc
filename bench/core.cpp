#include <algorithm>
#include <numeric>

#include "row.h"

namespace vek::bench {
namespace {

constexpr int kLen = 4096;

// A row for dst[i] = op(a[i], b[i]).
template <class T, class Library, class Op>
bool Form3(const std::string& name, Library library, Op op) {
  return Row::Add(name + "/4096", [=](Row& row) {
    std::vector<T> a = Noise<T>(kLen, 1), b = Noise<T>(kLen, 3), dst(kLen);
    row.Time([&] { library(a.data(), b.data(), dst.data(), kLen); },
             [&] { std::ranges::transform(a, b, dst.begin(), op); });
  });
}

template <class T, class Sum, class Library>
bool DotProd(const std::string& name, Library library) {
  return Row::Add(name + "/4096", [=](Row& row) {
    const std::vector a = Noise<T>(kLen, 1), b = Noise<T>(kLen, 2);
    Sum sum = 0;
    row.Time([&] { library(a.data(), b.data(), kLen); },
             [&] { sum = std::inner_product(a.begin(), a.end(), b.begin(), Sum{0}); });
  });
}

const auto kComplexProduct = []<class T>(T a, T b) {
  return T{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
};

const auto kComplexQuotient = [](DCplx a, DCplx b) {
  const double m = b.re * b.re + b.im * b.im;
  return DCplx{(a.re * b.re + a.im * b.im) / m, (a.im * b.re - a.re * b.im) / m};
};

void MultiplyQ15(const short* a, const short* b, short* dst, int n) {
  int factor = 15;
  vekwbMpy3(a, b, dst, n, VEK_FIXED_SCALE | VEK_SATURATE, &factor);
}

void DotShorts(const short* a, const short* b, int n) {
  vekwDotProdExt(a, b, n, VEK_WRAP, nullptr);
}

[[maybe_unused]] const bool kRows[] = {
    Form3<float>("veksbAdd3", veksbAdd3, std::plus{}),
    Form3<double>("vekdbMpy3", vekdbMpy3, std::multiplies{}),
    Form3<float>("veksbDiv3", veksbDiv3, std::divides{}),
    Form3<SCplx>("vekcbMpy3", vekcbMpy3, kComplexProduct),
    Form3<DCplx>("vekzbMpy3", vekzbMpy3, kComplexProduct),
    Form3<DCplx>("vekzbDiv3", vekzbDiv3, kComplexQuotient),
    Form3<short>("vekwbMpy3", MultiplyQ15,
                 [](int a, int b) { return std::min(a * b >> 15, 32767); }),
    DotProd<float, float>("veksDotProd", veksDotProd),
    DotProd<short, unsigned>("vekwDotProdExt", DotShorts),
};

}  // namespace
}  // namespace vek::bench
