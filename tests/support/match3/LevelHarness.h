// A level played on the real centre stage of a headless GL surface: the
// board is built by its own Init from a small package folder (a level table
// and a TMX map whose "Pieces" layer presets every cell), pushed as
// "Match3Puzzle", and stepped through the widget manager at a fixed frame
// time, so every frame runs the board's own frame entry and turn loop. The
// board's sounds, the music it asks for and the pops it makes are recorded.
//
// Pieces rows, one string per row, one character per cell: '0'..'3' a gem
// of the level's four types, '.' a cell without preset piece, '#' a hole.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/shell/ProfileStandIn.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace match3test {

// The headless run's frame: 1/60 s.
constexpr float kLevelFrame = 1.0f / 60;

struct LevelSpec {
  // "moves" or "time" (a timer level of `seconds`).
  std::string type = "moves";
  int moves = 20;
  int seconds = 60;
  int winScore = 500;
  // No line of three and a move at (1,0)-(1,1).
  std::vector<std::string> pieces = {"01230", "12301", "20012", "30123", "01230"};
  // The opening comic's first episode ("" for none) and the end comic.
  std::string comic;
  std::string endComic;
  // The level's "bots" element, "" for none; the package's piece-bot table
  // then names every kind with a bone animation file of no frames.
  std::string bots;
};

// Level 1 of the package in dir as a level test writes it, for a rig that
// is not a level test; the puzzle data is read again at the next start.
void WriteLevelPackage(const testsupport::TempDir& dir, const LevelSpec& spec);

class LevelTest : public popuptest::PopupTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes level 1 of the package; StartLevel reads it.
  void WriteLevel(const LevelSpec& spec);
  // A comic episode "comix/<name>.xml" of one short phase, followed by next.
  void WriteComic(const std::string& name, const std::string& next);
  // A new board of the level, built by Init and pushed on the centre stage.
  TMatch3Puzzle& StartLevel(int level = 1);
  // One frame of the whole widget tree.
  void Step(float dt = kLevelFrame);
  void Steps(int n, float dt = kLevelFrame);
  // Frames until done() holds, at most maxFrames; the frames taken (0 when
  // it held at once), or -1.
  int StepUntil(const std::function<bool()>& done, int maxFrames, float dt = kLevelFrame);
  // A press and release at a screen point, or at the middle of a cell.
  void Tap(int x, int y);
  void TapCell(int x, int y);
  Kivo::TPoint<int> CellCentre(int x, int y) const;
  // Pops the board off the centre stage and lets it go.
  void PopBoard();
  // The board is the centre stage's top actor.
  bool BoardOnTop() const;
  // The board's own draw, as the widget tree's draw runs it.
  void DrawBoard();

  TMatch3Puzzle* board = nullptr;
  // "name code" for every pop the board's listener heard.
  std::vector<std::string> pops;
  std::vector<std::string> sounds;
  std::vector<std::string> music;
  // The profile the level reaches, fresh for each test: not a first launch.
  Kivo::ProfileStandIn profile;

 private:
  class Listener : public VoruZuvuder::StageListener {
   public:
    explicit Listener(LevelTest& test) : mTest(test) {}
    void OnPop(Kivo::KivoString name, int code) override;

   private:
    LevelTest& mTest;
  };
  Listener mListener{*this};
};

}  // namespace match3test
