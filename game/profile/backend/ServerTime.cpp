/*
 * Keeps an offset in seconds that GetTime adds to the local Unix clock. GetServerTime starts a
 * request, TimeCallback hands a usable answer to CalculateTimeOffset, and Update ends a wait that
 * brought none. LostFocus and GotFocus bracket an absence, which may shift the offset and is
 * passed on to the pending time-outs.
 */
#include "game/profile/backend/ServerTime.h"

#include <json/json.h>

#include "game/profile/backend/BackendAnswer.h"
#include "game/profile/backend/ProfileSynchronizer.h"
#include "halvex/core/MPTK.h"

ServerTime* ServerTime::sInstance = nullptr;

ServerTime* ServerTime::GetInstance() {
  if (!sInstance) sInstance = new ServerTime();
  return sInstance;
}

void ServerTime::Shutdown() {
  delete sInstance;
  sInstance = nullptr;
}

long long ServerTime::LocalNow() { return static_cast<long long>(MPTK::unixTime()); }

long long ServerTime::GetTime() const { return LocalNow() + (mUseServer ? mOffset : 0); }

void ServerTime::CalculateTimeOffset(unsigned long long serverTime) {
  if (serverTime == 0) return;
  // With a server time of 1000 and a local time of 940 the offset becomes 60, replacing the old
  // one.
  mOffset = static_cast<long long>(serverTime) - LocalNow();
  // Runs for the first server time only. The flag is set even without a handler, so one installed
  // later is not called.
  if (!mGameTimeSet) {
    mGameTimeSet = true;
    if (mGameTimeHandler) mGameTimeHandler(GetTime());
  }
  MPTK::logMessage("ServerTime:: Got Time from server! New timeOffset = %lld", mOffset);
  // The new offset no longer contains the focus correction, so Update must not take it back.
  mCorrection = 0;
  mRequestStart = 0;
}

void ServerTime::GetServerTime() {
  // A non-zero start time doubles as the mark of a running request, so there is one at a time.
  if (mRequestStart != 0) return;
  Json::Value query(Json::objectValue);
  query["Method"] = "getServerTime";
  mRequestStart = LocalNow();
  QueryManager::GetInstance()->Push_query(query, this, AsQueryCallback(&ServerTime::TimeCallback));
}

void ServerTime::TimeCallback(int, std::string answer) {
  Json::Value root;
  if (!backend::ParseAnswer(answer, &root)) {
    MPTK::logMessage("Error! Can't parse server time");
    return;
  }
  const Json::Value& error = root["error"];
  if (error.isObject()) {
    MPTK::logMessage("ServerTime::TimeCallback() error in answer. Code: '%s', description: '%s'",
                     error["code"].asString().c_str(), error["description"].asString().c_str());
    return;
  }
  if (error.isString() && error.asString() == "timeout") {
    MPTK::logMessage("ServerTime::TimeCallback() timeout for request");
    return;
  }
  if (error.isBool() && error.asBool()) {
    MPTK::logMessage("ServerTime::TimeCallback() error in answer");
    return;
  }
  const Json::Value& result = root["result"];
  if (!result.isUInt64()) return;  // not a time: nothing learnt, the wait runs out
  CalculateTimeOffset(result.asUInt64());
}

void ServerTime::Update() {
  if (mRequestStart == 0 || LocalNow() < mRequestStart + kAnswerWait) return;
  // Takes back what GotFocus subtracted provisionally, so the time away counts after all when no
  // server time came.
  mOffset -= mCorrection;
  mRequestStart = 0;
  mCorrection = 0;
  MPTK::logMessage("Timeout! New timeOffset = %lld", mOffset);
}

void ServerTime::LostFocus() { mFocusLostAt = GetTime(); }

void ServerTime::GotFocus() {
  // A gain without a recorded loss has no absence to measure.
  if (mFocusLostAt == 0) return;
  const long long now = GetTime();
  const long long t = mFocusLostAt;
  // After 3000 seconds away, the offset drops by 3000 and the clock resumes where it stopped until
  // the server answers. The correction adds up because a second absence can come before the first
  // is settled. Exactly 2400 seconds changes nothing.
  if (t + kLongAbsence < now) {
    mCorrection += t - now;
    GetServerTime();
    mOffset += t - now;
    MPTK::logMessage("ServerTime:: Got Focus! New timeOffset = %lld", mOffset);
  } else if (t > now) {
    // The clock went backwards while away: with a loss at 500 and a return at 480, adding 20
    // resumes at 500. This shift is not recorded as a correction, so a time-out leaves it in
    // place.
    mOffset += t - now;
    MPTK::logMessage("ServerTime:: Got Focus! New timeOffset = %lld", mOffset);
  }
  mFocusLostAt = 0;
  // Both values were read before the offset moved, so this is the measured absence, negative if
  // the clock went back.
  if (now != t) DelayTimeouts(now - t);
}

void ServerTime::DelayTimeouts(long long seconds) {
  MPTK::logMessage("ServerTime::DelayTimeouts %lld", seconds);
  if (ProfileSynchronizer* sync = ProfileSynchronizer::Existing())
    sync->ApplyLostFocusInterval(seconds);
  QueryManager::GetInstance()->ApplyLostFocusInterval(seconds);
}
