// The game's yes/no question: a flying window with a title, the question and
// two picture buttons. It flies out with the yes code, or with the default
// code 0 for no (the back key too); its owner reads the code in OnPop.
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
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/shell/windows/WidgetQueue.h"

class TSprite;

namespace Kivo {

class TAnimManager;

// Click zones a window may keep besides its buttons.
class Clickzone_support {
 public:
  virtual ~Clickzone_support() = default;
  std::list<TRect<int>> mClickZones;
};

class StandartConfirmPopup : public FlyingWindow,
                             public ButtonListener,
                             public WidgetQueue,
                             public Clickzone_support {
 public:
  // The answer labels are not shown: the answers are picture buttons.
  StandartConfirmPopup(const KivoString& question, const KivoString& yesLabel,
                       const KivoString& noLabel, int yesCode, int noCode, bool fading);
  ~StandartConfirmPopup() override;

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void KeyUp(int key) override;
  void MouseDown(int x, int y, int clickCount) override;
  void MouseUp(int x, int y, int clickCount) override;
  void DrawEmbeded(Graphics* g) override;
  void ButtonDepress(int id) override;

  void CreateTexture();
  void Init();
  // A decoration on the background (not on a phone).
  void AddImages(SharedItemRef<KivoImage> image, float x, float y);

  std::map<std::string, int> mLayout;
  int mYesCode;
  int mNoCode;
  std::shared_ptr<TSprite> mBackgroundSprite;
  SharedItemRef<KivoImage> mBackgroundImage;
  ZX5Button* mYesButton = nullptr;
  ZX5Button* mNoButton = nullptr;
  std::list<ZX5Button*> mButtons;
  TRect<int> mTitleRect{0, 0, 0, 0};
  float mTitleScale = 1;
  KivoString mTitleText;
  KivoString mQuestion;
  int mAskWidth = 0, mAskHeight = 0;
  float mAskX = 0, mAskY = 0;
  TAnimManager* mAnimations = nullptr;
  bool mAnsweredYes = false;

 private:
  // The background's corner at rest, in window coordinates.
  int mWindowX = 0, mWindowY = 0;
};

}  // namespace Kivo
