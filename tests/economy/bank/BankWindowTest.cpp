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
#include "game/economy/notices/ConnectGoogleInfo.h"
#include "game/foundation/data/TInstances.h"
#include "game/shell/panels/TGoldPanel.h"
#include "halvex/android/Tools.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/bank/BankTestSupport.h"

namespace banktest {
namespace {

// Prices come with later frames, so they are missing right after opening. The labels also show
// that the store's own formats are kept, such as a comma and a trailing euro sign.
TEST_F(BankTest, SixLocalPricesShowAndKnownPricesShowAtOnceNextTime) {
  Kivo::Bank* bank = OpenBank();
  EXPECT_TRUE(bank->PricesMissing());
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
  const std::vector<Kivo::KivoString> prices = {L"$0.99",  L"2,99 €", L"$4.99",
                                                L"9,99 €", L"$19.99", L"49,99 €"};
  EXPECT_EQ(bank->Labels(), prices);
  EXPECT_TRUE(profile->GetBoolValue("price", false));
  Close(bank);
  // The owner logs the window's name and its close code; 0 is the plain close.
  EXPECT_EQ(owner.pops.back(), "bankWindow 0");

  // The next bank, before the store has answered again, shows them at once.
  Kivo::Bank* again = OpenBank();
  // No frame runs between this opening and the checks, so the labels must be there from the start.
  EXPECT_FALSE(again->PricesMissing());
  EXPECT_EQ(again->Labels(), prices);
}

// Follows a purchase from the press to the landing for the smallest and the largest bundle. The
// profile is credited at once, while the owner's counter is told only when coins land.
TEST_F(BankTest, ABoughtBundleFliesItsCoinsAndTellsTheOwner) {
  struct Case {
    int bundle;
    int flying;  // coins that fly
  } cases[] = {{1, 5}, {6, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    // Both logs outlive a case, so they are cleared before the next bank opens.
    owner.pops.clear();
    coins.refreshed = 0;
    testsupport::LogCapture log;
    Kivo::Bank* bank = OpenBank();
    ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
    const int before = profile->GetCoins();
    Press(bank, c.bundle);
    EXPECT_TRUE(bank->PurchaseRunning());
    // The press already records the bundle in the profile, before the store has answered.
    EXPECT_EQ(profile->GetPurchaseBundle(), storetest::Bundle(c.bundle));
    ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
    EXPECT_EQ(profile->GetCoins(), before + storetest::BundleCoins(c.bundle));
    EXPECT_FALSE(bank->PurchaseRunning());
    // One coin starts each frame.
    // The frame that brought the purchase started the first.
    const int started = bank->CoinsToFly() + int(bank->CoinsFlying());
    EXPECT_EQ(bank->CoinsFlying(), 1u);
    // Counting starts at 2 because the first coin is already in the air. For bundle 1, four coins
    // are left at the start, and frames 2 to 5 bring the number flying to 2, 3, 4 and 5. The check
    // also needs no coin to land before the last has started.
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

TEST_F(BankTest, BundleThreeFinishedFromAJavaThreadFliesElevenCoinsAndTheCounterChangesAsTheyLand) {
  storetest::CountingHud hud;
  // The lambda refers to the local hud, so the last line of the test puts the null one back before
  // hud goes out of scope.
  Kivo::StoreKitFlow::sMapHud = [&]() -> Kivo::IBankListener* { return &hud; };
  testsupport::LogCapture log;
  Kivo::Bank* bank = OpenBank();
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
  const int before = profile->GetCoins();
  Press(bank, 3);
  ASSERT_TRUE(bank->PurchaseRunning());
  // The desktop store cancels this product; a finish from a Java thread
  // reaches the same frame and is taken first.
  storetest::AnswerFromJavaThread("IAP_FINISH", storetest::Bundle(3));
  // The answer only waits at this point; the next Frame takes it on the game's thread and credits
  // the coins.
  EXPECT_EQ(profile->GetCoins(), before) << "nothing credited off the frame";
  Frame();
  EXPECT_EQ(profile->GetCoins(), before + storetest::BundleCoins(3));
  // Comparing the whole list shows that the event was raised exactly once and that nothing else
  // was.
  EXPECT_EQ(triggers.events, std::vector<TriggerEvent>{9});
  EXPECT_EQ(profile->GetPurchaseBundle(), "");
  EXPECT_FALSE(bank->PurchaseRunning());
  EXPECT_EQ(bank->CoinsToFly() + int(bank->CoinsFlying()), 11);
  // An open bank shows the new count itself, once its coins have landed.
  EXPECT_EQ(hud.refreshed, 0);
  EXPECT_EQ(coins.refreshed, 0);
  EXPECT_FALSE(log.contains("Bank: coin_fly"));
  ASSERT_TRUE(FramesUntil([&] { return coins.refreshed > 0; }, 300));
  EXPECT_TRUE(log.contains("Bank: coin_fly"));
  // One refresh for all eleven coins, not one for each.
  EXPECT_EQ(coins.refreshed, 1);
  EXPECT_EQ(hud.refreshed, 0);
  Close(bank);
  Kivo::StoreKitFlow::sMapHud = []() -> Kivo::IBankListener* { return nullptr; };
}

// The need is set to the present coins plus bundle 1, so the purchase meets it exactly and
// equality has to be enough. The bank then closes by itself, with no call to Close.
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
    // One more frame after the purchase has ended, so that coins started by mistake would show.
    Frame();
    EXPECT_EQ(bank->CoinsToFly(), 0);
    EXPECT_FALSE(store->mInProgress);
  }
  EXPECT_EQ(profile->GetPurchaseBundle(), storetest::Bundle(4)) << "a failure keeps its record";
  Press(bank, 2);
  ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
  // The starting count was taken before all three presses, so this also proves that the cancelled
  // and the failed one credited nothing.
  EXPECT_EQ(profile->GetCoins(), before + storetest::BundleCoins(2));
}

// Opens the bank twice and compares the pictures. The folder starts without the cached file, and
// the first opening has to write it.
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
  // Both screens are taken with the window at rest, so a fade or a flight cannot make the bytes
  // differ.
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
  // The old and the new id are both 12 characters long, so the rest of the table keeps its place.
  // It must be written before the bank opens.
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
  // Labels count from 0: entry 5 is the sixth bundle, the one without a price. The others still
  // show theirs.
  EXPECT_EQ(bank->Labels()[5], L"");
  EXPECT_EQ(bank->Labels()[0], L"$0.99");
}

TEST_F(BankTest, ATableOfThreeBundlesShowsThreeButtonsAndWaitsForNoMorePrices) {
  // The packaged table has three bundles: keep the first three of ours.
  std::string table = testsupport::readFile(dir_.file("properties/bank.xml"));
  for (int n = 4; n <= 6; ++n) {
    const size_t at = table.find("<bundle bundle_id=\"coins.pack." + std::to_string(n));
    ASSERT_NE(at, std::string::npos);
    // Erases from the start of the tag through the newline that ends its line, so each bundle must
    // have a line of its own. With the tag at 200 and the newline at 260, 61 characters go.
    table.erase(at, table.find('\n', at) + 1 - at);
  }
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/bank.xml"), table));
  Kivo::Bank* bank = OpenBank();
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
  EXPECT_EQ(bank->Labels(), (std::vector<Kivo::KivoString>{L"$0.99", L"2,99 €", L"$4.99", L"", L"", L""}));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bank->BuyButton(i)->IsVisible(), i < 3) << i;
  // 16 seconds, one past the time-out: bundles absent from the table must not count as missing
  // prices.
  for (int i = 0; i < 16 * 60; ++i) Frame();
  EXPECT_FALSE(stage_->IsActorExist(L"wait_window"));
  // Button 4 is hidden, but its press is sent directly all the same; it must neither start a
  // purchase nor leave a record.
  Press(bank, 5);
  EXPECT_FALSE(bank->PurchaseRunning());
  EXPECT_EQ(profile->GetPurchaseBundle(), "");
  Close(bank);
}

// The store holds one listener. A closing bank may clear it only if it is that listener itself;
// otherwise it would cut off another window's purchase.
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
  // Cleared, so the store keeps no pointer to a window that has gone. It also drops the local
  // listener before the test ends.
  EXPECT_EQ(store->mListener, nullptr);
}

