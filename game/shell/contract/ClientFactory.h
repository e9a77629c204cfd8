// The game's application object, made by the engine's first frame tick,
// which owns it from then on and deletes it after End.
#pragma once

class MApplication;

MApplication* CreateGameApplication();
