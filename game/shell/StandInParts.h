// The shell's stand-ins for the social and economy services, one marked file
// each, until those libraries register their own through SetNeighbours.
#pragma once

#include "game/shell/Neighbours.h"

namespace Kivo {

// SocialStandIn.cpp: Facebook logged out, no friends, no news.
SocialServices* SocialStandInServices();
FacebookSession* SocialStandInSession();
// The social library's own, once it is linked (weak fallbacks: null).
SocialServices* OwnSocialServices();
FacebookSession* OwnFacebookSession();
// EconomyStandIn.cpp: analytics, triggers, offers, store and sales send nothing.
EconomyServices* EconomyStandInServices();

}  // namespace Kivo
