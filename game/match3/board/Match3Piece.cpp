/*
 * Holds one piece: its cell, its pixel position, its sprite and the overlays hung on that sprite.
 * Init sets the atlas and the cell size, on which the later type changes, overlays and Reborn
 * depend. A piece is reused: InstantDestroy strips it and parks it above the board, and Reborn
 * clears its state and gives it a new cell and picture. Several methods change the state at once
 * but only set a flag and a clock for the visible part.
 */
#include "game/match3/board/Match3Piece.h"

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
#include "halvex/core/MPTK.h"

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

TMatch3Piece::TMatch3Piece() = default;

TMatch3Piece::~TMatch3Piece() {
  // Both raw pointers belong to the piece; deleting a null one does nothing.
  delete mAnimManager;
  delete mSpine;
  // The sprites are shared and may be held elsewhere, so the tree is taken apart here instead of
  // relying on their release.
  if (mSprite) mSprite->RemoveChildren();
  DropAnimSprite();
  mParticle.reset();
}

// --- placement -----------------------------------------------------------

void TMatch3Piece::PlaceSprite(float dx, float dy) {
  // The sprite is placed by its pivot, not its corner: column 2 of 64 pixel cells rests at 128 +
  // 32 = 160. dx and dy move the picture without changing the piece's own position.
  if (!mSprite) return;
  mSprite->spec.transform.m20 = mPosX + mHalfW + dx;
  mSprite->spec.transform.m21 = mPosY + mHalfH + dy;
}

// The factors multiply the piece's own scale, so passing 1 and 1 returns it to rest with any
// mirroring kept.
void TMatch3Piece::SetSpriteScale(float fx, float fy) {
  if (!mSprite) return;
  mSprite->spec.transform.m00 = mScaleX * fx;
  mSprite->spec.transform.m11 = mScaleY * fy;
}

void TMatch3Piece::SetVisiblePart(int x, int y, int w, int h) {
  if (!mSprite) return;
  mSprite->spec.clipRect = Kivo::TRect<int>(x, y, w, h);
  mSprite->spec.useClipRect = true;
}

// The four clip fields hold the resting rectangle; SetVisiblePart leaves them alone, so a
// temporary clip can be undone here.
void TMatch3Piece::ResetVisiblePart() { SetVisiblePart(mClipX, mClipY, mClipW, mClipH); }

// Takes the member itself by reference and empties it, so a null pointer afterwards means the
// overlay is gone. Calling it without an overlay is harmless.
void TMatch3Piece::DetachOverlay(std::shared_ptr<TBatchSprite>& sprite) {
  if (!sprite) return;
  sprite->SetTexture(std::string());
  if (mSprite) mSprite->RemoveChild(sprite);
  sprite.reset();
}

void TMatch3Piece::DropAnimSprite() {
  if (!mAnimSprite) return;
  mAnimSprite->Stop();
  if (mSprite) mSprite->RemoveChild(mAnimSprite);
  mAnimSprite.reset();
}

// Frees both objects whatever mHasBot says, which InstantDestroy relies on, as it clears the flag
// first. The pointers are nulled so that the destructor does not delete them again.
void TMatch3Piece::DropBot() {
  mHasBot = false;
  delete mAnimManager;
  mAnimManager = nullptr;
  delete mSpine;
  mSpine = nullptr;
}

void TMatch3Piece::BeginTypeChange(std::wstring type, const std::string& frame, bool now,
                                   bool bindFrame) {
  // A delayed change leaves the old picture on the sprite and stores the new frame name with a
  // fresh clock. The type and the sizes below change at once in both cases.
  if (!now) {
    mPopFrame = frame;
    mPop = true;
    mPopTime = 0;
  } else {
    // With bindFrame off the sprite keeps the picture it has.
    if (bindFrame && mSprite) mSprite->ApplyAtlas(mAtlas, frame);
    mPopFrame.clear();
  }
  if (mHasBot) DropBot();
  mType = std::move(type);
  // The pivot now follows the cell, not the frame, to match ShowWholeCell.
  mHalfW = mCellW / 2.0f;
  mHalfH = mCellH / 2.0f;
  if (mSprite) {
    mSprite->spec.centerX = mHalfW;
    mSprite->spec.centerY = mHalfH;
  }
}

