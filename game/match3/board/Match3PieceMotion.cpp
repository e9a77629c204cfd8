// The piece's motions and its frame update.
#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "halvex/core/MPTK.h"

namespace {
// Starts the piece's motions, plays them frame by frame and runs the bot that may ride it. The
// start methods turn a target cell into pixels and set a flag. Update first advances particles,
// bot and skull animations, which do not end the call, and then the first active motion, whose
// branch returns its code. A fall is a chain of one-cell steps, with the overshoot of one step
// passed through mFallProgress to StartTimeFromOvershoot. While a piece crosses a teleport,
// ApplyTeleportCut trims it on the frames of the fall.
constexpr float kPi = 3.14159265f;
// Largest squash or stretch of the sine pulses: a scale of 1 goes no further than 0.8875 or
// 1.1125.
constexpr float kPulse = 0.1125f;
// The square of kFallTopSpeed (13.3 * 13.3), so the two must be changed together.
constexpr float kTopSpeedSq = 176.89f;

// Without an application the height is 0, which simply flattens the arc of a slow swap.
float ScreenHeight() { return Kivo::gKivoAppBase ? static_cast<float>(Kivo::gKivoAppBase->GetHeight()) : 0.0f; }
}  // namespace

// Starts from the current pixel position, not from the cell's corner, so a piece caught between
// cells does not jump. The caller still has to set the flag of the motion that Update is to play.
void TMatch3Piece::MoveTo(Kivo::TPoint<int> cell, float speed) {
  mSelected = mTarget = false;
  mToCellX = cell.x;
  mToCellY = cell.y;
  mFromX = mPosX;
  mFromY = mPosY;
  mToX = static_cast<float>(cell.x * mCellW);
  mToY = static_cast<float>(cell.y * mCellH);
  mBusy = true;
  mTime = 0;
  mMoveSpeed = speed;
}

// At speed 8 a swap lasts 1/8 second. The slow form lasts one second, and mBotMoving makes Update
// lift the piece in an arc; it does not start a bot step, because the swap branch is tested first.
void TMatch3Piece::Swap(Kivo::TPoint<int> cell, bool slow) {
  MoveTo(cell, 8);
  mSwapping = true;
  if (slow) {
    mBotMoving = true;
    mMoveSpeed = 1;
  }
}

// Ends a swap early by jumping forward to the target cell, not back to the start. Does nothing if
// no swap is running.
void TMatch3Piece::BreakSwap() {
  if (!mSwapping) return;
  mTime = 0;
  mSwapping = false;
  mPosX = mToX;
  mPosY = mToY;
  PlaceSprite();
  mBusy = false;
  mX = mToCellX;
  mY = mToCellY;
}

// Turns the overshoot of the last step into a start time for this one, by solving p = v*t +
// a*t*t/2 for t at top speed. Progress 1.2 leaves 0.2, so with no delay t = (sqrt(26.6 + 176.89) -
// 13.3) / 66.5, about 0.0145 seconds.
void TMatch3Piece::StartTimeFromOvershoot() {
  if (mFallProgress > 1) {
    mFallProgress -= 1;
    mStartSpeed = kFallTopSpeed;
    // The delay counts frames as sixtieths of a second. Update does not advance mTime while it
    // waits, so that time is added here beforehand.
    mTime = (std::sqrt(2 * kFallAccel * mFallProgress + kTopSpeedSq) - kFallTopSpeed) / kFallAccel +
            mFallDelay / 60.0f;
  } else {
    // No overshoot: the step begins at time 0, but mStartSpeed keeps the value the last step left,
    // which is 0 after FinalizeFall.
    mFallProgress = 0;
    mTime = 0;
  }
}

