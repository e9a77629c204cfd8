/*
 * Builds the sprites of one cell and runs its short animations. Init comes first: it sets the cell
 * size that the fitting needs and the tile sprite that the cover and the blocker hang from. A rock
 * or mushroom closes the cell through mOpen, and removing it opens the cell again. Update plays
 * the rock break and the mushroom's death on the shared clock mTime, while growth advances by a
 * fixed step per call.
 */
#include "game/match3/board/Match3Field.h"

#include <algorithm>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"

TMatch3Field::TMatch3Field(std::shared_ptr<TAtlasTexture> atlas) : mAtlas(std::move(atlas)) {}

TMatch3Field::~TMatch3Field() = default;

void TMatch3Field::CentreOnCell(TBatchSprite& sprite) const {
  sprite.spec.centerX = mCellW / 2.0f;
  sprite.spec.centerY = mCellH / 2.0f;
}

// A 128 pixel frame on a 64 pixel cell gets scale 0.5 and a shift of -(1 - 0.5) * 64 / 2 = -16.
// The width step writes m11 as plain or mirrored 1, which the height step replaces when the height
// differs too.
void TMatch3Field::FitToCell(TBatchSprite& sprite, bool mirrorY) const {
  auto& m = sprite.spec.transform;
  const int fw = sprite.GetWidth();
  const int fh = sprite.GetHeight();
  if (fw != mCellW && fw > 0) {
    const float sx = static_cast<float>(mCellW) / fw;
    m.m00 = sx;
    m.m11 = mirrorY ? -1.0f : 1.0f;
    m.m20 += -(1 - sx) * mCellW / 2;
  }
  if (fh != mCellH && fh > 0) {
    const float sy = static_cast<float>(mCellH) / fh;
    m.m11 = mirrorY ? -sy : sy;
    m.m21 += -(1 - sy) * mCellH / 2;
  }
}

void TMatch3Field::AddToTile(const std::shared_ptr<TBatchSprite>& sprite) {
  if (mTileSprite) mTileSprite->AddChild(sprite);
}

void TMatch3Field::Init(bool odd, int x, int y, Kivo::TPoint<int> cellSize, bool tile) {
  mX = x;
  mY = y;
  mCellW = cellSize.x;
  mCellH = cellSize.y;
  mPosX = static_cast<float>(x * mCellW);
  mPosY = static_cast<float>(y * mCellH);
  mOpen = tile;
  // A cell without a tile still gets an empty sprite, so its children have a parent.
  mTileSprite = tile ? TBatchSprite::Create(0, mAtlas, odd ? "field01" : "field03")
                     : TBatchSprite::Create(0);
  CentreOnCell(*mTileSprite);
  // The pivot is the cell's middle, so column 3 of 64 pixel cells stands at 192 + 32 = 224.
  mTileSprite->spec.transform.m20 = mPosX + mCellW / 2.0f;
  mTileSprite->spec.transform.m21 = mPosY + mCellH / 2.0f;
}

void TMatch3Field::InitCover(int layers) {
  // Any other count leaves the cell uncovered.
  if (layers != 1 && layers != 2) return;
  mCoverSprite = TBatchSprite::Create(0, mAtlas, layers == 2 ? "field_destr2" : "field_destr");
  CentreOnCell(*mCoverSprite);
  FitToCell(*mCoverSprite, false);
  mHasCover = true;
  AddToTile(mCoverSprite);
  mCoverLayers = mCoverLeft = layers;
}

void TMatch3Field::DestroyCover() {
  mCoverLeft -= 1;
  if (mCoverLeft < 1) {
    if (mCoverSprite) {
      mCoverSprite->SetTexture(std::string());
      if (mTileSprite) mTileSprite->RemoveChild(mCoverSprite);
    }
    mHasCover = false;
  }
}

void TMatch3Field::InitRock(std::shared_ptr<TAtlasTexture> atlas) {
  if (mHasRock) return;
  mBlockerSprite = TBatchSprite::Create(1, std::move(atlas), "rock");
  CentreOnCell(*mBlockerSprite);
  FitToCell(*mBlockerSprite, false);
  mHasRock = true;
  AddToTile(mBlockerSprite);
  mOpen = false;
}

void TMatch3Field::InitRock(std::string frame, int rotation, std::shared_ptr<TAtlasTexture> atlas) {
  mBlockerSprite = TBatchSprite::Create(1, std::move(atlas), frame);
  CentreOnCell(*mBlockerSprite);
  // An empty frame gives no picture to fit; a rotation of 2 mirrors the rock vertically.
  if (!frame.empty()) FitToCell(*mBlockerSprite, rotation == 2);
  mHasRock = true;
  AddToTile(mBlockerSprite);
  mOpen = false;
}

