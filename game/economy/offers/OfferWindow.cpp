/*
 * Shows one offer in a window and carries its purchase through. The constructor copies the offer
 * and builds either the fixed layout or the window description the offer brings along; both paths
 * fill the same timing, box, coin and countdown fields, so the later code rarely asks which was
 * used. ButtonDepress settles a coin offer at once, but for a real-money offer it just loads the
 * store and sets flags. UpdateF then waits for the product details, sends the request and
 * re-enables the buttons, and the store answers through the Purchase callbacks. Both kinds of sale
 * end in StartAnimation, which Animate plays frame by frame.
 */
#include "game/economy/offers/OfferWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/Tint.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/WindowParts.h"
#include "game/economy/builder/WindowBuilder.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/offers/OfferParts.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/store/StoreKitFlow.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/stage/StageArt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/map/scene/EventHud.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/FxEffects.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"

namespace Kivo {

namespace {

using economyparts::H;
using economyparts::Profile;
using economyparts::Text;
using economyparts::W;
using offerparts::Place;
using offerparts::Scale;
using offerparts::TextBox;

constexpr int kBackKey = 98;
// Return code the window closes with when the player should go on to the bank: too few coins for
// the offer, or a request through OpenBankPanel.
constexpr int kToBank = -10;

KivoString Wide(const std::string& s) { return StringToKivoString(s); }

// Rotates by angle in radians and keeps the scale, which it reads from the matrix diagonal. The
// sprite must therefore be scaled first and not yet turned: after a quarter turn the diagonal is
// about 0, and a second call would flatten the sprite. The translation stays untouched.
void Turn(TSprite& sprite, float angle) {
  const float sx = sprite.spec.transform.m00, sy = sprite.spec.transform.m11;
  sprite.spec.transform.m00 = std::cos(angle) * sx;
  sprite.spec.transform.m01 = std::sin(angle) * sx;
  sprite.spec.transform.m10 = -std::sin(angle) * sy;
  sprite.spec.transform.m11 = std::cos(angle) * sy;
}

// An unknown or empty name falls back to the 70 font, so a window description without a font still
// gets its text.
KivoFont* FontNamed(const std::string& name) {
  if (name == "ZEZOZ_IVU_56") return FONT_ZEZOZ_IVU_56;
  if (name == "ZEZOZ_IVU_75") return FONT_ZEZOZ_IVU_75;
  return FONT_ZEZOZ_IVU_70;
}

// A missing key and a value that is not a number both give 0, so callers cannot tell them from a
// written 0. Sizes make use of this: a width of 0 means the text is not fitted.
int IntOf(const WindowBuilder::Attributes& data, const char* key) {
  auto it = data.find(key);
  return it == data.end() ? 0 : std::atoi(it->second.c_str());
}

float FloatOf(const WindowBuilder::Attributes& data, const char* key) {
  auto it = data.find(key);
  return it == data.end() ? 0.0f : float(std::atof(it->second.c_str()));
}

std::string TextOf(const WindowBuilder::Attributes& data, const char* key) {
  auto it = data.find(key);
  return it == data.end() ? std::string() : it->second;
}

// Hands each item of an offer to where it goes: coins, a timed booster of
// the game data (with its time), or a power-up (the table's "item" entries
// and boosters without a time).
template <class Gold, class Timed, class Powerup>
void SortItems(const std::vector<Offer::Item>& items, Gold gold, Timed timed, Powerup powerup) {
  const std::map<std::string, Booster*> boosters = DataManager::getInstance()->getBoosters();
  for (const Offer::Item& item : items) {
    if (item.type == "gold") {
      gold(item.quantity);
      continue;
    }
    // A type the game data does not know is no error; it goes to the power-up handler with its
    // quantity. The timed handler gets the time from the game data instead of the offer's
    // quantity.
    auto it = boosters.find(item.type);
    const Booster* booster = it == boosters.end() ? nullptr : it->second;
    if (booster && !booster->isItem && booster->time > 0)
      timed(item.type, booster->time);
    else
      powerup(item.type, item.quantity);
  }
}

void PlaySound(const char* name) {
  if (TSoundSystem* sound = TSoundSystem::GetInstance()) sound->PlaySound(name, false);
}

}  // namespace

// Coins give the bare number because InitOffer draws a coin picture beside it. A type outside the
// table gives an empty string, which InitOffer takes as a row without text.
KivoString OfferWindow::ItemLine(const Offer::Item& item) {
  static const std::map<std::string, const wchar_t*> kLines = {
      {"hammer", L"IDS_OFFER_HAMMER"},       {"shuffle", L"IDS_OFFER_FAN"},
      {"exchange", L"IDS_OFFER_MAGIC_BALL"}, {"vert_line", L"IDS_OFFER_STAR"},
      {"gems", L"IDS_BOOSTER_NAME_2"},       {"disco", L"IDS_BOOSTER_NAME_4"},
      {"add_moves", L"IDS_BOOSTER_NAME_1"}};
  const KivoString count = Wide(StrFormat("%d", item.quantity));
  if (item.type == "gold") return count;
  auto it = kLines.find(item.type);
  return it == kLines.end() ? KivoString() : Text(it->second) + count;
}

// Works on its own copy, so the caller's offer may go away while the window is open. A null
// pointer gives a default offer.
OfferWindow::OfferWindow(Offer* offer) : mOffer(offer ? *offer : Offer()) {
  mStandard = mOffer.IsStandard();
  mStore = StoreKit::GetInstance();
  SetFullScreen();
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"OfferWindow"));
  // Parent for the standard window's sprites. InitCustom drops this one and takes the builder's
  // sprite holder instead.
  mRoot = TSprite::Create(0);
  if (mStandard)
    InitStandard();
  else
    InitCustom();
  // One coin item is enough. StartAnimation lets coins fly when this is set and the window also
  // has a coin flight.
  for (const Offer::Item& item : mOffer.items) mHasCoins = mHasCoins || item.type == "gold";
  mGoldPanel = new TGoldPanel(this, TGoldPanel::GUI_SCENE);
  Settings::Numbers& panel = Settings::ExtractInterfaceSettings(std::wstring(L"TGoldPanel"));
  mGoldPanel->SetPos(TPoint<int>(Settings::Number(panel, "sceneGoldPanel_x"),
                                 Settings::Number(panel, "sceneGoldPanel_y")));
  AddWidget(mGoldPanel);
  SendEvent("Open_window");
}

