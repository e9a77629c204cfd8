// The board's share of its bots: placing the level's piece bots (or their
// factories), the castle bot from the map, bots back after bought moves,
// a bot's step, freeing stuck bots, the side bots' turn and the developer
// auto-player.
#include <algorithm>
#include <cstdio>
#include <string>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BoardDraw.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/foundation/data/TInstances.h"
#include "halvex/core/MPTK.h"

namespace {

// Places and drives two separate sets of bots: mBotManager2 holds bots that ride on pieces,
// mBotManager holds bots that stand on cells and take a step in MoveBots. Start, resurrection and
// the developer restart follow one path: settle a colour, find a carrier piece, call AddBot, then
// write the bot's colour into the colour map at the carrier's cell. Bots from the map come through
// the replaceable MapBots object. Cells are checked against both the level's size and kBoardSide
// before they index a board map.
bool OnBoard(const TMatch3Puzzle& b, int x, int y) {
  return x >= 0 && y >= 0 && x < b.mWidth && y < b.mHeight && x < kBoardSide && y < kBoardSide;
}

bool Listed(const std::vector<TMatch3Piece*>& list, const TMatch3Piece* p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

TMatch3Puzzle::MapBots& DefaultMapBots() {
  static TMatch3Puzzle::MapBots none;
  return none;
}

// Looked up on every call, so a source set later in sMapBots takes effect at once; null falls back
// to the shared default.
TMatch3Puzzle::MapBots& Map() {
  return TMatch3Puzzle::sMapBots ? *TMatch3Puzzle::sMapBots : DefaultMapBots();
}

}  // namespace

TMatch3Puzzle::MapBots* TMatch3Puzzle::sMapBots = nullptr;

// The default reports no bot for any level, which ends CheckForGlobalBots at its first question.
bool TMatch3Puzzle::MapBots::GetBotInSceneByLevel(int, Record*) { return false; }
int TMatch3Puzzle::MapBots::LastRemovedBotLevel() { return -1; }
Kivo::sCastle* TMatch3Puzzle::MapBots::GetCastle(int id) {
  return Kivo::DataManager::getInstance()->getCastleByID(id);
}
int TMatch3Puzzle::MapBots::GetCastleIdByLevel(int) { return 0; }
void TMatch3Puzzle::MapBots::CheckCastle(bool, int) {
  MPTK::logMessage("MATCH3 LocalBots::CheckCastle: not in the game yet");
}

TBot* TMatch3Puzzle::GetPieceBot(const TMatch3Piece* piece) const {
  return mBotManager2 ? mBotManager2->GetBot(piece) : nullptr;
}

// A random type index from 0 to 5 that the level enables; -1 when none is,
// where a redraw would never end.
int TMatch3Puzzle::RandomBotColourIndex() {
  bool any = false;
  for (int i = 0; i < 6; ++i) any = any || mTypeEnabled[i];
  if (!any) return -1;
  // Drawing again until an enabled type comes up avoids building a list: with only 1 and 4
  // enabled, draws of 0, 2, 3 and 5 are thrown away. The check above guarantees that the loop can
  // end.
  for (;;) {
    const int i = RandomInRange(0, 5);
    if (mTypeEnabled[i]) return i;
  }
}

// Renews the rock on a cell and removes the piece there. The cell must be on the board, since the
// maps are written without a bounds check; InitBots ensures this by calling it only for cells
// found in the rock map.
void TMatch3Puzzle::LayRockAgain(Kivo::TPoint<int> cell) {
  const int at = CellIndex(cell.x, cell.y);
  if (TMatch3Field* field = GetField(cell)) {
    field->DestroyRock();
    field->InitRock("rock", mRotation, mIceAtlas);
  }
  InstantDestroyPiece(GetPiece(cell), false);
  mColorMap[at] = COLOR_NONE;
  mBlockedMap[at] = true;
  ConstructEmptyFields();
  if (mIceAtlas) mIceAtlas->ResortSprites();
  if (mFieldsAtlas) mFieldsAtlas->ResortSprites();
}

// Looks for a carrier in widening steps: the cell itself, its unblocked neighbours, random pieces
// of the colour, then GetRandomPieceAlt with the colour and at last without it. The nearby steps
// ignore colour, so a bot may land on a piece of another colour; callers then write the bot's
// colour into the colour map.
TMatch3Piece* TMatch3Puzzle::GetPieceForBot(int x, int y, eColor colour,
                                            const std::vector<TMatch3Piece*>& excluded) {
  std::vector<Kivo::TPoint<int>> around;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if ((dx || dy) && !IsBlocked(x + dx, y + dy)) around.emplace_back(x + dx, y + dy);
    }
  }
  mRandom.Shuffle(around.begin(), around.end());
  // Inserted after the shuffle so the requested cell is tried first; the blocked test above
  // applies to its neighbours alone.
  around.insert(around.begin(), Kivo::TPoint<int>(x, y));
  // An off-board cell counts as having no rock, which keeps it away from CellIndex.
  auto rock = [this](Kivo::TPoint<int> c) {
    return OnBoard(*this, c.x, c.y) && mRockMap[CellIndex(c.x, c.y)];
  };
  auto plain = [&](const TMatch3Piece* p) {
    return p && !p->mDestroyed && p->mSettled && !p->mIsDrop && !p->mIsDiamond && !p->mHasSkull &&
           !p->mHasBot && p->mSpecial == SPECIAL_NONE && !rock(p->GetPoint()) &&
           !Listed(excluded, p);
  };
  for (const Kivo::TPoint<int>& c : around) {
    for (TMatch3Piece* p : mPieces) {
      if (p && p->GetPoint() == c && plain(p)) return p;
    }
  }
  if (!mPieces.empty()) {
    // The limit matters because no piece of this colour may qualify. After 1001 failed draws the
    // search moves on to the calls below.
    for (int draw = 0; draw <= 1000; ++draw) {
      TMatch3Piece* p = mPieces[RandomInRange(0, static_cast<int>(mPieces.size()) - 1)];
      // Far from the requested cell the rules are stricter: the piece must also be at rest,
      // unchained and of the right colour.
      if (plain(p) && !p->mFalling && !p->mChained && p->mColor == colour) return p;
    }
  }
  if (TMatch3Piece* p = GetRandomPieceAlt(true, true, true, colour)) return p;
  return GetRandomPieceAlt(true, true, true, COLOR_NONE);
}

