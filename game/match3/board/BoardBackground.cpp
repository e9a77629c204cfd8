// The board's still picture: one cell object per position with its tile in
// the cell layer, and the map's rocks, mushrooms and covers on them.
#include <algorithm>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/core/MPTK.h"

void TMatch3Puzzle::CreateBackgroundRT() {
  const bool restoring = mTexturesUnloaded;
  if (mCellLayer && mBoardSprite) mBoardSprite->RemoveChild(mCellLayer);
  mCellLayer = TSprite::Create(1);
  const Kivo::TPoint<int> cellSize(mCellW, mCellH);
  for (int x = 0; x < mWidth && x < kBoardSide; ++x) {
    bool cellAbove = false;
    for (int y = 0; y < mHeight && y < kBoardSide; ++y) {
      const int i = CellIndex(x, y);
      const int kind = mCellKindMap[i];
      TMatch3Field* field = restoring ? mFields[i] : nullptr;
      if (!field) {
        // A cell made again outside a restore replaces the old one.
        delete mFields[i];
        field = new TMatch3Field(mFieldsAtlas);
        field->Init(kind == 2 && (x + y) % 2 == 1, x, y, cellSize, kind == 2);
        field->mKind = kind;
        mFields[i] = field;
      }
      if (kind == 2) {
        cellAbove = true;
      } else if (!cellAbove && kind == 1 && mSpawnColumnDone[x]) {
        mSpawnMap[i] = true;
      }
      if (field->mTileSprite) mCellLayer->AddChild(field->mTileSprite, true);
    }
  }
  if (mBoardSprite) mBoardSprite->AddChild(mCellLayer, true);
  mTexturesUnloaded = false;
}

void TMatch3Puzzle::CreateBackground() {
  // The board's generator was seeded once when the board was made; the
  // background draws nothing from it.
  CreateBackgroundRT();
  const bool covers = std::find(mGoals.begin(), mGoals.end(), Kivo::COND_BACK) != mGoals.end();
  for (int x = 0; x < mWidth && x < kBoardSide; ++x) {
    for (int y = 0; y < mHeight && y < kBoardSide; ++y) {
      const int i = CellIndex(x, y);
      TMatch3Field* field = mFields[i];
      if (!field) continue;
      if (mRockMap[i]) field->InitRock(mIceAtlas);
      if (mMushroomMap[i]) field->InitMushroom(mIceAtlas, true);
      const int layers = mCoverMap[i];
      if (covers && layers != 0) {
        if (layers == 1 || layers == 2) {
          field->InitCover(layers);
        } else {
          MPTK::logMessage("COVERS MORE THAN 2 NOT SUPPORTED!");
        }
        ++mCoverCount;
      }
    }
  }
  InitStartPos();
  ConstructEmptyFields();
}
