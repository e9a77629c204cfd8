/*
 * Answers the game's profile, booster, tutorial and server clock calls from one in-memory record,
 * so a test fills in gProfile, runs the board and reads back what was written. The record is
 * shared by every test in the program, so a test that depends on it should reset it first.
 */
#include "tests/match3/rules/FakeBoardProfile.h"

#include "game/profile/contract/BoardProfile.h"

namespace match3test {
FakeProfile gProfile;
}  // namespace match3test

using match3test::gProfile;

namespace GamePlay {

std::pair<int, int> GetLoseCount() { return gProfile.streak; }
// Written to stored and not to streak, so GetLoseCount keeps giving the test's value and an
// unwanted write can be seen.
void SetLoseCount(int level, int count) { gProfile.stored = {level, count}; }
bool GetLastWinYear(unsigned long* t) {
  *t = gProfile.lastWin;
  return gProfile.hasWin;
}
bool GetProfileInteger(const std::string& key, int* value) {
  auto it = gProfile.integers.find(key);
  if (it == gProfile.integers.end()) return false;
  *value = it->second;
  return true;
}
unsigned long GetServerTime() { return gProfile.now; }
int GetBonusForLevel(int level) {
  auto it = gProfile.bonuses.find(level);
  return it == gProfile.bonuses.end() ? 0 : it->second;
}
void RemoveBonusAtLevel(int level) {
  gProfile.bonuses.erase(level);
  gProfile.removedBonuses.push_back(level);
}
bool IsBooster(const std::string& name) { return gProfile.boosters.count(name) > 0; }
// The name is checked first because operator[] would add an unknown booster, and IsBooster would
// then find it.
bool ValidateBoosterTime(const std::string& name) {
  return IsBooster(name) && gProfile.boosters[name].first;
}
bool ValidateBoosterCount(const std::string& name) {
  return IsBooster(name) && gProfile.boosters[name].second > 0;
}
void UseBooster(const std::string& name) {
  --gProfile.boosters[name].second;
  gProfile.used.push_back(name);
}
void AddBoosterStat(const std::string& name, bool run) { gProfile.stats.emplace_back(name, run); }
std::vector<int> GetSavedCastles() { return gProfile.castles; }
int GetTutorialStep() { return gProfile.tutorialStep; }
void SetTutorialStep(int step) {
  gProfile.tutorialStep = step;
  gProfile.storedTutorialSteps.push_back(step);
}

}  // namespace GamePlay