// Works in two passes: first the level's listed bots, then, if the manager spawns at the start,
// one bot for each factory. A bot that finds no carrier or no enabled type is logged and skipped,
// and the rest still follow.
void TMatch3Puzzle::InitBots() {
  if (!mHasBots || !mBotManager2) return;
  for (const sBot* b : mBots) {
    // In factory mode a listed bot becomes a factory here and gets no piece yet; global bots are
    // still placed directly.
    if (mBotFactoryMode && !b->global) {
      mBotManager2->InitFactory(b->name, b->type, Kivo::TPoint<int>(b->x, b->y), b->color, b->lives,
                                b->bflynum, b->noAttack, b->moves, b->teleport, b->randomPosition,
                                b->noSwap, b->global, b->harmless);
      continue;
    }
    const bool onBoard = OnBoard(*this, b->x, b->y);
    // A colour of -1 means taking over the colour under the cell. Flowers and off-board cells stay
    // at COLOR_NONE and get theirs from the carrier further down.
    eColor colour = COLOR_NONE;
    if (b->color != -1)
      colour = GetColor2ByInt(b->color);
    else if (b->type != "flower" && onBoard)
      colour = mColorMap[CellIndex(b->x, b->y)];
    TMatch3Piece* piece = nullptr;
    const bool rock = onBoard && mRockMap[CellIndex(b->x, b->y)];
    // One coordinate of -1 is enough to ask for a random place. A rock on the cell does the same,
    // as the bot cannot start under it.
    if (b->x == -1 || b->y == -1 || rock) {
      piece = GetRandomPieceAlt(true, true, true, colour);
      if (rock) LayRockAgain(Kivo::TPoint<int>(b->x, b->y));
    } else {
      piece = GetPieceForBot(b->x, b->y, colour);
    }
    const int index = RandomBotColourIndex();
    if (!piece || index < 0) {
      MPTK::logMessage("ERROR ADD BOT");
      continue;
    }
    // Settled after the search, since the carrier's own colour is the first choice; a random one
    // is drawn only if the carrier has none.
    if (colour == COLOR_NONE) colour = piece->mColor != COLOR_NONE ? piece->mColor : GetRandomColor2();
    mBotManager2->AddBot(b->name, b->type, index, b->lives, b->bflynum, b->noAttack, piece, colour,
                         b->teleport, b->noSwap, b->butterflyCell, b->global, b->harmless);
    SetColorMap(piece->GetPoint(), colour);
  }
  MPTK::logMessage("MATCH3 BOTMAN START");
  if (!mBotManager2->mSpawnAtStart) return;
  for (const sBotFactory& f : mBotManager2->GetAllFactories()) {
    int index = f.colourIndex;
    eColor colour = COLOR_NONE;
    if (index >= 0)
      colour = GetPieceColor2(std::to_wstring(index));
    else if (!f.randomPosition && OnBoard(*this, f.cell.x, f.cell.y))
      colour = mColorMap[CellIndex(f.cell.x, f.cell.y)];
    // A random position draws a new type and colour even when the factory names one.
    if (colour == COLOR_NONE || f.randomPosition) {
      index = RandomBotColourIndex();
      if (index < 0) {
        MPTK::logMessage("ERROR ADD BOT");
        continue;
      }
      colour = GetColor2ByInt(index);
    }
    // A flower is looked for around its factory's cell even when the factory asks for a random
    // position.
    TMatch3Piece* piece = f.randomPosition && f.type != "flower"
                              ? GetRandomPieceAlt(true, true, true, colour)
                              : GetPieceForBot(f.cell.x, f.cell.y, colour);
    if (!piece) piece = GetRandomPieceWithoutBot();
    if (!piece) {
      MPTK::logMessage("ERROR ADD BOT");
      continue;
    }
    mBotManager2->AddBot(f.name, f.type, index, f.lives, f.butterflyCount, f.noAttack, piece, colour,
                         f.teleport, f.noSwap, Kivo::TPoint<int>(-1, -1), f.neverSpawns, false);
    SetColorMap(piece->GetPoint(), colour);
    // Raised only after a bot was really placed, so a pass in which every factory failed leaves it
    // as it was.
    mFactoryBotsSpawned = true;
  }
}

