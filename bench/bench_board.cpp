// The board's searches on 9 x 9 boards beside a straightforward scan: the
// possible-move search against trying every neighbour swap and rescanning
// the whole board for a line of three, and the matcher over every cell
// against a full row and column scan for runs of three or more; a whole
// cascade turn on the board's own turn loop (destroy, fall, refill, settle)
// matching only what landed against one that sends the whole board through
// the matcher after every landing; and a
// reshuffle of a one-colour board, whose 1000 deals all fail, against deals
// of the colours checked by those plain scans.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchRatio.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "tests/support/match3/BoardFixture.h"

namespace {

const char kLetters[] = "bgoywr";

// No line of three and no swap that makes one: (x + 3y) mod 6.
std::vector<std::string> StuckRows() {
  std::vector<std::string> rows(9, std::string(9, '.'));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) rows[y][x] = kLetters[(x + 3 * y) % 6];
  return rows;
}

// The same with a few matches of three, four and an L after a cascade.
std::vector<std::string> MatchedRows() {
  std::vector<std::string> rows = StuckRows();
  for (int x = 2; x < 6; ++x) rows[4][x] = 'b';
  for (int y = 6; y < 9; ++y) rows[y][7] = 'g';
  rows[8][5] = rows[8][6] = 'g';
  for (int x = 0; x < 3; ++x) rows[0][x] = 'r';
  return rows;
}

struct Board {
  explicit Board(const std::vector<std::string>& rows) : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
  }
  TMatch3Puzzle board;
};

// The plain scan: any run of three in a row or column.
bool AnyThree(const eColor* map, int w, int h) {
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const eColor c = map[CellIndex(x, y)];
      if (c == COLOR_NONE) continue;
      if (x + 2 < w && map[CellIndex(x + 1, y)] == c && map[CellIndex(x + 2, y)] == c) return true;
      if (y + 2 < h && map[CellIndex(x, y + 1)] == c && map[CellIndex(x, y + 2)] == c) return true;
    }
  return false;
}

// Every swap with the right and lower neighbour, the whole board rescanned.
bool PlainMoveSearch(const TMatch3Puzzle& b) {
  eColor map[kBoardCells];
  for (int i = 0; i < kBoardCells; ++i) map[i] = b.mColorMap[i];
  for (int x = 0; x < b.mWidth; ++x)
    for (int y = 0; y < b.mHeight; ++y)
      for (const auto& d : {std::make_pair(1, 0), std::make_pair(0, 1)}) {
        const int nx = x + d.first, ny = y + d.second;
        if (nx >= b.mWidth || ny >= b.mHeight) continue;
        std::swap(map[CellIndex(x, y)], map[CellIndex(nx, ny)]);
        const bool found = AnyThree(map, b.mWidth, b.mHeight);
        std::swap(map[CellIndex(x, y)], map[CellIndex(nx, ny)]);
        if (found) return true;
      }
  return false;
}

// Every run of three or more in the rows and columns, with its pieces, as
// the destruction needs them.
std::vector<std::vector<TMatch3Piece*>> PlainRuns(const TMatch3Puzzle& b) {
  std::vector<std::vector<TMatch3Piece*>> runs;
  auto take = [&](int x, int y, int dx, int dy, int n) {
    std::vector<TMatch3Piece*> run;
    for (int i = 0; i < n; ++i) run.push_back(b.GetNotDestroyedPiece({x + i * dx, y + i * dy}));
    runs.push_back(std::move(run));
  };
  for (int y = 0; y < b.mHeight; ++y)
    for (int x = 0; x < b.mWidth;) {
      int n = 1;
      while (x + n < b.mWidth && b.mColorMap[CellIndex(x + n, y)] == b.mColorMap[CellIndex(x, y)]) ++n;
      if (n >= 3 && b.mColorMap[CellIndex(x, y)] != COLOR_NONE) take(x, y, 1, 0, n);
      x += n;
    }
  for (int x = 0; x < b.mWidth; ++x)
    for (int y = 0; y < b.mHeight;) {
      int n = 1;
      while (y + n < b.mHeight && b.mColorMap[CellIndex(x, y + n)] == b.mColorMap[CellIndex(x, y)]) ++n;
      if (n >= 3 && b.mColorMap[CellIndex(x, y)] != COLOR_NONE) take(x, y, 0, 1, n);
      y += n;
    }
  return runs;
}

std::list<Kivo::TPoint<int>> AllCells() {
  std::list<Kivo::TPoint<int>> cells;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) cells.emplace_back(x, y);
  return cells;
}

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_board: %s\n", what);
    std::exit(1);
  }
}

void BM_StuckMoveSearch_Halvex(benchmark::State& state) {
  Board b(StuckRows());
  Require(!b.board.LookForPossiblesFast(false, false, false), "the stuck board has a move");
  for (auto _ : state) benchmark::DoNotOptimize(b.board.LookForPossiblesFast(false, false, false));
}

void BM_StuckMoveSearch_PlainScan(benchmark::State& state) {
  Board b(StuckRows());
  Require(!PlainMoveSearch(b.board), "the stuck board has a plain move");
  for (auto _ : state) benchmark::DoNotOptimize(PlainMoveSearch(b.board));
}

void BM_Cascade81_Halvex(benchmark::State& state) {
  Board b(MatchedRows());
  const std::list<Kivo::TPoint<int>> cells = AllCells();
  Require(!b.board.CheckPointsFast(cells).empty(), "no match found");
  for (auto _ : state) benchmark::DoNotOptimize(b.board.CheckPointsFast(cells));
}

