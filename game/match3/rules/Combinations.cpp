// Two specials swapped onto each other: the pairs that combine into a wider
// blast, and the start of the longer combinations the turn loop plays out.
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/PendingJoints.h"

namespace {

// Decides what happens when two special pieces are swapped onto each other. ComplexDestroy reads
// the pair from mSwapPiece1 and mSwapPiece2 and tests the combinations in turn. Pairs of lines and
// cross bombs mark both pieces and clear rows and columns at once, while pairs with a multicolour
// piece only set up state on the board that is played out over later frames.
const Kivo::TPoint<int> kNoCell(-1, -1);

bool IsLine(int s) { return s == SPECIAL_VLINE || s == SPECIAL_HLINE; }

// Both pieces are taken without their own specials going off.
void MarkBoth(TMatch3Puzzle& b, TMatch3Piece* p1, TMatch3Piece* p2) {
  // DestroyPiece returns early on a marked piece, so marking the pair first keeps a later hit in
  // the same move from setting off its specials.
  b.DestroyPiece(p1, false, false, kNoCell, true, true);
  b.DestroyPiece(p2, false, false, kNoCell, true, true);
}

// The side of the pair the extra line of a cross-bomb pair lies on.
int Side(int a, int b, int size) {
  // With equal coordinates the step goes toward the middle of the board, so it cannot leave it.
  // Cross bombs at (3, 2) and (4, 2) on a board 8 high give the cell (4, 3): column 4 is cleared
  // already, and row 3 is the extra line.
  if (a < b) return 1;
  if (a > b) return -1;
  return a < size / 2 ? 1 : -1;
}

void StartCombo(TMatch3Puzzle& b, int kind, Kivo::TPoint<int> c1, Kivo::TPoint<int> c2) {
  b.mComboKind = kind;
  b.mComboStage = 1;
  b.mComboTime = 0;
  b.mComboFrom1 = b.ConvertPointToVector2(c1);
  b.mComboFrom2 = b.ConvertPointToVector2(c2);
  b.mComboMid = Kivo::KivoVector2((b.mComboFrom1.x + b.mComboFrom2.x) / 2,
                                  (b.mComboFrom1.y + b.mComboFrom2.y) / 2);
}

void StartSweep(TMatch3Puzzle& b, TMatch3Piece* p1, TMatch3Piece* p2) {
  for (TMatch3Piece* p : b.mPieces) {
    if (p && p->mSettled && !p->mDestroyed) p->mMatchable = false;
  }
  const Kivo::KivoVector2 from1(p1->mPosX, p1->mPosY), from2(p2->mPosX, p2->mPosY);
  const Kivo::KivoVector2 mid((from1.x + from2.x) / 2, (from1.y + from2.y) / 2);
  const Kivo::TPoint<int> c1 = p1->GetPoint(), c2 = p2->GetPoint();
  b.mUltraBallPending = true;
  const int layer = p1->mSprite ? p1->mSprite->GetLayer() : 0;
  b.mUltraBall = TAnimSprite::Create(layer, b.GetAnimTexture(std::string("ultraball")));
  b.mUltraBall->Play("main");
  b.mUltraBall->SetVisible(false);
  b.mUltraBall->spec.transform.Rotate(c1.y == c2.y ? 0.0f : 1.570795f);
  // The offset is written after the rotation, so the ball sits on the midpoint whatever the
  // rotation did to it.
  b.mUltraBall->spec.transform.m20 = mid.x;
  b.mUltraBall->spec.transform.m21 = mid.y;
  if (b.mUnderPiecesLayer) b.mUnderPiecesLayer->AddChild(b.mUltraBall);
  b.mSweepStart1 = b.mSweepPos1 = from1;
  b.mSweepStart2 = b.mSweepPos2 = from2;
  b.mSweepTarget1 = b.mSweepTarget2 = mid;
  b.mSweepCell = c1;
  match3::PlaySound("match3.fx_multi");
  b.mSweepTime = 0;
  b.mSweepColumn = 0;
  b.mSweepAll = true;
  b.mInputReady = false;
}

}  // namespace

