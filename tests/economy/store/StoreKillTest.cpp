// A run killed at a log line of a purchase and started again on the same
// folders: what was bought is credited exactly once.
#include <gtest/gtest.h>

#include <android/log_desktop.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "tests/economy/store/StoreTestSupport.h"

namespace storetest {
namespace {

const char* const kKillAt = "HALVEX_STORE_KILL_AT";
const char* const kKillBundle = "HALVEX_STORE_KILL_BUNDLE";

void KillAtLine(const char* text) {
  const char* at = std::getenv(kKillAt);
  if (at && std::strstr(text, at)) std::raise(SIGKILL);
}

// The killed run itself: only when a test of this binary starts it.
using StoreKillChild = StoreFixture;

TEST_F(StoreKillChild, BuysUntilKilled) {
  if (!IsChildRun()) GTEST_SKIP() << "started by StoreKill's cases";
  const int n = std::atoi(std::getenv(kKillBundle));
  Frame();
  flow->AddProduct(Bundle(n));
  Frame();
  flow->GetProductsDetail();
  android_log::setWatcher(KillAtLine);
  Buy(n);
  for (int i = 0; i < 10; ++i) Frame();
  android_log::setWatcher(nullptr);
}

using StoreKill = StoreFixture;

TEST_F(StoreKill, ARestartCreditsWhatWasBoughtExactlyOnce) {
  char self[4096] = {0};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  struct Case {
    const char* name;
    int bundle;
    const char* killAt;
    int creditedBeforeRestart;   // on disk after the kill
    bool savedBeforeRestart;     // the saved purchase on disk after the kill
    bool restoreEvents;          // the restart credits it as a restored purchase
  } cases[] = {
      {"the store holds its answer", 5, "PurchaseProcces coins.pack.5", 0, true, true},
      {"the answer came", 1, "onRequestFinished IAP_FINISH", 0, true, true},
      {"credited, not yet saved", 1, "StoreKit::Purchased() coins.pack.1 coins", 0, true, true},
      {"credited and saved", 6, "StoreKit::Purchased() coins.pack.6 saved", BundleCoins(6), false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int coins = CoinsOnDisk();
    const std::string command =
        std::string(kChildAssets) + "=" + testsupport::shellQuote(bench.assets.path()) + " " +
        kChildAppData + "=" + testsupport::shellQuote(bench.appData.path()) + " " + kKillAt + "=" +
        testsupport::shellQuote(c.killAt) + " " + kKillBundle + "=" + std::to_string(c.bundle) +
        " " + testsupport::shellQuote(self) +
        " --gtest_filter=StoreKillChild.BuysUntilKilled >/dev/null 2>&1; echo status $?";
    EXPECT_EQ(testsupport::output(command), "status 137\n");
    EXPECT_EQ(CoinsOnDisk(), coins + c.creditedBeforeRestart);
    EXPECT_EQ(SavedBundleOnDisk(), c.savedBeforeRestart ? Bundle(c.bundle) : "");

    log.clear();
    Launch();
    Frame();
    EXPECT_EQ(log.contains("PurchaseRestore " + Bundle(c.bundle)), c.savedBeforeRestart);
    EXPECT_EQ(flow->Restored(), c.savedBeforeRestart);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(profile->GetCoins(), coins + BundleCoins(c.bundle));
    EXPECT_EQ(CoinsOnDisk(), coins + BundleCoins(c.bundle));
    EXPECT_EQ(SavedBundleOnDisk(), "");
    EXPECT_EQ(log.contains("StoreKit::Purchased() " + Bundle(c.bundle) + " saved"), c.restoreEvents);

    // A run that ends normally closes the store's charge: nothing more comes.
    ASSERT_TRUE(bench.end());
    Launch();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(CoinsOnDisk(), coins + BundleCoins(c.bundle));
  }
}

}  // namespace
}  // namespace storetest
