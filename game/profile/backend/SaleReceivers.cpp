// The sale and offer receivers until the economy installs its own (or,
// for the sales, makes its own on first use).
#include "game/economy/contract/SaleReceivers.h"

#include "game/economy/contract/EconomyHooks.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {
// Not owned here: SetInstance only stores the pointer, so an installed receiver must outlive its
// use or be replaced with null before it is destroyed.
Stocks* gStocks = nullptr;
}

// An installed receiver comes first, then the economy's own, then the static one. The choice is
// made afresh on each call, so a pointer kept from before SetInstance may no longer be the current
// one.
Stocks* Stocks::GetInstance() {
  static Stocks fallback;
  if (gStocks) return gStocks;
  if (Stocks* own = economy::OwnStocks()) return own;
  return &fallback;
}

void Stocks::SetInstance(Stocks* stocks) { gStocks = stocks; }

void Stocks::BankStocksCondition(const Json::Value&, const std::string& saleClass) {
  MPTK::logMessage("Stocks: bank sale %s arrived", saleClass.c_str());
  // The entry carries the class but not the JSON: class "x" leaves "bank x".
  told.push_back("bank " + saleClass);
}

void Stocks::StoreStockCondition(const Json::Value&) {
  MPTK::logMessage("Stocks: store sale arrived");
  told.push_back("store");
}

void Stocks::BankOpen() { told.push_back("bank open"); }

}  // namespace Kivo

namespace {
OfferSystem* gOffers = nullptr;
}

// Installing null brings the static receiver back, with the entries it had already gathered.
OfferSystem* OfferSystem::GetInstance() {
  static OfferSystem fallback;
  return gOffers ? gOffers : &fallback;
}

void OfferSystem::SetInstance(OfferSystem* offers) { gOffers = offers; }

void OfferSystem::OnEvent(int event) { told.push_back("event " + std::to_string(event)); }

void OfferSystem::OnOfferFile(const std::string& offerId) {
  MPTK::logMessage("OfferSystem: offer %s arrived", offerId.c_str());
  told.push_back("offer " + offerId);
}

void OfferSystem::OnOfferImage(const std::string& name) {
  MPTK::logMessage("OfferSystem: offer image %s arrived", name.c_str());
  told.push_back("image " + name);
}
