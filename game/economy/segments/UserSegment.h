// The audience of an offer or a sale: optional conditions on the player's
// next level, spending, recent wins and country. An empty segment admits
// everybody. Frame thread only.
#pragma once

#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
}
namespace Json {
class Value;
}

enum EPayerType { PAYER_ANY = 0, PAYER_NON_PAYER = 1, PAYER_PAYER = 2 };
enum EShopperType { SHOPPER_ANY = 0, SHOPPER_NON_SHOPPER = 1, SHOPPER_SHOPPER = 2 };

class UserSegment {
 public:
  // A player without a win for this long is stuck.
  static constexpr uint32_t kStuckSeconds = 172800;
  static constexpr uint32_t kDaySeconds = 86400;

  UserSegment() = default;

  void SetLevels(unsigned min, unsigned max);
  void SetLimitPayday(unsigned days);
  void SetPayer(EPayerType payer) { mPayer = payer; }
  void SetShopper(EShopperType shopper) { mShopper = shopper; }
  void SetLevelStuck(bool stuck) { mLevelStuck = stuck; }
  void SetCountry(std::string country) { mCountry = std::move(country); }

  // The attributes of an offer's segment element.
  void InitFromXML(pugi::xml_node* node);
  // The member "segment" of a sale description; none leaves the segment as
  // it is.
  void InitFromJson(Json::Value* sale);

  bool IsUserInSegment();

  uint32_t MinLevel() const { return mMinLevel; }
  uint32_t MaxLevel() const { return mMaxLevel; }
  bool LevelStuck() const { return mLevelStuck; }
  uint32_t PaydayLimit() const { return mPaydayLimit; }
  EPayerType Payer() const { return mPayer; }
  EShopperType Shopper() const { return mShopper; }
  const std::string& Country() const { return mCountry; }

 private:
  uint32_t mMinLevel = 0;
  uint32_t mMaxLevel = 0;
  bool mLevelStuck = false;
  uint32_t mPaydayLimit = 0;
  EPayerType mPayer = PAYER_ANY;
  EShopperType mShopper = SHOPPER_ANY;
  std::string mCountry;
};
