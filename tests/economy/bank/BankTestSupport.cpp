#include "tests/economy/bank/BankTestSupport.h"

#include "KivoRavez/util/PathUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/android/MIAPInterface.h"
#include "host/FileUtils.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/jvm/TestJvm.h"

namespace banktest {

void EconomyWindowTest::SetUp() {
  popuptest::PopupTest::SetUp();
  TESTJVM_REQUIRE();
  ASSERT_EQ(testsupport::runContentScript("make_social_content.py", dir_.path()), 0);
  ASSERT_TRUE(storetest::WriteTables(dir_.path()));
  host::FileUtils::getInstance()->setAssetRoot(dir_.path() + "/");
  const std::string data = testsupport::useAppDataFolder(dir_.file("data"));
  Kivo::gAppDataFolder = Kivo::StringToKivoString(data);
  ASSERT_TRUE(bench.start({"--assets", dir_.path(), "--app-data", dir_.file("device")}));
  profile = GamePlay::PlayerProfile::GetProfile();
  profile->LoadProfile(Json::Value());
  TriggerSystem::SetInstance(&triggers);
  Kivo::StoreKitFlow::sMapHud = []() -> Kivo::IBankListener* { return nullptr; };
  store = Kivo::StoreKit::GetInstance();
}

void EconomyWindowTest::TearDown() {
  stage_->CleanUp();
  app_->ProcessSafeDeleteList();
  Kivo::StoreKit::ShutDown();
  MIAPInterface::cleanup();
  GamePlay::PlayerProfile::Shutdown();
  Kivo::DataManager::Shutdown();
  TriggerSystem::SetInstance(nullptr);
  Kivo::SetAppDataFolderSource(nullptr);
  popuptest::PopupTest::TearDown();
}

void EconomyWindowTest::Frame() {
  bench.frame();
  store->Update(1.0f / 60.0f);
  Step(1.0f / 60.0f, &owner);
}

}  // namespace banktest
