// The level record's intake: the puzzle data and the record of the level
// being played become the board's cell size and origin, piece types, mode and
// moves, goals with their panels and start icons, and tutorial colours.
#include <algorithm>
#include <cstdio>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/foundation/ambient/TAmbient.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/Match3Timer.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"

namespace {

// Turns each byte into one wide character. That suits plain ASCII names and numbers; multibyte
// text is not decoded.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The buffer holds 95 characters and the end mark; longer results are cut, not overrun. The format
// must take exactly one int.
std::string Format(const char* format, int value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// An empty word and an unknown one both give SPECIAL_NONE, so the flag is what tells a plain piece
// from a misspelt one.
eSpecial SpecialOf(const std::string& word, bool* known) {
  *known = true;
  if (word.empty()) return SPECIAL_NONE;
  if (word == "4v") return SPECIAL_VLINE;
  if (word == "4h") return SPECIAL_HLINE;
  if (word == "bomb") return SPECIAL_BOMB;
  if (word == "cross_bomb") return SPECIAL_CROSS_BOMB;
  if (word == "fat_bomb") return SPECIAL_FAT_BOMB;
  *known = false;
  return SPECIAL_NONE;
}

// The same number of moves is added whether the booster is valid by time or by count.
constexpr int kAddMovesBooster = 3;
// The effect type the hammer's blow plays.
constexpr int kHammerFx = 12;

}  // namespace

// The moves counter's text sprites come from the foundation, which renders
// cached text through the shell; naming the shell's side here (with external
// linkage, so no compiler drops it) keeps it in every link that holds the
// board, whatever order the libraries come in.
decltype(&GetTextTexture) volatile gBoardTextTextureAnchor = &GetTextTexture;

void TMatch3Puzzle::LoadXML() { LoadXML(Kivo::DataManager::getInstance()->getPuzzleData()); }

// The steps build on each other: piece types come before the colours looked up in them, goals
// before their panels and the bots' icons, and the cell size before bots and origin. Null data
// returns before any of the board is changed.
void TMatch3Puzzle::LoadXML(PuzzleData* data) {
  if (!data) {
    MPTK::logMessage("MATCH3 LEVEL %d: NO PUZZLE DATA", mLevel);
    return;
  }
  // 1. Cell size and shifts: the layout's, except on a high-resolution tablet.
  int cellW = data->cellW, cellH = data->cellH;
  int shiftX = data->shiftX, shiftY = data->shiftY;
  int altShiftX = data->altShiftX, altShiftY = data->altShiftY;
  const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  // Phones take the layout's numbers too, even high-resolution ones; only a high-resolution tablet
  // keeps those of the puzzle data.
  if (!(inst.mIsRetina && !inst.mIsPhone)) {
    cellW = Kivo::Settings::Number(mLayout, "cell_w");
    cellH = Kivo::Settings::Number(mLayout, "cell_h");
    shiftX = Kivo::Settings::Number(mLayout, "shift_x");
    shiftY = Kivo::Settings::Number(mLayout, "shift_y");
    altShiftX = Kivo::Settings::Number(mLayout, "alt_shift_x");
    altShiftY = Kivo::Settings::Number(mLayout, "alt_shift_y");
  }
  mCellW = cellW;
  mCellH = cellH;

  // 2. Piece types.
  int index = 0;
  for (const Piece& p : data->pieces) {
    // Unnamed entries are skipped before the index is taken, so the indices have no gaps: with the
    // second of three entries unnamed, the others get 0 and 1. The index is also the type's slot
    // in mTypeEnabled.
    if (p.name.empty()) continue;
    sRes r;
    r.name = Wide(p.name);
    r.kind = Wide(p.type);
    r.index = index++;
    r.color = ConvertColor(p.color);
    bool known = true;
    r.special = SpecialOf(p.special, &known);
    // An unknown word is only logged; the type is kept as a plain piece.
    if (!known) MPTK::logMessage("SPECIAL NOT FOUND!");
    mPieceTypes.push_back(r);
  }
  // 3.
  mStartTasks.clear();

  // 4. A number without a record leaves the board empty rather than reading one.
  Level* level = nullptr;
  // Looks the level up with find, because indexing the map would insert a null record for a
  // missing number. A board without a record still has its cell size and piece types by now.
  auto found = data->levels.find(mLevel);
  if (found != data->levels.end()) level = found->second;
  if (!level) {
    MPTK::logMessage("MATCH3 ERROR: LEVEL %d HAS NO RECORD", mLevel);
    return;
  }

  // 5. Mode: anything but "moves" plays against the timer.
  mTypeCount = kMaxPieceTypes;
  mMode = level->type == "moves" ? 1 : 0;

  // 6. The level's ambient sound, owned by the board.
  if (!level->ambient.empty()) {
    // A repeated load replaces the earlier ambient; on the first load the pointer is null and the
    // delete does nothing.
    delete mAmbient;
    mAmbient = new Kivo::TAmbientManager;
    mAmbient->LoadAmbientINI(level->ambient);
    mAmbient->InitAmbient(level->ambient);
    mAmbient->PlayAmbient(level->ambient);
  }

  // 7. Moves, with a map bot's extra moves.
  mMoves = level->moves;
  // The value is stored in any case but added only when the map bot stands on this level: 20 moves
  // and a value of 5 give 25 with it and 20 without.
  mBotAddMoves = mMapBotIsGood ? level->botGoodAddMoves : level->botBadAddMoves;
  if (mMapBotOnLevel) mMoves += mBotAddMoves;

  // 8. The level bonus leaves the profile whatever the mode.
  const int bonus = GamePlay::GetBonusForLevel(mLevel);
  GamePlay::RemoveBonusAtLevel(mLevel);
  if (bonus > 0) mLevelBonus = true;

  // 9.
  mStartMoves = mMushroomMoveMark = mMoves;
  // A positive value here makes SetDifficulty return at once; zero or less leaves the choice to
  // it.
  mDifficulty = level->diff;
  mBonusScore = level->bonusScore;

  // 10. Mode set-up.
  if (mMode == 0) {
    if (mInterface) mInterface->SetGameTimerMode(true);
    if (mMovesSprite) mMovesSprite->SetVisible(false);
    if (mRedCoverSprite) mRedCoverSprite->SetVisible(false);
    mTimerOwned = true;
    delete mTimer;
    mTimer = new TMatch3Timer;
    mTimer->SetTimer(level->timer);
    // Read back from the timer after it is set, so the board starts with the timer's own figure.
    mTimeLeft = mTimer->GetRemaining();
  } else {
    mTimerOwned = false;
    mMovesNumberText = std::to_wstring(mMoves);
    if (mMovesSprite) mMovesSprite->SetVisible(true);
    // Shows the plain moves only. Booster moves gather in mBoosterMoves and get their own text
    // from ShowBoosterMoves.
    if (mMovesText) mMovesText->SetString(Format("%d", mMoves));
    if (mLevelBonus) mBoosterMoves += bonus;
    const std::vector<int> castles = GamePlay::GetSavedCastles();
    // The data manager is fetched only when there are saved castles. The loop below uses it
    // without a test, which holds because an empty list never enters the loop.
    Kivo::DataManager* dm = castles.empty() ? nullptr : Kivo::DataManager::getInstance();
    const int stage = dm ? dm->getStageByLevel(mLevel) : 0;
    for (int castle : castles) {
      const Kivo::sCastle* c = dm->getCastleByID(castle);
      // A castle counts only when it belongs to the stage of this level.
      if (c && c->stage == stage) mBoosterMoves += dm->getCastlePrizesNum(castle, "moves");
    }
    if (GamePlay::IsBooster("add_moves")) {
      // Time is tried first, so a booster valid by time never uses up a counted one. Only this
      // path notes the booster in mUsedBoosters; the counted path calls UseBooster instead.
      if (GamePlay::ValidateBoosterTime("add_moves")) {
        mBoosterMoves += kAddMovesBooster;
        GamePlay::AddBoosterStat("add_moves", true);
        mUsedBoosters.push_back("add_moves");
      } else if (GamePlay::ValidateBoosterCount("add_moves")) {
        mBoosterMoves += kAddMovesBooster;
        GamePlay::UseBooster("add_moves");
      }
    }
    if (mBoosterMoves > 0) ShowBoosterMoves();
    // With 20 moves, a bonus of 2 and the booster's 3, the counter shows 20 and +5 and this total
    // is 25.
    mTotalStartMoves = mMoves + mBoosterMoves;
  }

  // 11. Goals.
  mGoalTotal = 0;
  for (const std::string& word : level->winConditions) {
    if (word == "back") {
      mGoals.push_back(Kivo::COND_BACK), mTargetTextKind = 6, mGoalTotal += 1;
    } else if (word == "resources") {
      mGoals.push_back(Kivo::COND_RESOURCES), mTargetTextKind = 9;
      mGoalTotal += static_cast<int>(level->resources.size());
    } else if (word == "score") {
      mGoals.push_back(Kivo::COND_SCORE), mTargetTextKind = 3;
    } else if (word == "bot") {
      mGoals.push_back(Kivo::COND_BOT), mTargetTextKind = 2;
      std::vector<std::string> types;
      for (const Bot* bot : level->bots) {
        // Each bot type counts once: three bots of two types add 2 to the total.
        if (bot && std::find(types.begin(), types.end(), bot->type) == types.end())
          types.push_back(bot->type);
      }
      mGoalTotal += static_cast<int>(types.size());
    } else if (word == "skull") {
      mGoals.push_back(Kivo::COND_SKULL), mTargetTextKind = 8, mGoalTotal += 1;
    } else if (word == "drops") {
      mGoals.push_back(Kivo::COND_DROPS), mTargetTextKind = 4;
      mGoalTotal += static_cast<int>(level->drops.size());
    } else if (word == "diamond") {
      mGoals.push_back(Kivo::COND_DIAMOND), mTargetTextKind = 5, mGoalTotal += 1;
      mHasDiamondGoal = true;
    } else if (word == "ice") {
      mGoals.push_back(Kivo::COND_ICE), mTargetTextKind = 7, mGoalTotal += 1;
    }
  }

  // 12.
  mRandomLevel = level->random;
  mChangeColors = level->changeColors;
  // SetDifficulty skips its loss-streak rule when this is 0. With 3 here and a streak of 4 on this
  // level it reaches 3 - 4 + 4 = 3, before ApplyDiff looks for a profile value.
  mHelperLosses = level->helper;

  // 13. Goal panels.
  for (Kivo::eCondition goal : mGoals) {
    switch (goal) {
      case Kivo::COND_RESOURCES:
        if (mInterface) mInterface->AddPanel(1, 10, false);
        for (const PuzzleResource* res : level->resources) {
          if (!res) continue;
          const std::string type = Format("%d", res->type);
          Kivo::SharedItemRef<Kivo::KivoImage> icon = GetTexture(Format("i%d", res->type));
          if (mInterface) mInterface->AddResource(Wide(type), res->num, icon, res->amount);
          const eColor colour = GetPieceColor2(Wide(type));
          // A type that maps to no colour gets no weight, but its panel entry and start icon are
          // still made.
          if (colour != COLOR_NONE) mColorWeights[colour] = res->amount;
          sTaskStart task;
          task.icon = icon;
          task.count = res->num;
          task.kind = Kivo::COND_RESOURCES;
          task.label = type;
          mStartTasks.push_back(task);
          mHasColorWeights = true;
        }
        break;
      case Kivo::COND_SCORE: mWinScore = level->winScore; break;
      case Kivo::COND_BOT:
        if (mInterface) mInterface->AddPanel(3, 0, false);
        break;
      case Kivo::COND_SKULL: {
        mSkullTarget = level->skullNum;
        mFactoryCount = level->butterflyFactory;
        // The manager is made only when the level has factories and none exists yet, so a repeated
        // goal or load keeps the first one. The flag set below makes ConstructEmptyFields clear
        // the colours of the factory cells.
        if (mFactoryCount > 0 && !mButterflyManager) {
          mHasFactories = true;
          mButterflyManager = new TMatch3ButterflyManager;
          mButterflyManager->Init(mSkullTarget, mFactoryCount);
          if (mBoardSprite) mBoardSprite->AddChild(mButterflyManager->mRoot);
        }
        sTaskStart task;
        task.icon = GetTexture(std::string("images/match3/skull_icon"));
        task.count = mSkullTarget;
        task.kind = Kivo::COND_SKULL;
        mStartTasks.push_back(task);
        break;
      }
      case Kivo::COND_DROPS:
        if (!level->drops.empty() && mInterface) mInterface->AddPanel(5, level->dropsMaxNum, false);
        for (const Drop* drop : level->drops) {
          // Types of 0 or less are left out, in line with the fill, where a drop kind of 0 means
          // that the cell has no drop.
          if (!drop || drop->type <= 0) continue;
          const std::string icon = Format("images/match3/drops%d_icon", drop->type);
          if (mInterface) {
            mInterface->AddDropItem(drop->type, drop->num, GetTexture(icon), drop->startNum, drop->moves,
                                    drop->wait, drop->startMoves, drop->maxNum);
          }
          // The start icon is added even without an interface, so the list of tasks does not
          // depend on the panels.
          sTaskStart task;
          task.icon = GetTexture(icon);
          task.count = drop->num;
          task.kind = Kivo::COND_DROPS;
          task.label = Format("%d", drop->type);
          mStartTasks.push_back(task);
        }
        break;
      case Kivo::COND_DIAMOND:
      case Kivo::COND_ICE:
        // The condition's own value serves as the panel number here. The counts are not known yet,
        // so CreatePieces sets them after the fill.
        if (mInterface) mInterface->AddPanel(goal, 0, false);
        break;
      default: break;  // the covered cells' panel waits for the fill
    }
  }

  // 14.
  mStar1Score = level->star1;
  mStar2Score = level->star2;
  mStar3Score = level->star3;

  // 15. Tutorial colours.
  if (!level->tutorialSteps.empty()) {
    // The old tutorial data is cleared only when this level has steps; otherwise it stays as it
    // was.
    mStepColors.clear();
    for (const auto& list : level->piecesByNumber) {
      for (const std::string& name : list.second) {
        eColor colour = COLOR_NONE;
        for (const sRes& r : mPieceTypes) {
          // The search does not stop at the first hit, so if two types share a name, the later one
          // gives the colour.
          if (r.name == Wide(name)) colour = r.color;
        }
        // Names without a colour are dropped from the step's list, which is therefore no guide to
        // their positions in the record.
        if (colour != COLOR_NONE) mStepColors[list.first].push_back(colour);
      }
    }
    mTutorialColors.clear();
    // Here each listed name gives one entry, so position i matches entry i of the level's pieces.
    for (const std::string& name : level->pieces) mTutorialColors.push_back(GetPieceColor2(Wide(name)));
    mTutorialData.clear();
    for (const TutorialStep* step : level->tutorialSteps) {
      // The steps are copied, so the board does not hold on to the record's pointers. Step 21
      // compares their tmxId with the layers of the map.
      if (step) mTutorialData.push_back(*step);
    }
  }

  // 16.
  mEndComic = level->comixEnd;

  // 17. Bots: recorded here, placed on the board by the fill.
  if (!level->bots.empty()) {
    mBotFactoryMode = level->botsFactory;
    const Kivo::TPoint<int> cellSize(mCellW, mCellH);
    // Both managers learn the cell size and the parent sprite before the loop below hands over the
    // first bot.
    if (mBotManager) mBotManager->Init(cellSize, mBoardSprite);
    if (mBotManager2) mBotManager2->Init(cellSize, mBoardSprite, level->botsFactory, level->botsOnStart);
    // Bots are put on the level in any case, but they get a panel entry and a start icon only when
    // they are a goal.
    const bool shown = std::find(mGoals.begin(), mGoals.end(), Kivo::COND_BOT) != mGoals.end();
    for (const Bot* bot : level->bots) {
      if (!bot) continue;
      if (bot->bflyNum > 0) mBotButterflies = true;
      AddBot(bot->name, bot->x, bot->y, bot->type, bot->lives, bot->speed, bot->timer, bot->bflyNum,
             bot->fastStart, bot->noAttack, bot->color, bot->piece, bot->moves, bot->teleport,
             bot->randomPlace, bot->noSwap, Kivo::TPoint<int>(bot->butX, bot->butY), false, false);
      if (!shown) continue;
      // Bots sharing a name share one icon, found by its label: targets of 2 and 3 show as a
      // single task of 5. The first bot of a name makes the entry further down.
      auto task = std::find_if(mStartTasks.begin(), mStartTasks.end(),
                               [bot](const sTaskStart& t) { return t.label == bot->name; });
      if (task != mStartTasks.end()) {
        task->count += bot->target;
        if (mInterface) mInterface->AddBot(bot->name, bot->target, {});
        continue;
      }
      const std::string icon = mBotManager2 ? mBotManager2->GetIconPath(bot->type) : std::string();
      if (mInterface) mInterface->AddBot(bot->name, bot->target, GetTexture(icon));
      sTaskStart start;
      start.icon = GetTexture(icon);
      start.count = bot->target;
      start.kind = Kivo::COND_BOT;
      start.label = bot->name;
      mStartTasks.push_back(start);
    }
  }

  // 18. Power-ups, priced by the data tables.
  if (!level->powerups.empty()) {
    Kivo::DataManager* dm = Kivo::DataManager::getInstance();
    for (const std::string& name : level->powerups) {
      if (name == "hammer") {
        if (mInventory) mInventory->AddItem(name, dm->getHammerPrice(), dm->getHammerBuyCount());
        // The hammer's animation is registered while the level loads, so it is there before the
        // first blow. "exchange" likewise loads its own resource below; the other two need only
        // their inventory entry.
        if (mFxManager) mFxManager->AddAnim(GetAnimTexture(std::string("hammer_pu")), FX_HAMMER);
      } else if (name == "vert_line") {
        if (mInventory) mInventory->AddItem(name, dm->getVertLinePrice(), dm->getVertLineBuyCount());
      } else if (name == "shuffle") {
        if (mInventory) mInventory->AddItem(name, dm->getShufflePrice(), dm->getShuffleBuyCount());
      } else if (name == "exchange") {
        if (mInventory) mInventory->AddItem(name, dm->getExchangePrice(), dm->getExchangeBuyCount());
        if (mResources) mResources->LoadRes("multi");
      }
    }
  }

  // 19.
  mRotation = level->rotation;
  mForcedColors = level->forcedColors;

  // 20. Size, types and origin.
  if (!level->file.empty()) {
    bool marked[kMaxPieceTypes] = {};
    for (int i = 0; i < kMaxPieceTypes; ++i) {
      // Compares names rather than indices, so the order of the level's list does not matter. An
      // empty type name never matches.
      const std::wstring name = GetTypeFromInt(i);
      for (const std::string& listed : level->piecesArray) {
        if (!name.empty() && name == Wide(listed)) marked[i] = true;
      }
    }
    // A level with a map file obeys the list of pieces only when its colours are random or forced.
    // Otherwise the type count stays at kMaxPieceTypes and the enabled flags are not touched here.
    if (mRandomLevel || mForcedColors) {
      mTypeCount = static_cast<int>(level->piecesArray.size());
      // Sets the flags both ways, so types that are not listed are switched off. The branch
      // without a map file only switches types on.
      for (int i = 0; i < kMaxPieceTypes; ++i) mTypeEnabled[i] = marked[i];
    }
    // Must come before the origin is worked out: the lines below read mWidth and mHeight, which
    // this branch does not set itself.
    LoadTMX(level->file);
    for (bool& f : mFreeMap) f = false;
    // Centres the board in a space of 9 cells: a width of 7 with cells of 60 and a shift of 10
    // gives 10 + 60 * 2 / 2 = 70. The division is in whole numbers, so one spare column of 45
    // gives 22.
    mOriginX = static_cast<float>(shiftX + mCellW * (9 - mWidth) / 2);
    mOriginY = static_cast<float>(shiftY + (9 - mHeight) * mCellH / 2);
  } else {
    mWidth = level->width;
    mHeight = level->height;
    // A level without a map file uses the alternative shifts but centres the board in the same
    // way.
    mOriginX = static_cast<float>(altShiftX + mCellW * (9 - mWidth) / 2);
    mOriginY = static_cast<float>(altShiftY + mCellH * (9 - mHeight) / 2);
    for (int i = 0; i < kMaxPieceTypes; ++i) {
      const std::wstring name = GetTypeFromInt(i);
      for (const std::string& listed : level->piecesArray) {
        if (!name.empty() && name == Wide(listed)) mTypeEnabled[i] = true;
      }
    }
    mTypeCount = static_cast<int>(level->piecesArray.size());
    for (bool& f : mFreeMap) f = false;
  }
  if (mBoardSprite) {
    // The origin goes into the translation part of the sprite's transform, so the board's children
    // move with it.
    mBoardSprite->spec.transform.m20 = mOriginX;
    mBoardSprite->spec.transform.m21 = mOriginY;
  }

  // 21. The map's tutorial steps go to the tutorial manager.
  if (!level->file.empty() && !mTutorialRecords.empty()) {
    Kivo::TutorialManager* tutorial = Kivo::TutorialManager::getInstance();
    // Levels share maps: a step layer is this level's only when its table
    // lists it, else a level would show another's step without its text.
    for (Kivo::TutorialManager::tutorial_tmx* record : mTutorialRecords) {
      const bool listed = std::any_of(mTutorialData.begin(), mTutorialData.end(),
                                      [record](const TutorialStep& s) { return s.tmxId == record->layer; });
      if (listed) tutorial->AddTutorialWindow(record);
    }
    // Runs after the windows are added, because it asks the same manager for this level's steps;
    // the list of steps is read only after that.
    VerificationTutorial();
    mTutorialSteps = tutorial->GetSteps();
  }
}

// The counter shows both texts side by side, the pair centred in its box.
void TMatch3Puzzle::ShowBoosterMoves() {
  const std::string plus = Format("+%d", mBoosterMoves);
  // The text is stored before the sprites are tested, so it is right even when there is nothing to
  // show it on.
  mBoosterMovesText = plus;
  if (!mMovesText || !mBoosterMovesTextSprite) return;
  mBoosterMovesTextSprite->SetString(plus);
  mBoosterMovesTextSprite->SetVisible(true);
  mMovesText->justification = 1;
  Kivo::KivoFont* font = mMovesText->font;
  // A missing font or a negative width counts as 0, so the split below stays usable.
  const int movesWidth = font ? std::max(0, font->StringWidth(mMovesText->text)) : 0;
  const int plusWidth = font ? std::max(0, font->StringWidth(Wide(plus))) : 0;
  const int w = mMovesBox.width, h = mMovesBox.height;
  // The x at which the two texts meet. In a box 100 wide with texts of 30 and 20, 50 is left over,
  // so the pair starts at 25 and the split is at 25 + 30 = 55.
  const int split = (w - (movesWidth + plusWidth)) / 2 + movesWidth;
  mMovesText->SetRect(Kivo::TRect<int>(Kivo::Settings::Number(mLayout, "movestxt_x1"), 0, split, h));
  mBoosterMovesTextSprite->SetRect(
      Kivo::TRect<int>(split + Kivo::Settings::Number(mLayout, "movestxt_x2"), 0, w - split, h));
}

// A bot that is not a piece goes to the side manager and never enters mBots, so the fill does not
// see it. A piece bot is only recorded, for the fill to place.
void TMatch3Puzzle::AddBot(const std::string& name, int x, int y, const std::string& type, int lives,
                           int speed, int timer, int butterflyCount, bool fastStart, bool noAttack,
                           int colour, bool piece, int moves, bool teleport, bool randomPosition,
                           bool noSwap, Kivo::TPoint<int> butterflyCell, bool global, bool harmless) {
  if (!piece) {
    if (mBotManager)
      mBotManager->AddBot(name, Kivo::TPoint<int>(x, y), type, lives, speed, timer, fastStart,
                          noAttack, colour);
    mHasSideBots = true;
    return;
  }
  // Makes ConstructEmptyFields build the bots' own block map.
  mHasBots = true;
  auto* bot = new sBot;
  bot->name = name;
  // For a flower with a random place this is provisional: ReserveBotCells overwrites it with a
  // cell it draws.
  bot->x = x, bot->y = y;
  bot->type = type;
  bot->lives = lives, bot->speed = speed, bot->timer = timer;
  bot->bflynum = butterflyCount;
  bot->fastStart = fastStart, bot->noAttack = noAttack;
  bot->color = colour;
  bot->moves = moves;
  bot->teleport = teleport, bot->randomPosition = randomPosition, bot->noSwap = noSwap;
  bot->global = global, bot->harmless = harmless;
  bot->butterflyCell = butterflyCell;
  mBots.push_back(bot);
}

namespace {

// The board's view of the tutorial manager and the profile's tutorial step.
class ManagerTutorial : public TMatch3Puzzle::BoardTutorial {
 public:
  void SortTutorialByLevel(int level) override { Manager()->SortTutorialByLevel(level); }
  std::vector<int> GetLevelSteps() const override { return Manager()->GetLevelSteps(); }
  int GetCurrentStep() const override { return Manager()->GetCurrentStep(); }
  int CheckTutorialStep() override { return Manager()->CheckTutorialStep(); }
  bool IsWindowShown() const override { return Manager()->IsWindowShown(); }
  int GetProfileTutorialStep() const override { return GamePlay::GetTutorialStep(); }
  void SetProfileTutorialStep(int step) override { GamePlay::SetTutorialStep(step); }

