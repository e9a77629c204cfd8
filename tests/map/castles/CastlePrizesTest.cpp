// A finished castle's prizes reach the saved profile once: the win's save
// holds the finished castle and its mark together, the next map grants and
// saves once, and neither a restart on the same folder (before or after the
// grant's save) nor another map or a login rebuild grants again.
#include <gtest/gtest.h>

#include <string>

#include <json/json.h>

#include "game/foundation/data/TInstances.h"
#include "game/map/castles/CastlePrizes.h"
#include "game/profile/PlayerProfile.h"
#include "tests/map/castles/CastleTestSupport.h"
#include "tests/support/AppDataFolder.h"

namespace {

class CastlePrizesTest : public castletest::CastleTest {
 protected:
  void SetUp() override {
    castletest::CastleTest::SetUp();
    testsupport::useAppDataFolder(dir_.file("data"));
    Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
  }
  void TearDown() override {
    Kivo::SetAppDataFolderSource(nullptr);
    castletest::CastleTest::TearDown();
  }
  // Levels 1 to 10 won, castle 1 freed with one good bot, on level 11,
  // still out; 100 coins.
  static Json::Value OneBotLeft() {
    Json::Value doc;
    doc["Device"].append("dev-1");
    Json::Value& device = doc["Device"][1];
    device["Coins"] = 100;
    device["Hearts"] = 5;
    device["GameVersion"] = "1.5.1";
    doc["Progress"].append("dev-1");
    Json::Value& progress = doc["Progress"][1];
    for (int l = 1; l <= 10; ++l) {
      Json::Value& r = progress["Progress"]["l" + std::to_string(l)];
      for (const Json::Value& v : {Json::Value(l), Json::Value(1), Json::Value(1000), Json::Value(true)})
        r.append(v);
    }
    progress["Castles"]["1"] = progresstest::Parse("[1, 1, 1, [11]]");
    progress["Version"] = "1.5.1";
    doc["LoginStatus"] = false;
    return doc;
  }
  struct Held {
    int coins, hammer, exchange, gems;
    bool pending;
  };
  static Held Of(const Json::Value& doc) {
    const Json::Value& d = doc["Device"][1];
    return {d["Coins"].asInt(), d["Powerups"]["hammer"][0].asInt(),
            d["Powerups"]["exchange"][0].asInt(), d["Boosters"]["gems"]["count"].asInt(),
            d.isMember("CastlePrizePending")};
  }
  // A new process on the same folder: the profile as the file holds it.
  static Held Restart(bool grant) {
    GamePlay::PlayerProfile again;
    again.LoadProfile(Json::Value());
    if (grant) GrantPendingCastlePrizes(again);
    return Of(again.GetDocument());
  }
};

TEST_F(CastlePrizesTest, AFinishedCastlesGoldBoosterAndPackAreGrantedOnce) {
  Held before{}, won{};
  {
    GamePlay::PlayerProfile p;
    p.LoadProfile(OneBotLeft());
    before = Of(p.GetDocument());
    ASSERT_EQ(p.GetBotState(1), 1);
    ASSERT_NE(p.SaveCastle(11), nullptr);  // the last good bot: finished
    ASSERT_EQ(p.GetBotState(1), 2);
    ASSERT_TRUE(p.SaveProfile());  // the win's save
    won = Of(p.GetDocument());
  }
  EXPECT_TRUE(won.pending);
  EXPECT_EQ(won.coins, before.coins);
  // Killed before the map came: the restart still holds the mark and the
  // finished castle, and grants once.
  Held granted = Restart(true);
  EXPECT_FALSE(granted.pending);
  EXPECT_EQ(granted.coins, before.coins + 500);
  EXPECT_EQ(granted.hammer, before.hammer + 2);  // "pack": two of each power-up
  EXPECT_EQ(granted.exchange, before.exchange + 2);
  EXPECT_EQ(granted.gems, before.gems + 1);
  // After the grant's save: never again, however often the map comes.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    const Held later = Restart(true);
    EXPECT_EQ(later.coins, granted.coins);
    EXPECT_EQ(later.hammer, granted.hammer);
    EXPECT_EQ(later.gems, granted.gems);
    EXPECT_FALSE(later.pending);
  }
}

TEST_F(CastlePrizesTest, MapsShownAgainInOneProcessGrantOnceAndKeepTheCoinsForThePanel) {
  GamePlay::PlayerProfile p;
  p.LoadProfile(OneBotLeft());
  p.SaveCastle(11);
  LocalBots::GetInstance()->completedCastle = 1;
  EXPECT_TRUE(GrantPendingCastlePrizes(p));
  EXPECT_EQ(LocalBots::GetInstance()->castleCoins, 500);
  const int coins = p.GetCoins();
  EXPECT_EQ(coins, 600);
  // Another map, a login rebuild: nothing more.
  EXPECT_FALSE(GrantPendingCastlePrizes(p));
  EXPECT_FALSE(GrantPendingCastlePrizes(p));
  EXPECT_EQ(p.GetCoins(), coins);
  // Winning more levels of the finished castle's stage marks nothing.
  p.SaveCastle(12);
  EXPECT_FALSE(GrantPendingCastlePrizes(p));
  // After a restart the tracker knows no completed castle: its coins stay 0.
  LocalBots::Shutdown();
  GamePlay::PlayerProfile q;
  q.LoadProfile(OneBotLeft());
  q.SaveCastle(11);
  EXPECT_TRUE(GrantPendingCastlePrizes(q));
  EXPECT_EQ(LocalBots::GetInstance()->castleCoins, 0);
}

}  // namespace
