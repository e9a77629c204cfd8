/*
 * Reads the bank, boosters, daily reward, bonus and help text tables into the manager's containers
 * and answers lookups on them. A getter that finds its container empty runs the loader first, so a
 * read that leaves it empty is tried again on the next call. One bank loader fills the bundles,
 * item prices and purchase prices together, so a getter for one of them also rebuilds the other
 * two. Bundles, item prices and boosters are heap records the manager owns; the containers handed
 * out are copies holding the same pointers.
 */
#include "game/foundation/data/EconomyTables.h"

#include <json/json.h>

#include <memory>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/data/TableAttributes.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

using tables::flagOf;
using tables::textOf;

// Bank ----------------------------------------------------------------------

void DataManager::loadStoreData() {
  pugi::xml_document doc;
  pugi::xml_parse_result result = TInstances::GetTInst().LoadFile("properties/bank.xml", doc);
  // The old bundles go before the result is checked, so after a failed load the list is empty and
  // getBundles reads the file again.
  for (Bundle* b : mBundles) delete b;
  mBundles.clear();
  if (!result) {
    MPTK::logMessage("bank.xml load error: %s", result.description());
    return;
  }
  const Bundle defaults;
  for (pugi::xml_node n : TopLevelElement(doc, "bank").children()) {
    Bundle* b = new Bundle;
    b->bundleId = n.attribute("bundle_id").as_string(defaults.bundleId.c_str());
    // A bundle without this attribute keeps the text its constructor gave it, "?" for cost and
    // "0.99" for the dollar price.
    if (pugi::xml_attribute cost = n.attribute("cost")) b->cost = StringToKivoString(cost.value());
    if (pugi::xml_attribute usd = n.attribute("USD_cost"))
      b->usdCost = StringToKivoString(usd.value());
    b->amount = n.attribute("amount").as_int(defaults.amount);
    b->percent = n.attribute("percent").as_double(defaults.percent);
    b->type = n.attribute("type").as_int(defaults.type);
    b->popular = flagOf(n, "popular");
    b->best = flagOf(n, "best");
    mBundles.push_back(b);
  }
  for (pugi::xml_node n : TopLevelElement(doc, "items").children()) {
    const std::string name = textOf(n, "name");
    if (name.empty()) continue;
    // The reference is to the map's own slot, which starts as null for a new name. Deleting it
    // first frees the earlier record when a name is repeated, so the last one in the file counts.
    ItemsPrice*& slot = mItemPrices[name];
    delete slot;
    slot = new ItemsPrice{n.attribute("price").as_int(0), n.attribute("buy_count").as_int(1)};
  }
  for (pugi::xml_node n : TopLevelElement(doc, "prices").children()) {
    const std::string id = textOf(n, "bundle_id");
    if (!id.empty()) mPurchasePrices[id] = n.attribute("USD_cost").as_float(0);
  }
}

void DataManager::unloadStoreData() {
  for (Bundle* b : mBundles) delete b;
  mBundles.clear();
  for (auto& entry : mItemPrices) delete entry.second;
  mItemPrices.clear();
}

// The vector is a copy but the bundles are not: callers must not delete them, nor keep them past
// the next loadStoreData or unloadStoreData.
std::vector<Bundle*> DataManager::getBundles() {
  if (mBundles.empty()) loadStoreData();
  return mBundles;
}

int DataManager::getItemPrice(const std::string& name) {
  if (mItemPrices.empty()) loadStoreData();
  auto it = mItemPrices.find(name);
  // An unknown item costs 0, so a zero price does not prove that the item is in the table.
  return it == mItemPrices.end() ? 0 : it->second->price;
}

int DataManager::getItemBuyCount(const std::string& name) {
  if (mItemPrices.empty()) loadStoreData();
  auto it = mItemPrices.find(name);
  // An unknown item gives 1, the same count as an item listed without buy_count.
  return it == mItemPrices.end() ? 1 : it->second->buyCount;
}

std::map<std::string, float> DataManager::getPricesForSwrve() {
  if (mPurchasePrices.empty()) loadStoreData();
  return mPurchasePrices;
}

// Boosters ------------------------------------------------------------------

void DataManager::loadBoosters() {
  pugi::xml_document doc;
  pugi::xml_parse_result result = TInstances::GetTInst().LoadFile("properties/boosters.xml", doc);
  unloadBoosters();
  if (!result) {
    MPTK::logMessage("boosters.xml load error: %s", result.description());
    return;
  }
  for (pugi::xml_node n : doc.child("root").child("boosters").children()) {
    const std::string kind = n.name();
    // Both kinds share one map, and isItem keeps them apart afterwards. Other elements are passed
    // over.
    if (kind != "boost" && kind != "item") continue;
    Booster* b = new Booster;
    b->uid = n.attribute("uid").as_int(0);
    b->isItem = kind == "item" ? 1 : 0;
    b->type = textOf(n, "type");
    b->imagePath = textOf(n, "image_path");
    b->nameStringId = textOf(n, "name_string_id");
    b->evName = textOf(n, "ev_name");
    b->infoStringId = textOf(n, "info_string_id");
    b->time = n.attribute("time").as_int(0);
    b->price = n.attribute("price").as_int(0);
    // The key is the type, not the uid: a "boost" and an "item" of the same type collide, and the
    // later one frees and replaces the earlier.
    Booster*& slot = mBoosters[b->type];
    delete slot;
    slot = b;
  }
}

