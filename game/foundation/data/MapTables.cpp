/*
 * Turns the map, castle, building, achievement and award tables into records the manager owns, and
 * answers questions about levels, stages and castles from them. The loaders free the old records
 * and build new ones through parseCastle, parseChest or code of their own; getters call them when
 * their container is empty. Lookups are linear searches or map finds over those records, and a
 * level leads to its castle by way of its stage number. Pointers given out stay valid only until
 * the table they came from is loaded again or unloaded.
 */
#include "game/foundation/data/MapTables.h"

#include <cctype>
#include <cstdlib>
#include <set>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/data/TableAttributes.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"

namespace {

using Kivo::tables::flagOf;
using Kivo::tables::intOf;
using Kivo::tables::isOne;
using Kivo::tables::textOf;

// A castle's bot list ("good_bots" or "bad_bots"): its flags and the bots
// with a type. Returns how many were appended.
int readCastleBots(const pugi::xml_node& list, std::vector<Bot*>& bots, bool& factory,
                   bool& onStart) {
  factory = flagOf(list, "factory");
  onStart = flagOf(list, "onstart");
  // The castle owns its bots, so those of an earlier list are freed before the vector is refilled.
  // The returned count therefore equals the size of the new list.
  for (Bot* b : bots) delete b;
  bots.clear();
  int count = 0;
  for (pugi::xml_node bot : list.children()) {
    if (textOf(bot, "type").empty()) continue;
    bots.push_back(Kivo::parseBot(bot));
    ++count;
  }
  return count;
}

// The icon of a prize; empty keeps the image the castle's previous prize had.
std::string prizeImage(const std::string& type, const std::string& name) {
  // Gold and moves have one icon whatever the name. For the other two types the name must belong
  // to that type's own set: a "powerup" named "hammer" gives "images/open_castle/hammer", while a
  // "booster" named "hammer" gives the empty string.
  if (type == "gold") return "images/bank/gold_1";
  if (type == "moves") return "images/commons/icons/arrow_1";
  static const std::set<std::string> kBoosters = {"gems", "disco", "add_moves"};
  static const std::set<std::string> kPowerups = {"hammer", "shuffle", "vert_line", "exchange",
                                                  "pack"};
  if ((type == "booster" && kBoosters.count(name)) || (type == "powerup" && kPowerups.count(name)))
    return "images/open_castle/" + name;
  return std::string();
}

// Digits with an optional fraction at the start of the text; 0 without any.
float leadingNumber(const std::string& text) {
  // The digits are scanned by hand because strtof alone would also take signs, exponents and words
  // such as "inf". "2.3.4" gives 2.3, "10b" gives 10 and "x" gives 0. The cast keeps isdigit
  // defined for characters with a negative char value.
  size_t i = 0;
  while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) ++i;
  }
  return i == 0 ? 0.0f : std::strtof(text.substr(0, i).c_str(), nullptr);
}

}  // namespace

