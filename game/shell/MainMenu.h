// The title screen between the start-up loading screen and the map: the
// title over a background and the Play button; the back key asks before
// quitting. It pops itself with 1 (to the map) or 2 (to the first level).
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/stage/StageListener.h"
#include "game/shell/windows/WidgetQueue.h"

class TSprite;

namespace Kivo {

class Button;
class ZX5Button;
class StandartConfirmPopup;

class TMainMenu : public WidgetQueue,
                  public VoruZuvuder::StageListener,
                  public Widget,
                  public ButtonListener {
 public:
  TMainMenu();
  ~TMainMenu() override;

  void OnPop(KivoString name, int code) override;
  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;
  void KeyUp(int key) override;
  void MouseDown(int x, int y, int clickCount) override;
  void MouseUp(int x, int y, int clickCount) override;
  void ButtonDepress(int id) override;

  // The level the developer panel's digits spell, or -1 when no int holds
  // them (or none were typed).
  static long long ParseTypedLevel(const std::string& digits);

  // The image buttons by id (null when this build has none of that id).
  ZX5Button* GetOptionButton(int id) const;
  bool IsShown(int id) const;

  struct Cell {
    int value;
    TRect<int> rect;
  };
  bool IsLevelPanelOpen() const { return mLevelPanelOpen; }
  const std::list<Cell>& GetDigitCells() const { return mDigitCells; }
  const std::list<Cell>& GetStarCells() const { return mStarCells; }
  TRect<int> GetOkRect() const { return mOkRect; }
  TRect<int> GetResetRect() const { return mResetRect; }

  bool IsExitAsked() const { return mExitAsked; }
  StandartConfirmPopup* GetExitPopup() const { return mExitPopup; }
  const KivoString& GetSupportText() const { return mSupportText; }
  Button* GetPlayButton() const { return mPlayButton; }
  Button* GetFacebookButton() const { return mFacebookButton; }
  const std::list<int>& GetBadgeImages() const { return mBadgeImages; }

 private:
  std::map<std::string, int> mLayout;
  std::shared_ptr<TSprite> mBackground;
  SharedItemRef<KivoImage> mTitleImage;
  int mTitleX = 0;
  int mTitleY = 0;
  Button* mPlayButton = nullptr;
  bool mLeaving = false;
  bool mLoadStarted = false;
  bool mLoadingOn = true;
  bool mBusy = false;
  bool mExitAsked = false;
  StandartConfirmPopup* mExitPopup = nullptr;
  void ShowButton(ZX5Button* b, bool on);
  void OpenLevelPanel();
  void DrawLevelPanel(Graphics* g);

  std::list<ZX5Button*> mOptionButtons;
  ZX5Button* mOptions = nullptr;
  ZX5Button* mSound = nullptr;
  ZX5Button* mMusic = nullptr;
  ZX5Button* mLogout = nullptr;
  ZX5Button* mClearButton = nullptr;
  ZX5Button* mLevelsButton = nullptr;
  ZX5Button* mDevButton = nullptr;
  bool mLoggedInShown = false;
  bool mQuestionShown = false;
  // Which image buttons show; hidden ones take no input.
  std::map<int, bool> mShown;
  bool mLevelPanelOpen = false;
  std::list<Cell> mDigitCells;
  std::list<Cell> mStarCells;
  TRect<int> mOkRect{0, 0, 0, 0};
  TRect<int> mResetRect{0, 0, 0, 0};
  std::string mTypedLevel;
  int mStarsChosen = 0;
  KivoString mSupportText;
  int mSupportWidth = 0;
  int mSupportHeight = 0;

  // The Facebook login button and its coin badge.
  void CreateFacebookButton();
  void ShowFacebookButton(bool on);
  void OpenWaitWindow();
  Button* mFacebookButton = nullptr;
  bool mLoginStarted = false;
  std::list<int> mBadgeImages;
  // The game-services button, the chapter's textures, the sale check and
  // the developer's clear-progress (MainMenuServices.cpp).
 public:
  // Reloads the chapter textures when the profile's chapter changed.
  void CheckChapter();
  int GetChapter() const { return mChapter; }
  Button* GetGameServicesButton() const { return mGameServicesButton; }
  bool IsGameServicesSignedIn() const { return mGsSignedIn; }

 private:
  void CheckBankSale();
  void CreateGameServicesButton();
  void UpdateGameServices();
  void ClearProgress();
  void ToggleDeveloperFlag();
  // The developer buttons show with open options while the developer flag
  // is set, and go when either closes.
  void ShowDeveloperButtons();
  int mChapter = 1;
  Button* mGameServicesButton = nullptr;
  SharedItemRef<KivoImage> mGsImageOff;
  SharedItemRef<KivoImage> mGsImageOn;
  bool mGsSignedIn = false;
  int mGsImageIndex = -1;
};

}  // namespace Kivo
