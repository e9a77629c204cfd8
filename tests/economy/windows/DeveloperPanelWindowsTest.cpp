// The developer panel on the map opens the real daily reward and wheel: the
// map's window maker hands out the economy's windows, which the panel queues
// on the map and which then run on the popup rig against the saved profile.
#include <gtest/gtest.h>

#include <string>

#include "game/economy/rateit/RateItWindow.h"
#include "game/map/castles/MapCheats.h"
#include "game/shell/dev/CheatServices.h"
#include "game/shell/dev/CheatsPanel.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/windows/EconomyWindowTestSupport.h"

namespace {

using Kivo::DailyReward;
using Kivo::TWheelOfFortune;
using popuptest::Owner;

// The map scene as the panel reaches it: its queue is the test's owner.
struct OwnerMap : Kivo::CheatMap {
  Owner* owner = nullptr;
  std::vector<std::string> queued;
  void QueuePopup(const Kivo::KivoString& name, Kivo::Widget* w) override {
    queued.push_back(Kivo::KivoStringToString(name));
    owner->Push_to_queue(name, w, owner);
  }
  bool HasUpperInterface() override { return false; }
  void UpdateCoinsText() override {}
  Kivo::TRect<int> GetWheelButtonRect() override { return Kivo::TRect<int>(600, 10, 80, 60); }
};

class DeveloperPanelWindowsTest : public economytest::EconomyWindowTest {
 protected:
  void SetUp() override {
    economytest::EconomyWindowTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_cheats_art.py", dir_.path()), 0);
    Kivo::CheatServices s;
    s.map = &map_;
    Kivo::SetCheatServices(s);
    Kivo::InstallMapCheats();
    Kivo::TInstances::GetTInst().mCheatMode = true;
  }
  void TearDown() override {
    Kivo::SetCheatServices(Kivo::CheatServices{});
    Kivo::TInstances::GetTInst().mCheatMode = false;
    economytest::EconomyWindowTest::TearDown();
  }
  // The panel's button, pressed on a panel over the map; the window it
  // queued once it has flown in.
  template <class Window>
  Window* Press(Owner& owner, int id) {
    map_.owner = &owner;
    auto* panel = new Kivo::CheatsPanel(true, 7);
    app_->GetWidgetManager()->AddWidget(panel);
    panel->ButtonDepress(id);
    if (app_->GetWidgetManager()->HasWidget(panel)) app_->GetWidgetManager()->RemoveWidget(panel);
    app_->SafeDeleteWidget(panel);
    Steps(40, &owner);
    for (Kivo::Widget* w : stage_->GetChildren())
      if (auto* t = dynamic_cast<Window*>(w)) return t;
    return nullptr;
  }

  OwnerMap map_;
};

TEST_F(DeveloperPanelWindowsTest, TheDailyRewardEntryOpensThePreviewThatLeavesTheProfileAlone) {
  Json::Value doc = wheeltest::ProfileDocument(100, 3, 0);
  doc["Progress"][1]["DailyReward"] = wheeltest::DailyRecord(now_ - 90000, 2);
  GamePlay::PlayerProfile& p = UseProfile(doc);
  const Json::Value before = p.GetDailyReward();
  Owner owner;
  DailyReward* w = Press<DailyReward>(owner, 9);
  EXPECT_EQ(map_.queued, std::vector<std::string>{"DailyReward"});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetDay(), 1);
  w->ButtonDepress(DailyReward::kCollect);
  StepUntil(owner, [&] { return !owner.pops.empty(); });
  EXPECT_EQ(owner.pops, popuptest::Log{"DailyReward 0"});
  Steps(2, &owner);
  const Json::Value saved = Saved();
  EXPECT_EQ(saved["Progress"][1]["DailyReward"], before);
  EXPECT_EQ(saved["Device"][1]["Coins"].asInt(), 100);
}

TEST_F(DeveloperPanelWindowsTest, TheWheelEntryOpensTheFreeWheelThatMustBeSpun) {
  UseProfile(wheeltest::ProfileDocument(100, 3, 1));
  Owner owner;
  TWheelOfFortune* w = Press<TWheelOfFortune>(owner, 26);
  EXPECT_EQ(map_.queued, std::vector<std::string>{"WheelOfFortune"});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetKind(), "free");
  EXPECT_FALSE(w->IsSpinning());
  EXPECT_FALSE(w->GetButton(TWheelOfFortune::kClose)->IsVisible());
  // The wheel is still up: clear the stage while its listener lives.
  stage_->CleanUp();
}

TEST_F(DeveloperPanelWindowsTest, TheRateEntryOpensTheRateWindowWhoseCloseLeavesIt) {
  UseProfile(wheeltest::ProfileDocument(100, 3, 0));
  Owner owner;
  Kivo::RateItWindow* w = Press<Kivo::RateItWindow>(owner, 37);
  EXPECT_EQ(map_.queued, std::vector<std::string>{"RateItWindow"});
  ASSERT_NE(w, nullptr);
  w->ButtonDepress(Kivo::RateItWindow::kCloseId);
  StepUntil(owner, [&] { return !owner.pops.empty(); });
  ASSERT_EQ(owner.pops.size(), 1u);
  EXPECT_EQ(owner.pops[0].rfind("RateItWindow", 0), 0u) << owner.pops[0];
}

}  // namespace
