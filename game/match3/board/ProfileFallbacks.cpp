// Until the profile's library is linked into the game the board plays as a
// new player would: no streak, no last win, the local clock; the in-memory
// values come from the installed profile. The profile's own definitions
// replace these.
#include <ctime>

#include "game/profile/contract/BoardProfile.h"
#include "game/profile/contract/Profile.h"

namespace {

// The installed profile's in-memory integer; the profile answers a missing
// key with the fallback it is given, so two different fallbacks tell.
bool ProfileInteger(const std::string& key, int* value) {
  GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
  if (!profile || !value) return false;
  const int a = profile->GetIntegerValue(key, 0);
  if (a != profile->GetIntegerValue(key, 1)) return false;
  *value = a;
  return true;
}

}  // namespace

namespace GamePlay {

__attribute__((weak)) std::pair<int, int> GetLoseCount() { return {0, 0}; }
__attribute__((weak)) void SetLoseCount(int, int) {}
__attribute__((weak)) bool GetLastWinYear(unsigned long*) { return false; }
__attribute__((weak)) void SetLastWinYear(unsigned long) {}
// The developer difficulty window keeps its choice there.
__attribute__((weak)) bool GetProfileInteger(const std::string& key, int* value) {
  return ProfileInteger(key, value);
}
__attribute__((weak)) unsigned long GetServerTime() {
  return static_cast<unsigned long>(std::time(nullptr));
}

}  // namespace GamePlay

namespace GamePlay {

__attribute__((weak)) int GetBonusForLevel(int) { return 0; }
__attribute__((weak)) void RemoveBonusAtLevel(int) {}
// The boosters live in the installed profile, as the pre-level boosters read
// them, so the level's start and its boosters agree on what the player owns.
__attribute__((weak)) bool IsBooster(const std::string& name) {
  return TProfile::GetProfile()->GetBoosters().count(name) > 0;
}
__attribute__((weak)) bool ValidateBoosterTime(const std::string& name) {
  return TProfile::GetProfile()->ValidateBoosterTime(name);
}
__attribute__((weak)) bool ValidateBoosterCount(const std::string& name) {
  return TProfile::GetProfile()->ValidateBoosterCount(name);
}
__attribute__((weak)) void UseBooster(const std::string& name) {
  TProfile::GetProfile()->UseBooster(name);
}
__attribute__((weak)) void AddBoosterStat(const std::string& name, bool run) {
  TProfile::GetProfile()->AddBoosterStat(name, run);
}
__attribute__((weak)) std::vector<int> GetSavedCastles() { return {}; }

}  // namespace GamePlay

namespace GamePlay {

// The step lives in the installed profile (in memory for the stand-in).
__attribute__((weak)) int GetTutorialStep() { return TProfile::GetProfile()->GetTutorialStep(); }
__attribute__((weak)) void SetTutorialStep(int step) { TProfile::GetProfile()->SetTutorialStep(step); }

}  // namespace GamePlay
