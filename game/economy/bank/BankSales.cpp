// The bank's sales: the sale files read when the window is built, the sale
// bundles and power-up bonuses they bring, the countdown and their part of
// the picture.
#include <cstdio>

#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/WindowParts.h"
#include "game/economy/bank/BankWindow.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/windows/WindowText.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TextTexture3.h"
#include "halvex/render/MRender.h"
#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

using economyparts::H;
using economyparts::Profile;
using economyparts::W;

// The first two files serve the profile's "bank" flag and the third its "bank_pu" flag. The names
// are relative to the app data folder, and LoadBankSales deletes the local file and the power file
// once their offers have ended.
const char* const kLocalFile = "action/bank_local_action.xml";
const char* const kGlobalFile = "action/bank_action.xml";
const char* const kPowerFile = "action/bank_action_pu.xml";

int Setting(const Bank::State& s, const std::string& key) { return StageArt::Setting(s.layout, key); }

KivoString AppDataPath(const char* relative) {
  return GetAppDataFolder() + StringToKivoString(relative);
}

// A missing key or a value that is no number reads 0, and a fraction is cut, so 4.9 reads 4. v has
// to be an object or null, which is why the callers test isObject() on array entries first.
int Int(const Json::Value& v, const char* key) {
  const Json::Value& m = v[key];
  if (m.isInt()) return m.asInt();
  if (m.isUInt() || m.isDouble()) return int(m.asDouble());
  return 0;
}

std::string Str(const Json::Value& v, const char* key) {
  const Json::Value& m = v[key];
  return m.isString() ? m.asString() : std::string();
}

// Takes true as well as a nonzero integer, so both true and 1 set the flag; a string such as
// "true" reads false.
bool Flag(const Json::Value& v, const char* key) {
  const Json::Value& m = v[key];
  return (m.isBool() && m.asBool()) || (m.isIntegral() && m.asInt() != 0);
}

// The end time as an unsigned count of server seconds; a missing or
// negative time reads 0, which has passed.
uint32_t EndTime(const Json::Value& data) {
  // The upper bound is 2^32 and is itself refused, so the cast from double cannot leave the range
  // of uint32_t.
  const Json::Value& m = data["time"];
  if (m.isUInt()) return m.asUInt();
  if (m.isDouble() && m.asDouble() > 0 && m.asDouble() < 4294967296.0) return uint32_t(m.asDouble());
  return 0;
}

// The app-data file as JSON (despite its name); for "bank_action" the member
// of the profile's current action id. Null when it is missing or unread.
Json::Value ReadXML(const char* file, const std::string& name) {
  const KivoString path = AppDataPath(file);
  if (!FileExists(path)) return Json::Value();
  Buffer buffer;
  Json::Value doc;
  Json::Reader reader;
  // begin stays null when the read fails, so a file that cannot be read and one that does not
  // parse share the log line and the null result. A file that is simply absent has already
  // returned without logging.
  const char* begin = nullptr;
  if (Buffer::ReadBufferFromFile(path, buffer)) begin = reinterpret_cast<const char*>(buffer.GetDataPtr());
  if (!begin || !reader.parse(begin, begin + buffer.GetDataLen(), doc, false)) {
    MPTK::logMessage("EventsLog: Bank Action: Cannot parse %s", WStringToString(path).c_str());
    return Json::Value();
  }
  // Only the global file is keyed by action id: with the current id "a7", {"a7": {...}} gives the
  // inner object. An id the file lacks gives a null value, which LoadBankSales then drops.
  if (name != "bank_action") return doc;
  const std::string id = Profile()->GetActionId();
  if (id.empty() || !doc.isObject()) return Json::Value();
  return doc[id];
}

// An entry is stored even when its data is null. LoadBankSales sweeps such entries out, so nothing
// may read their fields before that sweep.
void PushAction(Bank::State& s, const std::string& name, const char* file) {
  auto action = std::make_unique<Bank::sAction>();
  action->data = ReadXML(file, name);
  s.actions[name] = std::move(action);
}

