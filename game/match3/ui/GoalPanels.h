// The goal panels of drops, diamonds and ice as the board's set-up reaches
// them: the drops and diamonds a random level places, by cell, the drops
// on the board by kind, and the counts the start fill gives. Counting
// down and drawing build on this.
#pragma once

#include <vector>

#include "KivoRavez/geometry/TPoint.h"

class TMatch3DropPanel {
 public:
  struct Preload {
    int x = 0, y = 0, kind = 0;
  };
  void AddPreloadPiece(Kivo::TPoint<int> cell, int kind) { mPreload.push_back({cell.x, cell.y, kind}); }
  const std::vector<Preload>& GetPreload() const { return mPreload; }
  // Drops of a kind (1 to 3) now on the board; other kinds are not counted.
  void AddActive(int kind, int n) {
    if (kind >= 1 && kind <= 3) mActive[kind] += n;
  }
  int GetActive(int kind) const { return kind >= 1 && kind <= 3 ? mActive[kind] : 0; }

 private:
  std::vector<Preload> mPreload;
  int mActive[4] = {};
};

class TMatch3DiamondPanel {
 public:
  void AddPreloadPiece(Kivo::TPoint<int> cell) { mPreload.push_back(cell); }
  const std::vector<Kivo::TPoint<int>>& GetPreload() const { return mPreload; }
  // Remaining, shown and total count.
  void SetCount(int n) { mRemaining = mShown = mTotal = n; }
  int GetRemaining() const { return mRemaining; }
  int GetTotal() const { return mTotal; }

 private:
  std::vector<Kivo::TPoint<int>> mPreload;
  int mRemaining = 0, mShown = 0, mTotal = 0;
};

class TIcePanel {
 public:
  // Remaining and shown count.
  void SetNum(int n) { mRemaining = mShown = n; }
  int GetRemaining() const { return mRemaining; }

 private:
  int mRemaining = 0, mShown = 0;
};
