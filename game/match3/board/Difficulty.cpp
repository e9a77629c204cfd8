// The difficulty the refills use, 1 the easiest to 5 the hardest: the
// level's own, else from the loss streak on this level, else from the time
// since the last win, else the remote setting.
#include <cstdlib>

#include "game/match3/board/Match3Puzzle.h"
#include "game/profile/contract/BoardProfile.h"
#include "halvex/android/MPromo.h"

std::function<std::string(const std::string&, const std::string&)> TMatch3Puzzle::sRemoteSetting =
    [](const std::string& resource, const std::string& key) {
      return MPromo::SwrveGetResources(resource, key);
    };

namespace {

constexpr unsigned long kHour = 3600;

int RemoteDifficulty() {
  const std::string value = TMatch3Puzzle::sRemoteSetting("difficulty", "settings");
  if (value.empty() || value == "fail") return 5;
  return std::atoi(value.c_str());
}

}  // namespace

void TMatch3Puzzle::SetDifficulty() {
  if (mDifficulty > 0) return;
  if (mHelperLosses != 0) {
    const std::pair<int, int> streak = GamePlay::GetLoseCount();
    if (mLevel == streak.first) {
      mDynamicDifficulty = true;
      int d = 5;
      if (streak.second >= mHelperLosses) d = mHelperLosses - streak.second + 4;
      mDifficulty = d <= 0 ? 1 : d;
      ApplyDiff();
      return;
    }
    if (mLevel > streak.first) GamePlay::SetLoseCount(mLevel, 0);
  }
  mDynamicDifficulty = true;
  unsigned long t = 0;
  int d;
  if (GamePlay::GetLastWinYear(&t)) {
    const unsigned long now = GamePlay::GetServerTime();
    if (now < t + 48 * kHour) d = RemoteDifficulty();
    else if (now < t + 96 * kHour) d = 4;
    else if (now < t + 144 * kHour) d = 3;
    else if (now < t + 192 * kHour) d = 2;
    else d = 1;
  } else {
    d = RemoteDifficulty();
  }
  mDifficulty = d > 5 ? 5 : (d < 1 ? 1 : d);
  ApplyDiff();
}

void TMatch3Puzzle::ApplyDiff() {
  int diff = 0;
  if (GamePlay::GetProfileInteger("diff", &diff)) mDifficulty = diff;
}
