// What a special does when it goes off: line, cross and bomb blasts, the fat
// bomb's diamond of cells and the multicolour piece's pending colour blast.
// Blasts only mark; the caller runs the destruction pass.
#include <memory>
#include <vector>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/PendingJoints.h"

namespace {

using Cell = Kivo::TPoint<int>;
// Board indexes start at 0, so this value can never equal a real cell.
const Cell kNoCell(-1, -1);

bool Same(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }

// The cells a blast of the kind covers, in the order it takes them.
std::vector<Cell> BlastCells(const TMatch3Puzzle& b, Cell at, eFXType kind,
                             const TMatch3Puzzle::sMultiCast* cast) {
  // A cross takes the row left to right, then the column bottom to top, so its centre is listed
  // twice: on a 5 by 4 board it yields 9 entries for 8 cells.
  std::vector<Cell> cells;
  auto row = [&] {
    for (int x = 0; x < b.mWidth; ++x) cells.emplace_back(x, at.y);
  };
  auto column = [&] {
    for (int y = b.mHeight - 1; y >= 0; --y) cells.emplace_back(at.x, y);
  };
  switch (kind) {
    case FX_ROW: row(); break;
    case FX_COLUMN:
    case FX_POWERUP_COLUMN: column(); break;
    case FX_CROSS:
      row();
      column();
      break;
    case FX_BOMB:
      // The centre comes first, then left, right, up and down. Neighbours past an edge are
      // dropped, so a bomb in a corner covers 3 cells.
      cells.push_back(at);
      if (at.x > 0) cells.emplace_back(at.x - 1, at.y);
      if (at.x < b.mWidth - 1) cells.emplace_back(at.x + 1, at.y);
      if (at.y > 0) cells.emplace_back(at.x, at.y - 1);
      if (at.y < b.mHeight - 1) cells.emplace_back(at.x, at.y + 1);
      break;
    case FX_MULTICAST:
    case FX_MAGIC_BALL:
      // Without a cast the list stays empty; the blast then hits no cell, but the mushroom, rock
      // and cover passes still run.
      if (cast) {
        for (const TMatch3Piece* p : cast->pieces) {
          if (p) cells.push_back(p->GetPoint());
        }
      }
      break;
    default: break;
  }
  return cells;
}

}  // namespace

