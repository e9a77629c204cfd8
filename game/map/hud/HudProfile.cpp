/*
 * Answers the map HUD's questions from the current player profile and passes its changes on, so
 * that HUD code needs no null checks of its own. The profile is looked up afresh on each call and
 * no state is kept here; a missing profile turns reads into defaults and writes into no-ops.
 */
#include "game/map/hud/HudProfile.h"

#include "game/profile/PlayerProfile.h"

namespace Kivo {
namespace hudprofile {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }
// Null both when there is no profile and when the current one is of another class, as the
// dynamic_cast fails then.
GamePlay::PlayerProfile* Saved() { return dynamic_cast<GamePlay::PlayerProfile*>(Profile()); }

}  // namespace

int Coins() { return Profile() ? Profile()->GetCoins() : 0; }
int Hearts() { return Profile() ? Profile()->GetHearts() : 0; }
// A stored cap of 0 or less counts as unset and reads as 5.
int MaxHearts() { return Saved() && Saved()->GetMaxHearts() > 0 ? Saved()->GetMaxHearts() : 5; }
int LifeTimer() { return Saved() ? Saved()->GetTimer() : 0; }
int NextLevel() { return Profile() ? Profile()->GetCurrentMatch3Level() : 1; }

std::vector<std::string> Buildings() {
  return Saved() ? Saved()->GetBuildings() : std::vector<std::string>();
}

bool SaleActive(const std::string& saleClass) {
  return Saved() && Saved()->GetActionActive(saleClass);
}

void CheckActionFileExists() {
  if (Saved()) Saved()->CheckActionFileExists();
}

double ObjectVersion(const std::string& name) { return Saved() ? Saved()->GetObjectVersion(name) : 0; }

void StartBankSale() {
  GamePlay::PlayerProfile* saved = Saved();
  if (!saved) return;
  saved->SetActionActive(true, "bank");
  saved->SetActionPurchased(false, "bank");
  saved->SaveProfile();
}

void SetLastAction(const std::string& name, const std::string& saleClass) {
  if (Saved()) Saved()->SetLastAction(name, saleClass);
}

void SetActionId(const std::string& id) {
  if (Saved()) Saved()->SetActionId(id);
}

void SetBool(const std::string& name, bool value) {
  if (Profile()) Profile()->SetBoolValue(name, value);
}

void SetInteger(const std::string& name, int value) {
  if (Profile()) Profile()->SetIntegerValue(name, value);
}

}  // namespace hudprofile
}  // namespace Kivo
