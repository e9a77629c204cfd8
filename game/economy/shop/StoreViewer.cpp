/*
 * Lays the boosters out in pages of four, scrolls between the pages and sells them. Loading builds
 * one record per booster, holding its buttons, rectangles and animation; drawing, taps and
 * purchases then walk those records. A single horizontal offset moves everything: a drag changes
 * it directly, and updates ease it towards the current page's target. A purchase charges the
 * profile first, then plays an animation on an overlay owned here but shown by the shop, and
 * finally fades the picture back in. Input is ignored while that animation runs.
 */
#include "game/economy/shop/StoreViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/economy/WindowParts.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/shop/ShopWindow.h"
#include "game/economy/triggers/TriggerSystem.h"
#include "game/economy/wheel/SpriteTurn.h"
#include "game/economy/widgets/StoreInfo.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/scene/Scene.h"
#include "game/map/windows/WindowText.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

namespace {

using economyparts::H;
using economyparts::Profile;
using economyparts::W;

constexpr float kHalfPi = 1.57079632679f;
// A button's id is the booster's uid plus one of these bases: uid 7 buys with 107 and explains
// with 207. Uids from 1 to 100 keep the two ranges apart.
constexpr int kBuyBase = 100;
constexpr int kInfoBase = 200;
const char* const kBoxPowerups[] = {"hammer", "shuffle", "vert_line", "exchange"};

KivoString TextOf(const std::string& key) {
  return gKivoAppBase ? gKivoAppBase->GetPropertiesString(StringToKivoString(key)) : L"";
}

// The map under the shop must not scroll with the finger.
void StopMapDrag() {
  SceneRoradu* frame = SceneRoradu::GetInstance();
  if (Scene* scene = frame ? frame->GetScene() : nullptr) {
    scene->mDragging = false;
    scene->mInertia = false;
  }
}

}  // namespace

StoreViewer::Services StoreViewer::DefaultServices() {
  Services s;
  s.purchaseItem = [](const std::string& item, const std::string& currency, int cost, int count) {
    MPromo::SwrvePurchaseItem(item, currency, cost, count);
  };
  s.playSound = [](const std::string& name) {
    if (TSoundSystem* sound = TSoundSystem::GetInstance()) sound->PlaySound(name, false);
  };
  return s;
}

// Returns one changeable set shared by all viewers, so a replaced function stays in force for
// viewers made later.
StoreViewer::Services& StoreViewer::GetServices() {
  static Services services = DefaultServices();
  return services;
}

StoreViewer::StoreViewer(std::map<std::string, int> layout) : mLayout(std::move(layout)) {
  mIconDX = Layout("iconD_x");
  mIconDY = Layout("iconD_y");
  mFrameX = Layout("frame_image_pos_x");
  mFrameY = Layout("frame_image_pos_y");
  mClip = true;
  // The store hint's hand presses the offer it points at.
  if (!TTutorialTextWindow::Owners::storeViewerPress)
    TTutorialTextWindow::Owners::storeViewerPress = [](StoreViewer* viewer, int id) {
      viewer->ButtonDepress(id);
    };
}

StoreViewer::~StoreViewer() {
  // The skeleton managers were set up on the slot sprites, so they go first, while those sprites
  // still exist.
  for (auto& spine : mSpines) spine.reset();
  if (mOverlay) {
    delete mOverlay;
    mOverlay = nullptr;
  }
}

// A missing key reads as 0, so an incomplete layout misplaces an element instead of stopping the
// shop.
int StoreViewer::Layout(const std::string& key) const {
  auto it = mLayout.find(key);
  return it == mLayout.end() ? 0 : it->second;
}

// Fills the number into the key: "buy_button%d_x" with 5 reads "buy_button5_x".
int StoreViewer::Layout(const char* format, int n) const { return Layout(StrFormat(format, n)); }

// A negative answer means the sale has no price for this booster, and the regular price holds.
// Zero is a real sale price.
int StoreViewer::PriceOf(const ItemData& item) {
  const int sale = Stocks::getPriceBoosterStoreStock(item.type);
  return sale >= 0 ? sale : item.price;
}

void StoreViewer::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  // The viewer can be added to a manager again; loading a second time would duplicate the offers
  // and their buttons.
  if (mItems.empty()) LoadData();
}

