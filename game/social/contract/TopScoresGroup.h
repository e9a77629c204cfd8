// The ranking group that frames the end-of-level windows: the win window or
// the final lose window beside the friends slider, over a black dim. The
// board queues the group as its popup; a window's button gives the group its
// code through FadeOut, and the group pops itself with that code. The social
// code owns the group; without it, a test fake group without the slider
// answers (tests/support/fakes/owners).
#pragma once

#include "KivoRavez/widgets/Widget.h"

namespace Kivo {

class TopScoresGroup : public Widget {
 public:
  ~TopScoresGroup() override = default;
  // Builds the win window with the level's result, and the slider in win mode.
  virtual void SetWin(int level, int score, int star1, int star2, int star3, int stars) = 0;
  // Builds the final lose window, and the slider in lose mode.
  virtual void SetLose(int level, int star1, int star2, int star3, bool countLoss) = 0;
  // The window flies out; once it has gone the group pops with the code.
  virtual void FadeOut(int code) = 0;
  // Builds the level-start window of a level tapped on the map (its
  // stage, the three score thresholds, the player's best score and stars
  // on it), and the slider in info mode.
  virtual void SetInfo(int level, int stage, int star1, int star2, int star3, int score,
                       int stars) = 0;
  // The wait-for-login window over the group, for the window's login.
  virtual void Login() = 0;
  // A login asked from the map has answered: the window the group holds
  // takes the answer.
  virtual void ApplyLoginAnswer() = 0;
  // The window the group holds (null before SetWin or SetLose, or once it
  // has flown out).
  virtual Widget* GetWindow() = 0;
  // Cleared by the board when it makes the group.
  bool mFlag = true;
  // Set while a request of the group's own runs (the map's back key waits).
  bool mBusy = false;
};

// A new group for the board whose level ended; the caller queues it.
TopScoresGroup* CreateTopScoresGroup(Widget* board);

}  // namespace Kivo
