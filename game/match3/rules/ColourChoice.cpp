// Colour choice: the refill intervals, the difficulty rule for pieces that
// enter from above, and the uniform pickers. Every draw goes through the
// board's generator. Pickers give up after a bounded number of draws and
// then take the first fit in order, so a level with nothing enabled logs
// instead of hanging the frame.
#include <algorithm>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

namespace {

// Turns the colour weights into intervals on a scale of 0 to 100 and draws colours against them.
// CalculatePieceVar has to run again when mTypeEnabled or the weights change, because
// GetRandomRebornColor2 reads the intervals it leaves in mColorIntervals. A draw that lands in no
// interval falls back to GetRandomColor2, which picks evenly among the enabled colours.
// ChangeColors recolours standing pieces through one shuffled mapping, and ChangeColor keeps each
// piece and the colour map in step.
constexpr int kColours = 6;
constexpr int kMaxDraws = 1000;

// Open at the low end and closed at the high end, so two neighbours sharing a bound never both
// claim it, and an interval with equal ends is never hit. With (0, 25] and (25, 100], r = 25 hits
// the first and r = 0 hits neither.
bool Hits(const int interval[2], int r) { return interval[0] < r && r <= interval[1]; }

bool Avoided(const std::vector<eColor>& avoid, eColor c) {
  return std::find(avoid.begin(), avoid.end(), c) != avoid.end();
}

}  // namespace

void TMatch3Puzzle::CalculatePieceVar() {
  int enabled = 0;
  for (int k = 0; k < kColours; ++k) enabled += mTypeEnabled[k] ? 1 : 0;
  int sum = 0;
  for (int k = 0; k < kColours; ++k) {
    if (!mTypeEnabled[k]) {
      // Equal ends mark a disabled colour. The scaling below sends both to the same value, so it
      // stays impossible to hit.
      mColorIntervals[k][0] = mColorIntervals[k][1] = -1;
      continue;
    }
    int weight = 100;
    if (mHasColorWeights) {
      auto it = mColorWeights.find(GetColor2ByInt(k));
      if (it != mColorWeights.end()) weight = it->second;
    }
    mColorIntervals[k][0] = sum;
    // The divisor cannot be zero here, since a disabled colour has already been skipped. Weights
    // 100 and 300 on two enabled colours add 50 and 150; the sum is 200, so the scaling halves the
    // bounds to (0, 25] and (25, 100].
    sum += weight / enabled;
    mColorIntervals[k][1] = sum;
  }
  if (sum <= 0) {
    // Nothing to weigh by: no interval is hit and every draw goes uniform.
    for (auto& interval : mColorIntervals) interval[0] = interval[1] = -1;
    return;
  }
  const float f = 100.0f / static_cast<float>(sum);
  for (auto& interval : mColorIntervals) {
    interval[0] = static_cast<int>(static_cast<float>(interval[0]) * f);
    interval[1] = static_cast<int>(static_cast<float>(interval[1]) * f);
  }
}

eColor TMatch3Puzzle::GetRandomColor2() {
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const int k = static_cast<int>(mRandom.Next() % kColours);
    if (mTypeEnabled[k]) return GetColor2ByInt(k);
  }
  for (int k = 0; k < kColours; ++k) {
    if (mTypeEnabled[k]) return GetColor2ByInt(k);
  }
  MPTK::logMessage("MATCH3 GetRandomColor2: no colour enabled");
  return COLOR_NONE;
}

