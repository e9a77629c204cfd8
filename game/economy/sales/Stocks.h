// The sales: which of the store, bank and power-up bank sales run, decided
// from the profile's sale record, the server clock, the player's level and
// each sale file's segment; which numbered sale file to ask the backend for
// next; and the parsed store sale for the booster shop. Made on first use;
// every part of the game reaches it through Kivo::Stocks. Frame thread only.
#pragma once

#include <memory>
#include <string>

#include <json/json.h>

#include "KivoRavez/util/KivoString.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/sales/StoreStock.h"

namespace economy {

class Stocks : public Kivo::Stocks {
 public:
  static constexpr const char* kStoreFile = "action/store_local_action.xml";
  static constexpr const char* kBankFile = "action/bank_local_action.xml";
  static constexpr const char* kBankPUFile = "action/bank_action_pu.xml";
  // The power-up sale is asked for at most once in this many seconds.
  static constexpr long long kPUCheckPause = 300;

  static Stocks* getInstance();
  static void Shutdown();

  Stocks();
  ~Stocks() override;

  bool validateTimeStock(const std::string& saleClass);
  void validateStoreActiveStock();
  void validateBankActiveStock();
  void validateBankPUActiveStock();
  void checkStoreStock();
  void checkBankStocks();
  void checkStoreStockCondition(Json::Value sale);
  void checkBankStocksCondition(Json::Value sale, const std::string& kind);
  void checkBankStockPU();
  void checkStockGotFocus() { checkBankStockPU(); }
  void swrveBankOpen();
  bool loadStoreData(const std::string& relativeName);
  void unloadStoreData();
  StoreStock* getStoreStock() const { return storeStock.get(); }
  int getPriceBoosterStoreStock(const std::string& booster);
  int getLabelTypeStoreStock(const std::string& booster);
  // The whole file as one JSON object; the null value when it cannot be
  // read or parsed, or holds no object.
  static Json::Value ReadFile(const Kivo::KivoString& path);

  // The contract's entry points.
  void CheckStoreStock() override { checkStoreStock(); }
  void CheckBankStocks() override { checkBankStocks(); }
  void BankStocksCondition(const Json::Value& sale, const std::string& kind) override {
    checkBankStocksCondition(sale, kind);
  }
  void StoreStockCondition(const Json::Value& sale) override { checkStoreStockCondition(sale); }
  void BankOpen() override { swrveBankOpen(); }
  void ValidateBankActiveStock() override { validateBankActiveStock(); }
  void ValidateStoreActiveStock() override { validateStoreActiveStock(); }
  void ValidateBankPUActiveStock() override { validateBankPUActiveStock(); }
  bool ValidateTimeStock(const std::string& saleClass) override {
    return validateTimeStock(saleClass);
  }
  bool LoadStoreData(const std::string& name) override { return loadStoreData(name); }
  void UnloadStoreData() override { unloadStoreData(); }
  int PriceBoosterStoreStock(const std::string& b) override { return getPriceBoosterStoreStock(b); }
  int LabelTypeStoreStock(const std::string& b) override { return getLabelTypeStoreStock(b); }

  std::string storeActiveStock;
  std::unique_ptr<StoreStock> storeStock;

 private:
  void validateActive(const char* saleClass);
  static void RequestAction(const std::string& fileName, const std::string& kind, bool checkVersion);
  static bool AppDataFileExists(const char* relativeName);
};

}  // namespace economy
