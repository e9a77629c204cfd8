// The store purchase flow as the map HUD, the bank and the offers reach it:
// the products whose prices are shown, the bundle of the next purchase and
// what it brings, the listener told of the outcome, the product details and
// the purchase itself. The economy library answers with its own flow
// (OwnStoreKit); without it, or after SetInstance, this base keeps what it
// was asked, in order, and never reaches a store. Main thread only, except
// the platform's result, which the economy's flow takes on any thread.
#pragma once

#include <string>
#include <vector>

#include "KivoRavez/util/KivoString.h"

namespace Kivo {

class Graphics;

// Told once of the next purchase's outcome, then forgotten by the store.
class StoreKitListener {
 public:
  virtual ~StoreKitListener() = default;
  virtual void PurchaseSuccessfull() = 0;
  virtual void PurchaseCanceled() = 0;
  virtual void PurchaseFailed() = 0;
};

class StoreKit {
 public:
  // The platform result handler and one product entry of the economy's flow.
  struct sMIAPHandler;
  struct sStoreProduct;

  virtual ~StoreKit() = default;
  // The instance set by SetInstance, else the economy's flow, else this
  // recording base.
  static StoreKit* GetInstance();
  // Null puts the economy's flow (or the recording base) back.
  static void SetInstance(StoreKit* store);
  // Releases the economy's flow; the next GetInstance makes a new one.
  static void ShutDown();

  virtual void CleanProducts();
  virtual void AddProduct(const std::string& id);
  virtual void SetBundle(const std::string& id);
  virtual void AddGold(int count);
  virtual void AddPowerUp(const std::string& name, int count);
  virtual void AddBooster(const std::string& name, unsigned time);
  virtual void SetListener(StoreKitListener* listener);
  // Asks the store for the prices of the products added.
  virtual void GetProductsDetail();
  // True once every product added has its details.
  virtual bool IsRefreshed();
  // The local price of the product at that place of the list, "nil" when
  // there is none (yet).
  virtual KivoString GetLocalPriceByIndex(int index);
  // Drops the platform's product details and the product list with them.
  virtual void CleanProductDetails();
  virtual void PurchaseProcces();
  // Once a frame: the spinner, the outcome of the purchase.
  virtual void Update(float seconds);
  // The wait spinner while a purchase runs.
  virtual void Draw(Graphics* g);

  // A purchase is under way: touches are swallowed and the spinner drawn.
  bool mInProgress = false;
  // The purchase's price in US dollars as decimal text ("0.99").
  std::string mPriceUSD;
  // Left raised by a purchase that finished outside the flow's update (the
  // economy's flow takes every result in its update and never raises it).
  bool mPurchaseFinished = false;
  // A successful purchase refreshes the map HUD's coin text.
  bool mRefreshHudCoins = false;
  StoreKitListener* mListener = nullptr;
  // What the recording base was asked: "clean", "product <id>", "bundle
  // <id>", "gold <n>", "powerup <name> <n>", "booster <name> <t>",
  // "details", "purchase", "clean details".
  std::vector<std::string> asked;
  bool mRefreshed = false;
};

// The economy library's own flow, made on first use; null without it.
StoreKit* OwnStoreKit();
void ReleaseOwnStoreKit();

}  // namespace Kivo
