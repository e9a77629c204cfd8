// The analytics service's in-app messages: closing marks, coin and power-up
// purchases, and bank sales. A message names a bundle; what a purchase
// brings and costs comes from the bank table, never from the message, so a
// message cannot change what real money buys.
#include <json/json.h>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/EconomyTables.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/map/hud/HudProfile.h"
#include "game/map/hud/UpperInterface.h"
#include "game/map/scene/Scene.h"
#include "game/profile/backend/ServerTime.h"
#include "halvex/core/MPTK.h"
#include "KivoRavez/util/StringUtils.h"

namespace Kivo {

namespace {

int ServerNow() { return static_cast<int>(ServerTime::GetInstance()->GetTime()); }
int LocalNow() { return static_cast<int>(MPTK::unixTime()); }

// An empty id is refused before the search, so a table row with a blank id cannot match. Null rows
// are skipped, and the pointer returned still belongs to the bank table.
const Bundle* FindBundle(const std::string& id) {
  if (id.empty()) return nullptr;
  for (const Bundle* b : DataManager::getInstance()->getBundles())
    if (b && b->bundleId == id) return b;
  return nullptr;
}

}  // namespace

// Nothing is bought here: the store is loaded with the table's bundle and the pending fields are
// set, then UpdatePendingPurchase carries the purchase through. An unknown bundle returns false
// before any state changes. A second call during a wait replaces the pending bundle and restarts
// the clock at 0.
bool UpperInterface::StartPurchase(const std::string& bundle, bool powerUps,
                                   const Json::Value& message) {
  const Bundle* known = FindBundle(bundle);
  if (!known) {
    MPTK::logMessage("UpperInterface: in-app purchase of unknown bundle \"%s\" not started",
                     bundle.c_str());
    return false;
  }
  mStore->mRefreshHudCoins = true;
  mStore->CleanProducts();
  mStore->AddProduct(known->bundleId);
  mStore->SetBundle(known->bundleId);
  // The table's bundle holds coins only: a power-up offer brings what the
  // table gives for it, whatever counts the message names.
  (void)powerUps;
  mStore->AddGold(known->amount);
  mStore->SetListener(this);
  hudprofile::SetActionId(message["id"].asString());
  mPendingBundle = known->bundleId;
  mPendingCost = KivoStringToString(known->cost);
  mPendingPurchase = true;
  mPendingTime = 0;
  mDetailsAsked = false;
  return true;
}

void UpperInterface::InitSwrveAction(const std::string& text) {
  // The closing marks are looked for in the raw text before parsing, so they are stored even when
  // the text is not valid JSON.
  if (text.find("close") != std::string::npos) {
    if (text.find("one_time_offer") != std::string::npos)
      hudprofile::SetInteger("OneTimeOffer", ServerNow());
    else if (text.find("first_launch_scene") != std::string::npos)
      hudprofile::SetInteger("first_launch_scene", ServerNow());
  }
  MPTK::logMessage("InApp = %s", text.c_str());
  Json::Value message;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // The object check guards the lookups below, since jsoncpp does not accept a string key on an
  // array or a plain value.
  if (!reader->parse(text.data(), text.data() + text.size(), &message, &errors) ||
      !message.isObject()) {
    MPTK::logMessage("ERROR parse swrve action");
    return;
  }
  // A missing or non-string field reads as empty, so a numeric id such as 12 counts as no id.
  auto str = [&message](const char* key) {
    return message[key].isString() ? message[key].asString() : std::string();
  };
  const std::string type = str("type");
  const std::string id = str("id");
  if (type == "offer") {
    if (StartPurchase(str("bundle"), false, message))
      hudprofile::SetInteger("OneTimeOffer", LocalNow());
  } else if (type == "offer_pa") {
    if (StartPurchase(str("bundle"), true, message))
      hudprofile::SetInteger("OneTimeOffer", ServerNow());
  } else if (type == "action" || type == "sale") {
    const bool bank = message["bank"].isBool() && message["bank"].asBool();
    if (bank) {
      if (hudprofile::SaleActive("bank"))
        ButtonDepress(kBank);
      else
        hudprofile::SetBool("swrve_bank_open", true);
    }
    // With a bank sale already running, the return leaves the last action and the action id as
    // they were.
    if (hudprofile::SaleActive("bank")) {
      hudprofile::SetInteger("first_launch_scene", ServerNow());
      return;
    }
    // The versions must be equal for a sale to start: a message with 3 against an object version
    // of 4 starts none, yet is still recorded as the last action.
    if (message["version"].isNumeric() &&
        message["version"].asDouble() == hudprofile::ObjectVersion("bank_global")) {
      if (!hudprofile::SaleActive("bank")) hudprofile::StartBankSale();
      if (mScene && Stocks::GetInstance()->showBankActionWindow) mScene->ShowActionWindow(0);
      Stocks::swrveBankOpen();
    }
    hudprofile::SetLastAction(str("name"), "bank");
    hudprofile::SetInteger("first_launch_scene", ServerNow());
  }
  if (!id.empty()) hudprofile::SetActionId(id);
}

void UpperInterface::UpdatePendingPurchase(float dt) {
  if (!mPendingPurchase) return;
  if (!mDetailsAsked) {
    mStore->GetProductsDetail();
    mStore->mInProgress = true;
    mDetailsAsked = true;
  }
  // This test comes before the clock, so details that arrive on the very call that would time out
  // still win. With dt at 0.5, 28 waiting calls add up to exactly 14 and the 29th drops the
  // purchase.
  if (mStore->IsRefreshed()) {
    mStore->mPriceUSD = mPendingCost;
    mStore->PurchaseProcces();
    mPendingPurchase = false;
    return;
  }
  mPendingTime += dt;
  if (mPendingTime > kPurchaseWait) {
    MPTK::logMessage("UpperInterface: no product details for %s, purchase dropped",
                     mPendingBundle.c_str());
    mPendingPurchase = false;
    mStore->mInProgress = false;
  }
}

}  // namespace Kivo
