/*
 * Runs one star through its states, one Update at a time: appear, fly, arrive, vanish, done, an
 * order that differs from the enum's numbers. Init hides the sprite at its start point and the
 * first Update shows it. mTime restarts at 0 whenever one stage gives way to the next, so a frame
 * makes at most one change of state. At the landing the chests are told, through the current
 * scene's chest manager.
 */
#include "game/map/chests/TStarBuild.h"

#include <cmath>
#include <string>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/map/chests/TBuild.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/FxSprites.h"

namespace {

using match3fx::kPi;

bool BigScreen() {
  const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  return inst.mIsRetina && !inst.mIsPhone;
}

}  // namespace

TStarBuild::~TStarBuild() { RemoveTail(); }

void TStarBuild::Init(std::shared_ptr<TBatchSprite> star, Kivo::KivoVector2 from,
                      Kivo::KivoVector2 to, float flightTime, float scale, bool, int index) {
  mStar = star;
  mIndex = index;
  mFlightTime = flightTime;
  mScale = mBaseScale = scale;
  mTime = 0;
  mFrom = mCurrent = from;
  mTo = to;
  if (mStar) {
    mStar->spec.centerX = mStar->GetWidth() / 2.0f;
    mStar->spec.centerY = mStar->GetHeight() / 2.0f;
    match3fx::SetPos(*mStar, from);
    mStar->spec.alpha = 0;
    mStar->SetVisible(false);
    // Taken after the start position is set and before any scaling or turning, so the landing can
    // drop the spin by restoring it.
    mSaved = mStar->spec.transform;
    mTail = TMyPyro::Create(50,
                            BigScreen() ? L"images/commons/particles/stars_tail-iPadR.pyro"
                                        : L"images/commons/particles/stars_tail.pyro",
                            0, 0);
    if (mTail) mStar->AddChild(mTail);
  }
  mState = kAppear;
}

void TStarBuild::RemoveTail() {
  if (mTail && mStar) mStar->RemoveChild(mTail);
  mTail.reset();
}

int TStarBuild::Update(float dt) {
  if (!mStar) return 1;
  switch (mState) {
    case kAppear:
      mTime += 2 * dt;
      mStar->SetVisible(true);
      mStar->spec.alpha = 1;
      // With mFlightTime 1 and base scale 1 the star grows to 1.5 in half a second, which is the
      // mBaseScale + 0.5 the flight begins with.
      if (mTime * mTime / mFlightTime < 1) {
        mScale = mBaseScale * (1 + 0.5f * std::sin(mTime * kPi / 2));
        match3fx::SetScale(*mStar, mScale);
      } else {
        mTime = 0;
        mScale = mBaseScale + 0.5f;
        match3fx::SetScale(*mStar, mScale);
        mState = kFly;
      }
      break;
    case kFly: {
      mTime += dt;
      // Squared time makes the star speed up, and makes mFlightTime the square of the flight's
      // length: with 4 the flight takes 2 seconds and after 1 second has covered a quarter of the
      // way.
      const float u = mTime * mTime / mFlightTime;
      if (u < 1) {
        mCurrent = Kivo::KivoVector2(mFrom.x + u * (mTo.x - mFrom.x),
                                     mFrom.y + u * (mTo.y - mFrom.y));
        match3fx::SetTurn(*mStar, mTime * 700 * kPi / 180, mScale, mScale);
        const float k = BigScreen() ? 2.0f : 1.0f;
        // The wobble is one full sine wave over the way, 0 at both ends, and stays out of
        // mCurrent.
        match3fx::SetPos(*mStar, mCurrent.x + k * 30 * std::sin(2 * kPi * u), mCurrent.y);
      } else {
        mTime = 0;
        mStar->SetVisible(false);
        mStar->spec.transform = mSaved;
        mCurrent = mTo;
        // The restored transform is the one from the start, so the position has to be set again.
        match3fx::SetPos(*mStar, mTo);
        mState = kArrive;
        RemoveTail();
        TSoundSystem::GetInstance()->PlaySound("star" + std::to_string(mIndex) + "_arrival",
                                               false);
        if (Kivo::Scene* scene = Kivo::Scene::GetCurrent())
          if (TBuildManager* manager = scene->GetBuildManager())
            for (const auto& b : manager->GetBuilds())
              if (b->activebuild) b->SetStarAnimScale(true, 1);
      }
      break;
    }
    case kArrive:
      mTime += 2 * dt;
      mStar->SetVisible(true);
      if (mTime < 1) {
        match3fx::SetScale(*mStar, mScale + 0.3f * std::sin(kPi * mTime));
      } else {
        mTime = 0;
        mState = kVanish;
      }
      break;
    case kVanish:
      mTime += 4 * dt;
      if (mTime < 1) {
        match3fx::SetScale(*mStar, mScale * (1 - std::sin(kPi / 2 * mTime)));
      } else {
        mScale = 0;
        match3fx::SetScale(*mStar, 0);
        mState = kDone;
        return 0;
      }
      break;
    default:
      break;
  }
  return 1;
}

void TStarBuild::Draw(Kivo::Graphics* g) { match3fx::DrawRoot(g, mStar); }
