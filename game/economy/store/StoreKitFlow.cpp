/*
 * Carries a store purchase from the choice of a product to its credit in the player profile.
 * SetBundle and the Add methods note the product and what it brings in the profile, then
 * PurchaseProcces saves the profile and asks the platform store. The handler records the
 * platform's answer under a lock, and Update takes it on a later frame and leads it to Purchased,
 * Canceled or the listener. The pending purchase lives in the profile and not in this object, so
 * an answer that comes after a restart can still be credited.
 */
#include "game/economy/store/StoreKitFlow.h"

#include <pugixml.hpp>

#include <cctype>
#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/Transform.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/hud/UpperInterface.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/PuzzleRoradu.h"
#include "game/profile/PlayerProfile.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"

namespace Kivo {

namespace {

// Made by the first OwnStoreKit call and owned here until ReleaseOwnStoreKit; null before and
// after that.
StoreKitFlow* gFlow = nullptr;

// The trigger event of a finished store purchase.
constexpr TriggerEvent kStorePurchase = 9;

}  // namespace

StoreKit* OwnStoreKit() {
  if (!gFlow) gFlow = new StoreKitFlow(GamePlay::PlayerProfile::GetProfile());
  return gFlow;
}

StoreKitFlow* StoreKitFlow::Existing() { return gFlow; }

// Also fine when no flow was made, since deleting null does nothing. Resetting the pointer keeps
// Existing from returning a dead flow and lets OwnStoreKit make a new one.
void ReleaseOwnStoreKit() {
  delete gFlow;
  gFlow = nullptr;
}

// --- the platform's answer: recorded only, product before flag ---

void StoreKit::sMIAPHandler::onRequestFinished(const std::string& status, const std::string& data) {
  {
    // The lock ends with the inner block, so the frame thread never waits for the log call below.
    // A status other than these three records nothing.
    std::lock_guard<std::mutex> hold(mLock);
    if (status == "IAP_FINISH")
      mResults.finished.push_back(data);
    else if (status == "IAP_CANCEL")
      mResults.cancelled = true;
    else if (status == "IAP_FAILED")
      mResults.failed = true;
  }
  MPTK::logMessage("onRequestFinished %s", status.c_str());
}

StoreKit::sMIAPHandler::Results StoreKit::sMIAPHandler::Take() {
  std::lock_guard<std::mutex> hold(mLock);
  Results taken = std::move(mResults);
  // Moving a bool only copies it, so without this reset a cancel or failure would be taken again
  // on every later frame.
  mResults = Results();
  return taken;
}

void StoreKit::sMIAPHandler::Clear() { Take(); }

// --- the flow ---

std::function<IBankListener*()> StoreKitFlow::sMapHud = []() -> IBankListener* {
  return SceneRoradu::GetInstance()->getUpperInterface();
};

// Like the other two lookups, this is a replaceable function object, and its user tests it for
// emptiness before the call. Without a board there is no bar to refresh.
std::function<TMatch3Inventory*()> StoreKitFlow::sLevelInventory = []() -> TMatch3Inventory* {
  TMatch3Puzzle* board = PuzzleRoradu::GetInstance()->GetBoard();
  return board ? board->mInventory : nullptr;
};

std::function<bool(const char*)> StoreKitFlow::sWindowOpen = [](const char* name) {
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  return stage && stage->IsActorExist(StringToKivoString(name));
};

std::string StoreKitFlow::PurchaseEventToken() {
  static const std::string kDefault = "k7qt4w";
  pugi::xml_document doc;
  if (!TInstances::GetTInst().LoadFile("properties/settings.xml", doc)) return kDefault;
  // pugixml answers a missing node or attribute with an empty one, so the chain needs no checks: a
  // gap anywhere ends as "", which the length test turns into the default.
  std::string token = doc.child("Settings").child("Adjust").attribute("purchase_token").as_string("");
  if (token.size() != 6) return kDefault;
  // The cast matters because the ctype functions are undefined for negative char values. "ABC123"
  // has the right length but falls back to the default for its capitals.
  for (char c : token)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !std::islower(static_cast<unsigned char>(c)))
      return kDefault;
  return token;
}

