// A level with a tutorial on the real centre stage, stepped frame by frame
// through the board's own turn loop: the first step's overlay shows over
// the board, its fade opens the swap's two cells, touches wait for the fade
// in, only the click zone reaches the board, and the swap completes the step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/match3/ui/TutorialWindow.h"
#include "tests/match3/tutorial/TutorialTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/LevelHarness.h"
#include "tests/support/match3/TmxText.h"

namespace GamePlay {
// The player has tutorials on.
bool IsTutorialOn() { return true; }
}  // namespace GamePlay

namespace {

using Manager = Kivo::TutorialManager;

// The tutorial level: a step with an OK button over the opened cell (3,3),
// and a step to swap (1,0) with (1,1), only those cells open and clickable,
// a hand swiping down and an arrow over them.
class TutorialLevelTest : public match3test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_tutorial_art.py", dir_.path()), 0);
    tutorialtest::ResetManager(1);
  }
  // With the OK step the level has both steps, else only the swap's (then
  // step 1).
  void WriteTutorialLevel(bool okStep) {
    const std::vector<std::string> cells(5, "ccccc");
    const std::vector<std::string> pieces = {"01230", "12301", "20012", "30123", "01230"};
    const int swap = okStep ? 2 : 1;
    const std::string n = std::to_string(swap);
    std::vector<match3test::MapLayer> layers = {
        {"Fon", cells},
        {"Pieces", pieces},
        {"Tutorial" + n, {".f...", ".f...", ".....", ".....", "....."}},
        {"Clickzone" + n, {".z...", ".z...", ".....", ".....", "....."}},
        {"Hand" + n, {".h...", ".....", ".....", ".....", "....."}},
        {"Arrow" + n, {".v...", ".....", ".....", ".....", "....."}}};
    std::string rows;
    if (okStep) {
      // Steps follow the order of their layers in the map.
      layers.insert(layers.begin() + 2, {"Tutorial1", {".....", ".....", ".....", "...f.", "....."}});
      rows += "<step tmx_id=\"1\" uid=\"1\" window_pos_x=\"0\" window_pos_y=\"1\""
              " text_id=\"TUTORIAL_SWAP\" button_ok=\"1\"/>";
    }
    rows += "<step tmx_id=\"" + n + "\" uid=\"" + n + "\" window_pos_x=\"0\" window_pos_y=\"3\""
            " text_id=\"TUTORIAL_SWAP_CLICK_HERE\" isSwap=\"1\"/>";
    const std::string tmx = match3test::MakeTmx(
        5, 5,
        {{'c', "field01"}, {'0', "0"}, {'1', "1"}, {'2', "2"}, {'3', "3"}, {'f', "fade"},
         {'z', "cz"}, {'h', "fb2"}, {'v', "tutorial_down"}},
        layers);
    ASSERT_TRUE(testsupport::writeFile(dir_.file("levels/level_1.tmx"), tmx));
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/match3_puzzle.xml"),
        "<root cell_w=\"64\" cell_h=\"64\"><pieces><piece name=\"0\" color=\"blue\"/>"
        "<piece name=\"1\" color=\"green\"/><piece name=\"2\" color=\"brown\"/>"
        "<piece name=\"3\" color=\"yellow\"/></pieces><levels>"
        "<level name=\"1\" type=\"moves\" moves=\"20\" win_score=\"5000\" star1=\"5000\""
        " star2=\"6000\" star3=\"7000\" file=\"level_1.tmx\" pieces_array=\"0,1,2,3\""
        " win_condition=\"score\"><TutorialSteps>" +
            rows + "</TutorialSteps></level></levels></root>"));
    Kivo::DataManager::getInstance()->unloadPuzzleData();
  }
  void TearDown() override {
    LevelTest::TearDown();
    tutorialtest::ResetManager(0);
  }
  // A press at one point dragged to another and released there.
  void Swipe(Kivo::TPoint<int> from, Kivo::TPoint<int> to) {
    Kivo::WidgetManager* wm = app_->GetWidgetManager();
    wm->MouseDown(from.x, from.y, 1);
    wm->MouseDrag(to.x, to.y);
    wm->MouseUp(to.x, to.y, 1);
  }
  gltest::Image ReadFade(TMatch3Puzzle& b, const std::string& name) {
    EXPECT_NE(b.mTutorialFade.Get(), nullptr);
    if (!b.mTutorialFade.Get()) return {};
    const std::string path = dir_.file(name);
    EXPECT_TRUE(b.mTutorialFade->saveTexture(Kivo::StringToKivoString(path)));
    gltest::Image img = gltest::decodePNG(path + ".png");
    EXPECT_EQ(img.width, kW);
    return img;
  }
  Kivo::TutorialWindow* Overlay() const { return Manager::getInstance()->GetWindow(); }
  bool OverlayOnStage() const {
    for (const auto& actor : stage_->GetActors())
      if (actor.GetActorName() == L"TutorialWindow") return true;
    return false;
  }
};

