// The star run stepped frame by frame on laid-out boards: booster moves
// spent first, the classic runs on moves and timer levels, the bonus spin
// without a piece to take a star, the wait for the score panel and the
// timer's fast run-down.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Timer.h"
#include "game/match3/ui/StarsManager.h"
#include "game/match3/ui/TauntManager.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/LevelEndRecorder.h"

namespace {

using blasttest::BlastBoard;
constexpr float kFrame = 0.02f;

struct RunBoard {
  explicit RunBoard(int mode, bool spin, const std::vector<std::string>& marks = {})
      : b({"gybwo", "bbgbr", "ywory"}, marks) {
    TMatch3Puzzle& board = b.board;
    board.mMode = mode;
    board.mTimerOwned = mode == 0;
    board.mUseStarsManager = spin;
    board.mBonusScore = 100;
    // Thrown upwards at 200 px/s, falling back past a line 100 px below
    // the start.
    layout = {{"start_fly_x", 30}, {"start_fly_y", 200}};
    board.mLayout = &layout;
    board.mScorePanelIdle = [this] { return idle; };
  }
  ~RunBoard() {
    b.board.mLayout = nullptr;
    b.board.mTimer = nullptr;
  }
  void Begin() {
    b.board.BeginStars();
    b.board.mStarTargetY = b.board.mStarStartY + 100;
  }
  int Throws() const {
    int n = 0;
    for (const std::string& s : sounds.played) n += s == "match3.star_add";
    return n;
  }
  match3test::LevelEndRecorder rec;
  match3test::SoundRecorder sounds;
  BlastBoard b;
  std::map<std::string, int> layout;
  bool idle = true;
};

TEST(StarRunTest, AClassicMovesRunSpendsBoosterMovesFirstAndEndsOnALanding) {
  RunBoard r(1, false);
  TMatch3Puzzle& board = r.b.board;
  board.mMoves = 3;
  board.mBoosterMoves = 2;
  r.Begin();
  ASSERT_TRUE(board.mStarsFlying);
  std::vector<std::pair<int, int>> counts{{3, 2}};
  int framesAtZero = 0, throwsAtZero = -1;
  for (int i = 0; i < 400 && !board.mWinAnim; ++i) {
    board.StepStarRun(kFrame);
    if (counts.back() != std::make_pair(board.mMoves, board.mBoosterMoves))
      counts.emplace_back(board.mMoves, board.mBoosterMoves);
    if (board.mMoves == 0 && throwsAtZero < 0) throwsAtZero = r.Throws();
    if (board.mMoves == 0) ++framesAtZero;
  }
  EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0},
                                                      {0, 0}}));
  EXPECT_EQ(board.mBoosterMovesText, "+0");
  EXPECT_EQ(board.mMovesNumberText, L"0");
  // Once the moves are spent no star is thrown; the last landing ends it.
  EXPECT_EQ(r.Throws(), throwsAtZero);
  EXPECT_GT(framesAtZero, 1);
  EXPECT_TRUE(board.mWinAnim);
  EXPECT_TRUE(board.mStars.empty());
  EXPECT_FALSE(board.mConversionDone);
}

TEST(StarRunTest, AClassicMovesRunEndsWhateverTheLandingLine) {
  // At or above the start every star lands in the frame after its throw,
  // before the last move is spent: the run still ends.
  for (float below : {100.0f, 0.0f, -50.0f}) {
    SCOPED_TRACE(below);
    RunBoard r(1, false);
    TMatch3Puzzle& board = r.b.board;
    board.mMoves = 2;
    r.Begin();
    board.mStarTargetY = board.mStarStartY + below;
    for (int i = 0; i < 400 && !board.mWinAnim; ++i) board.StepStarRun(kFrame);
    EXPECT_TRUE(board.mWinAnim);
    EXPECT_EQ(board.mMoves, 0);
  }
}