void TMatch3Piece::ShowWholeCell() {
  mClipX = mClipY = 0;
  mClipW = mCellW;
  mClipH = mCellH;
  ResetVisiblePart();
}

void TMatch3Piece::HideAboveBoard() {
  if (mSprite) mSprite->SetVisible(false);
  mPosX = static_cast<float>(mX * mCellW);
  // The row is mirrored above the top edge: row 3 of 64 pixel cells goes to -192.
  mPosY = static_cast<float>(-mY * mCellH);
  SetSpriteScale(1, 1);
  PlaceSprite();
  mSwapping = mBusy = mSettled = false;
  mTime = 0;
  // An empty rectangle hides the sprite, while the resting clip fields are kept for Reborn to
  // restore.
  SetVisiblePart(mClipW, mClipH, 0, 0);
  if (mSprite) {
    mSprite->spec.alpha = 0;
    mSprite->RemoveChildren();
  }
  // The children were taken off the sprite just above, so dropping these pointers is enough. The
  // skull is not among them; InstantDestroy removes it beforehand.
  for (auto& link : mChainSprites) link.reset();
  mIceSprite.reset();
  mPickSprite.reset();
  mAnimSprite.reset();
  DropBot();
  mParticle.reset();
}

// --- creation ------------------------------------------------------------

void TMatch3Piece::PreInit(int x, int y, std::wstring type, eSpecial special) {
  // Sets the logical place and kind, without a sprite, pixel position or cell size; Init supplies
  // those.
  mX = mToCellX = x;
  mY = mToCellY = y;
  mType = std::move(type);
  mSpecial = special;
}

void TMatch3Piece::SetCell(int x, int y, Kivo::TPoint<int> cellSize) {
  mX = mToCellX = x;
  mY = mToCellY = y;
  mCellW = cellSize.x;
  mCellH = cellSize.y;
  mPosX = static_cast<float>(x * mCellW);
  mPosY = static_cast<float>(y * mCellH);
}

// The new sprite pivots on its centre, rests at the cell and shows whole.
void TMatch3Piece::StartSprite(int width, int height) {
  mHalfW = width / 2.0f;
  mHalfH = height / 2.0f;
  mSprite->spec.centerX = mHalfW;
  mSprite->spec.centerY = mHalfH;
  PlaceSprite();
  // Start and end of the move are the same point, so no movement is pending.
  mFromX = mToX = mPosX;
  mFromY = mToY = mPosY;
  mClipX = mClipY = 0;
  mClipW = width;
  mClipH = height;
  ResetVisiblePart();
}

void TMatch3Piece::Init(std::string frame, std::shared_ptr<TAtlasTexture> atlas, int x, int y,
                        Kivo::TPoint<int> cellSize, std::wstring type, eSpecial special) {
  mFrame = frame;
  mAtlas = atlas;
  SetCell(x, y, cellSize);
  mSprite = TBatchSprite::Create(5, atlas, frame);
  // Pivot and clip take the frame's own size here, which can differ from the cell's.
  StartSprite(mSprite->GetWidth(), mSprite->GetHeight());
  mType = std::move(type);
  mSpecial = special;
}

// The animated form: the parent sprite has no frame of its own, so it is measured by the cell and
// gets its atlas by hand. Without an animation it stays empty.
void TMatch3Piece::Init(std::shared_ptr<TAtlasTexture> atlas,
                        std::shared_ptr<TAnimatedTexture> anim, int x, int y,
                        Kivo::TPoint<int> cellSize, std::wstring type, eSpecial special) {
  if (mAnimManager) mAnimManager->RemoveAnim("anim");
  // Cuts the last nine characters off the name, so one of twelve keeps its first three; a shorter
  // name is cleared, as the subtraction would wrap round.
  if (mStillFrame.size() >= 9) mStillFrame.resize(mStillFrame.size() - 9);
  else mStillFrame.clear();
  mFrame.clear();
  mAtlas = atlas;
  SetCell(x, y, cellSize);
  mSprite = TBatchSprite::Create(5);
  mSprite->atlasTexture = atlas;
  StartSprite(mCellW, mCellH);
  mType = std::move(type);
  mSpecial = special;
  if (anim) {
    mAnimSprite = TAnimSprite::Create(5, anim);
    mAnimSprite->Play("main");
    mSprite->AddChild(mAnimSprite);
  }
}

