/*
 * Gathers the three server settings into one value and tests them for emptiness, so a caller can
 * ask Complete() before it sends.
 */
#include "game/profile/backend/BackendSettings.h"

#include "game/foundation/data/DataManager.h"
#include "halvex/core/MPTK.h"

BackendSettings BackendSettings::FromServerSettings() {
  Kivo::DataManager* data = Kivo::DataManager::getInstance();
  return BackendSettings{data->GetAppID(), data->GetRestAPI(), data->GetServerUrl()};
}

// With several empty, only the first in this order is named: empty appId and url give "app_ID".
const char* BackendSettings::Missing() const {
  return restKey.empty() ? "rest_API"
         : appId.empty() ? "app_ID"
         : url.empty()   ? "server_url"
                         : nullptr;
}

bool BackendSettings::Complete(const char* who) const {
  const char* missing = Missing();
  if (!missing) return true;
  MPTK::logMessage("%s: server setting '%s' is missing; backend calls stay offline", who, missing);
  return false;
}
