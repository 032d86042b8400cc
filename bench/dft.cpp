#include <numbers>

#include "row.h"

namespace vek::bench {
namespace {

// The plain loops are the sums of the definitions, with their tables made beforehand.

template <class T, class Library>
bool Dft(const std::string& name, Library library, int n) {
  return Row::Add(name + "/" + std::to_string(n), [=](Row& row) {
    std::vector<T> x = Noise<T>(n), y(n);
    std::vector<test::Exact> roots(n), sums(n);
    for (int k = 0; k < n; ++k) roots[k] = std::polar(1.0, -2 * std::numbers::pi * k / n);
    row.Time([&] { library(x.data(), y.data(), n, VEK_FORWARD); },
             [&] {
               for (int k = 0; k < n; ++k) {
                 test::Exact sum;
                 for (int j = 0; j < n; ++j) sum += test::ToExact(x[j]) * roots[j * k % n];
                 sums[k] = sum;
               }
             });
  });
}

void AutoScaledDft(const WCplx* src, WCplx* dst, int length, int flags) {
  int factor;
  vekvDft(src, dst, length, flags, VEK_AUTO_SCALE, &factor);
}

template <class T>
bool Dct(const std::string& name, void (*library)(const T*, T*, int, int), int n,
         int flags = VEK_FORWARD) {
  return Row::Add(name + "/" + std::to_string(n), [=](Row& row) {
    std::vector<T> x = Noise<T>(n, 1, 300), y(n);
    std::vector<double> cosines(4 * n), sums(n);
    for (int i = 0; i < 4 * n; ++i) cosines[i] = std::cos(i * std::numbers::pi / (2 * n));
    row.Time([&] { library(x.data(), y.data(), n, flags); },
             [&] {
               for (int k = 0; k < n; ++k) {
                 double sum = 0;
                 for (int j = 0; j < n; ++j) sum += x[j] * cosines[(2 * j + 1) * k % (4 * n)];
                 sums[k] = sum;
               }
             });
  });
}

[[maybe_unused]] const bool kRows[] = {
    Dft<SCplx>("vekcDft", vekcDft, 100),
    Dft<SCplx>("vekcDft", vekcDft, 1000),
    Dft<DCplx>("vekzDft", vekzDft, 100),
    Dft<DCplx>("vekzDft", vekzDft, 1000),
    Dft<WCplx>("vekvDft", AutoScaledDft, 100),
    Dct("veksDct", veksDct, 8),
    Dct("veksDct", veksDct, 100),
    Dct("veksDct inverse", veksDct, 100, VEK_INVERSE),
    Dct("veksDct", veksDct, 1024),
    Dct("veksDct inverse", veksDct, 1024, VEK_INVERSE),
    Dct("vekdDct", vekdDct, 1024),
    Dct("vekwDct", vekwDct, 8),
    Dct("vekwDct", vekwDct, 128),
};

}  // namespace
}  // namespace vek::bench
