// The single front of in-app purchasing. The store lives on the Java side and
// answers through the activity's natives.
#pragma once

#include <map>
#include <string>

class MMutex;

class MIAPHandler {
 public:
  virtual ~MIAPHandler() {}
  // status: "IAP_FINISH", "IAP_CANCEL" or "IAP_FAILED".
  virtual void onRequestFinished(const std::string& status, const std::string& data) = 0;
};

struct MIAPProduct {
  std::string productId;
  std::string price;  // "%g" of the description's number
  std::string title;
  std::string description;
  std::string priceLocale;
  std::string priceUSD;
};

class MIAPInterface {
 public:
  static MIAPInterface* getInstance();
  static void cleanup();

  void setIAPHandler(MIAPHandler* handler) { handler_ = handler; }
  bool canMakePurchases() const { return handler_ != nullptr; }
  // Null until the description has arrived; the first call for an id asks
  // the store for it. The facade keeps ownership; an entry is updated in
  // place, so the pointer stays valid until cleanProductDetails or cleanup.
  MIAPProduct* getProductDetails(const std::string& productId);
  void cleanProductDetails();
  void requestPurchase(const std::string& productId);
  void consumePurchase(const std::string&) {}

  // Entry points of the activity's product-details and purchase natives.
  void _setProductDetailsData(const std::string& json);
  void _setRequestPurchaseData(const std::string& status, const std::string& data);
  // The same under the names the natives' side uses.
  void setProductDetailsData(const std::string& json) { _setProductDetailsData(json); }
  void setRequestPurchaseData(const std::string& status, const std::string& data) {
    _setRequestPurchaseData(status, data);
  }

 private:
  MIAPInterface();
  ~MIAPInterface();
  static MIAPInterface* instance;

  std::map<std::string, MIAPProduct*> products_;
  MIAPHandler* handler_ = nullptr;
  MMutex* lock_;
};