void StoreViewer::RemovedFromManager(WidgetManager* manager) {
  DropHint();
  Widget::RemovedFromManager(manager);
}

// Takes the hint off the shop before handing it over for deletion, then clears the pointer so that
// a second call does nothing.
void StoreViewer::DropHint() {
  if (!mHint) return;
  // The hint is the shop's child, and it never deletes itself.
  if (mShop) mShop->RemoveWidget(mHint);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(mHint);
  mHint = nullptr;
}

// Builds the offers from copies of the booster table, sorted before positions are given out. The
// store sale is loaded ahead of the loop because the labels read there come from it.
void StoreViewer::LoadData() {
  std::map<std::string, Booster*> table = DataManager::getInstance()->getBoosters();
  std::vector<Booster> boosters;
  for (const auto& kv : table)
    if (kv.second) boosters.push_back(*kv.second);
  const int startX = Layout("start_pos_x"), startY = Layout("start_pos_y");
  // A page's width in columns. Each page fills two, so on a tablet the third stays empty as a gap
  // between pages.
  mStride = TInstances::GetTInst().mIsPhone ? 2 : 3;
  Stocks::loadStoreData("action/store_local_action.xml");
  GamePlay::PlayerProfile* profile = Profile();
  mSale = profile && profile->GetActionActive("store");
  std::sort(boosters.begin(), boosters.end(), sortboosters);

  mBuyImage = StageArt::SharedImage("images/commons/buttons/btn_get");
  SharedItemRef<KivoImage> infoImage = StageArt::SharedImage("images/commons/buttons/i");
  mCoin = StageArt::SharedImage("images/commons/icons/coin");
  if (SharedItemRef<KivoImage> field = StageArt::SharedImage("images/shop/field"))
    mFieldSprite = TSprite::Create(0, field);
  mGlow = TSprite::Create(5, StageArt::SharedImage("images/shop/boosters/glow"));
  mGlow->SetCenterAuto();
  mGlow->spec.alpha = 0;
  // Four slots serve all pages: the first offers of pages 0 and 1 share slot 0, its sprite and its
  // skeleton manager.
  for (int i = 0; i < 4; ++i) {
    mSlots[i] = TSprite::Create(1);
    mSpines[i].reset(new TSpineManagerAlt);
    mSpines[i]->Init(mSlots[i], 1);
  }

  int index = 0;
  for (const Booster& b : boosters) {
    ItemData d;
    d.uid = b.uid;
    d.item = b.isItem != 0;
    d.type = b.type;
    d.eventName = b.evName;
    d.description = TextOf(b.infoStringId);
    // Timed boosters get their duration appended, in whole units of 60: a time of 1800 reads as
    // 30.
    if (!d.item)
      d.description += L" " + TextOf("IDS_BOOSTERS_TIME") + std::to_wstring(b.time / 60) +
                       TextOf("IDS_BOOSTERS_TIME_2");
    // For index 5 this gives slot 1, column 1, row 0 and page 1. On a phone, with a stride of 2,
    // its x is the start plus three icon steps.
    d.slot = index % 4;
    d.column = d.slot % 2;
    d.row = d.slot / 2;
    const int page = index / 4;
    d.time = b.time;
    d.price = b.price;
    d.x = startX + mIconDX * d.column + page * mStride * mIconDX;
    d.y = startY + mIconDY * d.row;
    d.rect = TRect<int>(d.x + Layout("field_x"), d.y + Layout("field_y"), Layout("field_w"),
                        Layout("field_h"));

    d.buyId = b.uid + kBuyBase;
    d.buy = new Button(d.buyId, this);
    d.buy->SetRect(d.x + Layout("buy_button%d_x", index), d.y + Layout("buy_button%d_y", index),
                   W(mBuyImage), H(mBuyImage));
    d.buy->SetImage(mBuyImage, 0, 0, KivoVector2{0, 0});
    d.buy->SetClickZone(0, 0, W(mBuyImage), H(mBuyImage));
    AddWidget(d.buy);
    // A timed booster that is already running cannot be bought again. Draw shows its remaining
    // time in the button's place and brings the button back when the time is up.
    if (profile && profile->IsBooster(b.type) && !d.item) d.buy->SetVisible(false);

    d.info = new Button(b.uid + kInfoBase, this);
    d.info->SetRect(d.x + Layout("info_button%d_x", index), d.y + Layout("info_button%d_y", index),
                    W(infoImage), H(infoImage));
    d.info->SetImage(infoImage, 0, 0, KivoVector2{0, 0});
    d.info->SetClickZone(Layout("info_button_click_x"), Layout("info_button_click_y"),
                         Layout("info_button_click_w"), Layout("info_button_click_h"));
    AddWidget(d.info);

    d.label = Stocks::getLabelTypeStoreStock(b.type);
    d.labelX = d.x + Layout("label_x");
    d.labelY = d.y + Layout("label_y");

    // The animation is named after the part behind "boosters/": "shop/boosters/abc" gives "abc". A
    // path without that folder is used whole.
    const size_t cut = b.imagePath.find("boosters/");
    const std::string animName =
        cut == std::string::npos ? b.imagePath : b.imagePath.substr(cut + std::string("boosters/").size());
    d.animX = d.x + Layout("booster_anim%d_x", index);
    d.animY = d.y + Layout("booster_anim%d_y", index);
    TSpineManagerAlt& spines = *mSpines[d.slot];
    spines.AddAnim(animName, b.imagePath + ".json",
                   KivoVector2{float(d.animX), float(d.animY)}, 1, false, false, 1.0f);
    // If the animation is not found, the offer's sprite stays empty, and the purchase animation
    // falls back to the laid-out position.
    if (TSpineAnim* anim = spines.GetAnim(animName)) {
      d.animation = anim->sprite;
      spines.PlayAnimLoop(animName, "animation");
    }
    d.tapZone = TRect<int>(d.x + Layout("clickZoneBooster_x"), d.y + Layout("clickZoneBooster_y"),
                           Layout("clickZoneBooster_w"), Layout("clickZoneBooster_h"));
    const int bw = Layout("buy_button%d_click_w", index), bh = Layout("buy_button%d_click_h", index);
    // These rectangles are relative to the offer's corner, not to the widget. Draw adds the corner
    // and the scroll offset for each frame.
    d.buyRect = TRect<int>(Layout("buy_button%d_x", index), Layout("buy_button%d_y", index), bw, bh);
    d.buyZone = TRect<int>(Layout("buy_button%d_click_x", index) + W(mBuyImage) / 4,
                           Layout("buy_button%d_click_y", index) + H(mBuyImage) / 4, bw / 2, bh / 2);
    d.infoRect = TRect<int>(Layout("info_button%d_x", index), Layout("info_button%d_y", index),
                            Layout("info_button%d_click_w", index), Layout("info_button%d_click_h", index));
    d.timerRect = TRect<int>(Layout("timer_rect_x"), Layout(d.row == 0 ? "timer_rect_y1" : "timer_rect_y2"),
                             Layout("timer_rect_w"), Layout("timer_rect_h"));
    d.runningRect = TRect<int>(Layout("booster_timer_x"), Layout("booster_timer_y"), Layout("booster_timer_w"),
                               Layout("booster_timer_h"));
    mItems.push_back(d);
    ++index;
  }
  // Counted from 0: eight offers give last page 1, nine give 2, and an empty list gives 0.
  mLastPage = mItems.empty() ? 0 : (int(mItems.size()) - 1) / 4;
  if (mSale) {
    mErase = StageArt::SharedImage("images/bank/erase");
    mPopular = StageArt::SharedImage("images/bank/most_popular");
    mBest = StageArt::SharedImage("images/bank/best_value");
  }
}

