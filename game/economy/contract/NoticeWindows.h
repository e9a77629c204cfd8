// The economy's small notice windows as the layers below open them: the
// coming-soon notice of the map's end-of-map cloud (queued as
// "ComingSoonWindow") and the window of the map HUD's events button (pushed
// as "EventsWindow"). Without the economy linked both answer null and
// nothing opens. Main thread only.
#pragma once

namespace Kivo {

class FlyingWindow;

// A new coming-soon window, built whole; the caller queues it.
FlyingWindow* CreateComingSoonWindow();
// A new events window when its background could be made, else null (the
// half-built window is deleted here).
FlyingWindow* CreateEventsWindow();

}  // namespace Kivo
