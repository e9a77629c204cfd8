// The turn loop's timed sequences on ASCII boards stepped through the
// board's own turn loop: the colour-bomb queue, the hammer's blow, the
// multicolour combination's phases, the ultraball's sweep, skulls hopping
// on, the end clearing's batches and what board effects leave when they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Score.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/match3/rules/BlastBoard.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/RecordingServices.h"
#include "tests/support/match3/ServicedBoard.h"

namespace {

using Cell = Kivo::TPoint<int>;
// A power of two, so sums of steps are exact in binary and whole frames meet a time without
// rounding: 32 steps are exactly 0.5 s.
constexpr float kStep = 1 / 64.0f;

using blasttest::Rows;

struct SeqBoard : match3test::ServicedBoard {
  explicit SeqBoard(const std::vector<std::string>& rows,
                    const std::vector<std::string>& marks = {})
      : ServicedBoard(rows, marks) {
    board.mInventory = &inventory;
    Wire(3, true);
  }
  // The board only borrows the inventory, so the pointer is taken back here: this body runs before
  // the inventory member is destroyed and before the base and its board go.
  ~SeqBoard() { board.mInventory = nullptr; }
  // Frames of kStep until done() holds; the seconds taken, or -1.
  template <class Done>
  float Until(Done done, int limit = 2000) {
    // Steps before it asks, so the shortest answer is one frame. The default limit of 2000 frames
    // is 31.25 s; the -1 for a condition never met lies outside the tolerances the callers allow.
    for (int i = 1; i <= limit; ++i) {
      driver.Frame(kStep);
      if (done()) return static_cast<float>(i) * kStep;
    }
    return -1;
  }
  std::vector<std::string> Fx(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : fx.calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c.substr(0, c.find(' ', prefix.size())));
    return out;
  }
  static bool Taken(const TMatch3Piece* p) { return p->mMarked || p->mDying || p->mDestroyed; }

  inputtest::RecordingInventory inventory;
};

int Explosions(const std::vector<std::string>& played) {
  return static_cast<int>(std::count(played.begin(), played.end(), "match3.explosion"));
}

TEST(TimedSequencesTest, ColourBombsGoOffOneAFrameTheFirstAfterAPowerUpAsItsOwnBlast) {
  SeqBoard b(Rows(6, 6));
  b.board.mPowerUpRunning = true;  // a power-up was just used
  b.board.MultiCast({0, 0}, b.board.GetPiece(0, 0)->mColor, false);
  b.board.MultiCast({3, 4}, b.board.GetPiece(3, 4)->mColor, false);
  ASSERT_EQ(b.board.mMultiCasts.size(), 2u);
  // Calls recorded while queueing are dropped, so the later check sees those of the blasts alone.
  b.fx.calls.clear();
  std::vector<int> frames;
  for (int i = 1; i <= 80; ++i) {
    // The count is compared across a single frame. Two bombs in one frame would give one entry, so
    // the two entries in the list show that they went off apart.
    const int before = Explosions(b.sounds.played);
    b.driver.Frame(kStep);
    if (Explosions(b.sounds.played) > before) frames.push_back(i);
    if (i == 1) {
      EXPECT_TRUE(b.board.mMultiCastPending);
    }
  }
  // 0.65 s is 41.6 frames: the first goes at 42; the second was not aged
  // in that frame and goes at the next.
  EXPECT_EQ(frames, (std::vector<int>{42, 43}));
  // The first line differs from the second because the power-up flag is still set when the first
  // bomb goes off and is cleared with it.
  EXPECT_EQ(b.Fx("line "), (std::vector<std::string>{"line 20", "line 3"}));
  EXPECT_FALSE(b.board.mPowerUpRunning) << "the flash went with the first blast";
  EXPECT_FALSE(b.board.mByMagicBall);
  EXPECT_FALSE(b.board.mMultiCastPending);
}

