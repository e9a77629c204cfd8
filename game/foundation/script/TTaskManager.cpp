/*
 * Turns calls from a cut-scene's Lua script into tasks that move, fade, scale or talk over time. A
 * Lua global reaches its launcher method through a stored member pointer, and PushTask then makes
 * the task, fills it in, hands it to the owner widget and calls Init. From there Animate does one
 * step per run and ends the task by returning false. The manager's map lists the running tasks so
 * that they can be found and flushed. Init reads the parameters and the sprite's starting state
 * once, so later steps work from those stored values.
 */
#include "game/foundation/script/TTaskManager.h"

#include <cmath>

#include "KivoRavez/script/TLuaObjectWrapper.h"
#include "KivoRavez/script/TScript.h"
#include "KivoRavez/widgets/Widget.h"
#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/anim/TAnim.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/data/TRandom.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/contract/ShellServices.h"
#include "game/foundation/script/TPhasedScript.h"
#include "game/foundation/sprites/Sprite.h"
#include "halvex/core/MPTK.h"

// ---- TTaskManager ----

TTaskManager::TTaskManager() : mLauncher(new TTaskLauncher(this)) {}

// Flushing runs task destructors, and a dialog's calls mHost, so the host must still be alive
// here.
TTaskManager::~TTaskManager() {
  delete mLauncher;
  // With the launcher null, PushTask and RegisterLuaScripts do nothing for the rest of the
  // teardown.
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
  // The run executing now is the one to wake: NotifyPapa hands this id back to ResumeScript.
  task->mScriptId = mScriptManager ? mScriptManager->GetCurrentRunId() : 0;
  task->mResumable = resumable;
  task->SetDelay(0, TAnimTask::RepeatFromLastRun);
  task->SetClock(mClock);
  task->mManager = this;
  task->SetPrimaryValues(TLuaTableWrapper::ConvertLuaTable(table));
  mOwner->AdoptTask(task);
  // Init needs the manager and the parameters set above, since it finds its sprite through both.
  task->Init();
  mTasks[task->mTaskId] = task;
  MPTK::logMessage("TaskManager: task:'%s' pResumable:'%s'", name.c_str(),
                   resumable ? "true" : "false");
}

void TTaskManager::RemoveTask(unsigned id) {
  // Erasing during a flush would invalidate the iterator of the loop in FlushTasks, which clears
  // the map itself afterwards.
  if (!mFlushing) mTasks.erase(id);
}

void TTaskManager::FlushTasks() {
  mFlushing = true;
  for (auto& [id, task] : mTasks) {
    // The task is deleted here only if the owner gives it up. It is silenced first, so its
    // destructor neither calls RemoveTask nor resumes the waiting run.
    if (mOwner && mOwner->OrphanTask(task)) {
      task->mSilent = true;
      delete task;
    }
  }
  mTasks.clear();
  mFlushing = false;
}

// A non-empty name wins over the task's own "name" parameter. The result is null without a host,
// or with neither name nor values.
std::shared_ptr<TSprite> TTaskManager::GetSprite(TLuaTableWrapper* values, const str& name) {
  if (!mHost) return nullptr;
  if (!name.empty()) return mHost->GetSprite(name);
  return values ? mHost->GetSprite(values->GetString("name")) : nullptr;
}

std::shared_ptr<TSprite> TTaskManager::GetSpriteHolder() {
  return mHost ? mHost->GetRootSprite() : nullptr;
}

TAnim* TTaskManager::GetAnim(TLuaTableWrapper* values, const str& name) {
  if (!mHost) return nullptr;
  if (!name.empty()) return mHost->GetAnim(name);
  return values ? mHost->GetAnim(values->GetString("name")) : nullptr;
}

// ---- TTaskLauncher ----

TTask_base* TTaskLauncher::CreateTask(const std::string& name) {
  TTask_base* task = nullptr;
  if (name == "WaitTask") task = new TWaitTask;
  else if (name == "SpriteMove") task = new TSpriteMove;
  else if (name == "SpriteAlpha") task = new TSpriteAlpha;
  else if (name == "PlayAnim") task = new TPlayAnimTask;
  else if (name == "SpriteScale") task = new TSpriteScale;
  else if (name == "CastleRise") task = new TCastleRiseTask;
  else if (name == "DialogTask") task = new TDialogTask;
  if (task) task->mTypeName = name;
  return task;
}

