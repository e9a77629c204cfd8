// The purchase flow over a real profile in a fresh app-data folder and the
// desktop store in the test JVM: our own bank table of six bundles
// ("coins.pack.1" to "coins.pack.6", the desktop store's products), the
// start profile, and the store's products file, all in the bench's asset
// folder. Triggers and the map HUD's coin text are recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/store/StoreKitFlow.h"
#include "game/profile/PlayerProfile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/desktop/DesktopBench.h"

namespace storetest {

// Coins of bundle n (1-6) in our bank table.
int BundleCoins(int n);
std::string Bundle(int n);

// The environment a child run of the binary finds its parent's folders in.
extern const char* const kChildAssets;
extern const char* const kChildAppData;
bool IsChildRun();

// Answers as the store's own Java thread does, through the activity's native.
void AnswerFromJavaThread(const std::string& status, const std::string& product);

// Writes the table and start profile into the folder (an asset root).
bool WriteTables(const std::string& assets, const std::string& settingsExtra = "");

struct RecordingListener : Kivo::StoreKitListener {
  std::vector<std::string> heard;
  void PurchaseSuccessfull() override { heard.push_back("success"); }
  void PurchaseCanceled() override { heard.push_back("cancel"); }
  void PurchaseFailed() override { heard.push_back("fail"); }
};

struct CountingHud : Kivo::IBankListener {
  int refreshed = 0;
  void UpdateCoinsText() override { ++refreshed; }
};

// One launch of the game over the bench's folders: the profile loaded from
// the app-data folder, the flow made, the store's first frame run.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new launch over the same folders (the old flow and profile dropped
  // without saving, as a killed process leaves them).
  void Launch(bool newJvmActivity = true);
  // One game frame: the platform's answers, then the flow's update.
  void Frame();
  // What a fresh profile reads from the folder's file.
  std::string SavedBundleOnDisk();
  int CoinsOnDisk();
  // The bank's press of bundle n (its id, coins and dollar price), or of
  // any product id.
  void Buy(int n);
  void Buy(const std::string& id, int coins, const std::string& usd);
  // The saved purchase and the listener as after a press of bundle n, the
  // store not asked.
  void Pressed(int n);

  testsupport::DesktopBench bench;
  testsupport::LogCapture log;
  RecordingListener listener;
  CountingHud hud;
  TriggerSystem triggers;
  std::unique_ptr<Kivo::StoreKitFlow> flowOwned;
  std::unique_ptr<GamePlay::PlayerProfile> profileOwned;
  Kivo::StoreKitFlow* flow = nullptr;
  GamePlay::PlayerProfile* profile = nullptr;
  std::string appData;
  std::vector<std::string> mStartOptions;
};

}  // namespace storetest
