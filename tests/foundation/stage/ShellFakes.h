// Layout numbers by panel for the shell's fake settings, and a count of the
// live tips objects.
#pragma once

#include <map>
#include <string>

#include "game/shell/contract/ShellServices.h"

namespace stagetest {
extern std::map<std::wstring, std::map<std::string, int>> gPanels;
extern int gTipsMade;
}  // namespace stagetest
