#include "game/social/SocialProfile.h"

namespace Kivo {
namespace social {

namespace {
GamePlay::PlayerProfile* gProfile = nullptr;
}  // namespace

GamePlay::PlayerProfile* Profile() { return gProfile ? gProfile : GamePlay::PlayerProfile::GetProfile(); }
void UseProfile(GamePlay::PlayerProfile* profile) { gProfile = profile; }

}  // namespace social
}  // namespace Kivo
