// The store, game-service, notification and analytics fronts against the
// desktop activity (com.halvex.lib.HalvexActivity) in a real JVM: its
// providers answer on their own Java thread through the natives, and the
// answers reach the game on the frame's thread. (Facebook: the shell's
// desktop tests.)
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "halvex/android/Bridge.h"
#include "halvex/android/MIAPInterface.h"
#include "halvex/android/MPromo.h"
#include "halvex/android/Tools.h"
#include "halvex/android/MServiceFacades.h"
#include "halvex/android/Natives.h"
#include "halvex/core/MMainThreadQueue.h"
#include "halvex/display/MDisplay.h"
#include "tests/support/TestSupport.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

// Notes each answer as "status|data" in order of arrival. The thread that constructs the handler
// is taken as the frame's thread, so create it on the thread that calls frame().
struct Handler : MIAPHandler {
  std::vector<std::string> heard;
  std::thread::id frameThread = std::this_thread::get_id();
  bool offFrameThread = false;
  void onRequestFinished(const std::string& status, const std::string& data) override {
    // The flag stays set once an answer has come from another thread, so one check at the end of a
    // test covers the whole run.
    if (std::this_thread::get_id() != frameThread) offFrameThread = true;
    heard.push_back(status + "|" + data);
  }
};

class DesktopServices : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    // The store's content has to exist before the bench starts. gold_big carries an outcome that
    // makes its purchase end as cancelled, and "not_sold" is left out on purpose, so that the
    // tests have a product the store does not know.
    ASSERT_TRUE(testsupport::writeFile(assets.file("desktop_store.json"),
                                       R"({"products": [
              {"id": "gold_small", "title": "Bag of gold", "description": "100 coins",
               "price": 0.99, "priceLocale": "$0.99", "priceUSD": "0.99"},
              {"id": "gold_big", "title": "Chest of gold", "description": "5000 coins",
               "price": 1000000, "priceLocale": "$1000000", "priceUSD": "1000000",
               "outcome": "IAP_CANCEL"}]})"));
    ASSERT_TRUE(bench.start());
  }
  void TearDown() override {
    // Work still queued for the frame runs before the facade goes, so that neither carries over
    // into the next test.
    MMainThreadQueue::drain();
    MIAPInterface::cleanup();
  }

  // A failed assertion here returns from this helper alone; the test body goes on after it.
  void frame() { ASSERT_TRUE(bench.frame()); }
  std::string record() { return bench.log(); }

  // The two references below are bound to members of the bench, so it has to stay declared before
  // them.
  testsupport::DesktopBench bench;
  testsupport::TempDir& assets = bench.assets;
  testsupport::TempDir& appData = bench.appData;
};

TEST_F(DesktopServices, StoreDetailsAndPurchasesReachTheHandlerOnTheFrame) {
  Handler handler;
  MIAPInterface* store = MIAPInterface::getInstance();
  store->setIAPHandler(&handler);
  // The first request for a product returns null and sends the question to the store. The
  // description arrives during the next frame, after which the same call returns it.
  EXPECT_EQ(store->getProductDetails("gold_small"), nullptr);
  EXPECT_EQ(store->getProductDetails("gold_big"), nullptr);
  EXPECT_EQ(store->getProductDetails("not_sold"), nullptr);
  frame();
  MIAPProduct* small = store->getProductDetails("gold_small");
  MIAPProduct* big = store->getProductDetails("gold_big");
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(small->price, "0.99");
  EXPECT_EQ(small->title, "Bag of gold");
  EXPECT_EQ(small->priceLocale, "$0.99");
  // The numeric price becomes text with six significant digits, so 1000000 reads 1e+06 while 0.99
  // keeps its form. The texts meant for display come through as the content file has them.
  EXPECT_EQ(big->price, "1e+06");
  EXPECT_EQ(store->getProductDetails("not_sold"), nullptr);

  store->requestPurchase("gold_small");
  store->requestPurchase("gold_big");
  store->requestPurchase("not_sold");  // asked for, never described: the store refuses it
  // Asked last but heard first: this answer comes inside the call, while the three before it wait
  // for the frame.
  store->requestPurchase("never_asked");
  // Unknown to the facade: failed at once, without the store.
  EXPECT_EQ(handler.heard, (std::vector<std::string>{"IAP_FAILED|"}));
  frame();
  EXPECT_EQ(handler.heard,
            (std::vector<std::string>{"IAP_FAILED|", "IAP_FINISH|gold_small", "IAP_CANCEL|gold_big",
                                      "IAP_FAILED|not_sold"}));
  EXPECT_FALSE(handler.offFrameThread);
  std::string log = record();
  // The searched text is one unbroken stretch, so it also proves what is absent within it: the
  // charge line follows gold_small alone, and the cancelled and the refused purchase leave none.
  EXPECT_NE(log.find("RefreshStore [gold_small]\nRefreshStore [gold_big]\nRefreshStore [not_sold]\n"
                     "PurchaseProcess gold_small\nCharged desk.000001 gold_small\n"
                     "PurchaseProcess gold_big\n"
                     "PurchaseProcess not_sold\n"),
            std::string::npos)
      << log;
}

