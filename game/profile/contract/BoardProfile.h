// What the match-3 board asks of the player profile and the server clock:
// the loss streak, the last win and the in-memory numbers other screens hand
// over. The profile defines these; the board's tests link a fake.
#pragma once

#include <string>
#include <utility>

namespace GamePlay {

// (level, count) of the player's loss streak.
std::pair<int, int> GetLoseCount();
void SetLoseCount(int level, int count);
// The stored last-win time in seconds; false when none is stored.
bool GetLastWinYear(unsigned long* t);
// An in-memory integer of the profile ("diff"); false when none is held.
bool GetProfileInteger(const std::string& key, int* value);
// Seconds: the local clock plus the server's offset once known.
unsigned long GetServerTime();

}  // namespace GamePlay
