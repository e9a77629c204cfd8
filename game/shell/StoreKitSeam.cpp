// The store purchase flow as the map HUD, the bank and the offers reach it:
// the one set by SetInstance, else the economy's own flow, else the base,
// which keeps what it was asked and never reaches a store.
#include "game/economy/contract/StoreKit.h"

#include <string>

namespace {
Kivo::StoreKit* gStore = nullptr;
}  // namespace

namespace Kivo {

StoreKit* StoreKit::GetInstance() {
  static StoreKit base;
  if (gStore) return gStore;
  StoreKit* own = OwnStoreKit();
  return own ? own : &base;
}
void StoreKit::SetInstance(StoreKit* store) { gStore = store; }
void StoreKit::ShutDown() { ReleaseOwnStoreKit(); }

void StoreKit::CleanProducts() { asked.push_back("clean"); }
void StoreKit::AddProduct(const std::string& id) { asked.push_back("product " + id); }
void StoreKit::SetBundle(const std::string& id) { asked.push_back("bundle " + id); }
void StoreKit::AddGold(int count) { asked.push_back("gold " + std::to_string(count)); }
void StoreKit::AddPowerUp(const std::string& name, int count) {
  asked.push_back("powerup " + name + " " + std::to_string(count));
}
void StoreKit::AddBooster(const std::string& name, unsigned time) {
  asked.push_back("booster " + name + " " + std::to_string(time));
}
void StoreKit::SetListener(StoreKitListener* listener) { mListener = listener; }
void StoreKit::GetProductsDetail() { asked.push_back("details"); }
bool StoreKit::IsRefreshed() { return mRefreshed; }
KivoString StoreKit::GetLocalPriceByIndex(int) { return L"nil"; }
void StoreKit::CleanProductDetails() { asked.push_back("clean details"); }
void StoreKit::PurchaseProcces() { asked.push_back("purchase"); }
void StoreKit::Update(float) {}
void StoreKit::Draw(Graphics*) {}

}  // namespace Kivo
