// Test fake of the social library's analytics for binaries that link without
// it: there is none, so StatsInterface's in-memory base keeps the reports.
#include "game/economy/contract/EconomyWindows.h"

StatsInterface* OwnStatsInterface() { return nullptr; }
