// The map tutorials' darkening with clear discs: the text window's midpoint
// runs (one filled span a row, clipped once) against a per-pixel distance
// test over each disc's bounding square, on a 2048 x 1536 layer with four
// discs of the tablet radius, one of them cut by the right edge.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchRatio.h"
#include "game/match3/ui/TutorialTextWindow.h"

namespace {

constexpr int kW = 2048, kH = 1536, kRadius = 160;
constexpr uint32_t kDark = 180u << 24;

const std::vector<Kivo::KivoVector2>& Centres() {
  static const std::vector<Kivo::KivoVector2> centres = {
      {400, 300}, {1024, 768}, {2000, 1200}, {700, 1400}};
  return centres;
}

void PerPixel(uint32_t* px, int w, int h, const std::vector<Kivo::KivoVector2>& centres, int r) {
  for (const Kivo::KivoVector2& c : centres) {
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    if (cy >= h) continue;
    for (int y = cy - r; y <= cy + r; ++y) {
      if (y < 0 || y >= h) continue;
      for (int x = cx - r; x <= cx + r; ++x) {
        if (x < 0 || x >= w) continue;
        const int dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy <= r * r) px[static_cast<long>(y) * w + x] = 0;
      }
    }
  }
}

long Cleared(const std::vector<uint32_t>& px) {
  long n = 0;
  for (uint32_t p : px) n += p == 0;
  return n;
}

void BM_FadeCircles_Halvex(benchmark::State& state) {
  std::vector<uint32_t> px(static_cast<size_t>(kW) * kH, kDark), plain(px);
  Kivo::TTutorialTextWindow::ClearCircles(px.data(), kW, kH, Centres(), kRadius);
  PerPixel(plain.data(), kW, kH, Centres(), kRadius);
  // The two discs differ only along their rims.
  const long a = Cleared(px), b = Cleared(plain);
  if (std::labs(a - b) * 50 > b) {
    std::fprintf(stderr, "bench_tutorial: %ld pixels cleared against %ld\n", a, b);
    std::exit(1);
  }
  for (auto _ : state) {
    Kivo::TTutorialTextWindow::ClearCircles(px.data(), kW, kH, Centres(), kRadius);
    benchmark::DoNotOptimize(px.data());
  }
}

void BM_FadeCircles_PerPixelDistance(benchmark::State& state) {
  std::vector<uint32_t> px(static_cast<size_t>(kW) * kH, kDark);
  for (auto _ : state) {
    PerPixel(px.data(), kW, kH, Centres(), kRadius);
    benchmark::DoNotOptimize(px.data());
  }
}

}  // namespace

BENCHMARK(BM_FadeCircles_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FadeCircles_PerPixelDistance)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
