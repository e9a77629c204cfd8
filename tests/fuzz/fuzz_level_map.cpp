// Feeds one input as a level's map text to the board's level map reader.
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/tmx/TmxMap.h"
#include "game/match3/board/Match3Puzzle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tmx::Map map;
  map.ParseText(std::string(reinterpret_cast<const char*>(data), size));
  if (map.hasError) return 0;
  TMatch3Puzzle board(1, 0, 0, false);
  board.mCellW = board.mCellH = 64;
  board.mGoals = {Kivo::COND_DROPS, Kivo::COND_DIAMOND};
  board.mPieceTypes = {{L"0", L"", 0, COLOR_BLUE, SPECIAL_NONE}};
  board.ReadLevelMap(map);
  return 0;
}
