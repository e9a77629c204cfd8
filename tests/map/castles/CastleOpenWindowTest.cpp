// The castle-open window over the real centre stage of a headless GL
// surface, from the content script's art, layout and the sample texts, with
// its login, share, news and HUD services recorded: the prize columns and
// labels, the coin panel without the castle's gold until the prizes have
// faded, and the collect button with the share box ticked or not, logged in
// or not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cmath>

#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/MapEconomyWindows.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/castles/LocalBots.h"
#include "game/map/castles/MapCheats.h"
#include "game/map/castles/TCastleOpenWindow.h"
#include "game/map/scene/Scene.h"
#include "game/shell/dev/CheatServices.h"
#include "game/shell/dev/CheatsPanel.h"
#include "game/shell/ProfileStandIn.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "tests/map/castles/CastleWindowTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::CastlePrize;
using popuptest::Owner;

class CastleOpenWindowTest : public castletest::CastleWindowTest {
 protected:
  void SetUp() override {
    castletest::CastleWindowTest::SetUp();
    GamePlay::TProfile::SetProfile(&profile_);
    profile_.AddCoins(1000, false);
    LocalBots::Shutdown();
    saved_ = Kivo::GetCastleOpenServices();
    Kivo::CastleOpenServices& s = Kivo::GetCastleOpenServices();
    s.loginStatus = [this] { return loggedIn_; };
    s.startLogin = [this] { calls_.push_back("login"); };
    s.share = [this](const std::string& name) { calls_.push_back("share " + name); };
    s.sendNews = [this](int id) { calls_.push_back("news " + std::to_string(id)); };
    s.refreshHudCoins = [this] { calls_.push_back("hud coins"); };
  }
  void TearDown() override {
    Kivo::GetCastleOpenServices() = saved_;
    GamePlay::TProfile::SetProfile(nullptr);
    LocalBots::Shutdown();
    castletest::CastleWindowTest::TearDown();
  }
  static CastlePrize Prize(const char* type, const char* name, int num, int time, const char* image) {
    CastlePrize p;
    p.type = type;
    p.name = name;
    p.num = num;
    p.boosterTime = time;
    p.image = image;
    return p;
  }
  // The sample castle's prizes: 500 coins, an hour's booster, the pack of
  // two, five moves.
  static std::vector<CastlePrize> Castle1() {
    return {Prize("gold", "coins", 500, 0, "images/bank/gold_1"),
            Prize("booster", "gems", 1, 3725, "images/open_castle/gems"),
            Prize("powerup", "pack", 2, 0, "images/open_castle/pack"),
            Prize("moves", "moves", 5, 0, "images/commons/icons/arrow_1")};
  }
  Kivo::TCastleOpenWindow* Show(Owner& owner, std::vector<CastlePrize> prizes) {
    auto* window = new Kivo::TCastleOpenWindow(1, std::move(prizes), false);
    EXPECT_TRUE(owner.Push_to_queue(L"CastleOpenWindow", window, &owner));
    Steps(40, &owner);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
    return window;
  }
  // A click on the collect button, stepped until the button's press
  // bounce has reported it (at most a second); the frames it took.
  int Collect(Kivo::TCastleOpenWindow* w, Owner& owner) {
    Kivo::Button* b = w->GetCollectButton();
    const bool was = w->IsCollecting();
    Click(b->mX + b->mWidth / 2, b->mY + b->mHeight / 2);
    int n = 0;
    while (n < 60 && w->IsCollecting() == was && !w->IsWaiting()) {
      Step(1.0f / 60, &owner);
      ++n;
    }
    return n;
  }
  void ToggleShare(Kivo::TCastleOpenWindow* w) {
    const Kivo::TRect<int>& a = w->GetShareArea();
    Click(a.x + a.width / 2, a.y + a.height / 2);
  }

