// The bots' own turn after a move. Piece bots, in their manager's order,
// step, eat, freeze or release butterflies by kind; each claims the cells it
// takes so no two bots take one cell in a turn. Special bots may queue next
// to a special. Factories bring their bots back. The side bots' attacks land
// once their animations are over. Every random choice comes from the board's
// own generator, so a seeded board plays the same turn every run.
#include <algorithm>
#include <cstdio>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "halvex/core/MPTK.h"

namespace {

using Cell = Kivo::TPoint<int>;
using Claimed = std::list<Cell>;

const wchar_t kBotParticle[] = L"images/commons/particles/create_special.pyro";
const Cell kNoStep(-1, -1);

enum BotKind { kHarmless = 1, kDrops, kButterfly, kFreeze, kSpecial, kFlower };

// A special bot's three options ride the bot's own level flags: "noattack"
// makes it swap along its path instead of eating, "teleport" makes it wait
// in the queue and jump onto the special, and a good bot sounds like a
// drop bot.
bool SwapWalks(const TBot* bot) { return bot->mNoAttack; }
bool Queues(const TBot* bot) { return bot->mTeleport; }
bool DropSounds(const TBot* bot) { return bot->mGood; }

const char* MoveSound(const TBot* bot) {
  switch (bot->mKind) {
    case kHarmless: return "match3.bot_harmless_move";
    case kDrops: return "match3.bot_drop_move";
    case kButterfly: return "match3.bot_butterfly_move";
    case kFreeze: return "match3.bot_freeze_move";
    case kSpecial: return DropSounds(bot) ? "match3.bot_drop_move" : "match3.bot_special_move";
    default: return nullptr;
  }
}

const char* SpecialEatSound(const TBot* bot) {
  return DropSounds(bot) ? "match3.bot_drop_eat" : "match3.bot_special_eat";
}

bool IsClaimed(const Claimed& claimed, Cell cell) {
  return std::find(claimed.begin(), claimed.end(), cell) != claimed.end();
}

bool InBoard(const TMatch3Puzzle& b, Cell c) {
  return c.x >= 0 && c.y >= 0 && c.x < b.mWidth && c.y < b.mHeight && c.x < kBoardSide &&
         c.y < kBoardSide;
}

// One piece-bot turn: the claimed cells and the moves every kind shares.
class BotTurn {
 public:
  explicit BotTurn(TMatch3Puzzle& board) : b(board) {}

  void Anim(TBot* bot, const char* name) {
    if (b.mBotAnimObserver) b.mBotAnimObserver(bot, name);
    bot->PlayAnim(name, false);
  }

  // The bot takes the piece's cell: the step is set, the cell claimed, the
  // board waits for the bots.
  void Take(TBot* bot, TMatch3Piece* piece, bool eat) {
    const Cell to = piece->GetPoint();
    bot->mTarget = to;
    claimed.push_back(to);
    b.mBotsBusy = true;
    b.SwapBot(bot->mPiece, piece, eat);
  }

  void Step(TBot* bot, TMatch3Piece* piece, bool eat) {
    if (const char* sound = MoveSound(bot)) match3::PlaySound(sound);
    Anim(bot, "move");
    Take(bot, piece, eat);
  }

  // A step onto a random neighbour; false when none would do.
  bool RandomStep(TBot* bot, bool noCollectibles) {
    TMatch3Piece* next =
        b.GetRandomNearPiece(bot->mPiece->GetPoint(), claimed, true, noCollectibles, false, false);
    if (!next) return false;
    Step(bot, next, false);
    return true;
  }

  // After MoveTo said the target is not a free neighbour: along the path,
  // or a random step when there is none. A path cell without a piece keeps
  // the bot where it is.
  void FollowPath(TBot* bot, bool eatOnTheWay) {
    const Cell from = bot->mPiece->GetPoint();
    if (bot->mTarget == kNoStep) {
      RandomStep(bot, false);
      return;
    }
    // A path cell another bot has taken this turn is not free either.
    TMatch3Piece* next = IsClaimed(claimed, bot->mTarget) ? nullptr : b.GetPiece(bot->mTarget);
    if (next && !next->mDestroyed && next->mSettled && !next->mChained && !next->mHasBot) {
      Step(bot, next, eatOnTheWay);
    } else {
      claimed.push_back(from);
    }
  }

  // MoveTo; a target next to the bot that is claimed leaves no step.
  bool MoveTo(TBot* bot, Cell target) {
    bot->mTarget = kNoStep;
    return b.mBotManager2->MoveTo(bot, target, std::vector<Cell>(claimed.begin(), claimed.end()));
  }