bool StoreViewer::ShopFlyingOut() const {
  return mShop && mShop->GetFlyState() == FlyingWindow::kFlyingOut;
}

void StoreViewer::Update() {
  Widget::Update();
  MarkDirty();
}

void StoreViewer::UpdateF(float step) {
  for (auto& spine : mSpines)
    if (spine) spine->Update(step);
  // Eases the list to its target, a quarter of the remaining distance per update: 100 away moves
  // 25, then 75 away moves 18. The last 3 pixels go one at a time, since a quarter would round
  // down to 0 and never arrive. During a drag the finger alone sets the offset.
  if (!mDragInside && mOffset != mTargetOffset) {
    const int distance = mTargetOffset - mOffset;
    int move = std::abs(distance) <= 3 ? 1 : std::abs(distance) / 4;
    if (move > std::abs(distance)) move = std::abs(distance);
    mOffset += distance > 0 ? move : -move;
  }
  if (mBuyAnimation) UpdateBuyAnimation(step);
  if (mFadeIn) UpdateFadeInAnimation(step);
}

void StoreViewer::MouseDown(int x, int y, int) {
  if (mBuyAnimation) return;
  StopMapDrag();
  mPressed = true;
  mPressX = x;
  mPressY = y;
  mLastDragX = x;
}