// Compares the exact lines, in order, for a first purchase, a later one and one with analytics
// off. The extra first-purchase lines are expected only when the profile has no earlier purchase.
TEST_F(BankTest, PressesAndPurchasesAreReportedUnlessAnalyticsAreOff) {
  const std::string swrve = "SwrveSendEventPayload Chapters 1-5.Bank.";
  const std::string upsight = "UpsightSendEventPayload ";
  const std::string place = "|Chapters 1-5|Bank|";
  const std::vector<std::string> clicks = {
      swrve + "ALL IAP {Click buttons=#0001}", swrve + "IAP 2 {Click buttons=#0001}",
      upsight + "All_IAP_Click_buttons" + place + "||1 {}", upsight + "IAP2_Click_buttons" + place + "||1 {}"};
  const std::vector<std::string> first = {
      swrve + "1st Buy All IAP {1st buy all IAP=#0001}", swrve + "1st Buy IAP 2 {1st buy all IAP=#0001}",
      upsight + "1st_buy_all_IAP" + place + "1st_Buy|0|1 {}", upsight + "1st_Buy_IAP_2" + place + "1st_Buy|0|1 {}"};
  const std::vector<std::string> bought = {
      swrve + "ALL IAP {Buy IAp=#0001}", swrve + "IAP 2 {Buy IAp=#0001}",
      upsight + "All_IAP_Buy_IAP" + place + "||1 {}", upsight + "IAP2_Buy_IAP" + place + "||1 {}",
      swrve + "Buy Offer {Offer type=none}"};
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<std::string> stat = {"purchase 100 2.99 1 coins.pack.2 "};
  const struct Case {
    const char* what;
    int earlierPurchases;
    bool analyticsOff;
    std::vector<std::string> lines;
    std::vector<std::string> stats;
  } cases[] = {
      {"the first purchase", 0, false, join({clicks, first, bought}), stat},
      {"the sixth purchase", 5, false, join({clicks, bought}), stat},
      {"analytics off", 0, true, {}, {}},
  };
  // SetUp gave the bench this device folder as its app-data, and the desktop services keep their
  // record there.
  const std::string logFile = dir_.file("device/desktop_services.log");
  ::StatsInterface stats;
  ::StatsInterface::SetInstance(&stats);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stats.reports.clear();
    Kivo::TInstances::GetTInst().mAnalyticsOff = c.analyticsOff;
    // The cases share one profile, so the loop starts from its present count and adds only what is
    // missing to reach the number wanted.
    for (int i = profile->GetPurchaseCount(); i < c.earlierPurchases; ++i) profile->AddPurchase();
    Kivo::Bank* bank = OpenBank();
    ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
    // Measured after the prices have come, so whatever the opening wrote to the record stays out
    // of the comparison.
    const size_t from = testsupport::readFile(logFile).size();
    Press(bank, 2);
    ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
    EXPECT_EQ(BankReports(testsupport::readFile(logFile), from), c.lines);
    EXPECT_EQ(stats.reports, c.stats);
    Close(bank);
  }
  // The flag and the stats instance are global, and stats is a local object, so both are put back
  // before the test returns.
  Kivo::TInstances::GetTInst().mAnalyticsOff = false;
  ::StatsInterface::SetInstance(nullptr);
}

