// Feeds one input to the TMX reader as a map's text and reads every tile
// back through the bounds-checked getters.
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/tmx/TmxMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tmx::Map map;
  map.ParseText(std::string(reinterpret_cast<const char*>(data), size));
  long sum = 0;
  for (const Tmx::Layer* layer : map.layers) {
    // Every cell through the getters, and the cells just outside the layer.
    for (size_t i = 0; layer->width > 0 && i < layer->tiles.size(); ++i) {
      const int x = static_cast<int>(i % static_cast<size_t>(layer->width));
      const int y = static_cast<int>(i / static_cast<size_t>(layer->width));
      Tmx::MapTile t = layer->GetTile(x, y);
      // An unset cell says tileset 0 even when the map has none.
      if (t.tilesetId >= 0 && t.tilesetId < static_cast<int>(map.tilesets.size()))
        sum += map.GetTileset(t.tilesetId)->firstGid;
      sum += t.id;
    }
    sum += layer->GetTileId(-1, 0) + layer->GetTileId(0, -1) + layer->GetTileId(layer->width, 0) +
           layer->GetTileId(0, layer->height);
  }
  return sum == 42 ? 0 : 0;
}
