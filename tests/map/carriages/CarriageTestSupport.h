// Carriages on a headless 1920 x 1080 retina tablet with the content
// scripts' carriage pictures, avatar art and chapters, the shipped layouts,
// sounds and building table, and a player profile the test holds. Friends
// are records the test makes; the friend data answers with them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TPathManager.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/ProfileStandIn.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/FriendRecord.h"
#include "tests/map/MapTestSupport.h"

namespace carriagetest {

// The friend data the carriage manager reads (Facebook id to record).
std::map<std::string, Kivo::FBFriend*>& Friends();
// Avatar downloads the carriages asked for, by Facebook id.
std::vector<std::string>& Downloads();
// Facebook shares, each "kind nameKey shareName".
std::vector<std::string>& Shares();

class CarriageTest : public maptest::MapGLTest {
 protected:
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    MakeChapters();
    ASSERT_EQ(testsupport::runContentScript("make_carriage_art.py", dir_.path()), 0);
    ASSERT_EQ(testsupport::runContentScript("make_loading_art.py", dir_.path()), 0);
    CopyProperties({"map_new.xml", "panels_settings.xml", "sound.xml", "buildings.xml", "default.xml"});
    Kivo::DataManager::getInstance()->loadMap();
    Kivo::DataManager::getInstance()->unloadChests();
    Kivo::Settings::ExtractInterfaceSettings_all();
    GamePlay::TProfile::SetProfile(&standIn_);
    player_ = std::make_unique<GamePlay::PlayerProfile>();
    GamePlay::TProfile::SetProfile(player_.get());
    Friends().clear();
    Downloads().clear();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
  }
  void TearDown() override {
    Friends().clear();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    manager_.reset();
    path_.reset();
    loader_.reset();
    GamePlay::TProfile::SetProfile(&standIn_);
    player_.reset();
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::DataManager::getInstance()->unloadChests();
    Kivo::DataManager::getInstance()->unloadMap();
    maptest::MapGLTest::TearDown();
  }
  // Levels 1 .. next - 1 won: the next level to play is `next`.
  void WinUpTo(int next) {
    for (int level = 1; level < next; ++level) player_->SaveLevel(level, 3, 1000);
  }
  // Chapter 1's path with levels up to `open` active.
  TPathManager& Path(int open) {
    loader_ = std::make_unique<TMXLoader>();
    loader_->Init("images/map/chapters/1/map.tmx", TSprite::Create(0), 2, "images/map/chapters/1/",
                  TSprite::Create(0));
    path_ = std::make_unique<TPathManager>();
    Kivo::KivoVector2 offsets[3];
    path_->Init(TAtlasTexture::Create("atlases/map.xml", false), open, 1, loader_.get(), offsets);
    return *path_;
  }
  // A friend on a level with a carriage level, listed in the friend data.
  Kivo::FBFriend* Friend(const std::string& id, int level, int carriageLevel = 0) {
    auto record = std::make_unique<Kivo::FBFriend>();
    record->facebookId = id;
    record->firstName = std::wstring(id.begin(), id.end());
    record->levelReached = level;
    record->carriageLevel = carriageLevel;
    Kivo::FBFriend* who = record.get();
    records_.push_back(std::move(record));
    Friends()[id] = who;
    return who;
  }
  Kivo::TCarriageManager& Manager() {
    manager_ = std::make_unique<Kivo::TCarriageManager>(&x_, &y_, &scale_);
    return *manager_;
  }

  float x_ = 0, y_ = 0, scale_ = 1;
  Kivo::ProfileStandIn standIn_;
  std::unique_ptr<GamePlay::PlayerProfile> player_;
  std::vector<std::unique_ptr<Kivo::FBFriend>> records_;
  std::unique_ptr<TMXLoader> loader_;
  std::unique_ptr<TPathManager> path_;
  std::unique_ptr<Kivo::TCarriageManager> manager_;
};

}  // namespace carriagetest
