// How each answer of the store ends a purchase, and the flow's smaller
// rules: the spinner, the price list, the saved purchase and the settings.
#include <gtest/gtest.h>

#include "game/foundation/data/TInstances.h"
#include "halvex/android/MIAPInterface.h"
#include "tests/economy/store/StoreTestSupport.h"

namespace storetest {
namespace {

using Results = StoreFixture;

// Hands the answer over on the test's own thread, straight to the platform singleton and without
// JNI. It only waits there: nothing is credited and no listener is told until the flow's next
// Update takes it.
void Answer(const char* status, const std::string& product) {
  MIAPInterface::getInstance()->_setRequestPurchaseData(status, product);
}

// All answers of a case are given before one Update, so the table also fixes how they combine. A
// cancel followed by a finish credits the coins and tells only success. With two finishes of
// bundle 6, the first credits 4000 coins and empties the saved record, so the second finds ""
// there and credits nothing. A finish for another product ends the wait but tells nobody and keeps
// the record.
TEST_F(Results, EachAnswerEndsThePurchaseAsItShould) {
  struct Case {
    const char* name;
    int bundle;                            // the bundle pressed
    std::vector<std::pair<const char*, std::string>> answers;  // before the frame
    int credited;                          // coins added
    std::vector<std::string> heard;
    std::string savedAfter;                // the saved purchase's bundle after the frame
    const char* logged;
  } cases[] = {
      {"cancel", 1, {{"IAP_CANCEL", Bundle(1)}}, 0, {"cancel"}, "", "onRequestFinished IAP_CANCEL"},
      {"fail", 2, {{"IAP_FAILED", Bundle(2)}}, 0, {"fail"}, Bundle(2), "onRequestFinished IAP_FAILED"},
      {"finish for another product", 1, {{"IAP_FINISH", Bundle(2)}}, 0, {}, Bundle(1),
       "nothing credited: finished \"coins.pack.2\", saved \"coins.pack.1\""},
      {"finish and cancel in one frame", 2, {{"IAP_CANCEL", Bundle(2)}, {"IAP_FINISH", Bundle(2)}},
       BundleCoins(2), {"success"}, "", "StoreKit::Purchased() coins.pack.2 saved"},
      {"duplicate finish", 6, {{"IAP_FINISH", Bundle(6)}, {"IAP_FINISH", Bundle(6)}}, BundleCoins(6),
       {"success"}, "", "nothing credited: finished \"coins.pack.6\", saved \"\""},
      {"finish of the wrong bundle, then its own", 1,
       {{"IAP_FINISH", Bundle(4)}, {"IAP_FINISH", Bundle(1)}}, BundleCoins(1), {"success"}, "",
       "nothing credited: finished \"coins.pack.4\""},
  };
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    listener.heard.clear();
    triggers.events.clear();
    // The cases share one profile, and a credited purchase sets this flag, so it is put back for
    // the check below to speak of this case alone.
    profile->SetPaying(false);
    Pressed(c.bundle);
    const int before = profile->GetCoins();
    for (const auto& [status, product] : c.answers) Answer(status, product);
    EXPECT_TRUE(flow->mInProgress);
    flow->Update(1.0f / 60.0f);
    EXPECT_FALSE(flow->mInProgress);
    EXPECT_EQ(profile->GetCoins() - before, c.credited);
    EXPECT_EQ(listener.heard, c.heard);
    EXPECT_EQ(profile->GetPurchaseBundle(), c.savedAfter);
    // One credited purchase raises one trigger event, even when the store answers it twice.
    EXPECT_EQ(triggers.events.size(), c.credited ? 1u : 0u);
    EXPECT_EQ(profile->IsPaying(), c.credited != 0);
    EXPECT_TRUE(log.contains(c.logged));
  }
}

// After a failure the saved bundle stays, in memory and on disk, but it does not block the next
// press. SetBundle starts a new record over it, so the second purchase adds the 35 coins of bundle
// 1 and none of the 600 of bundle 4.
TEST_F(Results, AFailedPurchaseKeepsItsRecordAndTheNextPressBuys) {
  Frame();
  flow->AddProduct(Bundle(4));
  Frame();
  const int coins = profile->GetCoins();
  Buy(4);  // the store fails this product
  Frame();
  EXPECT_EQ(listener.heard, std::vector<std::string>{"fail"});
  EXPECT_EQ(profile->GetPurchaseBundle(), Bundle(4));
  EXPECT_EQ(SavedBundleOnDisk(), Bundle(4));
  listener.heard.clear();
  Buy(1);
  Frame();
  EXPECT_EQ(listener.heard, std::vector<std::string>{"success"});
  EXPECT_EQ(profile->GetCoins(), coins + BundleCoins(1));
}

TEST_F(Results, APurchaseThatCannotStartAsksNothing) {
  Frame();
  // A product the store does not sell fails, reported on a frame.
  Buy("coins.pack.9", 10, "0.99");
  EXPECT_TRUE(listener.heard.empty());
  Frame();
  Frame();
  EXPECT_EQ(listener.heard, std::vector<std::string>{"fail"});
  EXPECT_EQ(profile->GetPurchaseBundle(), "coins.pack.9");

  // Offline: no request, nobody told.
  listener.heard.clear();
  log.clear();
  Kivo::TInstances::GetTInst().mInternet = false;
  flow->AddProduct(Bundle(1));
  Frame();
  // Set by hand so that the false expected below can only come from the flow clearing it on the
  // refused start.
  flow->mInProgress = true;
  Buy(1);
  Frame();
  EXPECT_FALSE(flow->mInProgress);
  EXPECT_TRUE(log.contains("NO INTERNET"));
  // The platform's log is searched, not the game's: the request must not have got as far as the
  // store.
  EXPECT_EQ(bench.log().find("PurchaseProcess coins.pack.1"), std::string::npos);
  EXPECT_TRUE(listener.heard.empty());
  // Back online before the last part, so that its refusal comes from the missing handler and not
  // from the connection.
  Kivo::TInstances::GetTInst().mInternet = true;

  // No handler on the platform: no purchase support.
  MIAPInterface::getInstance()->setIAPHandler(nullptr);
  flow->mInProgress = true;
  Buy(1);
  EXPECT_FALSE(flow->mInProgress);
  EXPECT_TRUE(log.contains("Error! Not purchased"));
}

// The spinner turns 300 degrees a second. A frame of 1/60 s adds 5, so 143 frames give 715 and the
// 144th reaches 720 and starts again at 0. A frame of 7/300 s adds 7: 102 frames give 714, and the
// next, at 721, also gives 0, not the 1 left over. A frame of 1/400 s is worth 0.75 degrees, which
// is cut to 0 each time, so 50 of them do not move it.
TEST_F(Results, TheSpinnerTurnsByWholeDegreesBelow720) {
  struct Case {
    float dt;
    int frames;
    int angle;
  } cases[] = {
      {1.0f / 60.0f, 1, 5},   {1.0f / 60.0f, 143, 715}, {1.0f / 60.0f, 144, 0},
      {7.0f / 300.0f, 102, 714}, {7.0f / 300.0f, 103, 0}, {1.0f / 400.0f, 50, 0},
  };
  for (const Case& c : cases) {
    // A new flow starts at angle 0; the running activity is kept, as the spinner needs nothing
    // from the platform.
    StoreFixture::Launch(false);
    for (int i = 0; i < c.frames; ++i) flow->Update(c.dt);
    EXPECT_EQ(flow->SpinAngle(), c.angle) << c.dt << " x " << c.frames;
  }
}

// An index outside the list gives the text "nil" instead of failing, and so does a valid index
// whose details have not been taken yet. With two products, -1 and 2 are the indexes just outside.
TEST_F(Results, ThePriceListAndItsDetails) {
  flow->AddProduct(Bundle(1));
  flow->AddProduct(Bundle(2));
  EXPECT_FALSE(flow->IsRefreshed());
  for (int index : {-1, 0, 1, 2}) EXPECT_EQ(flow->GetLocalPriceByIndex(index), L"nil") << index;
  Frame();
  EXPECT_EQ(flow->GetLocalPriceByIndex(0), L"nil") << "details are taken when asked for";
  flow->GetProductsDetail();
  EXPECT_TRUE(flow->IsRefreshed());
  EXPECT_EQ(flow->GetLocalPriceByIndex(0), L"$0.99");
  EXPECT_EQ(flow->GetLocalPriceByIndex(2), L"nil");
  flow->SetBundle(Bundle(3));
  EXPECT_FALSE(flow->IsRefreshed());

  // Dropping the platform's details drops the list that pointed into them.
  flow->CleanProductDetails();
  EXPECT_EQ(flow->ProductCount(), 0u);
  EXPECT_EQ(flow->GetLocalPriceByIndex(0), L"nil");
  flow->AddProduct(Bundle(1));
  Frame();
  flow->GetProductsDetail();
  EXPECT_EQ(flow->GetLocalPriceByIndex(0), L"$0.99");
}

// Amounts of one name add up: hammers 2 + 3 = 5 and time_x2 600 + 300 = 900. An empty name is
// logged and dropped, and an amount of 0 leaves no entry, so "shuffle" is missing from the
// expected map.
TEST_F(Results, TheSavedPurchaseAddsUpWhatItBrings) {
  flow->SetBundle(Bundle(2));
  flow->AddGold(100);
  flow->AddPowerUp("hammer", 2);
  flow->AddPowerUp("hammer", 3);
  flow->AddPowerUp("", 4);
  flow->AddPowerUp("shuffle", 0);
  flow->AddBooster("time_x2", 600);
  flow->AddBooster("time_x2", 300);
  flow->AddBooster("", 10);
  EXPECT_EQ(profile->GetPurchaseCoinsCount(), 100);
  EXPECT_EQ(profile->GetPurchasePowerup(), (std::map<std::string, int>{{"hammer", 5}}));
  EXPECT_EQ(profile->GetPurchaseBooster(), (std::map<std::string, unsigned>{{"time_x2", 900}}));
  EXPECT_TRUE(log.contains("StoreKit::AddPowerUp() FAILURE powerup is empty"));
  EXPECT_TRUE(log.contains("StoreKit::AddBooster() FAILURE booster is empty"));

  // A new bundle starts a new record.
  flow->SetBundle(Bundle(1));
  EXPECT_EQ(profile->GetPurchaseCoinsCount(), 0);
  EXPECT_TRUE(profile->GetPurchasePowerup().empty());

  // A purchase of no coins still brings its power-ups, without a trigger.
  flow->AddPowerUp("hammer", 2);
  const int hammers = profile->GetPowerup(1);
  const int coins = profile->GetCoins();
  Frame();
  flow->SetListener(&listener);
  Answer("IAP_FINISH", Bundle(1));
  // No time passes in this update, yet the waiting answer is still handled.
  flow->Update(0);
  EXPECT_EQ(profile->GetCoins(), coins);
  EXPECT_EQ(profile->GetPowerup(1), hammers + 2);
  EXPECT_TRUE(triggers.events.empty());
  EXPECT_EQ(hud.refreshed, 0);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"success"});
}