TEST(TimedSequencesTest, TheHammerLandsHalfASecondAfterItsUse) {
  // On a plain piece and on a diamond of a diamond level, whose cover stays.
  for (bool diamond : {false, true}) {
    SCOPED_TRACE(diamond ? "diamond" : "plain");
    SeqBoard b(Rows(3, 3), diamond ? std::vector<std::string>{"...", ".D.", "..."}
                                   : std::vector<std::string>{});
    TMatch3Piece* target = b.board.GetPiece(1, 1);
    b.board.mGoals = {Kivo::COND_BACK};
    if (diamond) {
      b.board.mGoals.push_back(Kivo::COND_DIAMOND);
      b.board.mHasDiamondGoal = true;
      b.panels.AddPanel(Kivo::COND_DIAMOND, 0, false);
      b.panels.GetDiamondPanel()->SetCount(1);
    }
    TMatch3Field* cover = b.board.GetField(1, 1);
    cover->mHasCover = true;
    cover->mCoverLeft = 2;
    // A board point in pixels: 74, 74 lies in the 64-pixel cell 1, 1, where the target is.
    b.board.UseInventoryHammer(Cell(64 + 10, 64 + 10), TMatch3Puzzle::POINT_BOARD);
    ASSERT_TRUE(b.board.mHammerPending);
    b.fx.calls.clear();
    const float landed = b.Until([&] { return !b.board.mHammerPending; });
    EXPECT_NEAR(landed, 0.5f, kStep);
    EXPECT_TRUE(SeqBoard::Taken(target));
    EXPECT_EQ(b.board.mHammerPiece, nullptr);
    EXPECT_FALSE(b.board.mByHammer);
    EXPECT_EQ(b.Fx("sprite diamond").size(), diamond ? 1u : 0u) << "flown to its goal";
    // The blow may have lowered the cover already or still wait in mCoverHits as a queued hit, so
    // either counts.
    const bool hit = cover->mCoverLeft < 2 ||
                     std::count(b.board.mCoverHits.begin(), b.board.mCoverHits.end(), Cell(1, 1));
    EXPECT_EQ(hit, !diamond) << "no blocker damage for a diamond";
  }
}

TEST(TimedSequencesTest, TheHammerOnAnEmptyFactoryCellHitsTheFactory) {
  SeqBoard b({"bgy", "y.b", "gbo"});
  TMatch3ButterflyManager manager;
  b.board.mHasFactories = true;
  b.board.mFactoryCount = 2;
  b.board.mButterflyManager = &manager;
  manager.Init(0, 2);
  manager.AddFactory(1, 1, Kivo::KivoVector2(0, 0));
  manager.mFactories.at(0)->hits = 1;  // this blow is its second hit
  // The middle cell has no piece, so the use is given the cell itself with POINT_EMPTY, unlike the
  // pixel point that goes with POINT_BOARD, and the blow is aimed at a field.
  b.board.UseInventoryHammer(Cell(1, 1), TMatch3Puzzle::POINT_EMPTY);
  b.board.mCheckRequested = false;
  const float landed = b.Until([&] { return !b.board.mHammerPending; });
  EXPECT_NEAR(landed, 0.5f, kStep);
  EXPECT_EQ(manager.mFactories.at(0)->state, 1) << "released";
  EXPECT_TRUE(b.board.mButterfliesReleased);
  EXPECT_EQ(b.board.mButterflyFlights.size(), 2u);
  for (const TMatch3Piece* p : b.board.mPieces) EXPECT_FALSE(p->mDestroyed) << "nothing was removed";
  EXPECT_EQ(b.board.mHammerField, nullptr);
  EXPECT_TRUE(b.board.mFactoryHits.empty());
}

