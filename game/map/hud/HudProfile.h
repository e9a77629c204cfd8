// What the map HUD reads and writes of the player's profile: the contract
// view for coins and lives, the saved profile for the rest (the life timer,
// the lives' cap, the buildings, the sales). Without a saved profile (a
// stand-in) those read as a fresh player's: no timer, five lives at most,
// nothing built, no sale.
#pragma once

#include <string>
#include <vector>

namespace Kivo {
namespace hudprofile {

int Coins();
int Hearts();
int MaxHearts();
// Seconds until the next life; 0 or less: no timer.
int LifeTimer();
// The next level to play.
int NextLevel();
std::vector<std::string> Buildings();
// The sale of that class ("bank", "store") runs.
bool SaleActive(const std::string& saleClass);
void CheckActionFileExists();
double ObjectVersion(const std::string& name);
// Switches the bank sale on, not purchased, and saves.
void StartBankSale();
void SetLastAction(const std::string& name, const std::string& saleClass);
void SetActionId(const std::string& id);
void SetBool(const std::string& name, bool value);
void SetInteger(const std::string& name, int value);

}  // namespace hudprofile
}  // namespace Kivo