// The spinner is optional: without an app or image manager it stays null and Draw shows nothing.
StoreKitFlow::StoreKitFlow(GamePlay::PlayerProfile* profile) : mProfile(profile) {
  if (gKivoAppBase && gKivoAppBase->GetImageManager())
    mSpinner = gKivoAppBase->GetImageManager()->GetSharedImage("images/bank/point", "");
  mRefreshHudCoins = false;
  MIAPInterface::getInstance()->setIAPHandler(&mHandler);
}

StoreKitFlow::~StoreKitFlow() {
  // The platform may outlive the flow: it must not call a handler that is gone.
  MIAPInterface::getInstance()->setIAPHandler(nullptr);
}

void StoreKitFlow::CleanProducts() { mProducts.clear(); }

// The details may still be null here. The list counts as not refreshed after any addition, even
// when the details were found, until GetProductsDetail has gone over it again.
void StoreKitFlow::AddProduct(const std::string& id) {
  sStoreProduct product;
  product.productId = id;
  product.details = MIAPInterface::getInstance()->getProductDetails(id);
  mProducts.push_back(product);
  mRefreshed = false;
}

// Choosing a product anew makes it a purchase of this run, so the restored mark of an earlier one
// is dropped. The id goes into the profile object only; PurchaseProcces does the saving.
void StoreKitFlow::SetBundle(const std::string& id) {
  AddProduct(id);
  mRestored = false;
  mProfile->SetPurchaseBundle(id);
}

// What one purchase brings adds up: the same item named twice counts twice.
void StoreKitFlow::AddGold(int count) {
  // With 100 coins pending, AddGold(50) leaves 150 pending.
  mProfile->SetPurchaseGold(mProfile->GetPurchaseCoinsCount() + count);
}

void StoreKitFlow::AddPowerUp(const std::string& name, int count) {
  if (name.empty() || count == 0) {
    MPTK::logMessage("StoreKit::AddPowerUp() FAILURE powerup is empty");
    return;
  }
  // A name not yet pending reads as 0 through the map's operator[], so the first call stores just
  // its own count.
  mProfile->SetPurchasePowerup(name, mProfile->GetPurchasePowerup()[name] + count);
}

void StoreKitFlow::AddBooster(const std::string& name, unsigned time) {
  if (name.empty() || time == 0) {
    MPTK::logMessage("StoreKit::AddBooster() FAILURE booster is empty");
    return;
  }
  // Times add up like counts: two calls with 600 for one booster leave 1200 pending.
  mProfile->SetPurchaseBooster(name, long(mProfile->GetPurchaseBooster()[name]) + long(time));
}

// A listener hears one outcome only. Success, cancel and failure each clear it before calling it,
// so it must be set again for the next purchase.
void StoreKitFlow::SetListener(StoreKitListener* listener) { mListener = listener; }

// Starts from true and falls to false at any product still without details, so an empty list
// counts as refreshed. Details already held are not asked for again.
void StoreKitFlow::GetProductsDetail() {
  mRefreshed = true;
  for (sStoreProduct& product : mProducts) {
    if (!product.details)
      product.details = MIAPInterface::getInstance()->getProductDetails(product.productId);
    if (!product.details) mRefreshed = false;
  }
}

bool StoreKitFlow::IsRefreshed() { return mRefreshed; }

KivoString StoreKitFlow::GetLocalPriceByIndex(int index) {
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  // With three products only 0 to 2 can give a price.
  if (index < 0 || size_t(index) >= mProducts.size() || !mProducts[size_t(index)].details)
    return L"nil";
  // False only says the text engine lacks a character; the text is whole.
  KivoString price;
  MultibyteToUTF8Extended(mProducts[size_t(index)].details->priceLocale, price);
  return price;
}

// The list's records belong to the platform's cache that this drops, so the
// list goes with them.
void StoreKitFlow::CleanProductDetails() {
  mProducts.clear();
  mRefreshed = false;
  MIAPInterface::getInstance()->cleanProductDetails();
}

