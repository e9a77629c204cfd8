#include "game/match3/rules/PendingJoints.h"

#include <algorithm>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"

namespace match3 {
namespace joint {

namespace {
bool OnBoard(const TMatch3Puzzle& b, Kivo::TPoint<int> c) {
  return c.x >= 0 && c.y >= 0 && c.x < b.mWidth && c.y < b.mHeight;
}
}  // namespace

bool MarkPiece(TMatch3Puzzle& b, TMatch3Piece* p, bool count, bool trigger, Kivo::TPoint<int> flyTo,
               bool keepGoalCount, bool hitCover) {
  if (!p) return false;
  const Kivo::TPoint<int> cell = p->GetPoint();
  if (hitCover && !p->mChained) Cover(b, cell);
  if (p->mReserved || p->mDestroyed || p->mFalling || p->mDying || p->mAppearing ||
      p->mDisappearing || p->mIsDrop || p->mIsDiamond || p->mSpecialPulse)
    return false;
  ++p->mHitCount;
  if (p->mMarked) return false;
  if (p->mChainBreaking && (p->mChainCount == 0 || p->mSingleChain)) return false;
  if (!keepGoalCount) p->mCountsForGoals = false;
  p->mMarked = true;
  p->mMarkFlag = count;
  p->mBlastHit = true;
  if (p->mHasSkull && !p->mChained) Skull(b, p);

  // The piece is marked before its special goes off, so its own blast
  // passes over it and blasts chain without coming back.
  bool ownBlast = false;
  if (trigger && p->mSpecial != SPECIAL_NONE && !p->mChained && !p->mSingleChain) {
    switch (p->mSpecial) {
      case SPECIAL_VLINE:
        b.RemoveColumn(p, true);
        PlaySound("match3.fx_line");
        break;
      case SPECIAL_HLINE:
        b.RemoveRow(p, true);
        PlaySound("match3.fx_line");
        break;
      case SPECIAL_BOMB:
        b.Explode(cell);
        PlaySound("match3.fx_bomb");
        ownBlast = true;
        break;
      case SPECIAL_CROSS_BOMB:
        b.CrossExplode(p, true);
        PlaySound("match3.fx_cross");
        break;
      case SPECIAL_FAT_BOMB:
        b.FatExplode(cell);
        PlaySound("match3.fx_bomb");
        ownBlast = true;
        break;
      case SPECIAL_MULTICOLOR: b.MultiCast(cell, b.GetRandomColor2(), false); break;
      default: break;
    }
  }
  // A bomb takes part in its own blast, which listed it already.
  if (!ownBlast) {
    if (cell.y >= 0 && cell.y < b.mHeight && OnBoard(b, cell))
      p->mDestroyOrder = b.mOnFallLine[CellIndex(cell.x, cell.y)];
    b.mDestroyList.push_back(p);
    if (flyTo.x != -1 || flyTo.y != -1) {
      if (!p->mChained && !(p->mHasBot && BotHasLivesLeft(b, p))) {
        p->CreateSpecialMove(Kivo::KivoVector2(static_cast<float>(flyTo.x * b.mCellW),
                                               static_cast<float>(flyTo.y * b.mCellH)));
      }
    }
  }
  if (count && HasGoal(b, Kivo::COND_DROPS) && !p->mChained) Drops(b, cell);
  return true;
}

bool MarkCell(TMatch3Puzzle& b, Kivo::TPoint<int> cell, bool count, bool trigger,
              Kivo::TPoint<int> flyTo, bool keepGoalCount, bool hitCover) {
  return MarkPiece(b, b.GetPiece(cell), count, trigger, flyTo, keepGoalCount, hitCover);
}

void Score(TMatch3Puzzle& b, int points, int, int, eColor) {
  if (points == 0) return;
  b.mScore += points;
}

float ScoreAmplifier(TMatch3Puzzle&, int) { return 1.0f; }
float BalanceSpecial(TMatch3Puzzle&, const char*) { return 1.0f; }

void NamedFx(TMatch3Puzzle&, Kivo::TPoint<int>, const char*, const char*) {}
void Particle(TMatch3Puzzle&, Kivo::TPoint<int>, const char*, const wchar_t*, float) {}
void MulticastFx(TMatch3Puzzle&, Kivo::TPoint<int>, eColor, bool) {}
void LineFx(TMatch3Puzzle&, float, float, eFXType, const std::vector<Kivo::KivoVector2>&,
            const std::vector<Kivo::KivoColor>&) {}

bool FieldBlockers(TMatch3Puzzle&, Kivo::TPoint<int>, eFXType) { return false; }
bool PieceBlockers(TMatch3Puzzle&, TMatch3Piece*, eFXType) { return false; }
bool Diamond(TMatch3Puzzle&, TMatch3Piece*) { return false; }
void Cover(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void BreakMushrooms(TMatch3Puzzle&) {}
void BreakRocks(TMatch3Puzzle&) {}
void BreakCovers(TMatch3Puzzle&) {}
void Bot(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void Rock(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void Mushroom(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void Factory(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void Diamonds(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void RocksAround(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void Drops(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void FactoryFx(TMatch3Puzzle&, Kivo::TPoint<int>) {}

void Skull(TMatch3Puzzle&, TMatch3Piece* p) {
  if (p) p->DestroySkull(false);
}

void Chain(TMatch3Puzzle&, TMatch3Piece* p, int links) {
  if (p) p->RemoveChain(links);
}

bool BotHasLivesLeft(TMatch3Puzzle&, TMatch3Piece*) { return false; }

bool HasGoal(const TMatch3Puzzle& b, Kivo::eCondition goal) {
  return std::find(b.mGoals.begin(), b.mGoals.end(), goal) != b.mGoals.end();
}

bool ResourceGoal(TMatch3Puzzle&, const std::wstring&) { return false; }
void CollectResource(TMatch3Puzzle&, const std::wstring&, Kivo::TPoint<int>) {}

bool BotPath(TMatch3Puzzle&, Kivo::TPoint<int>, Kivo::TPoint<int>) { return false; }

}  // namespace joint
}  // namespace match3