OfferWindow::~OfferWindow() {
  // A store result that comes later must not reach a deleted window, nor
  // credit a purchase that never went out. A store already shut down is
  // not reached (nor made again).
  if (mStore != StoreKitFlow::Existing()) mStore = nullptr;
  // Comes after the check above because it writes through mStore.
  GiveUpWaiting();
  // GiveUpWaiting does nothing once the request has gone out, so a listener still registered at
  // that stage is taken off here. Another window's listener is left alone.
  if (mStore && mStore->mListener == this) mStore->SetListener(nullptr);
  // Taken out of the widget list before it is deleted, so the list never holds a dangling pointer.
  RemoveWidget(mGoldPanel);
  delete mGoldPanel;
  mGoldPanel = nullptr;
  RemoveAllWidgets(true, false);
}

std::shared_ptr<TTextSprite> OfferWindow::MakeText(const KivoString& text, KivoFont* font,
                                                   KivoColor colour) {
  std::shared_ptr<TTextSprite> sprite = TTextSprite::Create(2, text, font);
  sprite->SetRect(TextBox(font, text), Tint(colour), -1, 0);
  return sprite;
}

void OfferWindow::InitStandard() {
  mCoinFlight = mBoxAnimation = true;
  mCountdown = mOffer.IsTimed();
  mCoinsX = float(Number("coins_sx") + Number("bg_x"));
  mCoinsY = float(Number("coins_sy") + Number("bg_y"));
  // The layout holds whole numbers, so times are in milliseconds and the box scale in thousandths:
  // 250 becomes 0.25 s, and an anim_bs of 1200 becomes a scale of 1.2.
  mTs = Number("anim_ts") / 1000.0f;
  mTf = Number("anim_tf") / 1000.0f;
  mTfin = Number("anim_tfin") / 1000.0f;
  mBs = Number("anim_bs") / 1000.0f;
  mBy = Number("anim_by");

  WindowBuilder builder;
  mBackground = builder.CreateWindowImage("properties/window_offer", "offerWindow");
  // An empty sprite stands in when the image cannot be built, as the code below uses mBackground
  // without checking it.
  if (!mBackground) mBackground = TSprite::Create(0);
  const int screenW = StageArt::AppWidth(), screenH = StageArt::AppHeight();
  const int bgW = mBackground->GetTextureWidth(), bgH = mBackground->GetTextureHeight();
  // The division is done in integers, which keeps the background on whole pixels: a 500 wide
  // picture on a 1001 wide screen starts at 250.
  const float bgX = float((screenW - bgW) / 2), bgY = float((screenH - bgH) / 2);
  Place(*mBackground, bgX, bgY);
  mRoot->AddChild(mBackground);
  mListTop = builder.GetSprite("lbt");
  mListMiddle = builder.GetSprite("lbm");
  mListBottom = builder.GetSprite("lbb");
  mBox = builder.GetSprite("box");

  std::shared_ptr<TTextSprite> title = MakeText(Text(L"IDS_OFFER_TITLE"), FONT_ZEZOZ_IVU_75, KivoColor::White);
  title->FitTo(Number("title_rect_w"), Number("title_rect_h"), true);
  // Moves the origin to half the unscaled width, so the x passed to Place names the middle of the
  // title whatever its length.
  title->spec.centerX = title->GetTextureWidth() / 2.0f;
  Place(*title, float(Number("title_rect_cx")), float(Number("title_rect_y")));
  mBackground->AddChild(title);

  std::shared_ptr<TTextSprite> sale = MakeText(Text(L"IDS_OFFER_SALE"), FONT_ZEZOZ_IVU_56, KivoColor::White);
  sale->FitTo(Number("sale_rect_w"), Number("sale_rect_h"), false);
  sale->SetCenterAuto();
  // The order matters: FitTo sets the scale, SetCenterAuto the pivot, and Turn then reads that
  // scale. The layout gives the angle in thousandths of a radian, so 1571 is about a quarter turn.
  Turn(*sale, Number("sale_rect_angle") / 1000.0f);
  Place(*sale, float(Number("sale_rect_cx")), float(Number("sale_rect_cy")));
  mBackground->AddChild(sale);

  std::shared_ptr<TTextSprite> benefit =
      MakeText(Wide(StrFormat("%d%%", mOffer.benefit)), FONT_ZEZOZ_IVU_75, KivoColor::White);
  benefit->FitTo(Number("benefit_rect_w"), Number("benefit_rect_h"), false);
  benefit->SetCenterAuto();
  Turn(*benefit, Number("benefit_rect_angle") / 1000.0f);
  Place(*benefit, float(Number("benefit_rect_cx")), float(Number("benefit_rect_cy")));
  mBackground->AddChild(benefit);

  SharedItemRef<KivoImage> closeImage = StageArt::CommonTexture("btn.close");
  mClose = new Button(kClose, this);
  // Buttons are widgets of the window and not children of the background, so its screen position
  // has to be added to their layout coordinates.
  mClose->SetRect(int(bgX) + Number("btn_close_x"), int(bgY) + Number("btn_close_y"), W(closeImage),
                  H(closeImage));
  mClose->SetImage(closeImage, 0, 0, KivoVector2{0, 0});
  mClose->SetClickZone(0, 0, W(closeImage), H(closeImage));
  AddWidget(mClose);

  SharedItemRef<KivoImage> buyImage = StageArt::SharedImage("images/commons/buttons/btn_get");
  // The same 0.9 is passed to SetImage, so that the picture and the click zone match. btn_buy_x is
  // the middle of the button: a picture 200 wide becomes 180 and starts 90 to the left of it.
  const int buyW = int(W(buyImage) * 0.9f), buyH = int(H(buyImage) * 0.9f);
  mBuy = new Button(kBuy, this);
  mBuy->SetRect(int(bgX) + Number("btn_buy_x") - buyW / 2, int(bgY) + Number("btn_buy_y"), buyW, buyH);
  mBuy->SetImage(buyImage, 0, 0, KivoVector3{0, 0, 0.9f});
  mBuy->SetClickZone(0, 0, buyW, buyH);
  mBuy->RandomPressEmulation(true);
  AddWidget(mBuy);

  // Needs the background and the list sprites fetched above, since it adds texts to the one and
  // stretches the others.
  InitOffer();

  if (mCountdown) {
    mTimeFont = TInstances::GetTInst().mIsRetina ? FONT_ZEZOZ_IVU_56 : FONT_ZEZOZ_IVU_70;
    mTimePrefix = Text(L"IDS_OFFER_END");
    mDaysText = Text(L"IDS_OFFER_END_2");
    mTimeX = Number("time_rect_x");
    mTimeY = Number("time_rect_y");
    mTimeW = Number("time_rect_w");
    mTimeH = Number("time_rect_h");
    mTimeColour = KivoColor(Number("time_color_r"), Number("time_color_g"), Number("time_color_b"), 255);
  }
}

