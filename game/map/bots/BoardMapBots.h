// The board asks the map which castle bot waits on its level and reports a
// won level's catch; this hands those questions to the castle bot tracker.
#pragma once

namespace map {

// Installs the tracker as the board's map bots; the map frame calls it
// once, when it is made.
void InstallBoardMapBots();

}  // namespace map
