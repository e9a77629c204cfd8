// A level lost for lack of moves, short of the coins to play on: the lose
// window asks the level for the bank, the bank buys a bundle from the
// desktop store in the test JVM, closes with 10 once the coins are there,
// and the level's rebuilt lose window buys the moves by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/bank/BankWindow.h"
#include "game/economy/store/StoreKitFlow.h"
#include "game/foundation/data/TInstances.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/PuzzleLoseWindow.h"
#include "game/profile/PlayerProfile.h"
#include "halvex/android/MIAPInterface.h"
#include "halvex/android/Tools.h"
#include "host/FileUtils.h"
#include "tests/economy/store/StoreTestSupport.h"
#include "tests/match3/outcomes/EndWindowsFixture.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

// The level's neighbours as the recorder has them, but the bank is the
// economy's own window.
class RealBank : public endtest::Ends {
 public:
  Kivo::Widget* MakeBank(TMatch3Puzzle& b, bool flag, int price) override {
    log.push_back("bank " + std::string(flag ? "1 " : "0 ") + std::to_string(price));
    return match3::LevelEndServices::MakeBank(b, flag, price);
  }
};

class BankLevelTest : public endtest::EndWindowsTest {
 protected:
  void SetUp() override {
    endtest::EndWindowsTest::SetUp();
    TESTJVM_REQUIRE();
    ASSERT_EQ(testsupport::runContentScript("make_social_content.py", dir_.path()), 0);
    // Our six bundles and the moves' price of the end windows' table.
    ASSERT_TRUE(storetest::WriteTables(dir_.path(),
                                       "  <FirstRateIt level_rate=\"1\"/>\n"
                                       "  <ShowButtonStore open_level=\"18\"/>\n"
                                       "  <ShowWheelOfFortune open_level=\"24\"/>\n"));
    std::string bank = testsupport::readFile(dir_.file("properties/bank.xml"));
    const size_t items = bank.find("<items>");
    ASSERT_NE(items, std::string::npos);
    bank.insert(items + 7, "\n    <item name=\"moves\" price=\"9\"/>");
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/bank.xml"), bank));
    Kivo::DataManager::Shutdown();
    host::FileUtils::getInstance()->setAssetRoot(dir_.path() + "/");
    Kivo::gAppDataFolder = Kivo::StringToKivoString(testsupport::useAppDataFolder(dir_.file("data")));
    std::filesystem::create_directories(dir_.file("device"));
    ASSERT_TRUE(bench.start({"--assets", dir_.path(), "--app-data", dir_.file("device")}));
    Tools::LoginToGoogle();
    player = GamePlay::PlayerProfile::GetProfile();
    player->LoadProfile(Json::Value());
    // The level plays on the player's own profile, the one the store pays into.
    GamePlay::TProfile::SetProfile(player);
    TriggerSystem::SetInstance(&triggers);
    Kivo::StoreKitFlow::sMapHud = []() -> Kivo::IBankListener* { return nullptr; };
    levelBar = Kivo::StoreKitFlow::sLevelInventory;
    store = Kivo::StoreKit::GetInstance();
  }
  void TearDown() override {
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    Kivo::StoreKit::ShutDown();
    Kivo::StoreKitFlow::sLevelInventory = levelBar;
    MIAPInterface::cleanup();
    GamePlay::TProfile::SetProfile(nullptr);
    GamePlay::PlayerProfile::Shutdown();
    TriggerSystem::SetInstance(nullptr);
    Kivo::SetAppDataFolderSource(nullptr);
    endtest::EndWindowsTest::TearDown();
  }
  // One game frame: the store's answers, its update, the level's widgets.
  void Frame() {
    bench.frame();
    store->Update(match3test::kLevelFrame);
    Step();
  }
  template <typename Done>
  bool FramesUntil(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  Kivo::Bank* OpenBank() {
    for (const VoruZuvuder::StageActor& a : stage_->GetActors())
      if (a.GetActorName() == L"bankWindow") return dynamic_cast<Kivo::Bank*>(a.GetActorWidget());
    return nullptr;
  }

  testsupport::DesktopBench bench;
  RealBank realBank;
  TriggerSystem triggers;
  GamePlay::PlayerProfile* player = nullptr;
  Kivo::StoreKit* store = nullptr;
  std::function<TMatch3Inventory*()> levelBar;
};

TEST_F(BankLevelTest, TheLoseWindowsBankBuysCoinsAndTheLevelBuysItsMovesWithThem) {
  player->AddCoins(3 - player->GetCoins(), false);
  StartLevel();
  board->Lose(false, false);
  ASSERT_TRUE(StepUntilTop(L"loseWindow"));
  auto* lose = dynamic_cast<Kivo::TPuzzleLoseWindow*>(board->mLoseWindow);
  ASSERT_NE(lose, nullptr);
  ASSERT_GE(StepUntil([&] { return lose->GetFlyState() == Kivo::FlyingWindow::kIdle; }, 120), 0);
  lose->ButtonDepress(Kivo::TPuzzleLoseWindow::kPlayOn);
  EXPECT_EQ(lose->GetReturnCode(), 23) << "3 coins do not buy the moves' 9";

  // The bank comes with the moves' price as the coins it needs.
  ASSERT_TRUE(FramesUntil([&] { return OpenBank() != nullptr; }, 300));
  Kivo::Bank* bank = OpenBank();
  EXPECT_EQ(bank->mCoinsNeeded, 9);
  EXPECT_EQ(bank->mSource, "match3");
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }, 600));
  ASSERT_TRUE(FramesUntil([&] { return bank->GetFlyState() == Kivo::FlyingWindow::kIdle; }, 200));
  bank->ButtonDepress(0);
  ASSERT_TRUE(bank->PurchaseRunning());

  // Paid and flown, the bank closes with 10; the level's new lose window
  // buys the moves with the coins as it arrives.
  ASSERT_TRUE(FramesUntil([&] { return OpenBank() == nullptr; }, 600));
  EXPECT_EQ(realBank.Count("bank 1 9"), 1);
  ASSERT_TRUE(FramesUntil([&] { return board->mBoughtContinues == 1; }, 600));
  EXPECT_EQ(player->GetCoins(), 3 + storetest::BundleCoins(1) - 9);
  // The level's start and the purchase reach the economy's triggers.
  EXPECT_EQ(triggers.events, (std::vector<TriggerEvent>{TE_LEVEL_START, TE_STORE_PURCHASE}));
  const std::string record = testsupport::readFile(dir_.file("device/desktop_services.log"));
  EXPECT_NE(record.find("PurchaseProcess coins.pack.1"), std::string::npos) << record;
}

