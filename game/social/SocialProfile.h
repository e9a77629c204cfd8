// The player profile the social code works with: the game's own, unless a
// test gives it a profile of a simulated device.
#pragma once

#include "game/profile/PlayerProfile.h"

namespace Kivo {
namespace social {

GamePlay::PlayerProfile* Profile();
// Null gives the game's own profile back.
void UseProfile(GamePlay::PlayerProfile* profile);
// The profile is there and holds a login.
bool ProfileLoggedIn();
// The backend's clock now, in Unix seconds.
long long ServerNow();

}  // namespace social
}  // namespace Kivo
