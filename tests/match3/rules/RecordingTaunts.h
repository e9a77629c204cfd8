// Boards for the hint and shuffle tests: a taunt display that records what
// it was asked to show, and rows that hold no line of three and no move.
#pragma once

#include <string>
#include <vector>

#include "game/match3/ui/TauntManager.h"

namespace match3test {

struct RecordingTaunts : TTauntManager {
  void ShowCombo(int grade) override { calls.push_back("combo " + std::to_string(grade)); }
  void ShowShuffle() override { calls.push_back("shuffle"); }
  void ShowWinText() override { calls.push_back("win"); }
  void Pause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  std::vector<std::string> calls;
};

// Colour (x + 3y) mod 6 at each cell.
inline std::vector<std::string> StuckRows(int w, int h) {
  const char letters[] = "bgoywr";
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rows[y][x] = letters[(x + 3 * y) % 6];
  return rows;
}

}  // namespace match3test