void TMatch3Piece::InitWithType(std::shared_ptr<TAtlasTexture> atlas, int x, int y,
                                Kivo::TPoint<int> cellSize, ePieceType kind) {
  // A kind other than diamond or drop keeps the frame the piece already has.
  std::string frame = mFrame;
  if (kind == PIECE_DIAMOND) frame = "diamond";
  else if (kind == PIECE_DROP) frame = "drop";
  Init(frame, std::move(atlas), x, y, cellSize, L"", SPECIAL_NONE);
  mColor = COLOR_NONE;
  mIsDiamond = true;
}

// Brings a parked piece back. The atlas and the cell size are not passed in, so they must still be
// there from an earlier Init. Any flag that must not carry over into the next life has to be
// cleared here or in InstantDestroy.
void TMatch3Piece::Reborn(std::wstring type, eSpecial special, Kivo::TPoint<int> cell,
                          std::string frame, float speed, int delay) {
  mHitCount = 0;
  mBotFall = mMultiTarget = mDestroyEnded = mReserved = mTurnFlag = mSpecialPulse = false;
  mFallProgress = 0;
  mChainCount = 0;
  mSingleChain = false;
  mFallSpeed = 0;
  mDestroyOrder = 0;
  mWinSpecialMade = mBotMoving = mBotFrozen = mVanishOnArrival = mCollected = false;
  mIsDiamond = mIsDrop = mInLine = mScored = mBotNoSwap = mBlastHit = false;
  mPopFrame.clear();
  mDestroyed = mMarked = mMarkFlag = mBusy = mFlying = mFalling = false;
  mDropKind = 0;
  mChained = false;
  mCountsForGoals = true;

  mFrame = frame;
  mX = mToCellX = cell.x;
  mY = mToCellY = cell.y;
  if (!mSprite) mSprite = TBatchSprite::Create(5);
  mSprite->ApplyAtlas(mAtlas, frame);

  mPosX = static_cast<float>(mX * mCellW);
  mPosY = static_cast<float>(mY * mCellH);
  // Without this the piece could still hold the ends of a move from its previous life.
  mFromX = mToX = mPosX;
  mFromY = mToY = mPosY;
  SetSpriteScale(1, 1);
  PlaceSprite();
  // Undoes what HideAboveBoard did: visibility, alpha and clip.
  mSprite->SetVisible(true);
  mSprite->spec.alpha = 1;
  mSprite->spec.color = Kivo::KivoColor::White;
  ResetVisiblePart();

  mType = std::move(type);
  mSpecial = special;
  mStartSpeed = speed;
  mFallDelay = delay;
  DestroyParticles();
}

// With fade set, this just starts the clock and the piece keeps its state and overlays. Otherwise
// it is stripped on the spot.
void TMatch3Piece::InstantDestroy(bool fade) {
  if (fade) {
    mFading = true;
    mTime = 0;
    return;
  }
  // Tested here because the flag is cleared a few lines further down.
  if (mHasBot) ResetLayer();
  mBotFall = mFreshSpecial = mReserved = mTurnFlag = mSpecialPulse = false;
  mFallProgress = 0;
  mChainCount = 0;
  mSingleChain = false;
  mChained = false;
  mKeepFrame = mSpin = mBotFrozen = mVanishOnArrival = mHasBot = mCollected = false;
  mIsDiamond = mIsDrop = mInLine = mInFall = mDying = false;
  mDropKind = 0;
  mCountsForGoals = true;

  // Has to be done separately, since HideAboveBoard does not clear mSkullSprite.
  DestroySkull(false);
  HideAboveBoard();
  if (mSprite) {
    mSprite->spec.color = Kivo::KivoColor::White;
    mSprite->SetTexture(std::string());
  }
  mMarked = false;
  mDestroyed = true;
  mExploding = false;
  mMarkFlag = false;
  // Comes after HideAboveBoard, which needs the old row. A piece from row 2 ends up with row -7,
  // outside the board, and the target cell follows so that GetPoint gives the same answer falling
  // or not.
  mY -= 9;
  mToCellX = mX;
  mToCellY = mY;
  mAppearing = mDisappearing = mHinting = mBouncing = false;

  mFallSpeed = 0;
  mParticleTime = 0;
}

