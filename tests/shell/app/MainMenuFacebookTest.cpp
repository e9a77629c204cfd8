// The main menu's Facebook login button on the real centre stage of a booted
// game, against the recording neighbours: its coin badge while the device
// has never logged in, the wait window it queues and what that holds, and
// the button and badge following the login.
#include <gtest/gtest.h>

#include "game/foundation/stage/Stage.h"
#include "game/shell/MainMenu.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "tests/shell/app/ClientHarness.h"

namespace {

const char kMenuPanels[] = R"(<PanelSettings>
  <LoadingScreen><loading offset_x="0"/><text y="500"/></LoadingScreen>
  <MainMenu><btnPlay x="100" y="100"/>
    <btnFacebook x="40" y="300" w="200" h="60" cx="150" cy="5" coinx="155" coiny="10"
      clickx="0" clicky="0" clickw="190" clickh="60"/>
    <price x="160" y="5" w="40" h="40"/></MainMenu>
</PanelSettings>
)";

class MenuFacebookTest : public shelltest::ClientTest {
 protected:
  void openMenu(const wchar_t* lastFbId) {
    writeContent();
    write("properties/panels_settings.xml", kMenuPanels);
    start();
    ASSERT_TRUE(framesUntil("TMainMenu"));
    rec_.real->Pop(0, 0);
    frame();
    rec_.calls.clear();
    app_->SetLastFbId(lastFbId);
    menu_ = new Kivo::TMainMenu;
    rec_.Push(L"MainMenu", menu_, Kivo::RoraduManager::GetInstance(), true, 0);
    frame();
  }
  Kivo::TWaitWindow* waitWindow() {
    for (auto* w : rec_.GetStageWidget()->GetChildren())
      if (auto* s = dynamic_cast<Kivo::TWaitWindow*>(w)) return s;
    return nullptr;
  }
  size_t layerSize(int layer) {
    const auto& images = menu_->GetFacebookButton()->GetImages();
    auto it = images.find(layer);
    return it == images.end() ? 0 : it->second.size();
  }

  Kivo::TMainMenu* menu_ = nullptr;
};

TEST_F(MenuFacebookTest, TheCoinBadgeShowsOnlyWhileTheDeviceHasNeverLoggedIn) {
  struct Case {
    const wchar_t* lastFbId;
    size_t badges;
  };
  for (const Case& c : {Case{L"", 2}, Case{L"1234", 0}}) {
    SCOPED_TRACE(c.badges);
    if (!app_) openMenu(c.lastFbId);
    app_->SetLastFbId(c.lastFbId);
    Kivo::TMainMenu menu;
    Kivo::Button* b = menu.GetFacebookButton();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(menu.GetBadgeImages().size(), c.badges);
    EXPECT_EQ(b->GetImages().count(1) + b->GetImages().count(2), c.badges);
    // The nominal rectangle, its click zone and the award's text.
    EXPECT_EQ(b->mNominalRect, Kivo::TRect<int>(40, 300, 200, 60));
    EXPECT_EQ(b->GetRect().width, c.badges ? 190 : 200);
    EXPECT_EQ(b->GetTexts().count(2) ? b->GetTexts().at(2).front().text : L"",
              c.badges ? L"+59" : L"");
  }
}

TEST_F(MenuFacebookTest, ThePressQueuesOneWaitWindowAndHoldsTheMenuUntilItsOk) {
  openMenu(L"");
  menu_->ButtonDepress(1);
  menu_->ButtonDepress(1);  // held while the first is handled
  frame();
  ASSERT_NE(waitWindow(), nullptr);
  EXPECT_EQ(VoruZuvuder::Stage::GetCenterStage()->GetActors().size(), 2u);
  EXPECT_TRUE(rec_.bools["block"]);
  menu_->ButtonDepress(0);  // Play waits too
  frame();
  EXPECT_TRUE(only({"Pop 1", "Pop 2"}).empty());
  // No internet here: the window says so at once and its OK frees the menu.
  for (int i = 0; i < 30; ++i) frame();
  Kivo::TWaitWindow* w = waitWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->mFinished);
  w->ButtonDepress(10);
  for (int i = 0; i < 60 && waitWindow(); ++i) frame();
  EXPECT_EQ(waitWindow(), nullptr);
  EXPECT_FALSE(rec_.bools["block"]);
  menu_->ButtonDepress(0);
  EXPECT_EQ(only({"Pop 1"}).size(), 1u);
}

TEST_F(MenuFacebookTest, ALoginHidesTheButtonAndItsBadgeForGoodALogoutBringsTheButtonBack) {
  openMenu(L"");
  Kivo::Button* b = menu_->GetFacebookButton();
  ASSERT_EQ(layerSize(1) + layerSize(2), 2u);
  rec_.facebookLogged = true;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(b->IsVisible());
  EXPECT_EQ(layerSize(1) + layerSize(2), 0u);
  EXPECT_TRUE(b->GetTexts().empty() || b->GetTexts().at(2).empty());
  EXPECT_TRUE(menu_->GetBadgeImages().empty());
  rec_.facebookLogged = false;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_TRUE(b->IsVisible());
  EXPECT_EQ(b->GetScale(), 1.0f);
  EXPECT_EQ(layerSize(1) + layerSize(2), 0u);
  // A menu opened logged in shows the logged-in state from the start.
  rec_.facebookLogged = true;
  Kivo::TMainMenu again;
  EXPECT_FALSE(again.GetFacebookButton()->IsVisible());
}

}  // namespace