// A token from the settings is used only if it passes the flow's check; upper-case letters, five
// characters or trailing text bring back the built-in one. SetUp writes no Adjust element, so the
// first check sees the built-in token too.
TEST_F(Results, ThePurchaseEventTokenIsASettingNeverLogged) {
  EXPECT_EQ(Kivo::StoreKitFlow::PurchaseEventToken(), "k7qt4w");
  struct Case {
    const char* setting;
    const char* token;
  } cases[] = {
      {"<Adjust purchase_token=\"ab12cd\"/>", "ab12cd"},
      {"<Adjust purchase_token=\"AB12CD\"/>", "k7qt4w"},
      {"<Adjust purchase_token=\"ab12c\"/>", "k7qt4w"},
      {"<Adjust purchase_token=\"ab12cd'; x\"/>", "k7qt4w"},
  };
  for (const Case& c : cases) {
    // The file is rewritten between calls and each call must give the new result, so the token may
    // not be cached from the first read.
    ASSERT_TRUE(WriteTables(bench.assets.path(), std::string("  ") + c.setting + "\n"));
    EXPECT_EQ(Kivo::StoreKitFlow::PurchaseEventToken(), c.token) << c.setting;
  }
  ASSERT_TRUE(WriteTables(bench.assets.path(), "  <Adjust purchase_token=\"zz99zz\"/>\n"));
  log.clear();
  Frame();
  Buy(1);
  flow->AddProduct(Bundle(1));
  Answer("IAP_FINISH", Bundle(1));
  flow->Update(0);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"success"});
  EXPECT_FALSE(log.contains("zz99zz"));
  EXPECT_EQ(bench.log().find("zz99zz"), std::string::npos);
}

