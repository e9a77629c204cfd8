#include "game/foundation/script/TTaskManager.h"

#include <cmath>

#include "KivoRavez/script/TLuaObjectWrapper.h"
#include "KivoRavez/script/TScript.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/data/TRandom.h"
#include "game/foundation/script/TPhasedScript.h"
#include "game/foundation/sprites/Sprite.h"
#include "halvex/core/MPTK.h"

// ---- TTaskManager ----

TTaskManager::TTaskManager() : mLauncher(new TTaskLauncher(this)) {}

TTaskManager::~TTaskManager() {
  delete mLauncher;
  mLauncher = nullptr;
  FlushTasks();
  mClock.reset();
  mTasks.clear();
}

void TTaskManager::RegisterLuaScripts() {
  if (mScriptManager && mLauncher) mLauncher->RegisterInLua(mScriptManager->GetScript());
}

void TTaskManager::PushTask(const str& name, TLuaTable* table, bool resumable) {
  if (!mLauncher || !mOwner) return;
  TTask_base* task = mLauncher->CreateTask(name);
  if (!task) return;
  task->mTaskId = mNextTaskId++;
  task->mTypeName = name;
  task->mScriptId = mScriptManager ? mScriptManager->GetCurrentRunId() : 0;
  task->mResumable = resumable;
  task->SetDelay(0, TAnimTask::RepeatFromLastRun);
  task->SetClock(mClock);
  task->mManager = this;
  task->SetPrimaryValues(TLuaTableWrapper::ConvertLuaTable(table));
  mOwner->AdoptTask(task);
  task->Init();
  mTasks[task->mTaskId] = task;
  MPTK::logMessage("TaskManager: task:'%s' pResumable:'%s'", name.c_str(),
                   resumable ? "true" : "false");
}

void TTaskManager::RemoveTask(unsigned id) {
  if (!mFlushing) mTasks.erase(id);
}

void TTaskManager::FlushTasks() {
  mFlushing = true;
  for (auto& [id, task] : mTasks) {
    if (mOwner && mOwner->OrphanTask(task)) {
      task->mSilent = true;
      delete task;
    }
  }
  mTasks.clear();
  mFlushing = false;
}

std::shared_ptr<TSprite> TTaskManager::GetSprite(TLuaTableWrapper* values, const str& name) {
  if (!mHost) return nullptr;
  if (!name.empty()) return mHost->GetSprite(name);
  return values ? mHost->GetSprite(values->GetString("name")) : nullptr;
}

std::shared_ptr<TSprite> TTaskManager::GetSpriteHolder() {
  return mHost ? mHost->GetRootSprite() : nullptr;
}

// ---- TTaskLauncher ----

TTask_base* TTaskLauncher::CreateTask(const std::string& name) {
  TTask_base* task = nullptr;
  if (name == "WaitTask") task = new TWaitTask;
  else if (name == "SpriteMove") task = new TSpriteMove;
  else if (name == "SpriteAlpha") task = new TSpriteAlpha;
  if (task) task->mTypeName = name;
  return task;
}

namespace {

using Member = void (TTaskLauncher::*)(TLuaTable*, bool);

// A task global: upvalue 1 the launcher, upvalue 2 the member to call.
int taskGlobal(lua_State* L) {
  auto* launcher = static_cast<TTaskLauncher*>(lua_touserdata(L, lua_upvalueindex(1)));
  const Member member = *static_cast<Member*>(lua_touserdata(L, lua_upvalueindex(2)));
  const bool resumable = lua_toboolean(L, 2) != 0;
  TLuaTable* table = nullptr;
  if (lua_istable(L, 1)) {
    lua_pushvalue(L, 1);
    table = new TLuaTable(L);
  }
  (launcher->*member)(table, resumable);
  if (table) TLuaTable::DeferDelete(table);
  return 0;
}

int stopAnimGlobal(lua_State* L) {
  auto* launcher = static_cast<TTaskLauncher*>(lua_touserdata(L, lua_upvalueindex(1)));
  const char* name = lua_tostring(L, 1);
  launcher->StopAnim(name);
  return 0;
}

void setTaskGlobal(lua_State* L, TTaskLauncher* launcher, const char* global, Member member) {
  lua_pushlightuserdata(L, launcher);
  *static_cast<Member*>(lua_newuserdata(L, sizeof(Member))) = member;
  lua_pushcclosure(L, taskGlobal, 2);
  lua_setglobal(L, global);
}

}  // namespace

void TTaskLauncher::RegisterInLua(TScript* script) {
  lua_State* L = script ? script->GetState() : nullptr;
  if (!L) return;
  setTaskGlobal(L, this, "WaitTask", &TTaskLauncher::WaitTask);
  lua_pushlightuserdata(L, this);
  lua_pushcclosure(L, stopAnimGlobal, 1);
  lua_setglobal(L, "StopAnim");
  setTaskGlobal(L, this, "SpriteMove", &TTaskLauncher::SpriteMove);
  setTaskGlobal(L, this, "SpriteAlpha", &TTaskLauncher::SpriteAlpha);
}

void TTaskLauncher::KillDialogTask() {}

void TTaskLauncher::WaitTask(TLuaTable* table, bool resumable) {
  mManager->PushTask("WaitTask", table, resumable);
}

