// The parsed store sale: booster prices and labels for the booster shop.
#pragma once

#include <map>
#include <memory>
#include <string>

struct StoreItem {
  std::string boosterName;
  int price = 0;
  int old_price = 0;
  // "-25%" for a percent of 25.
  std::wstring percent;
  int time_booster = 0;
  // 1 popular, 2 best value, 0 neither.
  int label = 0;
};

struct StoreStock {
  std::string type;
  int time = 0;
  // Seconds after the sale's end before the next store sale is asked for.
  int timeout = 0;
  int level = 0;
  int purchase = 0;
  int last_purchase = 0;
  bool stuck_lvl = false;
  std::map<std::string, std::unique_ptr<StoreItem>> items;
};