void TMatch3Puzzle::LineExplode(const Kivo::TPoint<int>& at, eFXType kind, bool showFx,
                                sMultiCast* cast) {
  // Blast points are never multiplied.
  const int amplifier = mAmplifier;
  mAmplifier = 1;
  const std::vector<Cell> cells = BlastCells(*this, at, kind, cast);

  // Tints are read before any piece is hit. Dying pieces in the cell add their colours until the
  // first live one, which adds its own and ends the search.
  std::vector<Kivo::KivoColor> tints;
  for (const TMatch3Piece* p : mPieces) {
    if (!p || p->mExploding || !Same(p->GetPoint(), at)) continue;
    if (p->mDying) {
      tints.push_back(GetTineByColor2(p->mColor));
    } else if (!p->mDestroyed) {
      tints.push_back(GetTineByColor2(p->mColor));
      break;
    }
  }

  struct Taken {
    TMatch3Piece* piece;
    Cell cell;
  };
  std::vector<Taken> taken;
  std::vector<Cell> skullCells;
  std::vector<Kivo::KivoVector2> beams;
  for (const Cell& c : cells) {
    TMatch3Piece* p = GetPiece(c);
    // A cell with no live piece can still hold blockers, so the blast is passed to the cell
    // itself.
    if (!p || p->mDying) {
      CheckFieldForBlockers(c, kind);
      continue;
    }
    // A piece waiting for a pending colour blast is released here, because this blast takes it
    // first.
    if (mMultiCastPending && p->mMultiTarget) {
      p->mMultiTarget = p->mBlastHit = p->mReserved = false;
    }
    if (p->mHasSkull) {
      p->mScored = true;
      skullCells.push_back(c);
    }
    // These pieces are not destroyed by the blast. A drop still loses the cover on its cell.
    if ((p->mIsDiamond && CheckDiamond(p)) || p->mCollected || p->mDropKind != 0) {
      if (p->mDropKind != 0) DestroyCover(c);
      continue;
    }
    CheckPieceForBlockers(p, kind);
    // The beam's end is taken before DestroyPiece can change the piece.
    const Kivo::KivoVector2 beam(p->mPosX + mOriginX, p->mPosY + mOriginY);
    // A chained piece gets a beam but no points. One that DestroyPiece refuses gets a beam only if
    // it is marked.
    if (DestroyPiece(p, false, true, kNoCell, true, true)) {
      beams.push_back(beam);
      if (!p->mChained) {
        p->mScored = true;
        taken.push_back({p, c});
      }
    } else if (p->mMarked) {
      beams.push_back(beam);
    }
  }

  const int m = (kind == FX_POWERUP_COLUMN || kind == FX_MAGIC_BALL) ? 1 : 3;
  const float bonus = match3::joint::BalanceSpecial(*this, "butterfly");
  for (const Taken& t : taken) {
    // With base points of 10, factor 3 and a bonus of 0.25, a skull piece scores 30 + 2 = 32, as
    // the bonus part is cut to a whole number.
    int points = m * mBasePoints;
    for (const Cell& s : skullCells) {
      if (Same(s, t.cell)) {
        points += static_cast<int>(static_cast<float>(mBasePoints) * bonus);
        t.piece->mScored = true;
        // A cross can record its centre's skull twice; stopping at the first match pays the bonus
        // once.
        break;
      }
    }
    if (t.piece->mHasBot) continue;
    AddScore(points, t.cell.x, t.cell.y, t.piece->mColor);
  }

  // These passes run once, after the whole blast has been applied, not once per cell.
  DestroyMushrooms();
  DestroyRocks();
  DestroyCovers(true);

  if (showFx) {
    if (kind == FX_BOMB) {
      CreateParticle(at, "explode", L"images/commons/particles/bomb.pyro", 2);
      CreateFx(at, std::string("explode"), std::string());
    } else {
      // LineFx is handed at least one tint, a random one if the cell had no piece to take it from.
      if (tints.empty()) tints.push_back(GetTineByColor2(GetRandomColor2()));
      match3::joint::LineFx(*this, static_cast<float>(at.x * mCellW) + mFxOriginX,
                            static_cast<float>(at.y * mCellH) + mFxOriginY, kind, beams, tints);
    }
  }
  // The amplifier is put back only here, so an early return added above would leave it at 1.
  mAmplifier = amplifier;
}

void TMatch3Puzzle::RemoveColumn(Kivo::TPoint<int> cell, bool showFx) {
  LineExplode(cell, FX_COLUMN, showFx, nullptr);
}

void TMatch3Puzzle::RemoveColumn(TMatch3Piece* piece, bool showFx) {
  if (piece) RemoveColumn(piece->GetPoint(), showFx);
}

void TMatch3Puzzle::RemoveRow(Kivo::TPoint<int> cell, bool showFx) {
  LineExplode(cell, FX_ROW, showFx, nullptr);
}

void TMatch3Puzzle::RemoveRow(TMatch3Piece* piece, bool showFx) {
  if (piece) RemoveRow(piece->GetPoint(), showFx);
}

void TMatch3Puzzle::CrossExplode(TMatch3Piece* piece, bool showFx) {
  if (piece) LineExplode(piece->GetPoint(), FX_CROSS, showFx, nullptr);
}