void TTaskLauncher::SpriteMove(TLuaTable* table, bool resumable) {
  mManager->PushTask("SpriteMove", table, resumable);
}

void TTaskLauncher::SpriteAlpha(TLuaTable* table, bool resumable) {
  mManager->PushTask("SpriteAlpha", table, resumable);
}

void TTaskLauncher::StopAnim(const str& name) {
  if (mManager->mHost) mManager->mHost->StopAnim(name);
}

// ---- easing ----

float transform(const float* value, int mode, int n) {
  const float t = *value;
  switch (mode) {
    case 0:
      if (n == -2) return static_cast<float>(std::sqrt(static_cast<double>(t)));
      return n == 2 ? t * t : t;
    case 1:
      if (n == 5) return 5 * t * t * t * t - 4 * t * t * t * t * t;
      return 3 * t * t - 2 * t * t * t;
    case 6: return static_cast<float>(std::sin(static_cast<double>(t * 1.5707964f)));
    case 7: {
      float r = t;
      for (int i = 1; i < n; ++i)
        r = static_cast<float>(0.5 + 0.5 * std::sin(3.1415927410125732 -
                                                    2 * (r - 0.5) * 1.5707963267948966));
      return r;
    }
    case 9: {
      float r = 1;
      for (int i = 1; i < n; ++i) r *= t;
      return r;
    }
    case 100: {
      const float r = (100.0f / static_cast<float>(n)) * t;
      return r > 1 ? 1 : r;
    }
    case 101: return static_cast<float>(std::sin(2 * t * 1.5707964142176767));
    case 314: return static_cast<float>(1 - std::sqrt(1 - static_cast<double>(t * t)));
    case 315: return static_cast<float>((std::atan(static_cast<double>(12 * t)) * 10 / 14 + 1) * 0.5);
    default: return t;
  }
}

// ---- the task kinds ----

void TWaitTask::Init() {
  const float low = mPrimaryValues->GetReal("random_low", 0);
  const float high = mPrimaryValues->GetReal("random_high", 0);
  if (low > 0 && low < high) {
    TRandom random;
    const float r = static_cast<float>(random.Rand32() * 2.3283063671497593e-10);
    mWait = low + (high - low) * r;
  } else {
    const float first = mPrimaryValues->GetReal("1", 0);
    mWait = mPrimaryValues->GetReal("wait_time", first);
  }
  mElapsed = 0;
}

bool TWaitTask::Animate() {
  const float dt = Step();
  if (dt < 0) return true;
  mElapsed += dt;
  return mElapsed < mWait;
}

void TSpriteMove::Init() {
  mSprite = GetSprite();
  TLuaTableWrapper* dest = mPrimaryValues->GetTable("dest");
  mDest = ConvertCoordinates(Kivo::KivoVector2(dest->GetReal("1", 0), dest->GetReal("2", 0)));
  mDuration = mPrimaryValues->GetReal("dur", 0);
  mElapsed = 0;
  mMode = mPrimaryValues->GetString("interp_mode");
  if (mMode.empty()) mMode = "cubic";
  if (mSprite) mStart = Kivo::KivoVector2(mSprite->spec.transform.m20, mSprite->spec.transform.m21);
}

bool TSpriteMove::Animate() {
  const float dt = Step();
  if (dt < 0) return true;
  if (!mSprite) return false;
  mElapsed += dt;
  auto& m = mSprite->spec.transform;
  // A zero or negative duration ends at once rather than dividing by it.
  if (mElapsed >= mDuration || mDuration <= 0) {
    m.m20 = mDest.x;
    m.m21 = mDest.y;
    return false;
  }
  float t = mElapsed / mDuration;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  float e = t;
  if (mMode == "cubic") e = 3 * t * t - 2 * t * t * t;
  else if (mMode == "fast_then_slow") e = transform(&t, 1, 5);
  m.m20 = (1 - e) * mStart.x + e * mDest.x;
  m.m21 = (1 - e) * mStart.y + e * mDest.y;
  return true;
}

void TSpriteAlpha::Init() {
  mSprite = GetSprite();
  mTarget = mPrimaryValues->GetReal("dest", 0);
  mVelocity = std::fabs(mPrimaryValues->GetReal("vel", 0));
  mDuration = std::fabs(mPrimaryValues->GetReal("dur", 0));
  mByVelocity = mVelocity != 0;
  mStart = mSprite ? mSprite->spec.alpha : 0;
  mRising = mTarget > mStart;
  mFraction = 0;
}

bool TSpriteAlpha::Animate() {
  const float dt = Step();
  if (dt < 0) return true;
  if (!mSprite) return false;
  float& alpha = mSprite->spec.alpha;
  if (mDuration == 0 && mVelocity == 0) {
    alpha = mTarget;
    return false;
  }
  float next;
  if (mByVelocity) {
    next = alpha + (mRising ? dt * mVelocity : -dt * mVelocity);
  } else {
    mFraction += dt / mDuration;
    next = mStart + mFraction * (mTarget - mStart);
  }
  if (next == mTarget || (mRising ? next > mTarget : next < mTarget)) {
    alpha = mTarget;
    return false;
  }
  alpha = next;
  return true;
}
