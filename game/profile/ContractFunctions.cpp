// What the layers below ask of the player profile by free function: the
// board, the level's start and the dropped content update all reach the
// profile GetProfile answers with (the player's own in the game). These
// replace the layers' own fallbacks.
#include <string>
#include <utility>
#include <vector>

#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/profile/contract/LevelStartProfile.h"
#include "game/profile/contract/ProfileUpdates.h"

namespace GamePlay {

namespace {
TProfile& Any() { return *TProfile::GetProfile(); }
// The values the contract view does not carry: only a player profile has
// them (a test's own profile answers as a new player).
PlayerProfile* Own() { return dynamic_cast<PlayerProfile*>(TProfile::GetProfile()); }
}  // namespace

// --- the board ---
std::pair<int, int> GetLoseCount() { return Any().GetLoseCount(); }
void SetLoseCount(int level, int count) { Any().SetLoseCount(level, count); }
bool GetLastWinYear(unsigned long* t) {
  unsigned long at = 0;
  const bool known = Own() && Own()->GetLastWinYear(at);
  if (known && t) *t = at;
  return known;
}
void SetLastWinYear(unsigned long t) {
  if (Own()) Own()->SetLastWinYear(t);
}
bool GetProfileInteger(const std::string& key, int* value) {
  // Two different fallbacks tell an unset name from a set one.
  const int a = Any().GetIntegerValue(key, 0);
  if (a != Any().GetIntegerValue(key, 1)) return false;
  if (value) *value = a;
  return true;
}
int GetBonusForLevel(int level) { return Own() ? Own()->GetBonusForLevel(level) : 0; }
void RemoveBonusAtLevel(int level) {
  if (Own()) Own()->RemoveBonusAtLevel(level);
}
bool IsBooster(const std::string& name) { return Any().GetBoosters().count(name) > 0; }
bool ValidateBoosterTime(const std::string& name) { return Any().ValidateBoosterTime(name); }
bool ValidateBoosterCount(const std::string& name) { return Any().ValidateBoosterCount(name); }
void UseBooster(const std::string& name) { Any().UseBooster(name); }
void AddBoosterStat(const std::string& name, bool run) { Any().AddBoosterStat(name, run); }
std::vector<int> GetSavedCastles() {
  return Own() ? Own()->ProfileProgress::GetSavedCastles() : std::vector<int>();
}
int GetTutorialStep() { return Any().GetTutorialStep(); }
void SetTutorialStep(int step) { Any().SetTutorialStep(step); }

// --- the level's start ---
bool IsTutorialOn() { return Any().IsTutorialOn(); }
int GetFirstMatch3Level() { return Own() ? Own()->GetFirstMatch3Level() : 0; }
void SetFirstMatch3Level(int level) {
  if (Own()) Own()->SetFirstMatch3Level(level);
}
int GetScoreOnLevel(int level) { return Any().GetScoreOnLevel(level); }
int GetCurrentMatch3Level() { return Any().GetCurrentMatch3Level(); }
int GetCoins() { return Any().GetCoins(); }
void AddHearts(int delta) { Any().AddHearts(delta); }
void AddAwardMission(const std::string& name, int count) { Any().AddAwardMission(name, count); }
void SetBoolValue(const std::string& key, bool value) { Any().SetBoolValue(key, value); }
void RemoveBoolValue(const std::string& key) { Any().RemoveBoolValue(key); }
void SetIntegerValue(const std::string& key, int value) { Any().SetIntegerValue(key, value); }

// --- a dropped content update ---
bool SetProfileUpdateVersion(double version) {
  return Own() && Own()->SetUpdateVersion(version);
}
bool SaveProfile() { return Own() && Own()->SaveProfile(); }

}  // namespace GamePlay