void StoreKitFlow::PurchaseProcces() {
  // Saved before the store is asked, so the pending product and its contents outlast the app being
  // closed while the store's window is open.
  mProfile->SaveProfile();
  MIAPInterface* store = MIAPInterface::getInstance();
  if (!store->canMakePurchases()) {
    mInProgress = false;
    if (MDisplay::g_lpKWindow) MDisplay::g_lpKWindow->SendDisplayMessage("Error!\nNot purchased");
    MPTK::logMessage("Error! Not purchased");
    return;
  }
  if (!TInstances::GetTInst().mInternet) {
    mInProgress = false;
    MPTK::logMessage("NO INTERNET");
    return;
  }
  mInProgress = true;
  // Old answers are dropped before the request goes out. Clearing after requestPurchase could
  // throw away an answer that the platform gave during the call.
  mHandler.Clear();
  const std::string bundle = mProfile->GetPurchaseBundle();
  const int coins = mProfile->GetPurchaseCoinsCount();
  const std::map<std::string, float> prices = DataManager::getInstance()->getPricesForSwrve();
  auto price = prices.find(bundle);
  MPromo::SwrveClearBundleReward(bundle);
  // A negative coin count becomes 0, because the cast to unsigned would turn it into a huge
  // reward. A product without a known price is reported at 0.
  MPromo::SwrveSetBundleReward(bundle, MPromo::RewardType(1), "gold", unsigned(coins < 0 ? 0 : coins),
                               price == prices.end() ? 0.0f : price->second);
  store->requestPurchase(bundle);
  MPTK::logMessage("PurchaseProcces %s", bundle.c_str());
}

void StoreKitFlow::Update(float seconds) {
  // The spinner turns 300 degrees a second, so a half-second frame adds 150. 720 is two full
  // turns, which makes the jump back to 0 hard to see.
  mSpinAngle += int(seconds * 300.0f);
  if (mSpinAngle >= 720 || mSpinAngle < 0) mSpinAngle = 0;

  // A purchase an earlier run left unfinished is looked at before this
  // frame's answers: the store hands such a purchase over at the start.
  if (mCheckRestore) {
    const std::string bundle = mProfile->GetPurchaseBundle();
    if (!bundle.empty()) {
      // Marks the coming answer as restored, which adds the restore analytics in Purchased; the
      // next SetBundle takes the mark away.
      mRestored = true;
      MPTK::logMessage("PurchaseRestore %s", bundle.c_str());
      // The store hands owned purchases over once it is first asked.
      MIAPInterface::getInstance()->getProductDetails(bundle);
    }
    // Cleared whether or not a purchase was pending, so the check runs on the first frame of a
    // flow only.
    mCheckRestore = false;
  }

  sMIAPHandler::Results results = mHandler.Take();
  if (!results.any()) return;
  mInProgress = false;
  // Finished products go before a cancel of the same batch: Canceled empties the saved id that
  // Purchased compares with, so the other order would credit nothing.
  for (const std::string& product : results.finished) {
    TInstances::GetTInst().mPurchasedProductId = product;
    Purchased(product);
  }
  if (results.cancelled) Canceled();
  if (results.failed) {
    // The member is cleared before the call, so a listener that sets a new one from inside its
    // callback does not have it wiped afterwards.
    if (StoreKitListener* listener = mListener) {
      mListener = nullptr;
      listener->PurchaseFailed();
    }
  }
}

void StoreKitFlow::RefreshHud() {
  if (!sMapHud) return;
  if (IBankListener* hud = sMapHud()) hud->UpdateCoinsText();
}