  Kivo::ProfileStandIn profile_;
  Kivo::CastleOpenServices saved_;
  bool loggedIn_ = false;
  std::vector<std::string> calls_;
};

TEST_F(CastleOpenWindowTest, BoosterTimesReadAsTheLabelShowsThem) {
  const struct {
    int seconds;
    const wchar_t* label;
  } cases[] = {{45, L"45"},          {5, L"05"},           {125, L"02:05"},
               {3725, L"1:02:05"},   {36000, L"10:00:00"}, {86400, L"1d 00:00:00"},
               {90061, L"1d 1:01:01"}};
  for (const auto& c : cases)
    EXPECT_EQ(Kivo::TCastleOpenWindow::BoosterTimeLabel(c.seconds), c.label) << c.seconds;
}

TEST_F(CastleOpenWindowTest, PrizesStandInTheirColumnsWithTheirCounts) {
  Owner owner;
  Kivo::TCastleOpenWindow* w = Show(owner, Castle1());
  EXPECT_EQ(calls_, std::vector<std::string>{"news 1"});
  EXPECT_EQ(w->GetShareName(), "castle_1");
  EXPECT_EQ(w->GetTitle(), app_->GetPropertiesString(L"CASTLE_INFO_TITLE"));
  EXPECT_EQ(w->GetDescription(), app_->GetPropertiesString(L"IDS_TUTORIAL_BODY_CASTLE_4"));
  EXPECT_EQ(w->GetGoldIndex(), 0);
  EXPECT_EQ(w->GetPrizeLabels(), (std::vector<Kivo::KivoString>{L"500", L"1:02:05", L"2", L"5"}));
  const float shelf = static_cast<float>(w->GetShelf()->GetTextureWidth());  // 560
  const auto& icons = w->GetPrizeSprites();
  ASSERT_EQ(icons.size(), 4u);
  // Three columns, the icons (80 wide) centred on them; a fourth at the
  // shelf's left edge; the gold raised higher than the others.
  EXPECT_EQ(icons[0]->spec.transform.m20, std::floor(0.08f * shelf) + shelf / 8 - 40);
  EXPECT_EQ(icons[1]->spec.transform.m20, shelf / 2 - 40);
  EXPECT_EQ(icons[2]->spec.transform.m20, std::floor(0.67f * shelf) + shelf / 8 - 40);
  EXPECT_EQ(icons[3]->spec.transform.m20, 0.0f);
  EXPECT_EQ(icons[0]->spec.transform.m21, std::floor(0.6f * 120) - 1.5f * 80);
  EXPECT_EQ(icons[1]->spec.transform.m21, std::floor(0.6f * 120) - 0.95f * 80);
  w->KeyUp(98);  // no back key: it stays
  Steps(30, &owner);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
  w->Hide();
  Steps(90, &owner);

  // One prize is centred; a booster without time and a single gold coin
  // show no label.
  Owner other;
  Kivo::TCastleOpenWindow* one = Show(other, {Prize("booster", "disco", 1, 0, "images/open_castle/disco")});
  EXPECT_EQ(one->GetPrizeSprites()[0]->spec.transform.m20, shelf / 2 - 40);
  EXPECT_EQ(one->GetPrizeLabels(), std::vector<Kivo::KivoString>{L""});
  EXPECT_EQ(one->GetGoldIndex(), -1);
  one->Hide();
  Steps(90, &other);
  Kivo::TCastleOpenWindow* coin =
      new Kivo::TCastleOpenWindow(2, {Prize("gold", "coins", 1, 0, "images/bank/gold_1")}, true);
  EXPECT_EQ(coin->GetPrizeLabels(), std::vector<Kivo::KivoString>{L""});
  EXPECT_EQ(coin->GetDescription(), app_->GetPropertiesString(L"IDS_TUTORIAL_BODY_CASTLE_5"));
  delete coin;
}