TEST(StarRunTest, AClassicTimerRunThrowsOneStarMoreThanItHadLeft) {
  RunBoard r(0, false);
  TMatch3Puzzle& board = r.b.board;
  TMatch3Timer timer;
  board.mTimer = &timer;
  board.mTimeLeft = 12.5f;  // 3 stars: one thrown by BeginStars, 2 left
  r.Begin();
  ASSERT_EQ(board.mStarsToFly, 2);
  const int before = r.Throws();
  const int score = board.mScore;
  for (int i = 0; i < 400 && !board.mWinAnim; ++i) board.StepStarRun(kFrame);
  EXPECT_EQ(r.Throws() - before, 3);
  EXPECT_EQ(board.mScore, score + 3 * 100);
  EXPECT_EQ(board.mStarsToFly, -1);
  EXPECT_EQ(timer.GetWholeSeconds(), 0);
  EXPECT_TRUE(board.mWinAnim);
}

TEST(StarRunTest, AFrameOfFortyMillisecondsRunsTwoSecondsOffTheTimer) {
  for (bool spin : {false, true}) {
    SCOPED_TRACE(spin ? "bonus spin" : "classic");
    RunBoard r(0, spin);
    TMatch3Puzzle& board = r.b.board;
    TMatch3Timer timer;
    board.mTimer = &timer;
    board.mTimeLeft = 30;
    r.Begin();
    const float clock = board.mStarClock;
    board.StepStarRun(0.04f);
    EXPECT_FLOAT_EQ(clock - board.mStarClock, 2.0f);
    if (!spin) {
      EXPECT_EQ(timer.GetWholeSeconds(), 28);
    } else {
      // The flights' launch clock decides when the timer is shown again.
      for (int i = 0; i < 4; ++i) board.StepStarRun(0.04f);
      EXPECT_EQ(timer.GetWholeSeconds(), 20);
      EXPECT_EQ(timer.GetWholeSeconds(), static_cast<int>(board.mStarClock));
    }
  }
}

TEST(StarRunTest, ABonusSpinWithNoPieceForAStarEndsAtOnceWithNoMoves) {
  // Every piece already special: none can take a star, and none is made
  // over into another kind by one.
  const std::vector<std::string> marks = {"vhvhv", "hvhvh", "vhvhv"};
  RunBoard r(1, true, marks);
  TMatch3Puzzle& board = r.b.board;
  board.mMoves = 4;
  r.Begin();
  ASSERT_NE(board.mStarsManager, nullptr);
  EXPECT_EQ(board.mStarsManager->GetCount(), 0);
  EXPECT_EQ(board.mMoves, 3);
  int tiles = 0;
  for (const TMatch3Field* f : board.mFields) tiles += f && f->mTileSprite && f->mTileSprite->part;
  int frames = 0;
  while (!board.mConversionDone && frames < 100) {
    board.StepStarRun(kFrame);
    ++frames;
  }
  ASSERT_TRUE(board.mConversionDone);
  EXPECT_EQ(board.mMoves, 0);
  EXPECT_EQ(board.mMovesNumberText, L"0");
  // The first launch: the clock passes 3.0 at 18 units a second.
  EXPECT_EQ(frames, 9);
  // With no flight left the star run hands over to the end of the spin:
  // flag off, then in the next frame the board's specials go off in the
  // final destruction, each still of its own kind.
  EXPECT_EQ(board.mStarsManager->GetCount(), 0);
  EXPECT_FALSE(board.mStarsFlying);
  EXPECT_FALSE(board.bCreateSpecialsEnd);
  board.StepStarRun(kFrame);
  EXPECT_TRUE(board.bCreateSpecialsEnd);
  EXPECT_TRUE(board.bFinalDestruction);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(r.b.At(x, y)->mSpecial, marks[y][x] == 'v' ? SPECIAL_VLINE : SPECIAL_HLINE)
          << x << "," << y;
  }
  // The tiles' pictures went with the end of the spin.
  EXPECT_GT(tiles, 0);
  for (const TMatch3Field* f : board.mFields)
    if (f && f->mTileSprite) {
      EXPECT_EQ(f->mTileSprite->part, nullptr);
    }
  EXPECT_FALSE(board.mWinAnim);
}