// Starts one step of a fall, or the next one if the piece is already falling. A chained piece
// ignores the call.
void TMatch3Piece::Fall(eFallDir dir, bool flag, int delay, Kivo::TPoint<int> cell) {
  if (mChained) return;
  if (!mFalling) mInFall = true;
  // Must be stored before StartTimeFromOvershoot, which reads it.
  mFallDelay = delay;
  mFallDir = dir;
  mFallFlag = flag;
  // A new fall cuts a landing bounce short, so its scale and offset are undone here; the bounce
  // branch will not run again to do it.
  if (mBouncing) {
    mBouncing = false;
    mTime = 0;
    SetSpriteScale(1, 1);
    PlaceSprite();
  }
  switch (dir) {
    case FALL_DOWN:
      // The cell (-1, -1) stands for the one directly below. Any other cell is taken as it is and
      // may be more than one row away.
      if (cell.x == -1 && cell.y == -1) {
        mToCellX = mX;
        mToCellY = mY + 1;
      } else {
        mToCellX = cell.x;
        mToCellY = cell.y;
      }
      break;
    case FALL_DOWN_LEFT: mToCellX = mX - 1; mToCellY = mY + 1; break;
    case FALL_DOWN_RIGHT: mToCellX = mX + 1; mToCellY = mY + 1; break;
    default: break;
  }
  mFalling = true;
  mBouncing = mSpecialPulse = false;
  mFromX = mPosX;
  mFromY = mPosY;
  mToX = static_cast<float>(mToCellX * mCellW);
  mToY = static_cast<float>(mToCellY * mCellH);
  mBusy = true;
  StartTimeFromOvershoot();
  StopButterfyAnim();
}

// Ends the whole fall: speed, time and progress go to 0, so the next Fall starts from rest. A
// falling piece snaps to its target, and only such a piece can get the bounce.
void TMatch3Piece::FinalizeFall(bool bounce) {
  mSettled = true;
  mBusy = mInFall = false;
  mFallSpeed = mStartSpeed = mTime = mFallProgress = 0;
  mTurnFlag = false;
  if (mAppearing) {
    if (mSprite) mSprite->SetVisible(true);
    mAppearing = false;
  }
  // A piece that was vanishing into a teleport stays hidden and unsettled, which overrides the
  // mSettled set above.
  if (mDisappearing) {
    if (mSprite) mSprite->SetVisible(false);
    mSettled = false;
    mDisappearing = false;
  }
  if (mFalling) {
    mFalling = false;
    mPosX = mFromX = mToX;
    mPosY = mFromY = mToY;
    PlaceSprite();
    mX = mToCellX;
    mY = mToCellY;
    mSwapping = mFallFlag = mChained = false;
    mBouncing = bounce;
  }
  ResetVisiblePart();
}

// The teleport cut clips mSprite, not mAnimSprite, so an animated special shows its still frame
// while it crosses.
void TMatch3Piece::SwapStillFrameIn() {
  if (mSpecial != SPECIAL_NONE && mAnimSprite) {
    mAnimSprite->SetVisible(false);
    if (mSprite) mSprite->ApplyAtlas(mAtlas, mStillFrame);
  }
}

void TMatch3Piece::GoDisappear(int row) {
  mAppearing = false;
  mDisappearing = true;
  mTeleportEdge = static_cast<float>(row * mCellH);
  ResetVisiblePart();
  SwapStillFrameIn();
}

// The progress passed in is that of the step the piece comes from, so its overshoot carries over.
// Calling Fall after this would find a remainder of 1 or less and set the time back to 0, so the
// order of the two calls matters.
void TMatch3Piece::GoAppear(int row, float progress) {
  mFallProgress = progress;
  mDisappearing = false;
  mAppearing = true;
  mTeleportEdge = static_cast<float>(row * mCellH);
  // Height 0 shows nothing until the first fall frame works out the real cut.
  SetVisiblePart(mClipX, mClipY, mClipW, 0);
  SwapStillFrameIn();
  StartTimeFromOvershoot();
}

// Begins the destroy animation and strips bot, chain, drop and diamond state. Refuses with false
// while the piece falls, so the caller has to retry after FinalizeFall. mSpecial is kept, because
// Update chooses the animation by it.
bool TMatch3Piece::Destroy() {
  if (mFalling) return false;
  mSpin = mBotFall = mSpecialPulse = mFreshSpecial = mBotNoSwap = mBotFrozen = false;
  mVanishOnArrival = false;
  // Has to come before mHasBot is cleared in the next statement, or the test would never pass.
  if (mHasBot) ResetLayer();
  mHasBot = mChained = mInFall = mMarked = false;
  mFallSpeed = 0;
  mDropKind = 0;
  mCollected = mIsDiamond = mIsDrop = false;
  mDying = mDestroyed = mMatchable = mBusy = true;
  mTime = 0;
  mMoveSpeed = 6;
  return true;
}

// An empty frame name keeps the current texture.
void TMatch3Piece::Explode(std::string frame, bool exploding) {
  mExploding = exploding;
  if (!frame.empty() && mSprite) mSprite->SetTexture(frame);
  mBusy = true;
}