// The window that sold a purchase reports it to the own analytics (it knows
// the offer); the flow credits it and reports nothing, or a bank purchase
// would be counted twice.
TEST_F(Results, TheFlowCreditsAPurchaseAndLeavesItsReportToTheWindow) {
  // The object lives on this test's stack, so it has to be taken out again at the end, or the
  // global pointer would outlive it.
  StatsInterface stats;
  StatsInterface::SetInstance(&stats);
  struct Case {
    const char* name;
    int bundle;
    std::vector<std::pair<const char*, std::string>> answers;
    bool credited;
  } cases[] = {
      {"a finish", 2, {{"IAP_FINISH", Bundle(2)}}, true},
      {"a finish twice", 6, {{"IAP_FINISH", Bundle(6)}, {"IAP_FINISH", Bundle(6)}}, true},
      {"a cancel", 1, {{"IAP_CANCEL", Bundle(1)}}, false},
  };
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stats.reports.clear();
    profile->SetPurchaseBundle("");
    const int before = profile->GetCoins();
    Pressed(c.bundle);
    for (const auto& [status, product] : c.answers) Answer(status, product);
    flow->Update(1.0f / 60.0f);
    EXPECT_EQ(profile->GetCoins() - before, c.credited ? BundleCoins(c.bundle) : 0);
    EXPECT_TRUE(stats.reports.empty());
  }
  StatsInterface::SetInstance(nullptr);
}

}  // namespace
}  // namespace storetest
