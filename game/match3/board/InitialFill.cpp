// The construction of a new board: its working maps and its start pieces.
// Only the 81-entry colour map is written per draw; pieces are made once a
// draw is accepted, so the move test works on the layout maps alone.
//
// Lines marked "JOIN <owner>:" call rules built beside this one; each is
// one call at the place it belongs.
#include <algorithm>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/rules/Match3Bot.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "halvex/core/MPTK.h"

namespace {

// Tests against the level's own size, not the side of the maps. On a level smaller than kBoardSide
// a cell can have a map entry and still be off the board.
bool OnBoard(const TMatch3Puzzle& b, int x, int y) {
  return x >= 0 && y >= 0 && x < b.mWidth && y < b.mHeight;
}

// Reads the bots' present positions, so for a flower with a random place the answer holds only
// after ReserveBotCells has chosen its cell.
bool IsFlowerAt(const TMatch3Puzzle& b, int x, int y) {
  for (const sBot* bot : b.mBots) {
    if (bot && bot->type == "flower" && bot->x == x && bot->y == y) return true;
  }
  return false;
}

}  // namespace

// The order matters: the cover count is zeroed before the background is built, and CreatePieces
// then reads that count for the covers goal, along with the fields and maps.
void TMatch3Puzzle::BuildSceneFast() {
  // The generator was seeded once when the board was made; seeding it again
  // here would make a board's draws depend on when its scene was built.
  mCoverCount = 0;
  // Ends with the spawn cells where the map placed none, and the maps.
  CreateBackground();
  CreatePieces();
  for (const auto& atlas : {mFieldsAtlas, mIceAtlas, mGemsAtlas}) {
    if (atlas) atlas->ResortSprites();
  }
}

void TMatch3Puzzle::InitStartPos() {
  for (bool done : mSpawnColumnDone) {
    // One marked column is enough to leave: the default spawn cells are all or nothing and are
    // never mixed with those of the map.
    if (done) return;  // the level map placed its own
  }
  for (int x = 0; x < kBoardSide; ++x) {
    const TMatch3Field* top = mFields[CellIndex(x, 0)];
    if (!top || top->mKind == 0) continue;
    mSpawnColumnDone[x] = true;
    // A top cell of kind 1 moves the spawn one row down, to row 1; other non-zero kinds spawn in
    // row 0. A column with no top field or one of kind 0 was skipped above and gets none.
    mSpawnMap[CellIndex(x, top->mKind == 1 ? 1 : 0)] = true;
  }
}

// Rebuilds the free, blocked and fall-stop maps from the fields and the pieces in mPieces. The
// passes build on each other: all cells start free, pieces then take theirs, and the fields have
// the last word. CreatePieces calls it before any gem is made and again after.
void TMatch3Puzzle::ConstructEmptyFields() {
  MPTK::logMessage("CONSTRUCT FIELDS...");
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) mFreeMap[CellIndex(x, y)] = true;
  }
  // The piece GetPiece finds at each cell, gathered in one pass.
  TMatch3Piece* standing[kBoardCells] = {};
  for (TMatch3Piece* piece : mPieces) {
    // A destroyed piece that is still dying keeps its cell taken; one that is destroyed and no
    // longer dying gives it up.
    if (!piece || (piece->mDestroyed && !piece->mDying)) continue;
    const Kivo::TPoint<int> at = piece->GetPoint();
    SetFreeArray(at.x, at.y, false);
    // Only a live piece that is not exploding is noted here, and the first one found at a cell
    // wins. A dying piece thus takes its cell, but its chain or frost no longer blocks it.
    if (!piece->mDestroyed && !piece->mExploding && OnBoard(*this, at.x, at.y) &&
        !standing[CellIndex(at.x, at.y)]) {
      standing[CellIndex(at.x, at.y)] = piece;
    }
  }
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      const int at = CellIndex(x, y);
      const TMatch3Field* field = mFields[at];
      const int kind = field ? field->mKind : 0;
      // Kinds 0 and 1 both stop a fall, but only kind 0 is blocked outright just below; kind 1
      // goes on to the tests for rocks and pieces.
      mFallStopMap[at] = kind <= 1;
      mOnFallLine[at] = 0;
      if (kind == 0) {
        mFreeMap[at] = false;
        mBlockedMap[at] = true;
        continue;
      }
      const TMatch3Piece* piece = standing[at];
      if (field->mHasRock || field->mHasMushroom || (piece && (piece->mChained || piece->mFrozen))) {
        mFreeMap[at] = false;
        // An obstacle, or a piece held by chain or frost, also stops the fall, so the cell acts as
        // a barrier even where its field kind would let pieces through.
        mBlockedMap[at] = mFallStopMap[at] = true;
      } else {
        // The free map is left alone here: it already tells whether a piece stands on the cell.
        mBlockedMap[at] = false;
      }
    }
  }
  if (mHasFactories) {
    for (const Kivo::TPoint<int>& cell : mFactoryCells) SetColorMap(cell, COLOR_NONE);
  }
  if (mHasBots) {
    for (int x = 0; x < kBoardSide; ++x) {
      for (int y = 0; y < kBoardSide; ++y) {
        const int at = CellIndex(x, y);
        const TMatch3Field* field = mFields[at];
        // The bots' map covers the full side of the maps, so cells beyond the level's size must be
        // marked blocked. It also closes kind 1 cells, which mBlockedMap may leave open.
        mBotBlockMap[at] = !OnBoard(*this, x, y) || mBlockedMap[at] ||
                           (field && (field->mKind == 1 || field->mHasMushroom));
      }
    }
    if (mBotManager2) mBotManager2->SetBlockMap(mBotBlockMap);
  }
  // Comes last, once the blocked and fall-stop maps hold their final values.
  BuildFallLines();
}

