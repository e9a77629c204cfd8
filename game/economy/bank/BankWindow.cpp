/*
 * Runs the bank window, from showing the bundles and their prices to a store purchase and the
 * coins that fly after it. The constructor lets LoadBankSales change the bundles before it lists
 * them with the store, because prices are later fetched by their place in that list. Press hands
 * one bundle to the store and makes the window its listener; Result takes the outcome and sets the
 * coins that FlyCoins launches from Tick. Tick also fetches missing prices, checks the connection
 * during a purchase and closes the bank when its sale ends. The methods share mState, which lives
 * until Release.
 */
#include "game/economy/bank/BankWindow.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/WindowParts.h"
#include "game/economy/notices/ConnectGoogleInfo.h"
#include "game/economy/store/StoreKitFlow.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/stage/Stage.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/map/windows/WindowText.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "halvex/android/MPromo.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

using economyparts::H;
using economyparts::Profile;
using economyparts::Text;
using economyparts::W;

constexpr int kBackKey = 98;
// Must stay outside 0 to kBankBundles - 1, the ids of the buy buttons, because Press tells the
// buttons apart by id and tests this one first.
constexpr int kClose = 6;
// The return code once the coins the opener needed are there.
constexpr int kCoinsReached = 10;
// The bundles' coin counts stand on the window's light plate: dark brown.
constexpr KivoColor kAmountColour(110, 60, 20);

// The text "nil" counts as no price, just like an empty label.
bool Missing(const KivoString& label) { return label.empty() || label == L"nil"; }

// The store's list is the bundles in button order, so a price's place in it
// is its button's.
void ListBundles(StoreKit* store) {
  // The old list is emptied first so that the places start at 0 again; GetLocalPriceByIndex(i) in
  // Tick relies on that.
  store->CleanProducts();
  for (const Bundle* b : BankBundles()) store->AddProduct(b->bundleId);
}

// Pads to two figures, so 7 with a colon gives "07:". The value must not be negative.
void TwoDigits(KivoString& out, long value, bool colon) {
  if (value < 10) out += L"0";
  out += std::to_wstring(value);
  if (colon) out += L":";
}

int Level() { return Profile()->GetCurrentMatch3Level(); }

void Upsight(const std::string& name, const std::string& s3, const std::string& s4,
             const std::string& s5) {
  const std::string chapter = TInstances::GetTInst().GenerateSWRVEChapter(Level());
  MPromo::UpsightSendEventPayload(name, chapter, "Bank", s3, s4, s5, {}, {});
}

// Both services hear of a bundle's button: "ALL IAP" and "IAP <n>".
void SendBankPair(int n, const std::string& key) {
  TInstances& inst = TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(Level());
  const std::string level = inst.GenerateSWRVELevelValue(Level());
  MPromo::SwrveSendEventPayload(chapter + ".Bank.ALL IAP", {key}, {level});
  MPromo::SwrveSendEventPayload(chapter + StrFormat(".Bank.IAP %d", n), {key}, {level});
}

void SendBankClick(int n) {
  SendBankPair(n, "Click buttons");
  const std::string level = TInstances::GetTInst().GenerateUpsightLevelValue(Level());
  Upsight("All_IAP_Click_buttons", "", "", level);
  Upsight("IAP" + std::to_string(n) + "_Click_buttons", "", "", level);
}

// k: the purchases counted with this one.
void SendBankPurchase(int n, int k, const std::string& offerType) {
  TInstances& inst = TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(Level());
  const std::string level = inst.GenerateSWRVELevelValue(Level());
  // Only the first five purchases send the numbered events; the general ones below go out for each
  // purchase.
  if (k < 6) {
    const std::string key = StrFormat("%dst buy all IAP", k);
    MPromo::SwrveSendEventPayload(chapter + StrFormat(".Bank.%dst Buy All IAP", k), {key}, {level});
    MPromo::SwrveSendEventPayload(chapter + StrFormat(".Bank.%dst Buy IAP %d", k, n), {key}, {level});
    // These events carry the level capped at 255, so level 300 is sent as "255".
    const std::string shortLevel = std::to_string(std::min(Level(), 255));
    Upsight(StrFormat("%dst_buy_all_IAP", k), StrFormat("%dst_Buy", k), "0", shortLevel);
    Upsight(StrFormat("%dst_Buy_IAP_%d", k, n), StrFormat("%dst_Buy", k), "0", shortLevel);
  }
  SendBankPair(n, "Buy IAp");
  const std::string upsightLevel = inst.GenerateUpsightLevelValue(Level());
  Upsight("All_IAP_Buy_IAP", "", "", upsightLevel);
  Upsight("IAP" + std::to_string(n) + "_Buy_IAP", "", "", upsightLevel);
  MPromo::SwrveSendEventPayload(chapter + ".Bank.Buy Offer", {"Offer type"}, {offerType});
}

}  // namespace

