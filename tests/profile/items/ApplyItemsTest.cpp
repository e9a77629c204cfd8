// Applying a stored document sets every item mirror: hearts clamped to the
// stored maximum, coins, versions, power-ups (from their older progress
// place when it holds any), boosters of the older form, the wheel and the
// offer times; what an earlier document left in memory goes.
#include <gtest/gtest.h>

#include "tests/profile/items/ItemsProfile.h"

namespace {

using itemstest::ItemsProfile;
using itemstest::Norm;
using itemstest::Parse;

constexpr const char* kStored = R"({
  "Device": ["dev1", {
    "Coins": 120, "CoinsSpent": 40, "Timer": 33, "Hearts": 9, "GameTime": 1700000100,
    "UpdateVersion": 1.5, "NewsVersion": 3, "ObjectVersion": {"offers": 2.0},
    "OfferStartTime": {"starter": 77},
    "Boosters": {"disco": [1700003600, 2]},
    "Powerups": {"hammer": [1, true]}}],
  "Progress": ["prog1", {
    "MaxHearts": 5, "DailyReward": {"day": 2}, "Action": {"active": true},
    "WheelOfFortune": {"ID": [4, 6], "SFR": 1, "SBR": 2},
    "Powerups": {"hammer": [7, false], "shuffle": [2, true]}}]})";

TEST(ApplyItemsTest, AStoredDocumentSetsEveryMirror) {
  ItemsProfile p;
  p.now = 1700000000;
  p.SetObjectVersion("stale", 9.0);
  p.SetOfferStartTime("stale", 9);
  // The profile's document is the stored one when the items apply.
  Json::Value stored = Parse(kStored);
  p.doc = stored;
  p.ApplyItems(stored);

  EXPECT_EQ(p.GetMaxHearts(), 5);
  EXPECT_EQ(p.GetHearts(), 5);
  EXPECT_EQ(p.Device()["Hearts"], 5);
  EXPECT_EQ(p.GetCoins(), 120);
  EXPECT_EQ(p.GetCoinsSpent(), 40);
  EXPECT_EQ(p.GetTimer(), 33);
  EXPECT_EQ(p.GetGameTime(), 1700000100u);
  EXPECT_EQ(p.GetUpdateVersion(), 1.5);
  EXPECT_EQ(p.GetNewsVersion(), 3u);
  EXPECT_EQ(p.GetObjectVersion("offers"), 2.0);
  EXPECT_EQ(p.GetOfferStartTime("starter"), 77u);
  EXPECT_EQ(p.GetOfferStartTime("stale"), 0u);
  EXPECT_FALSE(p.Device()["ObjectVersion"].isMember("stale"));
  EXPECT_EQ(p.GetDailyReward(), Parse(R"({"day": 2})"));
  EXPECT_TRUE(p.GetActionActive("bank"));
  EXPECT_EQ(p.GetIDBalanceWheelOfFortune(), std::make_pair(4, 6));
  EXPECT_EQ(p.GetStepFreeRotateWheelOfFortune(), 1);
  EXPECT_EQ(p.GetStepBuyRotateWheelOfFortune(), 2);
  EXPECT_EQ(p.GetBoosterTime("disco"), 1700003600);
  EXPECT_EQ(p.Device()["Boosters"],
            Parse(R"({"disco": {"timeEnd": 1700003600, "count": 2, "statRunCount": 0,
                                "statWinCount": 0}})"));
  // The older progress place wins and moves to the device record.
  EXPECT_EQ(p.GetPowerup(1), 7);
  EXPECT_FALSE(p.GetFirstPowerup(1));
  EXPECT_EQ(p.GetPowerup(2), 2);
  EXPECT_EQ(p.Device()["Powerups"], Parse(R"({"hammer": [7, false], "shuffle": [2, true]})"));
  EXPECT_FALSE(p.Progress().isMember("Powerups"));
  EXPECT_FALSE(stored["Progress"][1].isMember("Powerups"));
}

TEST(ApplyItemsTest, WithoutAnOlderPlaceTheDevicePowerUpsApply) {
  ItemsProfile p;
  Json::Value stored = Parse(kStored);
  stored["Progress"][1]["Powerups"] = Json::Value(Json::objectValue);
  p.doc = stored;
  p.ApplyItems(stored);
  EXPECT_EQ(p.GetPowerup(1), 1);
  EXPECT_TRUE(p.GetFirstPowerup(1));
}

TEST(ApplyItemsTest, AnEmptyOrDamagedDocumentLeavesDefaults) {
  for (const char* text :
       {R"({"Device": ["", {}], "Progress": ["", {}]})",
        R"({"Device": ["", {"Coins": "many", "Hearts": [1], "Boosters": 4, "Powerups": []}],
            "Progress": ["", {"MaxHearts": null, "WheelOfFortune": {"ID": "x"}}]})",
        R"({"Device": ["", {"Coins": 1e30, "Hearts": 18446744073709551615,
                            "Timer": -9223372036854775807, "GameTime": -5000000000}],
            "Progress": ["", {"MaxHearts": 5}]})",
        R"({"Device": 3})"}) {
    SCOPED_TRACE(text);
    ItemsProfile p;
    Json::Value stored = Parse(text);
    p.ApplyItems(stored);
    EXPECT_EQ(p.GetCoins(), 0);
    EXPECT_EQ(p.GetHearts(), 0);
    EXPECT_TRUE(p.GetBoosters().empty());
    EXPECT_TRUE(p.GetPowerups().empty());
    EXPECT_EQ(p.GetIDBalanceWheelOfFortune(), std::make_pair(0, 0));
    EXPECT_EQ(p.GetActionFinishLevel(), 1);
    EXPECT_EQ(p.GetTimer(), 0);
    EXPECT_EQ(p.GetGameTime(), 0u);
  }
  // What a document lacks it still lacks after applying, apart from the
  // lives and coins every profile holds.
  ItemsProfile p;
  p.SetDailyReward(Parse(R"({"day": 1})"));
  p.SetActionActive(true, "bank");
  p.SetIDBalanceWheelOfFortune(1, 2);
  Json::Value stored = Parse(R"({"Device": ["", {}], "Progress": ["", {}]})");
  p.doc = stored;
  p.ApplyItems(stored);
  EXPECT_TRUE(p.GetDailyReward().isNull());
  EXPECT_FALSE(p.GetActionActive("bank"));
  EXPECT_EQ(p.GetIDBalanceWheelOfFortune(), std::make_pair(0, 0));
  EXPECT_EQ(p.Progress(), Parse("{}"));
  EXPECT_EQ(Norm(p.Device()),
            Parse(R"({"Coins": 0, "Timer": 0, "Hearts": 0, "UpdateVersion": 0.0,
                      "NewsVersion": 0})"));
}

}  // namespace
