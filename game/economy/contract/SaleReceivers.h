// Who is told when a sale, offer or offer-image file has arrived: the sales
// singleton and the offer system. The economy installs its own; until then
// the defaults keep what they were told, in order, and log it. Frame thread
// only.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

namespace Kivo {

class Stocks {
 public:
  virtual ~Stocks() = default;
  static Stocks* GetInstance();
  // Null puts the default back.
  static void SetInstance(Stocks* stocks);
  // Set when a new sale came; the map's sale check reads and clears it.
  bool mNewSale = false;
  // The map asks again which store and bank sales run.
  static void checkStoreStock() { GetInstance()->CheckStoreStock(); }
  static void checkBankStocks() { GetInstance()->CheckBankStocks(); }
  virtual void CheckStoreStock() { told.push_back("check store"); }
  virtual void CheckBankStocks() { told.push_back("check bank"); }

  static void checkBankStocksCondition(const Json::Value& sale, const std::string& saleClass) {
    GetInstance()->BankStocksCondition(sale, saleClass);
  }
  static void checkStoreStockCondition(const Json::Value& sale) {
    GetInstance()->StoreStockCondition(sale);
  }
  static void swrveBankOpen() { GetInstance()->BankOpen(); }

  virtual void BankStocksCondition(const Json::Value& sale, const std::string& saleClass);
  virtual void StoreStockCondition(const Json::Value& sale);
  virtual void BankOpen();

  // Expired bank and store sales are closed (the map HUD asks every frame).
  static void validateBankActiveStock() { GetInstance()->ValidateBankActiveStock(); }
  static void validateStoreActiveStock() { GetInstance()->ValidateStoreActiveStock(); }
  virtual void ValidateBankActiveStock() {}
  virtual void ValidateStoreActiveStock() {}
  // The bank's power-up sale: closed when expired; whether a class's end
  // ("bank", "bank_pu", "store") still lies ahead of the server clock.
  static void validateBankPUActiveStock() { GetInstance()->ValidateBankPUActiveStock(); }
  static bool validateTimeStock(const std::string& saleClass) {
    return GetInstance()->ValidateTimeStock(saleClass);
  }
  virtual void ValidateBankPUActiveStock() {}
  virtual bool ValidateTimeStock(const std::string&) { return false; }
  // The booster shop's sale prices: -1 and label 0 without a store sale.
  static bool loadStoreData(const std::string& relativeName) {
    return GetInstance()->LoadStoreData(relativeName);
  }
  static void unloadStoreData() { GetInstance()->UnloadStoreData(); }
  static int getPriceBoosterStoreStock(const std::string& booster) {
    return GetInstance()->PriceBoosterStoreStock(booster);
  }
  static int getLabelTypeStoreStock(const std::string& booster) {
    return GetInstance()->LabelTypeStoreStock(booster);
  }
  virtual bool LoadStoreData(const std::string&) { return false; }
  virtual void UnloadStoreData() {}
  virtual int PriceBoosterStoreStock(const std::string&) { return -1; }
  virtual int LabelTypeStoreStock(const std::string&) { return 0; }

  // Cleared when a bank sale's segment does not fit the player: its
  // announcement is not queued again this run.
  bool showBankActionWindow = true;
  // The map's A/B switch: no bank sale is checked while it is set.
  bool localActionGlobalOff = false;
  // The sales have been read and can be shown.
  bool mReady = false;

  // "bank <class>", "store", "bank open".
  std::vector<std::string> told;
};

}  // namespace Kivo

class OfferSystem {
 public:
  virtual ~OfferSystem() = default;
  static OfferSystem* GetInstance();
  static void SetInstance(OfferSystem* offers);
  // The offer the player left for the bank shows again.
  static void ShowLastOffer() { GetInstance()->OnShowLastOffer(); }
  virtual void OnShowLastOffer() { told.push_back("show last offer"); }

  // 1: the offers' sale file has arrived.
  static void Event(int event) { GetInstance()->OnEvent(event); }
  static void OfferFileReceived(const std::string& offerId) { GetInstance()->OnOfferFile(offerId); }
  static void OfferImageReceived(const std::string& name) { GetInstance()->OnOfferImage(name); }

  virtual void OnEvent(int event);
  virtual void OnOfferFile(const std::string& offerId);
  virtual void OnOfferImage(const std::string& name);

  // The map scene's frame.
  static void Update() { GetInstance()->OnUpdate(); }
  virtual void OnUpdate() {}

  // A limited-time offer runs; the map HUD shows its button meanwhile.
  static bool HaveLimitedTimeOffer() { return GetInstance()->HasLimitedTimeOffer(); }
  static void ShowLimitedTimeOffer() { GetInstance()->OnShowLimitedTimeOffer(); }
  virtual bool HasLimitedTimeOffer() { return false; }
  virtual void OnShowLimitedTimeOffer() { told.push_back("show limited offer"); }

  // "event <n>", "offer <id>", "image <name>", "show limited offer".
  std::vector<std::string> told;
};
