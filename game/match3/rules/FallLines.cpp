// The fall-line table and the direction a piece falls now. The table is
// built once per board layout; each cell keeps 17 flags (see kFlag...) that
// say where its piece may go and which neighbours may fill it.
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

namespace {

// These values index a cell's row in mFallLines, and PullAfter reads 0, 1, 3 and 4 as bare
// numbers, so renumbering here means changing it too. Diagonals are kept in pairs: kDownRight on
// (2, 1) goes with kFromUpLeft on (3, 2).
enum {
  kDownLeft = 0,
  kDownRight = 1,
  kDown = 2,
  kFromUpLeft = 3,
  kFromUpRight = 4,
  kContinues = 5,
  kNoFeedUpLeft = 6,
  kNoFeedUpRight = 7,
  kOnLine = 8,
  kFed = 10,
  kTeleportEntry = 14,
  kSource = 15,
  kWalked = 16,
};

}  // namespace

bool TMatch3Puzzle::IsBlocked(int x, int y) const {
  // Off the board counts as blocked, which also keeps CellIndex within range and stops slides over
  // the side edges.
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return true;
  return mBlockedMap[CellIndex(x, y)];
}

// The first matching teleport wins. The exit pointer may be null when only the answer matters, and
// it is left untouched when there is no match.
bool TMatch3Puzzle::GetTeleportDest(Kivo::TPoint<int> cell, Kivo::TPoint<int>* exit) const {
  for (const sTeleport& t : mTeleports) {
    if (t.entryX == cell.x && t.entryY == cell.y) {
      if (exit) *exit = Kivo::TPoint<int>(t.exitX, t.exitY);
      return true;
    }
  }
  return false;
}

// The reverse lookup, from exit to entry, used to find which piece can fill an emptied exit cell.
bool TMatch3Puzzle::GetTeleportStart(Kivo::TPoint<int> cell, Kivo::TPoint<int>* entry) const {
  for (const sTeleport& t : mTeleports) {
    if (t.exitX == cell.x && t.exitY == cell.y) {
      if (entry) *entry = Kivo::TPoint<int>(t.entryX, t.entryY);
      return true;
    }
  }
  return false;
}