void StoreViewer::MouseDrag(int x, int y) {
  if (mBuyAnimation) return;
  TStore::State* shop = ShopParts::Of(mShop);
  if (shop && shop->infoOpen) return;
  // Leaving the widget counts as letting go, so the page settles even if the release happens
  // elsewhere.
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
    MouseUp(x, y);
    return;
  }
  mDragInside = true;
  StopMapDrag();
  int dx = x - mLastDragX;
  mLastDragX = x;
  // Beyond the first page, or when pulling left on the last one, the list follows at half speed:
  // 10 pixels of finger move it 5.
  if (mOffset > 0 || (mPage == mLastPage && dx < 0)) dx /= 2;
  mOffset += dx;
}

// Ends a touch as a tap or as a page turn. A tap has to end near where it began, with the list at
// rest, so touching a moving list opens nothing.
void StoreViewer::MouseUp(int x, int y) {
  if (mBuyAnimation) return;
  StopMapDrag();
  mPressed = false;
  const int tolerance = TInstances::GetTInst().mDragThreshold;
  const bool tap = std::abs(mPressX - x) <= tolerance && std::abs(mPressY - y) <= tolerance &&
                   mOffset == mTargetOffset;
  if (tap) {
    TStore::State* shop = ShopParts::Of(mShop);
    for (const ItemData& d : mItems) {
      TRect<int> zone = d.tapZone;
      // Tap zones were stored for offset 0, so the copy is shifted to where the offer is now
      // drawn.
      zone.x += mOffset;
      if (zone.Contains(x, y) && !(shop && shop->infoOpen)) {
        OpenInfo(d);
        break;
      }
    }
  }
  if (mDragInside) {
    const float half = mIconDX * 0.5f;
    // The distance from the page's resting place. With an icon step of 200 and a stride of 2, page
    // 1 rests at -400; released at -280, d is 120, more than half a step (100), so the list goes
    // back to page 0. One drag turns one page at most.
    const int d = mOffset + mPage * mStride * mIconDX;
    if (mPage > 0 && d > half) {
      --mPage;
      GetServices().playSound("list_scroll_sound");
    } else if (mPage < mLastPage && d < -half) {
      ++mPage;
      GetServices().playSound("list_scroll_sound");
    }
    SetPageTarget();
    mDragInside = false;
  }
}

// Page 2 with a step of 200 and a stride of 2 gives -800; UpdateF then moves the list there.
void StoreViewer::SetPageTarget() { mTargetOffset = -mPage * mIconDX * mStride; }

void StoreViewer::MouseWheel(float delta) {
  // A positive delta leads towards the first page. A jump past either end is ignored as a whole,
  // not shortened to the nearest page.
  const int page = mPage - int(delta);
  if (page < 0 || page > mLastPage) return;
  mPage = page;
  GetServices().playSound("list_scroll_sound");
  SetPageTarget();
}

void StoreViewer::OpenInfo(const ItemData& item) { ShopParts::OpenInfo(mShop, item.description); }

void StoreViewer::OnPop(KivoString, int) {
  if (mShop && mWidgetManager) mWidgetManager->SetFocus(mShop);
}

void StoreViewer::ButtonDepress(int id) {
  // Ids below 101 belong to no offer. A shop that is flying out, or a purchase still being
  // animated, takes no further presses.
  if (mBuyAnimation || ShopFlyingOut() || id < 101) return;
  ItemButtonDepress(id);
}