eColor TMatch3Puzzle::GetRandomRebornColor2(int column) {
  int order[kColours] = {0, 1, 2, 3, 4, 5};
  // Shuffled before any branch, so the generator moves on by the same amount even on the paths
  // that never read order.
  mRandom.Shuffle(order, order + kColours);
  auto weighted = [this](const int* walk) {
    // r runs from 0 to 100 and 0 lies in no interval, so now and then a draw goes uniform whatever
    // the weights are.
    const int r = static_cast<int>(mRandom.Next() % 101);
    for (int i = 0; i < kColours; ++i) {
      if (Hits(mColorIntervals[walk[i]], r)) return GetColor2ByInt(walk[i]);
    }
    return GetRandomColor2();
  };
  static const int kIndexOrder[kColours] = {0, 1, 2, 3, 4, 5};
  const bool inBoard = column >= 0 && column < kBoardSide;
  if (mDifficulty <= 2 || !inBoard) return weighted(order);

  // Rows count downward from 0, so the first filled cell is the top of the stack. An empty column
  // leaves top at mHeight.
  int top = mHeight;
  for (int y = 0; y < mHeight; ++y) {
    if (mColorMap[CellIndex(column, y)] != COLOR_NONE) {
      top = y;
      break;
    }
  }
  const eColor topColour = top < mHeight ? mColorMap[CellIndex(column, top)] : COLOR_NONE;
  std::vector<eColor> avoid{topColour};
  auto avoidRefills = [&] {
    avoid.push_back(mLastRefillColor[column]);
    // Two equal entries to the left would become three in a row if this column repeated them, so
    // their colour is avoided as well.
    if (column >= 2 && mLastRefillColor[column - 2] == mLastRefillColor[column - 1])
      avoid.push_back(mLastRefillColor[column - 1]);
  };

  if (mDifficulty <= 4) {
    // Difficulty 3 applies the avoid list on one draw in two, difficulty 4 on one in three; the
    // other draws are plain weighted ones.
    const long odds = mDifficulty == 3 ? 2 : 3;
    if (mRandom.Next() % odds != 0) return weighted(kIndexOrder);
    avoidRefills();
    const int r = static_cast<int>(mRandom.Next() % 101);
    bool hit = false;
    for (int i = 0; i < kColours; ++i) {
      const int k = order[i];
      // Once the interval hit turns out to be avoided, the walk takes the next enabled colour in
      // shuffled order that is not. It does not wrap: with order 3, 0, 5, 1, 4, 2 and a hit on 5,
      // only 1, 4 and 2 are tried before the plain weighted draw, which may return an avoided
      // colour.
      if (!hit) {
        if (!Hits(mColorIntervals[k], r)) continue;
        hit = true;
        if (!Avoided(avoid, GetColor2ByInt(k))) return GetColor2ByInt(k);
      } else if (mTypeEnabled[k] && !Avoided(avoid, GetColor2ByInt(k))) {
        return GetColor2ByInt(k);
      }
    }
    return weighted(order);
  }

  // The new piece would come to rest at row top - 1, so the colours beside that cell are avoided
  // too.
  if (top > 0) {
    if (column > 0) avoid.push_back(mColorMap[CellIndex(column - 1, top - 1)]);
    if (column + 1 < mWidth) avoid.push_back(mColorMap[CellIndex(column + 1, top - 1)]);
  }
  avoidRefills();
  int intervals[kColours][2];
  int g = 0;
  bool survived = false;
  for (int k = 0; k < kColours; ++k) {
    if (mTypeEnabled[k] && !Avoided(avoid, GetColor2ByInt(k))) {
      // The remaining colours are packed end to end with their old widths, then stretched to 100
      // again. If 75 of 100 remain, a first interval (0, 25] becomes (0, 33].
      intervals[k][0] = g;
      g += mColorIntervals[k][1] - mColorIntervals[k][0];
      intervals[k][1] = g;
      survived = true;
    } else {
      intervals[k][0] = intervals[k][1] = -1;
    }
  }
  // With every enabled colour avoided, the avoid list is dropped. g is still 0 here, and disabled
  // colours add a width of 0.
  if (!survived) {
    for (int k = 0; k < kColours; ++k) {
      intervals[k][0] = g;
      g += mColorIntervals[k][1] - mColorIntervals[k][0];
      intervals[k][1] = g;
    }
  }
  const int r = static_cast<int>(mRandom.Next() % 101);
  // Guards the division below when the colours left have no width between them.
  if (g <= 0) return GetRandomColor2();
  const float f = 100.0f / static_cast<float>(g);
  for (int k = 0; k < kColours; ++k) {
    const int scaled[2] = {static_cast<int>(static_cast<float>(intervals[k][0]) * f),
                           static_cast<int>(static_cast<float>(intervals[k][1]) * f)};
    if (Hits(scaled, r)) return GetColor2ByInt(k);
  }
  return GetRandomColor2();
}

std::wstring TMatch3Puzzle::GetRandomColor() { return GetRandomColorExcept(L"", L""); }

std::wstring TMatch3Puzzle::GetRandomColorExcept(std::wstring a, std::wstring b) {
  auto fits = [&](int index) {
    // Both loops share this test, so the fallback keeps the same exclusions as the random draws.
    // An empty a or b excludes nothing.
    if (!mTypeEnabled[index]) return false;
    const std::wstring name = GetTypeFromInt(index);
    return !(!a.empty() && name == a) && !(!b.empty() && name == b);
  };
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const int index = static_cast<int>(mRandom.Next() % kMaxPieceTypes);
    if (fits(index)) return GetTypeFromInt(index);
  }
  for (int index = 0; index < kMaxPieceTypes; ++index) {
    if (fits(index)) return GetTypeFromInt(index);
  }
  MPTK::logMessage("MATCH3 GetRandomColor: no enabled type fits");
  return std::wstring();
}

TMatch3Piece* TMatch3Puzzle::GetRandomPiece() { return GetRandomPieceWhere(nullptr); }

void TMatch3Puzzle::ChangeColors() {
  if (!mChangeColors || mRandomLevel) return;
  int order[kColours] = {0, 1, 2, 3, 4, 5};
  mRandom.Shuffle(order, order + kColours);
  eColor next[kColours + 1] = {};
  // One mapping serves the whole board, so pieces that shared a colour still share one afterwards.
  // If order starts with 2, pieces of colour value 1 take GetColor2ByInt(2).
  for (int k = 0; k < kColours; ++k) next[k + 1] = GetColor2ByInt(order[k]);
  for (TMatch3Piece* p : mPieces) {
    if (!p || p->mDestroyed || p->mIsDiamond || p->mIsDrop) continue;
    if (p->mColor <= COLOR_NONE || p->mColor > kColours) continue;
    ChangeColor(p, next[p->mColor]);
  }
}

void TMatch3Puzzle::ChangeColor(TMatch3Piece* piece, eColor color) {
  if (!piece || piece->mSpecial == SPECIAL_MULTICOLOR || piece->mHasBot) return;
  const Kivo::TPoint<int> at = piece->GetPoint();
  // A piece still above the board has no cell in the map, so only its own colour changes.
  if (at.x >= 0 && at.y >= 0 && at.x < kBoardSide && at.y < kBoardSide)
    mColorMap[CellIndex(at.x, at.y)] = color;
  piece->mColor = color;
  const std::wstring type = GetColorByColor2(color, piece->mSpecial);
  const std::string frame(type.begin(), type.end());
  if (piece->mSpecial == SPECIAL_NONE) {
    piece->SwitchToType(type, SPECIAL_NONE, frame, false, L"", L"", true);
  } else {
    piece->CreateSpecial(type, piece->mSpecial, "", GetAnimTexture(type), true, false,
                         frame + "s");
  }
}
