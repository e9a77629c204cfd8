// The social and economy services as StandInNeighbours finds them, until
// those libraries register their own through SetNeighbours.
#pragma once

#include "game/shell/Neighbours.h"

namespace Kivo {

// The social library's own (tests that link without it have a fake).
SocialServices* OwnSocialServices();
FacebookSession* OwnFacebookSession();
// EconomyForwarding.cpp: analytics, triggers, offers, store and sales go to
// their owners' contracts.
EconomyServices* ForwardingEconomyServices();

}  // namespace Kivo