// Sets a flight target but starts nothing visible: Update flies the piece inside the destroy
// animation, so Destroy is needed too. Destroy leaves mFlying alone, so either may be called
// first.
void TMatch3Piece::CreateSpecialMove(Kivo::KivoVector2 target) {
  mFlying = true;
  mFlyFromX = mPosX;
  mFlyFromY = mPosY;
  // Any difference in x counts as a sideways flight and selects a stretch along x instead of y.
  mFlyAcross = target.x != mPosX;
  mFlyToX = target.x;
  mFlyToY = target.y;
  mFlyX = mFlyFromX;
  mFlyY = mFlyFromY;
}

// Switching off also restores scale and colour, so a hint stopped halfway leaves no tint. Update
// calls it itself when the hint runs out.
void TMatch3Piece::ShowHint(bool on) {
  if (on) {
    mHintTime = 0;
  } else {
    SetSpriteScale(1, 1);
    if (mSprite) mSprite->spec.color = Kivo::KivoColor::White;
  }
  mHinting = on;
}

// Starts a spin period of one second from the beginning, also when one is already running.
void TMatch3Piece::ResetSpin() {
  mSpin = true;
  mTime = 0;
}

// Takes 1/6 second. With vanish the sprite is hidden from the start, not just on arrival.
void TMatch3Piece::BotSwap(Kivo::TPoint<int> cell, bool vanish) {
  MoveTo(cell, 6);
  mBotSwapping = true;
  mVanishOnArrival = vanish;
  if (vanish && mSprite) mSprite->SetVisible(false);
}

void TMatch3Piece::BotMove(Kivo::TPoint<int> cell) {
  // Must come before MoveTo: it snaps a falling piece to mToX and mToY, which MoveTo then
  // overwrites with the new target.
  FinalizeFall(false);
  MoveTo(cell, 6);
  mBotMoving = true;
}

// Only notes the cell. The fall branch of Update switches to it once the current step is more than
// half done.
void TMatch3Piece::BotFall(Kivo::TPoint<int> cell) {
  mBotFall = true;
  mBotFallX = cell.x;
  mBotFallY = cell.y;
}

// Computes the visible part of a piece crossing mTeleportEdge and the offset that goes with it.
// Unrotated, with cells 70 high, the edge at 350 and the piece at y 300, d is 50: a vanishing
// piece keeps its top 50 rows, while an appearing one is shown from row 50 on and shifted down by
// 50, so that it begins at the edge.
void TMatch3Piece::ApplyTeleportCut() {
  mTeleportShiftY = 0;
  if (!mSprite) return;
  const float d = mTeleportEdge - mPosY;
  int x = mClipX, y = mClipY, w = mClipW, h = mClipH;
  if ((mAppearing || mDisappearing) && d >= 0) {
    const int n = static_cast<int>(d);
    bool show = true;
    if (mAppearing) {
      switch (mRotation) {
        case 1:
          if (w - n > 0 && w - n < w) w -= n;
          break;
        case 2:
          if (h - n > 0 && h - n < h) h -= n;
          break;
        case 3:
          if (n < 1) x = 0;
          else if (n > w) { x = w; show = false; }
          else { x = n; mTeleportShiftY = static_cast<float>(n); }
          break;
        default:
          if (n < 1) y = 0;
          else if (n > h) { y = h; show = false; }
          else { y = n; mTeleportShiftY = static_cast<float>(n); }
          break;
      }
      mSprite->SetVisible(show);
    } else {
      switch (mRotation) {
        case 1:
          if (w - n > 0) { x = std::min(w - n, w); mTeleportShiftY = -static_cast<float>(x); }
          break;
        case 2:
          if (h - n > 0) { y = std::min(h - n, h); mTeleportShiftY = -static_cast<float>(y); }
          break;
        case 3:
          if (n < w) w = n;
          break;
        default:
          if (n < h) h = n;
          break;
      }
    }
  }
  SetVisiblePart(x, y, w, h);
  // The skull takes over the same rectangle, so that it does not stick out past the edge.
  if (mSkullSprite) {
    mSkullSprite->spec.clipRect = mSprite->spec.clipRect;
    mSkullSprite->spec.useClipRect = true;
  }
}