TEST_F(CastleOpenWindowTest, TheCoinPanelShowsTheCastlesGoldOnlyOnceThePrizesHaveFaded) {
  LocalBots::GetInstance()->castleCoins = 500;  // already in the profile's 1000
  Owner owner;
  Kivo::TCastleOpenWindow* w = Show(owner, Castle1());
  EXPECT_EQ(w->GetGoldPanel()->ShownCoins(), 500);
  EXPECT_EQ(LocalBots::GetInstance()->castleCoins, 0);
  ToggleShare(w);  // unticked: no login, no share
  EXPECT_FALSE(w->IsSharing());
  Collect(w, owner);
  ASSERT_TRUE(w->IsCollecting());
  // A second press while the prizes fade does nothing.
  Kivo::Button* b = w->GetCollectButton();
  Click(b->mX + b->mWidth / 2, b->mY + b->mHeight / 2);
  // The prizes fade for a little under a second (2 t^2 reaches 1.7 after
  // 56 frames).
  Steps(40, &owner);
  EXPECT_EQ(w->GetGoldPanel()->ShownCoins(), 500);
  EXPECT_GT(w->GetPrizeSprites()[1]->spec.alpha, 0.0f);
  EXPECT_EQ(w->GetPrizeSprites()[0]->spec.alpha, 0.0f);  // the gold goes five times faster
  Steps(16, &owner);
  EXPECT_EQ(w->GetGoldPanel()->ShownCoins(), 1000);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  Steps(90, &owner);
  EXPECT_EQ(owner.pops, popuptest::Log{"CastleOpenWindow 0"});
  EXPECT_EQ(calls_, (std::vector<std::string>{"news 1", "hud coins"}));
}

TEST_F(CastleOpenWindowTest, ATickedBoxSharesAtOnceWhenLoggedInElseAfterTheLogin) {
  {
    SCOPED_TRACE("logged in");
    loggedIn_ = true;
    Owner owner;
    Kivo::TCastleOpenWindow* w = Show(owner, Castle1());
    EXPECT_TRUE(w->IsSharing());
    Collect(w, owner);
    Steps(150, &owner);
    EXPECT_EQ(owner.pops, popuptest::Log{"CastleOpenWindow 0"});
    EXPECT_EQ(calls_, (std::vector<std::string>{"news 1", "share castle_1", "hud coins"}));
  }
  {
    SCOPED_TRACE("not logged in");
    calls_.clear();
    loggedIn_ = false;
    Owner owner;
    Kivo::TCastleOpenWindow* w = Show(owner, Castle1());
    Collect(w, owner);
    EXPECT_TRUE(w->IsWaiting());
    EXPECT_TRUE(w->IsLoginPending());
    // The prizes fade but the window waits for the login's answer.
    Steps(150, &owner);
    EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
    EXPECT_FALSE(w->IsWaiting());  // the button works again after 2 s
    loggedIn_ = true;
    Kivo::TCastleOpenWindow::LoginAnswered();
    Steps(90, &owner);
    EXPECT_EQ(owner.pops, popuptest::Log{"CastleOpenWindow 0"});
    EXPECT_EQ(calls_, (std::vector<std::string>{"news 1", "login", "hud coins", "share castle_1"}));
    Kivo::TCastleOpenWindow::LoginAnswered();  // none shown: nothing
  }
}

TEST_F(CastleOpenWindowTest, TheWindowOpensWithTheFireworksOfItsDevice) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const bool phone = inst.mIsPhone, retina = inst.mIsRetina;
  struct Case {
    const char* what;
    bool phone, retina;
  } cases[] = {{"a retina tablet", false, true}, {"a phone", true, true}, {"a plain tablet", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inst.mIsPhone = c.phone;
    inst.mIsRetina = c.retina;
    Owner owner;
    Kivo::TCastleOpenWindow* w = Show(owner, Castle1());
    ASSERT_NE(w->GetFireworks(), nullptr) << "its particle file was read";
    EXPECT_TRUE(w->GetFireworks()->IsActive());
    w->Hide();
    Steps(90, &owner);
  }
  inst.mIsPhone = phone;
  inst.mIsRetina = retina;
}

