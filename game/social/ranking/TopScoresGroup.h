// The ranking group: one stage actor over a dim that holds the win window,
// the final lose window or the level-start window beside the friends
// slider. When the window is left the group hides both, fades the dim out
// and pops itself with the window's code. Frame thread only.
#pragma once

#include "game/social/contract/TopScoresGroup.h"

class TMatch3Puzzle;

namespace Kivo {

class FriendsSlider;
class LevelInfo;
class TPuzzleLoseWindow2;
class TPuzzleWinWindow;
class TTutorialTextWindow;

namespace social {

class TopScoresGroup : public Kivo::TopScoresGroup {
 public:
  enum { kFadingIn = 0, kFadingOut = 1, kSteady = 2 };
  enum { kWin = 0, kLose = 1, kInfo = 2 };

  // board: the level whose end the group shows (null on the map).
  explicit TopScoresGroup(TMatch3Puzzle* board = nullptr);
  ~TopScoresGroup() override;

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float dt) override;
  void Draw(Graphics* g) override;
  void KeyUp(int key) override;

  void SetWin(int level, int score, int star1, int star2, int star3, int stars) override;
  void SetLose(int level, int star1, int star2, int star3, bool flag) override;
  void SetInfo(int level, int info, int star1, int star2, int star3, int best, int extra) override;
  void FadeOut(int code) override;
  void Login() override;
  void ApplyLoginAnswer() override;
  Widget* GetWindow() override;

  // The dim is drawn while the board's flag stays set (cleared for the
  // final lose screen).
  bool DrawsDim() const { return mFlag; }

  float fadeTime = 0;
  float dimAlpha = 0;
  float dimMaxAlpha = 0.65f;
  int fadeDuration = 35;
  int star1 = 0, star2 = 0, star3 = 0;
  int score = 0;
  int resultCode = 0;
  int fadeState = kFadingIn;
  int mode = kWin;
  TPuzzleLoseWindow2* loseWindow = nullptr;
  TPuzzleWinWindow* winWindow = nullptr;
  LevelInfo* levelInfo = nullptr;
  FriendsSlider* slider = nullptr;
  bool tutorialShown = false;
  TTutorialTextWindow* tutorial = nullptr;
  // The fade-out has ended; the group pops once its children have flown out.
  bool fadedOut = false;
  // The pop was asked for (the group pops once).
  bool popped = false;

 private:
  bool HasWindow() const { return loseWindow || winWindow || levelInfo; }
  void AddTutorial(TTutorialTextWindow* window);
  // The child is still in the group (a flown-out child is deleted).
  bool Holds(Widget* child);
  TMatch3Puzzle* mBoard;
};

}  // namespace social
}  // namespace Kivo
