/*
 * Builds one tutorial step's overlay from its step data and runs it until it pops itself. The
 * constructor takes origin and cell size from the board and uses them to place the arrow, hand,
 * click zones and text window. UpdateF then moves mFadePos from minus the screen height to 0 for
 * the fade-in and, once Quit has set mClosing, on to plus the height. Draw turns the resulting
 * mAlpha into opacity. mReady, set after the fade-in, gates the touches meant for the board, and
 * leaving the manager hands the object over for deletion.
 */
#include "game/match3/ui/TutorialWindow.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/PuzzleRoradu.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/shell/RoraduManager.h"
#include "game/shell/contract/ZX5Button.h"

namespace Kivo {

namespace {

constexpr float kPi = 3.14159265358979f;

// Gives 0 without an application object; UpdateF stops on that before it divides by the height.
int AppHeight() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }

SharedItemRef<KivoImage> Picture(const char* name) {
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  return images ? images->GetSharedImage(name, "", true, nullptr) : SharedItemRef<KivoImage>();
}

}  // namespace

// --- arrow -------------------------------------------------------------------

void TutorialArrow::Init(const sTutorialArrow& s) {
  direction = s.direction;
  baseX = s.x;
  baseY = s.y;
  picture = s.picture;
  sprite = TSprite::Create(0, picture);
  const float w = picture.Get() ? static_cast<float>(picture->GetWidth()) : 0;
  const float h = picture.Get() ? static_cast<float>(picture->GetHeight()) : 0;
  const float a = s.angle * kPi / 180.0f;
  // The last row is the translation: the top-left corner plus half the size, the picture's middle,
  // so the rotation turns it in place.
  sprite->spec.transform = KivoMatrix3(std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0,
                                       s.x + w / 2, s.y + h / 2, 1);
  sprite->spec.centerX = w / 2;
  sprite->spec.centerY = h / 2;
}

void TutorialArrow::Update(float dt) {
  if (!sprite) return;
  traceTime += 0.7f * dt;
  const float w = static_cast<float>(sprite->GetTextureWidth());
  const float h = static_cast<float>(sprite->GetTextureHeight());
  // The offset swings between 0 and 18: traceTime 0 gives 9, 0.25 gives 0 and 0.75 gives 18. A
  // full swing takes 1 / 0.7, about 1.43, units of dt.
  const float b = 9.0f * (1.0f - std::sin(2.0f * kPi * traceTime));
  // Each case sets the position from the base instead of adding to the last one, so no drift
  // builds up. Directions 5 and 6 reach the default and stay where Init put them.
  switch (direction) {
    case 1: sprite->spec.transform.m20 = w + baseX - b; break;
    case 2: sprite->spec.transform.m20 = w + baseX + b; break;
    case 4: sprite->spec.transform.m21 = h + baseY - b; break;
    case 3: sprite->spec.transform.m21 = h + baseY + b; break;
    default: break;
  }
}

void TutorialArrow::SetAlpha(float alpha) {
  if (sprite) sprite->spec.alpha = alpha;
}

void TutorialArrow::Draw(Graphics* g) {
  if (!sprite || !g) return;
  g->SetColorizeImages(true);
  sprite->Draw(g, TDrawSpec(), -1);
  g->SetColorizeImages(false);
}

// --- overlay -----------------------------------------------------------------

