// A five-move level played from a file of taps: one session chooses its
// swaps on the board and writes them down as screen taps, the file is then
// replayed through the board's input and the turn driver on a fresh board
// of the same seed. Both end alike; another seed fills another board.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/match3/input/InputBoard.h"
#include "tests/support/TestSupport.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/LevelEndRecorder.h"

namespace {

using Cell = Kivo::TPoint<int>;
constexpr float kFrame = 1 / 60.0f;
constexpr int kMoves = 5;

// A 6 x 6 moves level with a spawn on every column, five colours refilling
// and the start drawn from the seed.
struct Level {
  explicit Level(long seed) : input(std::vector<std::string>(6, "......")) {
    TMatch3Puzzle& b = input.board;
    for (TMatch3Piece* p : b.mPieces) p->InstantDestroy(false);
    for (int x = 0; x < b.mWidth; ++x) b.mSpawnMap[CellIndex(x, 0)] = true;
    for (int i = 0; i < 5; ++i) b.mTypeEnabled[i] = true;
    b.mTypeCount = 5;
    b.mGemsAtlas = match3test::GemsAtlas();
    b.mUnderPiecesLayer = TSprite::Create(0);
    b.CalculatePieceVar();
    b.CreateColorsList();
    b.BuildFallLines();
    b.Random().Seed(seed);
    b.CreatePieces();
    b.mBasePoints = 10;
    b.mAmplifier = 1;
    b.mMode = 1;
    b.mMoves = kMoves;
    b.mGoals = {Kivo::COND_SCORE};
    b.mWinScore = 1 << 30;  // out of reach: the level ends when the moves do
    b.mStar1Score = b.mStar2Score = b.mStar3Score = 1 << 30;
  }
  // The colours of the live pieces, one letter a cell.
  std::vector<std::string> Colours() const {
    const TMatch3Puzzle& b = input.board;
    std::vector<std::string> rows(b.mHeight, std::string(b.mWidth, '.'));
    for (const TMatch3Piece* p : b.mPieces) {
      if (!p || p->mDestroyed) continue;
      const Cell c = p->GetPoint();
      if (c.x >= 0 && c.y >= 0 && c.x < b.mWidth && c.y < b.mHeight)
        rows[c.y][c.x] = static_cast<char>('0' + p->mColor);
    }
    return rows;
  }
  // Taps until the board is quiet again.
  void Tap(Cell at) {
    input.driver.Tap(at.x, at.y);
    for (int i = 0; i < 30; ++i) input.driver.Frame(kFrame);
    ASSERT_GT(input.driver.UntilQuiet(kFrame, 3000), 0);
  }
  match3test::LevelEndRecorder ends;
  inputtest::InputBoard input;
};

// A line of three through the cell on a colour map.
bool LineAt(const std::vector<std::string>& rows, int x, int y) {
  const char c = rows[y][x];
  if (c == '.') return false;
  auto at = [&](int cx, int cy) {
    return cy >= 0 && cx >= 0 && cy < static_cast<int>(rows.size()) &&
                   cx < static_cast<int>(rows[cy].size())
               ? rows[cy][cx]
               : '.';
  };
  for (const auto& d : {std::make_pair(1, 0), std::make_pair(0, 1)}) {
    int run = 1;
    for (int k = 1; at(x + k * d.first, y + k * d.second) == c; ++k) ++run;
    for (int k = 1; at(x - k * d.first, y - k * d.second) == c; ++k) ++run;
    if (run >= 3) return true;
  }
  return false;
}

// The first neighbour swap, row by row, that makes a line.
bool FindSwap(const std::vector<std::string>& rows, Cell* a, Cell* b) {
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      for (const Cell& n : {Cell(x + 1, y), Cell(x, y + 1)}) {
        if (n.y >= static_cast<int>(rows.size()) || n.x >= static_cast<int>(rows[y].size())) continue;
        std::vector<std::string> swapped = rows;
        std::swap(swapped[y][x], swapped[n.y][n.x]);
        if (LineAt(swapped, x, y) || LineAt(swapped, n.x, n.y)) {
          *a = Cell(x, y);
          *b = n;
          return true;
        }
      }
    }
  }
  return false;
}

struct Ending {
  std::vector<std::string> colours;
  int score, moves;
  bool lost;
  std::vector<std::string> log;
  bool operator==(const Ending& o) const {
    return colours == o.colours && score == o.score && moves == o.moves && lost == o.lost &&
           log == o.log;
  }
};

Ending EndOf(const Level& l) {
  const TMatch3Puzzle& b = l.input.board;
  return {l.Colours(), b.mScore, b.mMoves, b.mLost, l.ends.log};
}

// Plays the level choosing its swaps, and writes the taps down.
Ending Record(long seed, const std::string& file) {
  Level l(seed);
  std::ofstream out(file);
  for (int move = 0; move < kMoves; ++move) {
    Cell a, b;
    if (!FindSwap(l.Colours(), &a, &b)) break;
    for (const Cell& c : {a, b}) {
      const Cell at = l.input.driver.CellCentre(c.x, c.y);
      out << "tap " << at.x << " " << at.y << "\n";
      l.Tap(at);
    }
  }
  return EndOf(l);
}

// Replays a file of taps on a fresh board of the seed.
Ending Replay(long seed, const std::string& file) {
  Level l(seed);
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string verb;
    Cell at;
    if (words >> verb >> at.x >> at.y && verb == "tap") l.Tap(at);
  }
  return EndOf(l);
}

TEST(ReplayTest, AFiveMoveLevelFromAFileOfTapsEndsAlikeFromOneSeed) {
  testsupport::TempDir dir;
  const std::string taps = dir.file("taps.txt");
  const Ending played = Record(2024, taps);
  // Five moves were taken, and the level ended when they ran out.
  EXPECT_EQ(played.moves, 0);
  EXPECT_TRUE(played.lost);
  EXPECT_GT(played.score, 0);
  EXPECT_EQ(testsupport::readFile(taps).size() > 0, true);
  const Ending first = Replay(2024, taps);
  const Ending second = Replay(2024, taps);
  EXPECT_TRUE(first == played);
  EXPECT_TRUE(second == first);
  int loseWindows = 0;
  for (const std::string& line : first.log) loseWindows += line == "lose window 1" ? 1 : 0;
  EXPECT_EQ(loseWindows, 1);
  // Another seed deals another start.
  EXPECT_NE(Level(2024).Colours(), Level(2025).Colours());
}

}  // namespace
