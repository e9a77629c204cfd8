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
  for (const Tmx::Layer* layer : map.layers)
    for (int y = -1; y <= layer->height; ++y)
      for (int x = -1; x <= layer->width; ++x) {
        Tmx::MapTile t = layer->GetTile(x, y);
        if (t.tilesetId >= 0 && t.tilesetId < static_cast<int>(map.tilesets.size()))
          sum += map.GetTileset(t.tilesetId)->firstGid;
        sum += t.id;
      }
  return sum == 42 ? 0 : 0;
}
