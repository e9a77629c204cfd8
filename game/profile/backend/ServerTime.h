// The game's clock for sales, offers and stored timers: the local Unix clock
// plus what the backend's answers say it is off by, kept across pauses.
#pragma once

#include <string>

#include "game/profile/backend/QueryManager.h"

class ServerTime : public IQueryCallbackListener {
 public:
  static constexpr long long kLongAbsence = 2400;
  static constexpr long long kAnswerWait = 3;

  static ServerTime* GetInstance();
  static void Shutdown();

  long long GetTime() const;
  void CalculateTimeOffset(unsigned long long serverTime);
  void GetServerTime();
  void TimeCallback(int id, std::string answer);
  void Update();
  void LostFocus();
  void GotFocus();
  void DelayTimeouts(long long seconds);
  void Refresh() {}

  void SetUseServer(bool on) { mUseServer = on; }
  bool UseServer() const { return mUseServer; }
  long long Offset() const { return mOffset; }
  long long Correction() const { return mCorrection; }
  bool IsWaiting() const { return mRequestStart != 0; }
  bool IsGameTimeSet() const { return mGameTimeSet; }
  // Told the clock's first server time of the run (the profile's game time).
  void SetGameTimeHandler(void (*handler)(long long)) { mGameTimeHandler = handler; }

 private:
  ServerTime() = default;
  static long long LocalNow();

  static ServerTime* sInstance;
  long long mOffset = 0;
  long long mCorrection = 0;
  long long mRequestStart = 0;
  long long mFocusLostAt = 0;
  bool mUseServer = true;
  bool mGameTimeSet = false;
  void (*mGameTimeHandler)(long long) = nullptr;
};
