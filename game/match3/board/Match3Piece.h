// One piece of the board: a gem, a special, a drop or a diamond, with its
// overlays (chain, skull, ice, pick marker, particles) and an optional bot
// riding it. Every motion is advanced by Update, which answers an event code
// (kPieceEvent...) for the board's frame loop. Main thread only.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "game/match3/board/Match3Types.h"

// Keeps a piece's state in flags and numbers, most of them public, and declares the methods that
// change them. A motion method such as Swap, Fall or Destroy records a start, a target and a flag,
// and Update then tests the flags in a fixed order, moves the sprite and returns one code. Swap,
// fall, destroy and bounce share the clock mTime, so a motion that comes later in the order waits
// while an earlier one runs. A fall step leaves mFalling set when it ends, so the caller has to
// answer with another Fall or with FinalizeFall.
class TSprite;
class TBatchSprite;
class TAtlasTexture;
class TAnimSprite;
class TAnimatedTexture;
class TMyPyro;
namespace Kivo {
class Graphics;
class TAnimManager;
class TSpineManagerAlt;
}  // namespace Kivo

// Event codes of TMatch3Piece::Update.
enum ePieceEvent {
  kPieceIdle = 0,
  kPieceFalling = 1,
  // The piece has reached the next cell but is still falling, and the code comes back on later
  // updates until Fall or FinalizeFall is called.
  kPieceFallStepEnd = 2,
  kPieceSwapping = 3,
  kPieceSwapEnd = 4,
  kPieceDying = 5,
  kPieceDestroyEnd = 6,
  kPieceHinting = 7,
  kPieceHintEnd = 8,
  // Returned while a link is breaking and also on the closing frame if links remain, so this code
  // alone does not tell that the break is over.
  kPieceChainBreak = 9,
  kPieceChainGone = 10,
  kPieceBouncing = 11,
  kPieceBounceEnd = 12,
  kPieceSpinning = 15,
  kPieceSpinEnd = 16,
  kPieceBotStep = 17,
  kPieceBotStepEnd = 18,
  kPieceBotSwap = 19,
  kPieceBotSwapEnd = 20,
  kPiecePopping = 21,
  kPiecePopEnd = 22,
  kPieceFading = 23,
  kPieceFadeEnd = 24,
  kPiecePulse = 25,
  kPiecePulseEnd = 26,
};

class TMatch3Piece {
 public:
  // Fall progress is counted in steps of one cell, so these are cells per second squared and cells
  // per second. From rest the top speed is reached after 13.3 / 66.5 = 0.2 seconds.
  static constexpr float kFallAccel = 66.5f;
  static constexpr float kFallTopSpeed = 13.3f;

  TMatch3Piece();
  ~TMatch3Piece();
  // A copy would share the raw mAnimManager and mSpine pointers, which InitBot creates for this
  // piece.
  TMatch3Piece(const TMatch3Piece&) = delete;
  TMatch3Piece& operator=(const TMatch3Piece&) = delete;

  void PreInit(int x, int y, std::wstring type, eSpecial special);
  void Init(std::string frame, std::shared_ptr<TAtlasTexture> atlas, int x, int y,
            Kivo::TPoint<int> cellSize, std::wstring type, eSpecial special);
  void Init(std::shared_ptr<TAtlasTexture> atlas, std::shared_ptr<TAnimatedTexture> anim, int x,
            int y, Kivo::TPoint<int> cellSize, std::wstring type, eSpecial special);
  void InitWithType(std::shared_ptr<TAtlasTexture> atlas, int x, int y, Kivo::TPoint<int> cellSize,
                    ePieceType kind);
  void Reborn(std::wstring type, eSpecial special, Kivo::TPoint<int> cell, std::string frame,
              float speed, int delay);
  void InstantDestroy(bool fade);

  // Changes the type string alone; mColor and the sprite's frame stay as they were.
  void SetColor(std::wstring type) { mType = std::move(type); }
  // Changes the kind alone, without touching the sprite. Update reads mSpecial to choose the
  // destroy, pop and pulse animations.
  void SetSpecial(eSpecial special) { mSpecial = special; }
  void SwitchToType(std::wstring type, eSpecial special, std::string frame, bool, std::wstring,
                    std::wstring animFile, bool now);
  void CreateSpecial(std::wstring type, eSpecial special, std::string frame,
                     std::shared_ptr<TAnimatedTexture> anim, bool now, bool keepFrame,
                     std::string stillFrame);
  std::string CreateWinSpecial(eSpecial kind);
  void InitDrop(int kind, std::string frame);
  void InitDiamond(std::string frame);

  void FreeTexture();
  void RestoreTexture(std::string frame, std::shared_ptr<TAnimatedTexture> anim);

