// The level's power-up bar: up to four slots, one per power-up the level
// allows, each showing the count owned or the price in coins. A tap selects
// a slot and dims the others; the board applies the selected power-up and
// reports the use back through ItemUsed, which takes one from stock or buys
// it. The bar pulses the hammer slot as a hint on an idle board once the
// hurry-up has fired, and hears of bank purchases as the bank's listener.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/contract/BankListener.h"

class TMatch3Puzzle;
class TAtlasTexture;
class TBatchSprite;
class TMyText;
class TSprite;
namespace Kivo {
class Graphics;
class TSpineManagerAlt;
}

// The in-level power-up kinds, as the profile, the store and the lose
// window count them.
enum eItemType { ITEM_NONE = 0, ITEM_HAMMER = 1, ITEM_SHUFFLE = 2, ITEM_VERT_LINE = 3, ITEM_EXCHANGE = 4 };

// One slot of the bar: its kind, price and bundle, and what it shows.
class TMatch3Item {
 public:
  // The slot's top-left corner, its kind and the layout group's numbers.
  void Init(float x, float y, eItemType kind, int cellW, int cellH,
            const std::map<std::string, int>& layout);
  // The price text, shrunk to fit "text_w", and the bundle size.
  void SetTextPos();
  // Shows the owned count once the profile holds the kind.
  void Refresh();
  // Takes one owned; the price comes back with the last.
  void UseItem();
  // The coin and the count badge from the bar's atlas, hidden until the
  // slot shows them.
  void MakePictures(const std::shared_ptr<TAtlasTexture>& atlas);
  // Texts over the slot's pictures, faded with the bar.
  void DrawTexts(Kivo::Graphics* g, float alpha);
  void Update(float dt);
  void ShowHint(bool on);
  void SetAlpha(float a) { mAlpha = a; }
  // Inside the cell rectangle, left and top edges included.
  bool Contains(int x, int y) const;
  bool MouseDown(int x, int y, int) const { return Contains(x, y); }
  bool MouseUp(int x, int y) const { return Contains(x, y); }
  bool MouseDrag(int, int) const { return false; }
  static std::string ConvertTypeToStr(eItemType kind);

  // The width of a string in the price font; the font's own measure by
  // default.
  static std::function<int(const std::string&)> sMeasure;

  eItemType mKind = ITEM_NONE;
  int mPrice = 0;
  int mBuyCount = 0;
  std::string mPriceText, mBuyCountText;
  float mX = 0, mY = 0;
  int mCellW = 0, mCellH = 0;
  int mTextW = 0;
  // The count text's rectangle, from the cell's centre.
  int mCountRectX = 0, mCountRectY = 0;
  float mPriceScale = 1;
  // What the slot shows: the owned count (badge) or the price (coin, price
  // and bundle size).
  bool mOwnedShown = false;
  int mCountShown = 0;
  bool mPriceShown = true;
  bool mBuyCountShown = false;
  bool mSelected = false;
  bool mRefreshed = false;
  float mRefreshTimer = 10;
  bool mHintOn = false;
  float mHintTime = 0;
  float mIconScale = 1;
  float mBoostAlpha = 1;
  float mAlpha = 1;
  // The cell, icon, coin and count badge pictures in the bar's atlas batch;
  // null without one.
  std::shared_ptr<TBatchSprite> mCellSprite, mIconSprite, mCoinSprite, mBadgeSprite;
  // The price and bundle size under the cell, the owned count in the badge;
  // the count text exists once a count was shown.
  std::shared_ptr<TMyText> mPriceTextSprite, mBuyCountTextSprite, mCountTextSprite;
  // The layout group's numbers, from the slot's top-left corner.
  std::map<std::string, int> mLayout;

 private:
  void ShowPrice(bool on);
};

class TMatch3Inventory : public Kivo::IBankListener {
 public:
  using eItemType = ::eItemType;
  static constexpr eItemType ITEM_NONE = ::ITEM_NONE;
  static constexpr eItemType ITEM_HAMMER = ::ITEM_HAMMER;
  static constexpr eItemType ITEM_SHUFFLE = ::ITEM_SHUFFLE;
  static constexpr eItemType ITEM_VERT_LINE = ::ITEM_VERT_LINE;
  static constexpr eItemType ITEM_EXCHANGE = ::ITEM_EXCHANGE;
  // What MouseDown did with a touch.
  enum { TOUCH_NOTHING = 0, TOUCH_CANCELLED = 1, TOUCH_HELD = 2, TOUCH_TAPPED = 3 };
  // What MouseUp did: nothing; a release elsewhere with a slot selected; a
  // slot selected by a tap on it; the selected slot deselected; another
  // slot selected.
  enum {
    RELEASE_NOTHING = 0,
    RELEASE_ELSEWHERE = 1,
    RELEASE_SELECTED = 3,
    RELEASE_DESELECTED = 5,
    RELEASE_SWITCHED = 6
  };