class BankSignedOutTest : public BankTest {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which reads the flag in its last step.
    signIn = false;
    BankTest::SetUp();
  }
  // Looks the popup up afresh on the stage at each call and gives null when it is absent. The
  // tests use that null as the sign that it has closed, after which an earlier pointer must not be
  // used.
  Kivo::ConnectGoogleInfo* Invitation() {
    for (const VoruZuvuder::StageActor& a : stage_->GetActors())
      if (a.GetActorName() == L"mConnectGoogle") return dynamic_cast<Kivo::ConnectGoogleInfo*>(a.GetActorWidget());
    return nullptr;
  }
};

// The order of the cases matters: Close leaves the account signed out, so the second bank invites
// again, while OK signs in and would leave nothing to invite to.
TEST_F(BankSignedOutTest, TheInvitationToSignInComesFirstAndItsCloseClosesTheBank) {
  const struct Case {
    const char* what;
    int button;
    bool bankStays;
  } cases[] = {
      {"Close is the bank's back key", Kivo::ConnectGoogleInfo::kClose, false},
      {"OK signs in and the bank sells", Kivo::ConnectGoogleInfo::kOk, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner.pops.clear();
    Kivo::Bank* bank = OpenBank();
    ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing() && Invitation() != nullptr; }));
    Kivo::ConnectGoogleInfo* invitation = Invitation();
    ASSERT_TRUE(FramesUntil([&] { return invitation->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
    // Presses wait for the invitation's answer.
    bank->ButtonDepress(0);
    EXPECT_FALSE(bank->PurchaseRunning());
    EXPECT_EQ(profile->GetPurchaseBundle(), "");
    invitation->ButtonDepress(c.button);
    ASSERT_TRUE(FramesUntil([&] { return Invitation() == nullptr; }, 200));
    if (c.bankStays) {
      EXPECT_TRUE(Tools::isGoogleAccountLogged());
      // Half a second more, so that a bank closing late would be caught by the check below.
      for (int i = 0; i < 30; ++i) Frame();
      EXPECT_TRUE(owner.pops.empty());
      Press(bank, 1);
      EXPECT_TRUE(bank->PurchaseRunning());
      ASSERT_TRUE(FramesUntil([&] { return bank->CoinsToFly() > 0; }, 20));
      Close(bank);
    } else {
      ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }, 200));
      // The bank closed without a call to Close, and with the plain code 0.
      EXPECT_EQ(owner.pops, (popuptest::Log{"bankWindow 0"}));
    }
  }
}

