// The analytics service's in-app messages reaching the map HUD: closing
// marks, coin purchases whose coins and price come from the bank table
// (the shipped one) whatever the message says, an unknown bundle that
// starts nothing, the 14 s wait for product details, bank sales, a text
// that does not parse and a type nobody knows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/data/DataManager.h"
#include "game/map/hud/UpperInterface.h"
#include "tests/map/hud/HudTestSupport.h"

namespace {

using Kivo::UpperInterface;

class SwrveActionTest : public maptest::HudTest {
 protected:
  void SetUp() override {
    maptest::HudTest::SetUp();
    CopyProperties({"bank.xml"});
    Kivo::Stocks::SetInstance(&stocks_);
  }
  void TearDown() override {
    Kivo::Stocks::SetInstance(nullptr);
    Kivo::DataManager::getInstance()->unloadStoreData();
    maptest::HudTest::TearDown();
  }
  void Frames(UpperInterface& hud, float seconds) {
    for (float t = 0; t < seconds; t += 0.125f) hud.UpdateF(0.125f);
  }
  Kivo::Stocks stocks_;
};

TEST_F(SwrveActionTest, ACoinOfferBuysWhatTheBankTableSaysAndStartsOnceTheDetailsCome) {
  UpperInterface& hud = Hud();
  hud.InitSwrveAction(
      R"({"type":"offer","bundle":"coins.pack.1","count":99999,"cost":"$0.01","id":"sale7"})");
  EXPECT_EQ(store_.asked, (std::vector<std::string>{"clean", "product coins.pack.1",
                                                     "bundle coins.pack.1", "gold 35"}));
  EXPECT_EQ(store_.mListener, &hud);
  EXPECT_TRUE(store_.mRefreshHudCoins);
  EXPECT_TRUE(hud.IsPurchasePending());
  EXPECT_EQ(saved_.GetActionId(), "sale7");
  EXPECT_GT(saved_.GetIntegerValue("OneTimeOffer", 0), 0);
  hud.UpdateF(0.125f);
  EXPECT_EQ(store_.asked.back(), "details");
  EXPECT_TRUE(store_.mInProgress);
  store_.mRefreshed = true;
  hud.UpdateF(0.125f);
  EXPECT_EQ(store_.asked.back(), "purchase");
  EXPECT_EQ(store_.mPriceUSD, "$0.99") << "the table's price, not the message's";
  EXPECT_FALSE(hud.IsPurchasePending());
}

TEST_F(SwrveActionTest, WithoutProductDetailsWithinFourteenSecondsThePurchaseIsDropped) {
  UpperInterface& hud = Hud();
  hud.InitSwrveAction(R"({"type":"offer_pa","bundle":"coins.pack.3",
      "powerups":{"hammer":50}})");
  ASSERT_TRUE(hud.IsPurchasePending());
  EXPECT_EQ(store_.asked.back(), "gold 250") << "no power-up the table does not give";
  Frames(hud, 13.875f);
  EXPECT_TRUE(hud.IsPurchasePending()) << "13.9 s";
  EXPECT_TRUE(store_.mInProgress);
  Frames(hud, 0.25f);
  EXPECT_FALSE(hud.IsPurchasePending());
  EXPECT_FALSE(store_.mInProgress);
  EXPECT_NE(store_.asked.back(), "purchase");
}

TEST_F(SwrveActionTest, MessagesThatStartNoPurchase) {
  struct Case {
    const char* what;
    const char* text;
    const char* log;          // a line the HUD logs, or null
    const char* actionId;     // the profile's sale id after it
    const char* intValue;     // an in-memory integer set, or null
  } cases[] = {
      {"an unknown bundle", R"({"type":"offer","bundle":"com.other.coins","count":5000,"id":"x1"})",
       "unknown bundle", "x1", nullptr},
      {"a bundle-less power-up offer", R"({"type":"offer_pa","powerups":{"hammer":3}})",
       "unknown bundle", "", nullptr},
      {"text that is no JSON", "close one_time_offer {not json", "ERROR parse swrve action", "",
       "OneTimeOffer"},
      {"a closed first-launch window", R"({"close":"first_launch_scene"})", "InApp = ", "",
       "first_launch_scene"},
      {"a type nobody knows only keeps its id", R"({"type":"poll","id":"p9","count":7})", nullptr,
       "p9", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    maptest::SavedProfile saved;
    saved.Items(10, 5, 5, 0);
    GamePlay::TProfile::SetProfile(&saved);
    store_.asked.clear();
    UpperInterface& hud = Hud();
    testsupport::LogCapture log;
    hud.InitSwrveAction(c.text);
    EXPECT_TRUE(store_.asked.empty());
    EXPECT_FALSE(hud.IsPurchasePending());
    if (c.log) {
      EXPECT_TRUE(log.contains(c.log));
    }
    EXPECT_EQ(saved.GetActionId(), c.actionId);
    if (c.intValue) {
      EXPECT_GT(saved.GetIntegerValue(c.intValue, 0), 0);
    }
    EXPECT_EQ(saved.GetCoins(), 10);
    hud_.reset();
    GamePlay::TProfile::SetProfile(&saved_);
  }
}

TEST_F(SwrveActionTest, BankSaleMessages) {
  // A running bank sale: the bank opens and the rest is skipped.
  {
    UpperInterface& hud = Hud();
    // After the HUD's set-up, which drops sales whose files are missing.
    saved_.SetActionActive(true, "bank");
    hud.InitSwrveAction(R"({"type":"sale","bank":true,"name":"spring","id":"s1"})");
    EXPECT_EQ(Queued(), (std::vector<std::string>{"bankWindow"}));
    EXPECT_TRUE(hud.mBankOpen);
    EXPECT_GT(saved_.GetIntegerValue("first_launch_scene", 0), 0);
    EXPECT_EQ(saved_.GetActionId(), "") << "the id waits";
    EXPECT_EQ(saved_.GetLastAction("bank"), "");
    hud_.reset();
  }
  // No sale, the message's version is the stored one: the sale starts.
  {
    maptest::SavedProfile saved;
    saved.Items(0, 5, 5, 0);
    saved.SetObjectVersion("bank_global", 3);
    GamePlay::TProfile::SetProfile(&saved);
    MakeMap(1920, 2160, Kivo::KivoVector2(500, 1500));
    UpperInterface& hud = Hud();
    hud.InitSwrveAction(R"({"type":"action","bank":true,"name":"summer","version":3,"id":"s2"})");
    EXPECT_TRUE(saved.GetBoolValue("swrve_bank_open", false));
    EXPECT_TRUE(saved.GetActionActive("bank"));
    EXPECT_FALSE(saved.GetActionPurchased("bank"));
    EXPECT_EQ(stocks_.told, (std::vector<std::string>{"bank open"}));
    EXPECT_EQ(saved.GetLastAction("bank"), "summer");
    EXPECT_EQ(saved.GetActionId(), "s2");
    EXPECT_TRUE(Queued().empty()) << "the bank did not open: no sale ran when it came";
    hud_.reset();
    GamePlay::TProfile::SetProfile(&saved_);
  }
}

}  // namespace
