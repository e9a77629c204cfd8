// One map frame of carriages on chapter 1 of the content script's chapters,
// on a 1920x1080 offscreen surface: the player's carriage and eleven
// friends' (groups of one, two, three and five), ours through the carriage
// manager's update and draw while the groups spread and close, the other
// the same pictures as plain sprite trees (body and two wheels) moved by
// hand and drawn through the sprite tree. Both wait for the GPU (glFinish)
// before a frame counts.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "bench/BenchApp.h"
#include "bench/BenchDisplay.h"
#include "bench/BenchRatio.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TPathManager.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
std::map<std::string, Kivo::FBFriend*> gFriends;

const std::string& artFolder() {
  static const std::string folder = ContentScriptsFolder(
      HALVEX_SOURCE_DIR, "make_map_chapters.py", {"make_carriage_art.py", "make_loading_art.py"},
      {"map_new.xml", "buildings.xml", "panels_settings.xml", "sound.xml"});
  return folder;
}

struct App : BenchApp {
  explicit App(MDisplay* display) : BenchApp(display, kWidth, kHeight) {}
};

// Friends on levels 1 (one), 2 (two), 4 (three) and 5 (five).
std::vector<std::unique_ptr<Kivo::FBFriend>> MakeFriends() {
  std::vector<std::unique_ptr<Kivo::FBFriend>> out;
  int n = 0;
  for (const auto& [level, count] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {4, 3}, {5, 5}}) {
    for (int i = 0; i < count; ++i) {
      auto f = std::make_unique<Kivo::FBFriend>();
      f->facebookId = "friend" + std::to_string(n++);
      f->levelReached = level;
      f->carriageLevel = n % 4;
      f->avatar.downloaded = true;
      gFriends[f->facebookId] = f.get();
      out.push_back(std::move(f));
    }
  }
  return out;
}

template <class Body>
void OnMap(benchmark::State& state, Body body) {
  BenchDisplay screen(kWidth, kHeight, "bench carriages", artFolder());
  if (!screen.display) {
    state.SkipWithError("no GL surface");
    return;
  }
  {
    App app(screen.display);
    Kivo::DataManager::getInstance()->loadMap();
    Kivo::Settings::ExtractInterfaceSettings_all();
    GamePlay::PlayerProfile player;
    GamePlay::TProfile::SetProfile(&player);
    for (int level = 1; level < 3; ++level) player.SaveLevel(level, 3, 1000);
    player.SetLoginStatus(true);
    TMXLoader loader;
    loader.Init("images/map/chapters/1/map.tmx", TSprite::Create(0), 2, "images/map/chapters/1/",
                TSprite::Create(0));
    TPathManager path;
    Kivo::KivoVector2 offsets[3];
    path.Init(TAtlasTexture::Create("atlases/map.xml", false), 3, 1, &loader, offsets);
    auto friends = MakeFriends();
    Kivo::Graphics g(nullptr);
    body(state, path, g);
    gFriends.clear();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::DataManager::getInstance()->unloadMap();
  }
  TResourceManager::Shutdown();
}

void Finish() {
  Kivo::Graphics::Finalize();
  glFinish();
}

void BM_CarriageFrame_Halvex(benchmark::State& state) {
  OnMap(state, [](benchmark::State& st, TPathManager& path, Kivo::Graphics& g) {
    float x = 0, y = -1080, scale = 1;
    Kivo::TCarriageManager manager(&x, &y, &scale);
    manager.SetPathManager(&path);
    int frame = 0;
    for (auto _ : st) {
      // Every second a group spreads or closes again.
      if (frame % 60 == 0) {
        const auto& list = manager.GetFriends().at(frame % 120 == 0 ? 5 : 4);
        const Kivo::KivoVector2 p = list.back()->GetPosition();
        manager.MouseDown(static_cast<int>(p.x + x), static_cast<int>(p.y + y));
        manager.MouseUp(static_cast<int>(p.x + x), static_cast<int>(p.y + y));
      }
      manager.Update(1 / 60.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      manager.Draw(&g);
      Finish();
      ++frame;
    }
    size_t carriages = 1;
    for (const auto& entry : manager.GetFriends()) carriages += entry.second.size();
    st.counters["carriages"] = double(carriages);
  });
}

void BM_CarriageFrame_PlainSprites(benchmark::State& state) {
  OnMap(state, [](benchmark::State& st, TPathManager& path, Kivo::Graphics& g) {
    std::vector<std::shared_ptr<TSprite>> trees;
    std::vector<Kivo::KivoVector2> at;
    for (const auto& [id, f] : gFriends) {
      trees.push_back(Kivo::carriages::CarriageTree(false, f->carriageLevel, false, false));
      const Kivo::TRect<int> r = path.GetLevelRect(f->levelReached);
      at.emplace_back(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    }
    trees.push_back(Kivo::carriages::CarriageTree(false, 0, false, false));
    const Kivo::TRect<int> r = path.GetLevelRect(3);
    at.emplace_back(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    const Kivo::TDrawSpec screen;
    float t = 0;
    for (auto _ : st) {
      t += 1 / 60.0f;
      for (size_t i = 0; i < trees.size(); ++i) {
        TSprite& s = *trees[i];
        s.spec.transform.m00 = s.spec.transform.m11 = 0.75f;
        s.spec.transform.m20 = at[i].x + 20 * std::sin(t + i);
        s.spec.transform.m21 = at[i].y - 1080;
        for (const auto& wheel : s.GetAllChildren().back()->GetAllChildren()) wheel->spec.transform.m01 = 0;
      }
      glClear(GL_COLOR_BUFFER_BIT);
      for (const auto& tree : trees) tree->Draw(&g, screen, -1);
      Finish();
    }
    st.counters["carriages"] = double(trees.size());
  });
}

}  // namespace

namespace Kivo {
std::map<std::string, FBFriend*> FriendManager::CheckForCarriages() { return gFriends; }
}  // namespace Kivo

BENCHMARK(BM_CarriageFrame_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarriageFrame_PlainSprites)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