void BM_Cascade81_PlainScan(benchmark::State& state) {
  Board b(MatchedRows());
  Require(!PlainRuns(b.board).empty(), "no plain run found");
  for (auto _ : state) benchmark::DoNotOptimize(PlainRuns(b.board));
}

// Three runs of three on the stuck board.
std::vector<std::string> ThreeRunRows() {
  std::vector<std::string> rows = StuckRows();
  for (int x = 3; x < 6; ++x) rows[6][x] = 'y';
  for (int y = 2; y < 5; ++y) rows[y][1] = 'o';
  for (int x = 6; x < 9; ++x) rows[8][x] = 'b';
  return rows;
}

// A cascade turn from three runs: spawns on the top row, every colour
// refilling, the same seed each time.
struct CascadeBoard {
  CascadeBoard() : board((TBoardRandom::SetFixedSeed(42), 1), 0, 0, false), driver(board) {
    TBoardRandom::ClearFixedSeed();
    match3test::LayOut(board, ThreeRunRows(), match3test::GemsAtlas());
    for (int x = 0; x < board.mWidth; ++x) board.mSpawnMap[CellIndex(x, 0)] = true;
    for (int i = 0; i < 6; ++i) board.mTypeEnabled[i] = true;
    board.mTypeCount = 6;
    board.CalculatePieceVar();
    board.CreateColorsList();
    board.BuildFallLines();
    board.mBasePoints = 10;
    board.mAmplifier = 1;
  }
  TMatch3Puzzle board;
  match3test::TurnDriver driver;
};

constexpr int kTurnFrames = 20000;
constexpr float kFrame = 1 / 60.0f;

// The board's own turn: after each landing only the landed pieces are
// matched again. The frames the turn took.
int CascadeTurn(CascadeBoard& c) {
  // Neither turn records the pieces' codes.
  c.board.mPieceEventObserver = nullptr;
  for (TMatch3Piece* p : c.board.mPieces) c.board.mCheckList.push_back(p);
  return c.driver.UntilQuiet(kFrame, kTurnFrames);
}

// The plain turn: after every frame in which a piece landed the whole board
// goes through the matcher again, not only the pieces that landed.
int PlainCascadeTurn(CascadeBoard& c) {
  TMatch3Puzzle& b = c.board;
  int landed = 0;
  b.mPieceEventObserver = [&landed](TMatch3Piece*, int code) {
    if (code == kPieceFallStepEnd) ++landed;
  };
  for (TMatch3Piece* p : b.mPieces) b.mCheckList.push_back(p);
  for (int frame = 1; frame <= kTurnFrames; ++frame) {
    landed = 0;
    c.driver.Frame(kFrame);
    if (landed > 0) {
      for (TMatch3Piece* p : b.mPieces) {
        if (p && !p->mDestroyed && p->mSettled) b.mCheckList.push_back(p);
      }
      b.CheckFallListFast(false);
    }
    if (b.mInputReady && !b.mCheckRequested && c.driver.Idle()) return frame;
  }
  return -1;
}

// Times one turn on a fresh board each run; the board's making is not timed.
void TimeTurn(benchmark::State& state, int (*turn)(CascadeBoard&), const char* stuck) {
  {
    CascadeBoard probe;
    const int frames = turn(probe);
    state.counters["frames"] = frames;
    state.counters["score"] = probe.board.mScore;
    Require(frames > 0, stuck);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<CascadeBoard>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(turn(*c));
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
}

void BM_CascadeTurn_Halvex(benchmark::State& state) {
  TimeTurn(state, CascadeTurn, "the cascade turn does not come to rest");
}

void BM_CascadeTurn_PlainScan(benchmark::State& state) {
  TimeTurn(state, PlainCascadeTurn, "the plain cascade turn does not come to rest");
}

std::vector<std::string> OneColourRows() { return std::vector<std::string>(9, std::string(9, 'b')); }

void BM_FailingShuffle_Halvex(benchmark::State& state) {
  Board b(OneColourRows());
  b.board.Shuffle(false);
  Require(b.board.mShuffleFailed && !b.board.mLost, "the one-colour board was dealt");
  for (auto _ : state) {
    b.board.Shuffle(false);
    benchmark::DoNotOptimize(b.board.mShuffleFailed);
  }
}

// The same 1000 deals of the same generator over the colour map alone, each
// judged by the full-board scans.
void BM_FailingShuffle_PlainScan(benchmark::State& state) {
  Board b(OneColourRows());
  b.board.CreateColorMap();
  std::vector<int> cells;
  for (int i = 0; i < kBoardCells; ++i) {
    if (b.board.mColorMap[i] != COLOR_NONE) cells.push_back(i);
  }
  std::vector<eColor> colours;
  for (int i : cells) colours.push_back(b.board.mColorMap[i]);
  for (auto _ : state) {
    bool found = false;
    for (int t = 0; t < TMatch3Puzzle::kShuffleTries && !found; ++t) {
      b.board.Random().Shuffle(colours.begin(), colours.end());
      for (size_t i = 0; i < cells.size(); ++i) b.board.mColorMap[cells[i]] = colours[i];
      found = !AnyThree(b.board.mColorMap, b.board.mWidth, b.board.mHeight) &&
              PlainMoveSearch(b.board);
    }
    benchmark::DoNotOptimize(found);
  }
}

}  // namespace

BENCHMARK(BM_FailingShuffle_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FailingShuffle_PlainScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StuckMoveSearch_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StuckMoveSearch_PlainScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cascade81_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cascade81_PlainScan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CascadeTurn_Halvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CascadeTurn_PlainScan)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarksWithRatios(argc, argv); }
