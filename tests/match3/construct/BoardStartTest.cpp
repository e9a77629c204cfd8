// A board built for a sample level: its logged start-up, the life and the
// trigger it takes, the start reports of a first play and a restart, the
// goal text, the start icons' places, the quarter turn, and a second Init
// that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/contract/LevelBoard.h"
#include "game/shell/Neighbours.h"
#include "tests/match3/construct/BoardTestPackage.h"
#include "tests/support/TestSupport.h"

namespace {

using constructtest::gStart;

// The lines of the log that are in want, in the order they came.
std::vector<std::string> Markers(const testsupport::LogCapture& log,
                                 const std::vector<std::string>& want) {
  std::vector<std::string> seen;
  for (const std::string& line : log.lines()) {
    for (const std::string& w : want) {
      const size_t at = line.find(w);
      if (at != std::string::npos && at + w.size() == line.size()) seen.push_back(w);
    }
  }
  return seen;
}

class BoardStartTest : public constructtest::BoardPackageTest {};

TEST_F(BoardStartTest, InitRunsItsStepsInOrderTakesOneLifeAndRaisesTheLevelStart) {
  const std::vector<std::string> markers = {
      "MATCH3 CONSTRUCT",   "MATCH3 LOADING BGS",   "MATCH3 CONSTRUCT END",
      "MATCH3INIT",         "MATCH3 LOAD XML RES",  "MATCH3 INIT LOADING TEXTURES",
      "MATCH3 TUTORIAL RECT", "MATCH3 BOT MANAGER INIT", "MATCH3 LOAD XML",
      "SET DIFFICULTY",     "MATCH3 BUILD SCENE",   "MATCH3 PLAY MUSIC",
      "MATCH3 CREATE RT",   "MATCH3 INIT CONDITIONS", "MATCH3 ANIMMANAGER INIT",
      "MATCH3 CREATE ROUND", "MATCH3 PLAY START DRAGON", "MATCH3 SWRVE LOADING",
      "MATCH3INIT END"};
  testsupport::LogCapture log;
  {
    TMatch3Puzzle board(1, 0, 1, false);
    board.Init();
    EXPECT_EQ(Markers(log, markers), markers);
    EXPECT_EQ(gStart.heartChanges, std::vector<int>{-1});
    EXPECT_EQ(gStart.triggers, std::vector<int>{0});
    EXPECT_EQ(gStart.levelStarts, std::vector<int>{1});
    EXPECT_EQ(music, std::vector<std::string>{"match3.music1"});
    EXPECT_EQ(board.mWidth, 5);
    EXPECT_EQ(board.mTeleports.size(), 1u);
    EXPECT_FALSE(board.mPieces.empty());
    EXPECT_EQ(gStart.bools.at("use_coins"), false);
    EXPECT_EQ(gStart.bools.at("use_powerups"), false);
    EXPECT_EQ(gStart.integers.at("PlayedLevel"), 1);
    EXPECT_EQ(gStart.missions, (std::vector<std::string>{"hammer 0", "vert_line 0", "shuffle 0",
                                                          "disco 0"}));
    // Layout groups: the timer's numbers with the game's merged in.
    EXPECT_EQ(board.mMovesWarningLimit, 5);
    EXPECT_EQ(board.mMovesWarningLimit2, 3);
    EXPECT_EQ(board.mTutorialRects.size(), 12u);
    EXPECT_EQ(board.mTutorialRects.at(2).second, 7);
    EXPECT_EQ(board.mTutorialRectZones.count(2), 1u);
    EXPECT_EQ(board.mTutorialRectZones.count(1), 0u);
    EXPECT_EQ(board.mTutorialLayout->at("window_pos_1_x"), 5);
    EXPECT_EQ(board.mPowerUpUses.size(), 4u);
    EXPECT_EQ(board.mAmplifier, 1);
    // A moves level: its plate is shown (still transparent) with the number.
    EXPECT_EQ(board.mMovesText->text, L"20");
    EXPECT_TRUE(board.mMovesSprite->IsVisible());
    EXPECT_EQ(board.mMovesSprite->spec.alpha, 0);
    EXPECT_GE(board.mMovesWarningDelay, 400);
    EXPECT_LE(board.mMovesWarningDelay, 1100);
    // A score goal shows its star icon with the points to reach.
    ASSERT_EQ(board.mStartTasks.size(), 1u);
    EXPECT_EQ(board.mStartTasks[0].count, 500);
    EXPECT_EQ(board.mStartTasks[0].kind, 2);
    EXPECT_EQ(board.mTargetText, L"score");

    // The opening comic's second Init: one set of objects, one life, one
    // report, the teleport table as it was.
    const auto swrveBefore = swrve;
    const TSprite* boardSprite = board.mBoardSprite.get();
    const TSprite* panel = board.mStartPanel.get();
    const size_t pieces = board.mPieces.size();
    const Kivo::TMatch3Interface* iface = board.mInterface;
    board.mStartPanel->spec.transform.m21 = 300;  // the start animation dropped it
    log.clear();
    board.Init();
    EXPECT_EQ(Markers(log, markers), (std::vector<std::string>{"MATCH3INIT", "MATCH3INIT END"}));
    EXPECT_EQ(gStart.heartChanges, std::vector<int>{-1});
    EXPECT_EQ(gStart.triggers, std::vector<int>{0});
    EXPECT_EQ(gStart.levelStarts, std::vector<int>{1});
    EXPECT_EQ(swrve, swrveBefore);
    EXPECT_EQ(board.mTeleports.size(), 1u);
    EXPECT_EQ(board.mPieces.size(), pieces);
    EXPECT_EQ(board.mBoardSprite.get(), boardSprite);
    EXPECT_EQ(board.mStartPanel.get(), panel);
    EXPECT_EQ(board.mInterface, iface);
    EXPECT_LT(board.mStartPanel->spec.transform.m21, 0);  // above the screen again
    EXPECT_TRUE(board.bStartAnim);
  }
  EXPECT_EQ(music.back(), "town.music_1");
}

TEST_F(BoardStartTest, PlayingALevelTwiceReportsAFirstPlayThenARestart) {
  // The offline difficulty is 5.
  struct Run {
    bool developer;
    std::vector<std::string> keys;  // the Swrve keys, in order
    std::vector<std::string> upsight;
    int levelStarts;
  };
  const Run runs[] = {
      {false, {"First play levels", "Difficulty 5", "Coins", "Coins first play"},
       {"first_play_levels level_start", "Difficulty 5 level_start"}, 1},
      {false, {"Restarted levels", "Restarted levels after lose", "Difficulty 5", "Coins"},
       {"restarted_levels level_start", "Restarted_levels_after_lose level_start",
        "Difficulty 5 level_start"}, 2},
      {true, {}, {}, 2},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.keys.empty() ? "developer" : run.keys[0]);
    swrve.clear();
    upsight.clear();
    Kivo::TInstances::GetTInst().mCheatMode = run.developer;
    TMatch3Puzzle board(1, 0, 1, false);
    board.Init();
    std::vector<std::string> keys;
    for (const std::string& e : swrve) {
      const size_t bar = e.find(" | ");
      keys.push_back(e.substr(bar + 3, e.find('=', bar) - bar - 3));
    }
    EXPECT_EQ(keys, run.keys);
    EXPECT_EQ(upsight, run.upsight);
    EXPECT_EQ(static_cast<int>(gStart.levelStarts.size()), run.levelStarts);
  }
  // Every run takes its life, the developer's too.
  EXPECT_EQ(gStart.heartChanges, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(gStart.firstLevel, 1);
}

TEST_F(BoardStartTest, TheGoalTextNamesTheOneGoalOrAllOfThem) {
  struct Case {
    std::vector<Kivo::eCondition> goals;
    int kind;
    const wchar_t* text;
  };
  const Case cases[] = {
      {{}, 0, L"all"},
      {{Kivo::COND_SCORE, Kivo::COND_ICE}, 7, L"all"},
      {{Kivo::COND_BOT}, 2, L"bots"},
      {{Kivo::COND_SCORE}, 3, L"score"},
      {{Kivo::COND_DROPS}, 4, L"drops"},
      {{Kivo::COND_DIAMOND}, 5, L"diamond"},
      {{Kivo::COND_BACK}, 6, L"fields"},
      {{Kivo::COND_ICE}, 7, L"ice"},
      {{Kivo::COND_SKULL}, 8, L"skulls"},
      {{Kivo::COND_RESOURCES}, 9, L"resource"},
  };
  for (const Case& c : cases) {
    TMatch3Puzzle board(1, 0, 1, false);
    board.mGoals = c.goals;
    board.mTargetTextKind = c.kind;
    board.CreateStartDisplay(kW, kH);
    EXPECT_EQ(board.mTargetText, c.text) << c.kind;
    EXPECT_EQ(board.mTargetTextSprite->text, c.text);
  }
}

TEST_F(BoardStartTest, ThreeStartIconsOnATabletSitSideBySide) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  inst.mIsPhone = false;
  inst.mIsRetina = false;
  TMatch3Puzzle board(1, 0, 1, false);
  board.mLayout = new std::map<std::string, int>{{"start_dragon_rect_w", 600},
                                                 {"start_dragon_icons_y", 200}};
  for (int i = 0; i < 3; ++i) {
    sTaskStart task;
    task.icon = app_->GetImageManager()->GetSharedImage(std::string("images/match3/star_icon"),
                                                         "", true, nullptr);
    task.count = 10 + i;
    board.mStartTasks.push_back(task);
  }
  board.CreateStartDisplay(1024, 768);
  const TSprite::SpriteList icons = board.mStartIcons->GetAllChildren();
  ASSERT_EQ(icons.size(), 3u);
  std::vector<float> offsets;
  const float first = icons.front()->spec.transform.m20;
  for (const auto& icon : icons) {
    offsets.push_back(icon->spec.transform.m20 - first);
    EXPECT_EQ(icon->GetTextureWidth(), 100);
    EXPECT_EQ(icon->spec.transform.m21, 200);
  }
  ASSERT_EQ(offsets.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(offsets[i], 115 * i, 1e-3) << i;
  // Another tablet: ((S - R) + w / 6) / 2 for the first icon.
  EXPECT_FLOAT_EQ(first, ((1024 - 600) + 100 / 6.0f) / 2);
  EXPECT_FLOAT_EQ(board.mStartIcons->spec.transform.m20, -512 + (600 - 345) / 2.0f);
  EXPECT_EQ(board.mStartIcons->GetParent(), board.mStartPanel.get());
  EXPECT_FLOAT_EQ(board.mStartPanel->spec.transform.m20, 512);
  EXPECT_LT(board.mStartPanel->spec.transform.m21, 0);
}

TEST_F(BoardStartTest, AQuarterTurnMovesTheBoardByItsHeight) {
  struct Case {
    int rotation;
    float dx, dy;
  };
  // A 5 x 3 board of 64-pixel cells: W 320, H 192.
  const Case cases[] = {{0, 0, 0}, {1, 192, 0}, {2, 320, 192}, {3, 0, 320}};
  for (const Case& c : cases) {
    TMatch3Puzzle board(1, 0, 1, false);
    board.mWidth = 5;
    board.mHeight = 3;
    board.mCellW = board.mCellH = 64;
    board.mRotation = c.rotation;
    board.mBoardSprite = TSprite::Create(2);
    board.mBoardSprite->spec.transform.m20 = 100;
    board.mBoardSprite->spec.transform.m21 = 50;
    board.TurnBoard();
    EXPECT_FLOAT_EQ(board.mBoardSprite->spec.transform.m20, 100 + c.dx) << c.rotation;
    EXPECT_FLOAT_EQ(board.mBoardSprite->spec.transform.m21, 50 + c.dy) << c.rotation;
  }
}

}  // namespace

