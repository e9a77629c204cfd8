/*
 * Derives a pausable time from the application clock: the time since mBase plus the set value,
 * less the total spent paused. While paused, the frozen value is returned instead.
 */
#include "KivoRavez/tasks/TClock.h"

#include "KivoRavez/app/KivoAppBase.h"

uint32_t TApplicationClock() { return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetClock() : 0; }

std::shared_ptr<TClock> TClock::Create() {
  struct Made : TClock {};
  return std::make_shared<Made>();
}

uint32_t TClock::RunningTime() const {
  return mSetTime + (TApplicationClock() - mBase) - mPausedTotal;
}

void TClock::SetTime(uint32_t time) {
  mBase = TApplicationClock();
  mSetTime = mFrozenTime = time;
  mPausedTotal = 0;
}

uint32_t TClock::GetTime() { return mPaused ? mFrozenTime : RunningTime(); }

bool TClock::Pause() {
  if (mPaused) return true;
  // Read while mPaused is still false, so it takes the running time and not the old frozen value.
  mFrozenTime = GetTime();
  mPaused = true;
  return false;
}

void TClock::Start() {
  if (!mPaused) return;
  mPaused = false;
  if (!mStartedOnce) {
    mStartedOnce = true;
    SetTime(0);
    return;
  }
  // Frozen at 500 with the running time at 800, the total grows by 300 and the clock resumes at
  // 500.
  mPausedTotal += RunningTime() - mFrozenTime;
}

void TClock::Reset() {
  SetTime(0);
  mPaused = true;
}
