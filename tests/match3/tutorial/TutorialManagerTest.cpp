// The tutorial manager: the level's step ids, a level whose tutorial is
// behind the player, completing a step with and without reports, the arrow
// words, and what opens an overlay and what does not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/stage/StageListener.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/TutorialWindow.h"
#include "game/shell/Neighbours.h"
#include "tests/match3/tutorial/TutorialTestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

using Manager = Kivo::TutorialManager;
using tutorialtest::Reports;

// The steps of a level: (id, level) pairs, each a step of layer 1.
void AddSteps(const std::vector<std::pair<int, int>>& steps) {
  // The record lives for one pass only, so the manager's list must not depend on this variable
  // once the call returns.
  for (const auto& s : steps) {
    Manager::tutorial_tmx t;
    t.id = s.first;
    t.level = s.second;
    t.layer = 1;
    Manager::getInstance()->AddTutorialWindow(&t);
  }
}

// The manager is a single shared instance, so the inherited SetUp and TearDown empty it around
// each test and leave it at step 0. A test that needs another step calls ResetManager again.
class TutorialManagerTest : public tutorialtest::TutorialGLTest {};

// Sorting picks the ids whose level matches, here 5 and 7 but not 6, and appends them to the list
// without emptying it. A caller that sorts again must call ClearIncrementList first or it gets
// each id twice.
TEST_F(TutorialManagerTest, SortingTwiceListsTheLevelsIdsTwice) {
  AddSteps({{5, 3}, {6, 4}, {7, 3}});
  Manager* t = Manager::getInstance();
  t->SortTutorialByLevel(3);
  EXPECT_EQ(t->GetLevelSteps(), (std::vector<int>{5, 7}));
  t->SortTutorialByLevel(3);
  EXPECT_EQ(t->GetLevelSteps(), (std::vector<int>{5, 7, 5, 7}));
  t->ClearIncrementList();
  EXPECT_TRUE(t->GetLevelSteps().empty());
}

