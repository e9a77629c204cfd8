// One special offer as the offers file describes it, the events that raise
// offers, and the tests of an offer's time window. Offer records are shared:
// the list, the loader, the chosen offers and the last shown one hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/util/KivoString.h"
#include "game/economy/segments/UserSegment.h"

namespace pugi {
class xml_node;
}

enum EOfferSystemEvent {
  OSE_GOT_FOCUS = 0,
  OSE_DATA_RECEIVED = 1,
  OSE_CHECK_OFFER = 2,
  OSE_EXIT_TO_MAP = 3,
  OSE_EXIT_TO_MAP_AFTER_3_LOSS = 4,
  OSE_EXIT_TO_MAP_AFTER_3_WINS = 5,
  OSE_NOT_ENOUGH_MONEY_SHOP = 6,
  OSE_NOT_ENOUGH_MONEY_MOVES = 7,
  OSE_NOT_ENOUGH_MONEY_LIVES = 8,
  OSE_NOT_ENOUGH_MONEY_POWERUP = 9,
};

struct Offer {
  enum { kOneTime = 0, kTimed = 1 };
  enum { kGold = 0, kReal = 1 };

  struct Item {
    std::string type;
    int quantity = 0;
  };

  int type = kOneTime;
  UserSegment segment;
  uint32_t start = 0;
  uint32_t duration = 0;
  // One-time offers: seconds after a showing before it may come again; 0
  // shows it once ever.
  uint32_t delay = 0;
  int benefit = 0;
  std::vector<Item> items;
  std::string iapId;
  std::string trigger;
  int currency = kGold;
  int price = 0;
  Kivo::KivoString localPrice;
  std::string usdPrice;
  std::string id;
  std::string window = "standard";

  bool IsTimed() const { return type == kTimed; }
  bool IsReal() const { return currency == kReal; }
  bool IsStandard() const { return window == "standard"; }
  // 64 bits, so start + duration never wraps.
  int64_t End() const { return int64_t(start) + int64_t(duration); }

  // Reads one offer element; false for one that is not exactly "active"
  // "true".
  static bool Read(const pugi::xml_node& element, Offer* out);

  // The four tests of the time window, each as its caller needs it:
  // an event may choose the offer in [start, end); a restart restores the
  // running one in (start, end); the map keeps it in [start, end]; its
  // window counts down while now < end.
  bool ChoosableAt(int64_t now) const { return now >= int64_t(start) && now < End(); }
  bool RestorableAt(int64_t now) const { return now > int64_t(start) && now < End(); }
  bool KeptAt(int64_t now) const { return now >= int64_t(start) && now <= End(); }
  bool CountsDownAt(int64_t now) const { return now < End(); }
  // Seconds left, 0 once the end has passed.
  uint32_t SecondsLeft(int64_t now) const {
    const int64_t left = End() - now;
    return left > 0 ? uint32_t(left) : 0u;
  }
};

using OfferPtr = std::shared_ptr<Offer>;
