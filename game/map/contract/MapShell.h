// What the screen flow asks of the map layer: the map frame as its map
// services. The map defines it; the shell answers with its own where the
// map layer is not linked.
#pragma once

namespace Kivo {
class MapServices;
}

namespace map {

// The map frame; null without the map layer.
Kivo::MapServices* MapShell();

}  // namespace map