// Returns at most kBankBundles bundles but possibly fewer, so callers compare an index with the
// size. The vector is a copy and the bundles are not: an amount or product id written through a
// pointer is what later calls show and sell.
std::vector<Bundle*> BankBundles() {
  std::vector<Bundle*> all = DataManager::getInstance()->getBundles();
  if (all.size() > size_t(kBankBundles)) all.resize(kBankBundles);
  return all;
}

// Writes days, hours, minutes and seconds, starting at the largest one needed. 90061 seconds give
// "1", the day text and "1:01:01"; 65 give "01:05"; 9 give "09"; a negative time gives "00".
KivoString BankCountdownText(long seconds, const KivoString& dayText) {
  if (seconds < 0) seconds = 0;
  KivoString out;
  if (seconds >= 86400) {
    out += std::to_wstring(seconds / 86400) + dayText;
    seconds %= 86400;
  }
  if (seconds >= 3600) {
    out += std::to_wstring(seconds / 3600) + L":";
    seconds %= 3600;
  } else if (!out.empty()) {
    // Once a larger unit is written, an empty one still takes its place: 86405 seconds give "1",
    // the day text and "00:00:05". Without this the 5 seconds could be read as another unit.
    out += L"00:";
  }
  if (seconds >= 60) {
    TwoDigits(out, seconds / 60, true);
    seconds %= 60;
  } else if (!out.empty()) {
    out += L"00:";
  }
  TwoDigits(out, seconds, false);
  return out;
}