void OfferWindow::InitOffer() {
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  const int px = Number("price_rect_x"), py = Number("price_rect_y");
  const int pw = Number("price_rect_w"), ph = Number("price_rect_h");
  if (mOffer.IsReal()) {
    mPriceText = Text(L"IDS_OFFER_PRICE") + mOffer.localPrice;
    std::shared_ptr<TTextSprite> price = MakeText(mPriceText, font, KivoColor::White);
    price->FitTo(pw, ph, true);
    // FitTo has already scaled the text, so the drawn height is the texture height times the
    // vertical scale. Half of what remains of the price box goes above it.
    const float h = price->GetTextureHeight() * price->spec.transform.m11;
    Place(*price, float(px), py + (ph - h) / 2);
    mBackground->AddChild(price);
  } else {
    mPriceText = Text(L"IDS_OFFER_PRICE") + Wide(StrFormat("%d", mOffer.price));
    std::shared_ptr<TTextSprite> price = MakeText(mPriceText, font, KivoColor::White);
    SharedItemRef<KivoImage> coin = StageArt::SharedImage("images/commons/icons/coin");
    // At least 1, so that an empty text does not cause a division by zero below.
    const int tw = std::max(1, price->GetTextureWidth()), th = std::max(1, price->GetTextureHeight());
    // Leaves room for the coin picture and takes the tighter of the two ratios. With a 200 by 40
    // box, a coin 40 wide and a text of 320 by 50, that is min(160/320, 40/50) = 0.5; the text is
    // then 160 wide and the coin starts right after it.
    const float s = std::min(float(pw - W(coin)) / tw, float(ph) / th);
    Scale(*price, s, s);
    Place(*price, float(px), py + (ph - th * s) / 2);
    mBackground->AddChild(price);
    std::shared_ptr<TSprite> icon = TSprite::Create(2, coin);
    Place(*icon, px + tw * s, py + (ph - H(coin)) / 2.0f);
    mBackground->AddChild(icon);
  }

  const int n = int(mOffer.items.size());
  const int ly = Number("item_list_ly"), lx = Number("item_list_x");
  // item_list_y is the middle of the list, so it grows both up and down. With 3 rows of 40 around
  // 300 the top is 240 and the rows start at 240, 280 and 320.
  const float top = Number("item_list_y") - n * ly / 2.0f;
  int widest = 0;
  SharedItemRef<KivoImage> coin = StageArt::SharedImage("images/commons/icons/coin");
  for (int i = 0; i < n; ++i) {
    const Offer::Item& item = mOffer.items[size_t(i)];
    const KivoString line = ItemLine(item);
    // Stored even when empty, so that mItemLines keeps the same indices as the offer's items. The
    // blank row also keeps its height in the list.
    mItemLines.push_back(line);
    if (line.empty()) continue;
    std::shared_ptr<TTextSprite> text = MakeText(line, font, KivoColor::White);
    const int th = std::max(1, text->GetTextureHeight());
    // Scales the line to exactly one row height; without a row height in the layout it keeps its
    // natural size.
    const float s = ly > 0 ? float(ly) / th : 1.0f;
    Scale(*text, s, s);
    const int width = int(text->GetTextureWidth() * s) + (item.type == "gold" ? W(coin) : 0);
    widest = std::max(widest, width);
    text->spec.centerX = text->GetTextureWidth() / 2.0f;
    // Coin rows move left by half a coin so that number and picture are centred together. For a
    // number 60 wide, a coin 40 wide and lx 200, the number spans 150 to 210 and the coin starts
    // at 210.
    Place(*text, float(lx) - (item.type == "gold" ? W(coin) / 2.0f : 0.0f), top + i * ly);
    mBackground->AddChild(text);
    if (item.type == "gold") {
      std::shared_ptr<TSprite> icon = TSprite::Create(3, coin);
      Place(*icon, lx + text->GetTextureWidth() * s / 2 - W(coin) / 2.0f, top + i * ly);
      mBackground->AddChild(icon);
    }
  }
  const int lw = Number("item_list_lw");
  // The list background grows with the widest row but never shrinks: 360 over a nominal 300 gives
  // 1.2. All three parts take the same factor, or their edges would not line up.
  const float widen = lw > 0 && widest > lw ? float(widest) / lw : 1.0f;
  if (mListMiddle) {
    const int mh = std::max(1, mListMiddle->GetTextureHeight());
    // The middle part is stretched over all rows: 3 rows of 40 with a texture 24 high give a
    // factor of 5. The top part then ends where it starts, and the bottom part begins where it
    // ends.
    Scale(*mListMiddle, widen, float(n * ly) / mh);
    mListMiddle->spec.centerX = mListMiddle->GetTextureWidth() / 2.0f;
    Place(*mListMiddle, float(lx), top);
  }
  if (mListTop) {
    Scale(*mListTop, widen, 1);
    mListTop->spec.centerX = mListTop->GetTextureWidth() / 2.0f;
    Place(*mListTop, float(lx), top - mListTop->GetTextureHeight());
  }
  if (mListBottom) {
    Scale(*mListBottom, widen, 1);
    mListBottom->spec.centerX = mListBottom->GetTextureWidth() / 2.0f;
    Place(*mListBottom, float(lx), top + n * ly);
  }
}

