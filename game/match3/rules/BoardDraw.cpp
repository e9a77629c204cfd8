// The level screen, once per frame, in a fixed order: each layer covers the
// ones before it. The board's pieces, cells, ice and bursts come from the
// four atlas batches, not one draw each.
#include "game/match3/rules/BoardDraw.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/KivoRavezTransform.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/BackgroundCover.h"
#include "game/match3/board/Match3Fx.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/TauntManager.h"
#include "game/shell/LoadingScreen.h"

namespace match3 {
namespace {
BoardDrawParts gDefaultParts;
// Borrowed, not owned: whoever installs the parts must keep them alive until another set or null
// is installed, because every frame reads this pointer.
BoardDrawParts* gParts = nullptr;
}  // namespace
BoardDrawParts& GetBoardDrawParts() { return gParts ? *gParts : gDefaultParts; }
void SetBoardDrawParts(BoardDrawParts* parts) { gParts = parts; }
void BoardDrawParts::Inventory(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mInventory) board.mInventory->Draw(g);
}
}  // namespace match3

namespace {

// A sprite sets its own colour; the board fades one through its parent's
// alpha.
void DrawTree(Kivo::Graphics* g, const std::shared_ptr<TSprite>& sprite, float alpha = 1) {
  // An empty pointer is skipped, so a level without some layer needs no check at the call.
  if (sprite) sprite->Draw(g, Kivo::TDrawSpec(Kivo::KivoVector2(0, 0), alpha, 1), -1);
}

void DrawBatch(Kivo::Graphics* g, const std::shared_ptr<TAtlasTexture>& atlas) {
  if (atlas) atlas->DrawTexture(g);
}

int ScreenW() { return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetWidth() : 0; }
int ScreenH() { return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetHeight() : 0; }

}  // namespace

