// The economy's tables: store bundles, item prices in coins, purchase prices
// in US dollars, and the booster shop's entries.
#pragma once

#include <string>

struct Bundle {
  std::string bundleId = "com.halvex.game.iap.1";
  std::wstring cost = L"?";
  std::wstring usdCost = L"0.99";
  int amount = 35;
  double percent = 0;
  int type = 1;
  bool popular = false;
  bool best = false;
};

struct ItemsPrice {
  int price = 0;
  int buyCount = 1;
};

struct Booster {
  int uid = 0;
  int isItem = 0;  // 0 a "boost" element, 1 an "item" element
  std::string type;
  std::string imagePath;
  std::string nameStringId;
  std::string evName;
  std::string infoStringId;
  int time = 0;
  int price = 0;
};
