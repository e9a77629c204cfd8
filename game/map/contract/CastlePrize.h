// One prize of a castle, as the castle table holds it and the map's castle
// windows show it.
#pragma once

#include <string>

namespace Kivo {

struct CastlePrize {
  std::string type;
  std::string name;
  int num = 0;
  int boosterTime = 0;
  std::string image;  // an icon path
};

}  // namespace Kivo
