// What the profile asks of the map scene while one is shown.
#pragma once

namespace Kivo {

class Scene;

// Shows the wings of a friend's bonus on that level's point of the map.
void SetWingsToLevel(Scene* scene, int level);

// Clears the shown map scene's busy flag (a login answer came); nothing
// while no map is shown.
void ClearMapSceneBusy();

}  // namespace Kivo