// Builds the window from the offer's own description. Each extra, such as the coin flight, box
// animation, countdown or price, is switched on by its custom data block; an absent block comes
// back empty and leaves that extra off.
void OfferWindow::InitCustom() {
  mBuilder = std::make_unique<WindowBuilder>();
  mBuilder->SetDownloadPath("offers/images/");
  mBuilder->SetButtonListener(this);
  mBuilder->Build(mOffer.window);
  mRoot = mBuilder->GetSpriteHolder();
  // Root and background are the same sprite here, which is why UpdateTime adds no background
  // offset for custom windows.
  mBackground = mRoot;
  if ((mClose = mBuilder->GetButton("close"))) {
    // ButtonDepress tells the buttons apart by these ids. A description may leave out either
    // button, and the pointer then stays null.
    mClose->SetID(kClose);
    AddWidget(mClose);
  }
  if ((mBuy = mBuilder->GetButton("buy"))) {
    mBuy->SetID(kBuy);
    AddWidget(mBuy);
  }
  const WindowBuilder::Attributes gold = mBuilder->GetCustomData("buy_gold_anim");
  if (!gold.empty()) {
    mCoinFlight = true;
    mCoinsX = float(IntOf(gold, "x"));
    mCoinsY = float(IntOf(gold, "y"));
  }
  const WindowBuilder::Attributes anim = mBuilder->GetCustomData("buy_anim");
  if (!anim.empty()) {
    // Read as fractions and used as they stand, so these are seconds and a plain scale factor,
    // unlike the thousandths of the standard layout.
    mTs = FloatOf(anim, "ts");
    mTf = FloatOf(anim, "tf");
    mTfin = FloatOf(anim, "tfin");
    mBs = FloatOf(anim, "bs");
    mBy = IntOf(anim, "by");
    mBox = mBuilder->GetSprite(TextOf(anim, "image"));
    // Without the named sprite there is nothing to animate, so the box animation stays off even
    // though its block is present.
    mBoxAnimation = mBox != nullptr;
  }
  const WindowBuilder::Attributes timer = mBuilder->GetCustomData("timer");
  if (!timer.empty()) {
    mCountdown = true;
    mTimeFont = FontNamed(TextOf(timer, "font"));
    mTimeX = IntOf(timer, "x");
    mTimeY = IntOf(timer, "y");
    mTimeW = IntOf(timer, "w");
    mTimeH = IntOf(timer, "h");
    mTimeColour = KivoColor(IntOf(timer, "tr"), IntOf(timer, "tg"), IntOf(timer, "tb"), 255);
  }
  const WindowBuilder::Attributes cost = mBuilder->GetCustomData("cost");
  if (!cost.empty()) {
    KivoFont* font = FontNamed(TextOf(cost, "font"));
    mPriceText = mOffer.localPrice;
    std::shared_ptr<TTextSprite> price = TTextSprite::Create(IntOf(cost, "layer"), mPriceText, font);
    // Measured with an extra space, so the text box is a little wider than the price itself.
    price->SetRect(TextBox(font, mPriceText + L" "),
                   Tint(KivoColor(IntOf(cost, "tr"), IntOf(cost, "tg"), IntOf(cost, "tb"), 255)), -1, -1);
    if (IntOf(cost, "w") > 0) price->FitTo(IntOf(cost, "w"), IntOf(cost, "h"), false);
    Place(*price, float(IntOf(cost, "x")), float(IntOf(cost, "y")));
    mRoot->AddChild(price);
  }
  if (mCountdown) mTimeLayer = IntOf(timer, "layer");
}

