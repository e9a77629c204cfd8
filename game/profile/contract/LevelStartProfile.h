// What a board asks of the player profile when a level starts and ends:
// the tutorial flag, the first-play mark, the best score, lives, coins, award
// missions and the in-memory hand-over values. The profile defines these;
// the board's tests link a fake.
#pragma once

#include <string>

namespace GamePlay {

bool IsTutorialOn();
// The highest level ever started, and storing a new one.
int GetFirstMatch3Level();
void SetFirstMatch3Level(int level);
int GetScoreOnLevel(int level);
// The next level to play (the highest completed plus one).
int GetCurrentMatch3Level();
int GetCoins();
// Adds to the lives, kept between 0 and the maximum.
void AddHearts(int delta);
void AddAwardMission(const std::string& name, int count);
// In-memory values, never saved.
void SetBoolValue(const std::string& key, bool value);
void RemoveBoolValue(const std::string& key);
void SetIntegerValue(const std::string& key, int value);

}  // namespace GamePlay