  void Drops(TBot* bot) {
    const Cell c = bot->mPiece->GetPoint();
    const Cell target = b.GetNearestDrop(c);
    if (target == c) {
      RandomStep(bot, false);
      return;
    }
    if (!MoveTo(bot, target)) {
      FollowPath(bot, false);
      return;
    }
    TMatch3Piece* drop = b.GetPiece(target);
    if (!drop || drop->mDestroyed) {
      claimed.push_back(c);
      return;
    }
    match3::PlaySound("match3.bot_drop_eat");
    Anim(bot, "attack");
    TMatch3DropPanel* panel = b.mInterface ? b.mInterface->GetDropPanel() : nullptr;
    if (panel) panel->AddActive(drop->mDropKind, -1);
    drop->mDropKind = 0;
    drop->mIsDrop = false;
    Take(bot, drop, true);
  }

  void Butterfly(TBot* bot) {
    const Cell c = bot->mPiece->GetPoint();
    const Cell target = b.GetNearestButterfly(c);
    if (target == c) {
      RandomStep(bot, true);
      return;
    }
    if (!MoveTo(bot, target)) {
      FollowPath(bot, false);
      return;
    }
    TMatch3Piece* skull = b.GetPiece(target);
    if (!skull || !skull->mHasSkull) {
      claimed.push_back(c);
      return;
    }
    skull->DestroySkull(false);
    match3::PlaySound("match3.bot_butterfly_eat");
    Anim(bot, "attack");
    Take(bot, skull, false);
    bot->Eat();
  }

  void Freeze(TBot* bot) {
    const Cell c = bot->mPiece->GetPoint();
    TMatch3Piece* next = b.GetRandomNearPiece(c, claimed, true, false, true, false);
    if (!next) next = b.GetRandomNearPiece(c, claimed, true, true, false, true);
    if (!next) return;
    bot->Freeze(true);
    Step(bot, next, false);
    claimed.push_back(c);
  }

  void Special(TBot* bot) {
    const Cell c = bot->mPiece->GetPoint();
    if (Queues(bot)) {
      TMatch3Piece* special = b.GetNearestSpecialPiece(c);
      if (!special || IsClaimed(claimed, special->GetPoint())) {
        RandomStep(bot, false);
        return;
      }
      claimed.push_back(special->GetPoint());
      reserved.emplace_back(bot, special->GetPoint());
      b.mSpecialQueue.push_back(bot);
      return;
    }
    const Cell target = b.GetNearestSpecial(c, claimed, false);
    if (target == c) {
      RandomStep(bot, false);
      return;
    }
    if (!MoveTo(bot, target)) {
      FollowPath(bot, !SwapWalks(bot));
      return;
    }
    TMatch3Piece* special = b.GetPiece(target);
    if (!special || special->mDestroyed) {
      claimed.push_back(c);
      return;
    }
    match3::PlaySound(SpecialEatSound(bot));
    Anim(bot, "attack");
    Take(bot, special, true);
  }

  void Release(TBot* bot, Cell from) {
    Anim(bot, "attack");
    b.BotAddButterfly(from, bot->mButterflyCount, true, kNoStep);
    if (!b.mButterfliesReleased) match3::PlaySound("match3.bot_flower_move");
  }

  void Flower(TBot* bot) {
    const Cell c = bot->mPiece->GetPoint();
    TMatch3Piece* next = b.GetRandomNearPiece(c, claimed, true, true, false, false);
    if (!next) next = b.GetRandomNearPiece(c, claimed, true, true, false, true);
    if (!next) return;
    Release(bot, next->GetPoint());
    Take(bot, next, false);
    claimed.push_back(c);
  }

  void Act(TBot* bot) {
    switch (bot->mKind) {
      case kHarmless: RandomStep(bot, false); break;
      case kDrops: Drops(bot); break;
      case kButterfly: Butterfly(bot); break;
      case kFreeze: Freeze(bot); break;
      case kSpecial: Special(bot); break;
      case kFlower: Flower(bot); break;
      default: break;
    }
  }

  // A queued bot jumps onto a special and eats it.
  void EatQueued(TBot* bot, TMatch3Piece* special) {
    if (const char* sound = MoveSound(bot)) match3::PlaySound(sound);
    Anim(bot, "move");
    bot->mTarget = special->GetPoint();
    b.SwapBot(bot->mPiece, special, true);
    b.mBotsBusy = true;
    match3::PlaySound(SpecialEatSound(bot));
  }