// The order of the steps matters. The reward rectangles come before LoadBankSales, which moves
// them; the sales come before the buttons, whose places depend on them; and the buttons come
// before RefreshLabels, which writes on them.
Bank::Bank(TRect<int> coinRect, IBankListener* listener, bool, std::string source)
    : mListener(listener), mSource(std::move(source)), mCoinRect(coinRect), mState(new State) {
  State& s = *mState;
  s.store = StoreKit::GetInstance();
  s.store->CleanProductDetails();
  SetFullScreen();
  s.layout = StageArt::Panel(L"BankWindow");
  s.originX = StageArt::Setting(s.layout, "mOrigin_x");
  s.originY = StageArt::Setting(s.layout, "mOrigin_y");
  // Zero or less turns off the connection check that Tick makes during a purchase.
  s.recheckSeconds = DataManager::getInstance()->getBankPurchaseTimeout();

  s.dayText = Text(L"IDS_SHOW_ACTION_DAY");
  s.title = Text(L"IDS_BANK_TITLE");
  s.titleRect = TRect<int>(s.originX + StageArt::Setting(s.layout, "title_x"),
                           s.originY + StageArt::Setting(s.layout, "title_y"),
                           StageArt::Setting(s.layout, "title_w"),
                           StageArt::Setting(s.layout, "title_h"));
  s.titleScale = TitleCentering(s.titleRect, s.title);

  WindowBackground spec;
  spec.cacheFile = "arts_window/bankWindow.png";
  spec.layout = "bank_window";
  spec.pictureName = "Bank%d";
  spec.sizeForm = true;
  spec.logLine = "bank_window.xml load error: %s";
  s.background = CreateWindowBackground(spec);
  s.buyImage = StageArt::SharedImage("images/bank/btn_buy_1");
  s.coin = StageArt::SharedImage("images/buy_lives/coin");
  s.plus = StageArt::SharedImage("images/bank/plus");
  s.dragon = StageArt::SharedImage("images/bank/bank_gold");
  s.discount = StageArt::SharedImage("images/bank/discount");
  s.mostPopular = StageArt::SharedImage("images/bank/most_popular");
  s.bestValue = StageArt::SharedImage("images/bank/best_value");
  // While this is set, Press ignores the buttons. FlyEnd opens the connect popup and Popped clears
  // the flag.
  s.waitingForGoogle = !Tools::isGoogleAccountLogged();

  for (int i = 0; i < kBankBundles; ++i) {
    const int n = i + 1;
    s.rewardRects[i] = TRect<int>(s.originX + StageArt::Setting(s.layout, StrFormat("reward_%d_x", n)),
                                  s.originY + StageArt::Setting(s.layout, StrFormat("reward_%d_y", n)),
                                  StageArt::Setting(s.layout, StrFormat("reward_%d_w", n)),
                                  StageArt::Setting(s.layout, StrFormat("reward_%d_h", n)));
  }
  // The sale files decide the bundles, and whether the bundles stand where
  // a sale puts them.
  LoadBankSales(s);
  GamePlay::PlayerProfile* profile = Profile();
  // The offset applies only when no offer runs. It moves the buy buttons left and the piles,
  // amounts, shine and badges right: with 30, a button goes 30 to the left and its pile 30 to the
  // right.
  s.shift = s.bankSale || s.powerSale ? 0 : StageArt::Setting(s.layout, "offsetPos_x");
  const std::vector<Bundle*> bundles = BankBundles();
  // During a sale ReadItems has already chosen the popular and best buttons from the sale's
  // entries, so the bundles' own flags count only without one.
  if (!s.bankSale) {
    for (size_t i = 0; i < bundles.size(); ++i) {
      if (bundles[i]->popular) s.popular = int(i);
      if (bundles[i]->best) s.best = int(i);
    }
  } else {
    s.megaSale = StageArt::SharedImage("images/bank/mega_sale");
    s.erase = StageArt::SharedImage("images/bank/erase");
    s.saleScale = TInstances::GetTInst().mIsPhone ? 0.85f : 1.0f;
  }

  // Each buy button's top left, where its sale's percent tag is placed too.
  std::array<TPoint<int>, kBankBundles> buyAt;
  for (int i = 0; i < kBankBundles; ++i) {
    auto* b = new Button(i, this);
    const int n = i + 1;
    buyAt[size_t(i)] = TPoint<int>(s.originX + StageArt::Setting(s.layout, StrFormat("buyButton_%d_x", n)) -
                                       s.shift - StageArt::Setting(s.layout, StrFormat("buyButton_%d_offset", n)),
                                   s.originY + StageArt::Setting(s.layout, StrFormat("buyButton_%d_y", n)));
    b->SetRect(buyAt[size_t(i)].x, buyAt[size_t(i)].y, W(s.buyImage), H(s.buyImage));
    b->SetImage(s.buyImage, 0, 0, KivoVector2{0, 0});
    b->SetClickZone(0, 0, W(s.buyImage), H(s.buyImage));
    AddWidget(b);
    s.buy.push_back(b);
    // A button is made even where the table has no bundle, then hidden and disabled, so that buy
    // holds kBankBundles entries and can be indexed by button number.
    if (size_t(i) >= bundles.size()) {
      b->SetVisible(false);
      b->SetDisabled(true);
    }
    s.piles[i] = StageArt::SharedImage(StrFormat("images/bank/gold_%d", n));
    s.pileRects[i] = TRect<int>(
        s.originX + StageArt::Setting(s.layout, StrFormat("goldPos_%d_x", n)) + s.shift,
        s.originY + StageArt::Setting(s.layout, StrFormat("goldPos_%d_y", n)), W(s.piles[i]),
        H(s.piles[i]));
    s.rewardRects[i].x += s.shift;
    // Seeded, so runs of one seed shine alike.
    s.shine[i] = Rand(3.0f);
  }
  // discountWanted is off when a power offer was read. A sale item without a percent gets no badge
  // and is skipped.
  if (s.bankSale && s.discountWanted) {
    for (const item& it : s.saleItems) {
      SharedItemRef<KivoImage> badge = DiscountBadge(s, it.percent);
      if (!badge) continue;
      const TPoint<int>& at = buyAt[size_t(it.buttonId)];
      s.discountTags.push_back({badge, at.x + StageArt::Setting(s.layout, "discount_x"),
                                at.y + StageArt::Setting(s.layout, "discount_y")});
    }
  }
  s.spineLayer = ::TSprite::Create(10);
  s.spineLayer->spec.transform.m20 = float(s.originX);
  s.spineLayer->spec.transform.m21 = float(s.originY);
  s.spine = std::make_unique<TSpineManagerAlt>();
  s.spine->Init(s.spineLayer, 10);
  for (int n = 1; n <= kBankBundles; ++n)
    s.spine->AddAnim(StrFormat("gold%d", n), "images/map/spine/gold.json",
                     KivoVector2{float(StageArt::Setting(s.layout, StrFormat("shiningPos%d_x", n)) + s.shift),
                                 float(StageArt::Setting(s.layout, StrFormat("shiningPos%d_y", n)))},
                     10, false, false, 1.0f);
  SharedItemRef<KivoImage> closeImage = TResourceManager::GetInstance()->GetCommonTexture("btn.close");
  s.close = new Button(kClose, this);
  s.close->SetRect(s.originX + StageArt::Setting(s.layout, "exitBtn_x"),
                   s.originY + StageArt::Setting(s.layout, "exitBtn_y"), W(closeImage),
                   H(closeImage));
  s.close->SetImage(closeImage, 0, 0, KivoVector2{0, 0});
  s.close->SetClickZone(0, 0, W(closeImage), H(closeImage));
  AddWidget(s.close);

  // The bundles as the sales left them.
  ListBundles(s.store);
  s.store->GetProductsDetail();
  // Prices seen since the application started show at once.
  // A price is kept with its product: a sale's product never shows the
  // price of the bundle it stands in for.
  if (profile->GetBoolValue("price", false)) {
    for (size_t i = 0; i < bundles.size(); ++i)
      if (profile->GetStringValue(StrFormat("price_id_%d", int(i) + 1), L"") ==
          StringToKivoString(bundles[i]->bundleId))
        s.labels[i] = profile->GetStringValue(StrFormat("price_%d", int(i) + 1), L"fail");
    RefreshLabels();
  }
  TInstances::GetTInst().isInternet();

  const bool scene = mSource == "scene";
  s.goldPanel = new TGoldPanel(this, scene ? TGoldPanel::GUI_SCENE : TGoldPanel::GUI_MATCH3);
  s.goldPanel->SetPos(TPoint<int>(StageArt::Setting(s.layout, scene ? "sceneGoldPanel_x" : "match3GoldPanel_x"),
                                  StageArt::Setting(s.layout, scene ? "sceneGoldPanel_y" : "match3GoldPanel_y")));
  if (TInstances::GetTInst().mIsPhone) CorrectClipRect(W(s.background) / 2);
  s.fontScale = TInstances::GetTInst().mIsPhone || !TInstances::GetTInst().mIsRetina ? 0.55f : 0.8f;
  s.caption = Text(L"BankAction");
  // Called here so that the countdown has its text before the first paint. The result is not used;
  // Tick acts on it.
  TickBankSale(s);
}

