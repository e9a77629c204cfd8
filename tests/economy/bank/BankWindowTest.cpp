// The bank: the store's local prices on its six buttons, a buy press through
// the store flow, coins flying to the counter, the close with 10 once the
// coins needed are there, the prices known at the next opening, and the
// background composed once and then read from the app-data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/bank/BankWindow.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/bank/BankTestSupport.h"

namespace banktest {
namespace {

class BankTest : public EconomyWindowTest {
 protected:
  void SetUp() override {
    EconomyWindowTest::SetUp();
    picture("images/bank/btn_buy_1", 100, 40, 0xFF2060C0u);
    for (int n = 1; n <= 6; ++n)
      picture("images/bank/gold_" + std::to_string(n), 30, 30, 0xFFE0C020u);
    picture("images/buy_lives/coin", 10, 10, 0xFFFFD000u);
    picture("art/close", 20, 20, 0xFFC02020u);
    picture("art/border_1", 8, 8, 0xFF804020u);
    picture("art/border_2", 8, 8, 0xFF804020u);
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root>
      <group name="common">
        <res name="window.border_1" image="art/border_1"/>
        <res name="window.border_2" image="art/border_2"/>
        <res name="btn.close" image="art/close"/>
      </group></root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/bank_window.xml"),
                                       R"(<root fw="760" fh="400" bgx="0" bgy="0" w="760" h="400"/>)"));
    std::string panel = R"(<BankWindow><mOrigin x="20" y="100"/><title x="10" y="10" w="740" h="40"/>
      <offsetPos x="0"/><shift_button_text y="10"/><exitBtn x="720" y="10"/>)";
    for (int n = 1; n <= 6; ++n) {
      const std::string x = std::to_string(10 + 120 * (n - 1)), i = std::to_string(n);
      panel += "<buyButton_" + i + " x=\"" + x + "\" y=\"300\" offset=\"0\" w=\"90\"/>";
      panel += "<goldPos_" + i + " x=\"" + x + "\" y=\"150\"/>";
      panel += "<reward_" + i + " x=\"" + x + "\" y=\"200\" w=\"100\" h=\"30\"/>";
    }
    layout(panel + "</BankWindow>");
    texts(R"(<String id="IDS_BANK_TITLE">Bank</String><String id="IDS_SHOW_ACTION_DAY">d </String>)");
  }

  Kivo::Bank* OpenBank(int needed = 0) {
    auto* bank = new Kivo::Bank(Kivo::TRect<int>(700, 20, 40, 20), &coins, false, "scene");
    bank->mCoinsNeeded = needed;
    Open(L"bankWindow", bank);
    return bank;
  }
  void Close(Kivo::Bank* bank) {
    const size_t pops = owner.pops.size();
    ASSERT_TRUE(FramesUntil([&] { return bank->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
    bank->ButtonDepress(6);
    ASSERT_TRUE(FramesUntil([&] { return owner.pops.size() == pops + 1; }));
  }
  // Presses bundle n (1-6) once the window rests.
  void Press(Kivo::Bank* bank, int n) {
    ASSERT_TRUE(FramesUntil([&] { return bank->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
    bank->ButtonDepress(n - 1);
  }
};

TEST_F(BankTest, SixLocalPricesShowAndKnownPricesShowAtOnceNextTime) {
  Kivo::Bank* bank = OpenBank();
  EXPECT_TRUE(bank->PricesMissing());
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
  const std::vector<Kivo::KivoString> prices = {L"$0.99",  L"2,99 €", L"$4.99",
                                                L"9,99 €", L"$19.99", L"49,99 €"};
  EXPECT_EQ(bank->Labels(), prices);
  EXPECT_TRUE(profile->GetBoolValue("price", false));
  Close(bank);
  EXPECT_EQ(owner.pops.back(), "bankWindow 0");

  // The next bank, before the store has answered again, shows them at once.
  Kivo::Bank* again = OpenBank();
  EXPECT_FALSE(again->PricesMissing());
  EXPECT_EQ(again->Labels(), prices);
}

TEST_F(BankTest, ABoughtBundleFliesItsCoinsAndTellsTheOwner) {
  struct Case {
    int bundle;
    int flying;  // coins that fly
  } cases[] = {{1, 5}, {6, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    owner.pops.clear();
    coins.refreshed = 0;
    testsupport::LogCapture log;
    Kivo::Bank* bank = OpenBank();
    ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
    const int before = profile->GetCoins();
    Press(bank, c.bundle);
    EXPECT_TRUE(bank->PurchaseRunning());
    EXPECT_EQ(profile->GetPurchaseBundle(), storetest::Bundle(c.bundle));
    ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
    EXPECT_EQ(profile->GetCoins(), before + storetest::BundleCoins(c.bundle));
    EXPECT_FALSE(bank->PurchaseRunning());
    // One coin starts each frame.
    // The frame that brought the purchase started the first.
    const int started = bank->CoinsToFly() + int(bank->CoinsFlying());
    EXPECT_EQ(bank->CoinsFlying(), 1u);
    for (int frame = 2; bank->CoinsToFly() > 0; ++frame) {
      Frame();
      EXPECT_EQ(bank->CoinsFlying(), size_t(std::min(frame, c.flying)));
    }
    EXPECT_EQ(started, c.flying);
    EXPECT_EQ(coins.refreshed, 0) << "the counter changes when the coins land";
    ASSERT_TRUE(FramesUntil([&] { return coins.refreshed > 0; }, 200));
    EXPECT_TRUE(log.contains("Bank: coin_fly"));
    EXPECT_TRUE(owner.pops.empty()) << "no coins needed: it stays";
    Close(bank);
  }
}

TEST_F(BankTest, TheCoinsNeededCloseItWith10) {
  Kivo::Bank* bank = OpenBank(profile->GetCoins() + storetest::BundleCoins(1));
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
  Press(bank, 1);
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }, 400));
  EXPECT_EQ(owner.pops, (popuptest::Log{"bankWindow 10"}));
  EXPECT_EQ(coins.refreshed, 1);
}

TEST_F(BankTest, ACancelledOrFailedBuyLeavesTheBankReadyForTheNext) {
  Kivo::Bank* bank = OpenBank();
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
  const int before = profile->GetCoins();
  for (int n : {3, 4}) {  // the desktop store cancels 3 and fails 4
    Press(bank, n);
    ASSERT_TRUE(FramesUntil([&] { return !bank->PurchaseRunning(); }, 20));
    Frame();
    EXPECT_EQ(bank->CoinsToFly(), 0);
    EXPECT_FALSE(store->mInProgress);
  }
  EXPECT_EQ(profile->GetPurchaseBundle(), storetest::Bundle(4)) << "a failure keeps its record";
  Press(bank, 2);
  ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
  EXPECT_EQ(profile->GetCoins(), before + storetest::BundleCoins(2));
}

TEST_F(BankTest, TheBackgroundIsComposedOnceThenReadFromTheAppDataFolder) {
  const std::string cache = Kivo::KivoStringToString(Kivo::gAppDataFolder) + "arts_window/bankWindow.png";
  EXPECT_FALSE(testsupport::fileExists(cache));
  Kivo::Bank* bank = OpenBank();
  ASSERT_TRUE(FramesUntil([&] { return bank->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
  EXPECT_TRUE(testsupport::fileExists(cache));
  const gltest::Image first = Screen();
  Close(bank);
  // The layout goes: only the cached picture can draw the next one.
  ASSERT_EQ(std::remove(dir_.file("properties/bank_window.xml").c_str()), 0);
  Kivo::Bank* again = OpenBank();
  ASSERT_TRUE(FramesUntil([&] { return again->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
  const gltest::Image second = Screen();
  EXPECT_EQ(second.width, first.width);
  EXPECT_TRUE(second.bytes == first.bytes);
  // The fill colour of the composed picture shows inside the window.
  const gltest::RGBA fill = second.at(100, 150);
  EXPECT_EQ(int(fill.r), 244);
  EXPECT_EQ(int(fill.g), 234);
}

TEST_F(BankTest, PricesMissingPastTheTimeOutBringTheWaitPopup) {
  // The last bundle is one the store does not sell: its price never comes.
  std::string table = testsupport::readFile(dir_.file("properties/bank.xml"));
  const size_t at = table.find("coins.pack.6");
  ASSERT_NE(at, std::string::npos);
  table.replace(at, 12, "coins.pack.9");
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/bank.xml"), table));
  testsupport::LogCapture log;
  Kivo::Bank* bank = OpenBank();
  // bankTimeOut is 15 s in our settings.
  for (int i = 0; i < 14 * 60; ++i) Frame();
  EXPECT_TRUE(bank->PricesMissing());
  EXPECT_FALSE(stage_->IsActorExist(L"wait_window"));
  ASSERT_TRUE(FramesUntil([&] { return stage_->IsActorExist(L"wait_window"); }, 3 * 60));
  EXPECT_TRUE(log.contains("Bank: no prices after 15 s"));
  EXPECT_EQ(bank->Labels()[5], L"");
  EXPECT_EQ(bank->Labels()[0], L"$0.99");
}

TEST_F(BankTest, AClosedBankLetsGoOfItsOwnPurchaseOnly) {
  storetest::RecordingListener other;
  Kivo::Bank* bank = OpenBank();
  Close(bank);
  store->SetListener(&other);  // another window's purchase
  Kivo::Bank* second = OpenBank();
  Close(second);
  EXPECT_EQ(store->mListener, &other);

  Kivo::Bank* third = OpenBank();
  store->SetListener(third);
  Close(third);
  EXPECT_EQ(store->mListener, nullptr);
}

TEST(BankCountdown, ShowsDaysThenTheClock) {
  struct Case {
    long seconds;
    const wchar_t* text;
  } cases[] = {
      {86400 + 3600 + 60 + 1, L"1d 1:01:01"}, {3600, L"1:00:00"}, {65, L"01:05"},
      {5, L"05"},                              {86400, L"1d 00:00:00"}, {0, L"00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Kivo::BankCountdownText(c.seconds, L"d "), c.text) << c.seconds;
}

}  // namespace
}  // namespace banktest
