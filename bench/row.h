// A row of the benchmark: one function of the library beside a plain loop that does its work.
#pragma once

#include <benchmark/benchmark.h>
#include <vek.h>

#include <functional>
#include <string>

#include "support/noise.h"

namespace vek::bench {

using test::Noise;

class Row {
 public:
  // Prepares the data and calls row.Time(library call, plain loop).
  using Setup = std::function<void(Row& row)>;

  // Adds the row to the benchmark. Meant to initialise a constant.
  static bool Add(const std::string& name, const Setup& setup);

  template <class Library, class Plain>
  void Time(Library library, Plain plain) {
    plain_ ? Repeat(plain) : Repeat(library);
  }

 private:
  Row(benchmark::State& state, bool plain) : state_(state), plain_(plain) {}

  template <class Work>
  void Repeat(Work work) {
    benchmark::DoNotOptimize(&work);  // Whatever the work refers to may be read or changed.
    for ([[maybe_unused]] auto iteration : state_) {
      work();
      benchmark::ClobberMemory();
    }
  }

  benchmark::State& state_;
  bool plain_;
};

}  // namespace vek::bench
