// What the match-3 board asks of the player profile and the server clock:
// the loss streak, the last win and the in-memory numbers other screens hand
// over. The profile defines these; the board's tests link a fake.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace GamePlay {

// (level, count) of the player's loss streak.
std::pair<int, int> GetLoseCount();
void SetLoseCount(int level, int count);
// The stored last-win time in seconds; false when none is stored.
bool GetLastWinYear(unsigned long* t);
void SetLastWinYear(unsigned long t);
// An in-memory integer of the profile ("diff"); false when none is held.
bool GetProfileInteger(const std::string& key, int* value);
// Seconds: the local clock plus the server's offset once known.
unsigned long GetServerTime();

}  // namespace GamePlay

namespace GamePlay {

// The bonus moves the profile holds for a level (0 when none), and removing it.
int GetBonusForLevel(int level);
void RemoveBonusAtLevel(int level);
// Pre-level boosters by name.
bool IsBooster(const std::string& name);
bool ValidateBoosterTime(const std::string& name);
bool ValidateBoosterCount(const std::string& name);
void UseBooster(const std::string& name);
void AddBoosterStat(const std::string& name, bool run);
// The ids of the castles the player has saved.
std::vector<int> GetSavedCastles();

}  // namespace GamePlay

namespace GamePlay {

// The number of the next tutorial step the player is to see.
int GetTutorialStep();
// Stores it; the tutorial's on/off flag stays as it is.
void SetTutorialStep(int step);

}  // namespace GamePlay
