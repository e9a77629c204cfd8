// The overlay of one tutorial step over the board: the board's tutorial fade,
// the step's text window, a bobbing arrow and a looping hand. Once faded in
// it passes to the board only the touches inside the step's click zones;
// its Quit completes the step, after which it fades out and pops itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/match3/contract/TutorialStep.h"

class TSprite;
class TMatch3Puzzle;

namespace Kivo {

class Graphics;
class TSpineAnim;
class TSpineManagerAlt;
class TTutorialTextWindow;

// The set-up of one arrow; x and y are the picture's top-left corner.
struct sTutorialArrow {
  int direction = 0;  // 1 left, 2 right, 3 top, 4 bottom, 5 vertical, 6 horizontal
  SharedItemRef<KivoImage> picture;
  float angle = 0;  // degrees
  float x = 0, y = 0;
};

// An arrow that bobs 9 pixels along its direction.
class TutorialArrow {
 public:
  void Init(const sTutorialArrow& setup);
  void Update(float dt);
  void SetAlpha(float alpha);
  void Draw(Graphics* g);

  SharedItemRef<KivoImage> picture;
  std::shared_ptr<TSprite> sprite;
  int direction = 0;
  float baseX = 0, baseY = 0;
  float traceTime = 0;
};

class TutorialWindow : public Widget, public ButtonListener {
 public:
  // The picture and the hand textures take no part in what is shown: the
  // fade comes from the board, the owner's or else the level shell's. With
  // no board no touches are forwarded.
  TutorialWindow(TutorialManager::tutorial_step* step, SharedItemRef<KivoImage>* picture,
                 TutorialManager::Textures* handTextures, TMatch3Puzzle* board);
  ~TutorialWindow() override;

  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float dt) override;
  void Draw(Graphics* g) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;
  void ButtonDepress(int id) override;

  // Once only: closes the overlay and completes the step.
  void Quit();
  void AddAnim(std::string name, KivoVector2 position);

  TutorialManager::tutorial_step* mStep;
  TMatch3Puzzle* mBoard;
  int mAlpha = 255;
  float mFadePos = 0;
  bool mClosing = false;
  bool mQuitDone = false;
  std::shared_ptr<TSprite> mFadeSprite;
  float mArrowX = 0, mArrowY = 0;
  // Fully faded in: touches reach the board only now.
  bool mReady = false;
  float mOriginX = 0, mOriginY = 0;
  int mCellW = 0, mCellH = 0;
  std::shared_ptr<TSprite> mAnimRoot;
  std::unique_ptr<TSpineManagerAlt> mAnimManager;
  std::vector<TRect<int>> mClickZones;
  std::unique_ptr<TTutorialTextWindow> mTextWindow;
  bool mHandPressed = false, mHandReleased = false;
  float mHandAlpha = 1.0f, mReleaseTime = 0, mIdleTime = 0;
  std::string mHandAnimName;
  std::unique_ptr<TutorialArrow> mArrow;
  // Set by the board just before it closes the overlay itself.
  bool mMouseUpBlocked = false;
  TSpineAnim* mHandAnim = nullptr;
  bool mPopped = false;
};

}  // namespace Kivo
