/*
 * Registers each row as two benchmarks, the library call and then the plain loop, and prints both
 * times on one line. Row::Add is called while constants are initialised, so the rows exist before
 * main runs them. Table holds one run until its partner follows, so the library run must come
 * directly before the plain one.
 */
#include <cstdio>
#include <vector>

#include "row.h"

namespace vek::bench {
namespace {

constexpr char kPlainSuffix[] = " (plain)";

// Prints each pair of runs as one line.
class Table : public benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override {
    std::printf("%-36s %14s %14s %9s\n", "function", "vek, ns", "plain loop, ns", "speed-up");
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    const std::string name = runs[0].run_name.function_name;
    const double time = runs[0].GetAdjustedCPUTime();
    // A plain run without its library run just before it prints nothing. Times of 100 and 400 ns
    // give a speed-up of 4.00.
    if (name == name_ + kPlainSuffix) {
      std::printf("%-36s %14.1f %14.1f %9.2f\n", name_.c_str(), time_, time, time / time_);
    }
    name_ = name;
    time_ = time;
  }

  std::string name_;
  double time_ = 0;
};

}  // namespace

bool Row::Add(const std::string& name, const Setup& setup) {
  for (const bool plain : {false, true}) {
    // Captures setup by value, because the caller's object may be gone when the benchmark runs.
    const auto run = [=](benchmark::State& state) {
      Row row(state, plain);
      setup(row);
    };
    benchmark::RegisterBenchmark((plain ? name + kPlainSuffix : name).c_str(), run)->MinTime(0.1);
  }
  return true;
}

}  // namespace vek::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vek::bench::Table table;
  benchmark::RunSpecifiedBenchmarks(&table);
}