// --- kind and type -------------------------------------------------------

void TMatch3Piece::SwitchToType(std::wstring type, eSpecial special, std::string frame, bool,
                                std::wstring, std::wstring animFile, bool now) {
  // Puts the still skull picture back before the change; a piece without a skull is not touched.
  StopButterfyAnim();
  BeginTypeChange(std::move(type), frame, now, true);
  // The multicolour piece is drawn one whole cell up and to the left of the usual place, which is
  // -64 on both axes for 64 pixel cells.
  if (special == SPECIAL_MULTICOLOR) {
    PlaceSprite(-static_cast<float>(mCellW), -static_cast<float>(mCellH));
  } else {
    PlaceSprite();
  }
  ShowWholeCell();
  mSpecial = special;
  DropAnimSprite();
  if (!animFile.empty() && mSprite) {
    auto& inst = Kivo::TInstances::GetTInst();
    const bool highRes = inst.mIsRetina && !inst.mIsPhone;
    // The name is narrowed character by character, so it has to be plain ASCII.
    mAnimSprite = TAnimSprite::Create(5, std::string(animFile.begin(), animFile.end()), highRes);
    if (now) mAnimSprite->Play("main");
    else mAnimSprite->SetVisible(false);
    const Kivo::TRect<int> r = mAnimSprite->GetRect();
    // The guard avoids a division by zero. For a 64 pixel cell and a 128 pixel animation the shift
    // is 64 * (1 - 0.25) * 0.5 = 24.
    if (r.width > 0 && r.height > 0) {
      mAnimSprite->spec.transform.m20 += mCellW * (1 - 0.5f * mCellW / r.width) * 0.5f;
      mAnimSprite->spec.transform.m21 += mCellH * (1 - 0.5f * mCellH / r.height) * 0.5f;
    }
    mSprite->AddChild(mAnimSprite);
  }
}

void TMatch3Piece::CreateSpecial(std::wstring type, eSpecial special, std::string frame,
                                 std::shared_ptr<TAnimatedTexture> anim, bool now, bool keepFrame,
                                 std::string stillFrame) {
  mKeepFrame = keepFrame;
  mSpecialPulse = true;
  mTime = 0;
  mStillFrame = stillFrame;
  DropAnimSprite();
  StopButterfyAnim();
  // keepFrame is turned round here: keeping the frame means not binding the new one.
  BeginTypeChange(std::move(type), frame, now, !keepFrame);
  mBouncing = false;
  // Snaps the piece to its cell, so a bounce or move cut short leaves no offset.
  mPosX = static_cast<float>(mX * mCellW);
  mPosY = static_cast<float>(mY * mCellH);
  PlaceSprite();
  ShowWholeCell();
  mSpecial = special;
  if (anim && mSprite) {
    mAnimSprite = TAnimSprite::Create(5, anim);
    if (now) mAnimSprite->Play("main");
    else mAnimSprite->SetVisible(false);
    mSprite->AddChild(mAnimSprite);
  }
}

std::string TMatch3Piece::CreateWinSpecial(eSpecial kind) {
  // Works once per life: a second call changes nothing and returns an empty name. Reborn allows it
  // again.
  if (mWinSpecialMade) return std::string();
  mWinSpecialMade = true;
  DropAnimSprite();
  mWinKind = kind;
  // mFrame itself is not changed, so the earlier picture's name is still known.
  mOldFrame = mFrame;
  // Colours 2 to 6 become 1 to 5 and the rest 0, so a vertical line piece of colour 4 gets frame
  // v3. The longest name, such as bomb_5, fits the buffer with room to spare.
  const int c = (mColor >= 2 && mColor <= 6) ? mColor - 1 : 0;
  const char* form = "bomb_%d";
  if (kind == SPECIAL_VLINE) form = "v%d";
  else if (kind == SPECIAL_HLINE) form = "h%d";
  else if (kind == SPECIAL_CROSS_BOMB) form = "cb%d";
  char frame[16];
  snprintf(frame, sizeof frame, form, c);
  if (mSprite) mSprite->ApplyAtlas(mAtlas, frame);
  return frame;
}

