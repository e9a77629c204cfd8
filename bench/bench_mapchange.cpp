// The frame of a chapter change that rebuilds the map behind the clouds,
// chapter 1 to chapter 2 of the content script's chapters, on a 1920x1080
// offscreen surface, the new map then drawn once: ours runs the scene's
// frame with the change due (the old chapter torn down, the new one read
// and set up), the other does what one would without the map's loader: the
// TMX reader's parse, one plain sprite per cell with its tileset's picture,
// the sprites drawn. Both start with the pictures let go, as the change
// leaves them, and wait for the GPU (glFinish) before a frame counts.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/StringUtils.h"
#include "bench/BenchApp.h"
#include "bench/BenchDisplay.h"
#include "bench/BenchRatio.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/tmx/TmxMap.h"
#include "game/map/clouds/TClouds.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/shell/contract/ShellServices.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// The chapters, the chests' art and the shipped tables the map reads, with
// a texture table for the two chapters' slices and the map's atlases.
const std::string& artFolder() {
  static const std::string folder = [] {
    const std::string f = ContentScriptFolder(HALVEX_SOURCE_DIR, "make_map_chapters.py");
    const std::string scripts = std::string(HALVEX_SOURCE_DIR) + "/content/scripts/";
    const std::string chests = "/usr/bin/python3 " + scripts + "make_chest_art.py --out " + f;
    if (std::system(chests.c_str()) != 0) std::fprintf(stderr, "bench: make_chest_art.py failed\n");
    const std::string props = std::string(HALVEX_SOURCE_DIR) + "/content/assets/properties/";
    std::filesystem::create_directories(f + "/properties");
    for (const char* name : {"map_new.xml", "buildings.xml", "panels_settings.xml", "sound.xml"})
      std::filesystem::copy_file(props + name, f + "/properties/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    std::ofstream res(f + "/properties/res.xml");
    res << "<root><group name='map'>"
           "<res name='map' image='atlases/map.xml' atlas='1'/>"
           "<res name='chest' image='atlases/chest.xml' atlas='1'/></group>";
    for (int c = 1; c <= 2; ++c) {
      res << "<group name='chapter" << c << "'>";
      for (int i = 1; i <= 3; ++i)
        res << "<res name='map" << i << "' image='images/map/chapters/" << c << "/map" << i
            << "' background='1'/>";
      res << "</group>";
    }
    res << "</root>";
    return f;
  }();
  return folder;
}

struct App : BenchApp {
  explicit App(MDisplay* display) : BenchApp(display, kWidth, kHeight) {}
};

void DrawAndWait(Kivo::Graphics& g, const std::shared_ptr<TSprite>& root) {
  glClear(GL_COLOR_BUFFER_BIT);
  root->Draw(&g, Kivo::TDrawSpec(Kivo::KivoVector2(0, 0), 1, 1), -1);
  Kivo::Graphics::Finalize();
  glFinish();
}

template <class Body>
void OnSurface(benchmark::State& state, Body body) {
  BenchDisplay screen(kWidth, kHeight, "bench map change", artFolder());
  if (!screen.display) {
    state.SkipWithError("no GL surface");
    return;
  }
  {
    App app(screen.display);
    Kivo::Graphics g(nullptr);
    body(state, app, g);
  }
  TResourceManager::Shutdown();
}

void BM_ChapterChange_Halvex(benchmark::State& state) {
  OnSurface(state, [](benchmark::State& st, App&, Kivo::Graphics& g) {
    Kivo::DataManager::getInstance()->loadMap();
    Kivo::Settings::ExtractInterfaceSettings_all();
    Kivo::Scene scene;
    // Without clouds the change is due at the next frame.
    scene.mClouds.reset();
    auto change = [&](int chapter) {
      scene.ChangeChapter(chapter);
      scene.UpdateF(1 / 60.0f);
    };
    auto finish = [&] {
      while (scene.mChapterChange != 0) scene.UpdateF(1 / 60.0f);
    };
    change(1);
    finish();
    if (scene.mMapHeight == 0) {
      st.SkipWithError("no chapter map");
      return;
    }
    for (auto _ : st) {
      change(2);
      DrawAndWait(g, scene.mMapRoot);
      st.PauseTiming();
      finish();
      change(1);
      finish();
      st.ResumeTiming();
    }
    size_t cells = 0;
    for (const auto& root : scene.GetLoader()->GetMapSprite()->GetAllChildren())
      for (const auto& layer : root->GetAllChildren()) cells += layer->GetChildCount();
    st.counters["cells"] = double(cells);
    st.counters["points"] =
        double(scene.GetPathManager() ? scene.GetPathManager()->GetPoints().size() : 0);
    Kivo::DataManager::getInstance()->unloadMap();
  });
}

void BM_ChapterChange_PlainSprites(benchmark::State& state) {
  OnSurface(state, [](benchmark::State& st, App& app, Kivo::Graphics& g) {
    const std::string folder = "images/map/chapters/2/";
    size_t cells = 0;
    for (auto _ : st) {
      Kivo::Buffer buffer;
      if (!Kivo::Buffer::ReadBufferFromFile(Kivo::StringToKivoString(folder + "map.tmx"), buffer)) {
        st.SkipWithError("no chapter map");
        return;
      }
      Tmx::Map map;
      map.ParseText(std::string(reinterpret_cast<const char*>(buffer.GetDataPtr()), buffer.GetDataLen()));
      std::shared_ptr<TSprite> root = TSprite::Create(0);
      cells = 0;
      for (const Tmx::Layer* layer : map.layers) {
        if (!layer->visible) continue;
        for (int y = 0; y < layer->height; ++y) {
          for (int x = 0; x < layer->width; ++x) {
            const Tmx::MapTile cell = layer->GetTile(x, y);
            if (cell.tilesetId < 0) continue;  // an empty cell
            const Tmx::Tileset* set = map.GetTileset(cell.tilesetId);
            auto picture = app.GetImageManager()->GetSharedImage(folder + set->name, "");
            std::shared_ptr<TSprite> sprite = TSprite::Create(0, picture);
            // The slices are drawn at half size, scaled up to their cell.
            const float scale = sprite->GetTextureWidth() > 0
                                    ? float(set->tileWidth) / float(sprite->GetTextureWidth())
                                    : 1.0f;
            sprite->spec.transform.m00 = sprite->spec.transform.m11 = scale;
            sprite->spec.transform.m20 = float(x * map.tileWidth);
            sprite->spec.transform.m21 = float((y + 1) * map.tileHeight - set->tileHeight);
            root->AddChild(sprite);
            ++cells;
          }
        }
      }
      DrawAndWait(g, root);
      st.PauseTiming();
      root.reset();
      app.GetImageManager()->CleanSharedImages(false);
      st.ResumeTiming();
    }
    st.counters["cells"] = double(cells);
  });
}

}  // namespace

BENCHMARK(BM_ChapterChange_Halvex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChapterChange_PlainSprites)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
