// The analytics reports of the castle bot tracker, recorded in place of the
// economy's routes to the services: "Swrve <name> [keys] [values]" and
// "Upsight <name>|<s1>|...|<s5>".
#pragma once

#include <string>
#include <vector>

namespace botstest {

std::vector<std::string>& Reports();
// The recorded reports of the castles ("Building_" in them), and forgotten.
std::vector<std::string> TakeCastleReports();

}  // namespace botstest
