// The castles reach the bot layer and the tracker through the bots' own
// header.
#pragma once

#include "game/map/bots/TSceneBots.h"