// Splits the seconds into days and a clock: 93784 is 1 day and 7384 seconds, shown as 1, the days
// text and 02:03:04. Below one day the clock stands without a day count.
void OfferWindow::UpdateTime(unsigned seconds) {
  if (!mCountdown) return;
  const unsigned days = seconds / 86400;
  const unsigned rest = seconds % 86400;
  KivoString text = mTimePrefix;
  if (days >= 1 && days <= 9)
    text += Wide(StrFormat("%01d", int(days))) + mDaysText;
  else if (days >= 10 && days <= 99)
    text += Wide(StrFormat("%02d", int(days))) + mDaysText;
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", rest / 3600, (rest % 3600) / 60, rest % 60);
  text += Wide(clock);
  // Called each frame while the offer counts down, but the text changes at most once a second, so
  // the sprite is rebuilt just for a new text.
  if (text == mTimeText && mTimeSprite) return;
  mTimeText = text;
  if (mTimeSprite) mRoot->RemoveChild(mTimeSprite);
  mTimeSprite = TTextSprite::Create(mTimeLayer, text, mTimeFont);
  mTimeSprite->SetRect(TextBox(mTimeFont, text + L" "), Tint(mTimeColour), -1, 0);
  if (mTimeW > 0) mTimeSprite->FitTo(mTimeW, mTimeH, false);
  // The time is a child of the root, while the standard layout gives its place relative to the
  // background, so the background's translation is added.
  const float baseX = mStandard ? mBackground->spec.transform.m20 : 0.0f;
  const float baseY = mStandard ? mBackground->spec.transform.m21 : 0.0f;
  Place(*mTimeSprite, baseX + mTimeX, baseY + mTimeY);
  mRoot->AddChild(mTimeSprite);
}

void OfferWindow::ButtonsEnabled(bool on) {
  if (mBuy) mBuy->SetDisabled(!on);
  if (mClose) mClose->SetDisabled(!on);
}

