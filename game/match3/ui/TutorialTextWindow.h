// The widget that talks to the player in every tutorial: a dragon beside a
// text panel with an optional OK button, over an optional darkening layer
// and, by type, one highlighted map object (a chest with its star counter,
// the castle being built, the store button with a bobbing arrow) or openings
// around points. Three further set-ups put a tapping hand over a button of
// another window and pass a tap there on to it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"

class TSprite;
class TAtlasTexture;
class TBatchSprite;
class TParams;

namespace Kivo {

class Button;
class Graphics;
class LevelInfo;
class StoreViewer;
class TPuzzleWinWindow;
class TSpineManagerAlt;
class TutorialArrow;
class ZX5Button;

class TTutorialTextWindow : public Widget, public ButtonListener {
 public:
  // 0 dialog only, 1 chest, 2 store button, 4 fade circles, 5 current castle.
  enum TYPE { TYPE_DIALOG = 0, TYPE_CHEST = 1, TYPE_STORE = 2, TYPE_CIRCLES = 4, TYPE_CASTLE = 5 };

  // What the window asks of its owners, who sit in layers above: each is
  // set by its owner; unset ones answer nothing.
  struct Owners {
    static std::function<void(LevelInfo*, int)> levelInfoPress;
    static std::function<bool(LevelInfo*)> levelInfoWaiting;
    static std::function<void(TPuzzleWinWindow*, int)> winWindowPress;
    static std::function<void(StoreViewer*, int)> storeViewerPress;
    static std::function<void(StoreViewer*, int, int)> storeViewerMouseUp;
    // A number ("stars", "stage"...) of the map's building parameters.
    static std::function<int(TParams*, const std::string&, int)> paramInt;
    static std::function<int(TParams*)> castleNumber;
  };

  TTutorialTextWindow();
  ~TTutorialTextWindow() override;

  void Init(KivoVector2 position, float distance, std::wstring text, bool button, bool nearPoint,
            bool popOnClose, TYPE type, std::vector<TRect<int>> rects);
  void Init(TRect<int> rect, LevelInfo* owner, KivoVector2 position);
  void Init(TRect<int> rect, TPuzzleWinWindow* owner);
  void Init(TRect<int> rect, StoreViewer* owner);
  void CreateDialogWindow(KivoVector2 position, float distance, std::wstring text, bool nearPoint,
                          bool button);
  void AddAnim(const std::string& name, const std::string& file, const std::string& animation,
               KivoVector2 position);
  void SetParams(TParams* params);
  void SetChestPos(KivoVector2 position, float scale);
  void SetCastlePos(KivoVector2 position, float scale, float castleScale);
  void Quit() { mCloseRequested = true; }

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager*) override {}
  void UpdateF(float dt) override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;
  bool OnMouseUp(const TPoint<int>& point) override;
  void ButtonDepress(int id) override;

  // A full-screen picture, black with the alpha, registered under a fresh
  // "m3tut" name.
  static SharedItemRef<KivoImage> CreatePlainFade(int alpha);
  // The same picture with discs of the radius about the centres left clear;
  // centres below the screen are skipped, discs are clipped at its edges.
  static SharedItemRef<KivoImage> CreateFadeCircles(const std::vector<KivoVector2>& centres,
                                                    int radius);
  // The clear discs in a width x height ARGB buffer.
  static void ClearCircles(uint32_t* pixels, int width, int height,
                           const std::vector<KivoVector2>& centres, int radius);

  std::map<std::string, int> mLayout;
  int mAlpha = 255;
  float mFadePos = 0;
  bool mCloseRequested = false;
  bool mShown = false;
  bool mPopOnClose = false;
  float mFadeOutSpeed = 20.0f;
  int mType = 0;
  bool mHasFade = false;
  std::shared_ptr<TSprite> mDialogRoot, mPanelSprite, mDragonSprite;
  float mDialogX = 0, mDialogY = 0, mDragonX = 0, mDragonY = 0;
  std::wstring mText;
  TRect<int> mTextRect;
  float mTextScale = 0;
  bool mHasOkButton = false;
  float mOkX = 0, mOkY = 0;
  std::unique_ptr<ZX5Button> mOkButton;
  std::shared_ptr<TSprite> mFadeSprite, mHighlightCopy;
  std::shared_ptr<TSprite> mChestHolder, mCastleHolder;
  std::shared_ptr<TAtlasTexture> mObjectAtlas;
  std::string mCastleTextureName;
  float mCastleW = 0, mCastleH = 0;
  float mObjectScale = 1.0f;
  float mFactor = 1.0f;
  TParams* mParams = nullptr;
  int mStars = 0, mAllStars = 0, mAddStars = 0, mStage = 0;
  bool mActiveBuild = false;
  std::shared_ptr<TBatchSprite> mBuildingSprite, mPlateSprite, mStarSprite;
  std::vector<std::shared_ptr<TBatchSprite>> mDigitSprites;
  float mCounterX = 0, mCounterY = 0, mPlateCX = 0, mPlateCY = 0, mStarX = 0, mStarY = 0;
  Button* mStoreButton = nullptr;
  std::unique_ptr<TutorialArrow> mArrow;
  LevelInfo* mLevelInfo = nullptr;
  TPuzzleWinWindow* mWinWindow = nullptr;
  StoreViewer* mStoreViewer = nullptr;
  TRect<int> mHighlightRect;
  bool mWaiting = false;
  float mSlideSpan = 0, mSlideValue = 0;
  int mSlideState = 0;  // 0 none, 1 out, 2 in
  std::shared_ptr<TSprite> mHandRoot;
  std::unique_ptr<TSpineManagerAlt> mHandManager;
  std::string mHandObjectName, mHandAnimName;
  float mHandTimer = 0;
  bool mHandPlaying = false, mHandSlideStarted = false, mHandPressed = false, mHandDrawn = false;
  int mEventId = -1;

 private:
  void createButtons();
  void CreateBuild();
  void SetupText();
  void CreateCastle();
  void CreateStoreButton();
  void StartWindowTutorial(TRect<int> rect, float span);
  // The level-won and store set-ups' highlight: four fills around the
  // rectangle and its border, no icon.
  static SharedItemRef<KivoImage> CreateFadeRect(TRect<int> rect);
};

}  // namespace Kivo
