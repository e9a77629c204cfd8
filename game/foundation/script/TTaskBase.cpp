/*
 * Lets a script wait for timed work: a task being destroyed unlists itself from its manager and,
 * if resumable, wakes the run that launched it. Running tasks take their steps, in seconds, from
 * the time kept here.
 */
#include "game/foundation/script/TTaskBase.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/script/TPhasedScript.h"
#include "game/foundation/script/TTaskManager.h"
#include "game/foundation/sprites/Sprite.h"

TIDTask::~TIDTask() {
  if (!mSilent) NotifyPapa();
}

void TIDTask::NotifyPapa() {
  if (!mManager) return;
  TTaskManager* manager = mManager;
  // Unlisted first, so nothing that ResumeScript sets off can find this dying task in the
  // manager's map.
  manager->RemoveTask(mTaskId);
  if (mResumable && manager->mScriptManager) manager->mScriptManager->ResumeScript(mScriptId);
}

TTask_base::~TTask_base() {
  // The notice comes first, while the parameters are still there.
  if (!mSilent) NotifyPapa();
  // ~TIDTask runs next and would otherwise give the notice a second time.
  mSilent = true;
  delete mPrimaryValues;
}

void TTask_base::SetPrimaryValues(TLuaTableWrapper* values) {
  if (values == mPrimaryValues) return;
  delete mPrimaryValues;
  mPrimaryValues = values;
}

void TTask_base::SetSCType(const str& type) {
  mSCType = (type == "suspend" || type == "kill") ? type : str("continue");
}

std::shared_ptr<TSprite> TTask_base::GetSprite(const str& name) {
  if (!mManager) return TSprite::Create(0);
  return mManager->GetSprite(mPrimaryValues, name);
}

std::shared_ptr<TSprite> TTask_base::GetSpriteHolder() {
  if (!mManager) return TSprite::Create(0);
  return mManager->GetSpriteHolder();
}

Kivo::KivoVector2 TTask_base::ConvertCoordinates(Kivo::KivoVector2 v) {
  const float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
  return Kivo::KivoVector2(v.x / f, v.y / f);
}

float TTask_base::AppClockStep() {
  return StepAt(Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetClock() : 0);
}

float TTask_base::StepAt(uint32_t now) {
  if (!mStarted) {
    mStarted = true;
    mLastTime = now;
    return -1;
  }
  // The unsigned subtraction stays right when the millisecond clock wraps; 1000 to 1250 gives
  // 0.25.
  const float dt = static_cast<float>(now - mLastTime) / 1000.0f;
  mLastTime = now;
  return dt;
}
