// The first screen of a run: the logo, a tip and, while a content update
// downloads, a progress line. Behind it, one step a frame, the profile,
// Facebook, the content update, the textures, the own avatar, the progress
// question and the update prompt; then it pops itself with code 0.
#pragma once

#include <memory>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/Widget.h"

class TSprite;

namespace Kivo {

class TGameTips;
class ResourceManager;
class KivoFont;

// The start-up cursors and text fonts, kept by the resource manager.
extern KivoImage* IMAGE_CUSTOM_DRAGGING;
extern KivoImage* IMAGE_CUSTOM_HAND;
extern KivoImage* IMAGE_CUSTOM_POINTER;
extern KivoImage* IMAGE_CUSTOM_TEXT;
extern KivoFont* FONT_ZEZOZ_IVU_56;
extern KivoFont* FONT_ZEZOZ_IVU_75;

// False when a getter threw; the globals fetched before it keep their values.
bool ExtractGameResources(ResourceManager* manager);
bool ExtractSceneResources(ResourceManager* manager);

// The player's framed default avatar the loading screen composes: the
// app-data folder's "ava", saved as "ava.png".
KivoString OwnDefaultAvatarFile();

class LoadingScreen : public Widget {
 public:
  LoadingScreen();
  ~LoadingScreen() override;
  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;

  int GetStep() const { return mStep; }
  bool IsProgressShown() const { return mShowProgress; }
  // The progress line as Draw writes it (empty while none is shown).
  KivoString GetProgressText() const;

 private:
  void MakeOwnRecord();
  void StepQuestion(float seconds);
  void StepUpdatePrompt();
  bool PushPendingQuestion();

  SharedItemRef<KivoImage> mLoadingImage;
  std::shared_ptr<TSprite> mLogo;
  int mStep = 0;
  bool mBackgroundLoading = false;
  int mTextY = 0;
  int mProgress = 0;
  // The content check's frames so far, and how many the screen stays at
  // least (the layout's "stay_min_frames", 0 when it has none).
  int mFramesSinceCheck = 0;
  int mMinFrames = 0;
  bool mQuestionShown = false;
  bool mShowProgress = false;
  bool mUpdateFailed = false;
  TGameTips* mTips = nullptr;
  SharedItemRef<KivoImage> mTipImage;
  int mTipX = 0;
  int mTipY = 0;
  unsigned int mCreatedMs = 0;
  bool mPopAsked = false;
};

}  // namespace Kivo
