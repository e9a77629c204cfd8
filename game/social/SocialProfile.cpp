/*
 * Looks the profile up anew on each call; one set through UseProfile wins and is only borrowed, so
 * it must outlive its use.
 */
#include "game/social/SocialProfile.h"

namespace Kivo {
namespace social {

namespace {
GamePlay::PlayerProfile* gProfile = nullptr;
}  // namespace

GamePlay::PlayerProfile* Profile() { return gProfile ? gProfile : GamePlay::PlayerProfile::GetProfile(); }
void UseProfile(GamePlay::PlayerProfile* profile) { gProfile = profile; }

bool ProfileLoggedIn() {
  GamePlay::PlayerProfile* profile = Profile();
  return profile && profile->GetLoginStatus();
}

}  // namespace social
}  // namespace Kivo