// Frees the gold panel before the state that holds its pointer. mState is null afterwards, so a
// second call deletes nothing.
void Bank::Release() {
  // Only its own purchase: another window's listener stays. A store already
  // shut down is not made again for it.
  StoreKit* store = StoreKitFlow::Existing();
  if (mState && mState->store != store) store = nullptr;
  if (store && store->mListener == this) store->SetListener(nullptr);
  if (mState) delete mState->goldPanel;
  delete mState;
  mState = nullptr;
}

int Bank::CloseCode() { return GetReturnCode(); }

bool Bank::PricesMissing() const { return mState && mState->pricesMissing; }
const std::vector<KivoString>& Bank::Labels() const { return mState->labels; }
// Coins still waiting to be launched; CoinsFlying counts those already in the air.
int Bank::CoinsToFly() const { return mState ? mState->coinsToFly : 0; }
size_t Bank::CoinsFlying() const { return mState ? mState->flying.size() : 0; }
bool Bank::PurchaseRunning() const { return mState && mState->purchaseRunning; }
Button* Bank::BuyButton(int i) const { return mState ? mState->buy[size_t(i)] : nullptr; }

// Puts each label on its button and saves it, or clears it and reports it missing so that Tick
// asks again. The old text is removed first, so calling it repeatedly does not pile up labels.
void Bank::RefreshLabels() {
  State& s = *mState;
  bool missing = false;
  GamePlay::PlayerProfile* profile = Profile();
  const std::vector<Bundle*> bundles = BankBundles();
  for (int i = 0; i < kBankBundles; ++i) {
    KivoString& label = s.labels[size_t(i)];
    Button* b = s.buy[size_t(i)];
    b->RemovedAllText();
    // A table of fewer bundles leaves the last buttons out: nothing to wait for.
    if (size_t(i) >= bundles.size()) {
      label.clear();
      continue;
    }
    if (Missing(label)) {
      label.clear();
      missing = true;
      continue;
    }
    profile->SetStringValue(StrFormat("price_%d", i + 1), label);
    // Saved beside the price so that the constructor can tell whether the price still belongs to
    // the product now on this button.
    profile->SetStringValue(StrFormat("price_id_%d", i + 1), StringToKivoString(bundles[size_t(i)]->bundleId));
    float scale = 1.0f;
    // The label is measured at scale 1 and shrunk only when too wide: 200 against a limit of 150
    // gives 0.75. A limit of 0 leaves it at full size.
    const int limit = StageArt::Setting(s.layout, StrFormat("buyButton_%d_w", i + 1));
    if (KivoFont* font = FONT_ZEZOZ_IVU_75) {
      font->SetScale(1.0f);
      const int width = font->StringWidth(label);
      if (limit > 0 && width > limit) scale = float(limit) / float(width);
    }
    // The button's own picture, not its widget: that is wider by the room
    // its bounce takes, and a label centred in it stands off to the right.
    b->SetText(label, 1, 0,
               TRect<int>(0, StageArt::Setting(s.layout, "shift_button_text_y"), W(s.buyImage),
                          H(s.buyImage)),
               KivoColor::White, FONT_ZEZOZ_IVU_75, scale);
  }
  // Set only when no label is missing; the constructor reads saved prices only under this flag.
  if (!missing) profile->SetBoolValue("price", true);
  s.pricesMissing = missing;
}