// Steps 1 to 4 and 6 go on to the next step; the others return when active, so one motion at most
// advances per call. Changing their order changes which motion wins when several flags are set.
int TMatch3Piece::Update(float dt) {
  // 1. particles
  if (mParticle) {
    mParticleTime += dt;
    if (mParticleTime > 1.2f) {
      DestroyParticles();
      mParticleTime = 0;
    }
  }
  // 2-3. bot animations
  if (mAnimManager) mAnimManager->Update(dt);
  if (mSpine) {
    if (mBotFadeIn) {
      // At 2 per second the bot fades in over half a second.
      mBotAlpha += 2 * dt;
      if (mBotAlpha > 1) {
        mBotAlpha = 1;
        mBotFadeIn = false;
      }
      if (Kivo::TSpineAnim* a = mSpine->GetAnim(mBotName)) a->SetAlpha(mBotAlpha);
    }
    mSpine->Update(dt);
  }
  // 4. skull flutter
  if (mSkullAnim) {
    static const int kFrames[] = {1, 2, 3, 2, 1};
    mSkullAnimTime += dt;
    // A loop, so that a long frame skips ahead: 0.12 seconds shows two frames and keeps 0.02. The
    // five flutter frames and the return to the resting frame take 0.3 seconds.
    while (mSkullAnim && mSkullAnimTime >= 0.05f) {
      mSkullAnimTime -= 0.05f;
      if (mSkullFrame < 5) {
        if (mSkullSprite) mSkullSprite->SetTexture("skull_" + std::to_string(kFrames[mSkullFrame]));
        ++mSkullFrame;
      } else {
        if (mSkullSprite) mSkullSprite->SetTexture("skull");
        mSkullAnim = false;
      }
    }
  }
  // 5. pop of a type change
  if (mPop) {
    mPopTime += dt;
    if (mPopTime < 0.3f) {
      const float s = kPulse * std::sin(kPi * mPopTime);
      // Only the two line specials change shape here, in opposite directions; other kinds just
      // wait out the 0.3 seconds.
      if (mSpecial == SPECIAL_VLINE) SetSpriteScale(1 + s, 1 - s);
      else if (mSpecial == SPECIAL_HLINE) SetSpriteScale(1 - s, 1 + s);
      return kPiecePopping;
    }
    mPop = false;
    mPopTime = 0;
    SetSpriteScale(1, 1);
    if (mAnimSprite) {
      mAnimSprite->Play("main");
      mAnimSprite->SetVisible(true);
    }
    if (!mKeepFrame && mSprite) mSprite->ApplyAtlas(mAtlas, mPopFrame);
    return kPiecePopEnd;
  }
  // 6. bot emergence
  if (mBotEmerging && !(mStartAnim && *mStartAnim)) {
    const std::string sound = BotEmergenceSound(mBotKind, mBotGood);
    if (!sound.empty()) match3::PlaySound(sound);
    mBotEmerging = false;
  }
  // 7. swap
  if (mSwapping) {
    mTime += dt * mMoveSpeed;
    if (mTime > 1) {
      mTime = 0;
      // Set to the exact target, since the last frame usually runs past 1.
      mPosX = mToX;
      mPosY = mToY;
      PlaceSprite();
      mSwapping = mBusy = false;
      mX = mToCellX;
      mY = mToCellY;
      if (mSprite) mSprite->spec.alpha = 1;
      SetSpriteScale(1, 1);
      if (mSwapDim && mSprite) {
        mSprite->SetLayer(mSprite->GetLayer() + 1, true);
        mSprite->spec.color = Kivo::KivoColor::White;
        mSwapDim = false;
      }
      if (mSkullSprite) {
        mSkullSprite->spec.transform.m00 = mSkullSprite->spec.transform.m11 = 1;
        mSkullSprite->spec.color = Kivo::KivoColor::White;
      }
      mBotMoving = false;
      if (mVanishOnArrival && mSprite) mSprite->SetVisible(false);
      return kPieceSwapEnd;
    }
    const float p = mTime;
    float scale;
    // A dimmed piece shrinks to 0.75 and darkens, while the other kind grows to 1.25. At p = 0.25
    // the dimmed one has scale 0.875 and grey level 0.65 * 255, cut to 165.
    if (mSwapDim) {
      const float g = p < 0.5f ? 0.9f - p : p;
      const int c = static_cast<int>(std::min(1.0f, g) * 255);
      if (mSprite) mSprite->spec.color = Kivo::KivoColor(c, c, c, 255);
      scale = p < 0.5f ? 1 - p / 2 : 0.75f + (p - 0.5f) / 2;
    } else {
      scale = p < 0.5f ? 1 + p / 2 : 1.25f - (p - 0.5f) / 2;
    }
    SetSpriteScale(scale, scale);
    if (mSkullSprite && mSprite) {
      mSkullSprite->spec.transform.m00 = mSkullSprite->spec.transform.m11 = scale;
      mSkullSprite->spec.color = mSprite->spec.color;
    }
    if (!mVanishOnArrival) {
      mPosX = mFromX + (mToX - mFromX) * p;
      mPosY = mFromY + (mToY - mFromY) * p;
      // Subtracted because y grows downward. The lift peaks at p = 0.5 with 0.3 of the screen
      // height, and does not add up over frames, as mPosY is computed afresh from mFromY each
      // time.
      if (mBotMoving) mPosY -= 0.3f * ScreenHeight() * std::sin(kPi * p);
    }
    PlaceSprite();
    return kPieceSwapping;
  }
  // 8. fall
  if (mFalling && !mFrozen) {
    if (mFallDelay >= 1) {
      --mFallDelay;
      return kPieceFalling;
    }
    mTime += dt;
    mFallClock += dt;
    const float t = mTime;
    // The cap limits the speed handed to the next step, not the progress below. A step from rest
    // with no delay reaches p = 1 after about 0.173 seconds, at a speed of about 11.5.
    mFallSpeed = std::min(kFallAccel * t, kFallTopSpeed);
    const float p = mFallProgress = t * mStartSpeed + 0.5f * kFallAccel * t * t;
    // Moves the second half of the step to another column. For cell (4, 3) and cells of 70 the
    // path becomes y 140 to 210 at x 280, so at p = 0.6 the piece appears at y 182.
    if (mBotFall && p > 0.5f) {
      mFromX = static_cast<float>(mBotFallX * mCellW);
      mFromY = static_cast<float>((mBotFallY - 1) * mCellH);
      mToX = mFromX;
      mToY = static_cast<float>(mBotFallY * mCellH);
      mBotFall = false;
      mToCellX = mBotFallX;
      mToCellY = mBotFallY;
      mX = mBotFallX;
      mY = mBotFallY - 1;
    }
    mPosX = mFromX + p * (mToX - mFromX);
    mPosY = mFromY + p * (mToY - mFromY);
    // The sprite is not placed on this frame, and mFalling stays set; the caller's Fall or
    // FinalizeFall decides what happens next.
    if (p >= 1) {
      const bool wasPassing = mAppearing || mDisappearing;
      mX = mToCellX;
      mY = mToCellY;
      mStartSpeed = mFallSpeed;
      if (mSkullSprite && wasPassing) {
        // A skull that was leaving is removed with the crossing; one that stays gets its full
        // rectangle back after the cut.
        if (mSkullLeaving) {
          DetachOverlay(mSkullSprite);
          mSkullLeaving = false;
        } else {
          mSkullSprite->spec.clipRect =
              Kivo::TRect<int>(0, 0, mSkullSprite->GetWidth(), mSkullSprite->GetHeight());
        }
      }
      // Reverses SwapStillFrameIn once the special is through the teleport.
      if (mAppearing && mSpecial != SPECIAL_NONE && mAnimSprite) {
        mAnimSprite->SetVisible(true);
        if (mSprite) mSprite->SetTexture(std::string());
      }
      return kPieceFallStepEnd;
    }
    ApplyTeleportCut();
    PlaceSprite(0, mTeleportShiftY);
    // Stretches the piece during the first second of the whole fall, up to 0.8875 wide and 1.1125
    // tall at half a second.
    if (mFallClock <= 1) {
      const float s = kPulse * std::sin(kPi * mFallClock);
      SetSpriteScale(1 - s, 1 + s);
    }
    return kPieceFalling;
  }
  // 9. destroy animation
  if (mDying) {
    // Counts as a fraction, so the destroy animation takes 0.3 seconds whatever the piece.
    mTime += dt / 0.3f;
    const float t = mTime;
    if (t >= 1) {
      mInLine = false;
      mPopFrame.clear();
      mFlying = mFreshSpecial = mDying = mKeepFrame = false;
      if (mSprite) mSprite->SetTexture(std::string());
      HideAboveBoard();
      mSkullSprite.reset();
      return kPieceDestroyEnd;
    }
    const float s = kPulse * std::sin(kPi * t);
    if (mFlying) {
      // A flight onto its own position keeps its scale; otherwise the piece is stretched along the
      // direction of flight.
      const bool moves = mFlyToX != mFlyFromX || mFlyToY != mFlyFromY;
      if (moves) {
        if (mFlyAcross) SetSpriteScale(1 + s, 1 - s);
        else SetSpriteScale(1 - s, 1 + s);
      }
      mFlyX = mFlyFromX + t * (mFlyToX - mFlyFromX);
      mFlyY = mFlyFromY + t * (mFlyToY - mFlyFromY);
      mPosX = mFlyX;
      mPosY = mFlyY;
      PlaceSprite();
    } else if (mSpecial != SPECIAL_NONE) {
      if (mSprite) {
        // A value above 1 at the start delays the fade: the special stays opaque until t = 1/3 and
        // reaches 0 at t = 1. The clamp below likewise holds the size until t = 0.5 when mScaleX
        // is 1.
        mSprite->spec.alpha = 1.5f - 1.5f * t;
        const float f = std::max(-1.0f, std::min(1.0f, (1.5f - t) * mScaleX));
        mSprite->spec.transform.m00 = mSprite->spec.transform.m11 = f;
      }
      PlaceSprite();
    } else {
      const float f = 1 - s;
      if (mSprite) mSprite->spec.alpha = 1 - t;
      SetSpriteScale(f, f);
      // Moves the piece down by half the height it has lost: with scale 0.8875 and a cell height
      // of 80 that is 4.5 pixels.
      PlaceSprite(0, (1 - f) * mScaleY * mCellH / 2);
    }
    return kPieceDying;
  }
  // 10. hint glow
  if (mHinting) {
    mHintTime += dt;
    if (mHintTime >= 1) {
      mHintTime = 1;
      ShowHint(false);
      return kPieceHintEnd;
    }
    // One and a half waves in a second. At 1/6 second u is 1, giving scale 0.8 and grey 127; at
    // 0.5 it is -1, giving scale 1.2 with the colour capped at white.
    const float u = std::sin(3 * kPi * mHintTime);
    SetSpriteScale(1 - 0.2f * u, 1 - 0.2f * u);
    const int c = static_cast<int>(std::min(1.0f, 1 - 0.5f * u) * 255);
    if (mSprite) mSprite->spec.color = Kivo::KivoColor(c, c, c, 255);
    return kPieceHinting;
  }
  // 11. chain break
  if (mChainBreaking) {
    mTime += dt;
    if (mTime < 0.33f) {
      // mChainCount is already the reduced count here, so it is the index of the broken link: with
      // 2 links left, the third sprite is hidden.
      if (mChainCount < 3 && mChainSprites[mChainCount]) mChainSprites[mChainCount]->spec.alpha = 0;
      return kPieceChainBreak;
    }
    mChainBreaking = mSwapping = mBusy = mSettled = false;
    mTime = 0;
    if (mChainCount <= 0) {
      for (auto& link : mChainSprites) DetachOverlay(link);
      mChained = mSingleChain = false;
      mChainCount = 0;
      mSettled = true;
      return kPieceChainGone;
    }
    // Links remain, so only the sprites beyond the count are taken off and the piece stays
    // chained.
    for (int i = mChainCount; i < 3; ++i) DetachOverlay(mChainSprites[i]);
    return kPieceChainBreak;
  }
  // 12. landing bounce
  if (mBouncing) {
    mTime += dt;
    // The bounce lasts 1 / 4.4, about 0.23 seconds.
    const float u = 4.4f * mTime;
    if (u >= 1) {
      mBouncing = mSpecialPulse = mFreshSpecial = false;
      mTime = mFallClock = 0;
      SetSpriteScale(1, 1);
      PlaceSprite();
      return kPieceBounceEnd;
    }
    // The sine is negative in the second half and is clamped to 0, so the piece dips once and does
    // not rise above its cell. With cells 70 high the dip is 7.28 pixels at u = 0.25.
    const float d = std::max(0.0f, 0.104f * mCellH * std::sin(2 * kPi * u));
    const float s = kPulse * std::sin(kPi * u);
    if (mRotation == 1 || mRotation == 3) {
      SetSpriteScale(1 - s, 1 + 0.66f * s);
      PlaceSprite(0, d);
    } else {
      SetSpriteScale(1 + 0.66f * s, 1 - s);
      const float ys = mSprite ? mSprite->spec.transform.m11 : 1;
      // The added term is half the height lost to the squash, which keeps the lower edge in place
      // while the piece flattens.
      PlaceSprite(0, d + (1 - mScaleY * ys) * mCellH / 2);
    }
    return kPieceBouncing;
  }
  // 13. spin timer
  if (mSpin) {
    mTime += dt;
    if (mTime > 1) {
      mSpin = false;
      return kPieceSpinEnd;
    }
    return kPieceSpinning;
  }
  // 14-15. bot step and bot swap
  if (mBotMoving || mBotSwapping) {
    // If both flags are set the step is played first and the bot swap follows.
    const bool swap = !mBotMoving;
    mTime += dt;
    const float p = mTime * mMoveSpeed;
    if (p >= 1) {
      mPosX = mToX;
      mPosY = mToY;
      PlaceSprite();
      mX = mToCellX;
      mY = mToCellY;
      if (swap) mBotSwapping = false;
      else mBotMoving = false;
      mBusy = false;
      return swap ? kPieceBotSwapEnd : kPieceBotStepEnd;
    }
    mPosX = mFromX + p * (mToX - mFromX);
    mPosY = mFromY + p * (mToY - mFromY);
    PlaceSprite();
    return swap ? kPieceBotSwap : kPieceBotStep;
  }
  // 16. fade-out
  if (mFading) {
    mTime += dt / 0.3f;
    if (mSprite) mSprite->spec.alpha = 1 - mTime;
    SetSpriteScale(1 - mTime / 2, 1 - mTime / 2);
    PlaceSprite();
    if (mTime >= 1) {
      mTime = 0;
      // Cleared before the piece is taken off with InstantDestroy, whose argument here asks for no
      // fade.
      mFading = false;
      InstantDestroy(false);
      return kPieceFadeEnd;
    }
    return kPieceFading;
  }
  // 17. special-creation pulse
  if (mSpecialPulse) {
    mTime += dt / 0.3f;
    const float t = mTime;
    const float s = kPulse * std::sin(kPi * t);
    if (t > 1) {
      mSpecialPulse = mFreshSpecial = false;
      mTime = 0;
      SetSpriteScale(1, 1);
      return kPiecePulseEnd;
    }
    if (mSpecial == SPECIAL_VLINE || mSpecial == SPECIAL_MULTICOLOR) {
      SetSpriteScale(1 - s, 1 + s);
    } else if (mSpecial == SPECIAL_HLINE) {
      SetSpriteScale(1 + s, 1 - s);
    } else if (mSpecial == SPECIAL_CROSS_BOMB) {
      // Shrinks to 0.8875 in the first half, then grows from 0.89 to just over 1, so the join at t
      // = 0.5 is hardly visible.
      const float f = t < 0.5f ? 1 - s : 0.89f + kPulse * std::sin(kPi * (t - 0.5f));
      SetSpriteScale(f, f);
    }
    return kPiecePulse;
  }
  return kPieceIdle;
}

