// The tutorial check at level load: which of the tutorial manager's steps
// are this level's, and whether the player still has them ahead.
#include "game/match3/board/Match3Puzzle.h"

void TMatch3Puzzle::VerificationTutorial() {
  // JOIN intake2: Kivo::TutorialManager::getInstance() and the profile's step answer mTutorial
  if (!mTutorial) return;
  mTutorial->SortTutorialByLevel(mLevel);
  mLevelTutorialSteps = mTutorial->GetLevelSteps();
  if (!mLevelTutorialSteps.empty()) {
    mFirstTutorialStep = mLevelTutorialSteps.front();
    mLastTutorialStep = mLevelTutorialSteps.back();
    if (mLastTutorialStep >= mTutorial->GetProfileTutorialStep()) mTutorialActive = true;
    if (mLastTutorialStep >= mTutorial->GetCurrentStep()) {
      mTutorial->SetProfileTutorialStep(mFirstTutorialStep);
      mTutorial->CheckTutorialStep();
    }
  }
  mTutorialStep = mTutorial->GetCurrentStep();
}