// Buttons past the end of the bundle table stay disabled even when the rest are switched on.
void Bank::ButtonsEnabled(bool on) {
  const size_t bundles = BankBundles().size();
  for (size_t i = 0; i < mState->buy.size(); ++i) mState->buy[i]->SetDisabled(!on || i >= bundles);
}

// On false the wait popup has been queued and the window is modal, so a caller has to stop there.
bool Bank::CheckInet() {
  if (TInstances::GetTInst().isInternet()) return true;
  QueueWait();
  return false;
}

// Nothing here takes modal back: when the popup closes, Popped hides the whole bank.
void Bank::QueueWait() {
  auto* wait = new TWaitWindow(true, false);
  wait->mForceDisconnected = true;
  Push_to_queue(L"wait_window", wait, this);
  mState->modal = true;
}

void Bank::LeaveManager(WidgetManager* manager) {
  if (mState) {
    State& s = *mState;
    // The sale's lists go when the window leaves its manager, but mState itself stays until
    // Release.
    s.badges.clear();
    s.discountTags.clear();
    s.saleItems.clear();
    s.powerItems.clear();
    s.actions.clear();
    // The sale's products and coins were the window's for its time: the
    // next reader gets the packaged table.
    DataManager::getInstance()->unloadStoreData();
  }
  FlyingWindow::RemovedFromManager(manager);
}

void Bank::Tick(float dt) {
  State& s = *mState;
  s.openSeconds += dt;
  s.sincePress += dt;
  FlyCoins(dt);
  FlyingWindow::UpdateF(dt);
  if (s.spine) s.spine->Update(dt);
  if (s.spineLayer) {
    // Flying, the layer goes with the window.
    const bool flying = GetFlyState() != kIdle;
    // The window's position is added only during a flight; at rest the layer stands at the
    // layout's origin.
    s.spineLayer->spec.transform.m20 = float(s.originX + (flying ? GetAbsPos().x : 0));
    s.spineLayer->spec.transform.m21 = float(s.originY + (flying ? GetAbsPos().y : 0));
  }
  if (s.goldPanel) {
    s.goldPanel->fade = float(GetFadeAlpha());
    s.goldPanel->UpdateF(dt);
  }

  // Asks on each tick while a price is missing. Only missing labels are filled, so a price already
  // shown is not replaced.
  if (s.pricesMissing) {
    s.store->GetProductsDetail();
    for (int i = 0; i < kBankBundles; ++i)
      if (Missing(s.labels[size_t(i)])) s.labels[size_t(i)] = s.store->GetLocalPriceByIndex(i);
    RefreshLabels();
    if (s.pricesMissing && s.openSeconds > DataManager::getInstance()->GetBankTimeOut() &&
        !s.modal && GetFlyState() != kFlyingOut) {
      MPTK::logMessage("Bank: no prices after %d s", DataManager::getInstance()->GetBankTimeOut());
      QueueWait();
      // Ends the asking, which also keeps the popup from being queued again on the next tick.
      s.pricesMissing = false;
    }
  }
  // The timer restarts at each check, so with 10 seconds the connection is tested 10, 20 and 30
  // seconds after the press for as long as the purchase runs.
  if (s.purchaseRunning && s.recheckSeconds > 0 && s.sincePress >= float(s.recheckSeconds)) {
    s.sincePress = 0;
    CheckInet();
  }
  if (!TickBankSale(s) && GetFlyState() != kFlyingOut) {
    // The sale is over: the bank goes, and the next one sells the bundles.
    GamePlay::PlayerProfile* profile = Profile();
    profile->SetActionActive(false, "bank");
    profile->SetActionFinishLevel(profile->GetCurrentMatch3Level());
    // The table is dropped before the products are listed again, so the list holds the packaged
    // bundles and not the sale's. The "price" flag is cleared next, so the next bank does not
    // start from the saved prices.
    DataManager::getInstance()->unloadStoreData();
    ListBundles(s.store);
    profile->SetBoolValue("price", false);
    s.bankSale = false;
    s.actions.clear();
    MPTK::logMessage("Bank: the sale has ended");
    Press(kClose);
    // Press returns early while the window flies, is modal or waits for the connect popup, so Hide
    // is called here as well.
    Hide();
    return;
  }
  // Press disables the buttons; they come back here as soon as the store is idle, whatever the
  // outcome was.
  if (!s.store->mInProgress) ButtonsEnabled(true);
  Check_queue();
}

