// The praise texts over the board: the level interface's taunt display, as
// far as the board's rules call it. The display itself is the level
// interface's; the board only says which text to show.
#pragma once

class TTauntManager {
 public:
  virtual ~TTauntManager() = default;
  // A cascade's praise, grade 1 to 4.
  virtual void ShowCombo(int grade) = 0;
  // The text over a board the game reshuffles.
  virtual void ShowShuffle() = 0;
  // The text when the level's goals are reached.
  virtual void ShowWinText() = 0;
  virtual void Pause(bool paused) = 0;
};