TutorialWindow::TutorialWindow(TutorialManager::tutorial_step* step, SharedItemRef<KivoImage>*,
                               TutorialManager::Textures*, TMatch3Puzzle* board)
    : mStep(step), mBoard(board) {
  // Without an owning board, the level shell's.
  if (!mBoard) {
    if (PuzzleRoradu* level = RoraduManager::GetPuzzleRoradu()) mBoard = level->GetBoard();
  }
  mAnimRoot = TSprite::Create(0);
  mAnimManager = std::make_unique<TSpineManagerAlt>();
  mAnimManager->Init(mAnimRoot, 1);
  if (mBoard) {
    mOriginX = mBoard->mOriginX;
    mOriginY = mBoard->mOriginY;
    mCellW = mBoard->mCellW;
    mCellH = mBoard->mCellH;
  }
  mFadePos = -static_cast<float>(AppHeight());
  TutorialManager::getInstance()->SetWindowShown(true);

  if (step && step->arrow) {
    const int dir = step->arrow->dir;
    // Directions 1 to 4 share one picture turned by this angle, with 3 unturned. Directions 5 and
    // 6 have a picture of their own and stay at 0 degrees.
    const float angle = dir == 1 ? 270.0f : dir == 2 ? 90.0f : dir == 4 ? 180.0f : 0.0f;
    SharedItemRef<KivoImage> picture;
    if (dir >= 1 && dir <= 4) picture = Picture("images/tutorial/arrow");
    if (dir == 5 || dir == 6) picture = Picture("images/tutorial/darrow");
    const float pw = picture.Get() ? static_cast<float>(picture->GetWidth()) : 0;
    const float ph = picture.Get() ? static_cast<float>(picture->GetHeight()) : 0;
    float px, py;
    if (step->arrow->inCells) {
      // Cell positions are cut to whole pixels: an origin of 10.5 and 64-pixel cells put x = 3 at
      // 202.5, which becomes 202.
      px = static_cast<int>(mCellW * step->arrow->x + mOriginX);
      py = static_cast<int>(mCellH * step->arrow->y + mOriginY);
      if (dir == 3 || dir == 4) {
        // Centres the picture across the cell: px 202, a 40-pixel picture and a 64-pixel cell give
        // 202 - 20 + 32 = 214.
        px = static_cast<int>(px - pw * 0.5f + mCellW * 0.5f);
      } else if (dir == 1) {
        px = px + mCellW;
        py = static_cast<int>(py - mCellH * 0.5f);
      } else {
        px = px - 2 * mCellW;
        py = static_cast<int>(py - mCellH * 0.5f);
      }
    } else {
      // Outside cell mode x and y name the picture's middle, while the arrow's set-up wants its
      // top-left corner.
      px = step->arrow->x - pw * 0.5f;
      py = step->arrow->y - ph * 0.5f;
    }
    mArrowX = px;
    mArrowY = py;
    mArrow = std::make_unique<TutorialArrow>();
    mArrow->Init({dir, picture, angle, px, py});
  }

  mFadeSprite = TSprite::Create(0, mBoard ? mBoard->mTutorialFade : SharedItemRef<KivoImage>());
  mFadeSprite->spec.alpha = 0;
  // AddAnim needs the manager and the board's origin, so it can run only after both are set above.
  if (step) AddAnim(step->hand.anim, KivoVector2(step->hand.x, step->hand.y));

  if (step) {
    // A copy, so shifting the zones by the origin leaves the step's own untouched and cannot add
    // up if the step is shown again.
    mClickZones = step->clickZones;
    if (step->clickZonesOnBoard == 1) {
      for (TRect<int>& r : mClickZones) {
        r.x = static_cast<int>(r.x + mOriginX);
        r.y = static_cast<int>(r.y + mOriginY);
      }
    }
    mTextWindow = std::make_unique<TTutorialTextWindow>();
    const bool inCells = !step->window.fromLayout;
    const KivoVector2 at = inCells ? KivoVector2(mOriginX + mCellW * step->window.x,
                                                 mOriginY + mCellH * step->window.y)
                                   : KivoVector2(static_cast<float>(step->window.x),
                                                 static_cast<float>(step->window.y));
    // mCellH turns the radius from cells into pixels. popOnClose is false because this overlay
    // watches mCloseRequested and does the closing itself.
    mTextWindow->Init(at, mCellH * step->radius, step->window.text, step->button, inCells, false,
                      TTutorialTextWindow::TYPE_DIALOG, {});
  }
}

TutorialWindow::~TutorialWindow() {
  // The hand's layer sprite leaves its root with the manager.
  mAnimManager.reset();
}

void TutorialWindow::AddAnim(std::string name, KivoVector2 position) {
  // With no hand wanted mHandAnim stays null, and UpdateF skips all of the hand logic.
  if (name.empty() || name == "none") return;
  mHandAnimName = name;
  // 1 places the hand relative to the board's origin, 0 takes the position as given, and other
  // values put it at (0, 0).
  const int onBoard = mStep ? mStep->hand.onBoard : 0;
  if (onBoard == 1) {
    position = KivoVector2(position.x + mOriginX, position.y + mOriginY);
  } else if (onBoard != 0) {
    position = KivoVector2(0, 0);
  }
  mAnimManager->AddAnim("tap_anim", "images/tutorial/hand.json", position, 0, false, false, 1.0f);
  mHandAnim = mAnimManager->GetAnim("tap_anim");
  if (mHandAnim) mHandAnim->PlayAnim(name, true);
}

void TutorialWindow::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  if (gKivoAppBase) Resize(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
}

void TutorialWindow::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  RemoveAllWidgets(false, false);
  TutorialManager* tutorial = TutorialManager::getInstance();
  tutorial->SetWindowShown(false);
  // Cleared only if it still points here, so that a newer overlay's pointer survives the removal
  // of this one.
  if (tutorial->mWindow == this) tutorial->mWindow = nullptr;
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

void TutorialWindow::Quit() {
  // UpdateF calls this on each frame that finds mCloseRequested set, and a release or a button can
  // come here too; without the check stepIncrement would run more than once.
  if (mQuitDone) return;
  mQuitDone = true;
  mClosing = true;
  TutorialManager::getInstance()->stepIncrement();
}

void TutorialWindow::ButtonDepress(int id) {
  if (id == 0) Quit();
}