namespace Kivo {

// The bots are freed here, so deleting a castle is enough and no other code may delete them.
sCastle::~sCastle() {
  for (Bot* b : goodBots) delete b;
  for (Bot* b : badBots) delete b;
}

sCastle* parseCastle(const pugi::xml_node& n, int group) {
  sCastle* c = new sCastle;
  c->name = textOf(n, "name");
  c->texture1 = textOf(n, "texture1");
  c->texture2 = textOf(n, "texture2");
  c->group = group;
  c->stage = intOf(n, "stage");
  c->id = intOf(n, "id");
  c->centerX = static_cast<float>(intOf(n, "center_x"));
  c->centerY = static_cast<float>(intOf(n, "center_y"));
  c->spineScale = n.attribute("spine_scale").as_float(0);
  c->glowScale = n.attribute("glow_scale").as_float(0);
  c->glowShiftX = n.attribute("glow_shift_x").as_float(0);
  c->glowShiftY = n.attribute("glow_shift_y").as_float(0);
  // A castle without a "prizes" element keeps the prize list its constructor made; an element that
  // is present replaces it, even with nothing.
  if (pugi::xml_node prizes = n.child("prizes")) {
    c->prizes.clear();
    for (pugi::xml_node p : prizes.children()) {
      std::string type = textOf(p, "type");
      if (type.empty()) continue;
      c->lastPrize.type = type;
      c->lastPrize.name = textOf(p, "name");
      c->lastPrize.num = intOf(p, "num");
      c->lastPrize.boosterTime = intOf(p, "booster_time");
      std::string image = prizeImage(type, c->lastPrize.name);
      // lastPrize lives on between the turns of this loop, so only the image can carry over; the
      // other fields are set anew. After a gold prize, a booster with an unlisted name is stored
      // with "images/bank/gold_1".
      if (!image.empty()) c->lastPrize.image = image;
      c->prizes.push_back(c->lastPrize);
    }
  }
  if (pugi::xml_node good = n.child("good_bots"))
    c->goodBotCount += readCastleBots(good, c->goodBots, c->goodBotsFactory, c->goodBotsOnStart);
  if (pugi::xml_node bad = n.child("bad_bots"))
    c->badBotCount += readCastleBots(bad, c->badBots, c->badBotsFactory, c->badBotsOnStart);
  return c;
}

Chest* parseChest(const pugi::xml_node& n, const std::map<std::string, int>& layout) {
  // A key the layout lacks reads as 0. find is used because the map is const and operator[] would
  // have to insert.
  auto number = [&layout](const std::string& key) {
    auto it = layout.find(key);
    return it == layout.end() ? 0 : it->second;
  };
  Chest* c = new Chest;
  c->name = textOf(n, "name");
  c->stars = intOf(n, "stars");
  c->chapter = intOf(n, "chapter");
  c->stage = intOf(n, "stage");
  c->pathAnim = textOf(n, "path_anim");
  c->playAnim = textOf(n, "play_anim");
  c->posAnimX = intOf(n, "pos_anim_x");
  c->posAnimY = intOf(n, "pos_anim_y");
  // The keys count from 1 and the arrays from 0: i = 0 reads "pos_glow_1_x" and "pos_glow_1_y".
  // These positions come from the shared layout, not the building's element, so all chests of one
  // load get the same ones.
  for (int i = 0; i < 3; ++i) {
    c->glowX[i] = number("pos_glow_" + std::to_string(i + 1) + "_x");
    c->glowY[i] = number("pos_glow_" + std::to_string(i + 1) + "_y");
  }
  c->haloY = number("pos_halo_y");
  c->scale = n.attribute("scale").as_float(0);
  c->mirror = isOne(n, "mirror");
  c->tutorialUid = intOf(n, "tutorial_uid");
  c->tutorialLevel = intOf(n, "tutorial_level");
  c->carriageLevel = intOf(n, "carriage_level");
  c->skin = n.attribute("skin").as_string("normal");
  c->tutorialText = textOf(n, "tutorial_text");
  return c;
}

// Chapters ------------------------------------------------------------------

void DataManager::loadMap() {
  pugi::xml_document doc;
  pugi::xml_parse_result result = TInstances::GetTInst().LoadFile("properties/map_new.xml", doc);
  unloadMap();
  if (!result) {
    MPTK::logMessage("map_new.xml error: %s", result.description());
    // Since the chapters are now empty as well, getMaxMapLevel tries the file again on its next
    // call and returns -1 only if that fails too.
    mMaxMapLevel = -1;
    return;
  }
  pugi::xml_node chapters = doc.child("root").child("chapters");
  int pairs = 0;
  for (pugi::xml_node ch : chapters.children()) {
    Chapter* chapter = new Chapter;
    chapter->id = intOf(ch, "name");
    for (pugi::xml_node stage : ch.child("levels").children()) {
      const int stageNumber = intOf(stage, "name");
      for (pugi::xml_node level : stage.children()) {
        // In each pair x is the level and y its stage; the lookups below depend on that order.
        chapter->levels.emplace_back(intOf(level, "name"), stageNumber);
        ++pairs;
      }
    }
    // A repeated chapter id keeps the last chapter only, but its levels stay in the count. Two
    // chapters with id 2 holding 10 and 12 levels add 22 to the maximum while 12 remain to be
    // found.
    Chapter*& slot = mChapters[chapter->id];
    delete slot;
    slot = chapter;
  }
  // Counted over every chapter element read, as the map's path is laid out.
  mMaxMapLevel = pairs;
}

void DataManager::unloadMap() {
  for (auto& entry : mChapters) delete entry.second;
  mChapters.clear();
}

// The chapters come in ascending id order, that of the map, and not in file order.
std::vector<Chapter*> DataManager::getChapters() {
  if (mChapters.empty()) loadMap();
  std::vector<Chapter*> out;
  for (auto& entry : mChapters) out.push_back(entry.second);
  return out;
}

Chapter* DataManager::getChapterById(int id) {
  if (mChapters.empty()) loadMap();
  auto it = mChapters.find(id);
  return it == mChapters.end() ? nullptr : it->second;
}

int DataManager::getChapterByLevel(int level) {
  if (mChapters.empty()) loadMap();
  // A level found nowhere counts as chapter 1, so the answer does not tell whether the level
  // exists; getStageByLevel returns 0 for that.
  int found = 1;
  bool any = false;
  for (auto& entry : mChapters)
    for (const TPoint<int>& p : entry.second->levels)
      if (p.x == level) {
        found = entry.first;  // ascending ids: the last match is the highest
        any = true;
      }
  return any ? found : 1;
}

int DataManager::getStageByLevel(int level) {
  if (mChapters.empty()) loadMap();
  // The first match wins here, so for a level listed in two chapters the stage comes from the
  // lower chapter id, while getChapterByLevel names the higher one.
  for (auto& entry : mChapters)
    for (const TPoint<int>& p : entry.second->levels)
      if (p.x == level) return p.y;
  return 0;
}

std::list<int> DataManager::getLevelListInStage(int stage) {
  if (mChapters.empty()) loadMap();
  std::list<int> out;
  // A stage number that appears in several chapters gathers the levels of all of them, by chapter
  // id and then in file order, with repeats kept.
  for (auto& entry : mChapters)
    for (const TPoint<int>& p : entry.second->levels)
      if (p.y == stage) out.push_back(p.x);
  return out;
}

int DataManager::getMaxMapLevel() {
  if (mChapters.empty()) loadMap();
  // This is the number of level entries, which equals the highest level number only while levels
  // run from 1 without gaps or repeats.
  return mMaxMapLevel;
}

// Castles -------------------------------------------------------------------

void DataManager::loadCastles() {
  pugi::xml_document doc;
  pugi::xml_parse_result result = TInstances::GetTInst().LoadFile("properties/castles.xml", doc);
  unloadBuildsData();
  if (!result) {
    MPTK::logMessage("castles.xml error: %s", result.description());
    return;
  }
  for (pugi::xml_node group : TopLevelElement(doc, "castles").children()) {
    // The group's number is its "name" attribute, and it is passed on to each castle read from
    // that group.
    const int number = intOf(group, "name");
    // Every sibling from the first "castle" on is read as a castle.
    for (pugi::xml_node c = group.child("castle"); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) mCastles.push_back(parseCastle(c, number));
  }
}

void DataManager::unloadBuildsData() {
  for (sCastle* c : mCastles) delete c;
  mCastles.clear();
}

std::vector<sCastle*> DataManager::getCastles() {
  if (mCastles.empty()) loadCastles();
  return mCastles;
}

sCastle* DataManager::getCastleByID(int id) {
  // getCastles returns a temporary vector, which the range-for keeps alive for the whole loop. The
  // castle returned belongs to the manager and outlives that vector.
  for (sCastle* c : getCastles())
    if (c->id == id) return c;
  return nullptr;
}

sCastle* DataManager::getCastleByStage(int stage) {
  for (sCastle* c : getCastles())
    if (c->stage == stage) return c;
  return nullptr;
}

int DataManager::getCastleIdByLevel(int level) {
  // A level the map lacks has stage 0, so the search then looks for a castle whose stage is 0 and
  // returns 0 when there is none.
  const int stage = getStageByLevel(level);
  for (sCastle* c : getCastles())
    if (c->stage == stage) return c->id;
  return 0;
}

int DataManager::getCastlePrizesNum(int id, const std::string& type) {
  for (sCastle* c : getCastles()) {
    if (c->id != id) continue;
    // The number is that of the first prize of this type, not a sum. If the castle has no such
    // prize, the outer loop goes on to any later castle with the same id.
    for (const CastlePrize& p : c->prizes)
      if (p.type == type) return p.num;
  }
  return 0;
}

// Buildings and carriages ---------------------------------------------------

void DataManager::loadChests() {
  // While the flag is set this does nothing, so reading the file again needs unloadChests first.
  if (mChestsLoaded) return;
  pugi::xml_document doc;
  pugi::xml_parse_result result = TInstances::GetTInst().LoadFile("properties/buildings.xml", doc);
  if (!result) {
    MPTK::logMessage("buildings.xml error: %s", result.description());
    unloadChests();
    return;
  }
  std::map<std::string, int> layout;
  // The layout must be extracted before the buildings are parsed, since parseChest takes the glow
  // and halo positions from it.
  Settings::getInstance()->ExtractInterfaceSettings(L"TBuildManager", layout);
  for (Chest* c : mChests) delete c;
  mChests.clear();
  for (pugi::xml_node b : TopLevelElement(doc, "buildings").children())
    mChests.push_back(parseChest(b, layout));
  mCarriageNames.clear();
  for (pugi::xml_node c : TopLevelElement(doc, "carriages").children())
    mCarriageNames[intOf(c, "id")] = textOf(c, "name");
  // A file without buildings leaves the flag off, so the next call reads it again even if
  // carriages were found.
  mChestsLoaded = !mChests.empty();
}

void DataManager::unloadChests() {
  for (Chest* c : mChests) delete c;
  mChests.clear();
  // Without this reset loadChests would return at once and the emptied lists would stay empty.
  mChestsLoaded = false;
  mCarriageNames.clear();
}

std::vector<Chest*> DataManager::getChests() {
  if (mChests.empty()) loadChests();
  return mChests;
}

std::vector<std::string> DataManager::GetBuildingsNames() {
  std::vector<std::string> names;
  for (Chest* c : getChests()) names.push_back(c->name);
  return names;
}

std::string DataManager::GetCarriagesName(int id) {
  // Carriage names come from the same file as the buildings. If that file was loaded and names no
  // carriages, this call returns at once and the answer is "none".
  if (mCarriageNames.empty()) loadChests();
  auto it = mCarriageNames.find(id);
  return it == mCarriageNames.end() ? "none" : it->second;
}

// Achievements and awards ---------------------------------------------------

void DataManager::loadAchievements() {
  pugi::xml_document doc;
  pugi::xml_parse_result result =
      TInstances::GetTInst().LoadFile("properties/achievements.xml", doc);
  unloadAchievements();
  if (!result) {
    MPTK::logMessage("achievements.xml load error: %s", result.description());
    return;
  }
  for (pugi::xml_node a : doc.child("root").child("achievements").children()) {
    Achievement* record = new Achievement;
    record->uid = intOf(a, "uid");
    record->name = textOf(a, "name");
    record->achievementId = textOf(a, "achievement_id");
    // Achievements are keyed by carriage level, not by uid, so of two with the same carriage_lvl
    // only the later is kept.
    Achievement*& slot = mAchievements[intOf(a, "carriage_lvl")];
    delete slot;
    slot = record;
  }
}

void DataManager::unloadAchievements() {
  for (auto& entry : mAchievements) delete entry.second;
  mAchievements.clear();
}

std::map<int, Achievement*> DataManager::getAchievements() {
  if (mAchievements.empty()) loadAchievements();
  return mAchievements;
}

void DataManager::loadAwardsData() {
  // This also clears mCarriageLevels, which the loop below fills from the awards it keeps.
  unloadAwardsData();
  pugi::xml_document doc;
  pugi::xml_parse_result result = TInstances::GetTInst().LoadFile("properties/awards.xml", doc);
  if (!result) {
    MPTK::logMessage("awards load error: %s", result.description());
    unloadAwardsData();
    return;
  }
  for (pugi::xml_node a : doc.child("root").child("awards").children()) {
    // Awards of game versions after 1.2 are for later builds.
    const std::string version = textOf(a, "game_version");
    // An award without a version is always kept. "1.2" splits into 1 and 2 and stays; "1.3" is
    // skipped, as is "1.10", whose rest reads as 10, and "1.2.5", whose rest reads as 2.5. A bare
    // "1" has no rest, counts as 0 and stays.
    if (!version.empty()) {
      // The major number is the first character alone; the rest from the third.
      const float major = leadingNumber(version.substr(0, 1));
      if (major > 1.0f) continue;
      if (major == 1.0f && leadingNumber(version.size() > 2 ? version.substr(2) : "") > 2.0f)
        continue;
    }
    Award* award = new Award;
    award->id = textOf(a, "id");
    award->gameVersion = version;
    award->conditionCount = intOf(a, "condition_count");
    award->maxLevel = textOf(a, "maxlevel");
    award->condition = textOf(a, "condition");
    award->conditionType = textOf(a, "condition_type");
    award->imagePath = textOf(a.child("img"), "path");
    award->textName = textOf(a.child("txt"), "name");
    award->textDescription = textOf(a.child("txt"), "descr");
    award->textTitle = textOf(a.child("txt"), "title");
    for (pugi::xml_node r : a.child("rewards").children()) {
      Award::Reward reward{textOf(r, "type"), intOf(r, "count")};
      award->rewards.push_back(reward);
      // The award's condition count becomes the key and the reward's count the value:
      // condition_count 20 with a "carriages" reward of 3 stores 20 -> 3. A later award with the
      // same condition count overwrites it.
      if (reward.type == "carriages") mCarriageLevels[award->conditionCount] = reward.count;
    }
    mAwards.push_back(award);
  }
}

void DataManager::unloadAwardsData() {
  for (Award* a : mAwards) delete a;
  mAwards.clear();
  mCarriageLevels.clear();
}

std::map<int, int> DataManager::getCarriageLevels() {
  // The test is on the carriage levels, not the awards, so a table without "carriages" rewards is
  // read again on each call.
  if (mCarriageLevels.empty()) loadAwardsData();
  return mCarriageLevels;
}

}  // namespace Kivo
