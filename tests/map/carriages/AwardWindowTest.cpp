// The carriage board on the shipped building table (chest1, chest2, bakery,
// chest3, chest4, well; carriage levels 1 to 6): unlocked rows first in
// table order, collect buttons only on unlocked carriages other than the
// one in use, a collect ignored while a step snaps and after the first, a
// choice that sets the carriage level and asks for the skin change once the
// board has gone, a close without one that changes nothing, its background
// composed once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/map/windows/AwardWindow.h"
#include "game/shell/windows/Button.h"
#include "tests/map/carriages/CarriageTestSupport.h"

namespace {

using GamePlay::AwardWindow;

class AwardWindowTest : public carriagetest::CarriageTest {
 protected:
  void SetUp() override {
    carriagetest::CarriageTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_window_art.py", dir_.path()), 0);
    ASSERT_TRUE(app_->LoadProperties());
    player_->AddBuild("chest2");
    player_->AddBuild("bakery");
    player_->SetCarriageLevel(2, false);
  }
  std::unique_ptr<AwardWindow> Open() {
    auto w = std::make_unique<AwardWindow>();
    w->AddedToManager(nullptr);
    return w;
  }
};

TEST_F(AwardWindowTest, UnlockedRowsComeFirstAndOnlyThoseNotInUseCanBeCollected) {
  auto w = Open();
  std::vector<int> levels, buttons;
  std::vector<bool> unlocked;
  for (const auto& item : w->GetItems()) {
    levels.push_back(item->carriageLevel);
    unlocked.push_back(item->unlocked);
    buttons.push_back(item->collect ? item->collect->GetID() : 0);
  }
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 1, 4, 5, 6}));
  EXPECT_EQ(unlocked, (std::vector<bool>{true, true, false, false, false, false}));
  // chest2 is the carriage in use; the bakery's is the table's third.
  EXPECT_EQ(buttons, (std::vector<int>{0, 102, 0, 0, 0, 0}));
  EXPECT_EQ(w->GetItems()[1]->name, L"Coach");
  // Six rows, three to a page: three rows' pitch to scroll.
  const float pitch = w->GetRowHeight() + w->GetRowGap();
  EXPECT_FLOAT_EQ(pitch, 200);
  EXPECT_FLOAT_EQ(w->GetTranslater().GetLowerBound(), -3 * pitch);
}

TEST_F(AwardWindowTest, ACollectWaitsForAStepToSnapCountsOnceAndSetsTheLevelWhenTheBoardGoes) {
  auto w = Open();
  w->ButtonDepress(2);  // a step down is snapping
  w->ButtonDepress(102);
  EXPECT_FALSE(w->IsChosen());
  for (int i = 0; i < 200 && w->GetTranslater().IsStepping(); ++i) w->GetTranslater().Update();
  w->MouseWheel(1);  // the wheel steps too
  EXPECT_TRUE(w->GetTranslater().IsStepping());
  for (int i = 0; i < 200 && w->GetTranslater().IsStepping(); ++i) w->GetTranslater().Update();
  w->ButtonDepress(102);
  EXPECT_TRUE(w->IsChosen());
  EXPECT_EQ(w->GetChosenLevel(), 3);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  w->ButtonDepress(100);  // only the first counts
  EXPECT_EQ(w->GetChosenLevel(), 3);
  // The map shows the old skin until its change runs.
  EXPECT_EQ(player_->GetCarriageLevel(), 2);
  w.reset();
  EXPECT_EQ(player_->GetCarriageLevel(), 3);
  EXPECT_TRUE(player_->GetBoolValue("UpdateSkinCarriage", false));
}

TEST_F(AwardWindowTest, ClosingWithoutAChoiceChangesNothingAndTheBackgroundIsComposedOnce) {
  const std::string cache = Kivo::KivoStringToString(Kivo::GetAppDataFolder()) + "arts_window/awardWindow.png";
  std::filesystem::remove(cache);
  auto w = Open();
  EXPECT_TRUE(std::filesystem::exists(cache));
  const auto written = std::filesystem::last_write_time(cache);
  w->KeyUp(98);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  w.reset();
  EXPECT_EQ(player_->GetCarriageLevel(), 2);
  EXPECT_FALSE(player_->GetBoolValue("UpdateSkinCarriage", false));
  Open();
  EXPECT_EQ(std::filesystem::last_write_time(cache), written);
}

TEST_F(AwardWindowTest, APressOutsideTheListDoesNotDragIt) {
  auto w = Open();
  const Kivo::TRect<int> list = w->GetListRect();
  w->MouseDown(list.x - 10, list.y + 10, 1);
  w->MouseDrag(list.x - 10, list.y - 100);
  EXPECT_FLOAT_EQ(w->GetTranslater().GetTranslate(), 0);
  w->MouseUp(list.x - 10, list.y - 100, 1);
  w->MouseDown(list.x + 10, list.y + 300, 1);
  w->MouseDrag(list.x + 10, list.y + 300);
  w->MouseDrag(list.x + 10, list.y + 200);
  EXPECT_FLOAT_EQ(w->GetTranslater().GetTranslate(), -50);  // from the top: half speed
}

}  // namespace
