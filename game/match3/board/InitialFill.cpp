// The start arrangement of a new board. Only the 81-entry colour map is
// written per draw; pieces are made once a draw is accepted, so the move
// test works on the layout maps alone.
#include <vector>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

std::vector<eColor> TMatch3Puzzle::FillColourList() const {
  std::vector<eColor> colours;
  for (const sRes& r : mPieceTypes) {
    if (r.index >= 0 && r.index < kMaxPieceTypes && mTypeEnabled[r.index]) {
      colours.push_back(r.color);
    }
  }
  return colours;
}

bool TMatch3Puzzle::DrawStartColours() {
  // The marks the move test reads; cells that get no gem from the draw.
  std::vector<int> open;
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      const int at = CellIndex(x, y);
      const TMatch3Field* field = mFields[at];
      if (!field) continue;
      if (mRockMap[at]) mFillRockMap[at] = true;
      if (mChainMap[at]) mFillChainMap[at] = true;
      if (mDiamondMap[at]) mFillDiamondMap[at] = true;
      if (!field->mOpen || mFillDiamondMap[at] || mFillRockMap[at] || mMushroomMap[at] ||
          mDropKindMap[at] != 0) {
        continue;
      }
      open.push_back(at);
    }
  }
  const std::vector<eColor> colours = FillColourList();
  if (colours.empty()) {
    // Nothing can be drawn; the presets alone stand.
    MPTK::logMessage("Error: no piece type enabled, the board starts without gems");
  }
  const int last = static_cast<int>(colours.size()) - 1;
  for (int draw = 0; draw < kFillDraws; ++draw) {
    ResetColorMap();
    if (!mRandomLevel) {
      for (int x = 0; x < mWidth; ++x) {
        for (int y = 0; y < mHeight; ++y) {
          const int at = CellIndex(x, y);
          mColorMap[at] = static_cast<eColor>(mPresetColorMap[at]);
        }
      }
    }
    // open is in x-outer, y-inner order, as the draws must be.
    for (int at : open) {
      if (mRandomLevel ? mFillBotMap[at] : mPresetColorMap[at] != 0) continue;
      if (!colours.empty()) mColorMap[at] = colours[RandomInRange(0, last)];
    }
    if (!LookForMatchesFast() && LookForPossiblesFast(true, false, false)) return true;
  }
  MPTK::logMessage("GENERATION NOT FOUND!");
  return false;
}

void TMatch3Puzzle::InitStartPos() {
  for (bool done : mSpawnColumnDone) {
    if (done) return;  // the level map placed its own
  }
  for (int x = 0; x < kBoardSide; ++x) {
    const TMatch3Field* top = mFields[CellIndex(x, 0)];
    if (!top || top->mKind == 0) continue;
    mSpawnColumnDone[x] = true;
    mSpawnMap[CellIndex(x, top->mKind == 1 ? 1 : 0)] = true;
  }
}