// Gives one entry for each enabled type, in the order of the piece table. Two enabled types of the
// same colour list it twice, so it fills two of the slots a draw picks from. The index test keeps
// types beyond kMaxPieceTypes from reading past mTypeEnabled.
std::vector<eColor> TMatch3Puzzle::FillColourList() const {
  std::vector<eColor> colours;
  for (const sRes& r : mPieceTypes) {
    if (r.index >= 0 && r.index < kMaxPieceTypes && mTypeEnabled[r.index]) {
      colours.push_back(r.color);
    }
  }
  return colours;
}

// Copies the layout's rocks, chains and diamonds into the fill maps and returns the open cells
// that carry none of them, nor a mushroom or a drop. It only sets marks, so diamonds that
// CreatePieces marked beforehand stay and are kept out of the list.
std::vector<Kivo::TPoint<int>> TMatch3Puzzle::MarkFillCells(int* rocks) {
  std::vector<Kivo::TPoint<int>> candidates;
  int count = 0;
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      const int at = CellIndex(x, y);
      const TMatch3Field* field = mFields[at];
      if (!field) continue;
      if (mRockMap[at]) {
        ++count;
        mFillRockMap[at] = true;
      }
      if (mChainMap[at]) mFillChainMap[at] = true;
      if (mDiamondMap[at]) mFillDiamondMap[at] = true;
      if (field->mOpen && !mFillDiamondMap[at] && !mFillRockMap[at] && !mMushroomMap[at] &&
          !mFillChainMap[at] && mDropKindMap[at] == 0) {
        candidates.emplace_back(x, y);
      }
    }
  }
  if (rocks) *rocks = count;
  return candidates;
}

// Gives the bots their cells before the colours are drawn, because DrawStartColours reads
// mFillBotMap on random levels. The list is taken by value, so the shuffle stays local.
void TMatch3Puzzle::ReserveBotCells(std::vector<Kivo::TPoint<int>> candidates) {
  for (sBot* bot : mBots) {
    if (!bot) continue;
    if (bot->type == "flower" && bot->randomPosition) {
      if (candidates.empty()) {
        MPTK::logMessage("Error: no free cell for the flower bot %s", bot->name.c_str());
        continue;
      }
      // The whole list is shuffled though only its front is used; a cheaper pick would change what
      // mRandom yields afterwards.
      mRandom.Shuffle(candidates.begin(), candidates.end());
      bot->x = candidates.front().x;
      bot->y = candidates.front().y;
      // On a random level the draw passes over this cell, and CreatePieces makes the flower's gem
      // in a branch of its own.
      mFillBotMap[CellIndex(bot->x, bot->y)] = true;
    } else if (!bot->randomPosition && bot->color >= 0 && OnBoard(*this, bot->x, bot->y)) {
      SetColorMap(bot->x, bot->y, GetColor2ByInt(bot->color));
      mFillBotMap[CellIndex(bot->x, bot->y)] = true;
    }
  }
}