// Fills saleItems or powerItems from the action's "items". The list is cleared first, so a second
// action of the same type replaces the items instead of adding to them, and an action without an
// array leaves the list empty.
void ReadItems(Bank::State& s, const Bank::sAction& action, bool power) {
  std::vector<Bank::item>& list = power ? s.powerItems : s.saleItems;
  list.clear();
  const Json::Value& items = action.data["items"];
  if (!items.isArray()) return;
  const std::vector<Bundle*> bundles = BankBundles();
  for (const Json::Value& entry : items) {
    if (!entry.isObject()) continue;
    Bank::item it;
    // Counts from 0, and a missing "button_id" also reads 0, the first button. The range check
    // below is what lets AddAction, TakePriceIds and OldAmountRect index by this number without
    // testing it again.
    it.buttonId = Int(entry, "button_id");
    // A button the window does not have is no place for a sale.
    if (it.buttonId < 0 || it.buttonId >= kBankBundles || size_t(it.buttonId) >= bundles.size()) continue;
    it.priceId = Str(entry, "price_id");
    it.oldAmount = Int(entry, "old_price");
    it.itemId = Str(entry, "item_id");
    it.itemType = Str(entry, "type");
    it.itemCount = Int(entry, "item_count");
    it.packCount = Int(entry, "pack_count");
    // The minus sign is part of the text: 30 becomes "-30%". Without a numeric percent the text
    // stays empty, and DiscountBadge then makes no badge.
    if (entry["percent"].isNumeric()) it.percent = L"-" + std::to_wstring(Int(entry, "percent")) + L"%";
    if (power) {
      // A power offer leaves the coins alone: the bundle's own amount is copied here, and
      // AddAction writes the same number back.
      it.coins = bundles[size_t(it.buttonId)]->amount;
      // A pack takes its picture and contents from the action, not from the entry. Items named
      // twice add up: counts of 1 and 2 for one name give 3, and with a pack_count of 2
      // AddSaleGoods hands out 6.
      if (it.packCount > 0) {
        it.itemId = Str(action.data, "item_id_pack");
        it.itemCount = 0;
        const Json::Value& pack = action.data["pack"];
        if (pack.isArray())
          for (const Json::Value& p : pack)
            if (p.isObject() && !Str(p, "item").empty()) it.pack[Str(p, "item")] += Int(p, "item_count");
      }
    } else {
      // A sale sets the bundle's whole coin amount, so an entry without "gold_count" sells 0
      // coins. If several entries are flagged popular or best, the last one wins.
      it.coins = Int(entry, "gold_count");
      if (Flag(entry, "popular")) s.popular = it.buttonId;
      if (Flag(entry, "best")) s.best = it.buttonId;
    }
    list.push_back(it);
  }
}

// The bundles take what the sale gives them.
void AddAction(Bank::State& s, const std::string& type) {
  const std::vector<Bundle*> bundles = BankBundles();
  if (type == "power") {
    s.badges.clear();
    for (const Bank::item& it : s.powerItems) {
      Bundle* b = bundles[size_t(it.buttonId)];
      b->amount = it.coins;
      BonusBadge badge;
      badge.buttonId = it.buttonId;
      const bool booster = it.itemType == "booster";
      badge.width = Setting(s, booster ? "bonus_item_w_boost" : "bonus_item_w_pu");
      badge.height = Setting(s, booster ? "bonus_item_h_boost" : "bonus_item_h_pu");
      // The x may have a key of its own for the button or fall back to the shared "bonus_item_x",
      // while the y is read from the button's own key alone.
      const int slotX = s.originX + BankSettingAt(s.layout, "bonus_item_x", it.buttonId);
      const int slotY = s.originY + Setting(s, StrFormat("bonus_item_y%d", it.buttonId));
      if (it.packCount > 0) {
        badge.image = StageArt::SharedImage("images/bank/" + it.itemId);
        badge.x = slotX;
        badge.y = slotY;
        badge.label = StrFormat("x%d", it.packCount);
      } else if (it.itemCount > 0) {
        badge.image = StageArt::SharedImage("images/bank/" + it.itemId);
        // Centres the badge in its slot: a badge 60 wide in a slot of 100 starts 20 to the right
        // of the slot's edge. A pack, above, starts at the slot's corner.
        badge.x = slotX + (Setting(s, "bonus_item_w") - badge.width) / 2;
        badge.y = slotY + (Setting(s, "bonus_item_h") - badge.height) / 2;
        // A booster gets no count, because AddSaleGoods hands it out by its time and not by a
        // number.
        if (it.itemType == "power_up") badge.label = StrFormat("x%d", it.itemCount);
      } else {
        // With neither a pack nor a count there is nothing to show, so the bundle gets no badge.
        continue;
      }
      s.badges.push_back(badge);
    }
  } else if (type == "sale") {
    for (const Bank::item& it : s.saleItems) bundles[size_t(it.buttonId)]->amount = it.coins;
  }
}

