// The board's small signals: the idle hint, the wandering glow, the praise
// texts, the comics over the level and the tutorial check at load.
#include <algorithm>
#include <vector>

#include "game/foundation/cutscene/TCutsceneManager.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/Updater.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/TauntManager.h"
#include "game/social/contract/TopScoresGroup.h"
#include "halvex/core/MPTK.h"

void TMatch3Puzzle::ShowHintFast(bool show) {
  mIdleTime = 0;
  mHintCount = 0;
  if (!show) {
    mHintShown = false;
    // The count was zeroed above: counting it down per piece would leave
    // it negative, so it stays at none glowing.
    for (TMatch3Piece* piece : mHintPieces) piece->ShowHint(false);
    mHintPieces.clear();
    return;
  }
  // A new search forgets the old list; the touch handlers hid its glow.
  mHintPieces.clear();
  if (Tutorial().IsWindowShown()) return;
  if (LookForPossiblesFast(false, true, false)) {
    mHintShown = true;
    for (TMatch3Piece* piece : mHintPieces) piece->ShowHint(true);
    mHintCount = static_cast<int>(mHintPieces.size());
  } else {
    Shuffle(true);
  }
}

void TMatch3Puzzle::GlowRandomPiece() {
  // A board whose every piece carries a bot has nothing to glow on, so the
  // draws end rather than run forever.
  TMatch3Piece* piece = nullptr;
  for (int draw = 0; draw < kGlowDraws && !piece; ++draw) {
    TMatch3Piece* p = GetRandomPiece();
    if (!p) break;
    if (!p->mHasBot) piece = p;
  }
  if (!piece) {
    for (TMatch3Piece* p : mPieces) {
      if (p && !p->mDestroyed && !p->mFalling && !p->mIsDrop && !p->mIsDiamond && !p->mHasBot &&
          p->GetPoint().y >= 0) {
        piece = p;
        break;
      }
    }
  }
  if (!piece) {
    MPTK::logMessage("MATCH3 GlowRandomPiece: no piece without a bot, no glow");
    return;
  }
  mGlowOn = true;
  mGlowTime = 0;
  if (mGlowSprite) {
    const Kivo::TPoint<int> at = piece->GetPoint();
    mGlowSprite->spec.transform.m20 = mCellW * at.x + mCellW * 0.3f;
    mGlowSprite->spec.transform.m21 = mCellH * at.y + mCellH * 0.3f;
  }
}

int TMatch3Puzzle::TauntGrade(int counter) {
  if (counter >= 30) return 4;
  if (counter >= 24) return 3;
  if (counter >= 18) return 2;
  if (counter >= 12) return 1;
  return 0;
}

void TMatch3Puzzle::PlayTaunts() {
  const int grade = TauntGrade(mTauntCounter);
  if (grade >= 1) ShowComboTaunt(grade);
}

void TMatch3Puzzle::ShowComboTaunt(int grade) {
  if (mTauntManager) mTauntManager->ShowCombo(grade);
}

void TMatch3Puzzle::ShowShuffleTaunt() {
  if (mTauntManager) mTauntManager->ShowShuffle();
}

void TMatch3Puzzle::ShowWinTaunt() {
  MPTK::logMessage("ShowWinTaunt");
  if (mTauntManager) mTauntManager->ShowWinText();
}

void TMatch3Puzzle::PlayComix(std::string episode) {
  if (episode.empty()) return;
  if (!mCutscene) {
    mCutscene = new TCutsceneManager;
    mCutscene->Init(ComixFile(episode), true, mLevel);
  }
  AddWidget(mCutscene);
  mComicStarted = true;
}

std::string TMatch3Puzzle::ComixFile(const std::string& episode) {
  if (episode.find_first_of("/.") != std::string::npos) return episode;
  return "comix/" + episode + ".xml";
}

void TMatch3Puzzle::Login() {
  if (auto* group = dynamic_cast<Kivo::TopScoresGroup*>(mTopScores)) group->ApplyLoginAnswer();
}

void TMatch3Puzzle::RemoveAllUpdatersFromWM() { UpdaterList::Centre().Clear(); }

void TMatch3Puzzle::RemoveParticlesFromWidgetManager() {
  UpdaterList::Centre().RemoveIf(
      [](Updater* updater) { return dynamic_cast<TMyPyro*>(updater) != nullptr; });
}