TEST(TimedSequencesTest, AMulticolourWithALinePlaysOutInPhases) {
  for (bool takenMeanwhile : {false, true}) {
    SCOPED_TRACE(takenMeanwhile ? "targets taken meanwhile" : "whole");
    SeqBoard b(Rows(6, 6), {"M.....", "v.....", "......", "......", "......", "......"});
    b.board.mSwapPiece1 = b.board.GetPiece(0, 0);
    b.board.mSwapPiece2 = b.board.GetPiece(0, 1);
    const eColor colour = b.board.mSwapPiece2->mColor;
    ASSERT_TRUE(b.board.ComplexDestroy());
    ASSERT_EQ(b.board.mComboStage, 1);
    b.fx.calls.clear();
    std::vector<float> changes;
    int stage = 1;
    float t = 0;
    for (int i = 0; i < 2000 && b.board.mComboStage != 0; ++i) {
      b.driver.Frame(kStep);
      t += kStep;
      // Each change is stamped with the time after the frame that made it, so it can be up to a
      // step late, which the tolerance of two steps covers.
      if (b.board.mComboStage != stage) {
        changes.push_back(t);
        stage = b.board.mComboStage;
        if (stage == 2) {
          // The lightning went to every piece of the line's colour.
          EXPECT_EQ(b.Fx("lightning").size(), 1u);
          for (TMatch3Piece* p : b.board.mComboTargets) EXPECT_EQ(p->mColor, colour);
        }
        if (stage == 3) {
          for (TMatch3Piece* p : b.board.mComboTargets) {
            // By now the targets have been turned into line pieces, and mReserved keeps them for
            // the combination until their turn.
            EXPECT_TRUE(p->mSpecial == SPECIAL_VLINE || p->mSpecial == SPECIAL_HLINE);
            EXPECT_TRUE(p->mReserved);
          }
        }
        if (stage == 4 && takenMeanwhile) {
          // Dropping the reservation stands for pieces removed by something else in the meantime;
          // the combination then finds none waiting and ends without the one-second steps.
          for (TMatch3Piece* p : b.board.mComboTargets) p->mReserved = false;
        }
      }
    }
    ASSERT_EQ(b.board.mComboStage, 0);
    ASSERT_GE(changes.size(), 4u);
    // Added up, the first three changes fall at about 0.25, 0.75 and 1.25 s after the start.
    EXPECT_NEAR(changes[0], 0.25f, 2 * kStep);
    EXPECT_NEAR(changes[1] - changes[0], 0.5f, 2 * kStep);
    EXPECT_NEAR(changes[2] - changes[1], 0.5f, 2 * kStep);
    // Then one special a second, or the end at the first step once none waits.
    for (size_t i = 3; i + 1 < changes.size(); ++i) EXPECT_NEAR(changes[i + 1] - changes[i], 1.0f, 2 * kStep);
    if (takenMeanwhile) {
      EXPECT_EQ(changes.size(), 4u);
    }
    EXPECT_TRUE(b.board.mComboTargets.empty());
  }
}

