// The main menu's ties to the game services, the chapter textures, the sales
// and the developer's clear-progress.
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/stage/StageArt.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/windows/Button.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

constexpr int kGameServicesId = 9;
constexpr int kMusicId = 4;


}  // namespace

void TMainMenu::CheckBankSale() {
  Neighbours& n = GetNeighbours();
  ProfileServices* profile = n.profile;
  // A sale that ends within the second is over: it goes now, not a frame
  // after the menu has shown it.
  if (profile->GetActionActive("bank") &&
      profile->GetActionEndTime("bank") < profile->ServerTimeNow() + 1) {
    profile->SetActionActive(false, "bank");
    profile->SetActionFinishLevel(profile->GetCurrentMatch3Level());
    DataManager::getInstance()->unloadStoreData();
  }
  n.economy->StocksValidateStoreActiveStock();
}

void TMainMenu::CreateGameServicesButton() {
  GameServices* games = GetNeighbours().games;
  if (GetNeighbours().profile->GetGPLogin() && games) games->Authenticate();
  mGsImageOff = StageArt::SharedImage("images/commons/buttons/btn_gp");
  mGsImageOn = StageArt::SharedImage("images/commons/buttons/btn_gpgs");
  mGsSignedIn = false;
  mGameServicesButton = new Button(kGameServicesId, this);
  const int w = mGsImageOff.Get() ? mGsImageOff->GetWidth() : 0;
  const int h = mGsImageOff.Get() ? mGsImageOff->GetHeight() : 0;
  mGameServicesButton->SetRect(mLayout["btn_google_play_x"], mLayout["btn_google_play_y"], w, h);
  mGsImageIndex = mGameServicesButton->SetImage(mGsImageOff, 0, 0, KivoVector2{0, 0});
  AddWidget(mGameServicesButton);
}

void TMainMenu::UpdateGameServices() {
  GameServices* games = GetNeighbours().games;
  if (!games || !mGameServicesButton) return;
  const bool signedIn = games->IsPlayerAuthenticated();
  if (signedIn == mGsSignedIn) return;
  mGsSignedIn = signedIn;
  MPTK::logMessage(signedIn ? "MGameCenterManager::GameCenter_IsPlayerAuthenticated"
                            : "MGameCenterManager::GameCenter_IsPlayer NOT Authenticated");
  mGameServicesButton->RemoveImage(mGsImageIndex);
  mGsImageIndex =
      mGameServicesButton->SetImage(signedIn ? mGsImageOn : mGsImageOff, 0, 0, KivoVector2{0, 0});
}

void TMainMenu::CheckChapter() {
  Neighbours& n = GetNeighbours();
  const int chapter = n.profile->GetCurrentChapter();
  // Chapter 0 is the first one: comparing it as it is would reload the
  // textures at every draw.
  if ((chapter == 0 ? 1 : chapter) == mChapter) return;
  mChapter = chapter == 0 ? 1 : chapter;
  for (int i = 1; i <= 5; ++i) n.foundation->FreeTexture("map" + std::to_string(i));
  n.foundation->LoadXml("chapter" + std::to_string(mChapter), true);
  n.foundation->SetTextureChapter(mChapter);
}

void TMainMenu::ToggleDeveloperFlag() {
#ifdef HALVEX_DEVELOPER_TOOLS
  TInstances& inst = TInstances::GetTInst();
  inst.mCheatMode = !inst.mCheatMode;
  ShowDeveloperButtons();
#endif
}

void TMainMenu::ShowDeveloperButtons() {
  // Also when the flag was cleared behind the menu (the game came back to
  // the foreground): the buttons must not stay up without it.
  const bool on = IsShown(kMusicId) && TInstances::GetTInst().mCheatMode;
  for (ZX5Button* b : {mClearButton, mLevelsButton})
    if (b && IsShown(b->mId) != on) ShowButton(b, on);
}

void TMainMenu::ClearProgress() {
  Neighbours& n = GetNeighbours();
  if (n.profile->IsFacebookLogged()) n.social->FacebookLogout();
  n.profile->CreateNewUser();
  n.level->CheckTutorialStep();
  gKivoAppBase->SetLastFbId(KivoString());
  MPTK::logMessage("Clear all");
  MPTK::logMessage("Clear all progress successfull");
}

}  // namespace Kivo
