/*
 * Caches store products by id and carries purchases between the game and the Java store. An id
 * first maps to null, meaning asked but not answered, and gets its object when the description
 * arrives. The lock guards that map.
 */
#include "halvex/android/MIAPInterface.h"

#include <json/json.h>

#include <cstdio>

#include "halvex/android/Bridge.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/util/MStartupJson.h"

MIAPInterface* MIAPInterface::instance = nullptr;

namespace {

// A missing key reads as a JSON null, which is not a string, so it takes the fallback like a
// wrongly typed one.
std::string stringOr(const Json::Value& root, const char* key, const char* fallback) {
  const Json::Value& v = root[key];
  return v.isString() ? v.asString() : fallback;
}

}  // namespace

MIAPInterface::MIAPInterface() : lock_(new MMutex) {}

MIAPInterface::~MIAPInterface() {
  for (auto& p : products_) delete p.second;
  delete lock_;
}

MIAPInterface* MIAPInterface::getInstance() {
  if (!instance) instance = new MIAPInterface;
  return instance;
}

void MIAPInterface::cleanup() {
  delete instance;
  instance = nullptr;
}

MIAPProduct* MIAPInterface::getProductDetails(const std::string& productId) {
  MMutexLock lock(lock_);
  auto it = products_.find(productId);
  if (it != products_.end()) return it->second;
  // The null entry marks the request as sent: a second call for the id finds it and asks nothing.
  products_[productId] = nullptr;
  Tools_StoreKitListRequest(std::vector<std::string>{productId});
  return nullptr;
}

void MIAPInterface::cleanProductDetails() {
  MMutexLock lock(lock_);
  for (auto& p : products_) delete p.second;
  products_.clear();
}

void MIAPInterface::requestPurchase(const std::string& productId) {
  // The lock is dropped before the handler runs, so the handler may call back into this class. An
  // id still awaiting its description counts as known.
  bool known;
  {
    MMutexLock lock(lock_);
    known = products_.count(productId) != 0;
  }
  if (!known) {
    MPTK::logMessage("ERROR! requestPurchase productID not found details!");
    if (handler_) handler_->onRequestFinished("IAP_FAILED", "");
    return;
  }
  if (handler_) Tools_StoreKitProUpgrade(productId);
}

void MIAPInterface::_setProductDetailsData(const std::string& json) {
  Json::Value root;
  if (!MStartupJson::parse(json.data(), json.size(), root) || !root.isObject()) return;
  MIAPProduct p;
  p.productId = stringOr(root, "id", "productID is not defined");
  p.title = stringOr(root, "title", "title is not defined");
  p.description = stringOr(root, "description", "description is not defined");
  char price[64];
  // Six significant digits: 4.99 gives "4.99", 1234567 gives "1.23457e+06".
  std::snprintf(price, sizeof price, "%g",
                root["price"].isNumeric() ? root["price"].asDouble() : 0.0);
  p.price = price;
  p.priceLocale = stringOr(root, "priceLocale", "priceLocale is not defined");
  p.priceUSD = stringOr(root, "priceUSD", "");

  MMutexLock lock(lock_);
  // A null slot is either a pending request or a product nobody asked for; both get a new object.
  MIAPProduct*& slot = products_[p.productId];
  if (slot)
    *slot = p;
  else
    slot = new MIAPProduct(p);
}

void MIAPInterface::_setRequestPurchaseData(const std::string& status, const std::string& data) {
  if (!handler_) return;
  if (status == "IAP_FINISH") MPromo::SwrveSendIAP(data);
  handler_->onRequestFinished(status, data);
}
