/*
 * Reads the leaderboard id from the app's properties; without an app, or when the lookup gives
 * nothing or the key itself, it answers "leaderboard_main".
 */
#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/shell/Neighbours.h"

namespace Kivo {

std::string GameLeaderboardId() {
  const KivoString key = L"LEADERBOARD_ID";
  const KivoString id = gKivoAppBase ? gKivoAppBase->GetPropertiesString(key) : KivoString();
  return id.empty() || id == key ? "leaderboard_main" : KivoStringToString(id);
}

}  // namespace Kivo
