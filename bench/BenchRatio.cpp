/*
 * Runs the registered benchmarks with the usual console report, then prints how one side's time
 * compares with the other's. RatioReporter gathers times by name as runs are reported and prints
 * the ratios in Finalize, when both sides of a pair are in.
 */
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      // "Fill_Halvex" splits into the pair "Fill" and the side "Halvex"; a name without '_' joins
      // no pair.
      const size_t cut = name.rfind('_');
      if (cut == std::string::npos) continue;
      Pair& pair = pairs_[name.substr(0, cut)];
      const std::string side = name.substr(cut + 1);
      if (side == "Halvex") {
        pair.ours = run.GetAdjustedRealTime();
      } else {
        pair.theirs = run.GetAdjustedRealTime();
        pair.other = side;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& entry : pairs_) {
      const Pair& p = entry.second;
      // A pair with one side missing prints nothing. Times of 2 and 4 give 0.50, so below 1 Halvex
      // is faster.
      if (p.ours > 0 && p.theirs > 0)
        std::printf("ratio %s: Halvex / %s = %.2f\n", entry.first.c_str(), p.other.c_str(),
                    p.ours / p.theirs);
    }
  }

 private:
  struct Pair {
    double ours = 0, theirs = 0;
    std::string other;
  };
  std::map<std::string, Pair> pairs_;
};

}  // namespace

int runBenchmarksWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
