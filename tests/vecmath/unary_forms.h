// The two forms of a one-operand function, run side by side.
#pragma once

#include <bit>

#include "support/harness.h"

namespace vek::test {

template <class T, class... More>
struct UnaryForms {
  // The results, on guarded arrays. The forms must agree bit for bit, in place too.
  std::vector<T> operator()(const std::vector<T>& values, More... more,
                            Placement placement = {}) const {
    const int n = static_cast<int>(values.size());
    const Guarded<T> src(values, placement), vec(values, placement), dst(n, placement.Other());
    form1(vec, n, more...);
    form2(src, dst, n, more...);
    EXPECT_TRUE(Same(src, values));
    EXPECT_TRUE(Same(vec, dst.Values()));
    return dst.Values();
  }

  // The common checks, in their order. `name` lacks the digit of the form.
  void CheckRefusals(const char* file, const std::string& name,
                     const char* nullVec = "vec==0") const {
    ReportRecorder reports(file);
    const Guarded<T> array(1);
    const std::string one = name + "1", two = name + "2";
    form1(nullptr, 0, More{}...);
    form1(nullptr, 1, More{}...);
    form2(nullptr, nullptr, -1, More{}...);
    form2(nullptr, nullptr, 1, More{}...);
    form2(array, nullptr, 1, More{}...);
    constexpr VekStatus kBad = VEK_STATUS_BAD_ARGUMENT;
    reports.Expect({{kBad, one.c_str(), "len<=0"},
                    {kBad, one.c_str(), nullVec},
                    {kBad, two.c_str(), "len<=0"},
                    {kBad, two.c_str(), "src==0"},
                    {kBad, two.c_str(), "dst==0"}});
  }

  void (*form1)(T*, int, More...);
  void (*form2)(const T*, T*, int, More...);
};

template <class T, class... More>
UnaryForms(void (*)(T*, int, More...), void (*)(const T*, T*, int, More...))
    -> UnaryForms<T, More...>;

// op of every element.
template <class T, class Op>
auto Each(const std::vector<T>& values, Op op) {
  std::vector<decltype(op(values[0]))> results;
  for (const T& x : values) results.push_back(op(x));
  return results;
}

// Noise whose elements have any size from 2^lowest to 2^highest.
template <class T>
std::vector<T> WideNoise(int n, int lowest, int highest) {
  std::vector<T> values = Noise<T>(n);
  for (int i = 0; i < n; ++i) {
    values[i] =
        FromExact<T>(ToExact(values[i]) * std::ldexp(1, lowest + i * 101 % (highest - lowest + 1)));
  }
  return values;
}

}  // namespace vek::test
