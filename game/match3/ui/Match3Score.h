// The score as the board reaches it: the floating number shown over a cell
// where points were earned, the score road that counts them up, and the
// level's balance table with its bonus values and amplifiers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "game/match3/ui/Match3Balance.h"

class TAtlasTexture;
class TBatchSprite;

namespace Kivo {
class Graphics;
}

// One floating number: it rises from its cell for a second while it fades;
// points earned on its cell while it is young join it.
class TMatch3Score {
 public:
  TMatch3Score();
  TMatch3Score(const TMatch3Score&) = delete;
  TMatch3Score& operator=(const TMatch3Score&) = delete;
  ~TMatch3Score();

  void Init(std::shared_ptr<TAtlasTexture> atlas, int value, Kivo::KivoVector2 position,
            Kivo::TPoint<int> cell, Kivo::KivoColor colour);
  // The digits are laid out again around the same centre.
  void AddScore(int points);
  // False once its second is over.
  bool Update(float dt);
  void Draw(Kivo::Graphics* g);

  Kivo::TPoint<int> GetCell() const { return mCell; }
  float GetAge() const { return mElapsed; }
  int GetPoints() const { return mValue; }
  Kivo::KivoVector2 GetPosition() const { return Kivo::KivoVector2(mX, mY); }
  Kivo::KivoColor GetColour() const { return mColour; }
  float GetAlpha() const { return mAlpha; }
  const std::vector<std::shared_ptr<TBatchSprite>>& GetDigits() const { return mDigits; }

 private:
  void LayOut();

  Kivo::TPoint<int> mCell;
  int mValue = 0;
  std::string mNumber;
  float mElapsed = 0;
  float mAlpha = 1;
  Kivo::KivoColor mColour;
  std::vector<std::shared_ptr<TBatchSprite>> mDigits;
  std::shared_ptr<TAtlasTexture> mAtlas;
  float mX = 0, mY = 0;
  float mFactor = 1;
};

#include "game/match3/ui/ScorePanel.h"
