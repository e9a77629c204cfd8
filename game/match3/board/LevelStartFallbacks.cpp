// Until the profile's library is linked into the game a level starts
// against the shell's profile neighbour (in memory), with the first-play
// mark kept for the run. The profile's own definitions replace these.
#include <algorithm>

#include "game/profile/contract/LevelStartProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"

namespace GamePlay {

namespace {
int& FirstMatch3Level() {
  static int level = 0;
  return level;
}
}  // namespace

__attribute__((weak)) bool IsTutorialOn() { return TProfile::GetProfile()->IsTutorialOn(); }
__attribute__((weak)) int GetFirstMatch3Level() { return FirstMatch3Level(); }
__attribute__((weak)) void SetFirstMatch3Level(int level) { FirstMatch3Level() = level; }
__attribute__((weak)) int GetScoreOnLevel(int) { return 0; }
__attribute__((weak)) int GetCurrentMatch3Level() {
  return Kivo::GetNeighbours().profile->GetCurrentMatch3Level();
}
__attribute__((weak)) int GetCoins() { return Kivo::GetNeighbours().profile->GetCoins(); }
__attribute__((weak)) void AddHearts(int delta) {
  Kivo::ProfileServices* p = Kivo::GetNeighbours().profile;
  p->SetHearts(std::max(0, std::min(p->GetMaxHearts(), p->GetHearts() + delta)));
}
__attribute__((weak)) void AddAwardMission(const std::string&, int) {}
__attribute__((weak)) void SetBoolValue(const std::string& key, bool value) {
  Kivo::GetNeighbours().profile->SetBoolValue(key, value);
}
__attribute__((weak)) void RemoveBoolValue(const std::string& key) {
  Kivo::GetNeighbours().profile->RemoveBoolValue(key);
}
__attribute__((weak)) void SetIntegerValue(const std::string&, int) {}

}  // namespace GamePlay
