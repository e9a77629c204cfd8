// Merging a backend progress record of 1000 levels (server form) into a
// local one of 1000 levels, half of them shared, beside a plain std::map
// union of the two parsed level maps that keeps the best score and the
// most stars per level. Prints the time ratio ours / plain map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <json/json.h>

#include "bench/BenchRatio.h"
#include "game/profile/ProgressMerge.h"

namespace {

constexpr int kLevels = 1000;

struct Records {
  Json::Value server;
  Json::Value local;
};

// Server levels 1-1000, local levels 501-1500: 500 shared, with the better
// score on either side by turns.
const Records& records() {
  static const Records made = [] {
    Records r;
    Json::Value& p = r.server["Progress"]["p"];
    p = Json::Value(Json::arrayValue);
    for (int l = 1; l <= kLevels; ++l) {
      Json::Value e(Json::arrayValue);
      e.append(l);
      e.append(l % 2 ? 5000 : 3000);
      e.append(2);
      p.append(e);
    }
    Json::Value& levels = r.local["Progress"];
    for (int l = kLevels / 2 + 1; l <= kLevels / 2 + kLevels; ++l) {
      Json::Value e(Json::arrayValue);
      e.append(l);
      e.append(l % 3 ? 1 : 3);
      e.append(l % 2 ? 4000 : 4500);
      e.append(true);
      levels["l" + std::to_string(l)] = e;
    }
    return r;
  }();
  return made;
}

void BM_MergeLevels1000_Halvex(benchmark::State& state) {
  const Records& r = records();
  for (auto _ : state) {
    Json::Value merged = GamePlay::CheckChangesInProfileData(r.server, r.local, true);
    benchmark::DoNotOptimize(merged);
  }
}

void BM_MergeLevels1000_StdMap(benchmark::State& state) {
  const Records& r = records();
  for (auto _ : state) {
    // Copies, as the merge gets them.
    const Json::Value server = r.server, local = r.local;
    std::map<int, std::pair<int, int>> best;  // level -> stars, score
    for (const Json::Value& e : server["Progress"]["p"])
      best[e[0].asInt()] = {e[2].asInt(), e[1].asInt()};
    const Json::Value& levels = local["Progress"];
    for (auto it = levels.begin(); it != levels.end(); ++it) {
      const Json::Value& e = *it;
      auto& b = best[e[0].asInt()];
      b.first = std::max(b.first, e[1].asInt());
      b.second = std::max(b.second, e[2].asInt());
    }
    Json::Value result = local;
    Json::Value& out = result["Progress"];
    out = Json::Value(Json::objectValue);
    for (const auto& kv : best) {
      Json::Value e(Json::arrayValue);
      e.append(kv.first);
      e.append(kv.second.first);
      e.append(kv.second.second);
      e.append(true);
      out["l" + std::to_string(kv.first)] = e;
    }
    benchmark::DoNotOptimize(result);
  }
}

}  // namespace

BENCHMARK(BM_MergeLevels1000_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeLevels1000_StdMap)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
