// Timed work started from a cut-scene script: a task knows the manager that
// launched it, the script run waiting for it and the parameters it was
// started with. When a resumable task ends, the waiting run goes on.
#pragma once

#include <memory>
#include <string>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/tasks/TAnimTask.h"
#include "game/foundation/script/TLuaTableWrapper.h"

class TSprite;
class TTaskManager;

class TIDTask : public TAnimTask {
 public:
  TIDTask() : TAnimTask(nullptr) {}
  // Tells the manager and the waiting run, unless the task was made silent.
  ~TIDTask() override;

  void NotifyPapa();

  TTaskManager* mManager = nullptr;
  unsigned mScriptId = 0;
  unsigned mTaskId = 0;
  std::string mTypeName;
  bool mResumable = false;
  bool mSilent = false;
};

class TTask_base : public TIDTask {
 public:
  ~TTask_base() override;

  virtual void SetName(const str& name) { mName = name; }
  virtual str GetName() { return mName; }
  virtual void SetUniqueName(const str& name) { mUniqueName = name; }
  virtual str GetUniqueName() { return mUniqueName; }
  virtual void SetPrimaryValues(TLuaTableWrapper* values);
  virtual TLuaTableWrapper* GetPrimaryValues() { return mPrimaryValues; }
  virtual void Init() {}
  virtual bool Finish() { return false; }
  // "suspend" and "kill" are kept; anything else is "continue".
  virtual void SetSCType(const str& type);
  virtual str GetSCType() { return mSCType; }
  virtual void SetLocation(const str& location) { mLocation = location; }
  virtual str GetLocation() { return mLocation; }

  // The sprite of the picture named by the parameter "name" (or `name`);
  // a new empty sprite without a manager.
  std::shared_ptr<TSprite> GetSprite(const str& name = str());
  std::shared_ptr<TSprite> GetSpriteHolder();
  // Script coordinates are written for the large map art.
  static Kivo::KivoVector2 ConvertCoordinates(Kivo::KivoVector2 v);

 protected:
  // Seconds of task time since the previous run; the first run only notes
  // the time (and answers a negative value).
  float Step() { return StepAt(GetTime()); }
  // The same on the application clock, which runs on while the cut-scene's
  // clock is paused.
  float AppClockStep();
  float StepAt(uint32_t now);

  str mName;
  str mUniqueName;
  str mLocation;
  str mSCType = "continue";
  TLuaTableWrapper* mPrimaryValues = nullptr;

 private:
  bool mStarted = false;
  uint32_t mLastTime = 0;
};
