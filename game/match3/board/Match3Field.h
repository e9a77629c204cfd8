// One board cell: its tile and what belongs to the cell rather than to a
// piece: a cover of one or two layers, a rock or a mushroom. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/TPoint.h"

class TAtlasTexture;
class TBatchSprite;

class TMatch3Field {
 public:
  explicit TMatch3Field(std::shared_ptr<TAtlasTexture> atlas);
  ~TMatch3Field();
  TMatch3Field(const TMatch3Field&) = delete;
  TMatch3Field& operator=(const TMatch3Field&) = delete;

  void Init(bool odd, int x, int y, Kivo::TPoint<int> cellSize, bool tile);
  void InitCover(int layers);
  void DestroyCover();
  void InitRock(std::shared_ptr<TAtlasTexture> atlas);
  void InitRock(std::string frame, int rotation, std::shared_ptr<TAtlasTexture> atlas);
  bool DestroyRock();
  void InitMushroom(std::shared_ptr<TAtlasTexture> atlas, bool instant);
  void DestroyMushroom();
  // False when an animation ended in this call.
  bool Update(float dt);

  bool mCoverHit = false;
  bool mOpen = false;
  int mX = 0, mY = 0;
  std::shared_ptr<TBatchSprite> mTileSprite;
  std::shared_ptr<TBatchSprite> mCoverSprite;
  std::shared_ptr<TBatchSprite> mBlockerSprite;
  float mPosX = 0, mPosY = 0;
  bool mHasCover = false;
  int mCoverLayers = 0;
  int mCoverLeft = 0;
  bool mHasRock = false;
  int mKind = 2;
  int mCellW = 0, mCellH = 0;
  bool mRockBreaking = false;
  float mTime = 0;
  bool mHasMushroom = false;
  bool mMushroomDying = false;
  bool mMushroomGrows = false;
  float mTargetScaleX = 0, mTargetScaleY = 0;
  std::shared_ptr<TAtlasTexture> mAtlas;

 private:
  void CentreOnCell(TBatchSprite& sprite) const;
  // Scales a frame that is not the cell's size onto the cell.
  void FitToCell(TBatchSprite& sprite, bool mirrorY) const;
  void AddToTile(const std::shared_ptr<TBatchSprite>& sprite);
};