  Kivo::TPoint<int> GetPoint() const;
  void SetRotation(int r);
  void ApplyPos();
  void SetLayer(int layer);
  void ResetLayer();
  void CreateParticle(std::wstring file);
  void DestroyParticles();
  void AddToPointList(Kivo::TPoint<int> cell);
  void Draw(Kivo::Graphics* g);

  void InitChain(int count);
  void RemoveChain(int count);
  void BreakRemoveChain();
  void InitSkull(bool atStart);
  bool DestroySkull(bool leaving);
  void PlayButterfly();
  void StopButterfyAnim();
  void Freeze(bool on);
  void CreatePick(std::string frame, bool replace);
  void RemovePick();

  // Motions.
  void Swap(Kivo::TPoint<int> cell, bool slow);
  void BreakSwap();
  void Fall(eFallDir dir, bool flag, int delay, Kivo::TPoint<int> cell);
  void FinalizeFall(bool bounce);
  void GoDisappear(int row);
  void GoAppear(int row, float progress);
  bool Destroy();
  void Explode(std::string frame, bool exploding);
  void CreateSpecialMove(Kivo::KivoVector2 target);
  void ShowHint(bool on);
  void ResetSpin();
  void BotSwap(Kivo::TPoint<int> cell, bool vanish);
  void BotMove(Kivo::TPoint<int> cell);
  void BotFall(Kivo::TPoint<int> cell);
  int Update(float dt);

  // Riding bots.
  void InitBot(std::string name, std::string kind, std::string file, eColor colour, int idleCount,
               std::map<std::string, int> parts, bool noSwap, bool skeletal,
               Kivo::KivoVector2 offset, bool good);
  void ApplyBotSkinName();
  void ChangeBotSkin(std::string skin);
  void Eat();
  void ReleaseEated();
  // Yields 0 without a bot, whatever mBotType still holds.
  int GetBotType2() const { return mHasBot ? mBotType : 0; }
  // The emergence sound of a bot kind, "" for none.
  static std::string BotEmergenceSound(const std::string& kind, bool good);