void TMatch3Puzzle::Explode(Kivo::TPoint<int> cell) {
  TMatch3Piece* p = GetPiece(cell);
  if (p) {
    // Plain again before it is marked, so marking it sets nothing off twice.
    p->SetSpecial(SPECIAL_NONE);
    p->mMarked = false;
    // The centre is scored here, ahead of the bomb blast, which lists the same cell again as its
    // first.
    if (DestroyPiece(p, false, true, kNoCell, true, true) && !p->mChained) {
      p->mScored = true;
      AddScore(mBasePoints * 3, cell.x, cell.y, p->mColor);
    }
  }
  // The blast runs even when the cell holds no piece.
  LineExplode(cell, FX_BOMB, true, nullptr);
}

void TMatch3Puzzle::FatExplode(Kivo::TPoint<int> cell) {
  static const int kDiamond[13][2] = {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1}, {0, 0},
                                      {0, 1},  {0, 2},   {1, -1}, {1, 0},  {1, 1},  {2, 0}};
  // The offsets are the 13 cells at most two steps away, counting steps along x and y together. At
  // corner (0, 0) six of them remain on the board.
  for (const auto& d : kDiamond) {
    const Cell c(cell.x + d[0], cell.y + d[1]);
    if (c.x < 0 || c.y < 0 || c.x >= mWidth || c.y >= mHeight) continue;
    // The centre's special is cleared before it is hit; the cell then goes through the same steps
    // as the others.
    if (Same(c, cell)) {
      TMatch3Piece* p = GetPiece(cell);
      if (p && !p->mDestroyed) {
        p->SetSpecial(SPECIAL_NONE);
        p->mMarked = false;
        if (DestroyPiece(p, false, true, kNoCell, true, true))
          match3::joint::Bot(*this, cell);
      }
    }
    match3::joint::Bot(*this, c);
    DestroyPiece(c, false, true, kNoCell, true, true);
    DestroyRock(c);
    CheckMushroom(c, false);
    DamageFactory(c, false);
  }
  DestroyRocks();
  CreateFx(cell, std::string("romb_bomb"), std::string());
}

// Only collects and reserves the targets. The blast itself comes later, when the stored cast is
// handed to LineExplode.
void TMatch3Puzzle::MultiCast(Kivo::TPoint<int> cell, eColor color, bool) {
  match3::PlaySound("match3.fx_multi");
  auto cast = std::make_unique<sMultiCast>();
  cast->color = color;
  TMatch3Piece* centre = GetPiece(cell);
  for (TMatch3Piece* p : mPieces) {
    if (!p) continue;
    // Skipping reserved pieces keeps a piece out of a second cast. Chained pieces qualify even
    // when not settled.
    const bool target = p->mColor == color && (p->mSettled || p->mChained) && !p->mDestroyed &&
                        !p->mReserved && !p->mFalling;
    // The centre joins whatever its colour or state, and loses its special so that it counts as a
    // plain piece.
    if (p == centre)
      p->SetSpecial(SPECIAL_NONE);
    else if (!target)
      continue;
    cast->pieces.push_back(p);
    mMulticastFxCells.push_back(p->GetPoint());
    // Fall refuses a reserved piece, so the targets hold their cells until the blast. If a target
    // leaves through a teleport, its copy takes over its place in the list.
    p->mBlastHit = p->mReserved = p->mMultiTarget = true;
  }
  mMultiCasts.push_back(std::move(cast));
  mInputReady = false;
  CreateMulticastFx(cell, color, false);
  // The cell list only serves the effect call above and must be empty before the next cast fills
  // it.
  mMulticastFxCells.clear();
}

// Stricter than the choice in MultiCast: a piece must be settled and plain and carry no bot, so an
// unsettled chained piece is left out.
std::list<TMatch3Piece*> TMatch3Puzzle::GetPiecesByColor(eColor color) {
  std::list<TMatch3Piece*> found;
  for (TMatch3Piece* p : mPieces) {
    if (p && p->mSettled && !p->mDestroyed && p->mColor == color && !p->mReserved &&
        p->mSpecial == SPECIAL_NONE && !p->mHasBot)
      found.push_back(p);
  }
  return found;
}
