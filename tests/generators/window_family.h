// The window functions of one element type as a table, and the windows' definitions.
#pragma once

#include <numbers>
#include <string>

#include "support/harness.h"

namespace vek::test {

// Runs the window functions of one element type through a table of function pointers, so that the
// same checks serve several types. TaperValue gives the expected weight from the formula in double
// precision. Apply runs one window on guarded buffers, in place or copying, and returns the
// result. CheckDerivedAlphas compares the Blackman forms without a parameter with the general one.
// CheckRefusals provokes argument errors and compares the reported function, message, line and
// file.
enum class Taper { kBartlett, kHann, kHamming, kBlackman, kKaiser };

// The weight of element k of n, where n must be at least 2 because n - 1 is a divisor. For n = 5
// and k = 1 the Bartlett weight is 1 - |0.5 - 1| = 0.5.
inline double TaperValue(Taper taper, int k, int n, double parameter) {
  const double x = 2 * std::numbers::pi * k / (n - 1);
  const auto besselI0 = [](double z) {
    double sum = 1, term = 1;
    // Each term is the previous one times z * z / (4 * j * j). None is negative, so nothing
    // cancels, and the loop ends once a term is too small to change the sum.
    for (int j = 1; term > 1e-17 * sum; ++j) sum += term *= z * z / (4.0 * j * j);
    return sum;
  };
  switch (taper) {
    case Taper::kBartlett:
      return 1 - std::abs(2.0 * k / (n - 1) - 1);
    case Taper::kHann:
      return 0.5 - 0.5 * std::cos(x);
    case Taper::kHamming:
      return 0.54 - 0.46 * std::cos(x);
    case Taper::kBlackman:
      return (parameter + 1) / 2 - 0.5 * std::cos(x) - parameter / 2 * std::cos(2 * x);
    default:
      // The middle gets 1 and the ends 1 / I0(parameter * (n - 1) / 2). The parameter's sign has
      // no effect, since the series only uses z * z.
      return besselI0(parameter * std::sqrt(k * (n - 1.0 - k))) / besselI0(parameter * (n - 1) / 2);
  }
}

template <class T>
struct WindowFamily {
  using Parameter = std::conditional_t<std::same_as<Scalar<T>, double>, double, float>;

  template <class... Parameters>
  struct Forms {
    void (*inPlace)(T*, int, Parameters...);
    void (*copying)(const T*, T*, int, Parameters...);
    // The lines that the first argument check of each form reports. CheckRefusals finds the later
    // checks at fixed offsets from them.
    int inPlaceLine = 0, copyingLine = 0;

    // Works in place if src is null.
    void operator()(const T* src, T* dst, int n, Parameters... parameters) const {
      src ? copying(src, dst, n, parameters...) : inPlace(dst, n, parameters...);
    }
  };

  char letter;
  Forms<> bartlett, hann, hamming;
  Forms<Parameter> blackman;
  Forms<> standard, optimal;
  Forms<Parameter> kaiser;

  // A null src selects the in-place function, which then overwrites source. The copying function
  // must leave source equal to input.
  std::vector<T> Apply(Taper taper, bool inPlace, const std::vector<T>& input, double parameter = 0,
                       Placement placement = {}) const {
    const int n = static_cast<int>(input.size());
    const Guarded<T> source(input, placement), output(n, placement.Other());
    const T* src = inPlace ? nullptr : source.data();
    T* dst = inPlace ? source.data() : output.data();
    if (taper == Taper::kBartlett) bartlett(src, dst, n);
    if (taper == Taper::kHann) hann(src, dst, n);
    if (taper == Taper::kHamming) hamming(src, dst, n);
    if (taper == Taper::kBlackman) blackman(src, dst, n, static_cast<Parameter>(parameter));
    if (taper == Taper::kKaiser) kaiser(src, dst, n, static_cast<Parameter>(parameter));
    EXPECT_TRUE(inPlace || Same(source, input));
    return {dst, dst + n};
  }

  void CheckDerivedAlphas() const {
    for (const int n : {3, 4, 6, 33, 600}) {
      // With -h * h the weights next to the ends become zero: n = 4 gives h = 1 and alpha = -1.
      // For n = 3 the cosine would be zero, so h is set directly.
      const double h = n == 3 ? 0.5 : 0.5 / std::cos(std::numbers::pi / (n - 1));
      const std::vector input = Noise<T>(n);
      for (const bool inPlace : {true, false}) {
        for (const auto& [forms, alpha] : {std::pair{standard, -0.16}, {optimal, -h * h}}) {
          std::vector output = input;
          // The copying form gets the same array as source and destination here, so it must also
          // cope with full overlap.
          forms(inPlace ? nullptr : output.data(), output.data(), n);
          EXPECT_TRUE(Same(output, Apply(Taper::kBlackman, inPlace, input, alpha))) << letter << n;
        }
      }
    }
  }

  void CheckRefusals(const char* inPlaceFile, const char* copyingFile, int kaiserLimit) const {
    ReportRecorder reports;
    const Guarded<T> src(5), dst(5);
    const auto expect = [&](const char* name, bool inPlace, const char* message, int line) {
      const std::string function =
          std::string("vek") + letter + "Win" + name + (inPlace ? "" : "2");
      reports.Expect({{VEK_STATUS_BAD_ARGUMENT, function.c_str(), message, line,
                       inPlace ? inPlaceFile : copyingFile}});
    };
    // Takes the lines apart from the functions because the two fixed-alpha forms report under the
    // name and lines of the general Blackman form.
    const auto check = [&](const char* name, auto forms, auto lines, auto... parameter) {
      forms.inPlace(nullptr, 0, parameter...);
      expect(name, true, "Null pointer to buffer", lines.inPlaceLine);
      forms.inPlace(dst, 2, parameter...);
      expect(name, true, "Bad number of items", lines.inPlaceLine + 2);
      forms.copying(nullptr, nullptr, 0, parameter...);
      expect(name, false, "Null pointer to buffer", lines.copyingLine);
      forms.copying(src, nullptr, 1, parameter...);
      expect(name, false, "Null pointer to buffer", lines.copyingLine + 2);
      forms.copying(src, dst, INT32_MIN, parameter...);
      expect(name, false, "Bad number of items", lines.copyingLine + 4);
    };
    check("Bartlett", bartlett, bartlett);
    check("Hann", hann, hann);
    check("Hamming", hamming, hamming);
    check("Blackman", blackman, blackman, Parameter{0});
    check("Blackman", standard, blackman);
    check("Blackman", optimal, blackman);
    check("Kaiser", kaiser, kaiser, kInfinity<Parameter>);

    // Five elements make the Bessel argument 2 * beta, so a limit of 38 allows beta up to 19. The
    // next larger value is refused.
    const Parameter largest = static_cast<Parameter>(kaiserLimit) / 2;
    for (const Parameter beta : {std::nextafter(largest, 2 * largest), -kInfinity<Parameter>}) {
      kaiser.inPlace(dst, 5, beta);
      expect("Kaiser", true, "Huge window parameter", kaiser.inPlaceLine + 4);
      kaiser.copying(src, dst, 5, beta);
      expect("Kaiser", false, "Huge window parameter", kaiser.copyingLine + 6);
    }
    kaiser.inPlace(dst, 5, kNan<Parameter>);
    expect("Kaiser", true, "Huge window parameter", kaiser.inPlaceLine + 4);
    EXPECT_TRUE(dst.Untouched());
    kaiser.copying(src, dst, 5, largest);
    EXPECT_FALSE(dst.Untouched());
  }
};

}  // namespace vek::test
