// The map HUD on a scene of the events fixture: the content scripts' HUD,
// coin panel and options pictures in the asset folder, the shipped
// "UpperInterface" layout, and a saved profile in memory (the life timer,
// the buildings and the sales live there) that the test holds.
#pragma once

#include <memory>

#include "game/economy/contract/StoreKit.h"
#include "game/map/hud/UpperInterface.h"
#include "game/profile/PlayerProfile.h"
#include "tests/map/events/SceneEventsTestSupport.h"

namespace maptest {

// A saved profile in memory whose coins, lives and life timer a test sets
// the way a loaded file gives them.
struct SavedProfile : GamePlay::PlayerProfile {
  void Items(int coins, int hearts, int maxHearts, int timer) {
    Json::Value doc;
    doc["Device"][0] = "";
    doc["Device"][1]["Coins"] = coins;
    doc["Device"][1]["Hearts"] = hearts;
    doc["Device"][1]["Timer"] = timer;
    doc["Progress"][0] = "";
    doc["Progress"][1]["MaxHearts"] = maxHearts;
    ApplyItemGroups(doc);
  }
};

class HudTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* script : {"make_map_hud_art.py", "make_panel_art.py", "make_menu_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    // The shipped levels of the store and wheel buttons, the pigeon's timer.
    CopyProperties({"settings.xml"});
    Kivo::DataManager::getInstance()->loadSettings();
    saved_.Items(120, 4, 5, 0);
    GamePlay::TProfile::SetProfile(&saved_);
    Kivo::StoreKit::SetInstance(&store_);
    MakeMap(1920, 2160, Kivo::KivoVector2(500, 1500));
  }
  void TearDown() override {
    hud_.reset();
    Kivo::StoreKit::SetInstance(nullptr);
    GamePlay::TProfile::SetProfile(nullptr);
    SceneTest::TearDown();
  }
  // A HUD of the scene, made as the scene's set-up makes it.
  Kivo::UpperInterface& Hud() {
    hud_ = std::make_unique<Kivo::UpperInterface>(scene_.get());
    return *hud_;
  }
  // The names of the windows the scene's queue holds, in order.
  std::vector<std::string> Queued() const {
    std::vector<std::string> names;
    for (const auto& w : scene_->GetQueue()) names.push_back(Kivo::KivoStringToString(w.name));
    return names;
  }

  SavedProfile saved_;
  Kivo::StoreKit store_;
  std::unique_ptr<Kivo::UpperInterface> hud_;
};

}  // namespace maptest
