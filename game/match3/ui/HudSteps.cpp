// The level HUD's share of the board's frame: the HUD ticks first and a
// paused HUD ends the frame; the score road counts once a frame; and the
// HUD, the floating scores, the timer and the road draw where the board's
// drawing puts them.
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/BoardDraw.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/Match3Timer.h"

bool TMatch3Puzzle::StepHud(float dt) {
  if (!mInterface) return false;
  mInterface->UpdateF(dt);
  return mInterface->mPaused;
}

void TMatch3Puzzle::StepScorePanel(float dt) {
  if (mScorePanel) mScorePanel->Update(dt);
}

// The HUD, its road and timer, and the goal panels the fade names itself.
void TMatch3Puzzle::SetLevelInterfaceAlpha(float alpha) {
  if (mTimer) mTimer->SetAlpha(alpha);
  if (mScorePanel) mScorePanel->SetAlpha(alpha);
  if (!mInterface) return;
  mInterface->SetAlpha(alpha);
  if (HasCondition(Kivo::COND_RESOURCES) && mInterface->GetResourcesPanel())
    mInterface->GetResourcesPanel()->SetAlpha(alpha);
  if (HasCondition(Kivo::COND_DROPS) && mInterface->GetDropPanel()) mInterface->GetDropPanel()->SetAlpha(alpha);
  if (HasCondition(Kivo::COND_DIAMOND) && mInterface->GetDiamondPanel())
    mInterface->GetDiamondPanel()->SetAlpha(alpha);
}

namespace match3 {

void BoardDrawParts::Interface(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mInterface) board.mInterface->Draw(g);
}

void BoardDrawParts::FloatingScores(TMatch3Puzzle& board, Kivo::Graphics* g) {
  for (TMatch3Score* score : board.mScores) score->Draw(g);
}

void BoardDrawParts::Timer(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mTimer) board.mTimer->Draw(g);
}

void BoardDrawParts::ScorePanel(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mScorePanel) board.mScorePanel->Draw(g);
}

void BoardDrawParts::Fade(TMatch3Puzzle& board, Kivo::Graphics* g) {
  if (board.mInterface) board.mInterface->DrawFade(g);
}

}  // namespace match3
