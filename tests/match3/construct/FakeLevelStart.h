// What a starting board asked of the profile, the own analytics and the
// triggers, and the answers it gets.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace constructtest {

struct LevelStartRecord {
  bool tutorial = false;
  int firstLevel = 0;
  int currentLevel = 1;
  int coins = 250;
  int hearts = 5;
  std::vector<int> heartChanges;
  std::vector<std::string> missions;
  std::map<std::string, bool> bools;
  std::vector<std::string> removedBools;
  std::map<std::string, int> integers;
  std::vector<int> levelStarts;
  std::vector<int> triggers;
};

extern LevelStartRecord gStart;

}  // namespace constructtest