void TMatch3Puzzle::CheckForGlobalBots() {
  CheckForGlobalBots(Kivo::DataManager::getInstance()->getPuzzleData());
}

// Clears the flag first, so each early return leaves the level without a map bot. Null data is
// allowed: the count then comes from the bot itself.
void TMatch3Puzzle::CheckForGlobalBots(PuzzleData* data) {
  mMapBotOnLevel = false;
  MapBots::Record record;
  if (!Map().GetBotInSceneByLevel(mLevel, &record)) return;
  // That bot was beaten on the map already.
  if (Map().LastRemovedBotLevel() == mLevel) return;
  Kivo::sCastle* castle = Map().GetCastle(mLoseWindowArg);
  if (!castle) return;
  const std::vector<Bot*>& list = record.good ? castle->goodBots : castle->badBots;
  // The castle's lists may hold null entries, so the pointer is tested before the id is compared.
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const Bot* b) { return b && b->id == record.botId; });
  if (found == list.end()) return;
  const Bot& bot = **found;
  mMapBotOnLevel = true;
  mMapBotIsGood = record.good;
  int levelCount = 0;
  if (data) {
    auto level = data->levels.find(mLevel);
    if (level != data->levels.end() && level->second)
      levelCount = record.good ? level->second->botGoodCount : level->second->botBadCount;
  }
  // The level's own count wins, then the bot's, then 1: a level count of 0 with a bot count of 3
  // gives 3, and two zeros give 1.
  mMapBotCount = levelCount > 0 ? levelCount : bot.num > 0 ? bot.num : 1;
  for (int i = 0; i < mMapBotCount; ++i) {
    char name[160];
    // The running number keeps copies apart: type "flower" with id 7 and two copies gives
    // "flower70" and "flower71".
    std::snprintf(name, sizeof name, "%s%d%d", bot.type.c_str(), bot.id, i);
    AddBot(name, -1, -1, bot.type, bot.lives, bot.speed, bot.timer, bot.bflyNum, bot.fastStart,
           bot.noAttack, bot.color, true, bot.moves, bot.teleport, bot.randomPlace, bot.noSwap,
           Kivo::TPoint<int>(bot.butX, bot.butY), true, bot.harmless);
  }
}

