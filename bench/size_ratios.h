// A main for benchmarks that run at several project sizes (their argument
// is the number of tables): besides the usual table it prints, for every
// benchmark, the ratio of its median at each size to its median at the
// size before, beside the ratio of the sizes. A cost that grows faster than
// the project shows at a glance (4x the tables giving far more than 4x the
// time).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace benchsize {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.aggregate_name != "median") continue;
      const long size = std::atol(r.run_name.args.c_str());
      if (size > 0) medians_[r.run_name.function_name][size] = r.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nGrowth of the medians with the number of tables:\n");
    for (const auto& [name, bySize] : medians_) {
      const std::pair<const long, double>* before = nullptr;
      for (const auto& entry : bySize) {
        if (before != nullptr && before->second > 0) {
          std::printf("  %-28s %5ld -> %5ld tables (x%.1f): time x%.2f\n", name.c_str(), before->first, entry.first,
                      double(entry.first) / double(before->first), entry.second / before->second);
        }
        before = &entry;
      }
    }
  }

 private:
  std::map<std::string, std::map<long, double>> medians_;
};

// `cleanup` runs after the benchmarks, before the program's static objects
// (which the project's text conversions need) go away.
inline int Main(int argc, char** argv, void (*cleanup)() = nullptr) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (cleanup) cleanup();
  return 0;
}

}  // namespace benchsize

#define ORV_BENCHMARK_MAIN_WITH_RATIOS(cleanup) \
  int main(int argc, char** argv) { return benchsize::Main(argc, argv, cleanup); }
