// A fresh app-data folder with the start profile loaded as the game's own
// profile, and clocks the test moves by hand: server and wall seconds, the
// application clock's milliseconds and the geolocation answer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "host/Clock.h"
#include "host/FileUtils.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/TestSupport.h"

namespace economytest {

class EconomyTest : public ::testing::Test {
 public:
  // The geolocation answer arrives with this country.
  void locate(const std::string& country) {
    located_ = true;
    country_ = country;
  }

 protected:
  static constexpr long long kStart = 1800000000;

  void SetUp() override {
    // A fresh folder each time, so a test may start over within itself.
    appData_ = testsupport::useAppDataFolder(dir_.file("data" + std::to_string(runs_++)));
    assets_ = dir_.file("assets");
    if (runs_ == 1) {
      ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", assets_), 0);
    }
    host::FileUtils::getInstance()->setAssetRoot(assets_ + "/");
    Kivo::TInstances::GetTInst().mGameVersion = L"1.5.4";
    host::Clock::setWallTime(kStart);
    installClocks();
    profile()->LoadProfile(Json::Value());
  }

  void TearDown() override {
    GamePlay::PlayerProfile::Shutdown();
    economy::ResetClocks();
    host::Clock::setWallTime(0);
    Kivo::SetAppDataFolderSource(nullptr);
  }

  void installClocks() {
    economy::Clocks c;
    c.serverSeconds = [this] { return server_; };
    c.wallSeconds = [this] { return wall_; };
    c.appMilliseconds = [this] { return appMs_; };
    c.country = [this](std::string* out) {
      if (!located_) return false;
      *out = country_;
      return true;
    };
    economy::SetClocks(c);
  }

  static GamePlay::PlayerProfile* profile() { return GamePlay::PlayerProfile::GetProfile(); }

  // Completes the levels before `next`, so it is the next one to play.
  static void reachLevel(int next) {
    for (int l = 1; l < next; ++l) profile()->SaveLevel(l, 3, 1000);
  }

  testsupport::TempDir dir_;
  int runs_ = 0;
  std::string appData_;
  std::string assets_;
  long long server_ = kStart;
  long long wall_ = kStart;
  uint32_t appMs_ = 0;
  bool located_ = false;
  std::string country_;
};

}  // namespace economytest
