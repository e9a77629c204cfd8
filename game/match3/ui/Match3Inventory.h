// The level's power-up bar as the board's intake fills it: the items the
// level offers, each with its price and buy count, in the order added. The
// bar's drawing and touch handling build on this.
#pragma once

#include <string>
#include <vector>

class TMatch3Inventory {
 public:
  struct Item {
    std::string name;
    int price = 0;
    int buyCount = 0;
  };
  void AddItem(const std::string& name, int price, int buyCount);
  std::vector<std::string> GetItemNames() const;
  const std::vector<Item>& GetItems() const { return mItems; }

 private:
  std::vector<Item> mItems;
};
