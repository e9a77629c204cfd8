// The tutorial's steps of the level being played, the player's current step,
// the overlay of that step and its completion.
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/StageListener.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/match3/ui/TutorialWindow.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/profile/contract/LevelStartProfile.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

TutorialManager* TutorialManager::p_instance = nullptr;
TutorialManagerDestroyer TutorialManager::destroyer;

// Both event hooks can be replaced or emptied; stepIncrement tests them before each call.
std::function<void(const std::string&, const std::vector<std::string>&,
                   const std::vector<std::string>&)>
    TutorialManager::sSwrveEvent = MPromo::SwrveSendEventPayload;
std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&, const std::string&, const std::vector<std::string>&,
                   const std::vector<std::string>&)>
    TutorialManager::sUpsightEvent = MPromo::UpsightSendEventPayload;

// Runs at static destruction and frees the manager that getInstance registered. The static pointer
// is cleared so that it does not outlive the object.
TutorialManagerDestroyer::~TutorialManagerDestroyer() {
  delete p_instance;
  TutorialManager::p_instance = nullptr;
}

// The manager is built on the first call, so the saved step is read then and not during static
// start-up.
TutorialManager* TutorialManager::getInstance() {
  if (!p_instance) {
    p_instance = new TutorialManager;
    destroyer.initialize(p_instance);
  }
  return p_instance;
}

TutorialManager::TutorialManager() : mCurrentStep(GamePlay::GetTutorialStep()) {}

TutorialManager::~TutorialManager() {
  ClearStepList();
  Unload();
}

// mCurrentStep is a copy of the saved step. Call this after the saved value may have changed
// elsewhere, since createTutorialWindow looks up the copy.
int TutorialManager::CheckTutorialStep() {
  mCurrentStep = GamePlay::GetTutorialStep();
  return mCurrentStep;
}

// Turns one layout record into a step that the manager owns until ClearStepList. A null record is
// ignored.
void TutorialManager::AddTutorialWindow(tutorial_tmx* t) {
  if (!t) return;
  auto* step = new tutorial_step;
  step->id = t->id;
  step->layer = t->layer;
  step->level = t->level;
  step->creator = "AddTutorialWindow";
  // createTutorialWindow shows only steps of this kind.
  step->kind = "window";
  KivoProperties* texts = gKivoAppBase ? gKivoAppBase->GetProperties() : nullptr;
  // Without properties or a text key the window text keeps its default.
  if (texts && !t->textKey.empty()) step->window.text = texts->GetString(StringToKivoString(t->textKey));
  step->window.picture = "images/tutorial/w_tutorial";
  step->window.x = t->windowX;
  step->window.y = t->windowY;
  step->window.fromLayout = t->windowFromLayout;
  step->radius = t->radius;
  step->button = t->button;
  // A step without a direction has a null arrow, so readers must test the pointer. An unknown
  // direction still makes an arrow, with type 0.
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

// Despite the name nothing is reordered: matching ids are appended to mLevelSteps in list order.
// Steps 1, 2, 3 on levels 5, 6, 5 add 1 and 3 for level 5.
void TutorialManager::SortTutorialByLevel(int level) {
  for (const tutorial_step* step : mSteps) {
    if (step->level == level) mLevelSteps.push_back(step->id);
  }
}

void TutorialManager::ClearStepList() {
  for (tutorial_step* step : mSteps) delete step;
  mSteps.clear();
  // The record pointed into the list just freed.
  mCurrentRecord = nullptr;
}

// Maps a name to its place in the table plus one: "left" is 1, "bottom" 4, "horizontal" 6. The
// match is exact, and 0 means unknown. The loop bound must follow the table's length.
int TutorialManager::getArrowTypeByString(const std::string& name) {
  static const char* const kNames[] = {"left", "right", "top", "bottom", "vertical", "horizontal"};
  for (int i = 0; i < 6; ++i) {
    if (name == kNames[i]) return i + 1;
  }
  return 0;
}

void TutorialManager::PreLoad() {
  if (mPreloaded) return;
  // Set before loading, so pictures that could not be had are not asked for again until Unload
  // clears the flag.
  mPreloaded = true;
  mHandTextures.clear();
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  static const char* const kPictures[][2] = {{"hand", "images/tutorial/hand"},
                                             {"dragon", "images/tutorial/dragon"},
                                             {"bottom", "images/tutorial/bottom"},
                                             {"btn_ok", "images/commons/buttons/btn_ok"},
                                             {"left", "images/tutorial/left"}};
  for (const auto& p : kPictures) {
    // Each key gets an entry even without an image manager; its reference is then empty.
    mPictures[p[0]] = images ? images->GetSharedImage(p[1], "", true, nullptr)
                             : SharedItemRef<KivoImage>();
  }
  TAnimManager().PreloadTextures("images/tutorial/hand.xml", &mHandTextures);
}

// Drops the manager's references and lets the next PreLoad fetch everything afresh.
void TutorialManager::Unload() {
  if (!mPreloaded) return;
  mPictures.clear();
  mHandTextures.clear();
  mPreloaded = false;
}

void TutorialManager::createTutorialWindow(Widget* owner, SharedItemRef<KivoImage>* picture) {
  if (mWindowShown) return;
  // The window is handed the address of mHandTextures below, so the textures are loaded first.
  if (!mPreloaded) PreLoad();
  tutorial_step* found = nullptr;
  for (tutorial_step* step : mSteps) {
    // With duplicate ids the step added first wins.
    if (step->id == mCurrentStep) {
      found = step;
      break;
    }
  }
  // Without a step of the current id there is nothing to show.
  if (!found) return;
  // The record is set before the kind and the owner are checked, so it can name the current step
  // although no window was made.
  mCurrentRecord = found;
  if (mCurrentRecord->kind != "window") return;
  auto* listener = dynamic_cast<VoruZuvuder::StageListener*>(owner);
  // Only a stage listener can show the overlay, which then owns itself.
  if (!listener) return;
  // The puzzle argument is null when the owner is another kind of stage listener.
  auto* window = new TutorialWindow(mCurrentRecord, picture, &mHandTextures,
                                    dynamic_cast<TMatch3Puzzle*>(owner));
  mWindow = window;
  mWindowName = "TutorialWindow";
  listener->pushMeInYourStage(window, "TutorialWindow");
}

// Finishes the current step: reports it, moves on and saves. At step 4 the events carry "4" and 5
// is saved, so the reports must stay ahead of the increment. Cheat mode leaves out the reports but
// still advances.
void TutorialManager::stepIncrement() {
  if (!TInstances::GetTInst().mCheatMode) {
    const std::string step = std::to_string(mCurrentStep);
    if (sSwrveEvent) sSwrveEvent("tutorial", {"step"}, {step});
    if (sUpsightEvent) sUpsightEvent("Steps", "Tutorial", "", "", "", step, {}, {});
  }
  ++mCurrentStep;
  GamePlay::SetTutorialStep(mCurrentStep);
  // Only the manager's pointer is dropped; the window itself is not deleted here.
  mWindow = nullptr;
  GamePlay::RemoveBoolValue("BlockItems");
}

}  // namespace Kivo
