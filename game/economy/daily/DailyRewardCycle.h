// The daily reward's three-day cycle as the profile keeps it (the record
// "DailyReward": "lastrun", "currday", "reward_%d", and "owed_spin" while the
// wheel's day has handed out a free spin not yet spun). A day is settled in
// one save: its coins, or the owed free spin, together with the next day,
// so neither a restart nor a killed process repeats or loses a day.
#pragma once

#include <list>

#include <json/json.h>

namespace GamePlay {
class PlayerProfile;
}

namespace Kivo {
namespace dailyreward {

// The day a window shows: "currday" once a non-zero "lastrun" is recorded,
// else 1; always 1 for a preview or a day outside 1-3.
int DayOf(const Json::Value& record, bool preview);
// The day after: 3 wraps to 1, and a player whose current level is not
// above the wheel's gate goes from 2 back to 1.
int NextDay(int day, int wheelGate, int currentLevel);
// The record for the next day: on a new cycle every entry of the rewards
// as "reward_%d" (coins, or "WheelOfFortune" below 1); "lastrun" now.
Json::Value Advanced(const Json::Value& record, int next, const std::list<int>& rewards, long now);
// Credits the day (coins for days 1 and 2, the owed free spin for day 3),
// advances the record and saves, all at once.
void SettleDay(GamePlay::PlayerProfile& profile, int day, int coins, const std::list<int>& rewards,
               int wheelGate, long now);
// Only advances and saves: a window that went without its day's credit.
void Advance(GamePlay::PlayerProfile& profile, int day, const std::list<int>& rewards, int wheelGate,
             long now);

}  // namespace dailyreward
}  // namespace Kivo