// Steps 5 and 6 both belong to level 2. With the player at step 9 both are behind and nothing is
// pending; at step 5 the level's first step is due, so the tutorial turns active and input is
// blocked.
TEST_F(TutorialManagerTest, ALevelWhoseStepsAreBehindThePlayerNeverBlocks) {
  const struct {
    const char* name;
    int profileStep;
    bool pending, blocks;
  } cases[] = {
      {"steps all below the player's step", 9, false, false},
      {"the player at the level's first step", 5, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset empties the step list, so it has to come before AddSteps.
    tutorialtest::ResetManager(c.profileStep);
    AddSteps({{5, 2}, {6, 2}});
    TMatch3Puzzle board(2, 0, 0, false);
    match3test::LayOut(board, {"bgo"}, match3test::GemsAtlas());
    board.mTutorialOn = true;
    board.VerificationTutorial();
    board.mTutorialSteps = Manager::getInstance()->GetSteps();
    board.StartTutorialBlock();
    EXPECT_EQ(board.mTutorialActive, c.pending);
    EXPECT_EQ(Manager::getInstance()->IsBlockSystem(), c.blocks);
    EXPECT_EQ(board.TutorialBlocksInput(), c.blocks);
    // The gate stays shut in both cases because the board has not started, so this value says
    // nothing about the tutorial's own block.
    EXPECT_EQ(board.InputGateFree(), false) << "not started";
    // These entries were taken from the manager's list, which the next reset empties, so the board
    // lets go of them first.
    board.mTutorialSteps.clear();
  }
}

// Completing step 7 reports the finished step, 7, but stores the next one, 8. Developer mode
// silences the two reports and nothing else: the stored step, the current step and the BlockItems
// flag change in both cases.
TEST_F(TutorialManagerTest, CompletingAStepStoresTheNextReportsUnlessDeveloperMode) {
  const struct {
    bool developer;
    std::vector<std::string> reports;
  } cases[] = {
      {false, {"swrve tutorial step=7", "upsight Steps Tutorial 7"}},
      {true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.developer);
    tutorialtest::ResetManager(7);
    Kivo::TInstances::GetTInst().mCheatMode = c.developer;
    // Raised beforehand so that the check below shows stepIncrement taking it down again.
    Kivo::GetNeighbours().profile->SetBoolValue("BlockItems", true);
    Manager::getInstance()->stepIncrement();
    // The mode is shared by the whole process, so it is put back at once and does not reach later
    // tests.
    Kivo::TInstances::GetTInst().mCheatMode = false;
    EXPECT_EQ(Reports(), c.reports);
    EXPECT_EQ(Manager::getInstance()->GetCurrentStep(), 8);
    EXPECT_EQ(match3test::gProfile.storedTutorialSteps, std::vector<int>{8});
    EXPECT_FALSE(Kivo::GetNeighbours().profile->GetBoolValue("BlockItems", false));
    EXPECT_EQ(Manager::getInstance()->GetWindow(), nullptr);
  }
}

// The words are matched exactly and with case: "Left" and the empty word give 0, like a word that
// is not listed.
TEST_F(TutorialManagerTest, ArrowWords) {
  const std::pair<const char*, int> cases[] = {
      {"left", 1},  {"right", 2}, {"top", 3}, {"bottom", 4}, {"vertical", 5},
      {"horizontal", 6}, {"", 0}, {"up", 0},  {"Left", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Manager::getArrowTypeByString(c.first), c.second) << c.first;
  // A direction the list lacks still gets an arrow record, pointing nowhere.
  Manager::tutorial_tmx t;
  t.arrowDir = "diagonal";
  Manager::getInstance()->AddTutorialWindow(&t);
  // A null step is ignored, which is why the list below holds one record after two calls.
  Manager::getInstance()->AddTutorialWindow(nullptr);
  ASSERT_EQ(Manager::getInstance()->GetSteps().size(), 1u);
  ASSERT_NE(Manager::getInstance()->GetSteps()[0]->arrow, nullptr);
  EXPECT_EQ(Manager::getInstance()->GetSteps()[0]->arrow->dir, 0);
}

TEST_F(TutorialManagerTest, AnOverlayOpensOnlyForAStepOfTheCurrentIdAndOnlyOne) {
  Manager* t = Manager::getInstance();
  tutorialtest::ResetManager(5);
  tutorialtest::PushRecorder owner;
  // Step 4 is listed ahead of step 5, so opening 5 shows that the overlay is chosen by id and not
  // by its place in the list.
  AddSteps({{4, 1}, {5, 1}});
  t->createTutorialWindow(&owner, nullptr);
  ASSERT_EQ(owner.pushes, std::vector<std::string>{"TutorialWindow"});
  ASSERT_NE(t->GetCurrentRecord(), nullptr);
  EXPECT_EQ(t->GetCurrentRecord()->id, 5);
  EXPECT_EQ(t->GetWindowName(), "TutorialWindow");
  EXPECT_TRUE(t->IsWindowShown());
  EXPECT_TRUE(t->IsPreloaded());
  EXPECT_EQ(t->GetPictures().size(), 5u);
  for (const char* name : {"hand", "dragon", "bottom", "left"})  // btn_ok: the windows' art
    EXPECT_NE(t->GetPictures().at(name).Get(), nullptr) << name;
  EXPECT_FALSE(t->GetHandTextures().empty()) << "the hand's parts cut from its sheet";
  // The recorder owns the pushed widget, while the manager points at the same object.
  EXPECT_EQ(t->GetWindow(), owner.widgets[0].get());
  t->createTutorialWindow(&owner, nullptr);
  EXPECT_EQ(owner.pushes.size(), 1u) << "no second overlay while one shows";

  // The steps go with the level: no record points into them any more, and
  // with no step of the current id nothing opens.
  owner.widgets.clear();
  // Lowered by hand so that the missing push further down comes from the missing step and not from
  // the guard against a second overlay.
  t->SetWindowShown(false);
  t->ClearStepList();
  EXPECT_EQ(t->GetCurrentRecord(), nullptr);
  AddSteps({{6, 1}});
  t->createTutorialWindow(&owner, nullptr);
  EXPECT_EQ(owner.pushes.size(), 1u);
  EXPECT_EQ(t->GetCurrentRecord(), nullptr);
  EXPECT_FALSE(t->IsWindowShown());

  // A step of another kind than "window" opens nothing.
  t->ClearStepList();
  // Id 5 is the current step again, so only the changed kind can keep the overlay from opening.
  AddSteps({{5, 1}});
  const_cast<Manager::tutorial_step*>(t->GetSteps()[0])->kind = "map";
  t->createTutorialWindow(&owner, nullptr);
  EXPECT_EQ(owner.pushes.size(), 1u);

  // Unloading twice in a row is allowed; the second call finds the pictures already gone.
  t->Unload();
  EXPECT_FALSE(t->IsPreloaded());
  EXPECT_TRUE(t->GetPictures().empty());
  t->Unload();
}

}  // namespace
