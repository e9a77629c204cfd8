// The booster shop's paged grid: four offers a page (two columns, two
// rows), each with its looping animation, price (crossed out beside the sale
// price during a store sale), label, buy and info buttons; a swipe or the
// wheel turns one page at a time. A buy takes the coins, credits the booster
// and plays the buy animation; short of coins the shop closes towards the
// bank. Coordinates are the viewer's own (its top left is 0, 0).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/data/EconomyTables.h"
#include "game/foundation/stage/StageListener.h"

class TSprite;

namespace Kivo {

class Button;
class StoreWidget;
class TSpineManagerAlt;
class TStore;
class TTutorialTextWindow;

class StoreViewer : public VoruZuvuder::StageListener, public Widget, public ButtonListener {
 public:
  struct ItemData {
    int uid = 0;
    bool item = false;
    std::string type;
    std::string eventName;
    KivoString description;
    int slot = 0, column = 0, row = 0;
    int time = 0;
    int price = 0;
    Button* buy = nullptr;
    Button* info = nullptr;
    int buyId = 0;
    int label = 0;  // 0 none, 1 most popular, 2 best value
    int labelX = 0, labelY = 0;
    int x = 0, y = 0;
    int animX = 0, animY = 0;
    TRect<int> rect{0, 0, 0, 0};
    TRect<int> tapZone{0, 0, 0, 0};
    // Laid out once, relative to (x, y): the buy and info buttons' rects, the
    // buy button's click zone, the price or time line and a running
    // booster's time.
    TRect<int> buyRect{0, 0, 0, 0}, buyZone{0, 0, 0, 0}, infoRect{0, 0, 0, 0}, timerRect{0, 0, 0, 0},
        runningRect{0, 0, 0, 0};
    std::shared_ptr<TSprite> animation;
  };

  // The item purchase report and the sounds; tests record them. The other
  // reports go through the economy's report routes (TriggerSystem.h).
  struct Services {
    std::function<void(const std::string&, const std::string&, int, int)> purchaseItem;
    std::function<void(const std::string&)> playSound;
  };
  static Services& GetServices();
  static Services DefaultServices();

  explicit StoreViewer(std::map<std::string, int> layout);
  ~StoreViewer() override;
  void SetParent(TStore* shop) { mShop = shop; }
  void SetBuyUid(int uid) { mBuyUid = uid; }

  void Draw(Graphics* g) override;
  void Update() override;
  void UpdateF(float step) override;
  void MouseDown(int x, int y, int count) override;
  void MouseDrag(int x, int y) override;
  void MouseUp(int x, int y) override;
  void MouseWheel(float delta) override;
  void ButtonDepress(int id) override;
  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void Resize(int x, int y, int w, int h) override { Widget::Resize(x, y, w, h); }
  void OnPop(KivoString name, int code) override;

  void BuyItem(const ItemData& item);
  void BuyItemByUID(int uid);
  void SetupAnimationSprites(const ItemData& item);
  static KivoString ShowTime(int seconds);
  void OnFlyEnd();
  // The frame's step of the buy animation and of the fade-in after it.
  void UpdateBuyAnimation(float step);
  void UpdateFadeInAnimation(float step);
  static bool sortboosters(const Booster& a, const Booster& b) { return a.uid < b.uid; }

  // What the shop and tests read.
  const std::vector<ItemData>& Items() const { return mItems; }
  int Page() const { return mPage; }
  int LastPage() const { return mLastPage; }
  int Offset() const { return mOffset; }
  int TargetOffset() const { return mTargetOffset; }
  bool Animating() const { return mBuyAnimation; }
  bool FadingIn() const { return mFadeIn; }
  int AnimatedSlot() const { return mAnimatedSlot; }
  StoreWidget* Overlay() const { return mOverlay; }
  TTutorialTextWindow* Hint() const { return mHint; }
  // The price an offer is sold at now: the sale's when it has one.
  static int PriceOf(const ItemData& item);
  void ItemButtonDepress(int id);

 private:
  void LoadData();
  int Layout(const std::string& key) const;
  int Layout(const char* format, int n) const;
  void OpenInfo(const ItemData& item);
  void DropHint();
  void SetPageTarget();
  bool ShopFlyingOut() const;

  int mOffset = 0, mTargetOffset = 0, mPage = 0, mLastPage = 0;
  SharedItemRef<KivoImage> mErase, mPopular, mBest, mCoin, mBuyImage;
  std::shared_ptr<TSprite> mFieldSprite;
  std::map<std::string, int> mLayout;
  int mIconDX = 0, mIconDY = 0;
  std::vector<ItemData> mItems;
  int mLastDragX = 0, mPressX = 0, mPressY = 0;
  bool mDragInside = false;
  int mBuyUid = -1;
  TStore* mShop = nullptr;
  StoreWidget* mOverlay = nullptr;
  std::shared_ptr<TSprite> mGlow;
  std::shared_ptr<TSprite> mAnimated;
  bool mBuyAnimation = false;
  int mAnimatedSlot = -1;
  KivoVector2 mSavedPos{0, 0};
  float mBuyClock = 0;
  bool mFadeIn = false;
  float mFadeClock = 0;
  float mPriceScale = 0.85f;
  int mFrameX = 0, mFrameY = 0;
  std::shared_ptr<TSprite> mSlots[4];
  std::unique_ptr<TSpineManagerAlt> mSpines[4];
  TTutorialTextWindow* mHint = nullptr;
  int mStride = 2;
  bool mSale = false;
};

}  // namespace Kivo