void TMatch3Piece::InitDrop(int kind, std::string frame) {
  DropAnimSprite();
  // A drop has no special, type or colour; its kind is kept in mDropKind, from which
  // RestoreTexture rebuilds the frame name.
  mSpecial = SPECIAL_NONE;
  mType.clear();
  mColor = COLOR_NONE;
  mDropKind = kind;
  if (mSprite) mSprite->ApplyAtlas(mAtlas, frame);
  mIsDrop = true;
}

void TMatch3Piece::InitDiamond(std::string frame) {
  DropAnimSprite();
  mSpecial = SPECIAL_NONE;
  mType.clear();
  mColor = COLOR_NONE;
  if (mSprite) {
    mSprite->ApplyAtlas(mAtlas, frame);
    mSprite->SetVisible(true);
  }
  mIsDiamond = true;
}

// --- textures ------------------------------------------------------------

void TMatch3Piece::FreeTexture() {
  // Releases the pictures but leaves the overlay sprites and the flags in place, because
  // RestoreTexture reads them to decide what to bind again.
  if (mSpecial == SPECIAL_NONE || mSpecial == SPECIAL_FAT_BOMB) {
    if (mSprite) mSprite->SetTexture(std::string());
    DropAnimSprite();
  } else if (mAnimSprite) {
    mAnimSprite->Stop();
    // Drops this sprite's hold on the shared animation, even if something else still keeps the
    // sprite itself.
    mAnimSprite->animatedTexture.reset();
    DropAnimSprite();
  }
  if (mChained) {
    for (int i = 0; i < mChainCount && i < 3; ++i) {
      if (mChainSprites[i]) mChainSprites[i]->SetTexture(std::string());
    }
  }
  if (mFrozen && mIceSprite) mIceSprite->SetTexture(std::string());
}

void TMatch3Piece::RestoreTexture(std::string frame, std::shared_ptr<TAnimatedTexture> anim) {
  if (mSpecial == SPECIAL_NONE || mSpecial == SPECIAL_BOMB) {
    std::string f = frame;
    // A diamond wins over a drop, and both win over the frame passed in; drop kind 2 gives drops2.
    if (mIsDiamond) f = "diamond";
    else if (mDropKind >= 1) f = "drops" + std::to_string(mDropKind);
    if (mSprite) mSprite->ApplyAtlas(mAtlas, f);
  } else if (anim && mSprite) {
    mAnimSprite = TAnimSprite::Create(5, anim);
    mAnimSprite->Play("main");
    mSprite->SetTexture(std::string());
    mSprite->AddChild(mAnimSprite);
  }
  if (mChained) {
    // The frame names must match those InitChain uses: a single link is chain_0, while several are
    // chain_1 upwards, one above their slot number.
    if (mSingleChain) {
      if (mChainSprites[0]) mChainSprites[0]->ApplyAtlas(mAtlas, "chain_0");
    } else {
      for (int i = 0; i < mChainCount && i < 3; ++i) {
        if (mChainSprites[i]) mChainSprites[i]->ApplyAtlas(mAtlas, "chain_" + std::to_string(i + 1));
      }
    }
  }
  if (mFrozen && mIceSprite) mIceSprite->ApplyAtlas(mAtlas, "rock");
  if (mHasSkull && mSkullSprite) mSkullSprite->ApplyAtlas(mAtlas, "skull");
}

// --- geometry ------------------------------------------------------------

Kivo::TPoint<int> TMatch3Piece::GetPoint() const {
  // A falling piece already counts as being in the cell it is heading for.
  if (mFalling) return Kivo::TPoint<int>(mToCellX, mToCellY);
  return Kivo::TPoint<int>(mX, mY);
}

