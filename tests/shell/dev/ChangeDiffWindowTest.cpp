// The difficulty window over a panel on a board widget of a headless GL
// surface: each choice against the recording profile and board, the buttons'
// order, clicks through the widget manager and the stretched plate read back.
#include "game/shell/dev/CheatsPanel.h"
#include "game/shell/dev/TChangeDiffWindow.h"
#include "tests/shell/dev/CheatsTestSupport.h"

namespace {

using cheattest::Calls;
using Kivo::TChangeDiffWindow;

class ChangeDiffWindowTest : public cheattest::CheatsTest {};

TEST_F(ChangeDiffWindowTest, AChoiceIsStoredAndAppliedOnlyInALevelThenTheWindowCloses) {
  struct Case {
    const char* label;
    bool map;
    int id;
    Calls calls;
    bool closes;
  };
  const Case cases[] = {
      {"3 in a level", false, 3, {"SetIntegerValue diff 3", "ApplyDiff"}, true},
      {"1 in a level", false, 1, {"SetIntegerValue diff 1", "ApplyDiff"}, true},
      {"5 in a level", false, 5, {"SetIntegerValue diff 5", "ApplyDiff"}, true},
      {"3 from the map", true, 3, {"SetIntegerValue diff 3"}, true},
      {"close", false, 0, {}, true},
      {"close from the map", true, 0, {}, true},
      {"a negative id", false, -1, {}, false},
      {"past the hardest", false, 6, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fakes_.calls.clear();
    auto* window = new TChangeDiffWindow(c.map);
    board_->AddWidget(window);
    window->ButtonDepress(c.id);
    EXPECT_EQ(fakes_.calls, c.calls);
    EXPECT_EQ(board_->HasWidget(window), !c.closes);
    if (!c.closes) board_->RemoveWidget(window);
    Step(1.0f / 60);
  }
}

TEST_F(ChangeDiffWindowTest, TheButtonsRunFiveToOneFromLeftToRight) {
  TChangeDiffWindow window(false);
  ASSERT_EQ(window.buttons.size(), 6u);
  EXPECT_EQ(window.buttons[0]->mId, 0);
  EXPECT_EQ(window.buttons[0]->mCenterX, kW - 10);
  for (int id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    const Kivo::ZX5Button* b = window.buttons[static_cast<size_t>(id)];
    EXPECT_EQ(b->mId, id);
    EXPECT_EQ(b->mLabel, std::to_wstring(id));
    EXPECT_EQ(b->mCenterX, kW / 2 + 60 * (3 - id));
    EXPECT_EQ(b->mCenterY, kH / 2);
  }
}

TEST_F(ChangeDiffWindowTest, AClickOnTheLeftmostButtonChoosesFiveAndTheWindowGoes) {
  auto* panel = new Kivo::CheatsPanel(false, 1);
  board_->AddWidget(panel);
  panel->ButtonDepress(33);
  Steps(2);
  Click(kW / 2 - 120, kH / 2);
  Steps(30);
  EXPECT_EQ(fakes_.calls, (Calls{"SetIntegerValue diff 5", "ApplyDiff"}));
  EXPECT_TRUE(panel->GetChildren().empty());
  EXPECT_TRUE(board_->HasWidget(panel));
}

TEST_F(ChangeDiffWindowTest, ItDarkensTheScreenAndStretchesItsPlateToTwiceItsWidth) {
  board_->AddWidget(new TChangeDiffWindow(true));
  Steps(2);
  const gltest::Image screen = Screen();
  // The 100 x 80 white plate covers (300, 260) to (500, 340).
  // Black at alpha 200 over the white board.
  EXPECT_NEAR(screen.at(50, 50).r, 55, 3);
  for (auto p : {std::make_pair(305, 265), std::make_pair(495, 335), std::make_pair(400, 270)}) {
    SCOPED_TRACE(p.first);
    EXPECT_GT(screen.at(p.first, p.second).r, 240);
  }
  EXPECT_NEAR(screen.at(295, 265).r, 55, 3);
  EXPECT_NEAR(screen.at(505, 265).r, 55, 3);
  // The buttons over the plate: "5" leftmost at 280, "1" rightmost at 520.
  for (int x : {280, 520}) EXPECT_EQ(screen.at(x, kH / 2).g, 0) << x;
}

}  // namespace
