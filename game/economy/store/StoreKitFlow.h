// The economy's store purchase flow behind StoreKit::GetInstance(): the
// products whose local prices windows show, the purchase saved in the
// profile before the store is asked, and the platform's answer credited on
// the frame. The answer may come on any thread; its handler only records it
// under a lock, and Update takes it on the frame thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/economy/contract/BankListener.h"
#include "game/economy/contract/StoreKit.h"
#include "halvex/android/MIAPInterface.h"

namespace GamePlay {
class PlayerProfile;
}
class TMatch3Inventory;

namespace Kivo {

class KivoImage;

struct StoreKit::sMIAPHandler : public MIAPHandler {
  // What the platform reported since the last take: the products reported
  // finished, in order, and whether a cancel or a failure came.
  struct Results {
    std::vector<std::string> finished;
    bool cancelled = false;
    bool failed = false;
    bool any() const { return !finished.empty() || cancelled || failed; }
  };

  void onRequestFinished(const std::string& status, const std::string& data) override;
  Results Take();
  void Clear();

 private:
  std::mutex mLock;
  Results mResults;
};

struct StoreKit::sStoreProduct {
  // The platform's record, owned by its cache; null until it has answered.
  const MIAPProduct* details = nullptr;
  std::string title = "nil";
  int type = 0;
  std::string productId = "nil";
  std::string description = "nil";
  KivoString noPrice = L"nil";
};

class StoreKitFlow : public StoreKit {
 public:
  explicit StoreKitFlow(GamePlay::PlayerProfile* profile);
  ~StoreKitFlow() override;

  void CleanProducts() override;
  void AddProduct(const std::string& id) override;
  void SetBundle(const std::string& id) override;
  void AddGold(int count) override;
  void AddPowerUp(const std::string& name, int count) override;
  void AddBooster(const std::string& name, unsigned time) override;
  void SetListener(StoreKitListener* listener) override;
  void GetProductsDetail() override;
  bool IsRefreshed() override;
  KivoString GetLocalPriceByIndex(int index) override;
  void CleanProductDetails() override;
  void PurchaseProcces() override;
  void Update(float seconds) override;
  void Draw(Graphics* g) override;

  int SpinAngle() const { return mSpinAngle; }
  bool Restored() const { return mRestored; }
  size_t ProductCount() const { return mProducts.size(); }
  // The platform handler, for the platform and for tests that answer as it.
  sMIAPHandler* Handler() { return &mHandler; }

  // The economy's own flow when one is made; never makes one.
  static StoreKitFlow* Existing();

  // The map HUD's coin text when the map frame shows one; null otherwise.
  static std::function<IBankListener*()> sMapHud;
  // The running level's power-up bar; null without a level.
  static std::function<TMatch3Inventory*()> sLevelInventory;
  // True while a window of that name is on the centre stage.
  static std::function<bool(const char*)> sWindowOpen;
  // The Adjust purchase event token of the settings (6 lowercase letters
  // and digits), "k7qt4w" when they have none that fits.
  static std::string PurchaseEventToken();

 private:
  void Purchased(const std::string& product);
  void Canceled();
  void RefreshHud();

  sMIAPHandler mHandler;
  std::vector<sStoreProduct> mProducts;
  int mSpinAngle = 0;
  SharedItemRef<KivoImage> mSpinner;
  bool mCheckRestore = true;
  bool mRestored = false;
  GamePlay::PlayerProfile* mProfile = nullptr;
};

}  // namespace Kivo
