// One bonus offered with a continue, as the data manager's bonus table holds
// it and the level-lost window offers it.
#pragma once

#include <string>

struct sBonusData {
  int id = 0;
  int num = 0;
  std::string type;
  std::string image;
};