void TutorialWindow::UpdateF(float dt) {
  if (mTextWindow) {
    mTextWindow->UpdateF(dt);
    if (mTextWindow->mCloseRequested) Quit();
  }
  MarkDirty();
  if (mArrow) mArrow->Update(dt);
  mAnimManager->Update(dt * 1.6f);
  if (mHandAnim) {
    // While the touch is held the hand fades from 1 to 0 in 0.25 units of dt and then stops.
    if (mHandPressed) {
      if (mHandAlpha > 0) {
        mHandAnim->SetAlpha(mHandAlpha);
        mHandAlpha -= 4 * dt;
      }
      if (mHandAlpha <= 0) {
        mHandAlpha = 0;
        mHandAnim->Stop();
      }
    } else if (mHandReleased) {
      // After the release the hand waits 1.5 / 4 = 0.375 units before it starts again at full
      // opacity.
      mReleaseTime += 4 * dt;
      if (mReleaseTime > 1.5f) {
        mHandReleased = false;
        mReleaseTime = 0;
        mHandAlpha = 1.0f;
        mHandAnim->SetAlpha(1.0f);
        mHandAnim->PlayAnim(mHandAnimName, true);
      }
    } else if (!mHandAnim->shown) {
      // A hand that is not shown and not being touched is replayed after 5.5 / 2 = 2.75 units.
      mIdleTime += 2 * dt;
      if (mIdleTime > 5.5f) {
        mIdleTime = 0;
        mHandAnim->SetAlpha(mHandAlpha);
        mHandAnim->PlayAnim(mHandAnimName, true);
      }
    }
  }

  const float H = static_cast<float>(AppHeight());
  const float s = dt * 5000.0f;
  if (H <= 0) return;
  TutorialManager* tutorial = TutorialManager::getInstance();
  if (!mClosing) {
    if (mFadePos < 0) {
      mFadePos = std::min(mFadePos + s, 0.0f);
      // With H = 1000 and dt = 0.02 the first step moves mFadePos from -1000 to -900, and mAlpha
      // becomes 100 * 255 / 1000 = 25.
      mAlpha = static_cast<int>((H + mFadePos) * 255 / H);
    } else if (!mReady) {
      mReady = true;
      if (tutorial->mBlockSystemSaved) tutorial->mBlockSystem = false;
    }
  } else if (mFadePos < H) {
    mFadePos = std::min(mFadePos + s, H);
    mAlpha = static_cast<int>((H - mFadePos) * 255 / H);
  } else if (!mPopped) {
    // The block was lifted only on becoming ready, so an overlay closed before that has nothing to
    // restore.
    if (mReady) {
      mReady = false;
      tutorial->mBlockSystem = tutorial->mBlockSystemSaved;
    }
    // Set before the pop so that another update cannot pop the overlay twice.
    mPopped = true;
    // Only this overlay leaves: a popup shown above it keeps its place.
    if (VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage()) stage->PopActor(this, 0, 0);
  }
}

void TutorialWindow::Draw(Graphics* g) {
  if (!g) return;
  g->SetColorizeImages(true);
  mFadeSprite->spec.alpha = mAlpha / 255.0f;
  mFadeSprite->Draw(g, TDrawSpec(), -1);
  g->SetColorizeImages(false);
  if (mTextWindow) {
    mTextWindow->mAlpha = mAlpha;
    mTextWindow->Draw(g);
  }
  if (mStep && mStep->arrow && mArrow) {
    mArrow->SetAlpha(mAlpha / 255.0f);
    mArrow->Draw(g);
  }
  // The hand is drawn with its own alpha from UpdateF and does not follow mAlpha.
  mAnimRoot->Draw(g, TDrawSpec(), -1);
}

void TutorialWindow::MouseDown(int x, int y, int count) {
  for (const TRect<int>& zone : mClickZones) {
    if (!zone.Contains(x, y) || !mReady) continue;
    if (mBoard) mBoard->MouseDown(x, y, count);
    mHandPressed = true;
    mReleaseTime = 0;
  }
  if (mTextWindow) mTextWindow->MouseDown(x, y, count);
}

void TutorialWindow::MouseDrag(int x, int y) {
  for (const TRect<int>& zone : mClickZones) {
    if (zone.Contains(x, y) && mReady && mBoard) mBoard->MouseDrag(x, y);
  }
  if (mTextWindow) mTextWindow->MouseDrag(x, y);
}

void TutorialWindow::MouseUp(int x, int y) {
  if (mMouseUpBlocked) return;
  for (const TRect<int>& zone : mClickZones) {
    if (!zone.Contains(x, y) || !mReady) continue;
    if (mBoard) {
      mBoard->MouseUp(x, y);
      mBoard->HidePickSpr();
    }
    // UpdateF clamps mHandAlpha at 0, so a hand that has faded out completely passes this test too
    // and gets its restart.
    if (mHandPressed && mHandAlpha >= 0) {
      mHandReleased = true;
      mHandPressed = false;
    }
  }
  // A false from OnMouseUp completes the step, but only when the window has an OK button that has
  // been created.
  if (mTextWindow && !mTextWindow->OnMouseUp(TPoint<int>(x, y)) && mTextWindow->mHasOkButton &&
      mTextWindow->mOkButton) {
    Quit();
    mTextWindow->mOkButton->Hide();
  }
}

}  // namespace Kivo