// Ends the wait for product details before any request was sent. Outside that wait it returns at
// once, so a purchase already handed over keeps its listener and its saved id.
void OfferWindow::GiveUpWaiting() {
  if (!mWaitingDetails) return;
  mWaitingDetails = false;
  mPurchaseRunning = false;
  if (mStore) {
    mStore->mInProgress = false;
    if (mStore->mListener == this) mStore->SetListener(nullptr);
  }
  // No request went out: the saved purchase is not left for a restore.
  GamePlay::PlayerProfile* profile = Profile();
  // Cleared just when the profile still names this offer's product, so the record of another
  // purchase survives.
  if (mSavedPurchase && profile && profile->GetPurchaseBundle() == mOffer.iapId)
    profile->SetPurchaseBundle("");
  mSavedPurchase = false;
}

void OfferWindow::UpdateF(float dt) {
  FlyingWindow::UpdateF(dt);
  if (mGoldPanel) {
    mGoldPanel->fade = float(GetFadeAlpha());
    mGoldPanel->UpdateF(dt);
  }
  if (mOffer.IsTimed()) {
    const long long now = economy::ServerSeconds();
    // A timed offer that has run out closes its window, but not during a purchase, as the store's
    // result still has to reach this listener.
    if (mOffer.CountsDownAt(now))
      UpdateTime(mOffer.SecondsLeft(now));
    else if (!mPurchaseRunning && GetFlyState() != kFlyingOut)
      Hide();
  }
  if (mWaitingDetails) {
    mStore->GetProductsDetail();
    // Set again on each waiting frame. It makes ButtonDepress ignore clicks and keeps the line
    // further down from enabling the buttons.
    mStore->mInProgress = true;
    if (mStore->IsRefreshed()) {
      mWaitingDetails = false;
      // Cleared before the purchase starts, so that the flag afterwards tells whether the store
      // took the request.
      mStore->mInProgress = false;
      mStore->mPriceUSD = mOffer.usdPrice;
      mStore->PurchaseProcces();
      // From here the store holds a request (or refused at once).
      mSavedPurchase = false;
      // Still clear means no request is running, so the player may try again.
      if (!mStore->mInProgress) mPurchaseRunning = false;
    } else if (float(economy::WallSeconds() - mPurchaseStart) > kDetailsWait) {
      MPTK::logMessage("OfferWindow: no product details after %d s", int(kDetailsWait));
      GiveUpWaiting();
      MDisplay::SendDisplayMessage("Error!", KivoStringToString(Text(L"WAIT_FB_DISCONNECT")).c_str(), 0);
    }
  }
  // Must come after the waiting block. On the first frame after a click the store is not yet
  // marked busy, and checking earlier would undo the disabling done in ButtonDepress.
  if (!mStore->mInProgress) ButtonsEnabled(true);
  if (mAnimating) Animate(dt);
}

// Pays for a coin offer and hands out its items in one go. It does not check the balance;
// ButtonDepress has done so before the call.
void OfferWindow::CreditCoinOffer() {
  GamePlay::PlayerProfile* profile = Profile();
  profile->AddCoins(-mOffer.price, true);
  // Refreshed between paying and crediting, so the panel first shows the price taken off. With 500
  // coins, a price of 100 and 300 bought it shows 400, and 700 once the flying coins have landed.
  if (mGoldPanel) mGoldPanel->UpdatePanelCoinsText();
  SortItems(
      mOffer.items,
      [&](int coins) {
        profile->AddCoins(coins, false);
        mCoinCount += coins;
      },
      [&](const std::string& type, int time) { profile->AddBooster(type, time, 0); },
      [&](const std::string& type, int count) { profile->AddPowerup(type, count); });
  profile->SaveProfile();
}

void OfferWindow::ButtonDepress(int id) {
  if (mBuy) mBuy->ReleaseButton();
  if (mClose) mClose->ReleaseButton();
  // Clicks count only while the window stands still, no other click is being handled and the store
  // is idle.
  if (GetFlyState() != kIdle || mHandling || mStore->mInProgress) return;
  mHandling = true;
  if (id == kClose) {
    Hide();
  } else if (id == kBuy) {
    if (!mOffer.IsReal()) {
      if (Profile()->GetCoins() < mOffer.price) {
        // The code is set before Hide so that it is in place when the window starts to leave.
        SetReturnCode(kToBank);
        Hide();
      } else {
        CreditCoinOffer();
        SendEvent("Buy_gold_offer");
        StartAnimation();
      }
    } else if (!mPurchaseRunning) {
      ButtonsEnabled(false);
      // The store's list is emptied first, so nothing left from an earlier purchase is sold along
      // with this offer.
      mStore->CleanProducts();
      mStore->AddProduct(mOffer.iapId);
      mStore->SetBundle(mOffer.iapId);
      // Notes that the product id was handed over with no request behind it yet. GiveUpWaiting may
      // then remove it from the profile; UpdateF clears the mark once the request is out.
      mSavedPurchase = true;
      mCoinCount = 0;
      SortItems(
          mOffer.items,
          [&](int coins) {
            mStore->AddGold(coins);
            mCoinCount = coins;
          },
          [&](const std::string& type, int time) { mStore->AddBooster(type, unsigned(time)); },
          [&](const std::string& type, int count) { mStore->AddPowerUp(type, count); });
      mStore->SetListener(this);
      mStore->mRefreshHudCoins = true;
      mPurchaseStart = economy::WallSeconds();
      // Nothing is sent from here. UpdateF sees the flag, asks for the details and starts the
      // purchase, or gives up after kDetailsWait seconds counted from mPurchaseStart.
      mWaitingDetails = true;
      mPurchaseRunning = true;
    }
    SendEvent("Click_button");
  }
  mHandling = false;
}