namespace {

class LevelShellTest : public constructtest::BoardPackageTest {
 protected:
  void TearDown() override {
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    constructtest::BoardPackageTest::TearDown();
  }
};

// The level stand-in of the shell builds the real board after its loading
// screen and shows it; leaving takes the board down once.
TEST_F(LevelShellTest, TheLoadingScreenBuildsTheBoardAndTheStageShowsIt) {
  // Linked here, the board's own maker replaces the shell's empty one.
  Kivo::Widget* direct = match3::CreateLevelBoard(1, 0, 1);
  ASSERT_NE(dynamic_cast<TMatch3Puzzle*>(direct), nullptr);
  match3::ReleaseLevelBoard(direct);
  delete direct;
  gStart = constructtest::LevelStartRecord();

  Kivo::SetNeighbours(Kivo::StandInNeighbours());
  testsupport::LogCapture log;
  Kivo::GetNeighbours().level->RunLevel(false);
  for (int i = 0; i < 30 && !stage_->IsActorExist(L"Match3Puzzle"); ++i) Steps(1);
  ASSERT_TRUE(stage_->IsActorExist(L"Match3Puzzle"));
  EXPECT_TRUE(log.contains("MATCH3INIT END"));
  EXPECT_EQ(gStart.heartChanges, std::vector<int>{-1});
  log.clear();
  stage_->Pop(1, 0);
  Steps(2);
  EXPECT_FALSE(stage_->IsActorExist(L"Match3Puzzle"));
  app_->ProcessSafeDeleteList();  // the board itself is gone too
  EXPECT_EQ(Markers(log, {"MATCH3 CLEARRES"}), std::vector<std::string>{"MATCH3 CLEARRES"});
}

}  // namespace