// A sale product takes its bundle's place, and its price is asked for anew.
void TakePriceIds(Bank::State& s, const std::vector<Bank::item>& items) {
  // Clearing the label makes RefreshLabels report a missing price, and Tick then asks the store
  // for it. An item without a price id, or with the id the bundle already has, keeps both product
  // and label. The labels need a slot for each button before this runs.
  const std::vector<Bundle*> bundles = BankBundles();
  for (const Bank::item& it : items) {
    Bundle* b = bundles[size_t(it.buttonId)];
    if (it.priceId.empty() || b->bundleId == it.priceId) continue;
    b->bundleId = it.priceId;
    s.labels[size_t(it.buttonId)].clear();
  }
}

// Where a sale item's old amount is written: its bundle's reward
// rectangle moved by the bundle's "reward_%d_offset_old_y".
TRect<int> OldAmountRect(const Bank::State& s, int buttonId) {
  // The keys count from 1, so button 0 reads "reward_1_offset_old_y". The rectangle already holds
  // the moves made by LoadBankSales and the constructor, so the old amount follows the new one.
  const TRect<int>& r = s.rewardRects[buttonId];
  return TRect<int>(r.x, r.y + Setting(s, StrFormat("reward_%d_offset_old_y", buttonId + 1)), r.width, r.height);
}

}  // namespace

// Looks for a key of the index's own before the shared one: for "popular_x" and 2 it takes
// "popular_x2" if the layout has it, else "popular_x".
int BankSettingAt(const std::map<std::string, int>& layout, const std::string& key, int index) {
  const std::string own = key + std::to_string(index);
  return layout.count(own) ? StageArt::Setting(layout, own) : StageArt::Setting(layout, key);
}

// Reads the flags and files, drops the offers that do not hold, then writes the rest into the
// bundles. The reward rectangles must be set beforehand, since a sale moves them at the end, and a
// second call would move them again.
void LoadBankSales(Bank::State& s) {
  GamePlay::PlayerProfile* profile = Profile();
  profile->CheckActionFileExists();
  s.bankSale = profile->GetActionActive("bank");
  s.powerSale = profile->GetActionActive("bank_pu");
  PushAction(s, "bank_local_action", kLocalFile);
  PushAction(s, "bank_action", kGlobalFile);
  PushAction(s, "bank_action_pu", kPowerFile);

  // Drops the loaded store table before the sales are written in, so amounts and product ids from
  // an earlier sale do not carry over. The bundles are fetched only after this.
  DataManager::getInstance()->unloadStoreData();
  const long long now = economy::ServerSeconds();
  for (auto it = s.actions.begin(); it != s.actions.end();) {
    Bank::sAction& a = *it->second;
    const std::string& name = it->first;
    bool keep = a.data.isObject();
    if (keep) {
      a.type = Str(a.data, "type");
      a.time = EndTime(a.data);
      // The subtraction is done in signed 64 bits: an end of 100 at second 160 gives -60, where
      // unsigned arithmetic would wrap to a huge remaining time. A missing end time is 0 and so
      // counts as ended.
      if (static_cast<long long>(a.time) - now <= 0) {
        if (a.type == "sale" && name == "bank_action") {
          profile->SetActionFinishLevel(profile->GetCurrentMatch3Level());
          profile->SetActionActive(false, "bank");
          s.bankSale = false;
          keep = false;
        } else if (a.type == "sale" && name == "bank_local_action") {
          RemoveFile(AppDataPath(kLocalFile));
          profile->SetActionActive(false, "bank");
          s.bankSale = false;
          keep = false;
        } else if (a.type == "power") {
          Stocks::validateBankPUActiveStock();
          // A power offer past its end time is kept while this check still holds; its file and
          // flag go only when it fails.
          if (!Stocks::validateTimeStock("bank_pu")) {
            RemoveFile(AppDataPath(kPowerFile));
            profile->SetActionActive(false, "bank_pu");
            s.powerSale = false;
            keep = false;
          }
        } else {
          keep = false;  // an ended sale of no known kind shows nothing
        }
      }
    }
    // The file alone is not enough: an offer still within its time is dropped when the profile's
    // flag for it is off.
    if (keep && a.type == "sale" && !s.bankSale) keep = false;
    if (keep && a.type == "power" && !s.powerSale) keep = false;
    if (keep && a.type != "sale" && a.type != "power") keep = false;
    if (!keep) {
      // erase returns the next entry, so the iterator is moved on by hand only for entries that
      // stay.
      it = s.actions.erase(it);
      continue;
    }
    if (a.type == "sale") profile->SetActionEndTime(long(a.time), "bank");
    if (a.type == "power" && name == "bank_action_pu") profile->SetActionEndTime(long(a.time), "bank_pu");
    ++it;
  }

  bool sale = false, power = false;
  for (auto& [name, action] : s.actions) {
    if (action->type == "power") {
      ReadItems(s, *action, true);
      TakePriceIds(s, s.powerItems);
      // A power offer turns the percent tags off, even when a coin sale runs beside it.
      s.discountWanted = false;
      power = true;
    } else {
      ReadItems(s, *action, false);
      TakePriceIds(s, s.saleItems);
      sale = true;
    }
    if (name == "bank_action" || name == "bank_local_action")
      profile->SetActionType(action->type, "bank");
    AddAction(s, action->type);
  }
  // The window shows only the sales it has files for: a flag left on
  // without one is a plain bank whose prices still come.
  s.bankSale = sale;
  s.powerSale = power;
  if (s.bankSale)
    for (int n = 1; n <= kBankBundles; ++n) s.rewardRects[n - 1].y -= Setting(s, StrFormat("reward_%d_offset_y", n));
}