void OfferWindow::OpenBankPanel() {
  // Refused during a purchase, since leaving for the bank would destroy the listener before the
  // store has answered.
  if (GetFlyState() == kFlyingOut || mPurchaseRunning) return;
  SetReturnCode(kToBank);
  Hide();
}

void OfferWindow::KeyUp(int key) {
  // The back key takes the same path as the close button, so it is also ignored while the store is
  // busy.
  if (key == kBackKey && GetFlyState() != kFlyingOut) ButtonDepress(kClose);
}

void OfferWindow::MouseDown(int x, int y, int clicks) {
  if (mGoldPanel) mGoldPanel->MouseDown(x, y, clicks);
}

void OfferWindow::MouseUp(int x, int y, int) {
  if (mGoldPanel) mGoldPanel->MouseUp(x, y);
}

void OfferWindow::OnFlyEnd(bool) {
  if (mGoldPanel) mGoldPanel->UpdatePanelCoinsText();
}

// Clearing the flag is enough: UpdateF enables the buttons again as soon as the store is no longer
// in progress.
void OfferWindow::PurchaseCanceled() { mPurchaseRunning = false; }
void OfferWindow::PurchaseFailed() { mPurchaseRunning = false; }

// Credits nothing itself, as the coins and boosters were handed to the store in ButtonDepress. It
// counts the purchase, reports it and starts the animation.
void OfferWindow::PurchaseSuccessfull() {
  mPurchaseRunning = false;
  // Sent before AddPurchase, so the event describes the player as they were before this purchase
  // was counted.
  SendEvent("Buy_offer");
  GamePlay::PlayerProfile* profile = Profile();
  profile->AddPurchase();
  const int n = profile->GetPurchaseCount();
  const int level = profile->GetCurrentMatch3Level();
  TInstances& inst = TInstances::GetTInst();
  // Purchase counts below 6 get these numbered events; later purchases are reported through
  // SendEvent and the statistics alone.
  if (n < 6 && !inst.AnalyticsOff()) {
    const std::string chapter = inst.GenerateSWRVEChapter(level);
    MPromo::SwrveSendEventPayload(chapter + StrFormat(".Bank.%dst Buy Offer", n), {StrFormat("%dst Buy Offer", n)},
                                  {StrFormat("#%04d", level)});
    MPromo::UpsightSendEventPayload(StrFormat("%dst_Buy_offer", n), chapter, "Bank", StrFormat("%dst_Buy_offer", n),
                                    "0", std::to_string(std::min(level, 255)), {}, {});
  }
  // mCoinCount was reset at the click, so it holds this offer's coins. An offer without coins is
  // not reported here.
  if (mCoinCount > 0 && StatsInterface::GetInstance())
    StatsInterface::GetInstance()->Purchase(mCoinCount, mOffer.usdPrice, level, mOffer.iapId, mOffer.id);
  StartAnimation();
}

void OfferWindow::StartAnimation() {
  mAnimating = true;
  if (mHasCoins && mCoinFlight) {
    SharedItemRef<KivoImage> coin = StageArt::SharedImage("images/buy_lives/coin");
    // Without a current scene the target stays an empty rectangle at 0, 0, and the coins fly to
    // the top left corner.
    TRect<int> target(0, 0, 0, 0);
    if (Scene* scene = Scene::GetCurrent()) target = EventHud::CrystRect(*scene);
    const KivoVector2 to{target.x + target.width / 2.0f, target.y + target.height / 2.0f};
    static const wchar_t* const kMotions[] = {L"", L"circle2", L"circle3"};
    // Five coins leave from the same point. Each gets its own time value, from 0.3 to 1.5, and a
    // randomly picked motion, so they do not move as one.
    for (int k = 1; k <= 5; ++k) {
      std::unique_ptr<TSpriteFx> fly(new TSpriteFx);
      fly->Init(coin, KivoVector2{mCoinsX, mCoinsY}, to, k * 0.3f, kMotions[Rand(3)]);
      mCoinFlies.push_back(std::move(fly));
    }
    mCoinsFlying = true;
  }
  if (mBoxAnimation && mBox) {
    // The copy does the growing and rising while the real box waits invisibly in its place,
    // keeping the size and position the animation starts from.
    mBoxCopy = TSprite::Create(1, mBox->texture);
    mBoxCopy->spec = mBox->spec;
    mBackground->AddChild(mBoxCopy);
    mBox->spec.alpha = 0;
    mStartY = mBoxCopy->spec.transform.m21;
    // Screen y grows downwards, so a positive mBy lifts the copy: from 400 with 120 it rises to
    // 280.
    mEndY = mStartY - mBy;
    mElapsed = 0;
    mBoxAnimating = true;
  }
}

