// The run of the Google Benchmark programs: the library's console report, and the time of an
// iteration of every run kept by name for the ratios a program prints after it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The console report, keeping the time of an iteration of every run by name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
  }
  std::map<std::string, double> seconds;
};

// Runs the benchmarks the options select with the console report; returns the seconds of an
// iteration by run name. --help: the usage line, then the library's own options; exit 0.
inline std::map<std::string, double> runReported(int& argc, char** argv, const char* usage) {
  static const char* usageLine = nullptr;
  usageLine = usage;
  benchmark::Initialize(&argc, argv, [] {
    std::printf("%s\n", usageLine);
    benchmark::PrintDefaultHelp();
  });
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return std::move(reporter.seconds);
}

}  // namespace bench
