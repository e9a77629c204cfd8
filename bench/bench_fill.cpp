// The board's empty-field maps on a full 9 x 9 with rocks, mushrooms,
// chained and frozen pieces and teleports, beside the straightforward
// build that asks the piece list for every cell. The maps are derived
// again after every broken rock or mushroom, so they sit in the cascade.
#include <benchmark/benchmark.h>

#include <android/log_desktop.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

// Builds one awkward board and times two ways of deriving its maps of free, blocked and
// fall-stopping cells. The plain build writes into the same members of the puzzle as
// ConstructEmptyFields, so the results can be compared cell by cell. That comparison runs on two
// separate boards before the timing starts, and a difference ends the program.
const char kLetters[] = "bgoywr";

struct Board {
  Board() : board(1, 0, 0, false) {
    std::vector<std::string> rows(9, std::string(9, '.'));
    // Each row starts three letters further on: row 0 begins b, g, o and row 1 begins y, w, r.
    // Neighbours therefore differ both across and down.
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) rows[y][x] = kLetters[(x + 3 * y) % 6];
    // Rows are indexed y first, so these marks are the cells (4, 2) and (1, 5). Each lies between
    // the two ends of a teleport added below.
    rows[2][4] = rows[5][1] = '#';
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    auto ice = match3test::MakeAtlas({"rock", "mushroom"});
    board.mFields[CellIndex(6, 3)]->InitRock(ice);
    board.mFields[CellIndex(2, 6)]->InitMushroom(ice, true);
    board.GetPiece(3, 4)->InitChain(2);
    board.GetPiece(7, 7)->mFrozen = true;
    match3test::AddTeleport(board, 4, 1, 4, 3);
    match3test::AddTeleport(board, 1, 4, 1, 6);
    for (int x = 0; x < 9; ++x) board.mSpawnMap[CellIndex(x, 0)] = true;
    board.mHasBots = true;
  }
  TMatch3Puzzle board;
};

// The same maps, the piece of each cell looked up in the list.
void PlainEmptyFields(TMatch3Puzzle& b) {
  for (int x = 0; x < b.mWidth; ++x)
    for (int y = 0; y < b.mHeight; ++y) b.SetFreeArray(x, y, true);
  // Each cell starts free and is then cleared by the piece on it. A destroyed piece leaves its
  // cell free unless it is still dying.
  for (TMatch3Piece* p : b.mPieces) {
    if (p && (!p->mDestroyed || p->mDying)) b.SetFreeArray(p->GetPoint().x, p->GetPoint().y, false);
  }
  for (int x = 0; x < b.mWidth; ++x) {
    for (int y = 0; y < b.mHeight; ++y) {
      const int at = CellIndex(x, y);
      const TMatch3Field* f = b.mFields[at];
      // A missing field counts as kind 0 and leaves the loop body early, so f is not null where
      // its rock and mushroom are read.
      const int kind = f ? f->mKind : 0;
      b.mFallStopMap[at] = kind <= 1;
      b.mOnFallLine[at] = 0;
      if (kind == 0) {
        b.mFreeMap[at] = false;
        b.mBlockedMap[at] = true;
        continue;
      }
      const TMatch3Piece* p = b.GetPiece(x, y);
      const bool blocked = f->mHasRock || f->mHasMushroom || (p && (p->mChained || p->mFrozen));
      // This overrides the piece pass: the rock at (6, 3) makes its cell not free, blocked and a
      // fall stop, whether or not a piece stands there.
      if (blocked) b.mFreeMap[at] = false;
      b.mBlockedMap[at] = blocked;
      if (blocked) b.mFallStopMap[at] = true;
    }
  }
  // Runs over the full storage, not just the board in use, and must follow the loop that fills
  // mBlockedMap. Cells beyond the width or height count as blocked for bots.
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const int at = CellIndex(x, y);
      const TMatch3Field* f = b.mFields[at];
      b.mBotBlockMap[at] = x >= b.mWidth || y >= b.mHeight || b.mBlockedMap[at] ||
                           (f && (f->mKind == 1 || f->mHasMushroom));
    }
  }
  b.BuildFallLines();
}

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_fill: %s\n", what);
    std::exit(1);
  }
}

// Compares the 17 fall line entries of each cell as well as the four flag maps.
bool SameMaps(const TMatch3Puzzle& a, const TMatch3Puzzle& b) {
  for (int i = 0; i < kBoardCells; ++i) {
    if (a.mFreeMap[i] != b.mFreeMap[i] || a.mBlockedMap[i] != b.mBlockedMap[i] ||
        a.mFallStopMap[i] != b.mFallStopMap[i] || a.mBotBlockMap[i] != b.mBotBlockMap[i]) {
      return false;
    }
    for (int f = 0; f < 17; ++f) {
      if (a.mFallLines[i][f] != b.mFallLines[i][f]) return false;
    }
  }
  return true;
}

void BM_EmptyFields_Halvex(benchmark::State& state) {
  // Two boards, so that neither build can pass by finding the other's results already in place.
  Board b, plain;
  b.board.ConstructEmptyFields();
  PlainEmptyFields(plain.board);
  Require(SameMaps(b.board, plain.board), "the two builds differ");
  for (auto _ : state) {
    b.board.ConstructEmptyFields();
    benchmark::DoNotOptimize(b.board.mFreeMap);
  }
}

void BM_EmptyFields_PlainScan(benchmark::State& state) {
  Board b;
  for (auto _ : state) {
    PlainEmptyFields(b.board);
    benchmark::DoNotOptimize(b.board.mFreeMap);
  }
}

}  // namespace

BENCHMARK(BM_EmptyFields_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFields_PlainScan)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  android_log::setStderr(false);  // one line per build would swamp the table
  return runBenchmarksWithRatios(argc, argv);
}
