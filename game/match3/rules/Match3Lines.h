// Match candidates: what the fast matcher (sPieces) and the point matcher
// (sLine) found at a cell, with the special the match earns, and the
// orderings the cascade sorts them by.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"

class TMatch3Piece;

// A candidate of the fast matcher. Its pieces are filled only once every
// cell passed the piece test, one per cell in cell order.
struct sPieces {
  std::vector<TMatch3Piece*> pieces;
  // In template order; the first is the tested cell.
  std::list<Kivo::TPoint<int>> cells;
  // The special earned: 0 a plain three, 1 vertical line, 2 horizontal line,
  // 4 cross bomb, 6 multicolour.
  int code = 0;

  void push(int x, int y) { cells.emplace_back(x, y); }
  // Keeps the code.
  void clear() {
    pieces.clear();
    cells.clear();
  }
};

// A candidate of the point matcher.
struct sLine {
  std::list<Kivo::TPoint<int>> cells;
  int code = 0;
  // The type of the first cell's piece; empty for a five.
  std::wstring name;
  std::wstring label;

  void push(int x, int y) { cells.emplace_back(x, y); }
  void clear() {
    code = 0;
    name.clear();
    cells.clear();
  }
  bool contain(Kivo::TPoint<int> cell) const {
    for (const Kivo::TPoint<int>& c : cells) {
      if (c.x == cell.x && c.y == cell.y) return true;
    }
    return false;
  }
};

// Strict "a before b" tests.
// Far from the top-left corner first, rows weighing 1.1 against columns.
bool ComparePointByRad(const Kivo::TPoint<int>& a, const Kivo::TPoint<int>& b);
bool UniqueKivoPoint(const Kivo::TPoint<int>& a, const Kivo::TPoint<int>& b);
bool ComparePiecesBySize(const sPieces& a, const sPieces& b);
bool ComparePiecesBySpecial(const sPieces& a, const sPieces& b);
