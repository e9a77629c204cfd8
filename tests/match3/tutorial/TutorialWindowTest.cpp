// The tutorial overlay on its own: the fade-in that lets touches through
// only once it is done, the hand's press, release and idle timings, the
// ways a step ends, and the arrow's bob.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageListener.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/shell/Neighbours.h"
#include "game/match3/ui/TutorialWindow.h"
#include "tests/match3/tutorial/TutorialTestSupport.h"

namespace {

using Manager = Kivo::TutorialManager;
constexpr float kFrame = 1.0f / 60;

class TutorialWindowTest : public tutorialtest::TutorialGLTest {
 protected:
  // A step of id 3 with a hand and a click zone; the manager at step 3.
  std::unique_ptr<Kivo::TutorialWindow> Open(bool button) {
    tutorialtest::ResetManager(3);
    step_.id = 3;
    step_.hand = {200, 300, "touch_left", 0};
    step_.clickZones = {Kivo::TRect<int>(100, 100, 50, 50)};
    step_.button = button;
    return std::make_unique<Kivo::TutorialWindow>(&step_, nullptr, nullptr, nullptr);
  }
  static int FramesUntil(Kivo::TutorialWindow& w, bool (*done)(Kivo::TutorialWindow&)) {
    int n = 0;
    while (!done(w) && n < 1000) {
      w.UpdateF(kFrame);
      ++n;
    }
    return n;
  }
  Manager::tutorial_step step_;
};

TEST_F(TutorialWindowTest, TouchesReachTheZonesOnlyOnceFadedInWhichLiftsTheBlock) {
  auto w = Open(false);
  Manager* t = Manager::getInstance();
  t->SetBlockSystem(true);
  EXPECT_TRUE(t->IsWindowShown()) << "set by the overlay itself";
  EXPECT_FLOAT_EQ(w->mFadePos, -tutorialtest::kScreenH);
  w->MouseDown(120, 120, 1);
  EXPECT_FALSE(w->mHandPressed) << "not faded in: the zone takes nothing";
  // 600 pixels at 5000 a second: 0.12 s, eight frames, the ninth makes it ready.
  const int frames = FramesUntil(*w, [](Kivo::TutorialWindow& x) { return x.mReady; });
  EXPECT_EQ(frames, 9);
  EXPECT_EQ(w->mAlpha, 255);
  EXPECT_FALSE(t->IsBlockSystem());
  EXPECT_TRUE(t->IsBlockSystemSaved());
  w->MouseDown(20, 20, 1);
  EXPECT_FALSE(w->mHandPressed) << "outside every zone";
  w->MouseUp(20, 20);
  EXPECT_EQ(t->GetCurrentStep(), 3) << "without an OK button a tap elsewhere changes nothing";
  w->MouseDown(120, 120, 1);
  EXPECT_TRUE(w->mHandPressed);
}

TEST_F(TutorialWindowTest, TheHandFadesWhilePressedAndReturnsAfterTheRelease) {
  auto w = Open(false);
  ASSERT_NE(w->mHandAnim, nullptr) << "the hand skeleton loads";
  EXPECT_EQ(w->mHandAnim->currentAnim, "touch_left");
  FramesUntil(*w, [](Kivo::TutorialWindow& x) { return x.mReady; });
  w->MouseDown(120, 120, 1);
  // 4 a second from 1.0: gone after a quarter second, 15 frames.
  const int gone = FramesUntil(*w, [](Kivo::TutorialWindow& x) { return x.mHandAlpha <= 0; });
  EXPECT_GE(gone, 15);
  EXPECT_LE(gone, 16);
  w->MouseUp(120, 120);
  EXPECT_TRUE(w->mHandReleased);
  EXPECT_FALSE(w->mHandPressed);
  // Back at full alpha 1.5 / 4 = 0.375 s after the release.
  const int back = FramesUntil(*w, [](Kivo::TutorialWindow& x) { return !x.mHandReleased; });
  EXPECT_GE(back, 22);
  EXPECT_LE(back, 24);
  EXPECT_FLOAT_EQ(w->mHandAlpha, 1.0f);
}

TEST_F(TutorialWindowTest, AStepEndsOnceByOkByAnyTapWithOkOrByTheTextWindow) {
  const struct {
    const char* name;
    bool button, blocked;
    int tapX, tapY;
    int stepAfter;
  } cases[] = {
      {"an OK button: a tap anywhere", true, false, 20, 20, 4},
      {"an OK button, mouse-up blocked", true, true, 20, 20, 3},
      {"no OK button: a tap elsewhere", false, false, 20, 20, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Open(c.button);
    FramesUntil(*w, [](Kivo::TutorialWindow& x) { return x.mReady; });
    w->mMouseUpBlocked = c.blocked;
    w->MouseDown(c.tapX, c.tapY, 1);
    w->MouseUp(c.tapX, c.tapY);
    EXPECT_EQ(Manager::getInstance()->GetCurrentStep(), c.stepAfter);
    EXPECT_EQ(w->mClosing, c.stepAfter == 4);
  }
  // The text window asking to close, then the board closing it as well:
  // the step advances once.
  auto w = Open(false);
  w->mTextWindow->Quit();
  w->UpdateF(kFrame);
  w->Quit();
  EXPECT_EQ(Manager::getInstance()->GetCurrentStep(), 4);
  EXPECT_EQ(match3test::gProfile.storedTutorialSteps, std::vector<int>{4});
}

TEST_F(TutorialWindowTest, TheArrowPointsAtItsCellAndBobsAlongItsDirection) {
  // A board of 64-pixel cells at (100, 50); the arrow in cell (3, 2), whose
  // edges are x 292..356 and y 178..242. The drawn arrow's tip stays on the
  // cell's near edge, bobbing up to 18 pixels away from it or into it, and
  // its middle runs through the cell's middle.
  TMatch3Puzzle board(4, 0, 0, false);
  board.mOriginX = 100;
  board.mOriginY = 50;
  board.mCellW = board.mCellH = 64;
  const struct {
    const char* name;
    int dir;
    float tip0, tip1;  // the tip's x (left, right) or y (top) at the bob's ends
    bool horizontal;
  } cases[] = {
      {"left: right of the cell", 1, 356, 356 - 18, true},
      {"right: left of the cell", 2, 292, 292 + 18, true},
      {"top: under the cell", 3, 242, 242 + 18, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tutorialtest::ResetManager(3);
    step_.arrow = std::make_unique<Manager::arrow_t>();
    step_.arrow->dir = c.dir;
    step_.arrow->x = 3;
    step_.arrow->y = 2;
    step_.arrow->inCells = 1;
    Kivo::TutorialWindow w(&step_, nullptr, nullptr, &board);
    ASSERT_NE(w.mArrow, nullptr);
    ASSERT_NE(w.mArrow->sprite, nullptr);
    EXPECT_EQ(w.mArrow->direction, c.dir);
    // The picture points up; turned, its length lies along the direction.
    const float half = w.mArrow->sprite->GetTextureHeight() / 2.0f;
    const auto& m = w.mArrow->sprite->spec.transform;
    auto tip = [&] {
      if (c.dir == 1) return m.m20 - half;
      if (c.dir == 2) return m.m20 + half;
      return m.m21 - half;
    };
    // b = 9 (1 - sin(2 pi t)): 18 at a quarter turn back, 0 a quarter on.
    w.mArrow->traceTime = -0.25f;
    w.mArrow->Update(0.0f);
    EXPECT_NEAR(tip(), c.tip1, 1e-3);
    w.mArrow->traceTime = 0;
    w.mArrow->Update(0.25f / 0.7f);
    EXPECT_NEAR(tip(), c.tip0, 1e-3);
    EXPECT_FLOAT_EQ(c.horizontal ? m.m21 : m.m20, c.horizontal ? 210 : 324) << "the cell's middle";
  }
}

TEST_F(TutorialWindowTest, TheOverlayDrawsItsHandArrowAndDialog) {
  step_.arrow = std::make_unique<Manager::arrow_t>();
  step_.arrow->dir = 2;
  step_.arrow->x = 600;
  step_.arrow->y = 500;
  auto w = Open(false);
  for (int i = 0; i < 12; ++i) w->UpdateF(kFrame);
  ASSERT_TRUE(w->mReady);
  Kivo::Graphics g;
  w->Draw(&g);
  Kivo::Graphics::Finalize();
  const gltest::Image frame = gltest::readFrame();
  // The hand's skin colour about its place (200, 300), the arrow's yellow
  // about (600, 500).
  auto any = [&](int x0, int y0, int x1, int y1, gltest::RGBA want) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (rendertest::near(frame.at(x, y), want, 8)) return true;
    return false;
  };
  EXPECT_TRUE(any(140, 220, 260, 380, {250, 214, 176, 255})) << "the hand";
  EXPECT_TRUE(any(560, 460, 640, 540, {255, 200, 40, 255})) << "the arrow";
}

// Counts the tutorial's taps on an item.
struct TapCountingInventory : TMatch3Inventory {
  int taps = 0;
  void SetTutorialTap() override { ++taps; }
};

TEST_F(TutorialWindowTest, TheBoardClosesTheStepOfItsLevelAfterASwapOrAPickedItem) {
  const struct {
    const char* name;
    int stepLevel;
    bool on, pending, picked;
    int stepAfter;
  } cases[] = {
      {"a swap on the step's level", 4, true, true, false, 4},
      {"a swap on another level", 5, true, true, false, 3},
      {"no pending tutorial", 4, true, false, false, 3},
      {"a picked item", 4, true, true, true, 4},
      {"a picked item with tutorials off", 4, false, true, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tutorialtest::ResetManager(3);
    Manager::tutorial_tmx t;
    t.id = 3;
    t.level = c.stepLevel;
    Manager::getInstance()->AddTutorialWindow(&t);
    tutorialtest::PushRecorder owner;
    Manager::getInstance()->createTutorialWindow(&owner, nullptr);
    ASSERT_EQ(owner.widgets.size(), 1u);
    auto* w = static_cast<Kivo::TutorialWindow*>(owner.widgets[0].get());
    TMatch3Puzzle board(4, 0, 0, false);
    TapCountingInventory inventory;
    board.mInventory = &inventory;
    board.mTutorialOn = c.on;
    board.mTutorialActive = c.pending;
    Kivo::GetNeighbours().profile->RemoveBoolValue("BlockItems");
    if (c.picked) {
      board.TutorialItemPicked();
    } else {
      board.CloseTutorialStep();
    }
    board.mInventory = nullptr;
    EXPECT_EQ(Manager::getInstance()->GetCurrentStep(), c.stepAfter);
    const bool took = c.picked && c.stepAfter == 4;
    EXPECT_EQ(inventory.taps, took ? 1 : 0);
    EXPECT_EQ(w->mMouseUpBlocked, took);
    EXPECT_EQ(Kivo::GetNeighbours().profile->GetBoolValue("BlockItems", false), took)
        << "held for the item's follow-up press";
  }
}

}  // namespace
