// Rocks and mushrooms, and how a match or a blast reaches the blockers of
// the cells it touches. A rock hit only queues its cell, so the pass breaks
// it once however often it was hit; a mushroom dies where it is hit. After a
// move without a mushroom kill, one mushroom spreads by one cell.
#include <vector>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/ScoreColour.h"
#include "game/match3/rules/PendingJoints.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"

namespace {

using Cell = Kivo::TPoint<int>;

using match3rules::Opaque;

// Carries a hit from an effect to rocks, mushrooms, diamonds, factories and covers.
// CheckPieceForBlockers and CheckFieldForBlockers translate the effect kind into modes, and
// DestroyBlockers applies them. Broken rocks and dying mushrooms then wait in lists that
// UpdateBlockerCells advances every frame; when one finishes, the colour and empty-cell data are
// rebuilt so the cell can take pieces. The mushroom map and the field's own mushroom flag describe
// the same thing and have to change together.
bool OnBoard(const TMatch3Puzzle& b, Cell c) {
  return c.x >= 0 && c.y >= 0 && c.x < b.mWidth && c.y < b.mHeight;
}

// The mushrooms' own order of neighbours: right, below, left, above.
std::vector<Cell> MushroomNeighbours(Cell c) {
  return {Cell(c.x + 1, c.y), Cell(c.x, c.y + 1), Cell(c.x - 1, c.y), Cell(c.x, c.y - 1)};
}

// Where a spread goes: a cell found among the first choices (an empty cell
// or a plain piece), or else the first special met.
struct SpreadCell {
  // firstChoice is set only together with found; a found cell without it holds a special piece.
  bool found = false;
  bool firstChoice = false;
  Cell cell;
};

// Pieces a mushroom may take over: nothing collectible, chained or ridden.
bool Overgrowable(const TMatch3Piece* p) {
  return !p->mIsDiamond && p->mDropKind == 0 && !p->mDestroyed && !p->mChained && !p->mHasBot &&
         !p->mBotSwapping;
}

// Returns at the first empty or plain cell next to a mushroom, and keeps specials aside until
// every mushroom has been tried. Both the mushrooms and their neighbours are shuffled, so neither
// scan order nor direction favours a cell.
SpreadCell FindSpreadCell(TMatch3Puzzle& b) {
  std::vector<Cell> mushrooms;
  for (int x = 0; x < b.mWidth; ++x) {
    for (int y = 0; y < b.mHeight; ++y) {
      if (b.mMushroomMap[CellIndex(x, y)]) mushrooms.emplace_back(x, y);
    }
  }
  b.Random().Shuffle(mushrooms.begin(), mushrooms.end());
  std::vector<Cell> specials;
  SpreadCell out;
  for (const Cell& m : mushrooms) {
    std::vector<Cell> around = MushroomNeighbours(m);
    b.Random().Shuffle(around.begin(), around.end());
    for (const Cell& n : around) {
      // The bounds test has to come first, since a mushroom at x 0 yields a neighbour at x -1 that
      // must not reach CellIndex.
      if (!OnBoard(b, n) || b.mMushroomMap[CellIndex(n.x, n.y)]) continue;
      const TMatch3Field* field = b.GetField(n);
      if (!field || field->mHasRock || field->mKind <= 1) continue;
      const TMatch3Piece* piece = b.GetPiece(n);
      if (piece && !Overgrowable(piece)) continue;
      if (!piece || piece->mSpecial == SPECIAL_NONE) {
        out.found = out.firstChoice = true;
        out.cell = n;
        return out;
      }
      specials.push_back(n);
    }
  }
  for (const Cell& s : specials) {
    if (b.GetField(s) && b.GetPiece(s)) {
      out.found = true;
      out.cell = s;
      return out;
    }
  }
  return out;
}

// One frame for each cell of a list; a finished cell leaves it. True when
// one left.
bool UpdateCells(std::list<TMatch3Field*>& cells, float dt) {
  bool finished = false;
  for (auto it = cells.begin(); it != cells.end();) {
    if ((*it)->Update(dt)) {
      ++it;
    } else {
      finished = true;
      // erase returns the following cell, so the iterator is advanced here or above, not in both
      // places.
      it = cells.erase(it);
    }
  }
  return finished;
}

}  // namespace

// True means a rock is there, even when an earlier hit queued it already. Score, effects and the
// goal count wait for DestroyRocks.
bool TMatch3Puzzle::DestroyRock(Kivo::TPoint<int> cell) {
  TMatch3Field* field = GetField(cell);
  if (!field || !field->mHasRock) return false;
  mRockFields.push_back(field);
  return true;
}

