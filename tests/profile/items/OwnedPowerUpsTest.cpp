// Power-ups: counts by kind and name without clamping, the first-use flags,
// the reports of a change, and stored objects of every member length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/profile/items/ItemsProfile.h"

namespace {

using itemstest::ItemsProfile;
using itemstest::Parse;
using itemstest::Reports;

// A gift sends the currency line first and the Powerup line second, while a spend sends just the
// Powerup line. Suppression stops the Powerup line alone, unlike the coins, where it stops both.
// Spending one from none leaves -1.
TEST(OwnedPowerUpsTest, AddingCountsWithoutClampingAndReportsInOrder) {
  struct Case {
    const char* name;
    int kind;
    int amount;
    bool suppressed;
    int count;
    // The Powerup text is indented JSON and is matched exactly, including its line breaks and the
    // one at the end.
    std::vector<std::string> reports;
  } cases[] = {
      {"one hammer spent from none", 1, -1, false, -1, {"Powerup {\n   \"hammer\" : -1\n}\n"}},
      {"two shuffles given", 2, 2, false, 2,
       {"SwrveCurrencyGiven Used 2", "Powerup {\n   \"shuffle\" : 2\n}\n"}},
      {"given while suppressed", 4, 1, true, 1, {"SwrveCurrencyGiven Used 1"}},
      {"a kind without a name", 9, 5, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    p.suppressed = c.suppressed;
    Reports().clear();
    p.AddPowerup(c.kind, c.amount);
    EXPECT_EQ(p.GetPowerup(c.kind), c.count);
    EXPECT_EQ(Reports(), c.reports);
    // A kind without a name has no key to be stored under, so nothing may be written. isMember is
    // used below because it doesn't create the member it asks about.
    if (const char* name = ItemsProfile::PowerupName(c.kind)) {
      EXPECT_EQ(p.Device()["Powerups"][name][0], c.count);
      EXPECT_EQ(p.Device()["Powerups"][name][1], true) << "a new entry is not used yet";
    } else {
      EXPECT_FALSE(p.Device().isMember("Powerups"));
    }
  }
}

TEST(OwnedPowerUpsTest, KindsAndNamesMeetAndSetAddsToTheCount) {
  ItemsProfile p;
  EXPECT_STREQ(ItemsProfile::PowerupName(3), "vert_line");
  EXPECT_EQ(ItemsProfile::PowerupName(0), nullptr);
  EXPECT_EQ(ItemsProfile::PowerupName(5), nullptr);
  p.AddPowerup("vert_line", 3);
  // Despite its name the call adds: 3 held plus 2 gives 5. Kind 7 has no name, so the next call is
  // ignored.
  p.SetPowerup(3, 2);
  p.SetPowerup(7, 2);
  EXPECT_EQ(p.GetPowerup(3), 5);
  EXPECT_EQ(p.GetPowerup(7), 0);
  EXPECT_EQ(p.Device()["Powerups"], Parse(R"({"vert_line": [5, true]})"));
}

TEST(OwnedPowerUpsTest, FirstUseReadsTrueUntilCleared) {
  ItemsProfile p;
  EXPECT_TRUE(p.GetFirstPowerup(1));
  EXPECT_TRUE(p.GetFirstPowerup(8));
  // Clearing the flag of a power-up not yet held creates its entry with count 0. Kind 8 has no
  // name, so its flag keeps reading true.
  p.SetFirstPowerup(false, 1);
  p.SetFirstPowerup(false, 8);
  EXPECT_FALSE(p.GetFirstPowerup(1));
  EXPECT_TRUE(p.GetFirstPowerup(8));
  EXPECT_EQ(p.Device()["Powerups"], Parse(R"({"hammer": [0, false]})"));
  // Adding changes the count alone; a cleared first-use flag stays cleared.
  p.AddPowerup(1, 4);
  EXPECT_EQ(p.Device()["Powerups"]["hammer"], Parse("[4, false]"));
}

// A one-element array sets just the count. An entry already known keeps its flag, while a new one
// gets false, so hammer [3] reads as used and shuffle [3] stays unused. Loading from the server
// sets the flag to true whatever was stored.
TEST(OwnedPowerUpsTest, StoredObjectsSetCountsAndFlagsByTheirLength) {
  struct Case {
    const char* name;
    const char* stored;
    bool fromServer;
    int kind;
    int count;
    bool first;
  } cases[] = {
      {"count and flag", R"({"hammer": [3, false]})", false, 1, 3, false},
      {"count only, new entry", R"({"hammer": [3]})", false, 1, 3, false},
      {"count only, known entry keeps its flag", R"({"shuffle": [3]})", false, 2, 3, true},
      {"from the server every flag is set", R"({"hammer": [3, false]})", true, 1, 3, true},
      {"a foreign member is passed over", R"({"hammer": 3, "shuffle": [1, true]})", false, 1, 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemsProfile p;
    p.AddPowerup("shuffle", 1);
    p.AddPowerup("exchange", 6);
    // The count of 9 in the progress record would show up if this older place were still read.
    p.Progress()["Powerups"] = Parse(R"({"hammer": [9, true]})");
    p.SetPowerups(Parse(c.stored), c.fromServer);
    EXPECT_EQ(p.GetPowerup(c.kind), c.count);
    EXPECT_EQ(p.GetFirstPowerup(c.kind), c.first);
    // The device record becomes exactly the object given, so exchange, which it leaves out, keeps
    // its 6 in memory alone.
    EXPECT_EQ(p.Device()["Powerups"], Parse(c.stored));
    EXPECT_FALSE(p.Progress().isMember("Powerups")) << "the older place goes";
    EXPECT_EQ(p.GetPowerup(4), 6) << "names the object leaves out stay";
  }
  ItemsProfile p;
  p.AddPowerup("hammer", 2);
  // An empty object changes nothing: the hammer entry stays in the record.
  p.SetPowerups(Json::Value(Json::objectValue), false);
  EXPECT_EQ(p.Device()["Powerups"], Parse(R"({"hammer": [2, true]})"));
}

TEST(OwnedPowerUpsTest, TheStatisticNamesEveryStoredCount) {
  ItemsProfile p;
  // Written straight into the document without SetPowerups, so the statistic must be built from
  // the stored record. A count of 0 is still listed, while odd is left out because it isn't an
  // array.
  p.Device()["Powerups"] = Parse(R"({"hammer": [2, true], "vert_line": [0, false], "odd": 1})");
  Reports().clear();
  p.SendPowerUpForVanteoStat();
  ASSERT_EQ(Reports().size(), 1u);
  // Parsing the text after the prefix makes the comparison independent of layout and member order.
  EXPECT_EQ(Parse(Reports()[0].substr(std::string("Powerup ").size())),
            Parse(R"({"hammer": 2, "vert_line": 0})"));
  Reports().clear();
  p.Device()["Powerups"] = Json::Value(Json::objectValue);
  p.SendPowerUpForVanteoStat();
  EXPECT_TRUE(Reports().empty()) << "nothing stored, nothing sent";
}

}  // namespace