// Has two modes. The straight walk runs down from a spawn cell or teleport exit and ranks its
// cells 0; the column walk covers columns without a source above and ranks them 1. Fall copies the
// rank into the piece's destroy order, where smaller goes first.
void TMatch3Puzzle::BuildLine(Kivo::TPoint<int> cell, bool columnWalk, bool fed) {
  const int x = cell.x;
  if (x < 0 || x >= mWidth || cell.y < 0) return;
  auto flags = [this](int cx, int cy) -> bool* { return mFallLines[CellIndex(cx, cy)]; };
  auto stop = [this](int cx, int cy) { return mFallStopMap[CellIndex(cx, cy)]; };

  if (!columnWalk) {
    for (int y = cell.y; y < mHeight && !stop(x, y); ++y) {
      bool* f = flags(x, y);
      f[kFed] = fed;
      f[kDown] = f[kContinues] = f[kNoFeedUpLeft] = f[kNoFeedUpRight] = f[kOnLine] = true;
      // Set before the teleport step, so the recursion sees it. With an entry at (2, 5) and its
      // exit at (2, 1), a walk from the top has marked the exit already and does not restart
      // there.
      f[kWalked] = true;
      mOnFallLine[CellIndex(x, y)] = 0;
      const sTeleport& t = mTeleportTable[CellIndex(x, y)];
      if (t.isEntry) {
        f[kTeleportEntry] = true;
        // A teleport's exit can be reached again from its own line; the
        // walked mark keeps a loop of teleports from running forever.
        if (t.exitX >= 0 && t.exitX < mWidth && t.exitY >= 0 && t.exitY < mHeight &&
            !stop(t.exitX, t.exitY) && !flags(t.exitX, t.exitY)[kWalked])
          BuildLine(Kivo::TPoint<int>(t.exitX, t.exitY), false, true);
      }
      if (t.isExit) {
        f[kSource] = true;
        // An exit with no supply behind it is opened to both upper neighbours, so pieces can slide
        // in from the sides.
        if (!fed) {
          if (x > 0 && y > 0) flags(x - 1, y - 1)[kDownRight] = f[kFromUpLeft] = true;
          if (x < mWidth - 1 && y > 0) flags(x + 1, y - 1)[kDownLeft] = f[kFromUpRight] = true;
        }
      }
    }
    return;
  }

  const bool* start = flags(x, cell.y);
  // Both sides are copied before the loop, which may clear these flags on the start cell, and they
  // hold for the whole column.
  const bool left = fed && start[kFromUpLeft];
  const bool right = fed && start[kFromUpRight];
  for (int y = cell.y; y < mHeight; ++y) {
    bool* f = flags(x, y);
    if (stop(x, y)) {
      // A fed line ends quietly at a stop. An unfed one lets its last cell spill around it: with a
      // stop at (3, 5), the piece at (3, 4) may slide to (2, 5) or (4, 5) if that cell is open and
      // not fed.
      if (y == 0 || flags(x, y - 1)[kFed]) return;
      if (x < mWidth - 1 && !stop(x + 1, y) && !flags(x + 1, y)[kFed])
        flags(x + 1, y)[kFromUpLeft] = flags(x, y - 1)[kDownRight] = true;
      if (x > 0 && !stop(x - 1, y) && !flags(x - 1, y)[kFed])
        flags(x, y - 1)[kDownLeft] = flags(x - 1, y)[kFromUpRight] = true;
      return;
    }
    // Supply passes down from the cell above; the diagonal checks below can add it from a fed side
    // neighbour.
    if (y > 0 && flags(x, y - 1)[kFed]) f[kFed] = true;
    f[kNoFeedUpLeft] = !left;
    f[kNoFeedUpRight] = !right;
    f[kDown] = f[kOnLine] = true;
    mOnFallLine[CellIndex(x, y)] = 1;
    if (y > 0) {
      if (!stop(x, y - 1)) {
        f[kContinues] = flags(x, y - 1)[kOnLine];
      } else {
        // Under a stop, the open upper neighbours are marked as able to give before the diagonal
        // checks below read that mark.
        if (x == 0 || stop(x - 1, y - 1))
          f[kFromUpLeft] = false;
        else
          flags(x - 1, y - 1)[kNoFeedUpRight] = true;
        if (x < mWidth - 1 && !stop(x + 1, y - 1))
          flags(x + 1, y - 1)[kNoFeedUpLeft] = true;
        else
          f[kFromUpRight] = false;
      }
      if (x > 0 && left && flags(x - 1, y - 1)[kNoFeedUpRight]) {
        flags(x - 1, y - 1)[kDownRight] = true;
        if (flags(x - 1, y - 1)[kFed]) f[kFed] = true;
      }
      if (x < mWidth - 1 && right && flags(x + 1, y - 1)[kNoFeedUpLeft]) {
        flags(x + 1, y - 1)[kDownLeft] = true;
        if (flags(x + 1, y - 1)[kFed]) f[kFed] = true;
      }
    }
    f[kWalked] = true;
    const sTeleport& t = mTeleportTable[CellIndex(x, y)];
    // The exit's line inherits this cell's supply, so this must follow the checks that settle
    // kFed.
    if (t.isEntry && t.exitX >= 0 && t.exitX < mWidth && t.exitY >= 0 && t.exitY < mHeight &&
        !flags(t.exitX, t.exitY)[kWalked])
      BuildLine(Kivo::TPoint<int>(t.exitX, t.exitY), false, f[kFed]);
  }
}

