// The parts of the level screen that the level interface and the bots draw
// over and between the board's own layers. The board calls them in its
// fixed order; the default draws nothing for a part the game does not have
// yet. Tests install a recorder.
#pragma once

class TMatch3Puzzle;
namespace Kivo {
class Graphics;
}

namespace match3 {

class BoardDrawParts {
 public:
  virtual ~BoardDrawParts() = default;
  // The level HUD's parts (ui/HudSteps.cpp).
  virtual void Interface(TMatch3Puzzle& board, Kivo::Graphics* g);
  virtual void FloatingScores(TMatch3Puzzle& board, Kivo::Graphics* g);
  virtual void Timer(TMatch3Puzzle& board, Kivo::Graphics* g);
  // The two bot managers' Draw, while the board has them.
  virtual void BoardBots(TMatch3Puzzle& board, Kivo::Graphics* g);
  virtual void PieceBots(TMatch3Puzzle& board, Kivo::Graphics* g);
  // The board's effects manager, with its two atlas batches.
  virtual void FxManager(TMatch3Puzzle& board, Kivo::Graphics* g);
  // The power-up bar, while the board has one.
  virtual void Inventory(TMatch3Puzzle& board, Kivo::Graphics* g);
  virtual void ScorePanel(TMatch3Puzzle& board, Kivo::Graphics* g);
  virtual void Taunts(TMatch3Puzzle&, Kivo::Graphics*) {}
  virtual void Fade(TMatch3Puzzle& board, Kivo::Graphics* g);
  // The board's developer piece strip, while it has one.
  virtual void CheatPanel(TMatch3Puzzle& board, Kivo::Graphics* g);
};

// The parts in use; null restores the default.
BoardDrawParts& GetBoardDrawParts();
void SetBoardDrawParts(BoardDrawParts* parts);

}  // namespace match3
