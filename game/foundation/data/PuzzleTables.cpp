/*
 * Reads the match-3 XML file into a PuzzleData tree that DataManager holds. The first
 * getPuzzleData call loads it through TInstances; loadPuzzleData fills in the board geometry and
 * pieces, then hands each level element to parseLevel, which calls the smaller parsers for steps,
 * bots and drops. The records are plain heap pointers: a parser allocates, the caller stores the
 * result in a container, and the destructors of Level and PuzzleData free it. Unloading therefore
 * ends the life of every record at once, and the next getPuzzleData call reads the file again.
 */
#include "game/foundation/data/PuzzleTables.h"

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/SplitString.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/data/TableAttributes.h"
#include "halvex/core/MPTK.h"

namespace {

using Kivo::tables::flagOf;
using Kivo::tables::intOf;
using Kivo::tables::isOne;
using Kivo::tables::textOf;

std::vector<std::string> listOf(const pugi::xml_node& n, const char* name) {
  return Kivo::StringUtils::splitString(textOf(n, name), ',');
}

// "pieces" and "pieces1".."pieces9" (under keys 0..8) of a tutorial or
// cheats element.
void readPieceLists(const pugi::xml_node& n, Level* level) {
  // Assigns rather than appends, and rewrites all nine numbered lists, so a level with both
  // elements ends up with the lists of "cheats", which parseLevel reads after "TutorialSteps".
  level->pieces = listOf(n, "pieces");
  for (int i = 1; i <= 9; ++i)
    level->piecesByNumber[i - 1] = listOf(n, ("pieces" + std::to_string(i)).c_str());
}

}  // namespace

Level::~Level() {
  for (TutorialStep* s : tutorialSteps) delete s;
  for (Bot* b : bots) delete b;
  for (Drop* d : drops) delete d;
  for (PuzzleResource* r : resources) delete r;
}

// Deleting a level also deletes its steps, bots, drops and resources, so pointers obtained through
// getLevel die with the tables.
PuzzleData::~PuzzleData() {
  for (auto& entry : levels) delete entry.second;
}

Level* PuzzleData::getLevel(int number) {
  // Uses find because operator[] would insert a null level under the unknown number.
  auto it = levels.find(number);
  if (it != levels.end()) return it->second;
  MPTK::logMessage("ERROR %d level not found", number);
  return nullptr;
}