void TMatch3Piece::SetRotation(int r) {
  if (r == mRotation || !mSprite) return;
  mRotation = r;
  mSprite->spec.transform.Rotate(2 * kPi - r * kPi / 2);
  // The scales are read back from the matrix so that SetSpriteScale keeps the turn. From an
  // unturned sprite, r = 2 turns by 2 pi - pi and leaves both at -1.
  mScaleX = mSprite->spec.transform.m00;
  mScaleY = mSprite->spec.transform.m11;
}

// Ends a fall or bounce by settling on mX and mY; a different target cell is given up.
void TMatch3Piece::ApplyPos() {
  mFalling = mBouncing = false;
  mToCellX = mX;
  mToCellY = mY;
  mPosX = static_cast<float>(mX * mCellW);
  mPosY = static_cast<float>(mY * mCellH);
  mFromX = mToX = mPosX;
  mFromY = mToY = mPosY;
  PlaceSprite();
}

void TMatch3Piece::SetLayer(int layer) {
  if (mSprite) mSprite->SetLayer(layer, true);
  if (mSkullSprite) mSkullSprite->SetLayer(layer, true);
  for (auto& link : mChainSprites) {
    // The links go one layer higher than the piece, so they stay in front of it. The atlas is
    // sorted afterwards, once the new layers are set.
    if (link) link->SetLayer(layer + 1, true);
  }
  if (mAtlas) mAtlas->ResortSprites();
}

void TMatch3Piece::ResetLayer() {
  // These are the layers the sprites were created with: 5 for the piece, 10 for the skull and 13
  // for the links.
  if (mSprite) mSprite->SetLayer(5, true);
  if (mSkullSprite) mSkullSprite->SetLayer(10, true);
  for (auto& link : mChainSprites) {
    if (link) link->SetLayer(13, true);
  }
  if (mAtlas) mAtlas->ResortSprites();
}

void TMatch3Piece::CreateParticle(std::wstring file) {
  // A piece carries one particle effect at a time, so the previous one goes first.
  DestroyParticles();
  mParticle = TMyPyro::Create(10, file, 0, 0);
  if (mSprite && mParticle) mSprite->AddChild(mParticle);
  mParticleTime = 0;
}

void TMatch3Piece::DestroyParticles() {
  if (!mParticle) return;
  // The updater list is given the raw pointer, so this must happen while the effect is still
  // alive.
  UpdaterList::Centre().OrfanUpdater(mParticle.get());
  if (mSprite) mSprite->RemoveChild(mParticle);
  mParticle.reset();
}

void TMatch3Piece::AddToPointList(Kivo::TPoint<int> cell) {
  // The length is tested before the new cell goes in, so the path settles at 21 cells with the
  // oldest dropped first.
  if (mPath.size() > 20) mPath.pop_front();
  mPath.push_back(cell);
}

void TMatch3Piece::Draw(Kivo::Graphics* g) {
  if (mAnimManager) mAnimManager->Draw(g);
}

// --- overlays ------------------------------------------------------------

void TMatch3Piece::InitChain(int count) {
  // Three link slots: a larger count is drawn as three links.
  const int links = std::max(1, std::min(count, 3));
  for (int i = 0; i < links; ++i) {
    // A count of 1 draws chain_0, a count of 2 draws chain_1 and chain_2, and a count of 5 draws
    // three links.
    const std::string frame = count < 2 ? "chain_0" : "chain_" + std::to_string(i + 1);
    // Clears a link left in the slot, so that it does not stay on the sprite under the new one.
    DetachOverlay(mChainSprites[i]);
    mChainSprites[i] = TBatchSprite::Create(13, mAtlas, frame);
    mChainSprites[i]->spec.centerX = mHalfW;
    mChainSprites[i]->spec.centerY = mHalfH;
    if (mSprite) mSprite->AddChild(mChainSprites[i]);
  }
  mChained = true;
  mSettled = false;
  mChainCount = std::max(0, std::min(count, 3));
  mSingleChain = count == 1;
}