void DataManager::unloadBoosters() {
  for (auto& entry : mBoosters) delete entry.second;
  mBoosters.clear();
}

std::map<std::string, Booster*> DataManager::getBoosters() {
  if (mBoosters.empty()) loadBoosters();
  return mBoosters;
}

// Daily reward --------------------------------------------------------------

void DataManager::loadDailyRewardData() {
  Buffer buffer;
  Buffer::ReadBufferFromFile(L"properties/daily_reward.json", buffer);
  const char* begin = reinterpret_cast<const char*>(buffer.GetDataPtr());
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // A reload reads the whole list again: appending would leave the old days
  // in front of the new ones.
  mDailyRewards.clear();
  // The null test must come first, since the parser is given a range computed from this pointer.
  // On failure the list is already empty and the level goes back to 0, so nothing of an earlier
  // read remains.
  if (!begin || !reader->parse(begin, begin + buffer.GetDataLen(), &root, &errors) ||
      !root.isObject()) {
    MPTK::logMessage("reading daily_reward.json fail");
    mDailyRewardLevel = 0;
    return;
  }
  const Json::Value& level = root["level"];
  // A missing level is a JSON null, which converts to 0. Unusable reward entries below become 0
  // instead of being dropped, which keeps the days in position: [10, "x", 30] gives 10, 0, 30.
  mDailyRewardLevel = level.isConvertibleTo(Json::intValue) ? level.asInt() : 0;
  const Json::Value& rewards = root["rewards"];
  if (rewards.isArray())
    for (const Json::Value& r : rewards)
      mDailyRewards.push_back(r.isConvertibleTo(Json::intValue) ? r.asInt() : 0);
  MPTK::logMessage("reading daily_reward.json success");
}

int DataManager::getDailyRewardLevel() {
  // The test is on the rewards, not the level, because 0 is a valid level and would not show
  // whether the file was read.
  if (mDailyRewards.empty()) loadDailyRewardData();
  return mDailyRewardLevel;
}

std::list<int> DataManager::getDailyRewards() {
  if (mDailyRewards.empty()) loadDailyRewardData();
  return mDailyRewards;
}

// Bonuses -------------------------------------------------------------------

void DataManager::loadBonus() {
  pugi::xml_document doc;
  pugi::xml_parse_result result = TInstances::GetTInst().LoadFile("properties/bonus.xml", doc);
  if (!result) MPTK::logMessage("bonus.xml load error: %s", result.description());
  for (pugi::xml_node n : doc.child("root").children()) {
    if (n.type() != pugi::node_element) continue;
    sBonusData bonus;
    bonus.id = n.attribute("id").as_int(0);
    bonus.num = n.attribute("num").as_int(0);
    bonus.type = textOf(n, "type");
    bonus.image = textOf(n, "image");
    mBonuses.push_back(bonus);
  }
}

sBonusData DataManager::GetBonusData(int id) {
  if (mBonuses.empty()) loadBonus();
  // An id above the largest one falls back to the first record with that largest id; an unknown id
  // below it gives a default record. With ids 1, 5, 5, 3, asking for 9 gives the first 5, asking
  // for 3 gives that record, and asking for 2 gives the default. The test on first lets a record
  // with id 0 serve as the fallback too.
  int largest = 0;
  const sBonusData* first = nullptr;  // the first record holding the largest id
  for (const sBonusData& b : mBonuses) {
    if (b.id == id) return b;
    if (b.id > largest || (!first && b.id == largest)) {
      largest = b.id;
      first = &b;
    }
  }
  if (id > largest && first) return *first;
  return sBonusData();
}

// Help texts ----------------------------------------------------------------

void DataManager::loadGameHelpString() {
  KivoProperties* texts = gKivoAppBase ? gKivoAppBase->GetProperties() : nullptr;
  if (!texts) return;
  // The numbering must have no gaps: the first empty text ends the list, so with GAME_HELP_3 empty
  // only 0 to 2 are taken.
  for (int i = 0;; ++i) {
    std::wstring text = texts->GetString(StringToKivoString("GAME_HELP_" + std::to_string(i)));
    if (text.empty()) break;
    mHelpStrings.push_back(text);
  }
}

void DataManager::unloadGameHelpString() { mHelpStrings.clear(); }

std::vector<std::wstring> DataManager::getHelpStrings() {
  if (mHelpStrings.empty()) loadGameHelpString();
  return mHelpStrings;
}

}  // namespace Kivo
