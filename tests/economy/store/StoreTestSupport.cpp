/*
 * Builds the world a store test runs in: tables and a start profile on disk, the desktop platform,
 * and a purchase flow over a freshly loaded profile. SetUp picks the folders, installs the global
 * hooks and ends in Launch, which replaces flow and profile and can be called again to play a
 * restart. A purchase then goes one of two ways: Buy sends it through the desktop store, while
 * Pressed only leaves the flow waiting, so that a test can supply the answers itself. Frame lets
 * the platform deliver before the flow updates, so an answer can take effect in the same frame.
 */
#include "tests/economy/store/StoreTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "KivoRavez/util/PathUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/shell/contract/ClientFactory.h"
#include "game/foundation/data/TInstances.h"
#include "halvex/android/MIAPInterface.h"
#include "halvex/android/Natives.h"
#include "host/JniHelper.h"
#include "host/FileUtils.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/jvm/TestJvm.h"

// The platform's natives make the game's application object: the shell's.
MApplication* (*gStoreTestsGameApplication)() = &CreateGameApplication;

namespace storetest {

namespace {
// Both arrays are indexed by bundle number less one and must stay the same length; the tables on
// disk and the expected sums are made from the same values.
const int kCoins[] = {35, 100, 250, 600, 1500, 4000};
const char* kUsd[] = {"0.99", "2.99", "4.99", "9.99", "19.99", "49.99"};
}  // namespace

// Takes 1 to 6 and does not check it: bundle 6 reads entry 5, 4000 coins.
int BundleCoins(int n) { return kCoins[n - 1]; }
std::string Bundle(int n) { return "coins.pack." + std::to_string(n); }

// The thread is joined before returning, so the answer has been handed over when the caller goes
// on, and the references captured by the lambda stay valid. A failed ASSERT leaves only the
// lambda; the join still happens.
void AnswerFromJavaThread(const std::string& status, const std::string& product) {
  std::thread java([&] {
    JNIEnv* env = testjvm::env();
    ASSERT_NE(env, nullptr);
    testjvm::LocalFrame frame;
    Java_com_halvex_lib_HalvexActivity_nativeSetRequestPurchaseData(
        env, nullptr, host::JniHelper::newStringUTF8(env, status),
        host::JniHelper::newStringUTF8(env, product));
  });
  java.join();
}

// Bank and price list are filled in one loop, so their ids and dollar prices agree. The result is
// true only if both files were written and the profile script ended with 0; after a failed write
// the later steps are skipped.
bool WriteTables(const std::string& assets, const std::string& settingsExtra) {
  std::string bank = "<root>\n  <bank>\n";
  std::string prices = "  <prices>\n";
  for (int n = 1; n <= 6; ++n) {
    bank += "    <bundle bundle_id=\"" + Bundle(n) + "\" cost=\"?\" USD_cost=\"" + kUsd[n - 1] +
            "\" amount=\"" + std::to_string(kCoins[n - 1]) + "\" type=\"" + std::to_string(n) +
            "\"" + (n == 3 ? " popular=\"1\"" : "") + (n == 6 ? " best=\"1\"" : "") + "/>\n";
    prices += "    <price bundle_id=\"" + Bundle(n) + "\" USD_cost=\"" + kUsd[n - 1] + "\"/>\n";
  }
  bank += "  </bank>\n  <items>\n    <item name=\"lives\" price=\"12\"/>\n"
          "    <item name=\"wheelOfFortune\" price=\"5\"/>\n  </items>\n" +
          prices + "  </prices>\n</root>\n";
  const std::string settings = "<Settings>\n  <bankTimeOut time=\"15\"/>\n" + settingsExtra +
                               "</Settings>\n";
  return testsupport::writeFile(assets + "/properties/bank.xml", bank) &&
         testsupport::writeFile(assets + "/properties/settings.xml", settings) &&
         testsupport::runContentScript("make_start_profile.py", assets) == 0;
}

const char* const kChildAssets = "HALVEX_STORE_CHILD_ASSETS";
const char* const kChildAppData = "HALVEX_STORE_CHILD_APP_DATA";

bool IsChildRun() { return std::getenv(kChildAssets) && std::getenv(kChildAppData); }

void StoreFixture::SetUp() {
  TESTJVM_REQUIRE();
  std::string assets = bench.assets.path(), deviceData = bench.appData.path();
  if (IsChildRun()) {
    // A run started by a test of the same binary, over that test's folders.
    assets = std::getenv(kChildAssets);
    deviceData = std::getenv(kChildAppData);
    // Launch passes these to the bench, so a child run starts on its parent's folders; in an
    // ordinary run the list stays empty.
    mStartOptions = {"--assets", assets, "--app-data", deviceData};
  } else {
    ASSERT_TRUE(bench.makeContent());
    std::filesystem::create_directories(bench.assets.file("properties"));
    ASSERT_TRUE(WriteTables(bench.assets.path()));
  }
  host::FileUtils::getInstance()->setAssetRoot(assets + "/");
  appData = testsupport::useAppDataFolder(deviceData + "/game");
  TriggerSystem::SetInstance(&triggers);
  Kivo::StoreKitFlow::sMapHud = [this]() -> Kivo::IBankListener* { return &hud; };
  Kivo::StoreKitFlow::sWindowOpen = [](const char*) { return false; };
  Kivo::TInstances::GetTInst().mInternet = true;
  Launch();
}

// The global pointer is cleared before the flow it points to is freed, and the flow goes before
// the profile, whose raw pointer it was given.
void StoreFixture::TearDown() {
  Kivo::StoreKit::SetInstance(nullptr);
  flowOwned.reset();
  profileOwned.reset();
  MIAPInterface::cleanup();
  Kivo::DataManager::Shutdown();
  TriggerSystem::SetInstance(nullptr);
  Kivo::SetAppDataFolderSource(nullptr);
}

void StoreFixture::Launch(bool newJvmActivity) {
  // The last launch's flow and profile go unsaved, as a killed process
  // leaves them.
  Kivo::StoreKit::SetInstance(nullptr);
  flowOwned.reset();
  MIAPInterface::cleanup();
  // Replaced only after the old flow is gone, since that flow was built on the old profile.
  profileOwned.reset(new GamePlay::PlayerProfile);
  if (newJvmActivity) {
    ASSERT_TRUE(bench.start(mStartOptions));
  }
  profile = profileOwned.get();
  profile->LoadProfile(Json::Value());
  flowOwned.reset(new Kivo::StoreKitFlow(profile));
  flow = flowOwned.get();
  Kivo::StoreKit::SetInstance(flow);
  listener.heard.clear();
}

void StoreFixture::Frame() {
  bench.frame();
  flow->Update(1.0f / 60.0f);
}

// Reads through a second profile, so changes that the running one has not saved do not show.
std::string StoreFixture::SavedBundleOnDisk() {
  GamePlay::PlayerProfile fresh;
  fresh.LoadProfile(Json::Value());
  return fresh.GetPurchaseBundle();
}

int StoreFixture::CoinsOnDisk() {
  GamePlay::PlayerProfile fresh;
  fresh.LoadProfile(Json::Value());
  return fresh.GetCoins();
}

// What the bank does for a press of bundle n.
void StoreFixture::Buy(int n) { Buy(Bundle(n), BundleCoins(n), kUsd[n - 1]); }

// SetBundle must come first because it starts a new record: coins added before it would be lost.
// The record has to be complete before PurchaseProcces makes the request.
void StoreFixture::Buy(const std::string& id, int coins, const std::string& usd) {
  flow->SetBundle(id);
  flow->AddGold(coins);
  flow->mPriceUSD = usd;
  flow->PurchaseProcces();
  flow->SetListener(&listener);
}

void StoreFixture::Pressed(int n) {
  flow->SetBundle(Bundle(n));
  flow->AddGold(BundleCoins(n));
  flow->mPriceUSD = kUsd[n - 1];
  // PurchaseProcces is not called here, so the waiting state it would leave is set by hand.
  flow->mInProgress = true;
  flow->SetListener(&listener);
}

}  // namespace storetest
