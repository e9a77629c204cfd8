// The two readings of panels_settings.xml behind Kivo::Settings, over a
// reader that is already open: every panel's numbers (first value of a key
// wins, panels of one name merged), and the groups by parent path (the last
// unbroken run of start tags under a parent is what it keeps).
#pragma once

#include <map>
#include <string>

#include "game/shell/contract/ShellServices.h"

namespace Kivo {

class XMLParser;

// Refills panels in place: an existing panel's map is cleared, never erased.
void ReadAllPanels(XMLParser& parser, std::map<std::wstring, Settings::Numbers>& panels);
void ReadPanelGroups(XMLParser& parser, std::map<std::wstring, Settings::Numbers>& groups);

}  // namespace Kivo
