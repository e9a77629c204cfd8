// Until the profile's library is linked into the game the board plays as a
// new player would: no streak, no last win, no override, the local clock.
// The profile's own definitions replace these.
#include <ctime>

#include "game/profile/contract/BoardProfile.h"
#include "game/profile/contract/Profile.h"

namespace GamePlay {

__attribute__((weak)) std::pair<int, int> GetLoseCount() { return {0, 0}; }
__attribute__((weak)) void SetLoseCount(int, int) {}
__attribute__((weak)) bool GetLastWinYear(unsigned long*) { return false; }
__attribute__((weak)) bool GetProfileInteger(const std::string&, int*) { return false; }
__attribute__((weak)) unsigned long GetServerTime() {
  return static_cast<unsigned long>(std::time(nullptr));
}

}  // namespace GamePlay

namespace GamePlay {

__attribute__((weak)) int GetBonusForLevel(int) { return 0; }
__attribute__((weak)) void RemoveBonusAtLevel(int) {}
__attribute__((weak)) bool IsBooster(const std::string&) { return false; }
__attribute__((weak)) bool ValidateBoosterTime(const std::string&) { return false; }
__attribute__((weak)) bool ValidateBoosterCount(const std::string&) { return false; }
__attribute__((weak)) void UseBooster(const std::string&) {}
__attribute__((weak)) void AddBoosterStat(const std::string&, bool) {}
__attribute__((weak)) std::vector<int> GetSavedCastles() { return {}; }

}  // namespace GamePlay

namespace GamePlay {

// The step lives in the installed profile (in memory for the stand-in).
__attribute__((weak)) int GetTutorialStep() { return TProfile::GetProfile()->GetTutorialStep(); }
__attribute__((weak)) void SetTutorialStep(int step) { TProfile::GetProfile()->SetTutorialStep(step); }

}  // namespace GamePlay
