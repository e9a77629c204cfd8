// The bonus spin's stars: each flies from one start point onto a random
// piece, bursts on it and turns it into a special for the final
// destruction. The turn flow launches the next star whenever Update says it
// is due.
#pragma once

#include <memory>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/geometry/KivoVector.h"

class TSprite;
class TBatchSprite;
class TMyPyro;
class TAtlasTexture;
class TMatch3Piece;
class TMatch3Puzzle;

class TStarsManager {
 public:
  struct sFallStar {
    std::shared_ptr<TBatchSprite> sprite;
    std::shared_ptr<TMyPyro> trail;
    float x = 0, y = 0;
    float tx = 0, ty = 0;
    float scale = 0.75f;
    TMatch3Piece* piece = nullptr;
    float progress = 0;
    bool landed = false;
    bool burstShown = false;
    float angle = 0;
  };

  TStarsManager();
  TStarsManager(const TStarsManager&) = delete;
  TStarsManager& operator=(const TStarsManager&) = delete;
  ~TStarsManager();

  // The board converts the landed stars' pieces and shows the bursts.
  void SetBoard(TMatch3Puzzle* board) { mBoard = board; }
  void Init(int count, Kivo::KivoVector2 start, Kivo::KivoVector2 targetOffset,
            Kivo::TRect<int> startFlyRect, int rate, std::shared_ptr<TSprite> parent);
  // A null piece launches nothing.
  void CreateStar(TMatch3Piece* piece);
  // 0 when the next star is due (the stars then stand still), else 1.
  int Update(float dt);
  int GetCount() const;
  int CheckFlyEnd();
  void StartSpin() {}
  // Ends every flight without converting its piece.
  void Clear();

  const std::vector<sFallStar*>& Stars() const { return mStars; }
  int Remaining() const { return mRemaining; }
  const std::shared_ptr<TSprite>& Root() const { return mRoot; }

 private:
  void Land(sFallStar& star);

  float mOffsetX = 0, mOffsetY = 0;
  int mRemaining = 0;
  float mStartX = 0, mStartY = 0;
  std::shared_ptr<TSprite> mRoot;
  std::vector<sFallStar*> mStars;
  float mClock = 0;
  Kivo::TRect<int> mStartFlyRect;
  int mRate = 0;
  bool mFlyEnd = false;
  int mFlyEndValue = 0;
  std::shared_ptr<TAtlasTexture> mStarsAtlas;
  std::shared_ptr<TAtlasTexture> mFxAtlas;
  TMatch3Puzzle* mBoard = nullptr;
};