// Finds the offer behind the id and either buys it, sends the player to the bank or opens its
// description.
void StoreViewer::ItemButtonDepress(int id) {
  GamePlay::PlayerProfile* profile = Profile();
  for (const ItemData& d : mItems) {
    if (id == d.buyId) {
      const int price = PriceOf(d);
      if (profile->GetCoins() < price) {
        // The price and uid are left in the profile before the bank opens, as a note of the
        // purchase that could not be paid; BuyItem removes them once a purchase goes through.
        profile->SetIntegerValue("TStoreBoosterCost", price);
        profile->SetIntegerValue("TStoreBoosterUID", d.uid);
        if (mShop) mShop->OpenBankPanel();
        TriggerSystem::GetInstance()->Event(TE_NOT_ENOUGH_MONEY_SHOP);
      } else if (!mFadeIn) {
        BuyItem(d);
        SetupAnimationSprites(d);
      }
      return;
    }
    if (id == d.uid + kInfoBase) {
      TStore::State* shop = ShopParts::Of(mShop);
      if (shop && shop->infoOpen) return;
      DropHint();
      OpenInfo(d);
      return;
    }
  }
}

// Gives the goods, charges the coins, then updates the sale's record, the statistics and the
// profile's spending marks. It does not check the balance, so both callers compare the coins with
// PriceOf first.
void StoreViewer::BuyItem(const ItemData& item) {
  GamePlay::PlayerProfile* profile = Profile();
  if (item.item) {
    // Of the items only the box is sold here.
    if (item.type != "box") return;
    // The box holds one of each of the four power-ups.
    for (const char* name : kBoxPowerups) profile->AddPowerup(name, 1);
    profile->SendPowerUpForVanteoStat();
  } else {
    // A true answer ends the purchase here, before anything is given or charged.
    if (profile->ValidateBoosterTime(item.type)) return;
    if (item.buy) item.buy->SetVisible(false);
    profile->AddBooster(item.type, item.time, 0);
  }
  // Clears the pending purchase, so that OnFlyEnd does not buy it again.
  mBuyUid = -1;
  const int price = PriceOf(item);
  profile->AddCoins(-price, false);
  if (TStore::State* shop = ShopParts::Of(mShop))
    if (shop->goldPanel) shop->goldPanel->UpdatePanelCoinsText();
  profile->RemoveIntegerValue("TStoreBoosterCost");
  profile->RemoveIntegerValue("TStoreBoosterUID");
  // Marked on the first purchase for the current store action; later ones find the mark set and
  // skip this save.
  if (!profile->GetActionPurchased("store")) {
    profile->SetActionPurchased(true, "store");
    profile->SaveProfile();
  }

  Services& out = GetServices();
  TInstances& inst = TInstances::GetTInst();
  const int level = profile->GetCurrentMatch3Level();
  const std::string ch = inst.GenerateSWRVEChapter(level);
  const std::string lv = inst.GenerateSWRVELevelValue(level);
  const std::string ul = inst.GenerateUpsightLevelValue(level);
  out.purchaseItem(item.eventName, "gold", item.price, 1);
  const bool reports = !inst.AnalyticsOff();
  if (reports) {
    economy::SwrveEventPayload(ch + ".Shop", {"Top Items", "Levels"}, {item.eventName, lv});
    economy::UpsightEventPayload(item.eventName, "shop", "top items", "", "", "");
    economy::UpsightEventPayload("Levels", "shop", "levels", "", "", ul);
  }
  // The first-purchase events depend on the old shopper mark, so SetShopper has to stay below
  // them.
  if (!profile->IsShopper() && reports) {
    economy::SwrveEventPayload(ch + ".Shop First Buy", {"Levels", "Items"}, {lv, item.eventName});
    economy::UpsightEventPayload("levelsshop", "First_Buy", "", "", ul, "");
    economy::UpsightEventPayload(item.eventName, "shop", "First_Buy", "", "", "");
  }
  profile->SetShopper(true);
  // Together with the shopper mark this feeds UserSegment, whose payday limit counts from this
  // server time.
  profile->SetStorePayday(long(economy::ServerSeconds()), false);
}

