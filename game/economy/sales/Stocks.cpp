/*
 * Runs the timed sales of three classes, "store", "bank" and "bank_pu", whose state lives in the
 * player profile while their content comes as downloaded JSON files. The check methods switch off
 * a sale whose time is up, turn one on when its file is there, its time runs and the player is in
 * its segment, or else request a file through CloudData. Times are compared with the server's
 * seconds. loadStoreData turns the store file into items, from which the price and label getters
 * answer while the sale is on.
 */
#include "game/economy/sales/Stocks.h"

#include <cstdint>
#include <cstdio>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyHooks.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/segments/UserSegment.h"
#include "game/foundation/data/DataManager.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/hud/UpperInterface.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/backend/CloudData.h"
#include "halvex/core/MPTK.h"

namespace economy {

namespace {

// Returned by reference, so getInstance and Shutdown can set the pointer itself.
Stocks*& Instance() {
  static Stocks* instance = nullptr;
  return instance;
}

GamePlay::PlayerProfile* Profile() { return GamePlay::PlayerProfile::GetProfile(); }
Kivo::DataManager* Data() { return Kivo::DataManager::getInstance(); }

// "store_local_2" -> prefix "store_local", number 2 (the last character only).
bool SplitSaleId(const std::string& id, std::string* prefix, int* number) {
  // The character before the digit is dropped without a look: "local_12" gives the prefix "local_"
  // and 2, which the callers' prefix tests then reject.
  if (id.size() < 2) return false;
  const char last = id.back();
  if (last < '0' || last > '9') return false;
  *prefix = id.substr(0, id.size() - 2);
  *number = last - '0';
  return true;
}

// The reverse of SplitSaleId for one-digit numbers; an id over 63 characters would be cut.
std::string SaleId(const char* prefix, int number) {
  char id[64];
  std::snprintf(id, sizeof id, "%s_%d", prefix, number);
  return id;
}

// The whole file parsed as one JSON value; false when unread or unparsed.
bool ParseFile(const Kivo::KivoString& path, Json::Value* out) {
  Kivo::Buffer buffer;
  if (!Kivo::Buffer::ReadBufferFromFile(path, buffer)) return false;
  const char* begin = reinterpret_cast<const char*>(buffer.GetDataPtr());
  Json::Reader reader;
  // A buffer without data counts as unparsed, so the parser never gets a null start.
  return begin && reader.parse(begin, begin + buffer.GetDataLen(), *out, false);
}

// Only an object describes a sale; null (an unread file) and any other
// value leave the sale's class off.
bool IsSale(const Json::Value& sale) { return sale.isObject(); }

int JsonInt(const Json::Value& v, const char* key) {
  const Json::Value& m = v[key];
  // A missing key, a text or a fraction reads as 0. The value must be an object or null, as
  // JsonCpp does not look up keys in other kinds.
  return m.isInt() ? m.asInt() : 0;
}

}  // namespace

Stocks* Stocks::getInstance() {
  if (!Instance()) {
    Instance() = new Stocks;
    // The same object is registered with the base class, so users of either interface reach one
    // instance.
    Kivo::Stocks::SetInstance(Instance());
  }
  return Instance();
}

void Stocks::Shutdown() {
  if (!Instance()) return;
  // Unregistered before the delete, so the base class never holds a dead pointer. A later
  // getInstance would build a new object.
  Kivo::Stocks::SetInstance(nullptr);
  delete Instance();
  Instance() = nullptr;
}

Stocks::Stocks() { MPTK::logMessage("Stocks constructor call"); }

Stocks::~Stocks() {
  MPTK::logMessage("Stocks destructor call");
  unloadStoreData();
}

void Stocks::RequestAction(const std::string& fileName, const std::string& kind, bool checkVersion) {
  CloudData::GetInstance()->GetAction(fileName, kind, checkVersion);
}

bool Stocks::AppDataFileExists(const char* relativeName) {
  return Kivo::FileExists(Kivo::GetAppDataFolder() + Kivo::StringToKivoString(relativeName));
}

bool Stocks::validateTimeStock(const std::string& saleClass) {
  if (saleClass.empty()) {
    MPTK::logMessage("Stocks::validateTimeStock(): actionclass is empty!");
    return false;
  }
  const long long end = Profile()->GetActionEndTime(saleClass);
  // A sale is over in its last second: with end and now both 100 the difference is 0 and the
  // result false.
  return end - ServerSeconds() > 0;
}

void Stocks::validateActive(const char* saleClass) {
  // This can only switch a sale off; turning one on needs its file and the segment test.
  if (Profile()->GetActionActive(saleClass) && !validateTimeStock(saleClass))
    Profile()->SetActionActive(false, saleClass);
}

void Stocks::validateStoreActiveStock() { validateActive("store"); }
void Stocks::validateBankActiveStock() { validateActive("bank"); }
void Stocks::validateBankPUActiveStock() { validateActive("bank_pu"); }

void Stocks::checkStoreStockCondition(Json::Value sale) {
  GamePlay::PlayerProfile* p = Profile();
  // A running sale is not tested again, so a player who leaves the segment keeps it until its time
  // is up.
  if (p->GetActionActive("store")) return;
  if (p->GetCurrentMatch3Level() >= Data()->getLocalActionBankStartLevel()) {
    UserSegment segment;
    segment.InitFromJson(&sale);
    // Both tests are needed: ReadFile returns null for a bad file, and IsSale then keeps the class
    // off whatever the segment says.
    p->SetActionActive(segment.IsUserInSegment() && IsSale(sale), "store");
  }
  p->SaveProfile();
}

void Stocks::checkBankStocksCondition(Json::Value sale, const std::string& kind) {
  GamePlay::PlayerProfile* p = Profile();
  if (kind == "bank_local" && !p->GetActionActive("bank")) {
    UserSegment segment;
    segment.InitFromJson(&sale);
    if (segment.IsUserInSegment() && IsSale(sale)) {
      p->SetActionActive(true, "bank");
    } else {
      p->SetActionActive(false, "bank");
      // Withdraws the wish to show the window, so the test below cannot open it for a sale that
      // did not start.
      showBankActionWindow = false;
    }
    p->SaveProfile();
    Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
    // Off the map there is no frame or scene, and the sale starts without its window.
    if (frame && frame->GetScene() && showBankActionWindow) frame->GetScene()->ShowActionWindow(0);
  }
  if (kind == "bank_global_pu" && !p->GetActionActive("bank_pu")) {
    UserSegment segment;
    segment.InitFromJson(&sale);
    if (!segment.IsUserInSegment() || !IsSale(sale)) {
      p->SetActionActive(false, "bank_pu");
    } else {
      const long long now = ServerSeconds();
      // Unlike the bank sale, this one also has a start time. Before it the flag stays off and a
      // later check tries again.
      if (static_cast<long long>(p->GetActionStartTime("bank_pu")) <= now &&
          now <= static_cast<long long>(p->GetActionEndTime("bank_pu")))
        p->SetActionActive(true, "bank_pu");
    }
    p->SaveProfile();
  }
  // Once cleared, checkBankStocks leaves its first-launch branch and goes by the timer and the
  // level distance.
  if (p->GetActionFirstLaunch("bank")) p->SetActionFirstLaunch(false, "bank");
}

void Stocks::checkStoreStock() {
  MPTK::logMessage("Stocks::checkStoreStock()");
  // Goes first, so that an active flag below means a sale whose time was still running a moment
  // ago.
  validateStoreActiveStock();
  GamePlay::PlayerProfile* p = Profile();
  const bool fileThere = AppDataFileExists(kStoreFile);
  if (fileThere && validateTimeStock("store")) {
    checkStoreStockCondition(ReadFile(Kivo::GetAppDataFolder() + Kivo::StringToKivoString(kStoreFile)));
    return;
  }
  if (p->GetActionActive("store")) {
    // The sale is on but its file is gone, so the same sale is requested again instead of the next
    // one.
    if (!fileThere && validateTimeStock("store"))
      RequestAction(p->GetLastAction("store"), "store_local", false);
    if (!validateTimeStock("store")) p->SetActionActive(false, "store");
    return;
  }
  if (p->GetActionFirstLaunch("store")) {
    // The first-launch mark is cleared only when loadStoreData succeeds, so this request repeats
    // on each check until a readable file is there.
    if (p->GetCurrentMatch3Level() >= Data()->GetShowLvlButtonStore()) {
      RequestAction("store_local_1", "store_local", false);
      p->SetLastAction("store_local_1", "store");
    }
  } else if (!validateTimeStock("store")) {
    // Loaded just for its timeout, and before the file is removed below. Without a readable file
    // the timeout is 0.
    loadStoreData(kStoreFile);
    const long long timeout = storeStock ? storeStock->timeout : 0;
    // The pause counts from the sale's end: an end of 1000 with a timeout of 600 lets the next
    // sale come from 1600 on.
    if (ServerSeconds() >= static_cast<long long>(p->GetActionEndTime("store")) + timeout) {
      // The old file has to go before the next request; otherwise a new end time would bring the
      // old content back to life.
      Kivo::RemoveFile(Kivo::GetAppDataFolder() + Kivo::StringToKivoString(kStoreFile));
      std::string last = p->GetLastAction("store");
      // Number 0 is stepped up below, so a player without a last sale begins with store_local_1.
      if (last.empty()) last = "store_local_0";
      std::string prefix;
      int n = 0;
      if (SplitSaleId(last, &prefix, &n) && prefix == "store_local") {
        // The store alternates between two sales: 1 goes to 2 and 2 back to 1. A higher number is
        // requested again unchanged.
        if (n < 2) {
          ++n;
        } else if (n == 2) {
          n = 1;
        }
        const std::string next = SaleId("store_local", n);
        RequestAction(next, "store_local", false);
        p->SetLastAction(next, "store");
      }
    }
    unloadStoreData();
  }
  // Loaded for what outlasts the unload: storeActiveStock, the type in the profile and the cleared
  // first-launch mark. The items themselves are dropped at once.
  loadStoreData(kStoreFile);
  unloadStoreData();
}

void Stocks::checkBankStocks() {
  // Also skips the "bank_pu" check at the end, not just the local sales.
  if (localActionGlobalOff) return;
  GamePlay::PlayerProfile* p = Profile();
  Kivo::DataManager* data = Data();
  if (!p->GetActionActive("bank")) {
    const int level = p->GetCurrentMatch3Level();
    // A file that is there with time left is tested first; new requests are considered only when
    // this fails.
    if (AppDataFileExists(kBankFile) && validateTimeStock("bank")) {
      checkBankStocksCondition(
          ReadFile(Kivo::GetAppDataFolder() + Kivo::StringToKivoString(kBankFile)), "bank_local");
    } else if (p->GetActionFirstLaunch("bank")) {
      // The level must be above the start level: with 20 set, the first sale is requested at 21.
      if (level > data->getLocalActionStartLevel()) {
        RequestAction("local_1", "bank_local", false);
        p->SetLastAction("local_1", "bank");
      }
    } else if (level > data->getLocalActionStartLevel()) {
      const long long sinceEnd =
          ServerSeconds() - static_cast<long long>(p->GetActionEndTime("bank"));
      if (sinceEnd > data->getLocalActionTimer()) {
        std::string last = p->GetLastAction("bank");
        if (last.empty()) last = "local_0";
        std::string prefix;
        int n = 0;
        std::string next = "local_1";
        // The bank climbs and then stays: 1 to 2, 2 to 3, then 3 again. An id that does not split
        // into "local" and a digit starts over at local_1.
        if (SplitSaleId(last, &prefix, &n) && prefix == "local") next = SaleId("local", n < 3 ? n + 1 : n);
        RequestAction(next, "bank_local", false);
        p->SetLastAction(next, "bank");
      } else if (level - p->GetActionFinishLevel() > data->getLocalActionInterval()) {
        // The pause is not over, but the player has moved on far enough: with a finish level of 40
        // and an interval of 10 this applies from level 51, and the row starts again at the first
        // sale.
        RequestAction("local_1", "bank_local", false);
        p->SetLastAction("local_1", "bank");
      }
    }
  } else {
    if (!AppDataFileExists(kBankFile) && validateTimeStock("bank"))
      RequestAction(p->GetLastAction("bank"), "bank_local", false);
    if (!validateTimeStock("bank")) p->SetActionActive(false, "bank");
  }
  // Stands outside the branches above, so this sale can start whether or not the bank sale is on.
  if (!p->GetActionActive("bank_pu") && AppDataFileExists(kBankPUFile) &&
      validateTimeStock("bank_pu")) {
    checkBankStocksCondition(
        ReadFile(Kivo::GetAppDataFolder() + Kivo::StringToKivoString(kBankPUFile)),
        "bank_global_pu");
  }
}

namespace {

// The stamp keeps the low 32 bits of the server seconds in the profile's
// int, so the pause is counted modulo 2^32 and holds past 2038; 0 means no
// stamp, so a time whose low bits are 0 is stamped a second later.
int PUStamp(long long now) {
  const uint32_t low = static_cast<uint32_t>(static_cast<unsigned long long>(now));
  // The cast may give a negative int; SinceStamp casts it back to the same 32 bits.
  return static_cast<int>(low == 0 ? 1u : low);
}

uint32_t SinceStamp(long long now, int stamp) {
  // Unsigned subtraction wraps, so the distance holds across the turn: low bits 5 minus a stamp of
  // 4294967290 give 11.
  return static_cast<uint32_t>(static_cast<unsigned long long>(now)) - static_cast<uint32_t>(stamp);
}

}  // namespace

void Stocks::checkBankStockPU() {
  GamePlay::PlayerProfile* p = Profile();
  const int stamp = p->GetIntegerValue("checkBankStockPUTime", 0);
  const long long now = ServerSeconds();
  if (stamp == 0) {
    MPTK::logMessage("Stocks::checkBankStockPU()");
    validateBankPUActiveStock();
    // Asked after the validation, so a sale that has just ended is requested again in the same
    // call.
    if (!p->GetActionActive("bank_pu")) RequestAction("action_powerup", "bank_global_pu", true);
    p->SetIntegerValue("checkBankStockPUTime", PUStamp(now));
  } else if (SinceStamp(now, stamp) >= static_cast<uint32_t>(kPUCheckPause)) {
    // Only the stamp is removed here; the next call finds 0 and does the check, so it comes one
    // call after the pause ends.
    p->RemoveIntegerValue("checkBankStockPUTime");
  }
}

void Stocks::swrveBankOpen() {
  if (!Profile()->GetBoolValue("swrve_bank_open", false)) return;
  Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
  Kivo::Scene* scene = frame ? frame->GetScene() : nullptr;
  // Goes through the HUD's own button handler, and does nothing while the map has no scene or
  // upper interface.
  if (scene && scene->getUpperInterface()) scene->getUpperInterface()->ButtonDepress(3);
}

bool Stocks::loadStoreData(const std::string& relativeName) {
  if (relativeName.empty()) {
    MPTK::logMessage("ERROR! Stocks::LoadXML: NO PATH LOAD XML! ");
    return false;
  }
  // The old stock is dropped before the new file is looked at, so a missing or broken file leaves
  // none loaded, while storeActiveStock keeps its last value.
  unloadStoreData();
  const Kivo::KivoString path = Kivo::GetAppDataFolder() + Kivo::StringToKivoString(relativeName);
  if (!Kivo::FileExists(path)) {
    MPTK::logMessage("ERROR! Stocks::LoadXML: NOT FOUND FILE! ");
    return false;
  }
  Json::Value sale;
  if (!ParseFile(path, &sale) || !sale.isObject()) {
    MPTK::logMessage("ERROR! Stocks::LoadXML: Cannot parse %s", Kivo::WStringToString(path).c_str());
    return false;
  }
  storeActiveStock = sale["type"].isString() ? sale["type"].asString() : std::string();
  auto stock = std::make_unique<StoreStock>();
  stock->type = storeActiveStock;
  stock->time = JsonInt(sale, "time");
  stock->timeout = JsonInt(sale, "timeout");
  stock->level = JsonInt(sale, "level");
  stock->purchase = JsonInt(sale, "purchase");
  stock->last_purchase = JsonInt(sale, "last_purchase");
  stock->stuck_lvl = JsonInt(sale, "stuck_lvl") == 1;
  const Json::Value& items = sale["items"];
  if (items.isArray()) {
    for (const Json::Value& entry : items) {
      auto item = std::make_unique<StoreItem>();
      // An entry that is no object holds nothing to read: an empty item.
      if (entry.isObject()) {
        item->boosterName = entry["boost_type"].isString() ? entry["boost_type"].asString() : "";
        item->price = JsonInt(entry, "price");
        item->old_price = JsonInt(entry, "old_price");
        // Stored as finished text: 30 becomes "-30%", and an entry without the number shows "-0%".
        item->percent = L"-" + std::to_wstring(JsonInt(entry, "percent")) + L"%";
        item->time_booster = JsonInt(entry, "time_booster");
        const bool popular = entry["popular"].isBool() && entry["popular"].asBool();
        const bool best = entry["best"].isBool() && entry["best"].asBool();
        // Popular wins when an entry has both marks: 1 is popular, 2 is best, 0 is neither.
        item->label = popular ? 1 : (best ? 2 : 0);
      }
      // The name is copied out first, because the item itself is given away in the same call.
      const std::string name = item->boosterName;
      stock->items.emplace(name, std::move(item));  // the first of a name stays
    }
  }
  // Put in place only when complete, so the getters never see a half-read sale.
  storeStock = std::move(stock);
  GamePlay::PlayerProfile* p = Profile();
  p->SetActionType(storeActiveStock, "store");
  if (p->GetActionFirstLaunch("store")) p->SetActionFirstLaunch(false, "store");
  return true;
}

void Stocks::unloadStoreData() {
  if (!storeStock) return;
  // storeActiveStock is left as it was, which is why the getters test storeStock as well.
  storeStock.reset();
  MPTK::logMessage("Stocks::unloadStoreData -> complete ");
}

int Stocks::getPriceBoosterStoreStock(const std::string& booster) {
  // The stock can stay loaded after the sale has ended, so the profile's flag is asked too. -1
  // means no sale price, also for a booster that is not in the sale.
  if (storeActiveStock.empty() || !Profile()->GetActionActive("store") ||
      storeActiveStock != "sale" || !storeStock)
    return -1;
  auto it = storeStock->items.find(booster);
  return it == storeStock->items.end() ? -1 : it->second->price;
}

int Stocks::getLabelTypeStoreStock(const std::string& booster) {
  // Same conditions as for the price; 0 is also the label of an item without a mark.
  if (storeActiveStock.empty() || !Profile()->GetActionActive("store") ||
      storeActiveStock != "sale" || !storeStock)
    return 0;
  auto it = storeStock->items.find(booster);
  return it == storeStock->items.end() ? 0 : it->second->label;
}

Json::Value Stocks::ReadFile(const Kivo::KivoString& path) {
  Json::Value sale;
  // A sale is one object; anything else describes none.
  if (!ParseFile(path, &sale) || !sale.isObject()) {
    MPTK::logMessage("EventsLog: Stocks::ReadFile(): Cannot parse!");
    // Null stands for no sale: the check methods pass it to IsSale and leave the class off.
    return Json::Value();
  }
  return sale;
}

// --- the shell's and the profile's hooks ---

Kivo::Stocks* OwnStocks() { return Stocks::getInstance(); }
void StocksGotFocus() { Stocks::getInstance()->checkStockGotFocus(); }
void ShutdownStocks() { Stocks::Shutdown(); }
void ValidateStoreStock() {
  // Covers the store and the bank only; "bank_pu" is validated in checkBankStockPU.
  Stocks* s = Stocks::getInstance();
  s->validateStoreActiveStock();
  s->validateBankActiveStock();
}

}  // namespace economy