#ifdef HALVEX_DEVELOPER_TOOLS
TEST_F(CastleOpenWindowTest, TheDeveloperPanelsCastleEntryQueuesTheWindowOnTheMap) {
  const Kivo::CheatServices saved = Kivo::GetCheatServices();
  Kivo::SetCheatServices(Kivo::CheatServices());
  Kivo::TInstances::GetTInst().mCheatMode = true;
  {
    // The map scene gives the panel its queue and its windows.
    Kivo::Scene scene;
    ASSERT_NE(Kivo::GetCheatServices().map, nullptr);
    ASSERT_NE(Kivo::GetCheatServices().windows, nullptr);
    Kivo::CheatsPanel panel(true, 7);
    panel.ButtonDepress(35);
    ASSERT_EQ(scene.GetQueue().size(), 1u);
    EXPECT_EQ(scene.GetQueue().front().name, L"CastleOpenWindowFROMCHEATS");
    auto* w = dynamic_cast<Kivo::TCastleOpenWindow*>(scene.GetQueue().front().widget);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetShareName(), "castle_1");
    EXPECT_EQ(w->GetPrizeLabels().size(), 3u);
    // The scene goes with the window still queued: it is freed once, coin
    // panel and all.
  }
  Kivo::TInstances::GetTInst().mCheatMode = false;
  Kivo::SetCheatServices(saved);
}

TEST_F(CastleOpenWindowTest, TheDeveloperPanelsOtherWindowsComeThroughTheirOwnersContracts) {
  const Kivo::CheatServices saved = Kivo::GetCheatServices();
  Kivo::SetCheatServices(Kivo::CheatServices());
  Kivo::InstallMapCheats();
  Kivo::CheatWindows* windows = Kivo::GetCheatServices().windows;
  ASSERT_NE(windows, nullptr);
  using Make = std::function<Kivo::Widget*()>;
  const struct Case {
    const char* what;
    Make make;
    std::function<bool(Kivo::Widget*)> right;  // null: no window
  } cases[] = {
      {"the shop", [&] { return windows->MakeStore(); },
       [](Kivo::Widget* w) {
         auto* store = dynamic_cast<Kivo::TStore*>(w);
         return store && store->mBuyUid == -1 && !store->mTutorial;
       }},
      {"the bank sale", [&] { return windows->MakeShowAction(0, true); },
       [](Kivo::Widget* w) {
         auto* a = dynamic_cast<Kivo::ShowAction*>(w);
         return a && a->mKind == Kivo::saBank;
       }},
      {"the shop sale", [&] { return windows->MakeShowAction(1, false); },
       [](Kivo::Widget* w) {
         auto* a = dynamic_cast<Kivo::ShowAction*>(w);
         return a && a->mKind == Kivo::saStore;
       }},
      {"the pedestal", [&] { return windows->MakePedestal(); },
       [](Kivo::Widget* w) { return dynamic_cast<Kivo::Pedestal*>(w) != nullptr; }},
      {"the sign-in offer", [&] { return windows->MakeFBConnectWindow(); },
       [](Kivo::Widget* w) { return w != nullptr; }},
      {"the ask window", [&] { return windows->MakeAskWindow(); },
       [](Kivo::Widget* w) { return w != nullptr; }},
      {"an overtake of no known friend", [&] { return windows->MakeOvertake("nobody", 2); }, nullptr},
      {"an outrun of no known friend", [&] { return windows->MakeOutrun("nobody"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Kivo::Widget> w(c.make());
    if (c.right) {
      EXPECT_TRUE(c.right(w.get()));
    } else {
      EXPECT_EQ(w, nullptr);
    }
  }
  Kivo::SetCheatServices(saved);
}
#endif

}  // namespace