void OfferWindow::Animate(float dt) {
  economyparts::MoveFlies(mCoinFlies, dt, [&] { PlaySound("match3.arrive2"); });
  // The last coin has landed, so the panel may now show the balance with the bought coins.
  if (mCoinsFlying && mCoinFlies.empty()) {
    mCoinsFlying = false;
    if (mGoldPanel) mGoldPanel->UpdatePanelCoinsText();
  }
  if (mBoxAnimating && mBoxCopy) {
    mElapsed += dt;
    // Taken from the hidden original, whose scale does not change. Reading the copy's own scale
    // would multiply the growth on each frame.
    const float sx = mBox->spec.transform.m00, sy = mBox->spec.transform.m11;
    // The copy grows for mTs, rises and fades for mTf, then the real box fades in for mTfin. With
    // 0.2, 0.5, 0.3 and a scale of 1.2, the copy is at 1.1 after 0.1 s and half faded at 0.45 s,
    // and the box is half visible at 0.85 s. A phase of length 0 is skipped, so the divisions by
    // mTf and mTfin do not meet a zero.
    if (mElapsed < mTs) {
      const float s = 1 + (mBs - 1) * (mTs > 0 ? mElapsed / mTs : 1);
      Scale(*mBoxCopy, sx * s, sy * s);
    } else if (mElapsed < mTs + mTf) {
      Scale(*mBoxCopy, sx * mBs, sy * mBs);
      const float c = (mElapsed - mTs) / mTf;
      mBoxCopy->spec.alpha = 1 - c;
      mBoxCopy->spec.transform.m21 = mStartY + (mEndY - mStartY) * c;
    } else if (mElapsed < mTs + mTf + mTfin) {
      mBoxCopy->spec.alpha = 0;
      mBox->spec.alpha = (mElapsed - mTs - mTf) / mTfin;
    } else {
      mBackground->RemoveChild(mBoxCopy);
      mBoxCopy.reset();
      mBox->spec.alpha = 1;
      mBoxAnimating = false;
    }
  }
  // Stays set until both parts are over; after that UpdateF no longer calls Animate.
  mAnimating = mCoinsFlying || mBoxAnimating;
}

// Drawn from back to front: the window, the coin panel, the store's own display, and the flying
// coins on top, so they stay visible on their way to the panel.
void OfferWindow::DrawEmbeded(Graphics* g) {
  if (mRoot) mRoot->Draw(g, TDrawSpec(), -1);
  if (mGoldPanel) mGoldPanel->Draw(g);
  if (mStore) mStore->Draw(g);
  for (const std::unique_ptr<TSpriteFx>& fly : mCoinFlies) fly->Draw(g);
}

void OfferWindow::SendEvent(const std::string& name) {
  TInstances& inst = TInstances::GetTInst();
  if (inst.AnalyticsOff()) return;
  GamePlay::PlayerProfile* profile = Profile();
  const int level = profile ? profile->GetCurrentMatch3Level() : 0;
  const std::string chapter = inst.GenerateSWRVEChapter(level);
  const std::string payers = profile && profile->IsPaying() ? "levels_payers" : "levels_non_payers";
  const std::string type = mOffer.IsTimed() ? "LTO" : "OTO";
  const std::string label = "Buy_Offer_" + mOffer.id;
  // Padded to four digits, so level 37 is reported as #0037.
  const std::string levelText = StrFormat("#%04d", level);
  std::vector<std::string> keys, values;
  if (name == "Buy_offer") {
    // Keys and values are matched by position, so anything added to one list needs its partner at
    // the same place in the other.
    keys = {payers, "level"};
    values = {levelText, levelText};
  }
  keys.insert(keys.end(), {"status", "type", payers});
  values.insert(values.end(), {name, type, levelText});
  const std::string upsightLevel = inst.GenerateUpsightLevelValue(level);
  if (name == "Buy_offer") {
    MPromo::UpsightSendEventPayload(payers, chapter, "Bank", label, "", upsightLevel, {}, {});
    MPromo::UpsightSendEventPayload("level", chapter, "Bank", label, "", upsightLevel, {}, {});
  }
  MPromo::UpsightSendEventPayload(payers, chapter, "Bank", label, "", upsightLevel, {}, {});
  MPromo::SwrveSendEventPayload(chapter + ".Bank.Buy_Offer_" + mOffer.id, keys, values);
  MPromo::UpsightSendEventPayload(name, chapter, "Bank", label, "", "", {}, {});
  MPromo::UpsightSendEventPayload(type + "_", chapter, "Bank", label, "", "", {}, {});
}

}  // namespace Kivo