// --- riding bots ---------------------------------------------------------

std::string TMatch3Piece::BotEmergenceSound(const std::string& kind, bool good) {
  if (kind == "butterfly") return "match3.bot_butterfly_emergence";
  if (kind == "special") return good ? "match3.bot_drops_emergence" : "match3.bot_special_emergence";
  if (kind == "harmless") return "match3.bot_harmless_emergence";
  if (kind == "drops") return "match3.bot_drops_emergence";
  if (kind == "freeze") return "match3.bot_freeze_emergence";
  if (kind == "flower") return "match3.bot_flower_emergence";
  return std::string();
}

// Turns the piece into the carrier of a bot: its special kind and type string are dropped, and the
// bot is drawn by a frame animation or a skeleton. An existing manager is reused. The fields set
// before the branch are needed by both ways.
void TMatch3Piece::InitBot(std::string name, std::string kind, std::string file, eColor colour,
                           int idleCount, std::map<std::string, int> parts, bool noSwap,
                           bool skeletal, Kivo::KivoVector2 offset, bool good) {
  MPTK::logMessage("INIT BOT name: %s, type: %s, path: %s", name.c_str(), kind.c_str(),
                   file.c_str());
  DropAnimSprite();
  mBotIdleCount = idleCount;
  if (mSprite) mSprite->SetLayer(6, true);
  mStillFrame = file;
  mSpecial = SPECIAL_NONE;
  mType.clear();
  // A flower gets no colour, so ApplyBotSkinName leaves its skin names empty and the default skin
  // stays.
  mColor = kind == "flower" ? COLOR_NONE : colour;
  if (mSprite) mSprite->SetTexture(std::string());
  mHasBot = mBotEmerging = true;
  mBotKind = kind;
  mBotGood = good;
  mBotNoSwap = noSwap;
  mBotName = name;
  if (!skeletal) {
    if (!mAnimManager) mAnimManager = new Kivo::TAnimManager(mSprite, true);
    mAnimManager->AddAnim(name, file, Kivo::KivoVector2(0, 0), idleCount, false, "apperance", 10,
                          false, &parts);
    return;
  }
  if (!mSpine) {
    mSpine = new Kivo::TSpineManagerAlt();
    mSpine->Init(mSprite, 10);
  }
  mSpine->AddAnim(name, file, Kivo::KivoVector2(0, 0), 10, false, false, 1.0f);
  std::vector<std::string> idles;
  // Names run from idle1 to idleN; an idleCount of 0 gives an empty list.
  for (int i = 1; i <= idleCount; ++i) idles.push_back("idle" + std::to_string(i));
  mSpine->SetIdledAnim(name, "idle", idles);
  // The order matters: the skin names come from mColor, and ChangeBotSkin gives up unless AddAnim
  // has already registered mBotName.
  ApplyBotSkinName();
  ChangeBotSkin(mBotSkin);
  mSpine->PlayAnimAndRunIdle(name, "apperance");
  if (Kivo::TSpineAnim* a = mSpine->GetAnim(name)) {
    a->SetAlpha(0);
    const float factor = Kivo::TInstances::GetTInst().GetFactorMap(false);
    // The offset is divided by the map factor, so 30 with a factor of 2 becomes 15. The test for 0
    // avoids a division by zero.
    if (a->sprite && factor != 0) {
      a->sprite->spec.transform.m20 = offset.x / factor;
      a->sprite->spec.transform.m21 = offset.y / factor;
    }
  }
  mSpine->MixAll(0.1f);
  // The skeleton was made transparent above; Update now raises its alpha, so both values have to
  // be reset together.
  mBotFadeIn = true;
  mBotAlpha = 0;
}

