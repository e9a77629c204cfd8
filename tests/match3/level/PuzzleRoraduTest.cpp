// The level shell on the real stage: its loading screen's five steps, one a
// frame; the board pushed once the screen pops with 0, with the screen flow
// as its listener; level 1 from the menu, the stored level from the map;
// the graphics context's loss and return handed to the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/match3/ui/PuzzleRoradu.h"
#include "game/shell/RoraduManager.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

class PuzzleRoraduTest : public match3test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Kivo::TInstances::GetTInst().mPuzzleChecked = false;
    Kivo::RoraduManager::GetInstance();
  }
  void TearDown() override {
    // The stage's clean-up pops the board with -2: the screen flow releases it.
    LevelTest::TearDown();
    EXPECT_EQ(shell().GetBoard(), nullptr);
  }
  static Kivo::PuzzleRoradu& shell() { return *Kivo::PuzzleRoradu::GetInstance(); }
  // The actor names on the centre stage, bottom first.
  std::vector<std::string> Actors() const {
    std::vector<std::string> names;
    for (const auto& a : stage_->GetActors())
      names.push_back(Kivo::KivoStringToString(a.GetActorName()));
    return names;
  }
};

TEST_F(PuzzleRoraduTest, TheLoadingScreenBuildsTheBoardInFiveStepsAndTheScreenFlowGetsIt) {
  shell().SetLevelParams(1, 3, 1);
  shell().Run(false);
  EXPECT_EQ(shell().GetState(), Kivo::PuzzleRoradu::LOADING);
  EXPECT_EQ(Actors(), std::vector<std::string>{"Match3_Loading"});
  // Steps 1 and 2 prepare, step 3 builds the board, step 4 checks it.
  Steps(2);
  EXPECT_EQ(shell().GetBoard(), nullptr);
  Step();
  ASSERT_NE(shell().GetBoard(), nullptr);
  EXPECT_EQ(shell().GetBoard()->mBackgroundIndex, 3);
  Step();
  // From the map: no first-launch level.
  EXPECT_FALSE(Kivo::TInstances::GetTInst().mPuzzleChecked);
  ASSERT_GT(StepUntil([&] { return Actors().back() == "Match3Puzzle"; }, 120), 0);
  EXPECT_EQ(shell().GetState(), Kivo::PuzzleRoradu::PLAYING);
  EXPECT_EQ(stage_->GetActors().back().GetStageListener(), Kivo::RoraduManager::GetInstance());
}

TEST_F(PuzzleRoraduTest, FromTheMenuItIsAlwaysLevelOneWithTheFirstLaunchFlag) {
  shell().SetLevelParams(7, 2, 1);
  shell().Run(true);
  EXPECT_EQ(shell().GetState(), Kivo::PuzzleRoradu::LOADING_FIRST);
  ASSERT_GT(StepUntil([&] { return Actors().back() == "Match3Puzzle"; }, 120), 0);
  EXPECT_EQ(shell().GetLevel(), 1);
  EXPECT_EQ(shell().GetBoard()->mLevel, 1);
  EXPECT_EQ(shell().GetBoard()->mBackgroundIndex, 0);
  EXPECT_TRUE(Kivo::TInstances::GetTInst().mPuzzleChecked);
}

TEST_F(PuzzleRoraduTest, OnlyALoadingScreenPopWithZeroPushesTheBoard) {
  shell().SetLevelParams(1, 0, 1);
  shell().CreatePuzzle();
  struct Case {
    const wchar_t* name;
    int code;
    bool pushed;
  } cases[] = {{L"Match3_Loading", 1, false}, {L"Other", 0, false}, {L"Match3_Loading", 0, true}};
  for (const Case& c : cases) {
    shell().OnPop(c.name, c.code);
    EXPECT_EQ(!stage_->GetActors().empty(), c.pushed) << c.code;
  }
}

TEST_F(PuzzleRoraduTest, ABoardThatNeverReachedTheStageIsReleasedAndDeleted) {
  shell().ReleasePuzzle();  // nothing to release
  shell().CreatePuzzle();
  TMatch3Puzzle* built = shell().GetBoard();
  ASSERT_NE(built, nullptr);
  shell().ReleasePuzzle();
  EXPECT_EQ(shell().GetBoard(), nullptr);
  // The safe-delete list takes it at the end of the frame (the sanitizer
  // build reports a leak otherwise).
  Step();
}

TEST_F(PuzzleRoraduTest, TheGraphicsContextsLossAndReturnReachTheBoard) {
  shell().SetLevelParams(1, 0, 1);
  shell().CreatePuzzle();
  shell().OnPop(L"Match3_Loading", 0);
  TMatch3Puzzle& b = *shell().GetBoard();
  ASSERT_GT(StepUntil([&] { return b.mBoardRunning; }, 100), 0);
  Kivo::RoraduManager::GetInstance()->UnloadTextures();
  EXPECT_TRUE(b.mTexturesUnloaded);
  Kivo::RoraduManager::GetInstance()->RestoreTextures();
  EXPECT_EQ(b.mRestoreState, 2);
  Step();
  board = &b;
  DrawBoard();
  Step();
  EXPECT_EQ(b.mRestoreState, 0);
  EXPECT_FALSE(b.mTexturesUnloaded);
}

}  // namespace
