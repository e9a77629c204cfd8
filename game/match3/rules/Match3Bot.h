// One bot definition of the level, as the level record gives it; the board
// owns these through mBots.
#pragma once

#include <string>

#include "KivoRavez/geometry/TPoint.h"

struct sBot {
  std::string name;
  int x = -1, y = -1;  // -1: anywhere
  std::string type;
  int lives = 1;
  int speed = 1;
  int timer = 0;
  int bflynum = 0;
  bool fastStart = false;
  bool noAttack = false;
  int color = -1;  // a type-table index; -1 a random colour
  int moves = 0;
  bool teleport = false;
  bool randomPosition = false;
  bool noSwap = false;
  bool global = false;
  bool harmless = false;
  Kivo::TPoint<int> butterflyCell{-1, -1};
};