// Completes a purchase that was waiting for coins, without a press on the button.
void StoreViewer::BuyItemByUID(int uid) {
  if (mFadeIn) return;
  GamePlay::PlayerProfile* profile = Profile();
  for (const ItemData& d : mItems) {
    if (d.uid != uid) continue;
    // The coins are looked at again: a purchase in the bank may no longer
    // cover the price (a sale ended, coins spent elsewhere).
    if (profile->GetCoins() < PriceOf(d)) {
      // Still too few coins: the waiting purchase is dropped along with its note in the profile,
      // so it is not tried again.
      mBuyUid = -1;
      profile->RemoveIntegerValue("TStoreBoosterCost");
      profile->RemoveIntegerValue("TStoreBoosterUID");
      continue;
    }
    BuyItem(d);
    SetupAnimationSprites(d);
  }
}

// Once the shop has arrived, takes up a waiting purchase and, if the shop was opened for the
// tutorial, shows the store hint. The event is recorded in the profile right away, so the hint
// appears once.
void StoreViewer::OnFlyEnd() {
  if (mBuyUid > 0) BuyItemByUID(mBuyUid);
  GamePlay::PlayerProfile* profile = Profile();
  if (mShop && mShop->mTutorial && profile && !profile->IsTutorialEventPassed("showStoreButton")) {
    profile->AddTutorialEvenet("showStoreButton");
    const TRect<int> rect(Layout("tutorial_rect_x"), Layout("tutorial_rect_y"),
                          Layout("tutorial_rect_w"), Layout("tutorial_rect_h"));
    auto* hint = new TTutorialTextWindow;
    hint->Init(KivoVector2{float(Layout("tutorial_text_window_x")), float(Layout("tutorial_text_window_y"))},
               0, TextOf("IDS_TUTORIAL_BODY_STORE_2"), false, false, false,
               TTutorialTextWindow::TYPE_DIALOG, {});
    // Passing this viewer ties the hint to it; the hint's press comes back through the function
    // installed in the constructor.
    hint->Init(rect, this);
    hint->AddAnim("tap_anim", "images/tutorial/hand.json", "touch_left",
                  KivoVector2{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    mHint = hint;
    if (mShop) mShop->AddWidget(hint);
  }
}

// Prepares the purchase animation: resets the sprite's turn and size, remembers its place, hides
// the glow and moves both onto a screen-wide overlay above the shop.
void StoreViewer::SetupAnimationSprites(const ItemData& item) {
  mAnimated = item.animation;
  if (mAnimated) {
    TurnSprite(*mAnimated, 0, 1.0f);
    mAnimated->spec.alpha = 1;
    mSavedPos = KivoVector2{mAnimated->spec.transform.m20, mAnimated->spec.transform.m21};
  } else {
    mSavedPos = KivoVector2{float(item.animX), float(item.animY)};
  }
  mGlow->spec.transform.m20 = mSavedPos.x;
  mGlow->spec.transform.m21 = mSavedPos.y;
  mGlow->spec.alpha = 0;
  TurnSprite(*mGlow, 0, 0);
  mBuyAnimation = true;
  mBuyClock = 0;
  mFadeClock = 0;

  if (mOverlay) {
    if (mShop) mShop->RemoveWidget(mOverlay);
    delete mOverlay;
  }
  mOverlay = new StoreWidget;
  mOverlay->SetRect(TRect<int>(0, 0, StageArt::AppWidth(), StageArt::AppHeight()));
  mOverlay->mBackground = mGlow;
  mOverlay->mAnimated = mAnimated;
  // Where the same slot of the first page shows its animation.
  int firstX = item.animX, firstY = item.animY;
  for (const ItemData& d : mItems)
    if (d.slot == item.slot) {
      // An offer on a later page was laid out further right, but scrolling has brought it to where
      // the first page's offer in that slot sits. That position is therefore the one on screen.
      firstX = d.animX;
      firstY = d.animY;
      break;
    }
  const TPoint<int> at(mX + firstX, mY + firstY);
  mOverlay->SetPosAnim(at);
  mGlow->spec.transform.m20 = float(at.x);
  mGlow->spec.transform.m21 = float(at.y);
  if (mShop) mShop->AddWidget(mOverlay);
  // Draw skips this slot from now on; otherwise the picture would appear both in the list and on
  // the overlay.
  mAnimatedSlot = item.slot;
  GetServices().playSound("match3.drop5");
}

// Runs in three one-second parts: glow and picture grow, hold, then fade. At 0.5 s the sine is
// 0.71, so the glow has 0.71 of its size and opacity and the picture 1.71 times its size. At 2.5 s
// both are down to 0.29 opacity. The glow keeps turning throughout.
void StoreViewer::UpdateBuyAnimation(float step) {
  mBuyClock += step;
  const float t = mBuyClock;
  float glowScale = 1;
  if (t < 1) {
    const float s = std::sin(t * kHalfPi);
    glowScale = s;
    mGlow->spec.alpha = s;
    if (mAnimated) TurnSprite(*mAnimated, 0, 1 + s);
  }
  TurnSprite(*mGlow, t, glowScale);
  if (t > 2 && t < 3) {
    const float e = 1 - std::sin((t - 2) * kHalfPi);
    mGlow->spec.alpha = e;
    if (mAnimated) mAnimated->spec.alpha = e;
  }
  if (t > 3) {
    mBuyAnimation = false;
    mGlow->spec.alpha = 0;
    if (mAnimated) {
      // The picture goes back to its place in the list at normal size but invisible, so the
      // fade-in can start from nothing.
      mAnimated->spec.alpha = 0;
      mAnimated->spec.transform.m20 = mSavedPos.x;
      mAnimated->spec.transform.m21 = mSavedPos.y;
      TurnSprite(*mAnimated, 0, 1.0f);
    }
    if (mOverlay) {
      // The shop must let go of the overlay before it is deleted, or it would keep a pointer to a
      // dead widget.
      if (mShop) mShop->RemoveWidget(mOverlay);
      delete mOverlay;
      mOverlay = nullptr;
    }
    mAnimatedSlot = -1;
    mFadeIn = true;
    mFadeClock = 0;
  }
}

void StoreViewer::UpdateFadeInAnimation(float step) {
  mFadeClock += step;
  if (mFadeClock > 1) {
    // Stopping the clock at exactly 1 makes the last sine 1, which leaves the picture fully opaque
    // even after a long step.
    mFadeClock = 1;
    mFadeIn = false;
  }
  if (mAnimated) mAnimated->spec.alpha = std::sin(mFadeClock * kHalfPi);
}

// Hours are not padded, minutes and seconds are: 3725 gives "1:02:05".
KivoString StoreViewer::ShowTime(int seconds) {
  if (seconds < 0) return L"error!";
  const int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
  char out[48];
  std::snprintf(out, sizeof out, "%d:%s%d:%s%d", h, m < 10 ? "0" : "", m, s < 10 ? "0" : "", s);
  return StringToKivoString(out);
}

// Draws the backdrop, the four animation slots and then each offer's price or remaining time. It
// also moves the buttons, so their touch areas follow the scrolling only because this runs each
// frame.
void StoreViewer::Draw(Graphics* g) {
  // The backdrop is a sprite too, so that it stays under the skeletons.
  // Skeletons draw in screen coordinates, plain sprites in the widget's.
  const TPoint<int> abs = GetAbsPos();
  if (mFieldSprite) {
    TDrawSpec spec;
    spec.transform.m20 = float(mFrameX + mOffset);
    spec.transform.m21 = float(mFrameY);
    mFieldSprite->Draw(g, spec, -1);
  }
  for (int i = 0; i < 4; ++i) {
    if (i == mAnimatedSlot || !mSlots[i]) continue;
    TDrawSpec spec;
    spec.transform.m20 = float(abs.x + mOffset);
    spec.transform.m21 = float(abs.y);
    mSlots[i]->Draw(g, spec, -1);
  }
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  GamePlay::PlayerProfile* profile = Profile();
  const long long now = economy::ServerSeconds();
  const bool phone = TInstances::GetTInst().mIsPhone;
  // The tap zones stay where the offers were laid out; a tap adds the
  // offset itself.
  for (const ItemData& d : mItems) {
    const int X = d.x + mOffset;
    d.buy->SetRect(X + d.buyRect.x, d.y + d.buyRect.y, d.buyRect.width, d.buyRect.height);
    d.buy->SetClickZone(d.buyZone.x, d.buyZone.y, d.buyZone.width, d.buyZone.height);
    d.info->SetRect(X + d.infoRect.x, d.y + d.infoRect.y, d.infoRect.width, d.infoRect.height);
    const TRect<int> timer(X + d.timerRect.x, d.y + d.timerRect.y, d.timerRect.width, d.timerRect.height);
    const long long remaining = (long long)profile->GetBoosterTime(d.type) - now;
    // The booster has run out while its button was hidden, so the offer goes back on sale within
    // this same frame.
    if (!d.item && remaining < 1 && !d.buy->mVisible) {
      profile->ValidateBoosterTime(d.type);
      d.buy->SetVisible(true);
    }
    if (font) {
      if (d.buy->mVisible) {
        const int sale = Stocks::getPriceBoosterStoreStock(d.type);
        const int price = sale >= 0 ? sale : d.price;
        const KivoString text = std::to_wstring(price);
        font->SetScale(mPriceScale);
        const int tw = font->StringWidth(text);
        const int th = font->GetHeight();
        font->SetScale(1.0f);
        const int cy = timer.y + timer.height / 2;
        const int top = int(cy - th * 0.5f);
        const float W0 = float(d.rect.width);
        int textX;
        if (!phone) {
          // A larger factor pushes the price right to make room for the old one. With a field 200
          // wide and a text of 40, 1.5 starts it at 130 and 1.1 at 90.
          const float k = mSale ? 1.5f : 1.1f;
          const int start = int(X + (W0 * k - tw) * 0.5f);
          if (mCoin) g->DrawImage(mCoin.Get(), start, int(top + th * 0.58f - H(mCoin) * 0.5f));
          textX = start + W(mCoin);
        } else {
          const float k = mSale ? 1.1f : 0.7f;
          const int start = int(X + (W0 * k - tw) * 0.5f);
          if (mCoin)
            g->DrawImageF(mCoin.Get(), start + 1.25f * W(mCoin), top + th * 0.58f - H(mCoin) * 0.25f,
                          W(mCoin) * 0.5f, H(mCoin) * 0.5f);
          textX = int(start + 1.75f * W(mCoin));
        }
        DrawCenteredLine(g, font, mPriceScale, KivoColor::White, TRect<int>(textX, top, tw, th), text);
        // The regular price is drawn smaller in height beside the sale price, with the erase
        // picture centred over it. A sale price of 0 gets no old price.
        if (mSale && sale > 0) {
          const KivoString old = std::to_wstring(d.price);
          font->SetScale(mPriceScale);
          const int ow = font->StringWidth(old);
          font->SetScale(1.0f);
          const int ox = int(X + (1.4f * W0 - ow) * 0.5f - 1.1f * ow);
          const int oy = int(cy - th / 4.0f);
          DrawCenteredLine(g, font, mPriceScale, KivoColor(0, 79, 135, 255),
                           TRect<int>(ox, oy, ow, th / 2), old);
          if (mErase)
            g->DrawImageF(mErase.Get(), ox + ow * 0.5f - W(mErase) * 0.25f,
                          oy + th / 4.0f - H(mErase) * 0.25f, W(mErase) * 0.5f, H(mErase) * 0.5f);
        }
      } else {
        // A running booster's time takes its hidden buy button's place, clear
        // of the booster's picture, shrunk to the place's width if need be.
        const TRect<int> running(X + d.runningRect.x, d.y + d.runningRect.y, d.runningRect.width,
                                 d.runningRect.height);
        const KivoString time = ShowTime(int(remaining));
        // Measured at scale 1, which holds because the price branch puts the shared font's scale
        // back. A time 240 wide in a place of 200 is drawn at 0.83.
        const int width = font->StringWidth(time);
        const float fit = width > running.width ? float(running.width) / float(width) : 1.0f;
        DrawCenteredLine(g, font, fit, KivoColor::White, running, time);
      }
    }
    if (mSale && (d.label == 1 || d.label == 2)) {
      // Label 1 takes the popular badge and 2 the best value one. Subtracting 0.425 of the size,
      // half of the 0.85 it is drawn at, centres the badge on the label's point.
      const SharedItemRef<KivoImage>& label = d.label == 1 ? mPopular : mBest;
      if (label)
        g->DrawImageF(label.Get(), d.labelX + mOffset - W(label) * 0.425f, d.labelY - H(label) * 0.425f,
                      W(label) * 0.85f, H(label) * 0.85f);
    }
  }
}

}  // namespace Kivo
