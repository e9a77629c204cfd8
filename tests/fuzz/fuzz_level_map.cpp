// Feeds one input as a level's map text to the board's level map reader.
#include <android/log_desktop.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/foundation/tmx/TmxMap.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Interface.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  android_log::setStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tmx::Map map;
  map.ParseText(std::string(reinterpret_cast<const char*>(data), size));
  if (map.hasError) return 0;
  // A plain level with flower factories and tutorial steps, then a random one
  // whose drops and diamonds go to the goal panels.
  for (bool random : {false, true}) {
    Kivo::TMatch3Interface ui;
    ui.AddPanel(Kivo::COND_DROPS, 3, false);
    ui.AddPanel(Kivo::COND_DIAMOND, 0, false);
    TMatch3Puzzle board(1, 0, 0, false);
    board.mCellW = board.mCellH = 64;
    board.mGoals = {Kivo::COND_DROPS, Kivo::COND_DIAMOND};
    board.mPieceTypes = {{L"0", L"", 0, COLOR_BLUE, SPECIAL_NONE}};
    board.mRandomLevel = random;
    board.mInterface = &ui;
    board.mHasFactories = !random;
    if (!random) board.mButterflyManager = new TMatch3ButterflyManager;
    TutorialStep step;
    step.tmxId = 1;
    board.mTutorialData = {step};
    if (board.ReadLevelMap(map)) board.CreateTeleportPoints();
    board.mInterface = nullptr;
  }
  return 0;
}
