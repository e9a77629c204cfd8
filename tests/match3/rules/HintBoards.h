// For the hint, shuffle and tutorial tests: a taunt display that records
// what it was asked to show, rows that hold no line of three and no move,
// and the tutorial manager's steps over the profile's step.
#pragma once

#include <string>
#include <vector>

#include "game/match3/board/Match3Puzzle.h"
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

// The manager reads the profile's step again when asked to check it.
struct TutorialSteps : TMatch3Puzzle::BoardTutorial {
  void SortTutorialByLevel(int level) override { sortedFor = level; }
  std::vector<int> GetLevelSteps() const override {
    return sortedFor >= 0 ? steps : std::vector<int>{};
  }
  int GetCurrentStep() const override { return current; }
  int CheckTutorialStep() override { return current = profile; }
  bool IsWindowShown() const override { return window; }
  int GetProfileTutorialStep() const override { return profile; }
  void SetProfileTutorialStep(int step) override { profile = step; }
  std::vector<int> steps;
  int profile = 0, current = 0, sortedFor = -1;
  bool window = false;
};

}  // namespace match3test
