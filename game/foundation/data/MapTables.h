// The meta-game map's tables: chapters with their stages and levels, castles
// with prizes and bots, buildings ("chests") with carriages, achievements and
// the awards that give carriage levels.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "game/map/contract/CastlePrize.h"

struct Bot;

namespace Kivo {

struct Chapter {
  int id = 0;
  std::vector<TPoint<int>> levels;  // x: level number, y: its stage
};

struct sCastle {
  sCastle() = default;
  ~sCastle();
  sCastle(const sCastle&) = delete;
  sCastle& operator=(const sCastle&) = delete;

  std::string name;
  std::string texture1;
  std::string texture2;
  int group = 0;
  std::vector<Bot*> goodBots;
  bool goodBotsFactory = false;
  bool goodBotsOnStart = false;
  std::vector<Bot*> badBots;
  bool badBotsFactory = false;
  bool badBotsOnStart = false;
  CastlePrize lastPrize;
  std::vector<CastlePrize> prizes;
  int stage = 0;
  int id = 0;
  int goodBotCount = 0;
  int badBotCount = 0;
  float centerX = 0;
  float centerY = 0;
  float spineScale = 0;
  float glowScale = 0;
  float glowShiftX = 0;
  float glowShiftY = 0;
};

struct Chest {
  std::string name;
  int stars = 0;
  int chapter = 0;
  int stage = 0;
  std::string pathAnim;
  std::string playAnim;
  int posAnimX = 0;
  int posAnimY = 0;
  int glowX[3] = {0, 0, 0};
  int glowY[3] = {0, 0, 0};
  int haloY = 0;
  float scale = 0;
  bool mirror = false;
  int tutorialUid = 0;
  int tutorialLevel = 0;
  int carriageLevel = 0;
  std::string skin = "normal";
  std::string tutorialText;
};

}  // namespace Kivo

struct Achievement {
  int uid = 0;
  std::string name;
  std::string achievementId;
};

// One award of "properties/awards.xml"; the game reads only its carriage
// rewards, the rest is kept as the file gives it.
struct Award {
  struct Reward {
    std::string type;
    int count = 0;
  };
  std::string id;
  std::string gameVersion;
  int conditionCount = 0;
  std::string maxLevel;
  std::string condition;
  std::string conditionType;
  std::string imagePath;
  std::string textName;
  std::string textDescription;
  std::string textTitle;
  std::vector<Reward> rewards;
};

namespace Kivo {

// Each returns a new record the caller owns.
sCastle* parseCastle(const pugi::xml_node& node, int group);
Chest* parseChest(const pugi::xml_node& node, const std::map<std::string, int>& layout);

}  // namespace Kivo
