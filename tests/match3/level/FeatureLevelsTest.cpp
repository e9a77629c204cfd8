// The sample levels of blockers and goal pieces as the content makes them:
// the game's own level table and the maps of make_feature_levels.py, each
// level built by the board's Init on the real stage. The feature it shows is
// on the board after set-up, a move is open, and the move the hint finder
// offers plays out through the turn loop to rest with every cell refilled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/LevelHarness.h"

namespace {

using Count = std::function<int(const TMatch3Puzzle&)>;

// Cells of the board whose field or piece passes the test.
int Cells(const TMatch3Puzzle& b, const std::function<bool(int, int)>& is) {
  int n = 0;
  for (int y = 0; y < b.mHeight; ++y)
    for (int x = 0; x < b.mWidth; ++x) n += is(x, y) ? 1 : 0;
  return n;
}

int Fields(const TMatch3Puzzle& b, const std::function<bool(const TMatch3Field&)>& is) {
  return Cells(b, [&](int x, int y) {
    const TMatch3Field* f = b.GetField(x, y);
    return f && is(*f);
  });
}

int Pieces(const TMatch3Puzzle& b, const std::function<bool(const TMatch3Piece&)>& is) {
  return Cells(b, [&](int x, int y) {
    const TMatch3Piece* p = b.GetPiece(x, y);
    return p && is(*p);
  });
}

// Map teleports whose entry and exit both made it into the cell table.
int TeleportPairs(const TMatch3Puzzle& b) {
  int n = 0;
  for (int i = 0; i < kBoardCells; ++i) {
    const sTeleport& in = b.mTeleportTable[i];
    if (!in.isEntry || in.exitX < 0 || in.exitY < 0) continue;
    const sTeleport& out = b.mTeleportTable[CellIndex(in.exitX, in.exitY)];
    // The holes' own teleports lead straight down too; a map's pair stands
    // over a gap of no cells.
    if (out.isExit && in.exitY > 0 && b.mCellKindMap[CellIndex(in.exitX, in.exitY - 1)] == 0) ++n;
  }
  return n;
}

// Cells fed from an upper neighbour in a column without a spawn cell: only
// the diagonal slide reaches them.
int DiagonalFeeds(const TMatch3Puzzle& b) {
  int n = 0;
  for (int x = 0; x < b.mWidth; ++x) {
    bool spawn = false;
    for (int y = 0; y < b.mHeight; ++y) spawn = spawn || b.mSpawnMap[CellIndex(x, y)];
    if (spawn) continue;
    for (int y = 0; y < b.mHeight; ++y) {
      const bool* f = b.mFallLines[CellIndex(x, y)];
      if (b.mCellKindMap[CellIndex(x, y)] == 2 && (f[3] || f[4])) ++n;
    }
  }
  return n;
}

struct FeatureCase {
  int level;
  const char* feature;
  Count count;
  int expected;
};

const FeatureCase kCases[] = {
    {20, "rock",
     [](const TMatch3Puzzle& b) { return Fields(b, [](auto& f) { return f.mHasRock; }); }, 4},
    {20, "single cover",
     [](const TMatch3Puzzle& b) {
       return Fields(b, [](auto& f) { return f.mHasCover && f.mCoverLayers == 1; });
     },
     6},
    {20, "double cover",
     [](const TMatch3Puzzle& b) {
       return Fields(b, [](auto& f) { return f.mHasCover && f.mCoverLayers == 2; });
     },
     4},
    {20, "mushroom",
     [](const TMatch3Puzzle& b) { return Fields(b, [](auto& f) { return f.mHasMushroom; }); }, 1},
    {21, "teleport pair", TeleportPairs, 1},
    {21, "diagonal feed", DiagonalFeeds, 1},
    {22, "diamond",
     [](const TMatch3Puzzle& b) { return Pieces(b, [](auto& p) { return p.mIsDiamond; }); }, 3},
    {23, "drop",
     [](const TMatch3Puzzle& b) { return Pieces(b, [](auto& p) { return p.mIsDrop; }); }, 2},
    {23, "drop exit",
     [](const TMatch3Puzzle& b) { return static_cast<int>(b.mDropExitLine.size()); }, 8},
    {24, "factory",
     [](const TMatch3Puzzle& b) {
       return b.mButterflyManager ? static_cast<int>(b.mButterflyManager->GetPosList().size()) : 0;
     },
     2},
    {25, "skull",
     [](const TMatch3Puzzle& b) { return Pieces(b, [](auto& p) { return p.mHasSkull; }); }, 4},
};

class FeatureLevelsTest : public match3test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/match3_puzzle.xml"),
        testsupport::readFile(testsupport::sourceDir() +
                              "/content/assets/properties/match3_puzzle.xml")));
    ASSERT_EQ(testsupport::runContentScript("make_feature_levels.py", dir_.path()), 0);
    Kivo::DataManager::getInstance()->unloadPuzzleData();
  }
};

// After the opening, the move the hint finder offers is swapped by two taps
// and played to rest: one move spent and every open cell filled again.
TEST_F(FeatureLevelsTest, EachSampleLevelShowsItsFeatureAndPlaysAMoveToRest) {
  std::vector<int> levels;
  for (const FeatureCase& c : kCases)
    if (levels.empty() || levels.back() != c.level) levels.push_back(c.level);
  for (int level : levels) {
    SCOPED_TRACE(level);
    TBoardRandom::SetFixedSeed(11);
    TMatch3Puzzle& b = StartLevel(level);
    TBoardRandom::ClearFixedSeed();
    ASSERT_GT(StepUntil([&] { return b.mInputReady && !b.bStartGuiAlpha && !b.bStartAnim; }, 900),
              0);
    for (const FeatureCase& c : kCases) {
      if (c.level != level) continue;
      SCOPED_TRACE(c.feature);
      EXPECT_EQ(c.count(b), c.expected);
    }
    b.mHintPieces.clear();
    ASSERT_TRUE(b.LookForPossiblesFast(false, false, true));
    ASSERT_EQ(b.mHintPieces.size(), 2u);
    const Kivo::TPoint<int> from = b.mHintPieces.front()->GetPoint();
    const Kivo::TPoint<int> to = b.mHintPieces.back()->GetPoint();
    b.mHintPieces.clear();
    const int moves = b.mMoves;
    TapCell(from.x, from.y);
    TapCell(to.x, to.y);
    EXPECT_EQ(b.mSwapState, 1);
    EXPECT_GT(
        StepUntil([&] { return b.mSwapState == 0 && b.mInputReady && !b.mCheckRequested; }, 900),
        0);
    EXPECT_EQ(b.mMoves, moves - 1);
    for (int y = 0; y < b.mHeight; ++y) {
      for (int x = 0; x < b.mWidth; ++x) {
        const TMatch3Field* f = b.GetField(x, y);
        if (!f || f->mKind != 2 || f->mHasRock || f->mHasMushroom) continue;
        EXPECT_NE(b.GetPiece(x, y), nullptr) << x << "," << y;
      }
    }
    stage_->PopActor(&b, 1, 0);
    Steps(2);
    board = nullptr;
  }
}

}  // namespace
