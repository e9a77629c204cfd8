// What a board reports to the own analytics and the triggers: the level
// start statistic and the trigger events (0 level start, 1 won, 3 quit).
// The economy layer defines these; the board's tests link a fake.
#pragma once

namespace Economy {

void StatsLevelStart(int level);
void TriggerEvent(int event);

}  // namespace Economy