// Returns true when the pair combined. False means that nothing was touched, which is also the
// answer for pairs with a bomb or a fat bomb, so the caller can treat the swap as an ordinary one.
bool TMatch3Puzzle::ComplexDestroy() {
  TMatch3Piece* p1 = mSwapPiece1;
  TMatch3Piece* p2 = mSwapPiece2;
  if (!p1 || !p2) return false;
  const int a = p1->mSpecial, b = p2->mSpecial;
  const Kivo::TPoint<int> c1 = p1->GetPoint(), c2 = p2->GetPoint();

  if (IsLine(a) && IsLine(b)) {
    MarkBoth(*this, p1, p2);
    if (a == SPECIAL_VLINE && b == SPECIAL_VLINE) {
      RemoveColumn(p1, true);
      // Two vertical lines swapped within one column would clear that column twice, so the second
      // blast becomes a row. From (3, 5) and (3, 4) this clears column 3 and row 5.
      if (c1.y == c2.y)
        RemoveColumn(p2, true);
      else
        RemoveRow(p1, true);
    } else if (a == SPECIAL_VLINE) {
      RemoveColumn(p1, true);
      RemoveRow(p2, true);
    } else if (b == SPECIAL_HLINE) {
      // Both are horizontal here, as a vertical first piece was handled above. Pieces side by side
      // share a row, so the second blast turns into a column.
      RemoveRow(p1, true);
      if (c1.x == c2.x)
        RemoveRow(p2, true);
      else
        RemoveColumn(p1, true);
    } else {
      RemoveColumn(p2, true);
      RemoveRow(p1, true);
    }
    match3::PlaySound("match3.fx_line");
    return true;
  }
  if ((IsLine(a) && b == SPECIAL_CROSS_BOMB) || (a == SPECIAL_CROSS_BOMB && IsLine(b))) {
    MarkBoth(*this, p1, p2);
    // Swapped neighbours share a row or a column, so one of the four calls repeats a line: (3, 2)
    // and (4, 2) clear columns 3 and 4 and row 2.
    RemoveColumn(p1, true);
    RemoveColumn(p2, true);
    RemoveRow(p1, true);
    RemoveRow(p2, true);
    match3::PlaySound("match3.fx_line");
    return true;
  }
  if (a == SPECIAL_CROSS_BOMB && b == SPECIAL_CROSS_BOMB) {
    MarkBoth(*this, p1, p2);
    RemoveRow(p1, true);
    RemoveRow(p2, true);
    RemoveColumn(p1, true);
    RemoveColumn(p2, true);
    const Kivo::TPoint<int> beside(c1.x + Side(c1.x, c2.x, mWidth),
                                   c1.y + Side(c1.y, c2.y, mHeight));
    RemoveColumn(beside, true);
    RemoveRow(beside, true);
    match3::PlaySound("match3.fx_line");
    return true;
  }
  if ((a == SPECIAL_MULTICOLOR && IsLine(b)) || (IsLine(a) && b == SPECIAL_MULTICOLOR)) {
    StartCombo(*this, 0, c1, c2);
    // DestroyPiece refuses reserved pieces, so other blasts cannot take the pair while the
    // combination plays.
    p1->mReserved = p2->mReserved = true;
    match3::PlaySound("match3.special");
    return true;
  }
  if ((a == SPECIAL_MULTICOLOR && b == SPECIAL_CROSS_BOMB) ||
      (a == SPECIAL_CROSS_BOMB && b == SPECIAL_MULTICOLOR)) {
    StartCombo(*this, 6, c1, c2);
    return true;
  }
  if (a == SPECIAL_MULTICOLOR && b == SPECIAL_MULTICOLOR) {
    StartSweep(*this, p1, p2);
    return true;
  }
  return false;
}
