// The window of a won level, inside the ranking group: it records the
// level's result in the profile, counts the level's best stars up one by
// one with particles and sounds, and shows the title, the score, the first
// goal's icon and the dragon. Codes: 1 close ("win_exit" false) or next
// ("win_exit" true), 5 repeat; button 3 (the tutorial's Next) makes the
// next button press itself.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;
class TMatch3Puzzle;

namespace Kivo {

class Button;
class TopScoresGroup;
class TSpineManagerAlt;

class TPuzzleWinWindow : public FlyingWindow, public ButtonListener {
 public:
  enum { kClose = 0, kRepeat = 1, kNext = 2, kTutorialNext = 3 };

  TPuzzleWinWindow(TopScoresGroup* group, TMatch3Puzzle* board);
  ~TPuzzleWinWindow() override;

  void UpdateF(float seconds) override;
  void DrawEmbeded(Graphics* g) override;
  void ApplyLoginAnswer() override;
  void OnFlyEnd(bool flewIn) override;
  void ButtonDepress(int id) override;

  // Fills the window and records the result; the thresholds are not read.
  void Init(int level, int score, int, int, int, int stars);
  void Login();

  TopScoresGroup* mGroup;
  TMatch3Puzzle* mBoard;
  std::map<std::string, int> mLayout;
  float mScale = 1;
  std::shared_ptr<::TSprite> mBase;
  std::shared_ptr<::TSprite> mStars[3];
  std::shared_ptr<::TSprite> mGoalIcon;
  std::shared_ptr<::TSprite> mDragonLayer;
  std::unique_ptr<TSpineManagerAlt> mSpine;
  Button* mNext = nullptr;
  KivoString mTitle, mScoreText;
  TRect<int> mTitleRect{0, 0, 0, 0}, mScoreRect{0, 0, 0, 0};
  float mTitleScale = 1;
  // The score's font scale: a score too long for one line of its plate is
  // shrunk to it instead of wrapping out of it.
  float mScoreScale = 1;
  int mLevel = 0;
  int mStarCount = 1;
  int mShownStars = 0;
  float mStarTimer = 0;
  bool mRunPending = false, mRunActive = false, mStarSoundPlayed = false;
  bool mLoginInProgress = false;
  bool mButtonPressed = false;
  bool mScoreBeaten = false;
  // The emitters added to the base sprite, by file, in order.
  std::vector<std::string> mEmitters;

 private:
  int Number(const char* key) const;
  void AddEmitter(const char* file, int star);
  int mBaseX = 0, mBaseY = 0;
};

}  // namespace Kivo