bool TMatch3Puzzle::CheckForRocks(Kivo::TPoint<int> cell) {
  bool any = false;
  const Cell around[] = {Cell(cell.x, cell.y - 1), Cell(cell.x - 1, cell.y),
                         Cell(cell.x + 1, cell.y), Cell(cell.x, cell.y + 1)};
  // DestroyRock stands left of the || so that all four neighbours are hit; the other way round the
  // first rock would end the search.
  for (const Cell& c : around) any = DestroyRock(c) || any;
  return any;
}

void TMatch3Puzzle::DestroyRocks() {
  const bool iceGoal = HasCondition(Kivo::COND_ICE);
  for (TMatch3Field* field : mRockFields) {
    // A cell queued twice broke the first time.
    if (!field->mHasRock) continue;
    const Cell cell(field->mX, field->mY);
    field->DestroyRock();
    const float ice = match3::joint::BalanceSpecial(*this, iceGoal ? "ice2" : "ice");
    AddScore(static_cast<int>(ice), cell.x, cell.y, Opaque(255, 255, 255));
    match3::joint::Bot(*this, cell);
    SetColorMap(cell, COLOR_NONE);
    CreateFx(cell, FX_ROCK);
    CreateFx(cell, FX_DESTROY);
    // UpdateBlockerCells looks at mBrokenRocks only while this flag is up, so the flag and the
    // list entry go together.
    mRocksBroken = true;
    mBrokenRocks.push_back(field);
    TIcePanel* panel = mInterface ? mInterface->GetIcePanel() : nullptr;
    Kivo::KivoVector2 target;
    if (iceGoal && panel && panel->IsIceExist(&target)) {
      // The delay is read once and given to both the flying icon and the panel, so the two work
      // from the same value.
      const float delay = panel->GetDelay();
      auto* fly = new TMatch3Fx();
      fly->CreateFlySprite(GetTexture(std::string("images/match3/ice_icon")), CellCorner(cell), target,
                           delay, L"circle3");
      mFxList.push_back(fly);
      panel->Decrease(delay);
    }
    match3::PlaySound("match3.destroy_ice");
  }
  mRockFields.clear();
}

// The map entry is cleared at once, so a second hit in the same pass finds nothing and scores
// nothing. mMushroomHit stays up until MushroomExpand consumes it and leaves out that move's
// spread.
bool TMatch3Puzzle::DestroyMushroom(Kivo::TPoint<int> cell) {
  TMatch3Field* field = GetField(cell);
  if (!field || !field->mHasMushroom) return false;
  field->DestroyMushroom();
  mDyingMushrooms.push_back(field);
  mMushroomsDying = true;
  mMushroomMap[CellIndex(cell.x, cell.y)] = false;
  mMushroomHit = true;
  SetColorMap(cell, COLOR_NONE);
  const float points = match3::joint::BalanceSpecial(*this, "mushroom");
  AddScore(static_cast<int>(points), cell.x, cell.y, Opaque(100, 1, 1));
  return true;
}

// A direct hit tests the cell itself, any other its four neighbours: for (3, 4) these are (4, 4),
// (3, 5), (2, 4) and (3, 3).
bool TMatch3Puzzle::CheckMushroom(Kivo::TPoint<int> cell, bool direct) {
  if (!mHasMushrooms) return false;
  const std::vector<Cell> cells = direct ? std::vector<Cell>{cell} : MushroomNeighbours(cell);
  bool any = false;
  for (const Cell& c : cells) {
    if (OnBoard(*this, c) && mMushroomMap[CellIndex(c.x, c.y)]) any = DestroyMushroom(c) || any;
  }
  return any;
}

// Tells whether a spread is possible without making one. The search still shuffles with the
// board's random generator, so an extra call changes later draws, and MushroomExpand may pick a
// different cell.
bool TMatch3Puzzle::MushroomGrow() {
  if (mMushroomHit) return false;
  return FindSpreadCell(*this).found;
}

void TMatch3Puzzle::MushroomExpand() {
  if (!mHasMushrooms) return;
  // The skip is used up by one call. It returns before the move mark is written and leaves
  // mMushroomHit as it was.
  if (mSkipMushroomSpread) {
    mSkipMushroomSpread = false;
    return;
  }
  mMushroomMoveMark = mMoves;
  // A move that killed a mushroom brings no spread.
  if (mMushroomHit) {
    mMushroomHit = false;
    return;
  }
  const SpreadCell spread = FindSpreadCell(*this);
  if (!spread.found) return;
  if (spread.firstChoice) mMushroomGrowing2 = true;
  const Cell cell = spread.cell;
  const int at = CellIndex(cell.x, cell.y);
  TMatch3Field* field = GetField(cell);
  // The field needs no null check, because FindSpreadCell returns only cells that have one.
  field->InitMushroom(mIceAtlas, false);
  mGrowingMushrooms.push_back(field);
  mMushroomMap[at] = true;
  if (TMatch3Piece* piece = GetPiece(cell)) {
    // The frame sets the growing flag once the piece's fade begins.
    InstantDestroyPiece(piece, true);
  } else {
    mMushroomGrowing = true;
  }
  SetColorMap(cell, COLOR_NONE);
  mBlockedMap[at] = true;
  ConstructEmptyFields();
}

