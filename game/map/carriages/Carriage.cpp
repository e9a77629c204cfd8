/*
 * Moves and draws one carriage on the map, the player's own or a friend's, with its avatar, name,
 * wheels and upgrade dust. UpdateSkin picks pictures and offsets for the carriage level, MoveTo
 * sets up a straight or curved run, and Update advances the run, the name, the jump and the skin
 * change. Draw then places everything from the position, the parent's offset and scale, and the
 * rock and wheel angles. The stored position lies above the ground point by a lift that depends on
 * the skin, so a change of skin has to place the carriage again.
 */
#include "game/map/carriages/Carriage.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/CarriagePictures.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/LoadingScreen.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"

namespace Kivo {

namespace {

constexpr float kPi = 3.14159265f;
// Longest step the animations take at once; a slow frame slows them down instead of making the
// carriage leap.
constexpr float kMaxDt = 0.04f;

float ScreenHeight() { return gKivoAppBase ? static_cast<float>(gKivoAppBase->GetHeight()) : 1080.0f; }

bool Phone() { return TInstances::GetTInst().mIsPhone; }

// The callers divide by this, so a factor of zero or less becomes 1.
float MapFactor() {
  const float f = TInstances::GetTInst().GetFactorMap(false);
  return f > 0 ? f : 1.0f;
}

float Length(KivoVector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

int Sign(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

KivoVector2 Minus(KivoVector2 a, KivoVector2 b) { return KivoVector2(a.x - b.x, a.y - b.y); }

}  // namespace

Carriage::Carriage(FBFriend* who, bool isPlayer) : mFriend(who), mIsPlayer(isPlayer) {
  mRockRate = 3 + Rand(3.0f);
  mRockAmplitude = kRockBase * (1 - Rand(2.0f));
  mRockWait = 0.3f;
  if (mFriend && !mFriend->avatar.downloaded && !mFriend->fake)
    TFacebook::DownloadAva(mFriend->facebookId, mFriend->avatar.url);
  mSettings = Settings::ExtractInterfaceSettings(std::wstring(L"SceneCarriage"));
  mCarriageScale = Phone() ? 1.125f : 0.75f;
  // UpdateSkin measures its ground offset against this height, so it has to be known first.
  mDefaultHeight = DefaultHeight();
  UpdateSkin();
  mAnchor = TSprite::Create(0);
  mAnchor->spec.transform.m20 = mPos.x;
  mAnchor->spec.transform.m21 = mPos.y;
  mAnchor->SetCenterAuto();
}

Carriage::~Carriage() = default;

// Keeps the pointers and not the values, so what they point at must outlive their use by this
// carriage.
void Carriage::SetParentCoordinatesAndScale(float* x, float* y, float* scale) {
  mParentX = x;
  mParentY = y;
  mParentScale = scale;
}

// The bottom edge of the level 1 wheel: its y setting plus the height of its picture.
int Carriage::DefaultHeight() {
  const Settings::Numbers& list = Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList"));
  return Settings::Number(list, "level1_wheel_y") + carriages::PictureHeight(carriages::Picture(carriages::WheelName(1)));
}

int Carriage::WantedLevel() const {
  if (!mIsPlayer) return mFriend ? mFriend->carriageLevel : 0;
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  return profile ? profile->GetCarriageLevel() : 0;
}

// Folders count from 1 and levels from 0, so level 2 is shown by folder 3. If UpdateSkin had to
// settle for a lower folder, this stays true.
bool Carriage::CheckLevel() const { return mSkinFolder - 1 != WantedLevel(); }

// Loads the pictures and offsets of the wanted level, and returns false without touching anything
// when they are shown already.
bool Carriage::UpdateSkin() {
  if (!CheckLevel()) return false;
  const int oldFolder = mSkinFolder;
  const Settings::Numbers& list = Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList"));
  int level = WantedLevel();
  if (mIsPlayer) {
    GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
    // A raised level not shown yet keeps the old pictures until the skin
    // change runs.
    if (profile && profile->GetBoolValue("UpdateSkinCarriage", false)) {
      if (auto* saved = dynamic_cast<GamePlay::PlayerProfile*>(profile))
        level = saved->GetPrevCarriageLevel();
    }
    if (!carriages::HasBody(level + 1)) level = carriages::BuiltLevelWithPicture(level);
  }
  // Steps down to the nearest folder that has a body, stopping at 1: level 4 asks for folder 5 and
  // gets folder 3 if 5 and 4 have none. A negative level gives folder 0, which borrows the
  // pictures of folder 1.
  int folder = level + 1;
  if (folder < 1) {
    folder = 0;
  } else {
    while (folder > 1 && !carriages::HasBody(folder)) --folder;
  }
  const int pictures = std::max(folder, 1);
  mSkinFolder = folder;
  mBody = carriages::Picture(carriages::BodyName(pictures));
  mBounceBase = 7 / MapFactor();
  for (int i = 0; i < 2; ++i) {
    mWheel[i] = carriages::Picture(carriages::WheelName(pictures));
    mWheelX[i] = static_cast<float>(folder == 0 ? carriages::Key(list, "level1_wheel_%d_x", i + 1)
                                                : carriages::Key(list, "level%d_wheel_%d_x", folder, i + 1));
    mWheelY[i] = static_cast<float>(carriages::Key(list, "level%d_wheel_y", folder));
    mBounce[i] = 0;
    mBounceAmplitude[i] = mBounceBase * (1 - Rand(2.0f));
  }
  mAvatarScale = 1;
  mAvatarSize = Settings::Number(list, "ava_size");
  const int avatarWidth = mFriend ? carriages::PictureWidth(mFriend->avatar.picture) : 0;
  // A picture that is not loaded yet has no width to divide by, so Draw works out the scale once
  // there is one. With ava_size 50, a picture 100 wide is drawn at 0.5.
  mAvatarScalePending = avatarWidth <= 0;
  if (!mAvatarScalePending) mAvatarScale = static_cast<float>(mAvatarSize) / avatarWidth;
  mBaseSpeed = mSpeed = Settings::Number(list, "speed_val") / 40.0f;
  mAvaX = static_cast<float>(carriages::Key(list, "level%d_ava_x", folder));
  mAvaY = static_cast<float>(carriages::Key(list, "level%d_ava_y", folder));
  mPivotX = carriages::PictureWidth(mBody) / 2.0f;
  mPivotY = carriages::PictureHeight(mBody) / 2.0f;
  // Adding the old lift gives back the ground point, from which SetPos takes the new lift. mLift
  // must still hold the old value here, while the body and folder are already new. The first skin,
  // with the folder still at -1, has no position to correct.
  if (oldFolder != -1) SetPos(mPos.x, mPos.y + mLift);
  // How far this skin's wheel bottom differs from that of level 1; Draw adds it to the y of each
  // part. A wheel y of 36 and a height of 44 against a default of 70 give 10.
  mGroundOffset = mWheelY[0] + carriages::PictureHeight(mWheel[0]) - mDefaultHeight;
  return true;
}

// Depends on the current body and folder. For a body 100 high and a deviation of 10 the lift is 60
// - 10 = 50, and on a phone 50 + 20 - 10 = 60.
float Carriage::GetLift() const {
  const float h = static_cast<float>(carriages::PictureHeight(mBody));
  const float deviation = static_cast<float>(carriages::Key(mSettings, "deviation_level_%d_y", mSkinFolder));
  float lift = h * 3 / 5 - deviation;
  if (Phone()) lift += h / 5 - deviation;
  return lift;
}

void Carriage::SetPos(KivoVector2 pos) { SetPos(pos.x, pos.y); }

// Takes the ground point and stores the lifted one: y 500 with a lift of 50 is kept as 450.
void Carriage::SetPos(float x, float y) {
  mDeviation = carriages::Key(mSettings, "deviation_level_%d_y", mSkinFolder);
  mLift = GetLift();
  mPos = KivoVector2(x, y - mLift);
}

// Sets the control point of a curved run, so it has to come before the MoveTo that should use it.
// The point (0, 0) stands for no curve and leaves the state as it was.
void Carriage::SetPath(KivoVector2 point) {
  if (point.x == 0 && point.y == 0) return;
  mCurve = point;
  mHasCurve = true;
  mSignX = Sign(mDest.x - mStart.x);
  mSignY = Sign(mDest.y - mStart.y);
}

void Carriage::MoveTo(float x, float y, bool adjust) { MoveTo(KivoVector2(x, y), adjust, true); }

// Both points are ground points: SetPos lifts the first, and adjust lifts the second. While a run
// is on, the carriage is placed but the new run is ignored.
void Carriage::MoveToCheat(KivoVector2 from, KivoVector2 to) {
  SetPos(from);
  MoveTo(to, true, true);
}

// Starts a run unless one is on. With adjust the destination is a ground point and is lifted here;
// without it, it must be lifted already. A fast carriage ignores the curve and goes straight.
void Carriage::MoveTo(KivoVector2 destination, bool adjust, bool sound) {
  if (mMoving) return;
  mProgress = 0;
  mDest = destination;
  if (adjust) mDest.y -= GetLift();
  mMoving = true;
  mStart = mPos;
  const float reach = 800 * 2 / MapFactor();
  // Slows progress on long ways. At a map factor of 1 the reach is 1600, so 400 units give 0.75,
  // and 1120 or more give the floor of 0.3.
  mDistanceFactor = std::clamp(1 - Length(Minus(mDest, mStart)) / reach, 0.3f, 1.0f);
  KivoVector2 leg;
  if (!mHasCurve || mFast) {
    if (mDest.x == mStart.x && mDest.y == mStart.y) {
      mMoving = false;
      mCurveInUse = false;
      // A shuffle that goes nowhere ends as a finished one does: a carriage
      // left fast would never show its name again.
      if (mFast) {
        mFast = false;
        mSpeed = mBaseSpeed;
      }
      return;
    }
    mDirection = Minus(mDest, mStart);
    mFacingRight = mDest.x > mStart.x;
    mMoveLength = static_cast<int>(Length(mDirection));
    leg = Minus(mDest, mStart);
  } else {
    if (mCurve.x == mStart.x && mCurve.y == mStart.y) {
      mHasCurve = false;
      mMoving = false;
      return;
    }
    mCurveInUse = true;
    mDirection = Minus(mCurve, mStart);
    mFacingRight = mCurve.x > mStart.x;
    mMoveLength = static_cast<int>(Length(Minus(mCurve, mStart)) + Length(Minus(mDest, mStart)));
    leg = Minus(mCurve, mStart);
  }
  mSignX = Sign(leg.x);
  mSignY = Sign(leg.y);
  // On a screen 1080 high, a path of 216 units gives just the base speed. The value counts for the
  // first step of the run; after that MoveUpdate sets mSpeed from mBaseSpeed.
  if (!mFast || mIsPlayer)
    mSpeed = mMoveLength * mBaseSpeed / (ScreenHeight() * 0.2f);
  else
    mSpeed = mBaseSpeed;
  if (!mFast && mSpeed > 0.65f) mSpeed = 0.65f;
  const float length = Length(mDirection);
  // A destination or control point at the start would divide by zero.
  if (length > 0) mDirection = KivoVector2(mDirection.x / length, mDirection.y / length);
  if (sound) TSoundSystem::GetInstance()->PlaySound("map_carriage", false);
  mRockWait = mBaseSpeed * 0.5f;
  mRockSince = 0;
}

// mProgress runs from 0 to 1 over the whole run, whatever its length. Past 1 the carriage snaps to
// the destination, and rock, bounce and fast mode are cleared.
void Carriage::MoveUpdate(float dt) {
  mProgress += dt * mSpeed * (mFast ? 2.0f : 1.1f) * mDistanceFactor;
  if (mProgress > 1) {
    mMoving = false;
    mPos = mDest;
    mDest = KivoVector2();
    mCurveInUse = false;
    mSignX = mSignY = 0;
    mBounce[0] = mBounce[1] = 0;
    mRockAngle = mRockPhase = mRockSince = 0;
    if (mFast) {
      mSpeed = mBaseSpeed;
      mFast = false;
    }
    return;
  }
  const float t = mProgress;
  if (mCurveInUse) {
    // Quadratic Bezier weights: at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is drawn
    // towards the control point without passing through it.
    const float a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
    mPos = KivoVector2(a * mStart.x + b * mCurve.x + c * mDest.x, a * mStart.y + b * mCurve.y + c * mDest.y);
  } else {
    mPos = KivoVector2(mStart.x + t * (mDest.x - mStart.x), mStart.y + t * (mDest.y - mStart.y));
  }
  // Eases the run: base speed at both ends, twice that halfway.
  mSpeed = mBaseSpeed * (1 + std::sin(kPi * t));
  // A fast shuffle with almost no sideways way turns the wheels a tenth as much.
  const float w = (mFast && std::fabs(mDest.x - mStart.x) < 1) ? 0.01f : 0.1f;
  mWheelAngle += mSpeed * w * dt * 60;
  mRockSince += dt;
  // Each rock is one full sine wave, followed by a pause and new random values. A wait of 10
  // seconds in effect means no further rock in this run; it is set late in the run or when the
  // pause would exceed the remaining progress.
  if (mRockSince > mRockWait) {
    mRockPhase += dt * mRockRate;
    mRockAngle = mRockAmplitude * std::sin(2 * kPi * mRockPhase);
    if (mRockPhase >= 1) {
      mRockAngle = mRockPhase = 0;
      mRockRate = 3 + Rand(3.0f);
      mRockSince = 0;
      mRockAmplitude = kRockBase * (0.5f + Rand(0.5f));
      if (mProgress < 0.8f) {
        mRockWait = mDistanceFactor * 0.3f + Rand(mDistanceFactor * 0.2f);
        if (mRockWait > 1 - mProgress) mRockWait = 10;
      } else {
        mRockWait = 10;
      }
      for (float& a : mBounceAmplitude) a = mBounceBase * (0.5f + Rand(0.5f));
    }
    // Runs after the phase was reset, so at the end of a wave the sine is 0 and both wheels are
    // back at rest. The opposite signs let the wheels move against each other.
    mBounce[0] = -mBounceAmplitude[0] * std::sin(2 * kPi * mRockPhase);
    mBounce[1] = mBounceAmplitude[1] * std::sin(2 * kPi * mRockPhase);
  }
}

void Carriage::Update(float dt) {
  UpdateDT(dt);
  // Counts the full frame time, because UpdateDT caps only its own copy of dt.
  if (mChangeRunning) mChangeSkinTimer += dt;
}

void Carriage::UpdateDT(float dt) {
  dt = std::min(dt, kMaxDt);
  if (mChangeRunning && mDust) {
    mDust->Update(dt * 0.6f);
    if (mDust->IsAnimFinish("dust", "idle1")) {
      mSkinChanged = true;
      mChangeRunning = false;
      mDust.reset();
      mChangeSkinTimer = 0;
    } else if (!mSkinChanged && mChangeSkinTimer > 0.5f) {
      UpdateSkin();
      mChangeSkinTimer = 0;
    }
  }
  if (mNameVisible) {
    if (mNameWanted) {
      const float top = FONT_ZEZOZ_IVU_56 ? static_cast<float>(FONT_ZEZOZ_IVU_56->GetHeight()) : 0.0f;
      // Moves up 5 a step, not by time, until the name stands one font height up. The inner max
      // keeps a slide that is already higher from dropping.
      mSlide = std::min(mSlide + 5, std::max(top, mSlide));
    } else {
      // HideName only clears the wish; the name stays visible until it has slid back down.
      mSlide -= 5;
      if (mSlide <= 0) {
        mNameVisible = false;
        mSlide = 0;
      }
    }
  }
  if (mJumping) {
    if (!mJumpBaseSet) {
      mJumpBaseSet = true;
      mJumpBaseY = mPos.y;
    }
    // The jump lasts half a second. The sine is positive in its first half and negative in the
    // second, so y goes up and comes back; the steps need not cancel exactly, so the saved y is
    // restored at the end.
    mJumpTime += 2 * dt;
    mPos.y -= std::sin(kPi * mJumpTime + kPi / 2);
    if (mJumpTime > 1) {
      mPos.y = mJumpBaseY;
      mJumping = false;
      mJumpBaseSet = false;
      mJumpTime = 0;
    }
  }
  // Comes last because a run writes the position outright and so overrides the jump.
  if (mMoving) MoveUpdate(dt);
}

void Carriage::ShowName() {
  if (mMoving || mFast) return;
  mNameWanted = true;
  mNameVisible = true;
}

void Carriage::HideName() { mNameWanted = false; }

// Starts the dust and the sound; the pictures change later, in UpdateDT. The sprite is kept for
// further changes, while the animation is built anew.
void Carriage::RunChangeSkinAnimation() {
  mDust = std::make_unique<TSpineManagerAlt>();
  if (!mDustSprite) mDustSprite = TSprite::Create(0);
  mDust->Init(mDustSprite, 10);
  mDust->AddAnim("dust", "images/map/spine/dust.json", KivoVector2(0, 0), 0, false, false, 1.0f);
  mDust->PlayAnim("dust", "idle1", true);
  mDust->Update(0);
  mChangeRunning = true;
  TSoundSystem::GetInstance()->PlaySound("carriage_upgrade", false);
}

// Spans from the left edge of the first wheel to the right edge of the second, whose x settings
// are their centres. Wheels 30 wide at -40 and 20, at scale 1, start at -55 and span 90, to 35.
// The ground offset is not included.
TRect<int> Carriage::GetRect() const {
  const float ps = ParentScale();
  const float s = ps * mCarriageScale;
  const int w1 = carriages::PictureWidth(mWheel[0]), h1 = carriages::PictureHeight(mWheel[0]);
  const int w2 = carriages::PictureWidth(mWheel[1]);
  const int bodyH = carriages::PictureHeight(mBody);
  const float x = mPos.x * ps + ParentX() + (mWheelX[0] - w1 / 2) * s;
  const float y = ps * mPos.y + ParentY() - (bodyH / 2) * s;
  const float w = (mWheelX[1] + w2 - mWheelX[0]) * s;
  const float h = (std::max(mWheelY[0], mWheelY[1]) + h1 + bodyH / 2) * s;
  return TRect<int>(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}

// Tests the body's picture alone, centred on the position; the left and top edges count as inside,
// the right and bottom ones do not.
bool Carriage::HitTest(int x, int y) const {
  const float ps = ParentScale();
  const float s = ps * mCarriageScale;
  const float bw = static_cast<float>(carriages::PictureWidth(mBody));
  const float bh = static_cast<float>(carriages::PictureHeight(mBody));
  const int left = static_cast<int>(mPos.x * ps + ParentX() - bw * s * 0.5f);
  const int width = static_cast<int>(bw * s);
  const int top = static_cast<int>(mPos.y * ps + ParentY() - bh * s * 0.5f);
  const int height = static_cast<int>(bh * s);
  return left <= x && x < left + width && top <= y && y < top + height;
}

void Carriage::Draw(Graphics* g) {
  if (!g) return;
  const float ps = ParentScale(), px = ParentX(), py = ParentY();
  const float h = ScreenHeight();
  const float screenY = mPos.y + py;
  // Skips a carriage well off the screen: at a height of 1080, above -360 or below 1404. The
  // anchor and the dust then keep their last place.
  if (screenY < static_cast<float>(static_cast<int>(h) / -3) || screenY > h * 1.3f) return;
  const float cs = mCarriageScale;
  // Row form: rock and scale, placed at the position, then the map's zoom.
  KivoMatrix3 m = KivoMatrix3::GetRotation(mRockAngle) * KivoMatrix3(cs, 0, 0, 0, cs, 0, 0, 0, 1);
  m.m20 = mPos.x;
  m.m21 = mPos.y;
  // Scales the position along with the picture: x 100 at a zoom of 2 becomes 200. The parent's
  // offset is added unscaled in the draw calls.
  m = m * KivoMatrix3(ps, 0, 0, 0, ps, 0, 0, 0, 1);
  g->PushState();
  g->SetColor(KivoColor(255, 255, 255, 255));
  // Drawn before the body and the wheels, so they cover the avatar where they overlap.
  if (mFriend && mFriend->avatar.picture.Get()) {
    KivoImage* avatar = mFriend->avatar.picture.Get();
    if (mAvatarScalePending && avatar->GetWidth() > 0) {
      mAvatarScale = static_cast<float>(mAvatarSize) / avatar->GetWidth();
      mAvatarScalePending = false;
    }
    KivoMatrix3 a = m;
    a.m00 *= mAvatarScale;
    a.m11 *= mAvatarScale;
    g->DrawImageMatrix(avatar, a, px + ps * mAvaX * cs, py + ps * mAvaY * cs + mGroundOffset,
                       KivoVector2(avatar->GetWidth() / 2.0f, avatar->GetHeight() / 2.0f));
  }
  if (mNameVisible && mFriend && FONT_ZEZOZ_IVU_56) {
    KivoFont* font = FONT_ZEZOZ_IVU_56;
    const TRect<int> r = GetRect();
    const int width = font->StringWidth(mFriend->firstName);
    g->SetFont(font);
    g->DrawString(mFriend->firstName, r.x + r.width / 2 - width / 2,
                  static_cast<int>(r.y - mSlide - font->GetLineSpacing() / 12.0f + mGroundOffset));
  }
  if (mBody.Get())
    g->DrawImageMatrix(mBody.Get(), m, px, py + mGroundOffset, KivoVector2(mPivotX, mPivotY));
  // The turn is applied before the carriage's matrix, so each wheel spins about its own centre and
  // still rocks along. The angle only grows during runs, so facing left needs the minus sign.
  const KivoMatrix3 wm = KivoMatrix3::GetRotation(mFacingRight ? mWheelAngle : -mWheelAngle) * m;
  for (int i = 0; i < 2; ++i) {
    KivoImage* wheel = mWheel[i].Get();
    if (!wheel) continue;
    g->DrawImageMatrix(wheel, wm, px + ps * mWheelX[i] * cs,
                       py + ps * mWheelY[i] * cs + mBounce[i] + mGroundOffset,
                       KivoVector2(wheel->GetWidth() / 2.0f, wheel->GetHeight() / 2.0f));
  }
  g->PopState();
  const TRect<int> r = GetRect();
  mAnchor->spec.transform.m20 = r.x + r.width / 2.0f;
  mAnchor->spec.transform.m21 = r.y + r.height / 2.0f;
  const TDrawSpec plain;
  mAnchor->Draw(g, plain, -1);
  if (mDustSprite) {
    // Copied afresh in every frame, so the factor of 1.6 does not build up.
    mDustSprite->spec = mAnchor->spec;
    mDustSprite->spec.transform.m00 *= 1.6f;
    mDustSprite->spec.transform.m11 *= 1.6f;
    mDustSprite->Draw(g, plain, -1);
  }
}

}  // namespace Kivo
