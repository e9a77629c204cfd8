// The tutorial's steps of the level being played and the player's current
// step. The overlay window and the step reports come with the tutorial's
// own screens; this keeps what the board hands in and asks for.
#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/profile/contract/BoardProfile.h"

namespace Kivo {

TutorialManager* TutorialManager::getInstance() {
  static TutorialManager manager;
  return &manager;
}

TutorialManager::TutorialManager() : mCurrentStep(GamePlay::GetTutorialStep()) {}

TutorialManager::~TutorialManager() { ClearStepList(); }

int TutorialManager::CheckTutorialStep() {
  mCurrentStep = GamePlay::GetTutorialStep();
  return mCurrentStep;
}

void TutorialManager::AddTutorialWindow(tutorial_tmx* t) {
  if (!t) return;
  auto* step = new tutorial_step;
  step->id = t->id;
  step->layer = t->layer;
  step->level = t->level;
  step->creator = "AddTutorialWindow";
  step->kind = "window";
  KivoProperties* texts = gKivoAppBase ? gKivoAppBase->GetProperties() : nullptr;
  if (texts && !t->textKey.empty()) step->window.text = texts->GetString(StringToKivoString(t->textKey));
  step->window.picture = "images/tutorial/w_tutorial";
  step->window.x = t->windowX;
  step->window.y = t->windowY;
  step->window.fromLayout = t->windowFromLayout;
  step->radius = t->radius;
  step->button = t->button;
  if (!t->arrowDir.empty()) {
    step->arrow = std::make_unique<arrow_t>();
    step->arrow->dir = getArrowTypeByString(t->arrowDir);
    step->arrow->x = static_cast<float>(t->arrowX);
    step->arrow->y = static_cast<float>(t->arrowY);
    step->arrow->inCells = t->arrowInCells;
  }
  step->point = TPoint<int>(t->pointX, t->pointY);
  step->hand = {t->handX, t->handY, t->handAnim, t->handOnBoard};
  step->clickZones = t->clickZones;
  step->clickZonesOnBoard = t->clickZonesOnBoard;
  mSteps.push_back(step);
}

void TutorialManager::SortTutorialByLevel(int level) {
  for (const tutorial_step* step : mSteps) {
    if (step->level == level) mLevelSteps.push_back(step->id);
  }
}

void TutorialManager::ClearStepList() {
  for (tutorial_step* step : mSteps) delete step;
  mSteps.clear();
}

int TutorialManager::getArrowTypeByString(const std::string& name) {
  static const char* const kNames[] = {"left", "right", "top", "bottom", "vertical", "horizontal"};
  for (int i = 0; i < 6; ++i) {
    if (name == kNames[i]) return i + 1;
  }
  return 0;
}

}  // namespace Kivo
