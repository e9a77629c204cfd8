// The tasks of one cut-scene: its launcher puts the task globals into the
// cut-scene's Lua state; each call makes a task that runs in the cut-scene's
// own task list on the cut-scene's clock, so the tasks end with it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/foundation/script/TTaskBase.h"

class TAnim;
class TClock;
class TLuaTable;
class TScript;
class TScriptsManager;
class TSprite;

namespace Kivo {
class Widget;
}

// What the tasks need from the cut-scene that runs them.
class TTaskHost {
 public:
  virtual ~TTaskHost() {}
  // The sprite of a picture; null when there is no such picture.
  virtual std::shared_ptr<TSprite> GetSprite(const str& name) = 0;
  virtual std::shared_ptr<TSprite> GetRootSprite() = 0;
  virtual void StopAnim(const str& name) { (void)name; }
  // The bone animation of a picture, or null (no picture, or another kind).
  virtual TAnim* GetAnim(const str& name) {
    (void)name;
    return nullptr;
  }
  virtual bool HasPic(const str& name) { return GetSprite(name) != nullptr; }
  // Un-pauses the picture's animations and plays `anim` once (stopping on
  // its last frame) or looping.
  virtual void PlayAnim(const str& name, const str& anim, bool loop) {
    (void)name, (void)anim, (void)loop;
  }
  virtual void SwitchNext(bool on) { (void)on; }
};

class TTaskLauncher;

class TTaskManager {
 public:
  TTaskManager();
  ~TTaskManager();
  TTaskManager(const TTaskManager&) = delete;
  TTaskManager& operator=(const TTaskManager&) = delete;

  void RegisterLuaScripts();
  void PushTask(const str& name, TLuaTable* table, bool resumable);
  void RemoveTask(unsigned id);
  // Destroys every running task; none of them tells anyone.
  void FlushTasks();

  std::shared_ptr<TSprite> GetSprite(TLuaTableWrapper* values, const str& name);
  std::shared_ptr<TSprite> GetSpriteHolder();
  TAnim* GetAnim(TLuaTableWrapper* values, const str& name);

  TTaskLauncher* GetLauncher() { return mLauncher; }
  const std::map<unsigned, TTask_base*>& GetTasks() const { return mTasks; }

  TScriptsManager* mScriptManager = nullptr;
  std::shared_ptr<TClock> mClock;
  // The widget whose task list runs the tasks: the cut-scene itself.
  Kivo::Widget* mOwner = nullptr;
  TTaskHost* mHost = nullptr;

 private:
  std::map<unsigned, TTask_base*> mTasks;
  unsigned mNextTaskId = 1;
  TTaskLauncher* mLauncher;
  bool mFlushing = false;
};

class TTaskLauncher {
 public:
  explicit TTaskLauncher(TTaskManager* manager) : mManager(manager) {}

  // Null for a name no task kind has.
  TTask_base* CreateTask(const std::string& name);
  void RegisterInLua(TScript* script);
  void KillDialogTask();

  void WaitTask(TLuaTable* table, bool resumable);
  void SpriteMove(TLuaTable* table, bool resumable);
  void SpriteAlpha(TLuaTable* table, bool resumable);
  void PlayAnim(TLuaTable* table, bool resumable);
  void SpriteScale(TLuaTable* table, bool resumable);
  void CastleRise(TLuaTable* table, bool resumable);
  void Dialog(TLuaTable* table, bool resumable);
  void StopAnim(const str& name);

 private:
  TTaskManager* mManager;
};

// Easing of t = *value by mode.
float transform(const float* value, int mode, int n);

class TWaitTask : public TTask_base {
 public:
  void Init() override;
  bool Animate() override;
  float GetWait() const { return mWait; }

 private:
  float mWait = 0;
  float mElapsed = 0;
};

class TSpriteMove : public TTask_base {
 public:
  void Init() override;
  bool Animate() override;

 private:
  std::shared_ptr<TSprite> mSprite;
  Kivo::KivoVector2 mStart, mDest;
  float mDuration = 0;
  float mElapsed = 0;
  str mMode;
};

class TSpriteAlpha : public TTask_base {
 public:
  void Init() override;
  bool Animate() override;

 private:
  std::shared_ptr<TSprite> mSprite;
  float mTarget = 0, mVelocity = 0, mDuration = 0, mStart = 0, mFraction = 0;
  bool mByVelocity = false, mRising = false;
};

class TPlayAnimTask : public TTask_base {
 public:
  void Init() override;
  bool Animate() override;

 private:
  TAnim* mAnim = nullptr;
  str mPlay;
  bool mLoop = false;
};

class TSpriteScale : public TTask_base {
 public:
  void Init() override;
  bool Animate() override;

 private:
  std::shared_ptr<TSprite> mSprite;
  float mTarget = 0, mVelocity = 0, mDuration = 0, mStart = 1, mCurrent = 1, mFraction = 0;
  bool mByVelocity = false, mRising = false;
};

class TCastleRiseTask : public TTask_base {
 public:
  void Init() override;
  bool Animate() override;

 private:
  std::shared_ptr<TSprite> mSprite;
  Kivo::KivoVector2 mStart, mDest;
  float mDuration = 0, mElapsed = 0, mAmplitude = 8, mFrequency = 100, mHalfW = 0, mHalfH = 0;
};

// A speech bubble that pops in, pulses while it waits and shrinks away once
// the player taps (FastKill).
class TDialogTask : public TTask_base {
 public:
  ~TDialogTask() override;
  void Init() override;
  bool Animate() override;
  void FastKill();

  const std::shared_ptr<TSprite>& GetBubble() const { return mBubble; }
  bool IsClosing() const { return mClosing; }

 private:
  void SetBubbleScale(float s);

  std::shared_ptr<TSprite> mParent, mBubble;
  float mElapsed = 0;
  bool mOpening = true;
  bool mClosing = false;
};