// Returns false when the window should close. Once less than a second remains, a running purchase
// or coin flight still holds it open, with the countdown left at its last text. Without a sale it
// returns true at once.
bool TickBankSale(Bank::State& s) {
  if (!s.bankSale) return true;
  const long long now = economy::ServerSeconds();
  for (auto& [name, action] : s.actions) {
    if (action->type != "sale" || action->time == 0) continue;
    const long long remaining = static_cast<long long>(action->time) - now;
    if (remaining < 1) return s.purchaseRunning || s.coinFlyRunning;
    s.countdown = BankCountdownText(long(remaining), s.dayText);
  }
  return true;
}

// Adds the extras of the pressed button to the store. Press calls it after adding the gold and
// before starting the purchase.
void AddSaleGoods(Bank::State& s, int id) {
  StoreKit* store = s.store;
  if (s.bankSale)
    for (const Bank::item& it : s.saleItems)
      if (it.buttonId == id && !it.itemId.empty() && it.itemCount > 0) store->AddPowerUp(it.itemId, it.itemCount);
  if (!s.powerSale) return;
  for (const Bank::item& it : s.powerItems) {
    if (it.buttonId != id) continue;
    // FlyCoins reads this after a successful purchase to let the button's badge rise.
    s.bonusButton = id;
    if (it.packCount > 0) {
      for (const auto& [name, count] : it.pack) store->AddPowerUp(name, it.packCount * count);
    } else if (it.itemType == "booster") {
      // The time comes from the booster table, so a booster the table does not know adds nothing.
      const std::map<std::string, Booster*> boosters = DataManager::getInstance()->getBoosters();
      auto b = boosters.find(it.itemId);
      if (b != boosters.end() && b->second) store->AddBooster(it.itemId, unsigned(b->second->time));
    } else if (it.itemType == "power_up") {
      store->AddPowerUp(it.itemId, it.itemCount);
    }
    break;  // the first bonus of the button
  }
}

SharedItemRef<KivoImage> DiscountBadge(const Bank::State& s, const KivoString& percent) {
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (!images || !s.discount || percent.empty()) return SharedItemRef<KivoImage>();
  const int w = W(s.discount), h = H(s.discount);
  auto* picture = new KivoImage;
  bool added = false;
  SharedItemRef<KivoImage> badge =
      images->AddSharedImage(WStringToString(percent) + "images/bank/discount", picture, &added);
  if (!added) return badge;  // an earlier bank made it
  // The percent on the badge, shrunk to its width.
  KivoFont* font = FONT_ZEZOZ_IVU_70;
  float scale = 1.0f;
  if (font) {
    font->SetScale(1.0f);
    const int width = font->StringWidth(percent), limit = Setting(s, "percent_rect_w");
    // Text 200 wide against a limit of 100 gets a scale of 0.5; narrower text keeps 1. The font
    // object is shared, so its scale is put back to 1 once the text picture is made.
    if (limit > 0 && width > limit) scale = float(limit) / float(width);
    font->SetScale(scale);
  }
  SharedItemRef<KivoImage> face =
      GetTextTexture3(percent, s.discount, KivoColor(237, 4, 141), font, scale, 0,
                      Setting(s, "discount_text_y"), Setting(s, "discount_text_x"), 0);
  if (font) font->SetScale(1.0f);
  // The target is twice the badge's size each way, which leaves room for the corners once the face
  // is turned.
  picture->Create(2 * w, 2 * h);
  MRender* target = picture->GetRavezImage();
  if (!face || !target || !target->makeRenderTarget(2 * w, 2 * h, true, true, false)) return badge;
  target->clearRenderTarget();
  {
    Graphics g(picture);
    const float factor = TInstances::GetTInst().GetFactorMap(true);
    g.DrawImageRotated(face.Get(), 0, int(20.0f / (factor > 0 ? factor : 1.0f)), -15.0f);
  }
  Graphics::Finalize();
  return badge;
}

