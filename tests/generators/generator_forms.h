// The value and block forms of one generator, and what the tests ask of all of them.
#pragma once

#include <numbers>
#include <string>

#include "support/harness.h"

namespace vek::test {

inline constexpr double kTwoPi = 2 * std::numbers::pi;

// The messages of a generator's reports, in the order of a block call's checks.
struct GeneratorMessages {
  const char *nullState, *nullSamps, *badLength, *untagged = nullptr;
};

// The lines of a function's first check, and of each further one after it.
struct ReportLines {
  int first, step = 0;
  int operator[](int check) const { return first + check * step; }
};

template <class State, class T>
struct GeneratorForms {
  T (*value)(State*);
  void (*block)(State*, T*, int);

  std::vector<T> Values(State& state, int n) const {
    std::vector<T> values(n);
    for (T& x : values) x = value(&state);
    return values;
  }

  std::vector<T> Block(State& state, int n, Placement placement = {}) const {
    const Guarded<T> samps(n, placement);
    block(&state, samps, n);
    return samps.Values();
  }

  // 3n + 2 elements, from blocks of n with value calls between them.
  std::vector<T> Mixed(State& state, int n, Placement placement) const {
    std::vector<T> all;
    for (int round = 0; round < 3; ++round) {
      if (round > 0) all.push_back(value(&state));
      for (const T& x : Block(state, n, placement)) all.push_back(x);
    }
    return all;
  }

  void CheckRefusals(const char* file, const GeneratorMessages& messages, const char* valueName,
                     ReportLines valueLines, const char* blockName, ReportLines blockLines) const {
    ReportRecorder reports(file);
    const auto expect = [&](const char* name, const char* message, int line) {
      reports.Expect({{VEK_STATUS_BAD_ARGUMENT, name, message, line}});
    };
    State blank = {};
    const Guarded<T> samps(4);
    EXPECT_EQ(value(nullptr), T{});
    expect(valueName, messages.nullState, valueLines[0]);
    block(nullptr, nullptr, 0);
    expect(blockName, messages.nullState, blockLines[0]);
    block(&blank, nullptr, 0);
    expect(blockName, messages.nullSamps, blockLines[1]);
    // Twice the last length wraps around to 4.
    for (const int n : {0, -1, INT32_MIN + 2}) {
      block(&blank, samps, n);
      expect(blockName, messages.badLength, blockLines[2]);
    }
    if (messages.untagged) {
      EXPECT_EQ(value(&blank), T{});
      expect(valueName, messages.untagged, valueLines[1]);
      block(&blank, samps, 4);
      expect(blockName, messages.untagged, blockLines[3]);
    }
    EXPECT_TRUE(samps.Untouched());
  }
};

template <class State, class T>
GeneratorForms(T (*)(State*), void (*)(State*, T*, int)) -> GeneratorForms<State, T>;

// An Out form stores the value form's result, and leaves the record's reports to it.
template <class State>
void CheckOutForm(void (*out)(State*, SCplx*), SCplx (*value)(State*), State& state, State& twin,
                  const Report& nullVal, const Report& nullState) {
  ReportRecorder reports;
  SCplx val = {};
  out(&state, nullptr);
  out(&state, &val);
  EXPECT_EQ(val, value(&twin));
  out(nullptr, &val);
  EXPECT_EQ(val, SCplx{});
  reports.Expect({nullVal, nullState});
}

}  // namespace vek::test
