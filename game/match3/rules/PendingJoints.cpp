/*
 * Links the specials and blasts to parts of the board that may be absent: balance, effects,
 * interface and bot manager. Each helper looks its part up at the time of the call and keeps no
 * state. Without the part a query gives a neutral answer and an action does nothing.
 */
#include "game/match3/rules/PendingJoints.h"

#include <string>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BotManagers.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"

namespace match3 {
namespace joint {

float BalanceSpecial(TMatch3Puzzle& b, const char* name) {
  return b.mBalance ? b.mBalance->GetSpecial(name) : 1.0f;
}

void LineFx(TMatch3Puzzle& b, float x, float y, eFXType kind,
            const std::vector<Kivo::KivoVector2>& beams, const std::vector<Kivo::KivoColor>& tints) {
  if (!b.mFxManager) return;
  b.mFxManager->CreateLineFx(Kivo::KivoVector2(x, y), kind, beams,
                             std::vector<Kivo::Tint>(tints.begin(), tints.end()));
}

void Bot(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.DestroyBot(cell); }


namespace {
TMatch3ResourcesPanel* Resources(TMatch3Puzzle& b) {
  return b.mInterface ? b.mInterface->GetResourcesPanel() : nullptr;
}
}  // namespace

bool ResourceGoal(TMatch3Puzzle& b, const std::wstring& type) {
  TMatch3ResourcesPanel* panel = Resources(b);
  // IsPieceExist needs somewhere to write the icon's place; only CollectResource uses it.
  Kivo::KivoVector2 target;
  return panel && panel->IsPieceExist(type, &target);
}

// The collected piece's icon flies to its place on the panel, which counts it.
void CollectResource(TMatch3Puzzle& b, const std::wstring& type, Kivo::TPoint<int> cell) {
  TMatch3ResourcesPanel* panel = Resources(b);
  Kivo::KivoVector2 target;
  // The order matters: IsPieceExist fills the target the flight needs. A type that is no goal, or
  // that IsFly refuses, is not counted.
  if (!panel || !panel->IsPieceExist(type, &target) || !panel->IsFly(type)) return;
  const float delay = panel->GetDelay(type);
  if (b.mFxManager)
    b.mFxManager->CreateSpriteFx(NarrowName(type), b.CellCorner(cell), target, delay, L"circle3");
  // The count gets the same delay as the flight, and is added even when there is no effect manager
  // to show it.
  panel->Add(type, 1, delay);
}

bool BotPath(TMatch3Puzzle& b, Kivo::TPoint<int> from, Kivo::TPoint<int> to) {
  return b.mBotManager2 && b.mBotManager2->CheckPointReachable(from, to);
}

}  // namespace joint
}  // namespace match3