  // Everything claimed but the queued bot's own claim on its special.
  Claimed ClaimedByOthers(const TBot* bot) const {
    Claimed others = claimed;
    for (const auto& r : reserved) {
      if (r.first != bot) continue;
      auto own = std::find(others.begin(), others.end(), r.second);
      if (own != others.end()) others.erase(own);
    }
    return others;
  }

  TMatch3Puzzle& b;
  Claimed claimed;
  std::vector<std::pair<const TBot*, Cell>> reserved;
};

// The piece goes at once and its cell turns to rock, closed to pieces.
void FreezeIntoRock(TMatch3Puzzle& b, TMatch3Piece* piece, TMatch3Field* field) {
  const Cell at = piece->GetPoint();
  char name[48];
  std::snprintf(name, sizeof name, "bot_freeze%d%d", at.x, at.y);
  b.CreateParticle(at, name, kBotParticle, 1.0f);
  field->InitRock("rock", b.mRotation, b.mIceAtlas);
  b.InstantDestroyPiece(piece, false);
  b.mColorMap[CellIndex(at.x, at.y)] = COLOR_NONE;
  b.mBlockedMap[CellIndex(at.x, at.y)] = true;
  b.ConstructEmptyFields();
}

bool Alive(const TBotManager2& manager, const TBot* bot) {
  return std::find(manager.mBots.begin(), manager.mBots.end(), bot) != manager.mBots.end();
}

}  // namespace

void TMatch3Puzzle::MoveBots2(bool) {
  if (!mHasBots || !mBotManager2 || mWon || mWinAnim || bPreWin || mWinReached) return;
  const int moves = mMoves + mBoosterMoves;
  if (moves == mBotTurnMoves) return;
  mBotTurnMoves = moves;

  TBotManager2& manager = *mBotManager2;
  // A queued bot may have been destroyed since it queued.
  mSpecialQueue.erase(std::remove_if(mSpecialQueue.begin(), mSpecialQueue.end(),
                                     [&](const TBot* q) { return !Alive(manager, q); }),
                      mSpecialQueue.end());
  BotTurn turn(*this);
  if (!mSpecialQueue.empty() && !manager.mBots.empty()) {
    TBot* first = mSpecialQueue.front();
    if (first->mPiece) {
      TMatch3Piece* special = GetNearestSpecialPiece(first->mPiece->GetPoint());
      if (special && special->GetPoint() != first->mPiece->GetPoint())
        turn.EatQueued(first, special);
    }
    mSpecialQueue.clear();
    return;
  }

  CheckForStuckImportantBots();
  const std::vector<TBot*> bots = manager.mBots;
  // Steps are this turn's: one left from an earlier turn would still close
  // its cell to the path search and pass for a rival's.
  for (TBot* bot : bots) bot->mTarget = kNoStep;
  for (TBot* bot : bots) {
    if (bot->mStunned) {
      bot->ResetStun();
      continue;
    }
    if (!bot->mPiece) continue;
    if (bot->mSwapBlocked) {
      if (bot->mKind == kFlower) turn.Release(bot, bot->mPiece->GetPoint());
      bot->mSwapBlocked = false;
      continue;
    }
    turn.Act(bot);
  }

  if (!mSpecialQueue.empty() && !manager.mBots.empty()) {
    std::vector<TBot*> waiting;
    for (TBot* q : mSpecialQueue) {
      if (!q->mPiece) {
        waiting.push_back(q);
        continue;
      }
      const Cell at = q->mPiece->GetPoint();
      const Cell s = GetNearestSpecial(at, turn.ClaimedByOthers(q), true);
      const bool rival = std::any_of(manager.mBots.begin(), manager.mBots.end(),
                                     [&](const TBot* o) { return o != q && o->mTarget == s; });
      TMatch3Piece* special = s == at ? nullptr : GetPiece(s);
      if (rival || !special || special->mDestroyed) {
        waiting.push_back(q);
        continue;
      }
      turn.EatQueued(q, special);
    }
    mSpecialQueue = waiting;
  }

  if (mBotFactoryMode && !bPreWin && !mWon && (mMode == 0 || mMoves > 0)) {
    const std::vector<sBotFactory> due = manager.CheckFactory();
    MPTK::logMessage("list.sieze() == %d", static_cast<int>(due.size()));
    if (!due.empty()) MPTK::logMessage("%d", 1);
    bool added = false;
    for (const sBotFactory& f : due) {
      int index = f.colourIndex;
      eColor colour = COLOR_NONE;
      if (index < 0) {
        index = FactoryColourIndex();
        colour = GetColor2ByInt(index);
        if (colour == COLOR_NONE && !mPieceTypes.empty()) colour = mPieceTypes.front().color;
      } else {
        colour = GetPieceColor2(std::to_wstring(index));
      }
      TMatch3Piece* piece = nullptr;
      if (f.randomPosition) {
        piece = GetRandomPieceAlt(true, true, true, colour);
      } else {
        std::vector<TMatch3Piece*> taken;
        for (const Cell& c : turn.claimed) {
          if (TMatch3Piece* p = GetPiece(c)) taken.push_back(p);
        }
        piece = GetPieceForBot(f.cell.x, f.cell.y, colour, taken);
      }
      if (!piece) piece = GetRandomPieceAlt(true, true, true, COLOR_NONE);
      if (!piece) piece = GetRandomPieceWithoutBot();
      if (!piece) {
        MPTK::logMessage("ERROR ADD BOT");
        continue;
      }
      if (!manager.AddBot(f.name, f.type, index, f.lives, f.butterflyCount, f.noAttack, piece,
                          colour, f.teleport, f.noSwap, kNoStep, false, f.harmless))
        continue;
      SetColorMap(piece->GetPoint(), colour);
      mFactoryBotsSpawned = true;
      added = true;
    }
    // New bot pieces may stand in a line.
    if (added) FinalCheckFast();
  }
  mBotsStepped = true;
}