// The count drops at once and stops at 0, but the link sprites and mChained are left as they are
// while the break runs on mTime.
void TMatch3Piece::RemoveChain(int count) {
  mChainCount = std::max(0, mChainCount - count);
  mChainBreaking = true;
  mTime = 0;
}

// Finishes a running break immediately by giving Update a step of no length; without a break it
// does nothing.
void TMatch3Piece::BreakRemoveChain() {
  if (!mChainBreaking) return;
  mTime = 1;  // past the break's end
  Update(0);
}

void TMatch3Piece::InitSkull(bool atStart) {
  if (mHasSkull) {
    MPTK::logMessage("SKULL ALREADY CREATED");
    return;
  }
  mHasSkull = true;
  mSkullSprite = TBatchSprite::Create(10, mAtlas, "skull");
  mSkullSprite->spec.centerX = mSkullSprite->GetWidth() / 2.0f;
  mSkullSprite->spec.centerY = mSkullSprite->GetHeight() / 2.0f;
  mSkullSprite->spec.clipRect =
      Kivo::TRect<int>(0, 0, mSkullSprite->GetWidth(), mSkullSprite->GetHeight());
  mSkullSprite->spec.useClipRect = true;
  // A skull added later starts drawn one full size up and to the left, so a 40 pixel picture
  // begins at -40 on both axes.
  if (!atStart) {
    mSkullSprite->drawSpec.transform.m20 = -static_cast<float>(mSkullSprite->GetWidth());
    mSkullSprite->drawSpec.transform.m21 = -static_cast<float>(mSkullSprite->GetHeight());
  }
  if (mSprite) mSprite->AddChild(mSkullSprite);
}

// Answers whether there was a skull. A leaving skull stops counting at once, but its sprite stays
// attached with mSkullLeaving set; otherwise the sprite is removed here.
bool TMatch3Piece::DestroySkull(bool leaving) {
  if (!mHasSkull) return false;
  mSkullAnim = false;
  mHasSkull = false;
  mSkullLeaving = leaving;
  if (!leaving) DetachOverlay(mSkullSprite);
  return true;
}

void TMatch3Piece::PlayButterfly() {
  // A chained piece does not start the animation. Elsewhere a repeated call starts it again from
  // the first frame.
  if (!mHasSkull || mChained) return;
  mSkullAnim = true;
  mSkullAnimTime = 0;
  mSkullFrame = 0;
}

void TMatch3Piece::StopButterfyAnim() {
  if (!mHasSkull) return;
  mSkullAnim = false;
  if (mSkullSprite) mSkullSprite->SetTexture("skull");
}

void TMatch3Piece::Freeze(bool on) {
  mFrozen = on;
  // A frozen piece does not count as settled, and thawing settles it again.
  mSettled = !on;
  if (on) {
    // Freezing twice replaces the ice, so two sheets do not pile up.
    DetachOverlay(mIceSprite);
    mIceSprite = TBatchSprite::Create(10, mAtlas, "ice");
    mIceSprite->spec.alpha = 0.7f;
    mIceSprite->spec.centerX = mIceSprite->GetWidth() / 2.0f;
    mIceSprite->spec.centerY = mIceSprite->GetHeight() / 2.0f;
    if (mSprite) mSprite->AddChild(mIceSprite);
  } else {
    DetachOverlay(mIceSprite);
  }
}

void TMatch3Piece::CreatePick(std::string frame, bool replace) {
  // An existing pick is kept unless a replacement is asked for.
  if (mPickSprite && !replace) return;
  if (mPickSprite && mSprite) mSprite->RemoveChild(mPickSprite);
  // Layer -1 is lower than the layers given to the other overlays, so the pick lies beneath them.
  mPickSprite = TBatchSprite::Create(-1, mAtlas, frame);
  mPickSprite->spec.centerX = mPickSprite->GetWidth() / 2.0f;
  mPickSprite->spec.centerY = mPickSprite->GetHeight() / 2.0f;
  if (mSprite) mSprite->AddChild(mPickSprite);
}

void TMatch3Piece::RemovePick() { DetachOverlay(mPickSprite); }
