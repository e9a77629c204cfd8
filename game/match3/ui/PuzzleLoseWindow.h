// The first window of a lost level: why it was lost, a countdown and one
// offer to go on. A loss without a possible move (or while the vertical line
// of an earlier star continue is still unfired) offers a star continue;
// otherwise play on for coins, with a bonus power-up once a continue has been
// granted. Giving up (close, back key, countdown) leads to the final lose
// window; short of coins the window closes with 23 and the board opens the
// bank. Codes: 0 give up, 2 star continue, 6 bought, 23 bank, 5 bought in
// the window's own bank hook.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/foundation/stage/StageListener.h"
#include "game/shell/panels/IPanelListener.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/shell/windows/WidgetQueue.h"

class TSprite;
class TMatch3Puzzle;

namespace Kivo {

class Button;
class TGoldPanel;

class TPuzzleLoseWindow : public FlyingWindow,
                          public ButtonListener,
                          public VoruZuvuder::StageListener,
                          public WidgetQueue,
                          public IPanelListener {
 public:
  enum Reason { NO_MOVES = 0, OUT_OF_MOVES = 1, OUT_OF_TIME = 2, FLOWERS_GONE = 3, FLOWERS_GONE_2 = 4 };
  enum { kClose = 0, kPlayOn = 1, kStar = 2 };
  static constexpr int kBackKey = 98;

  // The window for that board's loss; the offer is chosen here.
  explicit TPuzzleLoseWindow(TMatch3Puzzle* board);
  ~TPuzzleLoseWindow() override;

  void UpdateF(float seconds) override;
  void KeyUp(int key) override;
  void MouseDown(int, int, int) override {}
  void MouseUp(int, int) override {}
  using Widget::MouseUp;
  void DrawEmbeded(Graphics* g) override;
  void OnFlyEnd(bool flewIn) override;
  void OnPop(KivoString name, int code) override;
  void ButtonDepress(int id) override;
  void OpenBankPanel() override;

  // The texts for the reason; the two numbers are not read.
  void Init(int, int, Reason reason);
  // The bonus of the bought continue: the record of id n, n - 1, ... whose
  // power-up is on the bar; none for n = 0.
  void AddBonus(int n, std::vector<std::string> names);
  // Rebuilt after the bank: buys by itself once it has flown in.
  void SetBuyMoves(bool on);
  void BuyExtraTime();
  void UseStar();
  void CreateTexture();

  // The seconds shown: total - elapsed - 1.
  int ShownSeconds() const { return mTotalSeconds - mElapsedSeconds - 1; }
  bool StarOffer() const { return mStarOffer; }

  TMatch3Puzzle* mBoard;
  std::map<std::string, int> mLayout;
  TGoldPanel* mGoldPanel = nullptr;
  SharedItemRef<KivoImage> mBackgroundImage;
  std::shared_ptr<::TSprite> mBackground;
  std::shared_ptr<::TSprite> mField, mDragon, mTimerBg;
  Button* mOfferButton = nullptr;
  Button* mCloseButton = nullptr;
  KivoString mTitle, mDescription;
  TRect<int> mTitleRect{0, 0, 0, 0}, mDescriptionRect{0, 0, 0, 0}, mTimerRect{0, 0, 0, 0};
  float mTitleScale = 1;
  float mDescriptionScale = 0;
  int mReason = 0;
  int mMovesPrice = 0;
  int mTotalSeconds = 0, mElapsedSeconds = 0, mRemaining = 15;
  float mTimer = 0;
  bool mBusy = false, mClosing = false, mBuyOnArrival = false;
  bool mStarOffer = false;
  // The give-up has flown the window out: it happens once.
  bool mGaveUp = false;
  std::string mBonusName;
  int mBonusCount = 0;
  std::shared_ptr<::TSprite> mBonusSprite;
  KivoString mBonusText;
  TRect<int> mBonusTextRect{0, 0, 0, 0};

 private:
  int Number(const char* key) const;
  void BuildStarOffer();
  void BuildPlayOnOffer();
  void FlyOut(int code);
  // The purchase's own steps: the board's counts, the coins, the reports.
  void Pay();
  void SendTargetsRemain(const std::string& event, const std::string& key2);
  // Play resumes on the board, bought or by the star.
  void ContinueBought();
  void ContinueByStar();
  int mBackgroundX = 0, mBackgroundY = 0;
};

}  // namespace Kivo
