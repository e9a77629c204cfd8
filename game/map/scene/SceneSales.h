// What the map scene tells the triggers and the sales: a scene made is the
// map entered; the A/B switch of the local sales, read as the scene is made;
// the store and bank sales checked at the end of its set-up.
#pragma once

namespace map {

void SceneMade();
void SceneSetUp();

}  // namespace map
