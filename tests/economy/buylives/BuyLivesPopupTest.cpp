// The buy-lives popup: each press answered to the opener by its code, lives
// refilled up to the maximum for the lives' price, and the buy button grey
// while the lives are full.
#include <gtest/gtest.h>

#include <cstdio>

#include <json/json.h>

#include "game/economy/buylives/BuyLivesWindow.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/bank/BankTestSupport.h"

namespace banktest {
namespace {

// The expected report in the coin panel test spells this price out as 12, so the two must change
// together.
constexpr int kPrice = 12;  // "lives" in our bank table
constexpr int kMax = 7;

// Tests here change the profile, open a popup through the base's window owner and read the answer
// from owner.pops. The triggers fired meanwhile are collected in triggers.events.
class BuyLivesTest : public EconomyWindowTest {
 protected:
  void SetUp() override {
    EconomyWindowTest::SetUp();
    // A player whose maximum is not the usual five (the store's flow keeps
    // the profile it was made with: it goes with it).
    Kivo::StoreKit::ShutDown();
    GamePlay::PlayerProfile::Shutdown();
    // With both the save and its last copy gone, loading has to fall back on the start profile,
    // which is rewritten below.
    for (const char* name : {"player.prf", "player.prf.last"})
      std::remove((Kivo::KivoStringToString(Kivo::gAppDataFolder) + name).c_str());
    Json::Value start;
    ASSERT_TRUE(Json::Reader().parse(testsupport::readFile(dir_.file("properties/startProfile.prf")), start));
    // Only the maximum is changed and the rest of the start profile stays. This must be written
    // before LoadProfile reads the file.
    start["Progress"][1]["MaxHearts"] = kMax;
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/startProfile.prf"),
                                       Json::StyledWriter().write(start)));
    profile = GamePlay::PlayerProfile::GetProfile();
    profile->LoadProfile(Json::Value());
    ASSERT_EQ(profile->GetMaxHearts(), kMax);
    // Fetched only now, so that the new store is made with the new profile.
    store = Kivo::StoreKit::GetInstance();
    for (const char* name : {"images/commons/buttons/buy_lives_btn", "images/commons/buttons/buy_lives_btn_gray"})
      picture(name, 120, 40, 0xFF20A040u);
    for (const char* name : {"images/commons/buttons/btn_ok", "images/commons/buttons/btn_buy_heart",
                             "images/commons/buttons/btn_buy_heart_gray",
                             "images/commons/buttons/btn_facebook", "images/buy_lives/coin",
                             "images/buy_lives/coin_gray", "images/commons/windows/heart"})
      picture(name, 20, 20, 0xFFC03030u);
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/buylives_window.xml"),
                                       R"(<root fw="400" fh="300" bgx="0" bgy="0" w="400" h="300"/>)"));
    // The two gold panel positions, 30, 10 and 50, 12, are the ones the coin panel test expects,
    // so they must be changed in both places.
    layout(R"(<BuyLivesPopup><pos x="200" y="150"/><WindowTitle x="10" y="10" w="380" h="30"/>
      <btn_buy_life x="40" y="200" text_y="10" image_y="10"/><btn_ask_friend x="220" y="200" text_y="10"/>
      <exitBtn x="370" y="5"/><heartImg x="190" y="100"/>
      <sceneGoldPanel x="30" y="10"/><match3GoldPanel x="50" y="12"/></BuyLivesPopup>
      <TGoldPanel><sceneBankRect x="0" y="0" w="120" h="40"/><sceneOpen_bank_btn x="90" y="5" h="40"/>
      <match3BankRect x="0" y="0" w="120" h="40"/><match3Open_bank_btn x="90" y="5" h="40"/></TGoldPanel>)");
  }

  // Waits until the popup has flown in and stands idle, so that presses meet a settled window. The
  // popup is handed over to Open, and the tests do not delete it.
  Kivo::BuyLivesPopup* OpenPopup(bool stayOpen, const char* source, bool closeAfterBuying) {
    auto* popup = new Kivo::BuyLivesPopup(stayOpen, source, closeAfterBuying);
    Open(L"BuyLivesPopup", popup);
    EXPECT_TRUE(FramesUntil([&] { return popup->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
    return popup;
  }
};

TEST_F(BuyLivesTest, EachPressAnswersTheOpener) {
  // Button 0 buys, 1 asks friends and 2 closes. The price is flat: going from 2 lives to 7 costs
  // 12 just as going from 0 does, and having exactly 12 coins is enough and leaves 0.
  struct Case {
    const char* name;
    int hearts, coins;
    bool stayOpen, closeAfterBuying;
    int press;  // button id, -1 the coin panel, -2 the back key
    const char* pop;
    int heartsAfter, coinsAfter;
    // Only the press with too few coins is expected to fire a trigger.
    std::vector<TriggerEvent> triggers;
  } cases[] = {
      {"ask friends", 2, 50, true, false, 1, "BuyLivesPopup -20", 2, 50, {}},
      {"too few coins", 2, kPrice - 1, false, true, 0, "BuyLivesPopup -10", 2, kPrice - 1, {7}},
      {"the coin panel", 2, 50, true, false, -1, "BuyLivesPopup -5", 2, 50, {}},
      {"bought, closing after", 2, 50, false, true, 0, "BuyLivesPopup 5", kMax, 50 - kPrice, {}},
      {"exactly the price", 0, kPrice, false, true, 0, "BuyLivesPopup 5", kMax, 0, {}},
      {"closed", 2, 50, true, false, 2, "BuyLivesPopup 0", 2, 50, {}},
      {"back key", 2, 50, true, false, -2, "BuyLivesPopup 0", 2, 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the answers and triggers of the case before must go first.
    owner.pops.clear();
    triggers.events.clear();
    // Lives and coins are set before the popup opens, because its buy button already depends on
    // them.
    profile->SetHearts(c.hearts);
    profile->SetCoins(c.coins);
    Kivo::BuyLivesPopup* popup = OpenPopup(c.stayOpen, "match3", c.closeAfterBuying);
    // The source decides the kind: "scene" gives 0, "info" 1 and "match3" 2.
    EXPECT_EQ(popup->WindowKind(), 2);
    if (c.press >= 0) popup->ButtonDepress(c.press);
    if (c.press == -1) popup->OpenBankPanel();
    if (c.press == -2) popup->KeyUp(98);
    // The answer comes some frames after the press, so it is waited for. The whole log is then
    // compared, and a second answer already given would fail.
    ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
    EXPECT_EQ(owner.pops, (popuptest::Log{c.pop}));
    EXPECT_EQ(profile->GetHearts(), c.heartsAfter);
    EXPECT_EQ(profile->GetCoins(), c.coinsAfter);
    EXPECT_EQ(triggers.events, c.triggers);
  }
}

TEST_F(BuyLivesTest, StayingOpenItBuysThenClosesWith0) {
  profile->SetHearts(3);
  profile->SetCoins(30);
  Kivo::BuyLivesPopup* popup = OpenPopup(true, "scene", false);
  EXPECT_EQ(popup->WindowKind(), 0);
  popup->ButtonDepress(0);
  // Thirty frames give a popup that wrongly closes after buying the time to answer.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(owner.pops.empty());
  EXPECT_EQ(profile->GetHearts(), kMax) << "refilled to the maximum";
  EXPECT_EQ(profile->GetCoins(), 30 - kPrice);
  EXPECT_TRUE(popup->FullLook());
  EXPECT_TRUE(popup->BuyButton()->IsDisabled());
  // After the first purchase 18 coins are left, enough for another, so it is the full lives that
  // stop this press and not the price.
  popup->ButtonDepress(0);  // full: nothing
  EXPECT_EQ(profile->GetCoins(), 30 - kPrice);
  // Closing answers 0 even though lives were bought. The code 5 belongs to a popup that closes by
  // its purchase.
  popup->ButtonDepress(2);
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
  EXPECT_EQ(owner.pops, (popuptest::Log{"BuyLivesPopup 0"}));
}

TEST_F(BuyLivesTest, FullLivesGreyTheBuyButtonAlsoWhenRefilledWhileOpen) {
  profile->SetHearts(kMax);
  Kivo::BuyLivesPopup* full = OpenPopup(true, "info", false);
  EXPECT_EQ(full->WindowKind(), 1);
  EXPECT_TRUE(full->FullLook());
  EXPECT_TRUE(full->BuyButton()->IsDisabled());
  full->ButtonDepress(2);
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));

  // One life short of the maximum is enough to make the button usable again.
  profile->SetHearts(kMax - 1);
  Kivo::BuyLivesPopup* popup = OpenPopup(true, "scene", false);
  EXPECT_FALSE(popup->FullLook());
  EXPECT_FALSE(popup->BuyButton()->IsDisabled());
  // The profile is changed behind the popup's back. It has to notice by itself in the next frame.
  profile->SetHearts(kMax);  // the refill timer's life
  Frame();
  EXPECT_TRUE(popup->FullLook());
  EXPECT_TRUE(popup->BuyButton()->IsDisabled());
  // The one answer is that of the first popup, since the log was not cleared in between.
  EXPECT_EQ(owner.pops.size(), 1u) << "it stays open";
}

// After the bank brought the coins, the level's new popup buys at once.
TEST_F(BuyLivesTest, ANewPopupPressedAtOnceBuysAndCloses) {
  profile->SetHearts(0);
  profile->SetCoins(kPrice + 3);
  // OpenPopup is not used here because it waits for the popup to come to rest. The press has to
  // come before any such wait.
  auto* popup = new Kivo::BuyLivesPopup(false, "match3", true);
  Open(L"BuyLivesPopup", popup);
  popup->ButtonDepress(0);
  ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
  EXPECT_EQ(owner.pops, (popuptest::Log{"BuyLivesPopup 5"}));
  EXPECT_EQ(profile->GetHearts(), kMax);
  EXPECT_EQ(profile->GetCoins(), 3);
}

// The coin panel stands where the popup's source says, shows the coins the
// lives left and, tapped, asks for the bank; each refill is reported with
// the window it was bought in.
TEST_F(BuyLivesTest, TheCoinPanelAndTheReportsFollowTheSource) {
  PanelPictures();
  picture("images/commons/buttons/shop_add", 20, 20, 0xFF20C020u);
  // The map and the level info share one panel and place, but each reports under its own window
  // name.
  const struct Case {
    const char* source;
    bool scene;  // the map's panel
    int x, y;
    const char* window;
  } cases[] = {{"scene", true, 30, 10, "Map"},
               {"info", true, 30, 10, "Level Info"},
               {"match3", false, 50, 12, "Lose Window"}};
  const std::string logFile = dir_.file("device/desktop_services.log");
  // The panel counts the coins of the game's profile: ours.
  GamePlay::TProfile* was = GamePlay::TProfile::GetProfile();
  // The panel reads this global profile, so without the switch it would not show the coins spent
  // here. The former one is put back at the end.
  GamePlay::TProfile::SetProfile(profile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    owner.pops.clear();
    profile->SetHearts(1);
    profile->SetCoins(50);
    Kivo::BuyLivesPopup* popup = OpenPopup(true, c.source, false);
    Kivo::TGoldPanel* panel = popup->mState->goldPanel;
    ASSERT_NE(panel, nullptr);
    ExpectPanelAt(c.scene, c.x, c.y);

    // The log grows with every case. Remembering its length before the purchase keeps the reports
    // of earlier cases out of the search.
    const size_t from = testsupport::readFile(logFile).size();
    popup->ButtonDepress(0);
    // A few frames let the panel take over the new amount, 50 less 12, which is 38.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(panel->ShownCoins(), 50 - kPrice);
    const std::string reports = testsupport::readFile(logFile).substr(from);
    // Each piece is searched for on its own, so their order and the text between them do not
    // matter.
    for (const std::string& line :
         {std::string("SwrvePurchaseItem health gold 12 1"), std::string("SwrvePurchaseItem health Used 1 1"),
          std::string("SwrveSendEventPayload Chapters 1-5.Buy Lives {level=#0001"),
          std::string("window=") + c.window + "}",
          std::string("UpsightSendEventPayload ") + c.window + "|Chapters 1-5|Buy_Lives|||1 {}"})
      EXPECT_NE(reports.find(line), std::string::npos) << line << "\n" << reports;

    // Its add-coins button, tapped, asks the opener for the bank.
    const Kivo::TRect<int> add = panel->AddButton()->GetRect();
    // A click in the middle of the button goes through the window's own input handling, unlike the
    // direct OpenBankPanel call in the first test.
    Click(add.x + add.width / 2, add.y + add.height / 2);
    ASSERT_TRUE(FramesUntil([&] { return !owner.pops.empty(); }));
    EXPECT_EQ(owner.pops, (popuptest::Log{"BuyLivesPopup -5"}));
  }
  GamePlay::TProfile::SetProfile(was);
}

}  // namespace
}  // namespace banktest
