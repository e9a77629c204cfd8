/*
 * Pays out the prizes of castles marked as finished in the profile, clearing each mark as it goes
 * and saving once at the end.
 */
#include "game/map/castles/CastlePrizes.h"

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/map/castles/LocalBots.h"
#include "game/profile/PlayerProfile.h"
#include "halvex/core/MPTK.h"

bool GrantPendingCastlePrizes(GamePlay::PlayerProfile& profile) {
  // A copy, so clearing marks inside the loop cannot disturb the iteration.
  const std::vector<int> pending = profile.GetPendingCastlePrizes();
  if (pending.empty()) return false;
  LocalBots* tracker = LocalBots::GetInstance();
  for (int id : pending) {
    const Kivo::sCastle* castle = Kivo::DataManager::getInstance()->getCastleByID(id);
    // An unknown id gives an empty prize list, yet its mark is still cleared below, so it does not
    // come back on the next call.
    if (!castle) MPTK::logMessage("castle %d of a pending prize is not in the castle table", id);
    for (const Kivo::CastlePrize& prize : castle ? castle->prizes : std::vector<Kivo::CastlePrize>()) {
      if (prize.type == "gold") {
        profile.AddCoins(prize.num, true);
        if (id == tracker->completedCastle) tracker->castleCoins = prize.num;
      } else if (prize.type == "booster") {
        profile.AddBooster(prize.name, prize.boosterTime, prize.num);
      } else if (prize.type == "powerup") {
        // A pack gives its number of each of the four: num 2 adds eight power-ups.
        if (prize.name == "pack") {
          for (const char* name : {"hammer", "shuffle", "vert_line", "exchange"})
            profile.AddPowerup(std::string(name), prize.num);
        } else {
          profile.AddPowerup(prize.name, prize.num);
        }
      }
    }
    profile.ClearPendingCastlePrize(id);
  }
  profile.SaveProfile();
  return true;
}