// Colours 1 to 6 index the table from 0: colour 3 gives "bot_purple" and "bot_eat_fat_purple". The
// table order has to follow eColor.
void TMatch3Piece::ApplyBotSkinName() {
  static const char* const kColours[] = {"blue", "green", "purple", "yellow", "pink", "red"};
  if (mColor >= 1 && mColor <= 6) {
    mBotSkin = std::string("bot_") + kColours[mColor - 1];
    mBotEatSkin = std::string("bot_eat_fat_") + kColours[mColor - 1];
  } else {
    mBotSkin.clear();
    mBotEatSkin.clear();
  }
}

// Does nothing without a skeleton, for an empty name or for a bot not yet added, so callers need
// no checks of their own.
void TMatch3Piece::ChangeBotSkin(std::string skin) {
  if (!mSpine || skin.empty() || !mSpine->GetAnim(mBotName)) return;
  MPTK::logMessage("CHANGE SKIN %s", skin.c_str());
  mSpine->GetAnim(mBotName)->ChangeSkin(skin);
}

// Puts on the eating skin and sets the fat idles before the "eat" animation starts, since that
// call also runs on into the idles.
void TMatch3Piece::Eat() {
  ChangeBotSkin(mBotEatSkin);
  if (!mSpine) return;
  mSpine->SetIdledAnim(mBotName, "idle_fat", {"idle1_fat", "idle2_fat"});
  mSpine->PlayBotAnimAndRunIdle(mBotName, "eat");
  mSpine->ApplySkeleton(mBotName);
}

// Sets the normal idles again before playing "eat_reverse", which runs on into them. The eating
// skin is worn during that animation.
void TMatch3Piece::ReleaseEated() {
  if (!mSpine) return;
  mSpine->SetIdledAnim(mBotName, "idle", {"idle1", "idle2"});
  ChangeBotSkin(mBotEatSkin);
  mSpine->PlayBotAnimAndRunIdle(mBotName, "eat_reverse");
  mSpine->ApplySkeleton(mBotName);
}
