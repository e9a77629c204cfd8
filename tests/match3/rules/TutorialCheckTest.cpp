// The tutorial check at level load over the manager's level steps, its
// current step and the profile's step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/rules/HintBoards.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// In these rows, a manager's step not past the level's last one sends both profile and board back
// to the first step: 7 with {5, 6, 7} gives 5. With 9 the profile stays and the board takes the 9.
// Whether the tutorial runs follows the profile's step before that rewind, so a profile of 9 ends
// at 5 yet inactive.
TEST(TutorialCheckTest, TheLevelsStepsAndWhetherTheyRun) {
  const struct {
    const char* name;
    std::vector<int> steps;
    int profile, current;
    bool active;
    int profileAfter, tutorialStep;
  } cases[] = {
      {"no steps", {}, 4, 4, false, 4, 4},
      {"all below the player", {5, 6, 7}, 8, 8, false, 8, 8},
      {"the player at the last", {5, 6, 7}, 7, 7, true, 5, 5},
      {"the player at the first", {5, 6, 7}, 5, 5, true, 5, 5},
      {"manager ahead of the profile", {5, 6, 7}, 3, 9, true, 3, 9},
      {"profile ahead of the manager", {5, 6, 7}, 9, 6, false, 5, 5},
      {"one step", {12}, 12, 12, true, 12, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMatch3Puzzle board(4, 0, 0, false);
    match3test::LayOut(board, {"bgo"}, match3test::GemsAtlas());
    match3test::TutorialSteps tutorial;
    tutorial.steps = c.steps;
    tutorial.profile = c.profile;
    tutorial.current = c.current;
    board.mTutorial = &tutorial;
    board.VerificationTutorial();
    // tutorial is declared after board and so destroyed first; without this reset the board would
    // be destroyed holding a dangling pointer.
    board.mTutorial = nullptr;
    EXPECT_EQ(tutorial.sortedFor, 4);
    EXPECT_EQ(board.mLevelTutorialSteps, c.steps);
    EXPECT_EQ(board.mTutorialActive, c.active);
    EXPECT_EQ(tutorial.profile, c.profileAfter);
    EXPECT_EQ(board.mTutorialStep, c.tutorialStep);
    // front() and back() are undefined on an empty vector.
    if (!c.steps.empty()) {
      EXPECT_EQ(board.mFirstTutorialStep, c.steps.front());
      EXPECT_EQ(board.mLastTutorialStep, c.steps.back());
    }
  }
}

}  // namespace
