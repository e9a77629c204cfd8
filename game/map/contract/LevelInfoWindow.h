// What the ranking group asks of the map for the level-start window it
// frames: the window itself, filled for a level, and the duel's layout once
// the friends slider has its friends. The map defines these; below the map
// the group's fallbacks answer without a window.
#pragma once

namespace Kivo {

class FlyingWindow;
class TopScoresGroup;

// A new level-start window of the group, filled for the level; the group
// holds it. Null without the map.
FlyingWindow* CreateLevelInfo(TopScoresGroup* group, int level, int stage, int score, int stars);
// The friend to beat is chosen again and the duel laid out (the slider's
// call when its friends change).
void RecalcLevelInfoTarget(FlyingWindow* window);

}  // namespace Kivo
