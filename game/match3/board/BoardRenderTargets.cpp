// The pictures drawn once per build: the score decoration, the strip and
// coin icon under the board and the drop exits over the pieces, and the
// letting go of every texture when the graphics context is lost.
#include <list>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/shell/contract/ShellServices.h"

namespace {

// Gives an empty reference when there is no app or image manager, so a caller that needs the image
// itself has to test Get() first.
Kivo::SharedItemRef<Kivo::KivoImage> Picture(const char* name) {
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  return images ? images->GetSharedImage(name, "", true, nullptr)
                : Kivo::SharedItemRef<Kivo::KivoImage>();
}

// Sprites start at alpha 0 and stay unseen until their alpha is raised; on a restore, DoRestore
// sets the score layer's children to mBoardAlpha.
TSprite::Ptr Faded(int layer, const char* name, float x, float y) {
  TSprite::Ptr s = TSprite::Create(layer, Picture(name));
  s->spec.alpha = 0;
  s->spec.transform.m20 = x;
  s->spec.transform.m21 = y;
  return s;
}

}  // namespace

// Lays the border in two parts that meet end to end. With x = 100, width = 300 and capWidth = 20,
// the first part gets the horizontal factor 280 and the second starts at 380 with the factor 20.
void TMatch3Puzzle::SetScoreBorderParam(float x, float y, float width, float capWidth) {
  if (mScoreBorder1) {
    mScoreBorder1->spec.transform.m20 = x;
    mScoreBorder1->spec.transform.m21 = y;
    mScoreBorder1->spec.transform.m00 = width - capWidth;
  }
  if (mScoreBorder2 && !Kivo::TInstances::GetTInst().mIsPhone) {
    mScoreBorder2->spec.transform.m20 = x + width - capWidth;
    mScoreBorder2->spec.transform.m21 = y;
    mScoreBorder2->spec.transform.m00 = capWidth;
  }
}

void TMatch3Puzzle::CreateRenderTargets() {
  const bool phone = Kivo::TInstances::GetTInst().mIsPhone;
  const int screenW = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 0;
  const int screenH = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() : 0;

  // The score decoration: the plate between two ends and the border
  // stretched from the left end to the right one.
  const float leftX = static_cast<float>(mLowerStripPos.x);
  const float leftY = static_cast<float>(mLowerStripPos.y);
  TSprite::Ptr left = Faded(0, "images/match3/interface/score_border_left", leftX, leftY);
  TSprite::Ptr plate = Faded(1, "images/match3/interface/score",
                             leftX + Kivo::Settings::Number(mLayout, "scoreimg_x"), 0);
  // Set only now because the height comes from the loaded picture: a plate 80 high over a strip at
  // y = 600 starts at 580, a quarter of its height above the strip.
  plate->spec.transform.m21 = leftY - 0.25f * plate->GetTextureHeight();
  TSprite::Ptr right = Faded(0, "images/match3/interface/score_border_right", 0, 0);
  const float rightW = static_cast<float>(right->GetTextureWidth());
  // Off the phone, half the picture's width stays free at the screen's right: 1024 wide with a
  // picture of 40 gives 964.
  right->spec.transform.m20 = phone ? screenW - rightW : screenW - 1.5f * rightW;
  // Lines up the lower edges of the two ends: a left end 60 high and a right end 50 high put the
  // right one 10 lower.
  right->spec.transform.m21 =
      leftY + (left->GetTextureHeight() - right->GetTextureHeight());
  mScoreBorder1 = Faded(0, "images/match3/interface/score_border_center", 0, 0);
  float capWidth = 0;
  // On a phone this stays null and capWidth stays 0, so the first part takes the whole gap.
  mScoreBorder2.reset();
  if (!phone) {
    mScoreBorder2 = Faded(0, "images/match3/interface/score_border_center2", 0, 0);
    Kivo::SharedItemRef<Kivo::KivoImage> star = Picture("images/match3/interface/star3");
    capWidth = star.Get() ? 0.35f * star.Get()->GetWidth() : 0.0f;
  }
  const float a = leftX + left->GetTextureWidth();
  // The gap runs from the left end's right side to the right end's x, so both ends must be placed
  // before this call.
  SetScoreBorderParam(a, right->spec.transform.m21, right->spec.transform.m20 - a, capWidth);
  mScoreLayer = TSprite::Create(0);
  mScoreLayer->AddChild(plate);
  mScoreLayer->AddChild(left);
  mScoreLayer->AddChild(right);
  mScoreLayer->AddChild(mScoreBorder1);
  if (mScoreBorder2) mScoreLayer->AddChild(mScoreBorder2);

  // Under the board: the upper strip and the coin icon in one picture.
  if (!mUnderLayer) mUnderLayer = TSprite::Create(7);
  if (!mOverLayer) mOverLayer = TSprite::Create(8);
  std::list<TSprite::Ptr> under;
  TSprite::Ptr strip = TSprite::Create(0, Picture("images/match3/interface/bg_field"));
  strip->spec.transform.m20 = static_cast<float>(mUpperStripPos.x);
  strip->spec.transform.m21 = static_cast<float>(mUpperStripPos.y);
  under.push_back(strip);
  TSprite::SpriteList coin;
  if (mInterface) {
    // These are the interface's own sprites, not copies, so what is done to them here also shows
    // on the icon.
    if (TSprite::Ptr icon = mInterface->GetSprite()) coin = icon->GetAllChildren();
  }
  under.insert(under.end(), coin.begin(), coin.end());
  mUnderLayer->SetTexture(
      TSprite::CreateRenderTargetTextureFromSprites(screenW, screenH, under, {0, 0}, 0));
  // Left at 0 here, unlike mOverLayer, which takes mBoardAlpha at once; DoRestore raises it after
  // this call.
  mUnderLayer->spec.alpha = 0;

  // Over the pieces: each drop exit centred under its cell.
  std::list<TSprite::Ptr> over;
  for (const Kivo::TPoint<int>& c : mDropExitLine) {
    TSprite::Ptr exit = TSprite::Create(5, Picture("images/match3/drop_end"));
    // The centre goes to the middle of the picture and m20 to the middle of the cell: with cells
    // 60 wide, column 2 gives 150 plus the origin.
    exit->spec.centerX = exit->GetTextureWidth() / 2.0f;
    exit->spec.transform.m20 = mCellW * c.x + mCellW * 0.5f + mFxOriginX;
    exit->spec.transform.m21 = static_cast<float>(mCellH * c.y + mCellH) + mFxOriginY;
    over.push_back(exit);
  }
  // A level without drop exits has nothing to draw over its pieces.
  mOverLayer->SetTexture(over.empty() ? Kivo::SharedItemRef<Kivo::KivoImage>()
                                      : TSprite::CreateRenderTargetTextureFromSprites(
                                            screenW, screenH, over, {0, 0}, 0));
  mOverLayer->spec.alpha = mBoardAlpha;

  // Must follow the drawing of the under picture, which needs these textures. The icon's children
  // stay without a texture from here on, as their look is now part of mUnderLayer.
  for (const TSprite::Ptr& s : coin) s->SetTexture(Kivo::SharedItemRef<Kivo::KivoImage>());
  strip->SetTexture(Kivo::SharedItemRef<Kivo::KivoImage>());
}

