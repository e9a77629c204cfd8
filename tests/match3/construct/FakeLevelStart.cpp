/*
 * Implements the profile and economy functions a starting board calls over one global record,
 * gStart: getters answer from its fields, while setters and events store or append their arguments
 * there for a test to compare.
 */
#include "tests/match3/construct/FakeLevelStart.h"

#include "game/economy/contract/LevelStartStats.h"
#include "game/profile/contract/LevelStartProfile.h"

namespace constructtest {
LevelStartRecord gStart;
}  // namespace constructtest

using constructtest::gStart;

namespace GamePlay {

bool IsTutorialOn() { return gStart.tutorial; }
int GetFirstMatch3Level() { return gStart.firstLevel; }
void SetFirstMatch3Level(int level) { gStart.firstLevel = level; }
int GetScoreOnLevel(int) { return 0; }
int GetCurrentMatch3Level() { return gStart.currentLevel; }
int GetCoins() { return gStart.coins; }
// Keeps both the change and the total: -1 on 5 hearts appends -1 and leaves 4.
void AddHearts(int delta) {
  gStart.heartChanges.push_back(delta);
  gStart.hearts += delta;
}
void AddAwardMission(const std::string& name, int count) {
  gStart.missions.push_back(name + " " + std::to_string(count));
}
void SetBoolValue(const std::string& key, bool value) { gStart.bools[key] = value; }
// Logs the key without erasing it from bools, so an earlier set stays visible.
void RemoveBoolValue(const std::string& key) { gStart.removedBools.push_back(key); }
void SetIntegerValue(const std::string& key, int value) { gStart.integers[key] = value; }

}  // namespace GamePlay

namespace Economy {

void StatsLevelStart(int level) { gStart.levelStarts.push_back(level); }
void TriggerEvent(int event) { gStart.triggers.push_back(event); }

}  // namespace Economy
