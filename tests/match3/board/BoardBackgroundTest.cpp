// The board's cells from the map's cell kinds: tiles in the chequer, spawn
// cells over a column's first cell, the map's rocks, mushrooms and covers,
// and what losing the graphics context drops and keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// One letter a cell, rows top first:
//   .  a playing cell         o  a hole         space  no cell
//   R  a cell with a rock     M  with a mushroom
//   1 2 3  a cell the map covers with that many layers
int KindOf(char c) { return c == ' ' ? 0 : c == 'o' ? 1 : 2; }

// The map arrays and atlases are filled here, but no background is created, so a test can still
// set spawn columns or goals that CreateBackground reads. Rows must not be empty and should be of
// equal width: the first row's length sets mWidth, and the loop reads that many letters from all
// of them. R, M, digits and '.' alike come out of KindOf as kind 2, a playing cell.
struct MapBoard {
  explicit MapBoard(const std::vector<std::string>& rows) : board(1, 0, 0, false) {
    board.mHeight = static_cast<int>(rows.size());
    board.mWidth = static_cast<int>(rows[0].size());
    board.mCellW = board.mCellH = match3test::kCell;
    board.mFieldsAtlas = match3test::MakeAtlas({"field01", "field03", "field_destr", "field_destr2"});
    board.mIceAtlas = match3test::MakeAtlas({"rock", "mushroom"});
    board.mBoardSprite = TSprite::Create(0);
    for (int y = 0; y < board.mHeight; ++y) {
      for (int x = 0; x < board.mWidth; ++x) {
        const char c = rows[y][x];
        const int i = CellIndex(x, y);
        board.mCellKindMap[i] = KindOf(c);
        board.mRockMap[i] = c == 'R';
        board.mMushroomMap[i] = c == 'M';
        // '2' - '0' gives 2 layers. Cells with other letters leave mCoverMap as the board's
        // constructor set it.
        if (c >= '1' && c <= '9') board.mCoverMap[i] = c - '0';
      }
    }
  }
  // Spawn cells as rows of '*' among other letters.
  std::vector<std::string> Spawns() const {
    // Rows and columns come out in the same order the constructor took them in, so an expected
    // value can be laid over the map by eye.
    std::vector<std::string> rows;
    for (int y = 0; y < board.mHeight; ++y) {
      std::string row;
      for (int x = 0; x < board.mWidth; ++x) row += board.mSpawnMap[CellIndex(x, y)] ? '*' : '-';
      rows.push_back(row);
    }
    return rows;
  }
  TMatch3Puzzle board;
};

TEST(BoardBackgroundTest, CellsTakeTheChequerAndHolesOverAColumnBecomeSpawns) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    // Columns to flag as having a spawn in the map. In the first case column 0 has holes in rows 0
    // and 1 over its cell in row 2, so both turn into spawns; column 1 is not flagged and its
    // empty top stays '-'.
    std::vector<int> spawnColumns;
    std::vector<std::string> spawns;
  } cases[] = {
      {"holes over the first cell of a spawn column", {"o o", "o..", "..."}, {0, 2},
       {"*-*", "*--", "---"}},
      {"a hole below a cell is no spawn", {"...", "o.o", "..."}, {0, 1, 2}, {"---", "---", "---"}},
      {"a column the map gave no spawn", {"oo", ".."}, {1}, {"-*", "--"}},
      {"a column of holes and no cell", {"o.", "o."}, {0}, {"*-", "*-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapBoard m(c.rows);
    // The flags have to be in place before CreateBackgroundRT, which turns holes into spawns in
    // flagged columns alone: with {1}, the hole at the top of column 0 stays a plain hole.
    for (int x : c.spawnColumns) m.board.mSpawnColumnDone[x] = true;
    m.board.CreateBackgroundRT();
    EXPECT_EQ(m.Spawns(), c.spawns);
    ASSERT_TRUE(m.board.mCellLayer);
    EXPECT_EQ(m.board.mCellLayer->GetParent(), m.board.mBoardSprite.get());
    EXPECT_EQ(m.board.mCellLayer->GetLayer(), 1);
    // Holes and places without a cell get a tile sprite too, so a 3 by 3 map gives 9 children
    // whatever its letters.
    EXPECT_EQ(m.board.mCellLayer->GetChildCount(),
              static_cast<size_t>(m.board.mWidth * m.board.mHeight));
    for (int x = 0; x < m.board.mWidth; ++x) {
      for (int y = 0; y < m.board.mHeight; ++y) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const TMatch3Field* f = m.board.GetField(x, y);
        ASSERT_NE(f, nullptr);
        const int kind = KindOf(c.rows[y][x]);
        EXPECT_EQ(f->mKind, kind);
        EXPECT_EQ(f->mOpen, kind == 2);
        // The cast reaches frameName, which is empty for a hole or a missing cell: its tile exists
        // but shows no picture.
        auto* tile = dynamic_cast<TBatchSprite*>(f->mTileSprite.get());
        ASSERT_NE(tile, nullptr);
        // An odd x + y takes field01, an even one field03: (0,0) is field03 and (1,0) is field01.
        EXPECT_EQ(tile->frameName,
                  kind != 2 ? std::string() : (x + y) % 2 == 1 ? "field01" : "field03");
        EXPECT_EQ(tile->GetParent(), m.board.mCellLayer.get());
      }
    }
  }
}