// Advances the shine, the rising badges and the coins, and finishes the purchase's show when the
// last one is done.
void Bank::FlyCoins(float dt) {
  State& s = *mState;
  for (int i = 0; i < kBankBundles; ++i) {
    s.shine[i] -= dt;
    if (s.shine[i] < 0) {
      s.shine[i] = 2.0f + Rand(1.0f);
      ++s.shinePlays[i];
      if (s.spine) s.spine->PlayAnim(StrFormat("gold%d", i + 1), "animation", true);
    }
  }
  // One coin is launched a call, which strings them out into a stream instead of one clump.
  if (s.coinsToFly > 0 && s.pressed >= 0) {
    if (s.bonusButton >= 0) {
      MPTK::logMessage("CREATE FX: %d", s.bonusButton);
      for (BonusBadge& b : s.badges)
        if (b.buttonId == s.bonusButton) s.rising.push_back({b.image, float(b.x), float(b.y), 0.0f});
      // Cleared at once, so the badge rises with the first coin only.
      s.bonusButton = -1;
    }
    // A coin flies from the centre of the bought pile to the centre of mCoinRect. Coins join at
    // the back and all fly equally long, so the oldest is at the front, where the loops below
    // remove them.
    const TRect<int>& pile = s.pileRects[s.pressed];
    s.flying.push_back({pile.x + pile.width / 2.0f, pile.y + pile.height / 2.0f,
                        mCoinRect.x + mCoinRect.width / 2.0f, mCoinRect.y + mCoinRect.height / 2.0f,
                        0.0f});
    --s.coinsToFly;
  }
  for (State::FlyingCoin& c : s.flying) c.age += dt;
  for (State::Rising& r : s.rising) r.age += dt;
  while (!s.rising.empty() && s.rising.front().age >= kBankBonusRise) s.rising.erase(s.rising.begin());
  while (!s.flying.empty() && s.flying.front().age >= kBankCoinFlight) s.flying.erase(s.flying.begin());
  // Waits for coins and badges alike. coinFlyRunning is cleared inside, so the sound and the coin
  // texts' update come once for a purchase.
  if (s.flying.empty() && s.rising.empty() && s.coinsToFly == 0 && s.coinFlyRunning) {
    s.sounds.push_back("coin_fly");
    if (TSoundSystem* sound = TSoundSystem::GetInstance()) sound->PlaySound("coin_fly", false);
    MPTK::logMessage("Bank: coin_fly");
    if (mListener) mListener->UpdateCoinsText();
    if (s.goldPanel) s.goldPanel->UpdatePanelCoinsText();
    s.coinFlyRunning = false;
    // An mCoinsNeeded of 0 means that the opener asked for no amount. Once the need is met the
    // bank closes by itself with its own return code; otherwise it stays open for another
    // purchase.
    if (mCoinsNeeded > 0 && Profile()->GetCoins() >= mCoinsNeeded) {
      SetReturnCode(kCoinsReached);
      mCoinsNeeded = 0;
      Hide();
    }
  }
}