TEST_F(TutorialLevelTest, TheFirstStepWaitsForItsFadeAndAnyTapWithItsOkButtonEndsIt) {
  WriteTutorialLevel(true);
  TMatch3Puzzle& b = StartLevel();
  EXPECT_TRUE(b.mTutorialOn);
  EXPECT_TRUE(b.mTutorialActive);
  EXPECT_EQ(b.mLevelTutorialSteps, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Manager::getInstance()->IsBlockSystem()) << "set for the level's first step";
  EXPECT_TRUE(Manager::getInstance()->IsPreloaded());

  // Step 1 shows; before its fade-in has ended the board is blocked.
  ASSERT_GE(StepUntil([&] { return OverlayOnStage(); }, 900), 0) << "the overlay shows";
  Kivo::TutorialWindow* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->mStep->id, 1);
  EXPECT_FALSE(overlay->mReady);
  EXPECT_TRUE(b.TutorialBlocksInput());
  ASSERT_NE(overlay->mTextWindow->mOkButton, nullptr);
  ASSERT_GE(StepUntil([&] { return overlay->mReady; }, 60), 0);
  EXPECT_FALSE(Manager::getInstance()->IsBlockSystem());
  EXPECT_FALSE(b.TutorialBlocksInput());
  ASSERT_GE(StepUntil([&] { return b.mStarted && b.mInputReady; }, 600), 0) << "the opening ends";
  // Its fade opens its one cell; with the OK button a tap anywhere ends it.
  const Kivo::TPoint<int> a = CellCentre(1, 0), far = CellCentre(3, 3);
  const gltest::Image first = ReadFade(b, "fade1");
  EXPECT_EQ(first.at(far.x, far.y).a, 0);
  EXPECT_EQ(first.at(a.x, a.y).a, 200);
  EXPECT_EQ(first.at(2, 2).a, 200);
  Tap(10, 10);
  EXPECT_EQ(Manager::getInstance()->GetCurrentStep(), 2);
  EXPECT_EQ(tutorialtest::Reports(),
            (std::vector<std::string>{"swrve tutorial step=1", "upsight Steps Tutorial 1"}));
  ASSERT_GE(StepUntil([&] { return !OverlayOnStage(); }, 60), 0) << "fades out and pops";
  EXPECT_FALSE(Manager::getInstance()->IsWindowShown());
  EXPECT_TRUE(BoardOnTop());

  // The next check makes the second step's overlay; it waits in the
  // board's popup queue until the board's pop handling lets it show.
  ASSERT_GE(StepUntil([&] { return Overlay() != nullptr; }, 60), 0);
  EXPECT_EQ(Overlay()->mStep->id, 2);
}

TEST_F(TutorialLevelTest, ASwapInTheClickZoneCompletesTheStepAndNothingElseReachesTheBoard) {
  WriteTutorialLevel(false);
  TMatch3Puzzle& b = StartLevel();
  ASSERT_GE(StepUntil([&] { return OverlayOnStage() && Overlay()->mReady; }, 900), 0);
  ASSERT_GE(StepUntil([&] { return b.mStarted && b.mInputReady; }, 600), 0) << "the opening ends";
  Kivo::TutorialWindow* overlay = Overlay();
  EXPECT_EQ(overlay->mStep->id, 1);
  EXPECT_EQ(overlay->mClickZones.size(), 2u);
  ASSERT_NE(overlay->mArrow, nullptr);
  EXPECT_EQ(overlay->mHandAnimName, "swipe_down");
  EXPECT_EQ(overlay->mTextWindow->mOkButton, nullptr);
  const Kivo::TPoint<int> a = CellCentre(1, 0), c = CellCentre(1, 1), far = CellCentre(3, 3);
  const gltest::Image fade = ReadFade(b, "fade");
  EXPECT_EQ(fade.at(a.x, a.y).a, 0);
  EXPECT_EQ(fade.at(c.x, c.y).a, 0);
  EXPECT_EQ(fade.at(far.x, far.y).a, 200);
  EXPECT_EQ(fade.at(2, 2).a, 200);

  // A tap outside the zone does nothing.
  TapCell(3, 3);
  Step();
  EXPECT_FALSE(b.mPicked);
  EXPECT_EQ(Manager::getInstance()->GetCurrentStep(), 1);

  // The swap in the zone, the hand's gesture, completes the step.
  Swipe(a, c);
  EXPECT_NE(b.mSwapState, 0) << "the swap runs";
  EXPECT_EQ(Manager::getInstance()->GetCurrentStep(), 2);
  EXPECT_EQ(match3test::gProfile.storedTutorialSteps.back(), 2);
  EXPECT_EQ(tutorialtest::Reports(),
            (std::vector<std::string>{"swrve tutorial step=1", "upsight Steps Tutorial 1"}));
  EXPECT_TRUE(overlay->mClosing);
  // A window that comes up over the fading overlay stays: only the overlay
  // leaves the stage.
  auto* above = new Kivo::Widget;
  stage_->Push(L"askWindow", above, nullptr, false, 0);
  ASSERT_GE(StepUntil([&] { return !OverlayOnStage(); }, 60), 0);
  EXPECT_FALSE(Manager::getInstance()->IsWindowShown());
  ASSERT_FALSE(stage_->GetActors().empty());
  EXPECT_EQ(stage_->GetActors().back().GetActorWidget(), above);
  stage_->PopActor(above, 0, 0);
  Step();
  delete above;
  Steps(60);
  EXPECT_EQ(Overlay(), nullptr) << "no step of id 2: nothing more opens";
}

}  // namespace