void PaintBankSale(Bank::State& s, Graphics* g) {
  if (s.bankSale) {
    // Caption and countdown centred on the background.
    const int bgW = W(s.background) > 0 ? W(s.background) : Setting(s, "title_w");
    DrawCenteredLine(g, FONT_ZEZOZ_IVU_75, s.fontScale, KivoColor(162, 0, 72),
                     TRect<int>(s.originX, s.originY + Setting(s, "timer_y"), bgW, 40),
                     s.caption + L" " + s.countdown);
    // sale_x and sale_y name the picture's centre, so half of the scaled size is taken off: 200
    // wide at 0.85 is 170 and starts 85 to the left.
    if (s.megaSale) {
      const int w = int(W(s.megaSale) * s.saleScale), h = int(H(s.megaSale) * s.saleScale);
      g->DrawImage(s.megaSale.Get(), s.originX + Setting(s, "sale_x") - w / 2,
                   s.originY + Setting(s, "sale_y") - h / 2, w, h);
    }
    const float oldScale = (TInstances::GetTInst().mIsPhone || !TInstances::GetTInst().mIsRetina) ? 0.56f : 0.82f;
    for (const Bank::item& it : s.saleItems) {
      const TRect<int> old = OldAmountRect(s, it.buttonId);
      const KivoString amount = std::to_wstring(it.oldAmount);
      DrawCenteredLine(g, FONT_ZEZOZ_IVU_56, oldScale, KivoColor(0, 79, 135), old, amount);
      if (!s.erase) continue;
      // The strike follows its item's bundle wherever the grid puts it:
      // across the old amount's figures, a little wider than they are. The
      // figures stand on the baseline of the line centred in the rectangle,
      // about 0.78 of the ascent high.
      int textW = W(s.erase), middle = old.y + old.height / 2;
      if (KivoFont* font = FONT_ZEZOZ_IVU_56) {
        font->SetScale(oldScale);
        // The font is set on g before GetWordWrappedHeight measures with it below, at the scale
        // the amount was drawn with.
        g->SetFont(font);
        textW = font->StringWidth(amount);
        // A font that tells no ascent sets its figures on the line's middle.
        if (const int ascent = font->GetAscent(); ascent > 0) {
          const int top = old.y + old.height / 2 - g->GetWordWrappedHeight(amount, old, -1, 0) / 2;
          // 0.39 is half of the 0.78 above. An ascent of 40 puts the baseline at top + 40 and the
          // strike 16 above it, at top + 24.
          middle = top + ascent - int(0.39f * float(ascent) + 0.5f);
        }
        font->SetScale(1.0f);
      }
      // The strike's own height is added to its width: figures 80 wide and a strike 10 high give
      // 90, so 5 stick out on each side.
      const int w = textW + H(s.erase), h = H(s.erase);
      g->DrawImage(s.erase.Get(), old.x + old.width / 2 - w / 2, middle - h / 2, w, h);
    }
    for (const Bank::State::DiscountTag& tag : s.discountTags)
      if (tag.image) g->DrawImage(tag.image.Get(), tag.x, tag.y);
  }
  // Outside the sale's block, because power bonuses can run without a coin sale.
  for (const BonusBadge& b : s.badges) {
    if (b.image) g->DrawImage(b.image.Get(), b.x, b.y, b.width, b.height);
    if (s.plus) g->DrawImage(s.plus.Get(), b.x - Setting(s, "plus_x"), b.y + Setting(s, "plus_y"));
    if (!b.label.empty()) {
      const float at = TInstances::GetTInst().mIsPhone ? 0.45f : 0.55f;
      DrawCenteredLine(g, FONT_ZEZOZ_IVU_75, 0.8f, KivoColor::White,
                       TRect<int>(b.x + int(at * float(W(b.image))), b.y + Setting(s, "pu_txt_y"),
                                  b.width, b.height / 2),
                       StringToKivoString(b.label));
    }
  }
}

}  // namespace Kivo
