// The shop's way to the bank and back on a map scene with its HUD: the
// shop's -10 opens the bank for the remembered price, and the bank's close
// reopens the shop, which buys the remembered booster by itself only when
// the bank brought the coins (code 10).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/contract/EconomyWindows.h"
#include "tests/map/hud/HudTestSupport.h"

namespace {

class ShopBankTripTest : public maptest::HudTest {
 protected:
  template <class W>
  W* Newest(const char* name) const {
    const auto& queue = scene_->GetQueue();
    for (auto it = queue.rbegin(); it != queue.rend(); ++it)
      if (Kivo::KivoStringToString(it->name) == name) return dynamic_cast<W*>(it->widget);
    return nullptr;
  }
};

TEST_F(ShopBankTripTest, TheBanksCloseReopensTheShopWhichBuysOnlyAfterTheBanksPurchase) {
  struct Case {
    const char* what;
    int bankCode;
    int buyUid;
  } cases[] = {{"the bank brought the price", 10, 2}, {"the bank closed without a purchase", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, Kivo::KivoVector2(500, 1500));
    scene_->InitHud(true);
    ASSERT_NE(scene_->getUpperInterface(), nullptr);
    saved_.SetIntegerValue("TStoreBoosterCost", 25);
    saved_.SetIntegerValue("TStoreBoosterUID", 2);
    scene_->OnPop(L"tstore", -10);
    auto* bank = Newest<Kivo::Bank>("bankWindow");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->mCoinsNeeded, 25);
    EXPECT_EQ(Newest<Kivo::TStore>("tstore"), nullptr);
    scene_->OnPop(L"bankWindow", c.bankCode);
    auto* shop = Newest<Kivo::TStore>("tstore");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->mBuyUid, c.buyUid);
    EXPECT_FALSE(shop->mTutorial);
  }
}

}  // namespace