// Draws whole boards until one has no match standing and at least one possible move, at most
// kFillDraws times. On failure the last draw stays in mColorMap, and CreatePieces, which does not
// look at the result, builds the board from it.
bool TMatch3Puzzle::DrawStartColours() {
  // The cells a draw colours, x outer and y inner, as the draws must be.
  std::vector<int> open;
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      const int at = CellIndex(x, y);
      const TMatch3Field* field = mFields[at];
      // Unlike the list for the bots, this one keeps chained cells, since a chain holds a coloured
      // gem.
      if (!field || !field->mOpen || mFillDiamondMap[at] || mFillRockMap[at] ||
          mMushroomMap[at] || mDropKindMap[at] != 0) {
        continue;
      }
      open.push_back(at);
    }
  }
  const std::vector<eColor> colours = FillColourList();
  if (colours.empty()) {
    // Nothing can be drawn; the presets alone stand.
    MPTK::logMessage("Error: no piece type enabled, the board starts without gems");
  }
  // With no colours this is -1, so drawColour must not be called then; each caller tests the list
  // first.
  const int last = static_cast<int>(colours.size()) - 1;
  auto drawColour = [&]() { return colours[RandomInRange(0, last)]; };
  for (int draw = 0; draw < kFillDraws; ++draw) {
    ResetColorMap();
    if (mRandomLevel) {
      for (const sBot* bot : mBots) {
        if (!bot || bot->randomPosition || !OnBoard(*this, bot->x, bot->y)) continue;
        if (bot->color >= 0) {
          // The reset above wiped the colour that ReserveBotCells had set, so it is set again for
          // each draw.
          SetColorMap(bot->x, bot->y, GetColor2ByInt(bot->color));
        } else if (bot->type != "flower" && !colours.empty()) {
          SetColorMap(bot->x, bot->y, drawColour());
        }
      }
    } else {
      for (int x = 0; x < mWidth; ++x) {
        for (int y = 0; y < mHeight; ++y) {
          const int at = CellIndex(x, y);
          mColorMap[at] = static_cast<eColor>(mPresetColorMap[at]);
        }
      }
    }
    for (int at : open) {
      // On a random level the reserved bot cells keep what they have; otherwise the non-zero
      // presets do, and only the gaps are drawn.
      if (mRandomLevel ? mFillBotMap[at] : mPresetColorMap[at] != 0) continue;
      if (!colours.empty()) mColorMap[at] = drawColour();
    }
    if (!LookForMatchesFast() && LookForPossiblesFast(true, false, false)) return true;
  }
  MPTK::logMessage("GENERATION NOT FOUND!");
  return false;
}

namespace {

// A made piece joins the board's list, its sprite under the pieces' layer.
TMatch3Piece* Adopt(TMatch3Puzzle& b, TMatch3Piece* piece) {
  if (b.mUnderPiecesLayer && piece->mSprite) b.mUnderPiecesLayer->AddChild(piece->mSprite, true);
  b.mPieces.push_back(piece);
  return piece;
}

TMatch3Piece* MakeGem(TMatch3Puzzle& b, int x, int y, eColor colour) {
  // A colour without a digit gives an empty name, and the gem is still made.
  const auto digit = b.mColorDigits.find(colour);
  const std::string name = digit == b.mColorDigits.end() ? std::string() : digit->second;
  auto* piece = new TMatch3Piece();
  piece->Init(name, b.mGemsAtlas, x, y, Kivo::TPoint<int>(b.mCellW, b.mCellH),
              std::wstring(name.begin(), name.end()), SPECIAL_NONE);
  piece->mColor = colour;
  Adopt(b, piece);
  // A preset special is applied last, to a gem that already has its colour and its place in the
  // list.
  const eSpecial special = static_cast<eSpecial>(b.mPresetSpecialMap[CellIndex(x, y)]);
  if (special != SPECIAL_NONE) {
    b.CreateSpecialPiece(piece, special, true, true, false);
  }
  return piece;
}

sTaskStart StartIcon(TMatch3Puzzle& b, const char* path, int count, int kind) {
  sTaskStart task;
  task.icon = b.GetTexture(std::string(path));
  task.count = count;
  task.kind = kind;
  return task;
}

}  // namespace

