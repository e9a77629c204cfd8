// The daily reward's three-day cycle as the profile keeps it (the record
// "DailyReward": "lastrun", "currday", "reward_%d"). A day moves on only with
// what it gives, in one save: a coin day with its coins, the wheel's day
// with the free spin it hands out (the wheel's own save). Until then the
// record stays, so a restart or a killed process shows the same day again
// and never gives a day twice.
#pragma once

#include <functional>
#include <list>

#include <json/json.h>

namespace GamePlay {
class PlayerProfile;
}

namespace Kivo {
namespace dailyreward {

// The server clock in seconds; tests set their own. Unset, the profile
// services' clock.
std::function<long()>& ServerClock();
long ServerNow();

// The day a window shows: "currday" once a non-zero "lastrun" is recorded,
// else 1; always 1 for a preview or a day outside 1-3.
int DayOf(const Json::Value& record, bool preview);
// The day after: 3 wraps to 1, and a player whose current level is not
// above the wheel's gate goes from 2 back to 1.
int NextDay(int day, int wheelGate, int currentLevel);
// The record for the next day: on a new cycle every entry of the rewards
// as "reward_%d" (coins, or "WheelOfFortune" below 1); "lastrun" now.
Json::Value Advanced(const Json::Value& record, int next, const std::list<int>& rewards, long now);
// Credits a coin day, advances the record and saves, all at once.
void SettleDay(GamePlay::PlayerProfile& profile, int day, int coins, const std::list<int>& rewards,
               int wheelGate, long now);
// A free spin is being given: a record that stands on the wheel's day, and
// is due, moves on with it. The caller saves, with the spin. True when it
// moved.
bool TakeWheelDay(GamePlay::PlayerProfile& profile, const std::list<int>& rewards, int wheelGate,
                  long now);

}  // namespace dailyreward
}  // namespace Kivo
