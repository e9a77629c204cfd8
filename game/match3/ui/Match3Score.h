// The score as the board reaches it: the floating number shown over a cell
// where points were earned, the score bar that counts them up, and the
// level's balance table with its bonus values and amplifiers.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "game/match3/ui/Match3Balance.h"

class TAtlasTexture;

// One floating number: it rises and fades for a second; points earned on
// its cell while it is young join it.
class TMatch3Score {
 public:
  static constexpr float kLifetime = 1.0f;
  static constexpr float kRise = 40.0f;  // pixels over its life

  void Init(std::shared_ptr<TAtlasTexture> atlas, int points, Kivo::KivoVector2 position,
            Kivo::TPoint<int> cell, Kivo::KivoColor colour);
  void AddScore(int points) { mPoints += points; }
  // False once its second is over.
  bool Update(float dt);

  Kivo::TPoint<int> GetCell() const { return mCell; }
  float GetAge() const { return mAge; }
  int GetPoints() const { return mPoints; }
  Kivo::KivoVector2 GetPosition() const { return mPosition; }
  Kivo::KivoColor GetColour() const { return mColour; }
  float GetAlpha() const { return mAlpha; }

 private:
  std::shared_ptr<TAtlasTexture> mAtlas;
  int mPoints = 0;
  Kivo::KivoVector2 mStart, mPosition;
  Kivo::TPoint<int> mCell;
  Kivo::KivoColor mColour;
  float mAge = 0;
  float mAlpha = 1;
};

// The score bar: it counts the points it is given up to what was earned.
class TMatch3ScorePanel {
 public:
  virtual ~TMatch3ScorePanel() = default;
  virtual void AddScore(int points, bool animate);
  int GetTarget() const { return mTarget; }

 private:
  int mTarget = 0;
};