TEST_F(DesktopServices, GameServicesNotificationsAndAnalyticsAreRecorded) {
  MGameCenterManager::GameCenter_Authenticate();
  // This query leaves no line in the record, unlike isGoogleAccountLogged further down, which is
  // recorded with its answer each time.
  EXPECT_FALSE(MGameCenterManager::GameCenter_IsPlayerAuthenticated());
  MGameCenterManager::GameCenter_SetPoint(1500, "weekly");
  MGameCenterManager::GameCenter_ReportAchievement("first_win", 100.0f);
  // The record puts the id first, then the delay, then the text, which differs from the argument
  // order here.
  MNotificationManager::Send("Lives are full", "lives", 3600.5);
  MNotificationManager::Cancel("lives");
  MNotificationManager::CancelAll();
  // Names and values are paired by position: level with 7, moves with 12.
  MPromo::SwrveSendEventPayload("level.won", {"level", "moves"}, {"7", "12"});
  MPromo::SwrveCurrencyGiven("gold", 50);
  MPromo::SwrveSetBundleReward("bundle1", static_cast<MPromo::RewardType>(1), "gold", 100, 0.99f);
  // Empty arguments keep their place, which shows as the run of three bars before the 3.
  MPromo::UpsightSendEventPayload("FB_send_invite", "c", "Facebook_share", "", "", "3", {}, {});
  EXPECT_EQ(MPromo::SwrveGetResources("r", "k"), "");
  EXPECT_FALSE(Tools::isGoogleAccountLogged());
  Tools::LoginToGoogle();
  EXPECT_TRUE(Tools::isGoogleAccountLogged());
  MPromo::OpenURL("https://example.invalid/rate");
  // The whole record is compared, so an extra, missing or reordered line fails. No frame runs in
  // this test: the calls are recorded without waiting for one.
  EXPECT_EQ(record(),
            "GameCenterAuthenticate\n"
            "GameCenterSetPoint weekly 1500\n"
            "GameCenterReportAchievement first_win 100.0\n"
            "LocalNotifSend lives 3600.5 Lives are full\n"
            "LocalNotifCancel lives\n"
            "LocalNotifCancelAll\n"
            "SwrveSendEventPayload level.won {level=7,moves=12}\n"
            "SwrveCurrencyGiven gold 50\n"
            "SwrveSetBundleReward bundle1 1 gold 100 0.99\n"
            "UpsightSendEventPayload FB_send_invite|c|Facebook_share|||3 {}\n"
            "IsGoogleAccountLogged false\n"
            "LoginToGoogle\n"
            "IsGoogleAccountLogged true\n"
            "OpenUrl https://example.invalid/rate\n");
}

TEST_F(DesktopServices, RemoteResourcesComeFromTheContentFile) {
  // Written after SetUp has started the bench, so the content has to be read when a value is asked
  // for, not at the start.
  ASSERT_TRUE(testsupport::writeFile(
      assets.file("desktop_swrve.json"),
      R"({"resources": {"LocalActionGlobalOff": {"settings": "true"},
                        "category": {"settings": "2", "count": 3}}})"));
  struct Case {
    const char* resource;
    const char* attribute;
    const char* text;
  } cases[] = {
      {"LocalActionGlobalOff", "settings", "true"},
      {"category", "settings", "2"},
      {"category", "count", ""},  // not a text
      {"category", "other", ""},
      {"missing", "settings", ""},
  };
  // Wrong type, unknown attribute and unknown resource all give the empty text, so a caller cannot
  // tell them apart.
  for (const Case& c : cases)
    EXPECT_EQ(MPromo::SwrveGetResources(c.resource, c.attribute), c.text) << c.resource;
  // Asking is no event: nothing is recorded.
  EXPECT_EQ(record(), "");
}

TEST_F(DesktopServices, EachSimulatedDeviceNamesItsOwnId) {
  std::string own = Tools_GetAndroidId();
  EXPECT_EQ(own.size(), 16u);
  // The same installation keeps its id.
  EXPECT_EQ(testsupport::readFile(appData.file("android_id")), own + "\n");
  // Starting the bench again with an explicit id overrides the one saved in the app data by the
  // first start.
  ASSERT_TRUE(bench.start({"--device-id", "00000000000000b2"}));
  EXPECT_EQ(Tools_GetAndroidId(), "00000000000000b2");
}

}  // namespace