namespace Kivo {

TutorialStep* parseTutorialStep(const pugi::xml_node& n) {
  TutorialStep* s = new TutorialStep;
  s->tmxId = intOf(n, "tmx_id");
  s->uid = intOf(n, "uid");
  s->pointDestroyX = intOf(n, "point_destroy_x");
  s->pointDestroyY = intOf(n, "point_destroy_y");
  s->windowPosX = intOf(n, "window_pos_x");
  s->windowPosY = intOf(n, "window_pos_y");
  s->radius = n.attribute("radius").as_float(1.0f);
  s->textId = textOf(n, "text_id");
  // Cuts the id at the first "_CLICK" and drops whatever follows: "STEP_2_CLICK" becomes "STEP_2".
  // An id without the mark stays whole.
  size_t click = s->textId.find("_CLICK");
  if (click != std::string::npos) s->textId.resize(click);
  s->buttonOk = flagOf(n, "button_ok");
  s->isSwap = flagOf(n, "isSwap");
  return s;
}

Bot* parseBot(const pugi::xml_node& n) {
  Bot* b = new Bot;
  b->name = textOf(n, "name");
  b->type = textOf(n, "type");
  // A flower gets -1 even when the file names a colour for it; for other types -1 means the file
  // gave none.
  b->color = b->type == "flower" ? -1 : intOf(n, "color", -1);
  b->lives = intOf(n, "lives", 1);
  b->x = intOf(n, "x", -1);
  b->y = intOf(n, "y", -1);
  b->moves = intOf(n, "moves");
  b->speed = intOf(n, "speed", 1);
  b->timer = intOf(n, "timer");
  b->bflyNum = intOf(n, "bflynum");
  b->target = intOf(n, "target", 1);
  b->id = intOf(n, "id");
  b->level = intOf(n, "level");
  b->num = intOf(n, "num", 1);
  b->butX = intOf(n, "butx", -1);
  b->butY = intOf(n, "buty", -1);
  b->piece = flagOf(n, "piece");
  b->teleport = flagOf(n, "teleport");
  // One missing coordinate is enough: x="3" without y leaves y at -1, so the bot counts as
  // randomly placed although x still holds 3. This must run after both coordinates are read.
  b->randomPlace = b->x == -1 || b->y == -1;
  b->noSwap = flagOf(n, "noswap");
  b->fastStart = flagOf(n, "faststart");
  b->noAttack = flagOf(n, "noattack");
  b->harmless = flagOf(n, "harmless");
  return b;
}

// The two defaults come from the enclosing "drops" element. With wait="1" there, a drop without
// its own wait attribute waits, while one with wait="0" does not. Only the value 1 counts as true.
Drop* parseDrop(const pugi::xml_node& n, int defaultWait, int defaultMoves) {
  Drop* d = new Drop;
  d->type = intOf(n, "type");
  d->startNum = intOf(n, "startnum");
  d->moves = intOf(n, "moves", defaultMoves);
  d->startMoves = intOf(n, "startmoves");
  d->num = intOf(n, "num");
  d->maxNum = intOf(n, "maxnum");
  d->wait = intOf(n, "wait", defaultWait) == 1;
  return d;
}

// The fallbacks given here match the field initialisers of Level, so a level read from a bare
// element equals a default-built one; change both together. Child elements are optional, and a
// missing one leaves its fields at their defaults.
Level* parseLevel(const pugi::xml_node& n) {
  Level* l = new Level;
  l->number = intOf(n, "name");
  l->skullNum = intOf(n, "skullnum");
  l->winScore = intOf(n, "win_score", 10);
  // The attribute's name ends with the bracket in every level file.
  l->bonusScore = intOf(n, "bonus_score)", 100);
  l->moves = intOf(n, "moves", 9999999);
  l->timer = intOf(n, "timer", 120);
  l->star1 = intOf(n, "star1");
  l->star2 = intOf(n, "star2");
  l->star3 = intOf(n, "star3");
  l->butterflyFactory = intOf(n, "butterfly_factory");
  l->width = intOf(n, "w");
  l->height = intOf(n, "h");
  l->rotation = intOf(n, "rotation");
  l->helper = intOf(n, "helper");
  l->diff = intOf(n, "diff");
  l->botGoodAddMoves = intOf(n, "bot_good_add_moves");
  l->botBadAddMoves = intOf(n, "bot_bad_add_moves");
  l->botGoodCount = intOf(n, "bot_good_count");
  l->botBadCount = intOf(n, "bot_bad_count");
  l->random = isOne(n, "random");
  l->changeColors = isOne(n, "change_colors");
  l->forcedColors = isOne(n, "forced_colors");
  l->type = textOf(n, "type");
  l->file = textOf(n, "file");
  l->comixBegin = textOf(n, "comix_begin");
  l->comixEnd = textOf(n, "comix_end");
  l->ambient = textOf(n, "ambient");

  l->piecesArray = listOf(n, "pieces_array");
  // Reads "win_condition" and then "win_condition1" to "win_condition3". Blank ones are skipped,
  // so a position in the list does not tell the attribute: with only "win_condition2" set, its
  // text lands at index 0.
  for (int i = 0; i <= 3; ++i) {
    std::string name = i == 0 ? "win_condition" : "win_condition" + std::to_string(i);
    std::string condition = textOf(n, name.c_str());
    if (!condition.empty()) l->winConditions.push_back(condition);
  }
  if (pugi::xml_node tutorial = n.child("TutorialSteps")) {
    readPieceLists(tutorial, l);
    for (pugi::xml_node step : tutorial.children())
      l->tutorialSteps.push_back(parseTutorialStep(step));
  }
  if (pugi::xml_node cheats = n.child("cheats")) {
    readPieceLists(cheats, l);
    l->specialCast = listOf(cheats, "special_cast");
  }
  if (pugi::xml_node bots = n.child("bots")) {
    l->botsFactory = flagOf(bots, "factory");
    l->botsOnStart = flagOf(bots, "onstart");
    for (Bot* b : l->bots) delete b;
    l->bots.clear();
    // The name is tested before parseBot runs, so a nameless element allocates nothing.
    for (pugi::xml_node bot : bots.children())
      if (!textOf(bot, "name").empty()) l->bots.push_back(parseBot(bot));
  }
  if (pugi::xml_node powerups = n.child("powerups")) {
    for (pugi::xml_node p : powerups.children()) {
      std::string name = textOf(p, "name");
      if (!name.empty()) l->powerups.push_back(name);
    }
  }
  if (pugi::xml_node drops = n.child("drops")) {
    // These two serve only as defaults for the child drops and are not kept in the level.
    const int wait = intOf(drops, "wait", 0);
    const int moves = intOf(drops, "moves", 1);
    l->dropsMaxNum = intOf(drops, "maxnum", 1);
    for (pugi::xml_node d : drops.children()) l->drops.push_back(parseDrop(d, wait, moves));
  }
  if (pugi::xml_node scores = n.child("scores"))
    for (pugi::xml_node s : scores.children()) l->scores[intOf(s, "name")] = intOf(s, "score");
  if (pugi::xml_node resources = n.child("resources")) {
    for (pugi::xml_node r : resources.children()) {
      PuzzleResource* res = new PuzzleResource;
      res->type = intOf(r, "type");
      res->num = intOf(r, "num");
      res->amount = intOf(r, "amount", 100);
      l->resources.push_back(res);
    }
  }
  return l;
}

// A failed load leaves the pointer null, so callers must check the result; the next call then
// tries the file again.
PuzzleData* DataManager::getPuzzleData() {
  if (!mPuzzleData) loadPuzzleData();
  return mPuzzleData;
}

void DataManager::unloadPuzzleData() {
  delete mPuzzleData;
  mPuzzleData = nullptr;
}

void DataManager::loadPuzzleData() {
  pugi::xml_document doc;
  pugi::xml_parse_result result =
      TInstances::GetTInst().LoadFile("properties/match3_puzzle.xml", doc);
  // A failed reload also discards the tables read earlier, so nobody goes on using old data.
  if (!result) {
    MPTK::logMessage("Match3Puzzle load error: %s", result.description());
    unloadPuzzleData();
    return;
  }
  // The old tables must be freed before the pointer is overwritten, or a reload would leak them.
  unloadPuzzleData();
  mPuzzleData = new PuzzleData;
  pugi::xml_node root = doc.child("root");
  mPuzzleData->cellW = intOf(root, "cell_w", 64);
  mPuzzleData->cellH = intOf(root, "cell_h", 64);
  mPuzzleData->shiftX = intOf(root, "shift_x");
  mPuzzleData->shiftY = intOf(root, "shift_y");
  mPuzzleData->altShiftX = intOf(root, "alt_shift_x");
  mPuzzleData->altShiftY = intOf(root, "alt_shift_y");
  for (pugi::xml_node p : root.child("pieces").children()) {
    Piece piece;
    piece.name = textOf(p, "name");
    piece.color = p.attribute("color").as_string("1");
    piece.type = textOf(p, "type");
    piece.special = textOf(p, "special");
    if (!piece.name.empty()) mPuzzleData->pieces.push_back(piece);
  }
  for (pugi::xml_node l : root.child("levels").children()) {
    const int number = intOf(l, "name");
    // Number 0 is kept out of the map, so getLevel(0) finds nothing.
    if (number == 0) continue;
    // The reference is null for a new number, which makes the delete harmless. For a repeated
    // number the earlier level is freed and the later element wins.
    Level*& slot = mPuzzleData->levels[number];
    delete slot;
    slot = parseLevel(l);
  }
}

}  // namespace Kivo
