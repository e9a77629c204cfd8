#include "game/match3/ui/Match3Inventory.h"

void TMatch3Inventory::AddItem(const std::string& name, int price, int buyCount) {
  mItems.push_back({name, price, buyCount});
}

std::vector<std::string> TMatch3Inventory::GetItemNames() const {
  std::vector<std::string> names;
  for (const Item& item : mItems) names.push_back(item.name);
  return names;
}