// Marks the reserved cells, draws the colours, makes the pieces, then adds bots and boosters and
// rebuilds the maps. The goals are walked twice: the first pass feeds the fill, the second reports
// the counts that the fill produced.
void TMatch3Puzzle::CreatePieces() {
  ConstructEmptyFields();
  TMatch3DiamondPanel* diamondPanel = mInterface ? mInterface->GetDiamondPanel() : nullptr;
  for (Kivo::eCondition goal : mGoals) {
    if (goal == Kivo::COND_BACK) {
      if (mInterface) mInterface->AddPanel(Kivo::COND_BACK, mCoverCount, false);
    } else if (goal == Kivo::COND_DIAMOND && diamondPanel) {
      for (const Kivo::TPoint<int>& cell : diamondPanel->GetPreload()) {
        // Marked before MarkFillCells runs, so neither a bot's place nor a drawn colour can land
        // on a diamond cell.
        if (OnBoard(*this, cell.x, cell.y)) mFillDiamondMap[CellIndex(cell.x, cell.y)] = true;
      }
    }
  }
  ReserveBotCells(MarkFillCells(&mFillRocks));
  DrawStartColours();

  TMatch3DropPanel* dropPanel = mInterface ? mInterface->GetDropPanel() : nullptr;
  const Kivo::TPoint<int> cellSize(mCellW, mCellH);
  mFillDiamonds = 0;
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      const int at = CellIndex(x, y);
      const eColor c = mColorMap[at];
      TMatch3Piece* made = nullptr;
      // A cell without a colour is tried as a drop, then as a flower's place, and otherwise stays
      // empty. A drop wins over a flower on the same cell.
      if (c == COLOR_NONE && !mFillDiamondMap[at]) {
        const int drop = mDropKindMap[at];
        if (drop > 0) {
          made = new TMatch3Piece();
          made->Init("1", mGemsAtlas, x, y, cellSize, L"1", SPECIAL_NONE);
          made->InitDrop(drop, "drops" + std::to_string(drop));
          Adopt(*this, made);
          if (dropPanel) dropPanel->AddActive(drop, 1);
        } else if (IsFlowerAt(*this, x, y)) {
          // A flower bot needs a gem to stand on, even where the draw left none.
          const eColor colour = GetRandomColor2();
          if (colour == COLOR_NONE) continue;
          made = MakeGem(*this, x, y, colour);
          if (mRockMap[at]) {
            // The flower keeps the rock of its cell: the gem goes again.
            LayRockAgain(Kivo::TPoint<int>(x, y));
            made = nullptr;  // gone at once: no chain for it
          }
        }
      } else if (c == COLOR_NONE) {
        made = new TMatch3Piece();
        made->PreInit(x, y, L"", SPECIAL_NONE);
        made->InitWithType(mGemsAtlas, x, y, cellSize, PIECE_DIAMOND);
        Adopt(*this, made);
        // Counts the diamonds really made: a marked cell that carries a preset colour becomes a
        // gem and is not counted.
        ++mFillDiamonds;
      } else {
        made = MakeGem(*this, x, y, c);
      }
      // A chain mark with a count of 0 still gives one link; a count of 3 gives three.
      if (made && mFillChainMap[at]) made->InitChain(std::max(1, mChainCountMap[at]));
    }
  }

  InitBots();
  InitButterflyes();
  AddBooster();
  if (mBoardSprite) mBoardSprite->ResortSprites();
  if (mUnderPiecesLayer) mUnderPiecesLayer->ResortSprites();
  RefreshPieces();
  CreateTeleportPoints();
  CreateColorsList();
  // The first call saw the cells before the fill; this one marks the cells of the new pieces as
  // taken.
  ConstructEmptyFields();

  for (Kivo::eCondition goal : mGoals) {
    if (goal == Kivo::COND_DIAMOND) {
      if (diamondPanel) diamondPanel->SetCount(mFillDiamonds);
      mStartTasks.push_back(StartIcon(*this, "images/match3/diamond_icon", mFillDiamonds, 6));
    } else if (goal == Kivo::COND_ICE) {
      if (TIcePanel* ice = mInterface ? mInterface->GetIcePanel() : nullptr) ice->SetNum(mFillRocks);
      mStartTasks.push_back(StartIcon(*this, "images/match3/ice_icon", mFillRocks, 7));
    } else if (goal == Kivo::COND_BACK) {
      mStartTasks.push_back(StartIcon(*this, "images/match3/back_icon", mCoverCount, 0));
    }
  }
  ChangeColors();
  CreateColorMap();
}

void TMatch3Puzzle::CreateExtraPieces() {
  // One piece for each column and one for each level teleport: a width of 9 with 2 teleports makes
  // 11. Each is placed at (0, -1), above the board, and InstantDestroy is called on it at once.
  const int n = mWidth + static_cast<int>(mLevelTeleports.size());
  for (int i = 0; i < n; ++i) {
    const std::wstring type = GetRandomColor();
    if (type.empty()) return;  // no enabled type; logged by the picker
    auto* piece = new TMatch3Piece();
    piece->Init(Kivo::WStringToString(type), mGemsAtlas, 0, -1, Kivo::TPoint<int>(mCellW, mCellH), type,
                SPECIAL_NONE);
    piece->mColor = GetPieceColor2(type);
    Adopt(*this, piece);
    piece->SetRotation(mRotation);
    piece->InstantDestroy(false);
  }
}
