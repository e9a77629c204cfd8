// The title screen between the start-up loading screen and the map: the
// title over a background and the Play button; the back key asks before
// quitting. It pops itself with 1 (to the map) or 2 (to the first level).
#pragma once

#include <map>
#include <memory>
#include <string>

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

// The quit question as the menu sees it: a window it pushes on its popup
// queue, answered by button (0 "no", 1 "yes"), which pops it with that code.
class QuitQuestion : public Widget {
 public:
  virtual void Answer(int button) = 0;
};
// Makes the question with its title text; the default draws a plain plate
// with "yes" and "no" cells.
using QuitQuestionMaker = QuitQuestion* (*)(const KivoString& title);
void SetQuitQuestionMaker(QuitQuestionMaker maker);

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
  void ButtonDepress(int id) override;

  bool IsExitAsked() const { return mExitAsked; }
  QuitQuestion* GetExitPopup() const { return mExitPopup; }
  const KivoString& GetSupportText() const { return mSupportText; }
  Button* GetPlayButton() const { return mPlayButton; }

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
  QuitQuestion* mExitPopup = nullptr;
  KivoString mSupportText;
  int mSupportWidth = 0;
  int mSupportHeight = 0;
};

}  // namespace Kivo
