#include "game/map/scene/SceneSales.h"

#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/profile/PlayerProfile.h"
#include "halvex/android/MPromo.h"

namespace map {

void SceneMade() {
  Kivo::Stocks* stocks = Kivo::Stocks::GetInstance();
  stocks->localActionGlobalOff =
      MPromo::SwrveGetResources("LocalActionGlobalOff", "settings") == "true";
  auto* profile = dynamic_cast<GamePlay::PlayerProfile*>(GamePlay::TProfile::GetProfile());
  // With the local sales off, a running local bank sale ends now.
  if (stocks->localActionGlobalOff && profile && profile->GetActionActive("bank") &&
      profile->GetLastAction("bank").find("local") != std::string::npos) {
    profile->SetActionActive(false, "bank");
    profile->SetActionEndTime(static_cast<long>(GamePlay::GetServerTime()) - 1, "bank");
    Kivo::RemoveFile(Kivo::GetAppDataFolder() + L"action/bank_local_action.xml");
    Kivo::Stocks::unloadStoreData();
  }
  TriggerSystem::GetInstance()->Event(TE_MAP_ENTERED);
}

void SceneSetUp() {
  Kivo::Stocks::checkStoreStock();
  Kivo::Stocks::checkBankStocks();
}

}  // namespace map
