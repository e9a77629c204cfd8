// A task that runs on a clock at a period: due at once when made, and after
// each run again a period later. An empty clock means the application clock.
#pragma once

#include <cstdint>
#include <memory>

#include "KivoRavez/tasks/TClock.h"
#include "KivoRavez/tasks/TTask.h"

class TAnimTask : public TTask {
 public:
  enum ERepeatType { RepeatFromLastRun = 1 };

  explicit TAnimTask(std::shared_ptr<TClock> clock = nullptr);

  bool Ready(ETaskContext context) override;
  bool DoTask() override;
  // True keeps the task, as DoTask's result.
  virtual bool Animate() = 0;

  uint32_t GetTime();
  // The period becomes the delay and the task is due that long after now;
  // this also resumes a paused task.
  void SetDelay(uint32_t delayMs, ERepeatType type);
  // Never ready again until SetDelay.
  void Pause();
  bool IsPaused() const { return mDueTime == kPaused; }
  // How long ago the task became due (negative while it is not yet due);
  // -1 for a paused task.
  int32_t GetTimeUntilReady();
  // Moves the task to another clock, keeping its distance to its due time.
  void SetClock(std::shared_ptr<TClock> clock);
  const std::shared_ptr<TClock>& GetClock() const { return mClock; }

 private:
  static constexpr uint32_t kPaused = 0xFFFFFFFFu;

  uint32_t mDueTime;
  uint32_t mPeriod = 0;
  std::shared_ptr<TClock> mClock;
};