// Early returns split the frame into stages: nothing but the priming draw while restoring or with
// textures unloaded, the background alone before the level starts or during a comic, and otherwise
// the full stack. What must stay bright goes after the dim near the end.
void TMatch3Puzzle::Draw(Kivo::Graphics* g) {
  if (!g) return;
  // Taken once, so a set installed while the frame is being drawn takes effect from the next
  // frame.
  match3::BoardDrawParts& parts = match3::GetBoardDrawParts();
  // Drawn once before anything shows, so its resources are ready at the
  // first visible frame.
  if (!mAnimPrimed && mAnimManager) {
    mAnimManager->Draw(g);
    mAnimPrimed = true;
  }
  if (mRestoreState > 0) {
    // State 4 tells that a frame has passed through here in state 3. It is still above zero, so
    // drawing stays off until the state is changed elsewhere.
    if (mRestoreState == 3) mRestoreState = 4;
    return;
  }
  if (mTexturesUnloaded) return;

  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const bool tabletLowRes = !inst.mIsPhone && !inst.mIsRetina;
  if (tabletLowRes) {
    const float w = static_cast<float>(ScreenW());
    Kivo::KivoRavezTransform t;
    // The background is laid out for a width of 1024. A 768 wide screen gets a scale of 0.75 and a
    // vertical shift of -128; at 1024 both change nothing.
    t.Translate(0, (w - 1024) / 2);
    t.Scale(w / 1024, w / 1024);
    g->PushTransform(t);
  }
  if (Kivo::KivoImage* bg = mBackgroundImage.Get()) {
    // A missing art scale counts as 1, which also keeps the divisions below from dividing by zero.
    const float scale = mArtScale > 0 ? mArtScale : 1;
    const int w = static_cast<int>(2 * bg->GetWidth() / scale);
    const int h = static_cast<int>(2 * bg->GetHeight() / scale);
    // Drawn once, covering the whole screen: no trace of the last screen
    // (or of the banner's travel) shows beside it.
    Kivo::TRect<int> at(mBackgroundOffsetX, mBackgroundOffsetY, w, h);
    // CoverScreen works in real screen pixels, so it is left out when the transform above already
    // does the scaling.
    if (!tabletLowRes) at = match3::CoverScreen(at.x, at.y, w, h, ScreenW(), ScreenH());
    g->DrawImage(bg, at.x, at.y, at.width, at.height);
  }
  // Must come before the layers below, which are not meant to get the background's scale.
  if (tabletLowRes) g->ClearTransforms();

  if (!mStarted || mComicPlaying) return;

  // Rounded down: a board alpha of 0.5 gives 127. The move counters use this value even when no
  // fade is running.
  const int alpha = static_cast<int>(std::floor(mBoardAlpha * 255));
  const bool fading = mBoardFadeIn || bStartAnim;
  if (fading) {
    g->SetColorizeImages(true);
    g->SetColor(Kivo::KivoColor(255, 255, 255, alpha));
  }
  DrawTree(g, mUnderLayer, fading ? alpha / 255.0f : 1);
  if (fading) g->SetColorizeImages(false);

  DrawTree(g, mBackgroundSprite);
  DrawBatch(g, mFieldsAtlas);
  DrawTree(g, mBoardOverlay);
  DrawBatch(g, mIceAtlas);
  DrawTree(g, mMidLayer);
  DrawBatch(g, mDestroyAtlas);
  DrawTree(g, mUnderPiecesLayer);
  DrawBatch(g, mGemsAtlas);
  DrawTree(g, mOverPiecesLayer);
  DrawTree(g, mOverLayer);

  // During the win animation these two wait until after the dim, so that it does not darken them.
  if (!mWinAnim) {
    DrawTree(g, mBotLayer);
    if (mAnimManager) mAnimManager->Draw(g);
  }

  g->SetFont(Kivo::FONT_ZEZOZ_IVU_56);
  g->SetColor(Kivo::KivoColor(255, 255, 255, alpha));
  if (mMode == 1) DrawTree(g, mMovesTextSprite, alpha / 255.0f);
  if (mBoosterMoves > 0) {
    g->SetColor(Kivo::KivoColor(38, 127, 0, alpha));
    // The sprite sets its own colour when drawn, so the green set on the graphics alone would not
    // reach it.
    if (mBoosterMovesTextSprite) mBoosterMovesTextSprite->spec.color = Kivo::KivoColor(38, 127, 0);
    DrawTree(g, mBoosterMovesTextSprite, alpha / 255.0f);
    g->SetColor(Kivo::KivoColor(255, 255, 255, alpha));
  }

  parts.Interface(*this, g);
  for (TMatch3Fx* fx : mFxList)
    if (fx) fx->Draw(g);
  parts.FloatingScores(*this, g);
  if (mTimerOwned) parts.Timer(*this, g);

  // The bot parts are given no alpha, so they wait until the fade is over.
  if (!fading) {
    parts.BoardBots(*this, g);
    parts.PieceBots(*this, g);
  }

  if (mStarsFlying && mStarsManager) DrawTree(g, mStarsLayer);
  parts.FxManager(*this, g);
  for (const auto& star : mStars)
    if (star) DrawTree(g, star->sprite);

  // The colour still carries the board's alpha, and the parts share this graphics object, so both
  // settings are put back before the panels.
  g->SetColor(Kivo::KivoColor::White);
  g->SetDrawMode(0);

  DrawTree(g, mScoreLayer);
  parts.Inventory(*this, g);
  if (!bStartAnim) parts.ScorePanel(*this, g);
  parts.Taunts(*this, g);
  DrawTree(g, mGoodBotLayer);
  parts.Fade(*this, g);

  if (inst.mCheatMode) {
    parts.CheatPanel(*this, g);
    if (mShowDifficulty) g->DrawString(L"Diff: " + std::to_wstring(mDifficulty), 10, 10);
  }

  if (mUnlockDescShown) {
    const int h = g->GetWordWrappedHeight(mUnlockDescText, 210, 0, 0);
    const int x = static_cast<int>(std::floor(mUnlockDescX));
    const int y = static_cast<int>(std::floor(mUnlockDescY));
    // With a text height of 60, an anchor at 500 puts the top at 440, so the text ends at the
    // anchor; an anchor at 950 puts it at 1170.
    const int top = mUnlockDescY < 900 ? y - h : y + 220;
    g->DrawImage(mUnlockDescImage.Get(), x - 2, top - 2);
    g->SetColorizeImages(true);
    g->DrawCenteredWord(Kivo::TRect<int>(x, top, mUnlockDescW, mUnlockDescH), mUnlockDescText, 0,
                        0, 0);
    g->SetColorizeImages(false);
  }

  if (mDimActive) {
    g->SetColorizeImages(true);
    // A full dim of 255 gives an alpha of 128, about half black.
    g->SetColor(Kivo::KivoColor(0, 0, 0, mDimAlpha * 128 / 255));
    g->FillRect(0, 0, ScreenW(), ScreenH());
    // The layers after the dim keep their own colours.
    g->SetColorizeImages(false);
    g->SetColor(Kivo::KivoColor::White);
  }

  if (!bStartAnim) {
    if (mMovesWarningOn) DrawTree(g, mMovesWarningFx);
    if (mWinAnim) {
      DrawTree(g, mBotLayer);
      if (mAnimManager) {
        // Has to precede the draw, or the animations would show in this step.
        if (mWinAnimStep == 1) mAnimManager->SetAlpha(0);
        mAnimManager->Draw(g);
      }
    }
    DrawTree(g, mSpineLayer);
    if (mTauntManager) mTauntManager->Draw(g);
  } else {
    DrawTree(g, mStartPanel);
    if (mAnimManager) mAnimManager->Draw(g);
    g->SetColor(Kivo::KivoColor::White);
    g->SetFont(Kivo::FONT_ZEZOZ_IVU_56);
  }
}
