// The own analytics' calls for code that sees the profile's reporting
// contract, where the contract's function names hide the class's.
#pragma once

#include <string>

namespace Kivo {
namespace social {

void StatsCoins(int balance);
void StatsPowerup(const std::string& counts);
void StatsLoadData(const std::string& userId);

}  // namespace social
}  // namespace Kivo
