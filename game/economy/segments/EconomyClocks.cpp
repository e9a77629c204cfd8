/*
 * Answers each time or country query from the installed function if there is one, otherwise from
 * the game's own source. The queries share one static set of clocks, so an installation affects
 * later callers until it is replaced or reset.
 */
#include "game/economy/segments/EconomyClocks.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "game/profile/backend/ServerTime.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/MGeoLocation.h"

namespace economy {

namespace {
Clocks& Installed() {
  static Clocks clocks;
  return clocks;
}
}  // namespace

void SetClocks(const Clocks& clocks) { Installed() = clocks; }
void ResetClocks() { Installed() = Clocks(); }

long long ServerSeconds() {
  if (Installed().serverSeconds) return Installed().serverSeconds();
  return ServerTime::GetInstance()->GetTime();
}

long long WallSeconds() {
  if (Installed().wallSeconds) return Installed().wallSeconds();
  return static_cast<long long>(MPTK::unixTime());
}

uint32_t AppMilliseconds() {
  if (Installed().appMilliseconds) return Installed().appMilliseconds();
  // Reads 0 while no application object exists.
  return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetClock() : 0;
}

bool Country(std::string* out) {
  if (Installed().country) return Installed().country(out);
  Halvex::sLocation* location = Halvex::MGeoLocation::getInstance()->getLocation();
  // On false, out is left untouched.
  if (!location) return false;
  *out = location->country;
  return true;
}

}  // namespace economy
