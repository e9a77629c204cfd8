// A fake player profile and server clock for the board's tests: what the
// board asks is answered from here, and what it stores is kept.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace match3test {

struct FakeProfile {
  std::pair<int, int> streak{0, 0};
  bool hasWin = false;
  unsigned long lastWin = 0;
  unsigned long now = 1000000;
  std::map<std::string, int> integers;
  std::pair<int, int> stored{-1, -1};
  std::map<int, int> bonuses;
  std::vector<int> removedBonuses;
  // Boosters owned: name -> (time still runs, count left).
  std::map<std::string, std::pair<bool, int>> boosters;
  std::vector<std::string> used;
  std::vector<std::pair<std::string, bool>> stats;
  std::vector<int> castles;
  int tutorialStep = 0;
  std::vector<int> storedTutorialSteps;
};

extern FakeProfile gProfile;

}  // namespace match3test