// Brings back the flower killed last, found by name among the level's bots. The walk does not stop
// at the first match, so every entry with that name returns.
void TMatch3Puzzle::BotResurrect() {
  if (!mBotManager2) return;
  for (const sBot* b : mBots) {
    if (b->name != mBotManager2->mLastKilledFlower) continue;
    const int index = b->color != -1 ? b->color : RandomBotColourIndex();
    const eColor colour = b->color == -1 ? GetColor2ByInt(index)
                                         : GetPieceColor2(std::to_wstring(index));
    const Kivo::TPoint<int> last = mBotManager2->mLastKilledFlowerCell;
    TMatch3Piece* piece = nullptr;
    // The place of death is tried first; a negative coordinate means there is none to use. The two
    // fallbacks below accept a random piece of the colour, then one of any colour.
    if (last.x >= 0 && last.y >= 0) piece = GetPieceForBot(last.x, last.y, colour);
    if (!piece) piece = GetRandomPieceAlt(true, true, true, GetColor2ByInt(index));
    if (!piece) piece = GetRandomPieceAlt(true, true, true, COLOR_NONE);
    if (!piece || index < 0) {
      MPTK::logMessage("ERROR ADD BOT");
      continue;
    }
    mBotManager2->AddBot(b->name, b->type, index, b->lives, b->bflynum, b->noAttack, piece, colour,
                         b->teleport, b->noSwap, Kivo::TPoint<int>(-1, -1), false, false);
    SetColorMap(piece->GetPoint(), colour);
  }
}

// Adds the level's bots again without removing those on the board, so repeated calls pile them up.
void TMatch3Puzzle::RestartBotIsCheats() {
  if (!mBotManager2) return;
  for (const sBot* b : mBots) {
    const eColor colour = b->color == -1 ? GetRandomColor2() : GetColor2ByInt(b->color);
    TMatch3Piece* piece = nullptr;
    if (b->x < 0 || b->y < 0) {
      piece = GetRandomPieceAlt(true, true, true, colour);
      if (!piece) piece = GetRandomPieceAlt(true, true, true, COLOR_NONE);
    } else {
      piece = GetPieceForBot(b->x, b->y, colour);
    }
    const int index = RandomBotColourIndex();
    if (!piece || index < 0) {
      MPTK::logMessage("ERROR ADD BOT");
      continue;
    }
    // The random suffix sets the new bot apart from its namesake already in play: "flower1" with a
    // draw of 482 becomes "flower1482".
    const std::string name = b->name + std::to_string(RandomInRange(0, 99999));
    mBotManager2->AddBot(name, b->type, index, b->lives, b->bflynum, b->noAttack, piece, colour,
                         b->teleport, b->noSwap, b->butterflyCell, false, false);
    SetColorMap(piece->GetPoint(), colour);
  }
}

