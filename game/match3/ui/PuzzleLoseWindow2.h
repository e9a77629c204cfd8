// The last window of a lost level, inside the ranking group: the level's
// title, a sad dragon, a text by the lives left and the life counter on a
// heart button, where the life just lost goes with a rising "-1" at 0.8 s.
// Codes: 1 close, 5 retry, -15 retry without lives, -25 buy a life.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;
class TTextSprite;
class TMatch3Puzzle;

namespace Kivo {

class Button;
class TopScoresGroup;

class TPuzzleLoseWindow2 : public FlyingWindow, public ButtonListener {
 public:
  enum { kClose = 0, kRetry = 1, kBuyLife = 2 };

  TPuzzleLoseWindow2(TopScoresGroup* group, TMatch3Puzzle* board);
  ~TPuzzleLoseWindow2() override;

  void UpdateF(float seconds) override;
  void DrawEmbeded(Graphics* g) override;
  void ApplyLoginAnswer() override;
  void OnFlyEnd(bool flewIn) override;
  void ButtonDepress(int id) override;

  // The title, the loss streak (when countLoss) and the sound; the three
  // thresholds are not read.
  void Init(int level, int, int, int, bool countLoss);
  void Login();
  // u = dt x 100: the heart's change at 40 (0.8 s), then the "-1" rising.
  void UpdateFrac(float u);

  // The heart's count: its first text, then its second once updated.
  KivoString HeartText() const;

  TopScoresGroup* mGroup;
  TMatch3Puzzle* mBoard;
  std::map<std::string, int> mLayout;
  float mScale = 1;
  std::shared_ptr<::TSprite> mRoot, mBackground, mTextStrip, mDragon;
  Button* mHeart = nullptr;
  Button* mRetry = nullptr;
  Button* mClose = nullptr;
  std::shared_ptr<::TTextSprite> mMinusOne;
  KivoString mTitle, mBody;
  TRect<int> mTitleRect{0, 0, 0, 0}, mBodyRect{0, 0, 0, 0};
  float mTitleScale = 1;
  int mLevel = 0;
  float mAnimTime = 0;
  bool mHeartUpdated = false, mMinusOneDone = false;
  bool mLoginInProgress = false;
  bool mButtonPressed = false;

 private:
  int Number(const char* key) const;
  TRect<int> HeartTextRect() const;
  int mBgX = 0, mBgY = 0;
  int mHeartW = 0, mHeartH = 0;
};

}  // namespace Kivo