// Growing mushrooms are advanced too, but their result is not added to opened: a cell that
// finishes growing is still covered by its mushroom.
void TMatch3Puzzle::UpdateBlockerCells(float dt) {
  bool opened = false;
  if (mRocksBroken) {
    opened = UpdateCells(mBrokenRocks, dt) || opened;
    if (mBrokenRocks.empty()) mRocksBroken = false;
  }
  if (mHasMushrooms && mMushroomsDying) {
    opened = UpdateCells(mDyingMushrooms, dt) || opened;
    if (mDyingMushrooms.empty()) mMushroomsDying = false;
  }
  if (mHasMushrooms && mMushroomGrowing) {
    UpdateCells(mGrowingMushrooms, dt);
    if (mGrowingMushrooms.empty()) mMushroomGrowing = mMushroomGrowing2 = false;
  }
  // An opened cell takes pieces again.
  if (opened) {
    CreateColorsList();
    ConstructEmptyFields();
    CreateColorMap();
  }
}

// Mode 0 skips a blocker. For rocks and mushrooms 1 means the cell itself and 2 its neighbours;
// for diamonds 1 tries the piece, and 2 goes on to CheckDiamonds when the piece was not sent. The
// result reports blockers only, so false may still mean that a cover was removed.
bool TMatch3Puzzle::DestroyBlockers(TMatch3Piece* piece, Kivo::TPoint<int> cell, bool removeCover,
                                    int diamondMode, int rockMode, int mushroomMode,
                                    int factoryMode) {
  bool hit = false, diamondHit = false;
  if (rockMode == 1) hit = DestroyRock(cell);
  if (rockMode == 2) hit = CheckForRocks(cell);
  if (mHasDiamondGoal && diamondMode != 0) {
    bool sent = CheckDiamond(piece);
    if (!sent && diamondMode == 2) sent = CheckDiamonds(cell);
    if (sent) hit = diamondHit = true;
  }
  if (mHasFactories && factoryMode != 0) {
    if (factoryMode == 1) DamageFactory(cell, true);
    if (factoryMode == 2) DamageFactory(cell, false);
    hit = true;
  }
  if (mHasMushrooms && mushroomMode != 0) {
    if (CheckMushroom(cell, mushroomMode == 1)) hit = true;
  }
  // A blocker that took the hit keeps the cover under it.
  if (hit && !diamondHit) return true;
  if (removeCover) DestroyCover(cell);
  return hit;
}

// A chained piece can only be tried as a diamond. Otherwise the listed kinds reach out to the
// neighbours with mode 2, and the rest strike the piece's own cell with mode 1. Covers are left
// alone in both cases.
bool TMatch3Puzzle::CheckPieceForBlockers(TMatch3Piece* piece, eFXType kind) {
  if (!piece) return false;
  if (piece->mChained) return mHasDiamondGoal && CheckDiamond(piece);
  int mode = 1;
  switch (kind) {
    case FX_NONE: case FX_ROW: case FX_COLUMN: case FX_MULTICAST: case FX_CROSS: case FX_BOMB:
    case FX_POWERUP_COLUMN: case FX_HAMMER: case FX_MAGIC_BALL: mode = 2; break;
    default: break;
  }
  return DestroyBlockers(piece, piece->GetPoint(), false, mode, mode, mode, mode);
}

// The null piece is allowed because each call here passes diamond mode 0, which keeps CheckDiamond
// from being reached.
bool TMatch3Puzzle::CheckFieldForBlockers(const Kivo::TPoint<int>& cell, eFXType kind) {
  switch (kind) {
    case FX_NONE: return false;
    case FX_MULTICAST: return DestroyBlockers(nullptr, cell, false, 0, 0, 1, 1);
    case FX_POWERUP_COLUMN:
    case FX_HAMMER: return DestroyBlockers(nullptr, cell, true, 0, 1, 1, 1);
    case FX_MAGIC_BALL: return DestroyBlockers(nullptr, cell, true, 0, 1, 1, 0);
    default: return DestroyBlockers(nullptr, cell, false, 0, 1, 1, 1);
  }
}