void TMatch3Puzzle::SwapBot(TMatch3Piece* botPiece, TMatch3Piece* target, bool destroy) {
  if (!botPiece || !target) return;
  // Both cells are read before anything moves, because each piece is sent to the cell the other
  // one starts from.
  const Kivo::TPoint<int> a = botPiece->GetPoint();
  const Kivo::TPoint<int> b = target->GetPoint();
  mInputReady = false;
  // Both pieces report their arrival; the recheck waits for every one.
  mBotSwapCount += 2;
  botPiece->BotMove(b);
  // With destroy set, the target's colour is entered for the bot's old cell before the target is
  // told to go there.
  if (destroy) SetColorMap(a, target->mColor);
  target->BotSwap(a, destroy);
}

// Marks the first matching bot on the cell and stops. Bots of kind 4 are passed over, so they are
// not made to give way.
void TMatch3Puzzle::SetBlockingBotToSwap(Kivo::TPoint<int> cell) {
  if (!mBotManager2) return;
  for (TBot* bot : mBotManager2->mBots) {
    if (bot->mPiece && bot->mPiece->GetPoint() == cell && bot->mKind != 4) {
      bot->mSwapBlocked = true;
      return;
    }
  }
}

// A bot of kind 4 or 6 counts as stuck when the first neighbour search finds nothing. The second
// search changes only the last argument; if it yields a piece with a bot, that bot is marked to
// swap and so clears the way.
void TMatch3Puzzle::CheckForStuckImportantBots() {
  if (!mBotManager2) return;
  // A copy: setting a flag never changes the list, but keep the walk plain.
  const std::vector<TBot*> bots = mBotManager2->mBots;
  for (TBot* bot : bots) {
    if ((bot->mKind != 4 && bot->mKind != 6) || !bot->mPiece) continue;
    const Kivo::TPoint<int> cell = bot->mPiece->GetPoint();
    if (GetRandomNearPiece(cell, {}, true, false, false, false)) continue;
    TMatch3Piece* next = GetRandomNearPiece(cell, {}, true, false, false, true);
    if (next && next->mHasBot) SetBlockingBotToSwap(next->GetPoint());
  }
}

void TMatch3Puzzle::BotsLose() {
  if (mHasBots && mBotManager2) mBotManager2->Lose();
}

bool TMatch3Puzzle::IsBotBflyCreaterOnPuzzle() const {
  return std::any_of(mPieces.begin(), mPieces.end(), [](const TMatch3Piece* p) {
    return p && !p->mDestroyed && p->mHasBot && p->mBotKind == "flower";
  });
}

void TMatch3Puzzle::AutoBotMove() {
#ifdef HALVEX_DEVELOPER_TOOLS
  if (!mAutoPlay || !mInputReady) return;
  // Waits until no living piece is in motion or fading, so the clicks land on pieces at rest.
  for (const TMatch3Piece* p : mPieces) {
    if (p && !p->mDestroyed &&
        (p->mFalling || p->mSwapping || p->mDying || p->mAppearing || p->mDisappearing ||
         p->mBotMoving || p->mBotSwapping))
      return;
  }
  if (!LookForPossiblesFast(false, false, true) || mHintPieces.size() < 2) return;
  // Copied because the first click may change the hint list before the second piece is read.
  std::vector<TMatch3Piece*> pair(mHintPieces.begin(), mHintPieces.end());
  for (int i = 0; i < 2; ++i) {
    const TMatch3Piece* p = pair[i];
    // The sprite's translation is relative to the board, so the origin is added: a sprite at 120
    // on a board starting at 40 is clicked at 160. A piece without a sprite counts as 0.
    const float x = (p->mSprite ? p->mSprite->spec.transform.m20 : 0) + mOriginX;
    const float y = (p->mSprite ? p->mSprite->spec.transform.m21 : 0) + mOriginY;
    MouseDown(static_cast<int>(x), static_cast<int>(y), 1);
  }
#endif
}