void Bank::Key(int key) {
  // Takes the same path as the close button, so the same conditions can hold it back.
  if (key == kBackKey && GetFlyState() != kFlyingOut) Press(kClose);
}

void Bank::FlyEnd(bool arrived) {
  if (!arrived) return;
  MPromo::AppseeScreen("Bank");
  State& s = *mState;
  // Keeps a second arrival from opening the connect popup again.
  if (s.arrived) return;
  s.arrived = true;
  if (!s.waitingForGoogle) return;
  // If the popup is not queued, Popped will not come to clear the flag, and the buttons would stay
  // blocked.
  if (!Push_to_queue(L"mConnectGoogle", new ConnectGoogleInfo(), this)) s.waitingForGoogle = false;
}

// Handles one press from start to end. The buttons are released even when the press is ignored,
// and modal shuts out further presses while this one is handled.
void Bank::Press(int id) {
  State& s = *mState;
  for (Button* b : s.buy) b->ReleaseButton();
  if (GetFlyState() != kIdle || s.waitingForGoogle || s.modal || s.store->mInProgress) return;
  s.modal = true;
  if (id == kClose) {
    Hide();
  } else if (id >= 0 && id < kBankBundles && !s.purchaseRunning) {
    if (!CheckInet()) return;  // the wait popup is up: modal until it closes
    GamePlay::PlayerProfile* profile = Profile();
    profile->SetIntegerValue("mLastPressButton", id + 1);
    ButtonsEnabled(false);
    const std::vector<Bundle*> bundles = BankBundles();
    // A bundle whose price has not arrived cannot be bought: the press is still counted for the
    // statistics, but the store is not called.
    if (size_t(id) < bundles.size() && !Missing(s.labels[size_t(id)])) {
      const Bundle* b = bundles[size_t(id)];
      s.pressed = id;
      MPromo::AppseeEvent("Click_IAP", std::to_string(b->amount));
      // The product, its gold and the sale's extras are all given to the store before the purchase
      // starts.
      s.store->SetBundle(b->bundleId);
      s.store->AddGold(b->amount);
      AddSaleGoods(s, id);
      s.store->mPriceUSD = KivoStringToString(b->usdCost);
      s.store->PurchaseProcces();
      s.store->SetListener(this);
      // Copied from the store, so a purchase that did not start is not left marked as running.
      s.purchaseRunning = s.store->mInProgress;
    }
    if (!TInstances::GetTInst().AnalyticsOff()) SendBankClick(id + 1);
  }
  // Starts the wait for the connection check in Tick anew.
  s.sincePress = 0;
  s.modal = false;
}

// Takes the store's outcome: 0 is a purchase, 1 a cancelled one, and 2 leads to a connection
// check. Other values only end the running state.
void Bank::Result(int outcome) {
  State& s = *mState;
  s.purchaseRunning = false;
  for (Button* b : s.buy) b->ReleaseButton();
  GamePlay::PlayerProfile* profile = Profile();
  const std::vector<Bundle*> bundles = BankBundles();
  // Null when no button was pressed or the table no longer reaches that far; the amount then
  // counts as 0.
  const Bundle* bundle = s.pressed >= 0 && size_t(s.pressed) < bundles.size() ? bundles[size_t(s.pressed)] : nullptr;
  const int bundleCoins = bundle ? bundle->amount : 0;
  if (outcome == 0) {
    profile->AddPurchase();
    const int n = s.pressed + 1;
    const bool analytics = !TInstances::GetTInst().AnalyticsOff();
    std::string offerType = s.bankSale ? profile->GetLastAction("bank") : std::string();
    // With a last action "x" and a power offer this gives "x_and_+PU_sale". With neither offer the
    // text is still empty and becomes "none".
    if (s.powerSale) offerType += "_and_+PU_sale";
    if (offerType.empty()) offerType = "none";
    if (analytics) SendBankPurchase(n, profile->GetPurchaseCount(), offerType);
    // The level's power-up bar shows what a sale's bundle brought.
    bool items = s.powerSale;
    for (const item& it : s.saleItems)
      if (it.buttonId == s.pressed && it.itemCount > 0) items = true;
    if (items && mInventory) mInventory->UpdatePUCount();
    // Larger bundles send more coins: button 1 gives 5 and button 3 gives 11. It is only a show
    // and does not depend on the amount bought.
    s.coinsToFly = 3 * n + 2;
    // Also keeps TickBankSale from closing the window if the sale runs out during the flight.
    s.coinFlyRunning = true;
    s.sounds.push_back("match3.arrive2");
    if (TSoundSystem* sound = TSoundSystem::GetInstance()) sound->PlaySound("match3.arrive2", false);
    MPromo::AppseeEvent("BuyIAP", std::to_string(bundleCoins));
    MPromo::AppseeEvent("All_Coins", std::to_string(profile->GetCoins()));
    if (analytics && bundle)
      StatsInterface::GetInstance()->Purchase(bundleCoins, KivoStringToString(bundle->usdCost), Level(),
                                              bundle->bundleId, "");
    MPTK::logMessage("mCost = %d", mCoinsNeeded);
    profile->BackupDevice();
  } else if (outcome == 1) {
    MPromo::AppseeEvent("CancelIAP", std::to_string(bundleCoins));
  } else if (outcome == 2) {
    CheckInet();
  }
}

