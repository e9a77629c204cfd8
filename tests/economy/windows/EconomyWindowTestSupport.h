// The wheel and daily reward windows over the real centre stage of a
// headless GL surface (the shell's popup rig): the wheel content script's
// data, layouts and pictures with the window kit's, the sample texts,
// layout numbers and tables, and a saved profile in the test's own
// app-data folder that the windows charge and credit.
#pragma once

#include <string>

#include "game/economy/daily/DailyReward.h"
#include "game/economy/daily/DailyRewardCycle.h"
#include "game/economy/wheel/TWheelOfFortune.h"
#include "game/foundation/data/DataManager.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/wheel/WheelTestSupport.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/TestSupport.h"

namespace economytest {

class EconomyWindowTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    for (const char* script : {"make_wheel_art.py", "make_window_art.py", "make_end_window_art.py",
                               "make_carriage_art.py", "make_panel_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    const std::string props = testsupport::sourceDir() + "/content/assets/properties/";
    for (const char* name : {"default.xml", "panels_settings.xml", "bank.xml", "settings.xml",
                             "boosters.xml", "daily_reward.json"})
      ASSERT_TRUE(testsupport::writeFile(dir_.file(std::string("properties/") + name),
                                         testsupport::readFile(props + name)));
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root>
      <group name="common">
        <res name="window.border_1" image="images/commons/windows/border_1"/>
        <res name="window.border_2" image="images/commons/windows/border_2"/>
        <res name="window.title_plate" image="images/commons/windows/title_plate"/>
        <res name="btn.close" image="images/commons/buttons/btn_close"/>
      </group>
    </root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    ASSERT_TRUE(app_->LoadProperties());
    Kivo::Settings::ExtractInterfaceSettings_all();
    Kivo::DataManager::Shutdown();
    testsupport::useAppDataFolder(dir_.file("profile"));
    Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
    reports_.Install(11);
    Kivo::dailyreward::ServerClock() = [this] { return now_; };
  }
  void TearDown() override {
    GamePlay::TProfile::SetProfile(nullptr);
    wheeltest::Reports::Uninstall();
    Kivo::dailyreward::ServerClock() = nullptr;
    popuptest::PopupTest::TearDown();
    profile_.reset();
    Kivo::DataManager::Shutdown();
    Kivo::SetAppDataFolderSource(nullptr);
  }
  // The player's profile, saved and loaded from its file as the game does.
  GamePlay::PlayerProfile& UseProfile(const Json::Value& doc) {
    {
      GamePlay::PlayerProfile p;
      p.LoadProfile(doc);
      p.SaveProfile();
    }
    profile_.reset(new GamePlay::PlayerProfile);
    profile_->LoadProfile(Json::Value());
    GamePlay::TProfile::SetProfile(profile_.get());
    return *profile_;
  }
  // What the next start reads from the file.
  static Json::Value Saved() {
    GamePlay::PlayerProfile p;
    p.LoadProfile(Json::Value());
    return p.GetDocument();
  }
  // A tap on a window's coin panel's add-coins button, through the widget
  // manager.
  void TapAddCoins(Kivo::TGoldPanel* panel) {
    ASSERT_NE(panel, nullptr);
    const Kivo::TPoint<int> at = panel->GetAbsPos();
    const Kivo::TRect<int> r = panel->AddButton()->GetRect();
    const int x = at.x + r.x + r.width / 2, y = at.y + r.y + r.height / 2;
    app_->GetWidgetManager()->MouseDown(x, y, 1);
    Steps(5);
    app_->GetWidgetManager()->MouseUp(x, y, 1);
  }
  template <typename Done>
  int StepUntil(popuptest::Owner& owner, Done done, int limit = 3000) {
    int n = 0;
    while (!done() && n < limit) {
      Step(1.0f / 60, &owner);
      ++n;
    }
    return n;
  }

  std::unique_ptr<GamePlay::PlayerProfile> profile_;
  wheeltest::Reports reports_;
  long now_ = 1700000000;
};

}  // namespace economytest