// Gives each active bot at most one step per pass. An action other than "boost", "chain" or
// "freeze" finds no target, so that bot stays where it is.
void TMatch3Puzzle::MoveBots(bool firstPass) {
  if (bPreWin || mWon || mLost || mShuffling || !mBotManager) return;
  // Cells claimed during this pass. They are handed to the later searches so that two bots do not
  // head for the same piece.
  std::list<Kivo::TPoint<int>> taken;
  bool moved = false;
  for (TMatch3Bot* bot : mBotManager->mBots) {
    if (!bot->mActive) continue;
    TMatch3Piece* target = nullptr;
    if (bot->mAction == "boost") {
      target = GetRandomSpecialPiece(taken);
      if (!target) {
        // A boost bot without a special piece to go to stays put, and its own cell is withheld
        // from the bots after it.
        taken.push_back(bot->mCell);
        continue;
      }
    } else if (bot->mAction == "chain" || bot->mAction == "freeze") {
      target = GetRandomNearPiece(bot->mCell, taken, true, false, false, false);
      // A freeze needs a cell to lay its rock on; without one the bot stays.
      if (target && bot->mAction == "freeze" && !GetField(target->GetPoint())) target = nullptr;
    }
    if (!target) continue;
    const Kivo::TPoint<int> cell = target->GetPoint();
    // The manager may refuse the move; the piece then stays unmarked and its cell remains open to
    // the next bot.
    if (!mBotManager->Move(bot->mName, cell.x, cell.y, firstPass)) continue;
    bot->mTarget = cell;
    target->mBotTouched = true;
    taken.push_back(cell);
    moved = true;
  }
  if (moved) {
    match3::PlaySound("match3.bot_move");
    mInputReady = false;
  }
  // Set even when no bot could move, so the turn counts as taken; the early return at the top
  // leaves it alone.
  mBotsMoved = true;
}

// Reports a kill made with a hammer, star or magic ball, and does nothing in developer mode or
// without one of these.
void TMatch3Puzzle::ReportMapBotKill() {
  match3::LevelEndServices& s = match3::GetLevelEndServices();
  if (s.DeveloperMode() || !(mByHammer || mByStar || mByMagicBall)) return;
  std::string key;
  if (mByHammer) key += "Hammer_PU_for_bot";
  if (mByStar) key += "Star_PU_for_bot";
  if (mByMagicBall) key += "Magic_Ball_PU_for_bot";
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(mLevel);
  char building[32];
  std::snprintf(building, sizeof building, "Building_%d", s.GetCastleIdByLevel(mLevel));
  match3::LevelEndServices::CastleBot bot;
  // When the level has no scene bot on record, the kill is reported under the good bots.
  const bool bad = s.GetBotInSceneByLevel(mLevel, &bot) && !bot.good;
  const std::string kind = bad ? "PowerUps_for_badBots" : "PowerUps_for_goodBots";
  // Each kill goes out twice, once under the power-up's key and once under the common one, and
  // both times to both event services.
  for (const std::string& k : {key, std::string("All_PU_for_bot")}) {
    s.SendEvent(chapter + "." + building + "." + kind, {k}, {inst.GenerateSWRVELevelValue(mLevel)});
    s.SendEvent2(k, chapter, building, kind, "", inst.GenerateUpsightLevelValue(mLevel));
  }
}

void match3::BoardDrawParts::BoardBots(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mBotManager) board.mBotManager->Draw(g);
}

// The two managers are independent, so a board may have either one without the other; a missing
// manager draws nothing.
void match3::BoardDrawParts::PieceBots(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mBotManager2) board.mBotManager2->Draw(g);
}
