// A board for the specials and blast tests: laid out from ASCII rows with
// marks, spawn cells on the top row, six colours, base points 10 and a fixed
// seed; the pieces are remembered by their first cells, so a picture of what
// was taken stays readable after pieces die or fall.
#pragma once

#include <string>
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "tests/support/match3/BoardFixture.h"

namespace blasttest {

struct BlastBoard {
  explicit BlastBoard(const std::vector<std::string>& rows,
                      const std::vector<std::string>& marks = {}, long seed = 5)
      : board(1, 0, 0, false) {
    match3test::LayOut(board, rows, match3test::GemsAtlas());
    if (!marks.empty()) match3test::Mark(board, marks);
    match3test::EnableRefills(board);
    board.BuildFallLines();
    board.mBasePoints = 10;
    board.mAmplifier = 1;
    board.Random().Seed(seed);
    for (int y = 0; y < board.mHeight; ++y) {
      for (int x = 0; x < board.mWidth; ++x) start[CellIndex(x, y)] = board.GetPiece(x, y);
    }
  }
  // The piece that stood at the cell when the board was laid out.
  TMatch3Piece* At(int x, int y) const { return start[CellIndex(x, y)]; }
  static bool Taken(const TMatch3Piece* p) {
    return p && (p->mMarked || p->mDying || p->mDestroyed);
  }
  // Per first cell: '*' taken, 'R' reserved, '.' neither, ' ' no piece.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows(board.mHeight, std::string(board.mWidth, ' '));
    for (int y = 0; y < board.mHeight; ++y) {
      for (int x = 0; x < board.mWidth; ++x) {
        const TMatch3Piece* p = At(x, y);
        if (p) rows[y][x] = Taken(p) ? '*' : p->mReserved ? 'R' : '.';
      }
    }
    return rows;
  }
  // The same by the cells the pieces stand at now; dying pieces keep theirs.
  std::vector<std::string> PictureNow() const {
    std::vector<std::string> rows(board.mHeight, std::string(board.mWidth, ' '));
    for (int y = 0; y < board.mHeight; ++y) {
      for (int x = 0; x < board.mWidth; ++x) {
        for (const TMatch3Piece* p : board.mPieces) {
          const Kivo::TPoint<int> at = p->GetPoint();
          if (at.x != x || at.y != y) continue;
          rows[y][x] = Taken(p) ? '*' : p->mReserved ? 'R' : '.';
          break;
        }
      }
    }
    return rows;
  }
  std::vector<int> ColourMap() const {
    std::vector<int> map;
    for (int i = 0; i < kBoardCells; ++i) map.push_back(board.mColorMap[i]);
    return map;
  }
  TMatch3Puzzle board;
  TMatch3Piece* start[kBoardCells] = {};
};

// The sounds of blasts and specials, without the destruction pass's own
// destroy and combo sounds.
inline std::vector<std::string> BlastSounds(const std::vector<std::string>& played) {
  std::vector<std::string> kept;
  for (const std::string& s : played) {
    if (s.rfind("match3.destroy", 0) != 0 && s.rfind("match3.combo_sound", 0) != 0 &&
        s != "match3.swap" && s != "match3.fall_end")
      kept.push_back(s);
  }
  return kept;
}

inline std::vector<std::string> Rows(int w, int h, const std::string& pattern = "bgoywr") {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    // Shifted by two a row, so no three of a colour stand in a line.
    for (int x = 0; x < w; ++x) row.push_back(pattern[(x + 2 * y) % pattern.size()]);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace blasttest
