// Chapter 1's castle on a headless GL surface: the content scripts'
// chapters and castle art, the sample map, castle and sound tables, and a
// profile whose castle records the test advances with won levels.
#pragma once

#include <memory>
#include <string>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/castles/CastleParts.h"
#include "game/map/castles/LocalBots.h"
#include "game/map/castles/TCastle.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/castles/TPrison.h"
#include "game/map/loader/TMXLoader.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/map/MapTestSupport.h"
#include "tests/profile/progress/ProgressFixture.h"

namespace castletest {

constexpr const char* kMapGroup =
    R"(<root><group name="map"><res name="map" image="atlases/map.xml" atlas="1"/></group></root>)";

class CastleTest : public maptest::MapGLTest {
 protected:
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    MakeChapters();
    ASSERT_EQ(testsupport::runContentScript("make_castle_art.py", dir_.path()), 0);
    CopyProperties({"map_new.xml", "castles.xml", "panels_settings.xml", "sound.xml"});
    WriteAsset("properties/res.xml", kMapGroup);
    Kivo::Settings::ExtractInterfaceSettings_all();
    Kivo::DataManager* data = Kivo::DataManager::getInstance();
    data->loadMap();
    data->unloadBuildsData();
    TResourceManager::GetInstance()->LoadXml("map", true);
    castleparts::SetProgress(&profile_);
    LocalBots::Shutdown();
    loader_ = std::make_unique<TMXLoader>();
    loader_->Init("images/map/chapters/1/map.tmx", TSprite::Create(0), 2,
                  "images/map/chapters/1/", TSprite::Create(0));
  }
  void TearDown() override {
    manager_.reset();
    loader_.reset();
    castleparts::SetProgress(nullptr);
    LocalBots::Shutdown();
    Kivo::DataManager::getInstance()->unloadBuildsData();
    Kivo::DataManager::getInstance()->unloadMap();
    maptest::MapGLTest::TearDown();
  }

  // Levels 1 to last won: the next level to play is last + 1.
  void Won(int last) {
    for (int l = 1; l <= last; ++l) profile_.SaveLevel(l, 1, 1000);
  }
  // A new manager for chapter 1 over the profile as it stands.
  TCastleManager& Build() {
    manager_.reset();
    mapRoot_ = TSprite::Create(0);
    bots_ = TSprite::Create(0);
    prisonOverlay_ = TSprite::Create(0);
    castleOverlay_ = TSprite::Create(0);
    manager_ = std::make_unique<TCastleManager>();
    EXPECT_TRUE(manager_->Init(1, loader_.get(), mapRoot_, bots_, prisonOverlay_, castleOverlay_));
    return *manager_;
  }
  TCastle& Castle() { return *manager_->GetCastle(1); }
  TPrison& Prison() { return *manager_->GetPrison(1); }
  // The removed bot the tracker keeps after a won level.
  static void Removed(int level, bool goodState, bool wasGood) {
    LocalBots::GetInstance()->SetRemovedBot(level, goodState);
    LocalBots::GetInstance()->removedBot->wasGood = wasGood;
  }

  progresstest::DocProfile profile_;
  std::unique_ptr<TMXLoader> loader_;
  std::unique_ptr<TCastleManager> manager_;
  std::shared_ptr<TSprite> mapRoot_, bots_, prisonOverlay_, castleOverlay_;
};

}  // namespace castletest
