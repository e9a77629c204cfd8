// Lives stay within 0 and the maximum, coins never drop below 0 through
// spending and report in their order, the store purchase under way and the
// paying history keep their document places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/profile/items/ItemsProfile.h"

namespace {

using itemstest::ItemsProfile;
using itemstest::Norm;
using itemstest::Parse;
using itemstest::Reports;

// SetHearts answers whether the request differed from the hearts held, before clamping. Asking for
// 7 with 5 held and a maximum of 5 returns true although the hearts stay at 5.
TEST(LivesAndCoinsTest, HeartsAreClampedButTheResultTellsTheRequest) {
  struct Case {
    const char* name;
    int start;
    bool add;
    int value;
    int hearts;
    // Compared in the SetHearts rows alone; AddHearts rows don't look at it.
    bool changed;
  } cases[] = {
      {"set above the maximum", 5, false, 7, 5, true},
      {"set to the same", 5, false, 5, 5, false},
      {"set below 0", 2, false, -1, 0, true},
      {"add below 0", 3, true, -10, 0, false},
      {"add above the maximum", 4, true, 3, 5, false},
      {"add within", 1, true, 2, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    p.Progress()["MaxHearts"] = 5;
    p.Device()["Hearts"] = c.start;
    // The copy keeps the argument of ApplyItems apart from p.doc, the document that the profile's
    // own records refer into.
    Json::Value doc = p.doc;
    p.ApplyItems(doc);
    ASSERT_EQ(p.GetHearts(), c.start);
    if (c.add)
      p.AddHearts(c.value);
    else
      EXPECT_EQ(p.SetHearts(c.value), c.changed);
    EXPECT_EQ(p.GetHearts(), c.hearts);
    EXPECT_EQ(p.Device()["Hearts"], c.hearts);
  }
}

// A gift reports the currency first and the new total second, while a spend or a zero amount
// reports just the total. Suppression silences both lines but not the bookkeeping. Spending 50 out
// of 30 leaves 0 coins, yet the full 50 requested is added to the spent sum.
TEST(LivesAndCoinsTest, CoinsSpendAndReportInTheirOrder) {
  struct Case {
    const char* name;
    int start;
    int amount;
    bool report;
    bool suppressed;
    int coins;
    int spent;
    bool useCoins;
    std::vector<std::string> reports;
  } cases[] = {
      {"spending more than owned", 30, -50, true, false, 0, 50, true, {"Coins 0"}},
      {"given, reported", 0, 100, true, false, 100, 0, false,
       {"SwrveCurrencyGiven gold 100", "Coins 100"}},
      {"given, not reported", 0, 100, false, false, 100, 0, false, {"Coins 100"}},
      {"given while suppressed", 0, 100, true, true, 100, 0, false, {}},
      {"spent while suppressed", 10, -5, true, true, 5, 5, true, {}},
      {"nothing", 7, 0, true, false, 7, 0, false, {"Coins 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    p.SetCoins(c.start);
    p.suppressed = c.suppressed;
    // Cleared after the starting balance is set, so a report from SetCoins can't be mixed with
    // those of AddCoins.
    Reports().clear();
    p.AddCoins(c.amount, c.report);
    EXPECT_EQ(p.GetCoins(), c.coins);
    EXPECT_EQ(p.Device()["Coins"], c.coins);
    EXPECT_EQ(p.GetCoinsSpent(), c.spent);
    // The CoinsSpent member appears with the first spend. The guard below matters because reading
    // an absent member through the non-const operator[] of jsoncpp would create it as null.
    EXPECT_EQ(p.Device().isMember("CoinsSpent"), c.spent != 0);
    if (c.spent) {
      EXPECT_EQ(p.Device()["CoinsSpent"], c.spent);
    }
    EXPECT_EQ(p.flags.count("use_coins") > 0, c.useCoins);
    EXPECT_EQ(Reports(), c.reports);
  }
}

// The floor at 0 belongs to spending: SetCoins keeps -3 as given, and returns false the second
// time because nothing changed.
TEST(LivesAndCoinsTest, SetCoinsStoresAsGivenAndSpendingAddsUp) {
  ItemsProfile p;
  EXPECT_TRUE(p.SetCoins(-3));
  EXPECT_FALSE(p.SetCoins(-3));
  EXPECT_EQ(p.GetCoins(), -3);
  p.SetCoins(100);
  p.AddCoins(-30, false);
  p.AddCoins(-20, false);
  EXPECT_EQ(p.GetCoins(), 50);
  EXPECT_EQ(p.Device()["CoinsSpent"], 50);
  // The first grant gives 50 + 2147483000 = 2147483050, which still fits an int. The second would
  // pass the limit, so the balance stops at 2147483647.
  p.AddCoins(2147483000, false);
  p.AddCoins(2147483000, false);
  EXPECT_EQ(p.GetCoins(), 2147483647) << "a huge grant saturates instead of wrapping";
}

TEST(LivesAndCoinsTest, TimerAndGameTimeKeepTheirPlaces) {
  ItemsProfile p;
  p.SetTimer(42);
  EXPECT_EQ(p.Device()["Timer"], 42);
  // A null game time leaves no member behind.
  p.SetGameTime(Json::Value());
  EXPECT_FALSE(p.Device().isMember("GameTime"));
  // 4000000000 is beyond the signed 32-bit range, so the value must stay unsigned on the way in
  // and out.
  p.SetGameTime(Json::Value(4000000000u));
  EXPECT_EQ(p.GetGameTime(), 4000000000u);
  EXPECT_EQ(p.Device()["GameTime"].asUInt(), 4000000000u);
  p.SetGameTime(Json::Value("junk"));
  EXPECT_EQ(p.GetGameTime(), 0u) << "a foreign value reads as 0, without throwing";
}

TEST(LivesAndCoinsTest, ANewPurchaseRecordDropsTheLastOnesItems) {
  ItemsProfile p;
  // The bundle call starts the record, so it has to come before the gold, power-up and booster
  // calls that fill it.
  p.SetPurchaseBundle("gold_pack");
  p.SetPurchaseGold(500);
  p.SetPurchasePowerup("hammer", 2);
  p.SetPurchaseBooster("disco", 3600);
  EXPECT_EQ(p.GetPurchaseBundle(), "gold_pack");
  EXPECT_EQ(p.GetPurchaseCoinsCount(), 500);
  EXPECT_EQ(p.GetPurchasePowerup(), (std::map<std::string, int>{{"hammer", 2}}));
  EXPECT_EQ(p.GetPurchaseBooster(), (std::map<std::string, unsigned>{{"disco", 3600u}}));
  // To jsoncpp a signed 3600 and an unsigned 3600 are different values, so the record is
  // normalised before it is compared with parsed text.
  EXPECT_EQ(Norm(p.Device()["SavedPurchase"]),
            Parse(R"({"Bundle": "gold_pack", "CoinsCount": 500, "Powerup": {"hammer": 2},
                      "Booster": {"disco": 3600}})"));
  // The store's cancel path starts a record with the empty id.
  p.SetPurchaseBundle("");
  // Starting anew also takes CoinsCount from 500 back to 0, and the Powerup and Booster members
  // are gone rather than empty.
  EXPECT_EQ(Norm(p.Device()["SavedPurchase"]), Parse(R"({"Bundle": "", "CoinsCount": 0})"));
  EXPECT_TRUE(p.GetPurchasePowerup().empty());
  EXPECT_TRUE(p.GetPurchaseBooster().empty());
}

TEST(LivesAndCoinsTest, PayingHistoryReadsFalseOrZeroUntilWritten) {
  ItemsProfile p;
  EXPECT_EQ(p.GetPurchaseCount(), 0);
  EXPECT_FALSE(p.IsPaying());
  EXPECT_FALSE(p.IsShopper());
  EXPECT_EQ(p.GetStorePayday(), 0u);
  p.AddPurchase();
  p.AddPurchase();
  EXPECT_EQ(p.Device()["PurchaseCount"], 2);
  p.SetPaying(true);
  p.SetShopper(true);
  EXPECT_TRUE(p.IsPaying());
  EXPECT_EQ(p.Progress()["Shopper"], true);
  // With true, a payday already stored wins, so 2000 doesn't replace 1000. With false the new
  // value overwrites it.
  p.SetStorePayday(1000, true);
  p.SetStorePayday(2000, true);
  EXPECT_EQ(p.GetStorePayday(), 1000u) << "the first payday stays";
  p.SetStorePayday(3000, false);
  EXPECT_EQ(p.Progress()["StorePayday"].asUInt(), 3000u);
}

}  // namespace