int TMatch3Puzzle::FactoryColourIndex() {
  int enabled[6];
  int n = 0;
  for (int i = 0; i < 6; ++i) {
    if (mTypeEnabled[i]) enabled[n++] = i;
  }
  if (n == 0) {
    // Redrawing until a colour is enabled would never end.
    MPTK::logMessage("MATCH3 bot factory: no colour enabled, the level's first piece type is used");
    return mPieceTypes.empty() ? 0 : mPieceTypes.front().index;
  }
  return enabled[mRandom.Next() % n];
}

void TMatch3Puzzle::ApplyBotActions() {
  bool changed = false;
  if (mBotManager) {
    for (TMatch3Bot* bot : mBotManager->mBots) {
      if (!bot->mActive || !bot->mActionPending) continue;
      bot->mActionPending = false;
      if (bot->mNoAttack) continue;
      const Cell target = bot->mTarget;
      if (bot->mAction == "boost") {
        if (SwitchSpecialPieceToStandart(std::string(), bot->mAction)) {
          ConstructEmptyFields();
          changed = true;
        }
        match3::PlaySound("match3.bot_attack");
        continue;
      }
      if (!InBoard(*this, target)) continue;
      TMatch3Piece* piece = GetPiece(target);
      if (!piece || piece->mDestroyed) continue;
      const int at = CellIndex(target.x, target.y);
      if (bot->mAction == "chain") {
        piece->CreateParticle(kBotParticle);
        piece->InitChain(1);
        mBlockedMap[at] = true;
        ConstructEmptyFields();
        match3::PlaySound("match3.bot_chain");
        changed = true;
      } else if (bot->mAction == "freeze") {
        TMatch3Field* field = GetField(target);
        if (!field) continue;
        FreezeIntoRock(*this, piece, field);
        match3::PlaySound("match3.bot_freeze");
        changed = true;
      }
    }
  }
  for (TMatch3Piece* p : mPieces) {
    if (p) p->mBotTouched = false;
  }
  mInputReady = true;
  if (changed) FinalCheck();
}

void TMatch3Puzzle::BotFreezeNeighbour(TMatch3Piece* piece) {
  if (!piece || !mBotManager2) return;
  TBot* bot = mBotManager2->GetBot(piece->mBotName);
  if (!bot || (piece->mMarked && bot->mLives <= 1)) return;
  const Cell cell = piece->GetPoint();
  TMatch3Piece* t = GetRandomNearPiece(cell, {cell}, false, true, false, false);
  if (!t || t->mIsDiamond) return;
  const Cell at = t->GetPoint();
  TMatch3Field* field = GetField(at);
  if (!field || !InBoard(*this, at)) return;
  FreezeIntoRock(*this, t, field);
  if (mGemsAtlas) mGemsAtlas->ResortSprites();
  if (mFieldsAtlas) mFieldsAtlas->ResortSprites();
  match3::PlaySound("match3.bot_freeze");
}
