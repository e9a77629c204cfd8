// The map scene's part in the sales and offers: the A/B switch for local
// sales, the set-up's sale check and its launch reports.
#include <string>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/data/DataManager.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/Neighbours.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

// Held as a replaceable function, so the source of the switch can be swapped. An empty function is
// allowed too: ApplyLocalSalesSwitch then reads the switch as not off.
std::function<std::string(const std::string&, const std::string&)> Scene::sAnalyticsResource =
    [](const std::string& resource, const std::string& key) {
      return MPromo::SwrveGetResources(resource, key);
    };

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }
GamePlay::PlayerProfile* Saved() { return dynamic_cast<GamePlay::PlayerProfile*>(Profile()); }

// Server time when the profile services exist, otherwise the device's own clock.
long ServerNow() {
  ProfileServices* services = GetNeighbours().profile;
  return services ? services->ServerTimeNow() : static_cast<long>(MPTK::unixTime());
}

}  // namespace

void Scene::ApplyLocalSalesSwitch() {
  Stocks* stocks = Stocks::GetInstance();
  const bool off = sAnalyticsResource && sAnalyticsResource("LocalActionGlobalOff", "settings") == "true";
  // Written on every call, in both directions, so local sales come back once the switch no longer
  // says exactly "true".
  stocks->localActionGlobalOff = off;
  GamePlay::PlayerProfile* saved = Saved();
  // Only a running bank sale whose last action name contains "local" is ended; any other bank sale
  // goes on.
  if (!off || !saved || !saved->GetActionActive("bank") ||
      saved->GetLastAction("bank").find("local") == std::string::npos)
    return;
  saved->SetActionActive(false, "bank");
  // One second behind the current time, so the sale is over by its end time as well as by its
  // flag.
  saved->SetActionEndTime(ServerNow() - 1, "bank");
  RemoveFile(GetAppDataFolder() + L"action/bank_local_action.xml");
  DataManager::getInstance()->unloadStoreData();
  MPTK::logMessage("Scene: local sales are off, the local bank sale ends");
}

void Scene::CheckSalesAtInit() {
  Stocks::checkStoreStock();
  Stocks::checkBankStocks();
}

void Scene::ReportSceneLaunch() {
  GamePlay::TProfile* profile = Profile();
  const long now = ServerNow();
  const long pause = DataManager::getInstance()->getTimePauseActionEvents();
  // A report made within the pause (the value is when it was made) is not
  // made again.
  auto recent = [&](const char* name) {
    // 0 means no report is on record, so without a profile both reports go out. With a pause of
    // 3600 and a report at 1000, 4600 still counts as recent and 4601 does not.
    const int at = profile ? profile->GetIntegerValue(name, 0) : 0;
    return at != 0 && now - at <= pause;
  };
  if (!recent("first_launch_scene")) {
    MPromo::SwrveSendEvent("first_launch_scene");
    if (profile && profile->GetBoolValue("action_bank_loaded", false))
      MPromo::SwrveSendEvent("first_launch_scene_bank");
  }
  if (!recent("OneTimeOffer")) {
    MPromo::SwrveSendEvent("OneTimeOffer");
    // Shares the OneTimeOffer pause, so the offer system hears of a launch only when that report
    // is sent.
    OfferSystem::Event(2);
  }
}

}  // namespace Kivo