  // The board it serves (may be null): its idle, hurry, pre-win, star-run
  // and star-continue flags, and its loss.
  explicit TMatch3Inventory(TMatch3Puzzle* board = nullptr);
  ~TMatch3Inventory() override;
  TMatch3Inventory(const TMatch3Inventory&) = delete;
  TMatch3Inventory& operator=(const TMatch3Inventory&) = delete;

  // The kind of the slot added, 0 for a name other than the four.
  int AddItem(const std::string& name, int price, int buyCount);
  void Update(float dt);
  void SetAlpha(float a);
  // The slots' cells and icons, dimmed, pressed and pulsing, in one batch.
  void Draw(Kivo::Graphics* g);

  virtual int MouseDown(int x, int y, int count);
  // Slots ignore drags.
  virtual bool MouseDrag(int, int) { return false; }
  virtual int MouseUp(int x, int y);
  // 1 when the power-up may be applied (taken from stock or bought), else 0.
  virtual bool ItemUsed(eItemType kind);
  virtual int ResetInventory();
  // Non-zero while a slot is selected.
  virtual int IsTake() { return mNothingSelected ? 0 : 1; }
  // The selected power-up waits for its target.
  virtual bool IsDragging() const { return !mNothingSelected; }
  // The kind the last release left selected; a reset keeps it, so the
  // power-up bought at the bank is still the one applied.
  virtual eItemType GetSelectedItem() const { return mSelectedKind; }
  // The tutorial's tap on an item.
  virtual void SetTutorialTap() {}

  bool isBuyItem(eItemType kind);
  int GetCost(eItemType kind) const;
  TMatch3Item* GetItem(eItemType kind) const;
  TMatch3Item* GetItem(const std::string& name) const;
  std::vector<std::string> GetItemNames() const;
  // Shows the selection, without a click, on the slots already marked
  // selected: the lose window's star continue resets the bar, marks the
  // vertical line's slot and calls this, and the player fires the line.
  void PlayStarSelectAnim();
  void Refresh();
  void RefreshItem(eItemType kind);
  void SetBacklight(bool on);

  // Bank notifications: the coins need nothing here; bought power-ups are
  // looked up again within 5 s.
  void UpdateCoinsText() override {}
  void UpdatePUCount() override;

  const std::vector<std::unique_ptr<TMatch3Item>>& Items() const { return mItems; }

  std::shared_ptr<TAtlasTexture> mAtlas;
  // The "cell_bg" picture's size in "gui_atlas", and the layout group.
  int mCellW = 0, mCellH = 0;
  std::map<std::string, int> mLayout;

  TMatch3Puzzle* mBoard = nullptr;
  float mStartX = 0, mStartY = 0;
  int mStepX = 0, mStepY = 0;
  int mSlotCounter = 0;
  float mAlpha = 1;
  eItemType mSelectedKind = ITEM_NONE;
  bool mNothingSelected = true;
  TMatch3Item* mPressed = nullptr;
  int mPressedKind = 0;
  float mPressScale = 1;
  int mPressState = 0;
  bool mTapping = false, mGrowing = false;
  // The selection animation loops over the slot at the highlight position
  // (the selected cell's middle).
  bool mSelectAnimPlaying = false;
  float mHighlightX = 0, mHighlightY = 0;
  std::shared_ptr<TSprite> mHighlight;
  std::unique_ptr<Kivo::TSpineManagerAlt> mSpine;
  bool mUsedPowerUp = false;
  bool mItemsBlocked = false;
  float mHintTimer = 0;
  bool mHintAllowed = true;
  // Set while the level's tutorial window shows: uses send no events.
  bool mTutorialShown = false;

 private:
  // A tap's selection clicks; the star continue's is silent.
  void Select(TMatch3Item* item, bool tapped);
  void HideSelectAnim();
  void ReadCellSize();
  void SendUseEvents(eItemType kind, bool firstUse);
  std::vector<std::unique_ptr<TMatch3Item>> mItems;
};
