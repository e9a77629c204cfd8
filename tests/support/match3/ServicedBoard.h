// A board laid out from ASCII rows that reaches recording stand-ins for the
// level's services: the effects manager, the goal panels, the score bar,
// the balance table, the fall effects and the sound player; with the turn
// driver. Lay what the board must see first (blockers, goals) between the
// construction and Wire.
#pragma once

#include <string>
#include <vector>

#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Balance.h"
#include "game/match3/ui/Match3Score.h"
#include "tests/support/match3/BoardFixture.h"
#include "tests/support/match3/RecordingServices.h"

namespace match3test {

struct ServicedBoard {
  // countingPanels: the goal panels count covers, a resource and skulls.
  explicit ServicedBoard(const std::vector<std::string>& rows,
                         const std::vector<std::string>& marks = {}, bool countingPanels = false)
      : panels(countingPanels), board(1, 0, 0, false), driver(board) {
    LayOut(board, rows, GemsAtlas());
    if (!marks.empty()) Mark(board, marks);
  }
  ~ServicedBoard() {
    board.mFxManager = nullptr;
    board.mInterface = nullptr;
    board.mScorePanel = nullptr;
    board.mBalance = nullptr;
    board.mFallEffects = nullptr;
    board.mButterflyManager = nullptr;
  }
  ServicedBoard(const ServicedBoard&) = delete;
  ServicedBoard& operator=(const ServicedBoard&) = delete;

  // All six colours (refills: and spawn cells on the top row), the fall
  // lines, the empty cells and the colour map of the board as laid; base
  // points 10; the services; the seed; then the level's start is over.
  void Wire(long seed, bool refills) {
    for (int i = 0; i < 6; ++i) board.mTypeEnabled[i] = true;
    board.mTypeCount = 6;
    if (refills) EnableRefills(board);
    board.CreateColorsList();
    board.BuildFallLines();
    board.ConstructEmptyFields();
    board.CreateColorMap();
    board.mBasePoints = 10;
    board.mAmplifier = 1;
    board.mBalance = &balance;
    board.mFxManager = &fx;
    board.mInterface = &panels;
    board.mScorePanel = &bar;
    board.mFallEffects = &flights;
    board.mDestroyAtlas = MakeAtlas({"blow1", "circle", "destroy"});
    board.Random().Seed(seed);
    LayOutCellRects(board);
    driver.Start();
  }

  RecordingFx fx;
  RecordingPanels panels;
  FallEffectsRecorder flights;
  TMatch3ScorePanel bar;
  TMatch3Balance balance;
  SoundRecorder sounds;
  TMatch3Puzzle board;
  TurnDriver driver;
};

}  // namespace match3test