// Does nothing during a comic, before the board runs, or when already unloaded, so a second loss
// before DoRestore has cleared the flag changes nothing. RestoreTextures acts only if this flag
// was set.
void TMatch3Puzzle::UnloadTextures() {
  if (mComicStarted || mComicPlaying || !mBoardRunning || mTexturesUnloaded) return;
  mTexturesUnloaded = true;
  for (TMatch3Piece* piece : mPieces) {
    if (piece) piece->FreeTexture();
  }
  if (mResources) mResources->ClearResgroup(mResourceGroup);
  // The state goes from 1 here to 2 in RestoreTextures and back to 0 at the end of DoRestore.
  mRestoreState = 1;
  mBackgroundImage = Kivo::SharedItemRef<Kivo::KivoImage>();
  if (mCellLayer && mBoardSprite) mBoardSprite->RemoveChild(mCellLayer);
  mCellLayer.reset();
  mFrameImages.clear();
  if (mFrameSprite && mBoardSprite) mBoardSprite->RemoveChild(mFrameSprite);
  const Kivo::SharedItemRef<Kivo::KivoImage> none;
  if (mUnderLayer) mUnderLayer->SetTexture(none);
  if (mScoreLayer) {
    mScoreLayer->SetTexture(none);
    // The score sprites hold their own pictures, so emptying the layer's texture alone would not
    // let those go; CreateRenderTargets builds a new layer with new children.
    mScoreLayer->RemoveChildren();
  }
  if (mOverLayer) mOverLayer->SetTexture(none);
  // The centre stage only marks its widgets for redrawing until the restore
  // releases it.
  VoruZuvuder::Stage::GetCenterStage()->mChildrenFrozen = true;
  // The atlas objects themselves stay, since DoRestore calls Restore on the same three.
  for (TAtlasTexture* atlas : {mGemsAtlas.get(), mFieldsAtlas.get(), mIceAtlas.get()}) {
    if (atlas) atlas->Free();
  }
  // Comes last, so the references dropped above are already gone when the shared images are
  // cleaned.
  if (Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetImageManager()) {
    Kivo::gKivoAppBase->GetImageManager()->CleanSharedImages(false);
  }
}