// Credits what the profile holds as pending, and only if the finished product is the saved one.
// The saved id is emptied at the end, so a second report of the same product stops at the first
// check instead of paying twice.
void StoreKitFlow::Purchased(const std::string& product) {
  const std::string bundle = mProfile->GetPurchaseBundle();
  if (bundle.empty() || bundle != product) {
    MPTK::logMessage("StoreKit::Purchased() nothing credited: finished \"%s\", saved \"%s\"",
                     product.c_str(), bundle.c_str());
    return;
  }
  // Local copies, so credit and listener calls below may change the pending data without
  // disturbing the loops.
  const int coins = mProfile->GetPurchaseCoinsCount();
  const std::map<std::string, int> powerUps = mProfile->GetPurchasePowerup();
  const std::map<std::string, unsigned> boosters = mProfile->GetPurchaseBooster();
  MPTK::logMessage("StoreKit::Purchased() %s coins %d", bundle.c_str(), coins);

  if (mRestored) {
    MPromo::AppseeEvent("RestoredPurchase", std::to_string(coins));
    MPromo::AppseeEvent("RestoredPurchaseBundle", bundle);
  }
  const float price = float(std::atof(mPriceUSD.c_str()));
  for (const Bundle* record : DataManager::getInstance()->getBundles()) {
    if (!record || record->bundleId != bundle) continue;
    MPromo::AdjPurchaseEvent(PurchaseEventToken(), price, "USD");
    MPromo::UpsightRevenue(int(price * 100.0f));
  }
  // A product that brings only power-ups or boosters raises no purchase trigger.
  if (coins > 0) {
    mProfile->AddCoins(coins, false);
    TriggerSystem::GetInstance()->Event(kStorePurchase);
    // The own analytics hear of the purchase from the window that sold it
    // (the bank, an offer), which knows the offer; reporting here too would
    // count it twice.
    // An open bank shows its own count.
    if (!(sWindowOpen && sWindowOpen("bankWindow"))) RefreshHud();
  }
  // A level being played shows the bought counts on its bar at once.
  TMatch3Inventory* bar = sLevelInventory ? sLevelInventory() : nullptr;
  for (const auto& [name, count] : powerUps) {
    mProfile->AddPowerup(name, count);
    // The slot is refreshed after the profile has the new count. It is null outside a level or
    // when the bar lacks this item.
    if (TMatch3Item* slot = bar ? bar->GetItem(name) : nullptr) slot->Refresh();
  }
  if (!powerUps.empty()) mProfile->SendPowerUpForVanteoStat();
  for (const auto& [name, time] : boosters) mProfile->AddBooster(name, int(time), 0);

  // Called after all credits, so the listener already finds the new amounts in the profile.
  if (StoreKitListener* listener = mListener) {
    mListener = nullptr;
    listener->PurchaseSuccessfull();
  }
  if (mRefreshHudCoins) {
    RefreshHud();
    mRefreshHudCoins = false;
  }
  const std::string action = mProfile->GetActionId();
  if (!action.empty()) {
    MPromo::SwrvePurchaseItem(action, "USD", std::atoi(mPriceUSD.c_str()), 1);
    // The action id is emptied after a sale, except while a "bank" action is active whose last
    // name contains "local".
    const bool localBankSale = mProfile->GetActionActive("bank") &&
                               mProfile->GetLastAction("bank").find("local") != std::string::npos;
    if (!localBankSale) mProfile->SetActionId("");
  }
  mProfile->SetPaying(true);
  mProfile->SetPurchaseBundle("");
  mProfile->SaveProfile();
  MPTK::logMessage("StoreKit::Purchased() %s saved", bundle.c_str());
  // The purchase is consumed only after the credited profile is saved. The other way round, a stop
  // between the two steps could lose a paid purchase that the store no longer holds.
  MIAPInterface::getInstance()->consumePurchase("");
}

void StoreKitFlow::Canceled() {
  // Emptying the id is what ends the pending purchase: Purchased turns an empty one away and the
  // restore check skips it.
  mProfile->SetPurchaseBundle("");
  if (StoreKitListener* listener = mListener) {
    mListener = nullptr;
    listener->PurchaseCanceled();
  }
}

void StoreKitFlow::Draw(Graphics* g) {
  // The spinner shows only between a request and its answer, which is the time mInProgress is set.
  if (!mInProgress || !g || !mSpinner.Get() || !gKivoAppBase) return;
  Transform t;
  t.Scale(1.0f, 1.0f);
  t.RotateDeg(float(mSpinAngle));
  g->DrawImageTransformF(mSpinner.Get(), t, gKivoAppBase->GetWidth() * 0.5f,
                         gKivoAppBase->GetHeight() * 0.5f);
}

}  // namespace Kivo
