// One map frame on chapter 1 of the content script's chapters, on a
// 1920x1080 offscreen surface: the player's carriage and eleven friends'
// (groups of one, two, three and five), three castles with their prisons
// and fifty castle bots. Ours runs the carriage manager's and the castle
// manager's update and draw while the groups spread and close and the bots
// walk between levels; the other draws the same pictures as plain sprite
// trees only: the carriages (body and two wheels) moved by hand, the
// castles, prisons and bots as their managers left them. Both wait for the
// GPU (glFinish) before a frame counts.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "game/map/castles/TCastleManager.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TPathManager.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// The camera on the chapter's top: at the map's scale the whole chapter
// stands on the screen, so nothing is culled.
constexpr float kCameraY = 0;
std::map<std::string, Kivo::FBFriend*> gFriends;

constexpr int kBots = 50;

// Chapter 1 holds one castle; two more of its pictures stand on the
// script's map, each with its prison and two bad bots.
constexpr const char* kCastles = R"(<castles><group name="1">
  <castle name="castle1" texture1="castle1_1" texture2="castle1_2" stage="2" id="1" center_x="0" center_y="-60">
    <bad_bots><bot name="a" type="drops" id="1" level="9"/><bot name="b" type="drops" id="2" level="10"/></bad_bots>
  </castle>
  <castle name="castle2" texture1="castle1_1" texture2="castle1_2" stage="1" id="2" center_x="0" center_y="-60">
    <bad_bots><bot name="a" type="drops" id="1" level="3"/><bot name="b" type="drops" id="2" level="4"/></bad_bots>
  </castle>
  <castle name="castle3" texture1="castle1_1" texture2="castle1_2" stage="2" id="3" center_x="0" center_y="-60">
    <bad_bots><bot name="a" type="drops" id="1" level="11"/><bot name="b" type="drops" id="2" level="12"/></bad_bots>
  </castle>
</group></castles>)";
constexpr const char* kMoreCastles =
    "  <object id=\"901\" name=\"castle2\" x=\"200\" y=\"1150\" width=\"400\" height=\"360\"/>\n"
    "  <object id=\"902\" name=\"castle2_prison\" x=\"650\" y=\"1300\" width=\"200\" height=\"160\"/>\n"
    "  <object id=\"903\" name=\"castle3\" x=\"1400\" y=\"800\" width=\"400\" height=\"360\"/>\n"
    "  <object id=\"904\" name=\"castle3_prison\" x=\"1500\" y=\"1000\" width=\"200\" height=\"160\"/>\n";

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const std::string& artFolder() {
  static const std::string folder = [] {
    const std::string f = ContentScriptsFolder(
        HALVEX_SOURCE_DIR, "make_map_chapters.py",
        {"make_carriage_art.py", "make_loading_art.py", "make_castle_art.py", "make_map_bot_art.py"},
        {"map_new.xml", "buildings.xml", "panels_settings.xml", "sound.xml"});
    WriteText(f + "/properties/castles.xml", kCastles);
    WriteText(f + "/properties/res.xml",
              R"(<root><group name="map"><res name="map" image="atlases/map.xml" atlas="1"/></group></root>)");
    const std::string map = f + "/images/map/chapters/1/map.tmx";
    std::ifstream in(map, std::ios::binary);
    std::string tmx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string group = "<objectgroup name=\"builds2\">\n";
    const size_t at = tmx.find(group);
    if (at == std::string::npos) std::fprintf(stderr, "bench: the chapter has no castle group\n");
    else WriteText(map, tmx.insert(at + group.size(), kMoreCastles));
    return f;
  }();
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

// The chapter's castles and prisons and the bots walking from the castles
// to levels 1-12, on layers drawn as the map scene draws them, the camera
// as the camera sees them.
struct Castles {
  explicit Castles(TPathManager& path)
      : map(TSprite::Create(0)), bots(TSprite::Create(0)), prisons(TSprite::Create(0)),
        overlay(TSprite::Create(0)) {
    loader.Init("images/map/chapters/1/map.tmx", TSprite::Create(0), 2, "images/map/chapters/1/",
                TSprite::Create(0));
    for (const auto& layer : {map, bots, prisons, overlay}) layer->spec.transform.m21 = kCameraY;
    if (!manager.Init(1, &loader, map, bots, prisons, overlay)) return;
    for (int i = 0; i < kBots; ++i) {
      const int level = 1 + i % 12;
      const Kivo::TRect<int> r = path.GetLevelRect(level);
      const Kivo::KivoVector2 to(r.x + r.width / 2.0f + (i / 12) * 12.0f, r.y + r.height / 2.0f);
      const Kivo::KivoVector2 from = manager.GetPosById(1 + i % 3, true);
      manager.AddBot(level, from, to, i % 2 == 0, true, false,
                     i % 2 == 0 ? TSceneBotsFx::GOOD_MOVE : TSceneBotsFx::BAD_MOVE);
      walks.emplace_back(from, to);
    }
  }
  // Every second a tenth of the bots sets off again, to the other end.
  void Walk(int frame) {
    if (frame % 60 != 0) return;
    const std::vector<TSceneBots::sBot*>& all = manager.GetBotLayer()->bots;
    for (size_t i = (frame / 60) % 10; i < all.size(); i += 10) {
      std::pair<Kivo::KivoVector2, Kivo::KivoVector2>& w = walks[i];
      std::swap(w.first, w.second);
      all[i]->fx->MoveTo(w.second);
    }
  }
  void Draw(Kivo::Graphics* g) {
    const Kivo::TDrawSpec screen;
    map->Draw(g, screen, -1);
    manager.Draw(g);
    prisons->Draw(g, screen, -1);
    overlay->Draw(g, screen, -1);
    bots->Draw(g, screen, -1);
    manager.DrawBotAtlas(g);
  }
  size_t Count() const { return manager.GetCastles().size(); }
  size_t Bots() const { return manager.GetBotLayer()->bots.size(); }

  TMXLoader loader;
  std::shared_ptr<TSprite> map, bots, prisons, overlay;
  TCastleManager manager;
  std::vector<std::pair<Kivo::KivoVector2, Kivo::KivoVector2>> walks;
};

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
    TResourceManager::GetInstance()->LoadXml("map", true);
    Castles castles(path);
    Kivo::Graphics g(nullptr);
    body(state, path, castles, g);
    gFriends.clear();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::DataManager::getInstance()->unloadBuildsData();
    Kivo::DataManager::getInstance()->unloadMap();
  }
  TResourceManager::Shutdown();
}

