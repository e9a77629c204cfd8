// What the profile asks of the map scene while one is shown.
#pragma once

namespace Kivo {

class Scene;

// Shows the wings of a friend's bonus on that level's point of the map.
void SetWingsToLevel(Scene* scene, int level);

}  // namespace Kivo
