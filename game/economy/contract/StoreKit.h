// The store purchase flow as the map HUD reaches it: the products of the
// next purchase, its bundle and what it brings, the listener told of the
// outcome, the product details and the purchase itself. The economy
// installs its own with SetInstance; until then the shell's stand-in keeps
// what it was asked, in order, and never reaches a store. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace Kivo {

class Graphics;

class StoreKitListener {
 public:
  virtual void PurchaseSuccessfull() = 0;
  virtual void PurchaseCanceled() = 0;
  virtual void PurchaseFailed() = 0;
  virtual ~StoreKitListener() = default;
};

class StoreKit {
 public:
  virtual ~StoreKit() = default;
  static StoreKit* GetInstance();
  // Null puts the stand-in back.
  static void SetInstance(StoreKit* store);

  virtual void CleanProducts();
  virtual void AddProduct(const std::string& id);
  virtual void SetBundle(const std::string& id);
  virtual void AddGold(int count);
  virtual void AddPowerUp(const std::string& name, int count);
  virtual void SetListener(StoreKitListener* listener);
  // Asks the store for the prices of the products added.
  virtual void GetProductsDetail();
  // True once the asked details have come.
  virtual bool IsRefreshed();
  virtual void PurchaseProcces();
  // The wait spinner while a purchase runs.
  virtual void Draw(Graphics* g);

  // Touches are swallowed while it is set.
  bool mBusy = false;
  std::string mPrice;
  bool mPurchaseFinished = false;
  // A successful purchase refreshes the map HUD's coin text.
  bool mUpdateHudCoins = false;
  StoreKitListener* mListener = nullptr;
  // What the stand-in was asked: "clean", "product <id>", "bundle <id>",
  // "gold <n>", "powerup <name> <n>", "details", "purchase".
  std::vector<std::string> asked;
  bool mRefreshed = false;
};

}  // namespace Kivo
