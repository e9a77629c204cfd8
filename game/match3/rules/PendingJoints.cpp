#include "game/match3/rules/PendingJoints.h"

#include <string>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/CountingPanels.h"
#include "game/match3/ui/FxManager.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"

namespace match3 {
namespace joint {

namespace {
std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
}  // namespace

bool MarkPiece(TMatch3Puzzle& b, TMatch3Piece* p, bool count, bool trigger, Kivo::TPoint<int> flyTo,
               bool keepGoalCount, bool hitCover) {
  return b.DestroyPiece(p, count, trigger, flyTo, keepGoalCount, hitCover);
}

bool MarkCell(TMatch3Puzzle& b, Kivo::TPoint<int> cell, bool count, bool trigger,
              Kivo::TPoint<int> flyTo, bool keepGoalCount, bool hitCover) {
  return b.DestroyPiece(cell, count, trigger, flyTo, keepGoalCount, hitCover);
}

void Score(TMatch3Puzzle& b, int points, int x, int y, eColor colour) {
  if (points == 0) return;
  b.AddScore(points, x, y, colour);
}

float ScoreAmplifier(TMatch3Puzzle& b, int n) { return b.GetScoreAmplifier(n); }
float BalanceSpecial(TMatch3Puzzle& b, const char* name) {
  return b.mBalance ? b.mBalance->GetSpecial(name) : 1.0f;
}

void NamedFx(TMatch3Puzzle& b, Kivo::TPoint<int> cell, const char* name, const char* option) {
  b.CreateFx(cell, std::string(name), std::string(option ? option : ""));
}
void Particle(TMatch3Puzzle& b, Kivo::TPoint<int> cell, const char* name, const wchar_t* file,
              float duration) {
  b.CreateParticle(cell, name, file, duration);
}
void MulticastFx(TMatch3Puzzle& b, Kivo::TPoint<int> cell, eColor colour, bool flag) {
  b.CreateMulticastFx(cell, colour, flag);
}
void LineFx(TMatch3Puzzle&, float, float, eFXType, const std::vector<Kivo::KivoVector2>&,
            const std::vector<Kivo::KivoColor>&) {}

bool FieldBlockers(TMatch3Puzzle& b, Kivo::TPoint<int> cell, eFXType kind) {
  return b.CheckFieldForBlockers(cell, kind);
}
bool PieceBlockers(TMatch3Puzzle& b, TMatch3Piece* p, eFXType kind) {
  return b.CheckPieceForBlockers(p, kind);
}
bool Diamond(TMatch3Puzzle& b, TMatch3Piece* p) { return b.CheckDiamond(p); }
void Cover(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.DestroyCover(cell); }
void BreakMushrooms(TMatch3Puzzle& b) { b.DestroyMushrooms(); }
void BreakRocks(TMatch3Puzzle& b) { b.DestroyRocks(); }
void BreakCovers(TMatch3Puzzle& b) { b.DestroyCovers(true); }
void Bot(TMatch3Puzzle&, Kivo::TPoint<int>) {}
void Rock(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.DestroyRock(cell); }
void Mushroom(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.CheckMushroom(cell, false); }
void Factory(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.DamageFactory(cell, false); }
void FactoryCell(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.DamageFactory(cell, true); }
void Diamonds(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.CheckDiamonds(cell); }
void RocksAround(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.CheckForRocks(cell); }
void Drops(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.CheckDrops(cell); }
void FactoryFx(TMatch3Puzzle& b, Kivo::TPoint<int> cell) { b.CreateButterflyFactoryFx(cell); }

void Skull(TMatch3Puzzle& b, TMatch3Piece* p) { b.DestroySkull(p); }

void Chain(TMatch3Puzzle& b, TMatch3Piece* p, int links) { b.RemoveChain(p, links); }

bool BotHasLivesLeft(TMatch3Puzzle&, TMatch3Piece*) { return false; }

bool HasGoal(const TMatch3Puzzle& b, Kivo::eCondition goal) { return b.HasCondition(goal); }

namespace {
TMatch3ResourcesPanel* Resources(TMatch3Puzzle& b) {
  return b.mInterface ? b.mInterface->GetResourcesPanel() : nullptr;
}
}  // namespace

bool ResourceGoal(TMatch3Puzzle& b, const std::wstring& type) {
  TMatch3ResourcesPanel* panel = Resources(b);
  Kivo::KivoVector2 target;
  return panel && panel->IsPieceExist(type, target);
}

// The collected piece's icon flies to its place on the panel, which counts it.
void CollectResource(TMatch3Puzzle& b, const std::wstring& type, Kivo::TPoint<int> cell) {
  TMatch3ResourcesPanel* panel = Resources(b);
  Kivo::KivoVector2 target;
  if (!panel || !panel->IsPieceExist(type, target)) return;
  const float delay = panel->GetDelay(type);
  if (b.mFxManager)
    b.mFxManager->CreateSpriteFx(Narrow(type), b.CellCorner(cell), target, delay, L"circle3");
  panel->Add(type, 1, delay);
}

bool BotPath(TMatch3Puzzle&, Kivo::TPoint<int>, Kivo::TPoint<int>) { return false; }

}  // namespace joint
}  // namespace match3