namespace {

using Member = void (TTaskLauncher::*)(TLuaTable*, bool);

// A task global: upvalue 1 the launcher, upvalue 2 the member to call.
int taskGlobal(lua_State* L) {
  auto* launcher = static_cast<TTaskLauncher*>(lua_touserdata(L, lua_upvalueindex(1)));
  const Member member = *static_cast<Member*>(lua_touserdata(L, lua_upvalueindex(2)));
  // A missing second argument reads as false, so the run is not resumed by this task. By Lua's
  // rules 0 counts as true.
  const bool resumable = lua_toboolean(L, 2) != 0;
  TLuaTable* table = nullptr;
  if (lua_istable(L, 1)) {
    // With two arguments the flag is on top of the stack; the copy brings the table there before
    // the wrapper is built.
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
  // The launcher goes in as a bare pointer, so it must outlive every call of the global. A member
  // pointer need not fit in a void*, so it is stored in a full userdata that Lua keeps as long as
  // the closure.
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
  setTaskGlobal(L, this, "PlayAnim", &TTaskLauncher::PlayAnim);
  // StopAnim takes a name instead of a table and starts no task, so it has its own closure with
  // the launcher as sole upvalue.
  lua_pushlightuserdata(L, this);
  lua_pushcclosure(L, stopAnimGlobal, 1);
  lua_setglobal(L, "StopAnim");
  setTaskGlobal(L, this, "SpriteMove", &TTaskLauncher::SpriteMove);
  setTaskGlobal(L, this, "SpriteAlpha", &TTaskLauncher::SpriteAlpha);
  setTaskGlobal(L, this, "SpriteScale", &TTaskLauncher::SpriteScale);
  setTaskGlobal(L, this, "CastleRise", &TTaskLauncher::CastleRise);
  setTaskGlobal(L, this, "Dialog", &TTaskLauncher::Dialog);
}

void TTaskLauncher::KillDialogTask() {
  for (const auto& [id, task] : mManager->GetTasks()) {
    // The type name is what makes the cast below valid. FastKill only starts the closing and
    // leaves the map alone; the task ends later, in its own Animate.
    if (task->mTypeName == "DialogTask") {
      static_cast<TDialogTask*>(task)->FastKill();
      return;
    }
  }
}

void TTaskLauncher::WaitTask(TLuaTable* table, bool resumable) {
  mManager->PushTask("WaitTask", table, resumable);
}

void TTaskLauncher::SpriteMove(TLuaTable* table, bool resumable) {
  mManager->PushTask("SpriteMove", table, resumable);
}

void TTaskLauncher::SpriteAlpha(TLuaTable* table, bool resumable) {
  mManager->PushTask("SpriteAlpha", table, resumable);
}

void TTaskLauncher::PlayAnim(TLuaTable* table, bool resumable) {
  mManager->PushTask("PlayAnim", table, resumable);
}

void TTaskLauncher::SpriteScale(TLuaTable* table, bool resumable) {
  mManager->PushTask("SpriteScale", table, resumable);
}

void TTaskLauncher::CastleRise(TLuaTable* table, bool resumable) {
  mManager->PushTask("CastleRise", table, resumable);
}

void TTaskLauncher::Dialog(TLuaTable* table, bool resumable) {
  // The global is "Dialog" but the kind is "DialogTask", the name that CreateTask and
  // KillDialogTask compare with.
  mManager->PushTask("DialogTask", table, resumable);
}

void TTaskLauncher::StopAnim(const str& name) {
  if (mManager->mHost) mManager->mHost->StopAnim(name);
}

// ---- easing ----

float transform(const float* value, int mode, int n) {
  const float t = *value;
  // The meaning of n depends on the mode, and an unlisted mode returns t unchanged.
  switch (mode) {
    // For t = 0.25 this gives 0.5 with n = -2, 0.0625 with n = 2 and 0.25 otherwise.
    case 0:
      if (n == -2) return static_cast<float>(std::sqrt(static_cast<double>(t)));
      return n == 2 ? t * t : t;
    case 1:
      // At t = 0.5 this gives 0.1875 where the cubic below gives 0.5; both reach 1 at t = 1 with
      // no speed left.
      if (n == 5) return 5 * t * t * t * t - 4 * t * t * t * t * t;
      return 3 * t * t - 2 * t * t * t;
    case 6: return static_cast<float>(std::sin(static_cast<double>(t * 1.5707964f)));
    case 7: {
      // Each pass bends r along a sine S-curve that keeps 0, 0.5 and 1 in place, so a larger n is
      // steeper in the middle. For t = 0.25, n = 2 gives about 0.146 and n = 3 about 0.052; n = 1
      // leaves t as it is.
      float r = t;
      for (int i = 1; i < n; ++i)
        r = static_cast<float>(0.5 + 0.5 * std::sin(3.1415927410125732 -
                                                    2 * (r - 0.5) * 1.5707963267948966));
      return r;
    }
    case 9: {
      // The product has n - 1 factors: n = 3 gives t squared, and n = 1 gives 1 for every t.
      float r = 1;
      for (int i = 1; i < n; ++i) r *= t;
      return r;
    }
    case 100: {
      // n is the percentage of the time after which the value is full: n = 50 doubles t and stays
      // at 1 from t = 0.5 on. It must not be 0.
      const float r = (100.0f / static_cast<float>(n)) * t;
      return r > 1 ? 1 : r;
    }
    // Half a sine wave: it peaks at 1 for t = 0.5 and is back at 0 for t = 1.
    case 101: return static_cast<float>(std::sin(2 * t * 1.5707964142176767));
    // A quarter circle, slow at first: t = 0.6 gives 0.2. Beyond 1 the root would have a negative
    // argument.
    case 314: return static_cast<float>(1 - std::sqrt(1 - static_cast<double>(t * t)));
    // A smooth step centred on t = 0: -1 gives about -0.03, 0 gives 0.5 and 1 gives about 1.03.
    case 315: return static_cast<float>((std::atan(static_cast<double>(12 * t)) * 10 / 14 + 1) * 0.5);
    default: return t;
  }
}

// ---- the task kinds ----

namespace {

// Moves value toward target by velocity x step, or by the fraction of the
// duration; true once it reached or passed the target (value = target).
bool approach(float& value, float start, float target, bool rising, bool byVelocity,
              float velocity, float duration, float& fraction, float step) {
  float next;
  if (byVelocity) {
    // The velocity is a size without sign; the direction comes from rising alone.
    next = value + (rising ? step * velocity : -step * velocity);
  } else {
    // The duration is not 0 here, because callers handle zero velocity with zero duration
    // themselves. From 1 to 0 over 2 seconds, a step of 0.5 adds 0.25 and gives 0.75.
    fraction += step / duration;
    next = start + fraction * (target - start);
  }
  // Passing the target counts as arrival, so a long step cannot overshoot. If start equals target,
  // rising is false and the first call already finishes.
  if (next == target || (rising ? next > target : next < target)) {
    value = target;
    return true;
  }
  value = next;
  return false;
}

}  // namespace

void TWaitTask::Init() {
  const float low = mPrimaryValues->GetReal("random_low", 0);
  const float high = mPrimaryValues->GetReal("random_high", 0);
  // A random wait needs both bounds, with low above 0 and below high; otherwise the fixed time is
  // used.
  if (low > 0 && low < high) {
    TRandom random;
    // The factor is about 1/2^32 and brings a 32-bit value into the range 0 to 1. With bounds 2
    // and 5, r = 0.5 waits 3.5 seconds.
    const float r = static_cast<float>(random.Rand32() * 2.3283063671497593e-10);
    mWait = low + (high - low) * r;
  } else {
    const float first = mPrimaryValues->GetReal("1", 0);
    // "wait_time" wins over the first positional value, so WaitTask{3} waits 3 seconds. With
    // neither the wait is 0 and ends at the first measured step.
    mWait = mPrimaryValues->GetReal("wait_time", first);
  }
  mElapsed = 0;
}

bool TWaitTask::Animate() {
  const float dt = Step();
  // A negative step marks the first run, which has no earlier time to measure from; true keeps the
  // task alive.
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
  // The move starts from the sprite's position at launch, not from where it may be at the first
  // step.
  if (mSprite) mStart = Kivo::KivoVector2(mSprite->spec.transform.m20, mSprite->spec.transform.m21);
}

bool TSpriteMove::Animate() {
  const float dt = Step();
  if (dt < 0) return true;
  // Without a sprite the task ends instead of hanging, so a waiting run still goes on.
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
  // A mode other than the two below keeps e = t, a move at constant speed.
  float e = t;
  if (mMode == "cubic") e = 3 * t * t - 2 * t * t * t;
  else if (mMode == "fast_then_slow") e = transform(&t, 1, 5);
  // From 100 to 300 in cubic mode, a quarter of the time gives e = 0.15625 and x = 131.25.
  m.m20 = (1 - e) * mStart.x + e * mDest.x;
  m.m21 = (1 - e) * mStart.y + e * mDest.y;
  return true;
}

void TSpriteAlpha::Init() {
  mSprite = GetSprite();
  mTarget = mPrimaryValues->GetReal("dest", 0);
  // Signs are dropped because mRising decides the direction. A non-zero velocity takes precedence
  // over the duration.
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
  // With neither velocity nor duration the alpha jumps to its target, which also keeps approach
  // from dividing by 0.
  if (mDuration == 0 && mVelocity == 0) {
    alpha = mTarget;
    return false;
  }
  // approach answers true on arrival while Animate answers true to go on, hence the negation.
  // Fading from 1 to 0 at velocity 2, a step of 0.1 leaves 0.8.
  return !approach(alpha, mStart, mTarget, mRising, mByVelocity, mVelocity, mDuration, mFraction,
                   dt);
}

void TPlayAnimTask::Init() {
  const str name = mPrimaryValues->GetString("name");
  TTaskHost* host = mManager ? mManager->mHost : nullptr;
  // Returning early leaves mAnim null, so the first Animate ends the task. The same happens when
  // the picture exists but GetAnim returns null for it.
  if (!host || !host->HasPic(name)) {
    MPTK::logMessage("PIC NOT FOUND");
    return;
  }
  mAnim = host->GetAnim(name);
  mPlay = mPrimaryValues->GetString("play");
  mLoop = mPrimaryValues->GetInt("loop", 0) == 1;
  host->PlayAnim(name, mPlay, mLoop);
}

bool TPlayAnimTask::Animate() {
  // A one-shot stops on its last frame, which ends the task; a loop never
  // does.
  return mAnim && !mAnim->frozen;
}


void TSpriteScale::Init() {
  mSprite = GetSprite();
  mTarget = mPrimaryValues->GetReal("dest", 0);
  mVelocity = std::fabs(mPrimaryValues->GetReal("vel", 0));
  mDuration = std::fabs(mPrimaryValues->GetReal("dur", 0));
  mByVelocity = mVelocity != 0;
  // The starting scale comes from the script, with 1 as default; it is not read back from the
  // sprite's matrix.
  mStart = mCurrent = mPrimaryValues->GetReal("cur_scale", 1);
  mRising = mTarget > mCurrent;
  mFraction = 0;
  TLuaTableWrapper* center = mPrimaryValues->GetTable("center");
  // Positional values win over "x" and "y", and -1.11 marks a coordinate that was not given. With
  // neither given, the sprite keeps its pivot and position.
  const float cx = center->GetReal("1", center->GetReal("x", -1.11f));
  const float cy = center->GetReal("2", center->GetReal("y", -1.11f));
  if ((cx == -1.11f && cy == -1.11f) || !mSprite) return;
  Kivo::TDrawSpec& spec = mSprite->spec;
  TLuaTableWrapper* pos = mPrimaryValues->GetTable("cur_pos");
  const float px = pos->GetReal("1", spec.transform.m20);
  const float py = pos->GetReal("2", spec.transform.m21);
  const float ox = spec.centerX, oy = spec.centerY;
  spec.centerX = cx;
  spec.centerY = cy;
  // The position shifts by as much as the pivot, so changing the pivot does not displace the
  // picture: position 100 with the pivot going from 0 to 50 becomes 150.
  spec.transform.m20 = px - ox + cx;
  spec.transform.m21 = py - oy + cy;
}

bool TSpriteScale::Animate() {
  const float dt = Step();
  if (dt < 0) return true;
  if (!mSprite) return false;
  bool done;
  if (mDuration == 0 && mVelocity == 0) {
    mCurrent = mTarget;
    done = true;
  } else {
    done = approach(mCurrent, mStart, mTarget, mRising, mByVelocity, mVelocity, mDuration,
                    mFraction, dt);
  }
  // A fresh spec: any rotation, clip or colour the sprite had goes.
  const Kivo::TDrawSpec old = mSprite->spec;
  Kivo::TDrawSpec spec;
  // The position is copied in after the scaling, so the scale cannot act on it.
  spec.transform.Scale(mCurrent, mCurrent);
  spec.centerX = old.centerX;
  spec.centerY = old.centerY;
  spec.alpha = old.alpha;
  spec.transform.m20 = old.transform.m20;
  spec.transform.m21 = old.transform.m21;
  spec.drawMode = old.drawMode;
  mSprite->spec = spec;
  return !done;
}

void TCastleRiseTask::Init() {
  mSprite = GetSprite();
  mDuration = mPrimaryValues->GetReal("dur", 0);
  TLuaTableWrapper* dest = mPrimaryValues->GetTable("dest");
  mDest = ConvertCoordinates(Kivo::KivoVector2(dest->GetReal("1", 0), dest->GetReal("2", 0)));
  mAmplitude = mPrimaryValues->GetReal("amp", 8);
  mFrequency = mPrimaryValues->GetReal("freq", 100);
  if (!mSprite) return;
  auto& m = mSprite->spec.transform;
  // This is the position before the half-size shift below; Animate adds the half size back at each
  // step.
  mStart = Kivo::KivoVector2(m.m20, m.m21);
  // A sprite without an image turns about its own origin.
  mHalfW = mSprite->GetTextureWidth() / 2.0f;
  mHalfH = mSprite->GetTextureHeight() / 2.0f;
  // The pivot goes to the middle of the picture so that it sways about its centre, and the
  // position moves along by the same half size.
  mSprite->spec.centerX = mHalfW;
  mSprite->spec.centerY = mHalfH;
  m.m20 += mHalfW;
  m.m21 += mHalfH;
}

bool TCastleRiseTask::Animate() {
  const float dt = AppClockStep();
  if (dt < 0) return true;
  mElapsed += dt;
  if (!mSprite) return false;
  auto& m = mSprite->spec.transform;
  // A zero duration is over at the first step.
  const float p = mDuration > 0 ? mElapsed / mDuration : 1;
  if (p >= 1) {
    mElapsed = mDuration;
    // The pivot returns to the origin, so the destination is written without the half size.
    mSprite->spec.centerX = 0;
    mSprite->spec.centerY = 0;
    m.m20 = mDest.x;
    m.m21 = mDest.y;
    return false;
  }
  // The rise starts slowly and speeds up: half the time covers an eighth of the way.
  const float e = p * p * p;
  const float x = mStart.x + e * (mDest.x - mStart.x);
  const float y = mStart.y + e * (mDest.y - mStart.y);
  // mFrequency counts half swings over the whole duration, so 100 makes 50 full sways. An
  // amplitude of 8 tilts by at most about 0.014 radians.
  const float angle = std::sin(p * mFrequency * 3.14159265f) * mAmplitude / 565.4867f;
  const float c = std::cos(angle), s = std::sin(angle);
  // The rotation replaces these entries outright, so a scale the sprite had is lost.
  m.m00 = c, m.m01 = s, m.m02 = 0;
  m.m10 = -s, m.m11 = c, m.m12 = 0;
  m.m20 = x + mHalfW, m.m21 = y + mHalfH, m.m22 = 1;
  return true;
}

namespace {

Kivo::SharedItemRef<Kivo::KivoImage> sharedImage(const std::string& name) {
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  return images ? images->GetSharedImage(name, std::string(), true, nullptr)
                : Kivo::SharedItemRef<Kivo::KivoImage>();
}

// The argument is a key into the application's property strings, so a dialog's "text" parameter
// names a text and does not contain it.
std::wstring text(const std::string& key) {
  return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetPropertiesString(Kivo::StringToKivoString(key))
                            : std::wstring();
}

}  // namespace

// This runs before the base destructors give their notice, so the bubble is gone and
// SwitchNext(false) is done before a waiting run resumes and perhaps opens the next dialog. It
// runs for silenced tasks too.
TDialogTask::~TDialogTask() {
  if (mParent && mBubble) mParent->RemoveChild(mBubble);
  if (mManager && mManager->mHost) mManager->mHost->SwitchNext(false);
}

void TDialogTask::Init() {
  if (mManager && mManager->mHost) mManager->mHost->SwitchNext(true);
  const float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
  mParent = GetSpriteHolder();
  const int layer = mPrimaryValues->GetInt("layer", 20);
  TLuaTableWrapper* pos = mPrimaryValues->GetTable("pos");
  const float x = pos->GetReal("1", 0) / f, y = pos->GetReal("2", 0) / f;
  const bool small = mPrimaryValues->GetInt("small", 0) == 1;

  mBubble = TSprite::Create(layer, sharedImage(small ? "images/comix/common/dialog_small"
                                                     : "images/comix/common/dialog"));
  mBubble->SetCenterAuto();
  // With the centre added, "pos" gives the corner of the full-size bubble, while the scaling works
  // about its centre.
  mBubble->spec.transform.m20 = x + mBubble->spec.centerX;
  mBubble->spec.transform.m21 = y + mBubble->spec.centerY;
  if (mParent) mParent->AddChild(mBubble);

  auto words = TMyText::Create(1, text(mPrimaryValues->GetString("text")), Kivo::FONT_ZEZOZ_IVU_70);
  // The box is written in large-art units like "pos": with f = 2 the left edge 70 becomes 35 and
  // the right edge 1236 becomes 618.
  words->SetRect(Kivo::TRect<int>(static_cast<int>(70 / f), static_cast<int>(50 / f),
                                  static_cast<int>(1236 / f), static_cast<int>(630 / f)));
  words->color = Kivo::KivoColor(0, 114, 193);
  words->useColor = true;
  words->reserved = 0;
  // Children are placed relative to the bubble's centre, so subtracting it puts the text's origin
  // at the bubble's corner.
  words->spec.transform.m20 = -mBubble->spec.centerX;
  words->spec.transform.m21 = -mBubble->spec.centerY;
  words->spec.transform.m00 = words->spec.transform.m11 = 0.5f;
  if (small) words->spec.transform.m21 += -78.5f / f;
  mBubble->AddChild(words);
  // Needed already here, because the first Animate only notes the time and would leave a full-size
  // bubble showing.
  SetBubbleScale(0);  // it pops in

  auto next = TMyText::Create(2, text("NEXT_TEXT"), Kivo::FONT_ZEZOZ_IVU_70);
  next->SetRectAuto();
  next->SetCenterAuto();
  next->color = Kivo::KivoColor(128, 128, 128);
  next->useColor = true;
  auto& m = next->spec.transform;
  m.m20 = mBubble->GetTextureWidth() * 0.15f / f;
  m.m21 = mBubble->GetTextureHeight() * 0.2f + (small ? -15.7f / f : 0.0f);
  // The offsets shrink together with the matrix: an m20 of 150 set above ends up as 52.5.
  for (float* v : {&m.m00, &m.m01, &m.m10, &m.m11, &m.m20, &m.m21}) *v *= 0.35f;
  mBubble->AddChild(next);
}

void TDialogTask::SetBubbleScale(float s) {
  if (!mBubble) return;
  mBubble->spec.transform.m00 = s;
  mBubble->spec.transform.m11 = s;
}

// Only switches to closing; the task lives on until Animate has shrunk the bubble. The time
// restarts at 0 because the shrinking is measured from this moment.
void TDialogTask::FastKill() {
  mElapsed = 0;
  mOpening = false;
  mClosing = true;
}

bool TDialogTask::Animate() {
  const float dt = AppClockStep();
  if (dt < 0) return true;
  mElapsed += dt;
  // Popping in and shrinking away both take 0.15 seconds, with e running from 0 to 1.
  const float e = mElapsed / 0.15f;
  if (mClosing) {
    if (e < 1) {
      SetBubbleScale(1 - e);
      return true;
    }
    SetBubbleScale(0);
    return false;
  }
  if (mOpening) {
    if (e < 1) {
      // The bubble overshoots: the scale peaks at 1.36 for e = 0.68 and falls to about 1.005 at e
      // = 1, so setting it to 1 afterwards makes no visible jump.
      SetBubbleScale(1.36f * std::sin(e * 3.14159265f / 1.36f));
    } else {
      SetBubbleScale(1);
      // The pulse below then starts at sin(0), which is scale 1.
      mElapsed = 0;
      mOpening = false;
    }
    return true;
  }
  // A pulse of one percent either way, repeating every 2 seconds. The task never ends from here;
  // it takes FastKill to start the closing.
  SetBubbleScale(1 + 0.01f * std::sin(mElapsed * 3.14159265f));
  return true;
}
