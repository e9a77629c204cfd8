// The goal panels of drops and diamonds as the level map reader fills them:
// the drops and diamonds a random level places, by cell. Counting and
// drawing build on this.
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

 private:
  std::vector<Preload> mPreload;
};

class TMatch3DiamondPanel {
 public:
  void AddPreloadPiece(Kivo::TPoint<int> cell) { mPreload.push_back(cell); }
  const std::vector<Kivo::TPoint<int>>& GetPreload() const { return mPreload; }

 private:
  std::vector<Kivo::TPoint<int>> mPreload;
};