void Finish() {
  Kivo::Graphics::Finalize();
  glFinish();
}

void BM_CarriageFrame_Halvex(benchmark::State& state) {
  OnMap(state, [](benchmark::State& st, TPathManager& path, Castles& castles, Kivo::Graphics& g) {
    float x = 0, y = kCameraY, scale = 1;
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
      castles.Walk(frame);
      castles.manager.Update(1 / 60.0f);
      manager.Update(1 / 60.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      castles.Draw(&g);
      manager.Draw(&g);
      Finish();
      ++frame;
    }
    size_t carriages = 1;
    for (const auto& entry : manager.GetFriends()) carriages += entry.second.size();
    st.counters["carriages"] = double(carriages);
    st.counters["castles"] = double(castles.Count());
    st.counters["bots"] = double(castles.Bots());
  });
}

void BM_CarriageFrame_PlainSprites(benchmark::State& state) {
  OnMap(state, [](benchmark::State& st, TPathManager& path, Castles& castles, Kivo::Graphics& g) {
    // The castles and bots stepped for two seconds first, as the other half
    // has them after its first frames: castles shown, good bots out walking.
    // Here they then stand where those two seconds left them.
    for (int frame = 0; frame < 120; ++frame) {
      castles.Walk(frame);
      castles.manager.Update(1 / 60.0f);
    }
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
        s.spec.transform.m21 = at[i].y + kCameraY;
        for (const auto& wheel : s.GetAllChildren().back()->GetAllChildren()) wheel->spec.transform.m01 = 0;
      }
      glClear(GL_COLOR_BUFFER_BIT);
      castles.Draw(&g);
      for (const auto& tree : trees) tree->Draw(&g, screen, -1);
      Finish();
    }
    st.counters["carriages"] = double(trees.size());
    st.counters["castles"] = double(castles.Count());
    st.counters["bots"] = double(castles.Bots());
  });
}

}  // namespace

namespace Kivo {
std::map<std::string, FBFriend*> FriendManager::CheckForCarriages() { return gFriends; }
}  // namespace Kivo

BENCHMARK(BM_CarriageFrame_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarriageFrame_PlainSprites)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
