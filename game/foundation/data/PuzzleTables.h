// The match-3 tables of "properties/match3_puzzle.xml": the board geometry,
// the piece kinds and every level with its tutorial steps, bots, drops and
// resources. Records belong to their container and never change once read.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

// The colour is kept as text, unlike the numeric colour of Bot. Pieces without a name are not
// added to the table.
struct Piece {
  std::string name;
  std::string color = "1";
  std::string type;
  std::string special;
};

struct TutorialStep {
  int tmxId = 0;
  int uid = 0;
  int pointDestroyX = 0;
  int pointDestroyY = 0;
  int windowPosX = 0;
  int windowPosY = 0;
  float radius = 1.0f;
  std::string textId;
  bool buttonOk = false;
  bool isSwap = false;
};

// The initial values equal the fallbacks in parseBot. In the colour and coordinate fields -1
// stands for "not given".
struct Bot {
  std::string name;
  std::string type;
  int color = -1;
  int lives = 1;
  int x = -1;
  int y = -1;
  int moves = 0;
  int speed = 1;
  int timer = 0;
  int bflyNum = 0;
  int target = 1;
  int id = 0;
  int level = 0;
  int num = 1;
  int butX = -1;
  int butY = -1;
  bool piece = false;
  bool teleport = false;
  // Worked out once by parseBot from x and y; setting the coordinates later does not update it.
  bool randomPlace = true;
  bool noSwap = false;
  bool fastStart = false;
  bool noAttack = false;
  bool harmless = false;
};

// The zero for moves holds only for a default-built record: parseDrop takes missing moves and wait
// from the enclosing element.
struct Drop {
  int type = 0;
  int startNum = 0;
  int moves = 0;
  int startMoves = 0;
  int num = 0;
  int maxNum = 0;
  bool wait = false;
};

struct PuzzleResource {
  int type = 0;
  int num = 0;
  int amount = 100;
};

struct Level {
  Level() = default;
  ~Level();
  // The destructor deletes the pointed-to records, so a copy would free them a second time.
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  int number = 0;
  int skullNum = 0;
  int winScore = 10;
  int bonusScore = 100;
  int moves = 9999999;
  int timer = 120;
  int star1 = 0;
  int star2 = 0;
  int star3 = 0;
  int butterflyFactory = 0;
  int width = 0;
  int height = 0;
  int rotation = 0;
  int helper = 0;
  // Stays 0 when the level has no "drops" element, but becomes 1 when the element is there without
  // "maxnum".
  int dropsMaxNum = 0;
  int diff = 0;
  int botGoodAddMoves = 0;
  int botBadAddMoves = 0;
  int botGoodCount = 0;
  int botBadCount = 0;
  bool random = false;
  bool changeColors = false;
  bool forcedColors = false;
  std::string type;
  std::string file;
  std::string comixBegin;
  std::string comixEnd;
  std::string ambient;
  std::vector<TutorialStep*> tutorialSteps;
  std::vector<std::string> pieces;
  // The key is the attribute's number less one: "pieces3" is under 2. The map is empty until a
  // tutorial or cheats element is read; after that all nine keys exist, some perhaps with empty
  // lists.
  std::map<int, std::vector<std::string>> piecesByNumber;
  std::vector<std::string> specialCast;
  std::vector<std::string> piecesArray;
  std::vector<Bot*> bots;
  bool botsFactory = false;
  bool botsOnStart = false;
  std::vector<std::string> powerups;
  std::vector<std::string> winConditions;
  std::vector<Drop*> drops;
  std::vector<PuzzleResource*> resources;
  // Keyed by the entry's "name" read as a number; a repeated name overwrites the earlier score.
  std::map<int, int> scores;
};

struct PuzzleData {
  PuzzleData() = default;
  ~PuzzleData();
  PuzzleData(const PuzzleData&) = delete;
  PuzzleData& operator=(const PuzzleData&) = delete;

  // The level of that number, or null (logged).
  Level* getLevel(int number);

  int cellW = 64;
  int cellH = 64;
  int shiftX = 0;
  int shiftY = 0;
  int altShiftX = 0;
  int altShiftY = 0;
  std::vector<Piece> pieces;
  // Owns its levels. The key equals the level's own number, since both are read from the same
  // attribute.
  std::map<int, Level*> levels;
};

namespace Kivo {

// Each returns a new record the caller owns.
Level* parseLevel(const pugi::xml_node& node);
// Does not check for a name; parseLevel filters out nameless bots before calling it.
Bot* parseBot(const pugi::xml_node& node);
Drop* parseDrop(const pugi::xml_node& node, int defaultWait, int defaultMoves);
TutorialStep* parseTutorialStep(const pugi::xml_node& node);

}  // namespace Kivo
