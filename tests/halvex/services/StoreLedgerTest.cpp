// The desktop store over our content's products ("coins.pack.1" to
// "coins.pack.6"): each purchase ends as its product's outcome says, and
// what it charges is in the store's ledger before it answers, handed to the
// game again at each start until a run that got it ends normally.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <thread>
#include <vector>

#include "halvex/android/MIAPInterface.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"

extern "C" const char* halvex_test_jvm_classpath;

namespace {

struct Handler : MIAPHandler {
  std::vector<std::string> heard;
  std::thread::id frameThread = std::this_thread::get_id();
  bool offFrameThread = false;
  void onRequestFinished(const std::string& status, const std::string& data) override {
    if (std::this_thread::get_id() != frameThread) offFrameThread = true;
    heard.push_back(status + "|" + data);
  }
};

class StoreLedger : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    ASSERT_TRUE(bench.makeContent());
    ASSERT_TRUE(bench.start());
    launch();
  }
  void TearDown() override { MIAPInterface::cleanup(); }

  // A fresh store facade, as a new launch makes, asking for every product.
  void launch() {
    MIAPInterface::cleanup();
    handler.heard.clear();
    store = MIAPInterface::getInstance();
    store->setIAPHandler(&handler);
    for (int i = 1; i <= 6; ++i) store->getProductDetails("coins.pack." + std::to_string(i));
    ASSERT_TRUE(bench.frame());
  }
  // The open charges in the ledger: their product ids, oldest first.
  std::vector<std::string> ledger() {
    Json::Value root;
    std::string text = testsupport::readFile(bench.appData.file("desktop_store_ledger.json"));
    if (text.empty()) return {};
    EXPECT_TRUE(Json::Reader().parse(text, root)) << text;
    std::vector<std::string> out;
    for (const Json::Value& e : root["open"]) out.push_back(e["product"].asString());
    return out;
  }

  testsupport::DesktopBench bench;
  Handler handler;
  MIAPInterface* store = nullptr;
};

TEST_F(StoreLedger, EachProductEndsAsItsOutcomeSays) {
  // Both currencies are shown, the dollar price alongside.
  MIAPProduct* one = store->getProductDetails("coins.pack.1");
  MIAPProduct* two = store->getProductDetails("coins.pack.2");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->priceLocale, "$0.99");
  EXPECT_EQ(two->priceLocale, "2,99 €");
  EXPECT_EQ(two->priceUSD, "2.99");

  struct Case {
    const char* product;
    const char* heard;  // "" for no answer this run
  } cases[] = {
      {"coins.pack.1", "IAP_FINISH|coins.pack.1"},
      {"coins.pack.3", "IAP_CANCEL|coins.pack.3"},
      {"coins.pack.4", "IAP_FAILED|coins.pack.4"},
      {"coins.pack.5", ""},  // held: charged, answered at a later start
      {"coins.pack.9", "IAP_FAILED|"},  // never described: failed at once, no store asked
  };
  for (const Case& c : cases) {
    handler.heard.clear();
    store->requestPurchase(c.product);
    bool atOnce = !handler.heard.empty();
    ASSERT_TRUE(bench.frame());
    std::vector<std::string> want;
    if (*c.heard) want.push_back(c.heard);
    EXPECT_EQ(handler.heard, want) << c.product;
    EXPECT_EQ(atOnce, std::string(c.product) == "coins.pack.9") << c.product;
  }
  EXPECT_FALSE(handler.offFrameThread);
  // Only the charges are kept, in order.
  EXPECT_EQ(ledger(), (std::vector<std::string>{"coins.pack.1", "coins.pack.5"}));
  EXPECT_EQ(bench.log().find("PurchaseProcess coins.pack.9"), std::string::npos);

  // The next start hands both over as finished, once, before anything else;
  // a run that got them and ends normally closes them.
  ASSERT_TRUE(bench.start());
  launch();
  EXPECT_EQ(handler.heard,
            (std::vector<std::string>{"IAP_FINISH|coins.pack.1", "IAP_FINISH|coins.pack.5"}));
  for (int i = 0; i < 5; ++i) bench.frame();
  EXPECT_EQ(handler.heard.size(), 2u);
  // A charge answered after the run's last frame was never taken by it: the
  // normal end keeps it open.
  store->requestPurchase("coins.pack.6");
  ASSERT_TRUE(bench.end());
  EXPECT_EQ(ledger(), (std::vector<std::string>{"coins.pack.6"}));
  ASSERT_TRUE(bench.start());
  launch();
  EXPECT_EQ(handler.heard, (std::vector<std::string>{"IAP_FINISH|coins.pack.6"}));
  bench.frame();
  ASSERT_TRUE(bench.end());
  EXPECT_TRUE(ledger().empty());
  ASSERT_TRUE(bench.start());
  launch();
  EXPECT_TRUE(handler.heard.empty());
}

TEST_F(StoreLedger, AChargeSurvivesAKillRightAfterIt) {
  std::string command = "java -cp " + testsupport::shellQuote(halvex_test_jvm_classpath) +
                        " com.halvex.lib.KilledAfterCharge " +
                        testsupport::shellQuote(bench.assets.file("desktop_store.json")) + " " +
                        testsupport::shellQuote(bench.appData.path()) + " coins.pack.2";
  std::string said = testsupport::output(command + "; echo status $?");
  EXPECT_EQ(said, "IAP_FINISH coins.pack.2\nstatus 137\n");
  EXPECT_EQ(ledger(), (std::vector<std::string>{"coins.pack.2"}));

  // The next start gets it once; a normal end of that run closes it.
  ASSERT_TRUE(bench.start());
  launch();
  EXPECT_EQ(handler.heard, (std::vector<std::string>{"IAP_FINISH|coins.pack.2"}));
  ASSERT_TRUE(bench.end());
  ASSERT_TRUE(bench.start());
  launch();
  EXPECT_TRUE(handler.heard.empty());
  EXPECT_TRUE(ledger().empty());
}

TEST_F(StoreLedger, AnUnreadableLedgerIsKeptAsideNotWrittenOver) {
  const std::string garbage = "{\"next\": 3, \"open\": [{\"order\": ";
  ASSERT_TRUE(testsupport::writeFile(bench.appData.file("desktop_store_ledger.json"), garbage));
  ASSERT_TRUE(bench.start());
  launch();
  EXPECT_TRUE(handler.heard.empty());
  store->requestPurchase("coins.pack.1");
  ASSERT_TRUE(bench.frame());
  EXPECT_EQ(handler.heard, (std::vector<std::string>{"IAP_FINISH|coins.pack.1"}));
  EXPECT_EQ(ledger(), (std::vector<std::string>{"coins.pack.1"}));
  EXPECT_EQ(testsupport::readFile(bench.appData.file("desktop_store_ledger.json.bad")), garbage);
}

}  // namespace
