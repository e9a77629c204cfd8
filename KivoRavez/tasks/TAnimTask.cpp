/*
 * Schedules a task by the clock time at which it is next due. Ready compares that time with the
 * clock, and DoTask moves it on by the period before calling Animate.
 */
#include "KivoRavez/tasks/TAnimTask.h"

#include <utility>

TAnimTask::TAnimTask(std::shared_ptr<TClock> clock) : mClock(std::move(clock)) {
  mDueTime = GetTime();
}

uint32_t TAnimTask::GetTime() { return mClock ? mClock->GetTime() : TApplicationClock(); }

void TAnimTask::SetDelay(uint32_t delayMs, ERepeatType type) {
  (void)type;  // every caller counts from the last run
  mPeriod = delayMs;
  mDueTime = GetTime() + delayMs;
}

void TAnimTask::Pause() { mDueTime = kPaused; }

int32_t TAnimTask::GetTimeUntilReady() {
  if (IsPaused()) return -1;
  return static_cast<int32_t>(GetTime() - mDueTime);
}

void TAnimTask::SetClock(std::shared_ptr<TClock> clock) {
  if (!IsPaused()) {
    // Due at 1500 with the clock at 1200 leaves 300; on a clock reading 50 the task is due at 350.
    uint32_t left = mDueTime - GetTime();
    mClock = std::move(clock);
    mDueTime = GetTime() + left;
  } else {
    mClock = std::move(clock);
  }
}

bool TAnimTask::Ready(ETaskContext) {
  // The signed difference stays right when the 32-bit clock wraps between the two times.
  return !IsPaused() && static_cast<int32_t>(GetTime() - mDueTime) >= 0;
}

bool TAnimTask::DoTask() {
  // Set before Animate runs, so a SetDelay or Pause made inside it holds.
  mDueTime = GetTime() + mPeriod;
  return Animate();
}