TEST(BoardBackgroundTest, MapBlockersAndCoversGoOnTheCells) {
  struct Case {
    const char* what;
    bool backGoal;
    // Counted in cells, not layers: the digits 1, 2 and 3 of the map add one each, which makes 3.
    int coverCount;
    bool logged;
  } cases[] = {
      {"with the cover goal", true, 3, true},
      {"without it the covers stay off", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made afresh for each case and before the background, so the message logged by the first case
    // cannot be found in the second.
    testsupport::LogCapture log;
    MapBoard m({"R.1", "M23"});
    // The goal must be listed before CreateBackground, because it decides there whether the cover
    // map is used at all.
    if (c.backGoal) m.board.mGoals.push_back(Kivo::COND_BACK);
    m.board.CreateBackground();
    const TMatch3Field* rock = m.board.GetField(0, 0);
    EXPECT_TRUE(rock->mHasRock);
    // A rock closes its cell although the map kind is 2, so mOpen does not follow from the kind
    // alone.
    EXPECT_FALSE(rock->mOpen);
    const TMatch3Field* mushroom = m.board.GetField(0, 1);
    EXPECT_TRUE(mushroom->mHasMushroom);
    EXPECT_TRUE(m.board.GetField(1, 0)->mOpen);
    EXPECT_EQ(m.board.GetField(2, 0)->mCoverLayers, c.backGoal ? 1 : 0);
    EXPECT_EQ(m.board.GetField(1, 1)->mCoverLayers, c.backGoal ? 2 : 0);
    // Three layers are more than a cover has: none is laid, yet it counts.
    EXPECT_FALSE(m.board.GetField(2, 1)->mHasCover);
    EXPECT_EQ(m.board.mCoverCount, c.coverCount);
    EXPECT_EQ(log.contains("COVERS MORE THAN 2 NOT SUPPORTED!"), c.logged);
    // No spawn from the map: every column's top cell spawns.
    EXPECT_EQ(m.Spawns(), (std::vector<std::string>{"***", "---"}));
  }
}

TEST(BoardBackgroundTest, TheBackgroundDrawsNothingFromTheBoardsGenerator) {
  // The seed is fixed before the board is constructed so that its own generator starts from 41,
  // and cleared right after so that later boards don't inherit it.
  TBoardRandom::SetFixedSeed(41);
  MapBoard m({"...", ".o.", "R.2"});
  TBoardRandom::ClearFixedSeed();
  TBoardRandom same(41);
  m.board.mGoals.push_back(Kivo::COND_BACK);
  m.board.CreateBackground();
  m.board.CreateRound();
  // A single number drawn while making the background or the round would shift the board's
  // sequence against the untouched one, and the comparison would fail.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m.board.Random().Next(), same.Next());
}

// A board that has run and holds a piece, with its frame and layers made.
struct RunningBoard : MapBoard {
  RunningBoard() : MapBoard({"..", ".o"}) {
    board.CreateBackground();
    board.mBoardRunning = true;
    // mPieces holds raw pointers, so release() is needed: otherwise the gem would be deleted at
    // the end of this statement and the list would point at freed memory.
    board.mPieces.push_back(match3test::MakeGem(0, 0, 2).release());
    board.mFrameSprite = TSprite::Create(2);
    board.mBoardSprite->AddChild(board.mFrameSprite);
    board.mScoreLayer = TSprite::Create(0);
    board.mScoreLayer->AddChild(TSprite::Create(0));
    board.mUnderLayer = TSprite::Create(7);
    board.mOverLayer = TSprite::Create(8);
  }
  // The centre stage is shared by all tests, and UnloadTextures freezes its children, so the flag
  // is put back for whatever runs next.
  ~RunningBoard() { VoruZuvuder::Stage::GetCenterStage()->mChildrenFrozen = false; }
};

TEST(BoardBackgroundTest, UnloadingWaitsForARunningBoardOutsideComicsAndRunsOnce) {
  struct Case {
    const char* what;
    bool comicStarted, comicPlaying, running, unloaded;
  } quiet[] = {
      {"during a started comic", true, false, true, false},
      {"while the end comic plays", false, true, true, false},
      {"before the first update", false, false, false, false},
      {"when already unloaded", false, false, true, true},
  };
  for (const Case& c : quiet) {
    SCOPED_TRACE(c.what);
    RunningBoard b;
    b.board.mComicStarted = c.comicStarted;
    b.board.mComicPlaying = c.comicPlaying;
    b.board.mBoardRunning = c.running;
    b.board.mTexturesUnloaded = c.unloaded;
    b.board.UnloadTextures();
    EXPECT_EQ(b.board.mRestoreState, 0);
    EXPECT_TRUE(b.board.mCellLayer);
    // The two children are the cell layer and the frame sprite, both still attached because
    // nothing was unloaded.
    EXPECT_EQ(b.board.mBoardSprite->GetChildCount(), 2u);
    EXPECT_FALSE(VoruZuvuder::Stage::GetCenterStage()->mChildrenFrozen);
  }

  RunningBoard b;
  b.board.UnloadTextures();
  EXPECT_TRUE(b.board.mTexturesUnloaded);
  EXPECT_EQ(b.board.mRestoreState, 1);
  EXPECT_FALSE(b.board.mCellLayer);
  EXPECT_EQ(b.board.mBoardSprite->GetChildCount(), 0u) << "cell layer and frame taken off";
  EXPECT_EQ(b.board.mScoreLayer->GetChildCount(), 0u);
  EXPECT_TRUE(VoruZuvuder::Stage::GetCenterStage()->mChildrenFrozen);
  auto* gem = dynamic_cast<TBatchSprite*>(b.board.mPieces[0]->mSprite.get());
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->frameName, std::string()) << "the piece let its frame go";

  // A second call before the restore changes nothing.
  b.board.mRestoreState = 2;
  // The state was moved to 2 by hand because a repeated unload would write 1 again, which could
  // not be told from no change.
  b.board.UnloadTextures();
  EXPECT_EQ(b.board.mRestoreState, 2);

  // The restore's background keeps the cell objects and hangs their tiles
  // in a new layer.
  const TMatch3Field* before = b.board.GetField(1, 1);
  b.board.CreateBackgroundRT();
  // Pointers to cells taken before the unload stay valid after it. The cell checked is the hole,
  // whose tile is also hung in the new layer.
  EXPECT_EQ(b.board.GetField(1, 1), before);
  EXPECT_FALSE(b.board.mTexturesUnloaded);
  ASSERT_TRUE(b.board.mCellLayer);
  EXPECT_EQ(b.board.mCellLayer->GetChildCount(), 4u);
  EXPECT_EQ(before->mTileSprite->GetParent(), b.board.mCellLayer.get());
}

}  // namespace