// The expected places are the layout's sceneGoldPanel and match3GoldPanel values as written,
// without the window's origin of (20, 100) added.
TEST_F(BankTest, TheCoinPanelStandsWhereItsSourceSays) {
  PanelPictures();
  const struct Case {
    const char* source;
    int x, y;
  } cases[] = {{"scene", 30, 10}, {"match3", 50, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Kivo::Bank* bank = OpenBank(0, c.source);
    ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
    // The panel check needs a window at rest, since the panel takes its fade from the window.
    Rest(bank);
    ASSERT_NE(bank->mState->goldPanel, nullptr);
    ExpectPanelAt(std::string(c.source) == "scene", c.x, c.y);
    Close(bank);
  }
}

TEST_F(BankTest, EachPileGlintsOnItsOwnSeededTimer) {
  // The skeletons must be in the image folder before the bank opens, or there would be no six
  // objects to check.
  ASSERT_EQ(testsupport::runContentScript("make_spine_skeletons.py", dir_.file("images")), 0);
  Kivo::Bank* bank = OpenBank();
  Kivo::Bank::State& s = *bank->mState;
  ASSERT_EQ(s.spine->objects.size(), 6u);
  float first[6];
  for (int i = 0; i < 6; ++i) {
    // Read before the first frame, while each timer still holds its full starting value.
    first[i] = s.shine[i];
    EXPECT_GE(first[i], 0.0f);
    EXPECT_LT(first[i], 3.0f);
  }
  // Within three seconds every pile's glint has played once, each when its
  // own timer ran out.
  for (int frame = 1; frame <= 3 * 60 + 2; ++frame) {
    Frame();
    for (int i = 0; i < 6; ++i) {
      // One frame of slack on either side allows for rounding. With a timer of 1.5 s, no play is
      // allowed up to frame 88 and at least one is required from frame 92; the frames between are
      // not judged. The two extra frames of the loop make even a timer just under 3 s due.
      const bool due = float(frame) / 60.0f > first[i] + 1.0f / 60.0f;
      if (float(frame) / 60.0f < first[i] - 1.0f / 60.0f) {
        EXPECT_EQ(s.shinePlays[i], 0) << i;
      }
      if (due) {
        // At least one, not exactly one: a pile with a short first timer may play again before the
        // loop ends.
        EXPECT_GE(s.shinePlays[i], 1) << i;
      }
    }
  }
  for (int i = 0; i < 6; ++i) {
    Kivo::TSpineAnim* glint = s.spine->GetAnim("gold" + std::to_string(i + 1));
    ASSERT_NE(glint, nullptr);
    EXPECT_EQ(glint->currentAnim, "animation");
    EXPECT_GE(s.shine[i], 0.0f);
    EXPECT_LT(s.shine[i], 3.0f) << "the next glint comes 2 to 3 s later";
  }
  Close(bank);
}

// The white of the window's texts would vanish on its light plate: the coin
// counts are drawn dark.
TEST_F(BankTest, TheCoinCountsStandDarkOnTheLightPlate) {
  Kivo::Bank* bank = OpenBank();
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
  Rest(bank);
  const gltest::Image screen = Screen();
  // The first bundle's count in its rectangle, at the origin (20, 100).
  EXPECT_EQ(gltest::countIn(screen, 30, 300, 100, 30,
                             [](gltest::RGBA p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
            0);
  EXPECT_GT(gltest::countIn(screen, 30, 300, 100, 30,
                            [](gltest::RGBA p) { return p.r < 150 && p.g < 100 && p.b < 60; }),
            20);
  Close(bank);
}

TEST_F(BankTest, APriceStandsCentredOnItsButton) {
  Kivo::Bank* bank = OpenBank();
  ASSERT_TRUE(FramesUntil([&] { return !bank->PricesMissing(); }));
  Rest(bank);
  const gltest::Image screen = Screen();
  // The first button's picture is 100 x 40 at (30, 400); its label "$0.99"
  // is white. The row is searched past the button's sides.
  int left = -1, right = -1;
  // Scans single columns from 10 to 149, while the button covers 30 to 129, so a label spilling
  // over a side is found and not cut off. The first and the last column with white give its
  // extent.
  for (int x = 10; x < 150; ++x)
    if (gltest::countIn(screen, x, 400, 1, 40,
                        [](gltest::RGBA p) { return p.r > 235 && p.g > 235 && p.b > 235; })) {
      if (left < 0) left = x;
      right = x;
    }
  ASSERT_GE(left, 0);
  EXPECT_GE(left, 30);
  EXPECT_LT(right, 130);
  // The button's middle is 30 + 100 / 2 = 80. A label from 62 to 98 would give exactly 80; 3
  // pixels either way are accepted.
  EXPECT_NEAR((left + right) / 2.0, 80, 3);
  Close(bank);
}

// Without days, leading units that are zero are dropped: 65 gives "01:05" and 5 gives "05". With a
// day the clock is written in full, so 86400 gives "1d 00:00:00". Hours above zero are not padded,
// while minutes and seconds always have two digits in these cases, even at 0.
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
