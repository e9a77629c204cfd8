// The level's worst effects frame on a 1280x720 offscreen surface: the
// ultraball's lightning to a column, a colour bomb's bolts to eleven
// pieces and two cross blasts (about 750 batch sprites of the two effect
// atlases), updated and drawn by the effects manager. Ours flushes the two
// atlases once each; the other draws the same sprites one draw call each
// through the same drawing context, as one would without atlas batches.
// Both wait for the GPU (glFinish) before a frame counts. The atlases are
// the content script's, made into a temporary folder.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <fstream>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "bench/BenchApp.h"
#include "bench/BenchDisplay.h"
#include "bench/BenchRatio.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/ui/FxManager.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

const std::string& artFolder() {
  static const std::string folder = [] {
    std::string f = ContentScriptFolder(HALVEX_SOURCE_DIR, "make_level_fx.py");
    std::filesystem::create_directories(f + "/properties");
    std::ofstream(f + "/properties/res.xml")
        << "<root><group name='fx'>"
           "<res name='fxatlas' image='images/match3/atlases/fxatlas.xml' atlas='1'/>"
           "<res name='stars_atlas' image='images/match3/atlases/stars_atlas.xml' atlas='1'/>"
           "</group></root>";
    return f;
  }();
  return folder;
}

struct App : BenchApp {
  explicit App(MDisplay* display) : BenchApp(display, kWidth, kHeight) {}
};

size_t Sprites(const std::shared_ptr<TAtlasTexture>& atlas) {
  size_t n = 0;
  for (const TBatchSprite* s : atlas->GetSprites()) n += s->part ? 1 : 0;
  return n;
}

// The worst frame's effects, placed by a first update, then drawn once per
// iteration (held still: the updates take no time).
template <class Flush>
void WorstFrame(benchmark::State& state, Flush flush) {
  BenchDisplay screen(kWidth, kHeight, "bench effects", artFolder());
  if (!screen.display) {
    state.SkipWithError("no GL surface");
    return;
  }
  App app(screen.display);
  TResourceManager::GetInstance()->LoadXml("fx", false);
  {
    TFxManager manager;
    manager.SetCellSize({64, 64});
    if (!manager.mAtlas || !manager.mStarsAtlas) {
      state.SkipWithError("no effect atlases");
      return;
    }
    std::vector<Kivo::KivoVector2> column, pieces;
    for (int y = 0; y < 9; ++y) column.emplace_back(640, 60 + 64 * y);
    for (int i = 0; i < 11; ++i) pieces.emplace_back(340 + 64 * (i % 6), 100 + 300 * (i / 6));
    manager.CreateMulticastFx(Kivo::KivoVector2(600, 360), column, Kivo::Tint(), true);
    manager.CreateMulticastFx(Kivo::KivoVector2(400, 300), pieces, Kivo::Tint(), false);
    for (float x : {400.0f, 800.0f})
      manager.CreateLineFx(Kivo::KivoVector2(x, 300), FX_CROSS, {}, {Kivo::Tint()});
    manager.Update(0.3f);
    Kivo::Graphics g(nullptr);
    auto once = [&] {
      glClear(GL_COLOR_BUFFER_BIT);
      manager.Update(0);
      flush(g, manager);
      Kivo::Graphics::Finalize();
      glFinish();
    };
    once();
    for (auto _ : state) once();
    state.counters["sprites"] = double(Sprites(manager.mAtlas) + Sprites(manager.mStarsAtlas));
  }
  TResourceManager::Shutdown();
}

void BM_EffectsWorstFrame_Halvex(benchmark::State& state) {
  WorstFrame(state, [](Kivo::Graphics& g, TFxManager& manager) { manager.Draw(&g); });
}

void BM_EffectsWorstFrame_DrawPerSprite(benchmark::State& state) {
  WorstFrame(state, [](Kivo::Graphics& g, TFxManager& manager) {
    for (TFx* fx : manager.Effects()) fx->Draw(&g);
    std::vector<Kivo::KivoAtlasPart*> one(1);
    for (const auto* atlas : {&manager.mAtlas, &manager.mStarsAtlas}) {
      g.SetDrawMode((*atlas)->drawMode);
      for (TBatchSprite* s : (*atlas)->GetSprites()) {
        Kivo::KivoAtlasPart* part = s->part;
        if (!part) continue;
        part->drawn = false;
        part->visible = s->visible;
        part->width = s->width;
        part->height = s->height;
        part->spec = s->drawSpec;
        one[0] = part;
        g.DrawAtlas((*atlas)->atlas, &one);
      }
      g.SetDrawMode(0);
    }
  });
}

}  // namespace

BENCHMARK(BM_EffectsWorstFrame_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsWorstFrame_DrawPerSprite)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