TEST(TimedSequencesTest, TheUltraballSweepsNineColumnsThenTakesBothPieces) {
  std::vector<std::string> marks(9, ".........");
  marks[4] = "....MM...";
  SeqBoard b(Rows(9, 9), marks);
  TMatch3Piece* first = b.board.GetPiece(4, 4);
  TMatch3Piece* second = b.board.GetPiece(5, 4);
  b.board.mSwapPiece1 = first;
  b.board.mSwapPiece2 = second;
  ASSERT_TRUE(b.board.ComplexDestroy());
  ASSERT_TRUE(b.board.mSweepAll);
  b.fx.calls.clear();
  std::vector<float> columns;
  int column = 0;
  float t = 0;
  for (int i = 0; i < 1000 && b.board.mSweepAll; ++i) {
    b.driver.Frame(kStep);
    t += kStep;
    // The sweep starts at column 0 and its end clears mSweepAll, so neither is recorded: nine
    // columns give the eight changes to 1 through 8.
    if (b.board.mSweepAll && b.board.mSweepColumn != column) {
      column = b.board.mSweepColumn;
      columns.push_back(t);
    }
    // With steps of 1/64 s the window holds frames 17, 18 and 19, at about 0.266, 0.281 and 0.297
    // s: just past the start and well before the first column change.
    if (t > 0.26f && t < 0.3f) {
      EXPECT_FALSE(b.board.mUltraBallPending) << "the start is over after 0.25 s";
      EXPECT_TRUE(first->mReserved && second->mReserved);
    }
  }
  ASSERT_FALSE(b.board.mSweepAll);
  ASSERT_EQ(columns.size(), 8u) << "the ninth ends the sweep";
  EXPECT_NEAR(columns[0], 0.425f, 2 * kStep);
  for (size_t i = 1; i < columns.size(); ++i) EXPECT_NEAR(columns[i] - columns[i - 1], 0.425f, 2 * kStep);
  // Each column waits for the doubled timer to pass 0.85: 28 frames here.
  EXPECT_FLOAT_EQ(t, 9 * 28 * kStep);
  EXPECT_TRUE(SeqBoard::Taken(first) && SeqBoard::Taken(second));
  EXPECT_FALSE(first->mReserved || second->mReserved);
  EXPECT_EQ(b.board.mUltraBall, nullptr);
  EXPECT_EQ(b.Fx("lightning").size(), 9u) << "one bolt fan a column";
  for (const TMatch3Piece* p : b.board.mPieces) EXPECT_TRUE(p->mMatchable);
}

TEST(TimedSequencesTest, ASkullWhosePieceCannotTakeItHopsOnWithAFreshLimit) {
  SeqBoard b(Rows(3, 3));
  TMatch3Piece* first = b.board.GetPiece(1, 1);
  b.board.mButterflyFlights.push_back({first, 0, 1.3f});
  first->mHasBot = true;  // it became a bot's host meanwhile
  const float hop = b.Until([&] { return b.board.mButterflyFlights.front().piece != first; });
  EXPECT_NEAR(hop, 1.3f, kStep);
  // A copy, because the entry leaves the list when the skull lands and its piece is still checked
  // after that.
  const TMatch3Puzzle::sButtFx flight = b.board.mButterflyFlights.front();
  EXPECT_FLOAT_EQ(flight.delay, 0.95f);
  EXPECT_LE(flight.time, kStep);
  EXPECT_TRUE(TMatch3Puzzle::CanHostSkull(flight.piece));
  // The distances in x and y add up to 1 only for the cells directly above, below, left and right;
  // a diagonal gives 2.
  const Cell at = flight.piece->GetPoint();
  EXPECT_EQ(std::abs(at.x - 1) + std::abs(at.y - 1), 1) << "a neighbour";
  EXPECT_EQ(b.Fx("hop"), std::vector<std::string>{"hop"});
  EXPECT_NE(b.fx.calls.back().find(" 1.3 grown"), std::string::npos);
  const float landed = b.Until([&] { return b.board.mButterflyFlights.empty(); });
  EXPECT_NEAR(landed, 0.95f, 2 * kStep);
  EXPECT_TRUE(flight.piece->mHasSkull);

  // Nobody left to take it: the flight is dropped.
  for (TMatch3Piece* p : b.board.mPieces) p->mHasBot = true;
  b.board.mButterflyFlights.push_back({first, 0, 0.1f});
  // The 20 frames are 0.3125 s, well past the limit of 0.1 s; with every piece a bot's host the
  // flight has nowhere to hop.
  b.Until([&] { return b.board.mButterflyFlights.empty(); }, 20);
  EXPECT_TRUE(b.board.mButterflyFlights.empty());
}

