// A player's first Facebook login, the one that finds no record for the
// user: the coins it grants and the four analytics reports it sends, once,
// and none while analytics are off.
#include <string>
#include <vector>

#include "game/economy/contract/ProfileStats.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "tests/profile/login/LoginFixture.h"

namespace {

std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ",") + s;
  return "[" + out + "]";
}

}  // namespace

// The analytics services as the economy routes them, recorded in order.
namespace Economy {
void SwrveSendEventPayload(const std::string& name, const std::vector<std::string>& keys,
                           const std::vector<std::string>& values) {
  Reports().push_back("Swrve " + name + " " + Joined(keys) + " " + Joined(values));
}
void UpsightSendEventPayload(const std::string& name, const std::string& s1,
                             const std::string& s2, const std::string& s3,
                             const std::string& s4, const std::string& s5,
                             const std::vector<std::string>&, const std::vector<std::string>&) {
  Reports().push_back("Upsight " + name + "|" + s1 + "|" + s2 + "|" + s3 + "|" + s4 + "|" + s5);
}
}  // namespace Economy

namespace cloudtest {
namespace {

using Levels = std::vector<int>;

class FirstLoginTest : public CloudTest {
 protected:
  void TearDown() override {
    Kivo::TInstances::GetTInst().mCheatMode = false;
    CloudTest::TearDown();
  }
};

TEST_F(FirstLoginTest, GrantsItsCoinsAndReportsItOnce) {
  const int bonus = Kivo::DataManager::getInstance()->getFBLoginCost();
  ASSERT_GT(bonus, 0);
  auto guest = device("guest", "ad-g", "vendor-g");
  install(*guest);
  play(*guest, 1, 2);
  const int coins = guest->GetCoins();
  Reports().clear();
  login(*guest, "8008");
  EXPECT_EQ(guest->Relation(), 3);
  EXPECT_EQ(guest->Levels(), (Levels{1, 2}));
  EXPECT_EQ(guest->GetCoins(), coins + bonus);
  // Level 3 is next, in the first chapter group.
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Swrve Chapters 1-5.Bank.Get Free Coins [Get free coins] [login_fb]",
                           "Upsight login_fb|Chapters 1-5|Bank|Get_free_coins||",
                           "Swrve Chapters 1-5.Facebook.Facebook first login [Login level] [#0003]",
                           "Upsight login_fb|Chapters 1-5|Facebook_share|Facebook_first_login||3",
                       }));
  EXPECT_FALSE(guest->GetBoolValue("FirstLogin", false));
  // The same user again, here and on another device, finds the record:
  // no coins, no reports.
  Reports().clear();
  login(*guest, "8008");
  EXPECT_EQ(guest->Relation(), 2);
  EXPECT_EQ(guest->GetCoins(), coins + bonus);
  auto other = device("other", "ad-o", "vendor-o");
  install(*other);
  login(*other, "8008");
  EXPECT_EQ(other->Relation(), 3);
  EXPECT_EQ(other->Levels(), (Levels{1, 2}));
  EXPECT_EQ(Reports(), std::vector<std::string>{});
}

TEST_F(FirstLoginTest, WhileAnalyticsAreOffItGrantsTheCoinsAndReportsNothing) {
  const int bonus = Kivo::DataManager::getInstance()->getFBLoginCost();
  auto guest = device("quiet", "ad-q", "vendor-q");
  install(*guest);
  const int coins = guest->GetCoins();
  Kivo::TInstances::GetTInst().mCheatMode = true;
  Reports().clear();
  login(*guest, "9009");
  EXPECT_EQ(guest->GetCoins(), coins + bonus);
  EXPECT_EQ(Reports(), std::vector<std::string>{});
}

}  // namespace
}  // namespace cloudtest