void Bank::Popped(const KivoString& name, int code) {
  if (name == L"wait_window") {
    Hide();
  } else if (name == L"mConnectGoogle") {
    // Cleared before the key is passed on, because Press would otherwise ignore the close.
    mState->waitingForGoogle = false;
    if (code == 1) Key(kBackKey);
  }
}

// Draws from back to front: the shine lies over the piles but under the amounts, and the sale's
// strikes and badges come after the amounts they mark.
void Bank::Paint(Graphics* g) {
  State& s = *mState;
  if (s.goldPanel) s.goldPanel->Draw(g);
  if (s.background) g->DrawImage(s.background.Get(), s.originX, s.originY);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, s.titleScale, KivoColor::White, s.titleRect, s.title);
  const std::vector<Bundle*> bundles = BankBundles();
  for (size_t i = 0; i < bundles.size(); ++i) {
    if (s.piles[i]) g->DrawImage(s.piles[i].Get(), s.pileRects[i].x, s.pileRects[i].y);
  }
  if (s.spineLayer) s.spineLayer->Draw(g, TDrawSpec(), -1);
  for (int i = 0; i < kBankBundles; ++i) {
    if (size_t(i) < bundles.size())
      DrawCenteredLine(g, FONT_ZEZOZ_IVU_56, 1.0f, kAmountColour, s.rewardRects[i],
                       std::to_wstring(bundles[size_t(i)]->amount));
  }
  PaintBankSale(s, g);
  // The badges of the most popular and the best bundle.
  const std::pair<int, const SharedItemRef<KivoImage>*> badges[] = {{s.popular, &s.mostPopular},
                                                                   {s.best, &s.bestValue}};
  const char* keys[] = {"popular", "best"};
  for (int k = 0; k < 2; ++k) {
    const int at = badges[k].first;
    const SharedItemRef<KivoImage>& image = *badges[k].second;
    // An index below 0 means that no bundle carries this badge.
    if (at < 0 || !image) continue;
    // The x can fall back to a shared key, while the y is read per button: the popular badge on
    // button 2 takes "popular_y2".
    g->DrawImage(image.Get(), s.originX + BankSettingAt(s.layout, std::string(keys[k]) + "_x", at) + s.shift,
                 s.originY + StageArt::Setting(s.layout, StrFormat((std::string(keys[k]) + "_y%d").c_str(), at)));
  }
  if (!TInstances::GetTInst().mIsPhone && s.dragon)
    g->DrawImage(s.dragon.Get(), s.originX + StageArt::Setting(s.layout, "dragon_x"),
                 s.originY + StageArt::Setting(s.layout, "dragon_y"));
  // The badge climbs evenly: at half of kBankBonusRise it stands half of kBankBonusRiseHeight
  // above its place.
  for (const State::Rising& r : s.rising) {
    if (r.image)
      g->DrawImage(r.image.Get(), int(r.x), int(r.y - kBankBonusRiseHeight * r.age / kBankBonusRise));
  }
  for (const State::FlyingCoin& c : s.flying) {
    // Runs from 0 towards 1 on a straight line. FlyCoins removes a coin once its age reaches
    // kBankCoinFlight, so it is not drawn past its goal.
    const float t = c.age / kBankCoinFlight;
    if (s.coin)
      g->DrawImage(s.coin.Get(), int(c.fromX + (c.toX - c.fromX) * t) - W(s.coin) / 2,
                   int(c.fromY + (c.toY - c.fromY) * t) - H(s.coin) / 2);
  }
  // Drawn last, so what the store shows lies over the whole window.
  s.store->Draw(g);
}

}  // namespace Kivo
