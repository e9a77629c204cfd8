// A millisecond clock that can be paused, counting on the application clock.
// Timed tasks on a paused clock stand still with it.
#pragma once

#include <cstdint>
#include <memory>

class TClock : public std::enable_shared_from_this<TClock> {
 public:
  // Paused, reading 0.
  static std::shared_ptr<TClock> Create();

  virtual ~TClock() {}
  // The first start counts from 0; a later one goes on from the value the
  // clock showed when it was paused.
  virtual void Start();
  // Returns whether the clock was already paused.
  virtual bool Pause();
  // Back to 0, paused.
  virtual void Reset();
  virtual uint32_t GetTime();
  virtual void SetTime(uint32_t time);

  bool IsPaused() const { return mPaused; }

 protected:
  TClock() = default;

 private:
  uint32_t RunningTime() const;

  bool mPaused = true;
  bool mStartedOnce = false;
  uint32_t mBase = 0;
  uint32_t mSetTime = 0;
  uint32_t mFrozenTime = 0;
  uint32_t mPausedTotal = 0;
};

// The application clock's reading (0 while there is no application object).
uint32_t TApplicationClock();