 private:
  // Fetched anew on each call, so the adapter keeps no pointer and has no state of its own.
  static Kivo::TutorialManager* Manager() { return Kivo::TutorialManager::getInstance(); }
};

}  // namespace

TMatch3Puzzle::BoardTutorial& TMatch3Puzzle::Tutorial() {
  // One adapter can serve all boards because it holds no state. A tutorial set in mTutorial takes
  // its place for that board.
  static ManagerTutorial manager;
  return mTutorial ? *mTutorial : manager;
}

// Finds the level's tutorial steps, decides whether the tutorial is active and sets the profile
// back to its first step if it is not finished. The steps are sorted by level first, as the list
// is read straight after.
void TMatch3Puzzle::VerificationTutorial() {
  BoardTutorial& tutorial = Tutorial();
  tutorial.SortTutorialByLevel(mLevel);
  mLevelTutorialSteps = tutorial.GetLevelSteps();
  if (!mLevelTutorialSteps.empty()) {
    // The ends of the list are taken as the lowest and highest step, so the list must come in
    // ascending order.
    mFirstTutorialStep = mLevelTutorialSteps.front();
    mLastTutorialStep = mLevelTutorialSteps.back();
    // For steps 4 to 6 a profile at 6 still makes the tutorial active, and one at 7 does not. The
    // flag is only ever set here, never cleared.
    if (mLastTutorialStep >= tutorial.GetProfileTutorialStep()) mTutorialActive = true;
    // A level's tutorial starts at its first step, also after an interruption.
    if (mLastTutorialStep >= tutorial.GetCurrentStep()) {
      // With steps 4 to 6 and a current step of 5, the profile goes back to 4. It is written
      // before the check below, so that the check can take it into account.
      tutorial.SetProfileTutorialStep(mFirstTutorialStep);
      tutorial.CheckTutorialStep();
    }
  }
  // Read at the end because the check above may have moved the current step; a level without steps
  // gets it as well.
  mTutorialStep = tutorial.GetCurrentStep();
}