TEST(TimedSequencesTest, TheEndClearingGoesInBatchesASecondApart) {
  struct Case {
    // Pieces taken at a time. With 2, the five pieces go as 2, 4 and 5, the last batch being the
    // one left over; with 0 they go singly, so 0 acts as 1.
    int batch;
    std::vector<int> taken;  // after each batch
  } cases[] = {{2, {2, 4, 5}}, {0, {1, 2, 3, 4, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batch);
    SeqBoard b(Rows(5, 1));
    std::vector<TMatch3Piece*> pieces;
    for (int x = 0; x < 5; ++x) pieces.push_back(b.board.GetPiece(x, 0));
    for (TMatch3Piece* p : pieces) {
      p->mReserved = true;
      b.board.mFinalPieces.push_back(p);
    }
    b.board.bFinalDestruction = true;
    b.board.mFinalBatch = c.batch;
    testsupport::LogCapture log;
    std::vector<int> counts;
    std::vector<float> when;
    float t = 0;
    int seen = 0;
    for (int i = 0; i < 1000 && b.board.bFinalDestruction; ++i) {
      b.driver.Frame(kStep);
      t += kStep;
      int taken = 0;
      // A piece counts as gone once it is flagged for removal or its reservation, set above, is
      // released.
      for (TMatch3Piece* p : pieces) taken += (SeqBoard::Taken(p) || !p->mReserved) ? 1 : 0;
      if (taken != seen) {
        seen = taken;
        counts.push_back(taken);
        when.push_back(t);
      }
    }
    EXPECT_EQ(counts, c.taken);
    for (size_t i = 1; i < when.size(); ++i) EXPECT_NEAR(when[i] - when[i - 1], 1.0f, 2 * kStep);
    EXPECT_FALSE(b.board.bFinalDestruction);
    EXPECT_TRUE(log.contains("bFinalDestruction = false"));
  }
}

TEST(TimedSequencesTest, BoardEffectsActOnHowTheyEnd) {
  SeqBoard b(Rows(3, 3));
  b.board.mMidLayer = TSprite::Create(0);
  b.board.mStarDestX = 300;
  b.board.mStarDestY = 200;
  // A continue's star on its "circle2" path leaves a burst where it lands.
  auto* star = new TMatch3Fx();
  star->CreateFlySprite(Kivo::SharedItemRef<Kivo::KivoImage>(), {0, 0}, {300, 200}, 0.25f, L"circle2");
  b.board.mFxList.push_back(star);
  // The explosion's flash sets off the pieces that wait on it.
  auto* flash = new TMatch3Fx();
  flash->CreateExplode(Kivo::SharedItemRef<Kivo::KivoImage>(), {64, 64});
  b.board.mFxList.push_back(flash);
  TMatch3Piece* waiting = b.board.GetPiece(2, 2);
  // Both flags are set by hand; when the flash ends the board clears them, which is the sign that
  // the piece was set off.
  waiting->mExploding = true;
  waiting->mMarked = true;
  const float done = b.Until([&] { return b.board.mFxList.empty(); }, 200);
  // Above 0 rules out the -1 of a list that did not empty within 200 frames, or 3.125 s.
  EXPECT_GT(done, 0);
  ASSERT_EQ(b.board.mDestroyFxList.size(), 1u);
  EXPECT_EQ(b.board.mDestroyFxList.front()->mSprite->frameName, "blow1");
  EXPECT_FALSE(waiting->mExploding);
  EXPECT_FALSE(waiting->mMarked);
}

TEST(TimedSequencesTest, RocksBreakAfterTheVerticalLineOnceThePassIsEmpty) {
  SeqBoard b({"bgy", "y.b", "gbo"});
  b.board.GetField(1, 1)->mHasRock = true;
  // The call only queues the rock in mRockFields; a later frame of the turn loop takes it from
  // there.
  ASSERT_TRUE(b.board.DestroyRock(Cell(1, 1)));
  // A piece in the pass's list holds the rocks back even with the vertical line's flag set;
  // emptying the list lets the next frame break them.
  b.board.mDestroyList.push_back(b.board.GetPiece(0, 0));
  b.board.mVertLineUsed = true;
  b.driver.Frame(kStep);
  EXPECT_FALSE(b.board.mRockFields.empty()) << "the pass still holds pieces";
  b.board.mDestroyList.clear();
  b.driver.Frame(kStep);
  EXPECT_TRUE(b.board.mRockFields.empty());
}

}  // namespace
