// What the profile's login flows ask of the Facebook service: whether the
// game holds the player's own record, the player's Facebook id, the logout
// after a failed login, and the news that both login answers came. Until
// the social library is linked the profile's weak fallbacks answer: no
// player id, nothing to log out.
#pragma once

#include <string>

namespace Kivo {
namespace FacebookAccount {

bool HasPlayer();
// The logged-in player's Facebook id; empty without a login.
std::string PlayerId();
void Logout();
void ProfileCame();

}  // namespace FacebookAccount
}  // namespace Kivo
