// The carriage board: one row per chest of the building table, the
// unlocked carriages first, each on its field with its name and whether it
// is obtained; an unlocked carriage other than the one in use has a collect
// button that makes it the player's. Three rows to a page, scrolled by
// dragging, the wheel and two arrows. Closing after a choice sets the
// player's carriage level, the map's skin change to follow.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/map/windows/AwardWindowTranslater.h"
#include "game/shell/windows/FlyingWindow.h"

class TSprite;

namespace Kivo {
class Button;
struct Chest;
}  // namespace Kivo

namespace GamePlay {

// The list area: holds the collect buttons and hands its mouse input to the
// window, shifted by its own place.
class TAwardViewer : public Kivo::Widget, public Kivo::ButtonListener {
 public:
  explicit TAwardViewer(Kivo::Widget* owner);
  ~TAwardViewer() override;
  void SetRect(Kivo::TRect<int> rect);
  void AddButton(Kivo::Button* button);
  void ButtonDepress(int id) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y, int count) override;
  void MouseDrag(int x, int y) override;
  void MouseWheel(float delta) override;

 private:
  Kivo::Widget* mOwner;
  Kivo::TRect<int> mRect;
  std::vector<Kivo::Button*> mButtons;
};

class AwardWindow : public Kivo::FlyingWindow, public Kivo::ButtonListener {
 public:
  struct Item {
    int carriageLevel = 0;
    bool unlocked = false;
    Kivo::Button* collect = nullptr;  // the viewer's
    std::shared_ptr<TSprite> carriage;
    std::wstring lockedText, name;
    bool visible = false;
  };
  // The scene's carriage event after a choice (the event generation's
  // CheckCarriageEvent); none until it is set.
  static void (*sCheckCarriageEvent)();

  AwardWindow();
  ~AwardWindow() override;

  void AddedToManager(Kivo::WidgetManager* manager) override;
  void UpdateF(float dt) override;
  void Resize(int, int, int, int) override {}
  void KeyUp(int key) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y, int count) override;
  void MouseDrag(int x, int y) override;
  void MouseWheel(float delta) override;
  void DrawEmbeded(Kivo::Graphics* g) override;
  void ButtonDepress(int id) override;
  void ApplyAward(int index);

  const std::vector<std::unique_ptr<Item>>& GetItems() const { return mItems; }
  AwardWindowTranslater& GetTranslater() { return *mTranslater; }
  bool IsChosen() const { return mChosen; }
  int GetChosenLevel() const { return mChosenLevel; }
  const Kivo::TRect<int>& GetListRect() const { return mListRect; }
  float GetRowHeight() const { return mRowHeight; }
  float GetRowGap() const { return mRowGap; }

 private:
  void CreateTexture();
  void BuildRows();
  void DrawItem(Kivo::Graphics* g, Item& item, int x, int y);
  int Key(const char* name) const;
  Kivo::TRect<int> Rect(const char* prefix, bool offset) const;

  Kivo::SharedItemRef<Kivo::KivoImage> mFieldLock, mFieldUnlock, mFrameLock, mFrameUnlock, mBackground;
  Kivo::Button* mUp = nullptr;
  Kivo::Button* mDown = nullptr;
  Kivo::Button* mClose = nullptr;
  std::vector<Kivo::Chest*> mChests;
  float mPosX = 0, mPosY = 0;
  Kivo::TRect<int> mListRect, mViewerRect, mTitleRect, mUnlockRect, mNameRect, mNeedRect;
  std::map<std::string, int> mLayout;
  std::unique_ptr<AwardWindowTranslater> mTranslater;
  std::vector<std::unique_ptr<Item>> mItems;
  TAwardViewer* mViewer = nullptr;
  float mRowHeight = 0, mRowGap = 0;
  std::wstring mTitle, mObtained;
  float mTitleScale = 1;
  bool mChosen = false;
  int mChosenLevel = -1;
  bool mViewerAdded = false, mDragAllowed = true;
};

}  // namespace GamePlay
