/*
 * Moves the game between its top-level screens. ChangeState starts a screen through the neighbour
 * services, and OnPop turns the name and code of a closed screen into the next ChangeState, so the
 * two drive each other in a loop. mState holds the last state entered, and tells the map and the
 * level whether the player came from the menu. The single instance puts the stage widget into the
 * widget manager and holds the map frame for as long as it lives.
 */
#include "game/shell/RoraduManager.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/shell/LoadingScreen.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

RoraduManager* RoraduManager::sInstance = nullptr;
bool RoraduManager::sShutDown = false;

namespace {
const char* StateName(RoraduManager::eStates state) {
  switch (state) {
    case RoraduManager::VANTEO_STATE: return "VANTEO_STATE";
    case RoraduManager::MENU_STATE: return "MENU_STATE";
    case RoraduManager::MAP_STATE: return "MAP_STATE";
    case RoraduManager::MATCH3_STATE: return "MATCH3_STATE";
  }
  return "?";
}
}  // namespace

RoraduManager* RoraduManager::GetInstance() {
  if (!sInstance && !sShutDown) sInstance = new RoraduManager;
  return sInstance;
}

void RoraduManager::ShutDown() {
  delete sInstance;
  sInstance = nullptr;
  sShutDown = true;
}

RoraduManager::RoraduManager() {
  Neighbours& n = GetNeighbours();
  if (gKivoAppBase && gKivoAppBase->GetWidgetManager()) {
    Widget* stage = n.stage->GetStageWidget();
    stage->Resize(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
    gKivoAppBase->GetWidgetManager()->AddWidget(stage);
  }
  n.map->CreateFrame();
  mLivesRefilling = false;
}

RoraduManager::~RoraduManager() { GetNeighbours().map->DeleteFrame(); }

void RoraduManager::ChangeState(eStates state) {
  MPTK::logMessage("RoraduManager::ChangeState(%s)", StateName(state));
  Neighbours& n = GetNeighbours();
  switch (state) {
    case VANTEO_STATE:
      n.stage->Push(L"MainLoading", new LoadingScreen, this, true, 0);
      break;
    case MENU_STATE:
      n.stage->Push(L"MainMenu", n.windows->MakeMainMenu(), this, true, 0);
      break;
    case MAP_STATE:
      // mState is still the previous state here, as it is assigned only after the switch. RunMap
      // takes "not from the menu" while RunLevel takes "from the menu", so the two tests are
      // opposite.
      n.map->RunMap(mState != MENU_STATE);
      break;
    case MATCH3_STATE:
      n.level->RunLevel(mState == MENU_STATE);
      break;
  }
  mState = state;
}

void RoraduManager::OnPop(KivoString name, int code) {
  Neighbours& n = GetNeighbours();
  // Code -2 tears down the map and the puzzle whatever the screen's name, and starts no new state.
  if (code == -2) {
    n.map->ClearScene();
    n.map->ClearData();
    n.level->ReleasePuzzle();
    return;
  }
  MPTK::logMessage("RoraduManager::OnPop(%s, %d)", KivoStringToString(name).c_str(), code);
  if (name == L"MainLoading") {
    if (code == 0) {
      if (n.profile->IsFirstLaunchMatch3()) {
        // Makes ChangeState pass true to RunLevel, as if the level were started from the menu;
        // VANTEO_STATE would give false.
        mState = MENU_STATE;
        ChangeState(MATCH3_STATE);
      } else {
        ChangeState(MENU_STATE);
      }
    }
  } else if (name == L"MainMenu") {
    if (code == 1) {
      n.map->ClearScene();
      ChangeState(MAP_STATE);
    } else if (code == 2) {
      ChangeState(MATCH3_STATE);
    }
  } else if (name == L"Map") {
    n.map->DropSceneReference();
    if (code == 2) ChangeState(MATCH3_STATE);
    else if (code == 3) ChangeState(MENU_STATE);
  } else if (name == L"Match3Puzzle") {
    // Released before ChangeState, so the old puzzle is gone when code 5 runs a level again.
    n.level->ReleasePuzzle();
    if (code == 1) ChangeState(MAP_STATE);
    else if (code == 5) ChangeState(MATCH3_STATE);
  }
  if (name == L"loading_question") n.profile->SetBoolValue("loading_question_popped", true);
}

void RoraduManager::EnterForeground() { GetNeighbours().map->EnterForeground(); }

}  // namespace Kivo