TEST_F(BankLevelTest, PowerUpsBoughtDuringALevelShowOnItsBarAtOnce) {
  StartLevel();
  TMatch3Inventory* bar = board->mInventory;
  ASSERT_NE(bar, nullptr);
  if (!bar->GetItem("hammer")) bar->AddItem("hammer", 15, 3);
  TMatch3Item* hammer = bar->GetItem("hammer");
  ASSERT_NE(hammer, nullptr);
  player->SetPowerup(TMatch3Inventory::ITEM_HAMMER, -player->GetPowerup(TMatch3Inventory::ITEM_HAMMER));
  hammer->Refresh();
  ASSERT_TRUE(hammer->mPriceShown);
  struct Case {
    const char* name;
    bool levelRunning;
    bool priceShown;
    int countShown;
  } cases[] = {{"no level", false, true, 0}, {"a level", true, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kivo::StoreKitFlow::sLevelInventory = [&]() { return c.levelRunning ? bar : nullptr; };
    Kivo::TInstances::GetTInst().isInternet();
    store->SetBundle(storetest::Bundle(1));
    store->AddGold(storetest::BundleCoins(1));
    store->AddPowerUp("hammer", 2);
    store->mPriceUSD = "0.99";
    store->PurchaseProcces();
    ASSERT_TRUE(FramesUntil([&] { return player->GetPurchaseBundle().empty(); }, 60));
    EXPECT_EQ(hammer->mPriceShown, c.priceShown);
    EXPECT_EQ(hammer->mCountShown, c.countShown);
  }
  EXPECT_EQ(player->GetPowerup(TMatch3Inventory::ITEM_HAMMER), 4);
}

}  // namespace