TEST(StarRunTest, TheSpinsFirstStarPassesOverSpecialsToTheOnePlainPiece) {
  // The one plain piece carries a bot, so the win's own pick finds nothing
  // and the first star falls back to any piece that is not special.
  for (long seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    RunBoard r(1, true, {"vhvhv", "h6hvh", "vhvhv"});
    r.b.board.Random().Seed(seed);
    r.b.board.mMoves = 2;
    r.Begin();
    const auto& stars = r.b.board.mStarsManager->Stars();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->piece, r.b.At(1, 1));
  }
}

TEST(StarRunTest, TheWinAnimationWaitsForTheScorePanelToDrain) {
  for (bool spin : {false, true}) {
    SCOPED_TRACE(spin ? "bonus spin" : "classic");
    RunBoard r(1, spin);
    TMatch3Puzzle& board = r.b.board;
    board.mMoves = 1;
    r.idle = false;
    r.Begin();
    for (int i = 0; i < 300; ++i) board.StepStarRun(kFrame);
    EXPECT_TRUE(board.mConversionDone);
    EXPECT_FALSE(board.mWinAnim);
    EXPECT_FALSE(board.bCreateSpecialsEnd);
    r.idle = true;
    for (int i = 0; i < 3; ++i) board.StepStarRun(kFrame);
    // The spin's star made a special, which goes off before the win.
    if (spin)
      EXPECT_TRUE(board.bCreateSpecialsEnd);
    else
      EXPECT_TRUE(board.mWinAnim);
  }
}

}  // namespace

namespace {

// The whole end of a level through the board's own turn loop: the settle
// finds the goals met, the pre-win follows 2 s later, then the star run,
// and the win once the praise word is over. A cascade's pieces left in the
// destroy list (the walk clears it only after a line) must not pass for
// specials going off at the pre-win.
TEST(StarRunTest, TheTurnLoopGoesFromTheGoalsToTheWinThroughThePreWinAndTheStars) {
  for (int run = 0; run < 3; ++run) {
    const bool spin = run == 1;
    const bool stale = run == 2;
    SCOPED_TRACE(spin ? "bonus spin" : stale ? "stale destroy list" : "classic");
    testsupport::LogCapture log;
    RunBoard r(1, spin);
    TMatch3Puzzle& board = r.b.board;
    board.mMoves = 3;
    board.mBoosterMoves = 2;
    board.mStar1Score = 0;
    TTauntManager taunts;
    board.mTauntManager = &taunts;
    match3test::TurnDriver driver(board);
    board.mCheckRequested = true;
    if (stale) {
      for (TMatch3Piece* p : board.mPieces)
        if (p) {
          board.mDestroyList.push_back(p);
          break;
        }
    }
    int frames = 0;
    while (!board.mWon && frames < 2000) {
      driver.Frame(kFrame);
      ++frames;
      // A praise word in the middle of the run holds the win until it ends.
      if (frames == 150) taunts.ShowCombo(4);
    }
    board.mTauntManager = nullptr;
    ASSERT_TRUE(board.mWon);
    std::vector<std::string> marks;
    for (const std::string& l : log.lines()) {
      // The settle after the final destruction closes the spin: the 5 s
      // timeout is only for a board that never comes to rest.
      if (l.find("TIMEOUT TIMER WIN") != std::string::npos) marks.push_back("TIMEOUT");
      for (const char* m : {"PREWIN", "BEGINSTARS", "PlayWinAnim", "WIN", "bCreateSpecialsEnd = true"})
        if (l.size() >= std::strlen(m) && l.compare(l.size() - std::strlen(m), std::string::npos, m) == 0 &&
            l[l.size() - std::strlen(m) - 1] == ' ')
          marks.push_back(m);
    }
    std::vector<std::string> want = {"PREWIN", "BEGINSTARS"};
    if (spin) want.push_back("bCreateSpecialsEnd = true");
    want.insert(want.end(), {"PlayWinAnim", "WIN"});
    EXPECT_EQ(marks, want);
    EXPECT_EQ(board.mMoves + board.mBoosterMoves, 0);
    EXPECT_TRUE(taunts.Queue().empty());
  }
}

}  // namespace