  bool mSelected = false;
  bool mTarget = false;
  bool mMarked = false;
  bool mMarkFlag = false;
  bool mFreshSpecial = false;
  bool mSpecialPulse = false;
  bool mTurnFlag = false;
  bool mConverted = false;
  bool mMatchable = true;
  bool mScored = false;
  bool mInLine = false;
  std::shared_ptr<TAnimSprite> mAnimSprite;
  // Set when a motion starts and cleared when it arrives; a fall clears it in FinalizeFall, not at
  // the end of a step.
  bool mBusy = false;
  // The cell the piece counts as being in. It changes on arrival, so during a swap it still names
  // the old cell while mPosX and mPosY move.
  int mX = 0, mY = 0;
  int mCellW = 0, mCellH = 0;
  std::shared_ptr<TBatchSprite> mSprite;
  std::shared_ptr<TBatchSprite> mChainSprites[3];
  // Corner of the piece in pixels: cell (3, 2) with cells of 70 by 70 is at (210, 140). y grows
  // downward.
  float mPosX = 0, mPosY = 0;
  float mFromX = 0, mFromY = 0;
  float mToX = 0, mToY = 0;
  bool mSwapping = false;
  // Clock shared by the motions. Its unit depends on the one running: seconds in a fall or a
  // bounce, a fraction from 0 to 1 in a swap, a destroy or a fade.
  float mTime = 0;
  int mToCellX = 0, mToCellY = 0;
  float mMoveSpeed = 0;
  bool mDestroyed = false;
  // The uncut visible rectangle of the sprite, from which ApplyTeleportCut works out the part to
  // show.
  int mClipX = 0, mClipY = 0, mClipW = 0, mClipH = 0;
  bool mSettled = true;
  bool mAppearing = false, mDisappearing = false;
  // Pixel y of the line at which a teleporting piece is cut, the top of the row given to
  // GoDisappear or GoAppear.
  float mTeleportEdge = 0;
  bool mBouncing = false;
  bool mFalling = false;
  std::wstring mType;
  eSpecial mSpecial = SPECIAL_NONE;
  bool mExploding = false;
  bool mDying = false;
  float mHalfW = 0, mHalfH = 0;
  bool mFallFlag = false;
  eFallDir mFallDir = FALL_NONE;
  bool mChained = false;
  bool mHinting = false;
  float mHintTime = 0;
  bool mChainBreaking = false;
  int mChainCount = 0;
  float mFallSpeed = 0;
  bool mInFall = false;
  std::shared_ptr<TMyPyro> mParticle;
  // Counted in Update calls, not in seconds: each call takes one off before the fall starts to
  // move.
  int mFallDelay = 0;
  bool mReserved = false;
  eColor mColor = COLOR_NONE;
  std::shared_ptr<TBatchSprite> mSkullSprite;
  bool mHasSkull = false;
  bool mFrozen = false;
  bool mBlastHit = false;
  bool mFlying = false;
  float mFlyX = 0, mFlyY = 0, mFlyFromX = 0, mFlyFromY = 0, mFlyToX = 0, mFlyToY = 0;
  bool mPop = false;
  // Separate from mTime, so a pop holds up a running motion without disturbing its progress.
  float mPopTime = 0;
  std::string mPopFrame;
  bool mSkullLeaving = false;
  std::string mStillFrame;
  Kivo::TAnimManager* mAnimManager = nullptr;
  int mDropKind = 0;
  bool mIsDrop = false;
  bool mIsDiamond = false;
  bool mCollected = false;
  bool mHasBot = false;
  bool mBotEmerging = false;
  std::string mBotKind;
  std::string mBotName;
  bool mVanishOnArrival = false;
  bool mCountsForGoals = true;
  bool mBotFrozen = false;
  // A side bot has picked this piece for its attack; cleared once the
  // attacks have landed.
  bool mBotTouched = false;
  std::shared_ptr<TBatchSprite> mIceSprite;
  eSpecial mWinKind = SPECIAL_NONE;
  std::string mOldFrame;
  std::shared_ptr<TBatchSprite> mPickSprite;
  bool mWinPicked = false;
  bool mBotMoving = false;
  int mShuffleX = 0, mShuffleY = 0;
  float mShuffleFromX = 0, mShuffleFromY = 0;
  bool mSpin = false;
  bool mBotSwapping = false;
  float mParticleTime = 0;
  // When set, the end of a pop leaves the sprite's frame alone instead of applying mPopFrame.
  bool mKeepFrame = false;
  int mBotType = 0;
  bool mBotNoSwap = false;
  bool mWinSpecialMade = false;
  bool mSingleChain = false;
  int mDestroyOrder = 0;
  bool mFading = false;
  // Speed with which the next fall step begins, so that a fall over several cells does not restart
  // from rest at each one.
  float mStartSpeed = 0;
  // Share of the current step already fallen. A value above 1 at the end of a step is the
  // overshoot used by the next one.
  float mFallProgress = 0;
  bool mSwapDim = false;
  // Runs on over all steps of one fall, unlike mTime, and drives the stretch. The end of the
  // landing bounce sets it back to 0.
  float mFallClock = 0;
  bool mFlyAcross = false;
  float mPulseAmp = 0.1125f;
  // A value from 0 to 3. With 1 and 3 the teleport cut works on the width instead of the height,
  // and the bounce swaps its two scale axes.
  int mRotation = 0;
  std::list<Kivo::TPoint<int>> mPath;
  float mScaleX = 1, mScaleY = 1;
  std::shared_ptr<TAtlasTexture> mAtlas;
  std::string mFrame;
  bool mSkullAnim = false;
  float mSkullAnimTime = 0;
  int mSkullFrame = 0;
  Kivo::TSpineManagerAlt* mSpine = nullptr;
  // Skin names derived from mColor by ApplyBotSkinName; both are empty for a colour outside 1 to
  // 6.
  std::string mBotSkin, mBotEatSkin;
  bool mBotFadeIn = false;
  float mBotAlpha = 0;
  bool mMultiTarget = false;
  bool mDestroyEnded = false;
  bool mBotGood = false;
  int mBotIdleCount = 0;
  // Cell where a fall under way will continue once it is past its middle; read only while mBotFall
  // is set.
  int mBotFallX = 0, mBotFallY = 0;
  bool mBotFall = false;
  int mHitCount = 0;

  // The board's level-start animation flag (bStartAnim); bot emergence
  // sounds wait while it is set. Null: no start animation.
  const bool* mStartAnim = nullptr;

 private:
  void SetCell(int x, int y, Kivo::TPoint<int> cellSize);
  void StartSprite(int width, int height);
  void PlaceSprite(float dx = 0, float dy = 0);
  void SetSpriteScale(float fx, float fy);
  void SetVisiblePart(int x, int y, int w, int h);
  void ResetVisiblePart();
  void StartTimeFromOvershoot();
  void DetachOverlay(std::shared_ptr<TBatchSprite>& sprite);
  void DropAnimSprite();
  void DropBot();
  // The start of a kind change: the frame now or at the pop's end, no bot,
  // the hotspot at the cell's middle.
  void BeginTypeChange(std::wstring type, const std::string& frame, bool now, bool bindFrame);
  void ShowWholeCell();
  // The end of a piece's life on the board: hidden, stopped, its mirror
  // position above the board, no overlays, bot or particles.
  void HideAboveBoard();
  // A straight motion from here to a cell's corner.
  void MoveTo(Kivo::TPoint<int> cell, float speed);
  void ApplyTeleportCut();
  void SwapStillFrameIn();
  // Vertical offset that goes with the last teleport cut, handed to PlaceSprite in the same frame.
  float mTeleportShiftY = 0;
};