// The three passes depend on their order: lines from spawn cells first, then columns that start
// under a stop or at the top, then side links for cells still without supply.
void TMatch3Puzzle::BuildFallLines() {
  auto flags = [this](int cx, int cy) -> bool* { return mFallLines[CellIndex(cx, cy)]; };
  auto stop = [this](int cx, int cy) { return mFallStopMap[CellIndex(cx, cy)]; };
  for (auto& cell : mFallLines) {
    for (bool& flag : cell) flag = false;
  }
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      if (!mSpawnMap[CellIndex(x, y)]) continue;
      flags(x, y)[kSource] = true;
      BuildLine(Kivo::TPoint<int>(x, y), false, true);
    }
  }
  // Rows go from the top so that the upper neighbours read here have been walked already.
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) {
      if (flags(x, y)[kWalked] || stop(x, y)) continue;
      if (y > 0 && !stop(x, y - 1)) continue;
      bool fed = false;
      if (y > 0) {
        // With a spawn at (2, 0) and a stop at (3, 1), cell (3, 2) takes from (2, 1) if (2, 1) and
        // (2, 2) are open, and becomes fed through it.
        if (x > 0 && flags(x - 1, y - 1)[kWalked] && !stop(x - 1, y - 1) && !stop(x - 1, y)) {
          flags(x, y)[kFromUpLeft] = true;
          mOnFallLine[CellIndex(x, y)] = 1;
          fed = flags(x - 1, y - 1)[kFed];
        }
        if (x < mWidth - 1 && flags(x + 1, y - 1)[kWalked] && !stop(x + 1, y - 1) &&
            !stop(x + 1, y)) {
          flags(x, y)[kFromUpRight] = true;
          mOnFallLine[CellIndex(x, y)] = 1;
          if (flags(x + 1, y - 1)[kFed]) fed = true;
        }
      }
      BuildLine(Kivo::TPoint<int>(x, y), true, fed);
    }
  }
  // Going down row by row lets supply gained in one row reach the next diagonally within this same
  // pass.
  for (int y = 0; y < mHeight; ++y) {
    for (int x = 0; x < mWidth; ++x) {
      if (stop(x, y) || flags(x, y)[kFed]) continue;
      if (x > 0 && y > 0 && !stop(x - 1, y - 1) && flags(x - 1, y - 1)[kNoFeedUpRight]) {
        flags(x, y)[kFromUpLeft] = flags(x - 1, y - 1)[kDownRight] = true;
        if (flags(x - 1, y - 1)[kFed]) flags(x, y)[kFed] = true;
      }
      if (x < mWidth - 1 && y > 0 && !stop(x + 1, y - 1) && flags(x + 1, y - 1)[kNoFeedUpLeft]) {
        flags(x, y)[kFromUpRight] = flags(x + 1, y - 1)[kDownLeft] = true;
        if (flags(x + 1, y - 1)[kFed]) flags(x, y)[kFed] = true;
      }
    }
  }
}

// Tries the teleport first, then straight down, down-left and down-right, so with both diagonals
// open a piece at (3, 4) goes to (2, 5).
eFallDir TMatch3Puzzle::CheckDir(TMatch3Piece* piece) {
  if (!piece) return FALL_STAY;
  const Kivo::TPoint<int> at = piece->GetPoint();
  const int x = at.x, y = at.y;
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return FALL_STAY;
  const bool* f = mFallLines[CellIndex(x, y)];
  Kivo::TPoint<int> exit;
  if (GetTeleportDest(at, &exit) && IsFreeArray(exit.x, exit.y)) return FALL_DOWN;
  if (IsFreeArray(x, y + 1) && f[kDown] && !IsBlocked(x, y + 1)) return FALL_DOWN;
  // A cell waiting for destruction still lets its piece drop straight down, tested above, but not
  // slide sideways.
  if (mDestroyPendingMap[CellIndex(x, y)] || y + 1 >= mHeight) return FALL_STAY;
  if (IsFreeArray(x - 1, y + 1) && f[kDownLeft] && !IsBlocked(x - 1, y + 1)) return FALL_DOWN_LEFT;
  if (IsFreeArray(x + 1, y + 1) && f[kDownRight] && !IsBlocked(x + 1, y + 1))
    return FALL_DOWN_RIGHT;
  return FALL_STAY;
}