// The cell opens at once; mRockBreaking just makes Update report the end about 0.3 s later. The
// answer is true even when there was no rock.
bool TMatch3Field::DestroyRock() {
  if (mHasRock) {
    mHasRock = false;
    if (mBlockerSprite) {
      mBlockerSprite->SetTexture(std::string());
      // The atlas is handed the raw pointer, so this has to come before the reset.
      if (mBlockerSprite->atlasTexture) mBlockerSprite->atlasTexture->RemoveSprite(mBlockerSprite.get());
      if (mTileSprite) mTileSprite->RemoveChild(mBlockerSprite);
      mBlockerSprite.reset();
    }
    mOpen = true;
    mRockBreaking = true;
  }
  return true;
}

void TMatch3Field::InitMushroom(std::shared_ptr<TAtlasTexture> atlas, bool instant) {
  if (mHasRock) return;
  mBlockerSprite = TBatchSprite::Create(3, std::move(atlas), "mushroom");
  CentreOnCell(*mBlockerSprite);
  mTargetScaleX = mTargetScaleY = 1;
  auto& m = mBlockerSprite->spec.transform;
  const int fw = mBlockerSprite->GetWidth();
  const int fh = mBlockerSprite->GetHeight();
  if (fw != mCellW && fw > 0) {
    mTargetScaleX = static_cast<float>(mCellW) / fw;
    m.m20 += -(1 - mTargetScaleX) * mCellW / 2;
  }
  if (fh != mCellH && fh > 0) {
    mTargetScaleY = static_cast<float>(mCellH) / fh;
    m.m21 += -(1 - mTargetScaleY) * mCellH / 2;
  }
  // An instant mushroom stands at full size; otherwise it starts at scale 0 and Update grows it to
  // the target scales worked out above.
  if (instant) {
    m.m00 = mTargetScaleX;
    m.m11 = mTargetScaleY;
  } else {
    match3::PlaySound("match3.mushromm_grows");
    mMushroomGrows = true;
    m.m00 = m.m11 = 0;
  }
  mHasMushroom = true;
  AddToTile(mBlockerSprite);
  mOpen = false;
}

// Just starts the fade: the cell stays closed until Update finishes it.
void TMatch3Field::DestroyMushroom() {
  if (!mHasMushroom) return;
  mHasMushroom = false;
  mMushroomDying = true;
  match3::PlaySound("match3.mushromm_death");
}

bool TMatch3Field::Update(float dt) {
  if (mRockBreaking) {
    if (mTime + dt > 0.3f) {
      mTime = 0;
      mRockBreaking = false;
      // Returning here leaves a dying or growing mushroom to wait for the next call.
      return false;
    }
    mTime += dt;
  }
  if (mMushroomDying) {
    mTime += dt;
    if (mBlockerSprite) {
      auto& m = mBlockerSprite->spec.transform;
      // 3.33 * 0.3 is 0.999, so the picture is all but gone when the time is up.
      mBlockerSprite->spec.alpha = 1 - 3.33f * mTime;
      m.m11 *= 1.005f;
      m.m00 = m.m11;
    }
    if (mTime > 0.3f) {
      if (mBlockerSprite) {
        mBlockerSprite->SetTexture(std::string());
        mBlockerSprite->spec.alpha = 1;
        if (mTileSprite) mTileSprite->RemoveChild(mBlockerSprite);
      }
      mOpen = true;
      mTime = 0;
      mMushroomDying = false;
      return false;
    }
  }
  if (!mMushroomGrows) return true;
  if (!mBlockerSprite) {
    mMushroomGrows = false;
    return false;
  }
  auto& m = mBlockerSprite->spec.transform;
  // Each call adds a fiftieth of the target, whatever dt is.
  m.m00 = std::min(mTargetScaleX, m.m00 + 0.02f * mTargetScaleX);
  const float s = m.m11 + 0.02f * mTargetScaleY;
  const float rest = -(1 - mTargetScaleY) * mCellH / 2;
  // A step short of the target by rounding still counts as the last one, so
  // the growth takes fifty calls.
  if (s < mTargetScaleY - 1e-4f * mTargetScaleY) {
    m.m11 = s;
    // Half of the missing height is added to the resting offset, which keeps s * mCellH / 2 + m21
    // constant. With target 0.5 and a 64 pixel cell, rest is -16; at s = 0.25 the offset is -8,
    // and both sums give 0.
    m.m21 = rest + (mTargetScaleY - s) * mCellH / 2;
    return true;
  }
  m.m11 = mTargetScaleY;
  m.m21 = rest;
  mMushroomGrows = false;
  return false;
}
