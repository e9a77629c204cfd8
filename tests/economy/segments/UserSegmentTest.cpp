// Who a segment admits, read from an offer's element and a sale's JSON, on
// the game's own profile under a hand-set server clock.
#include <json/json.h>

#include <functional>
#include <pugixml.hpp>

#include "game/economy/segments/UserSegment.h"
#include "tests/economy/support/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;

// Builds a segment from attribute or JSON text and compares its fields, or its verdict on the
// current player, with a table. fromXml() wraps the attributes in a segment element; fromJson()
// takes a whole sale, with the segment under its "segment" key. The verdict depends on the profile
// and the clock, so a test prepares the player first and asks IsUserInSegment() afterwards. The
// admission test sets the fixture up anew for each row, since its rows change that shared profile.
class UserSegmentTest : public EconomyTest {
 protected:
  // The segment of an offer element with these attributes.
  static UserSegment fromXml(const std::string& attributes) {
    // The document lives only as long as this helper, so the node is gone by the time callers
    // question the returned segment.
    pugi::xml_document doc;
    const std::string text = "<segment " + attributes + "/>";
    // EXPECT rather than ASSERT, here and in fromJson(): a fatal assertion returns without a
    // value, which a helper returning a segment cannot do.
    EXPECT_TRUE(doc.load_string(text.c_str()));
    pugi::xml_node node = doc.first_child();
    UserSegment s;
    s.InitFromXML(&node);
    return s;
  }
  static UserSegment fromJson(const std::string& text) {
    Json::Value sale;
    EXPECT_TRUE(Json::Reader().parse(text, sale)) << text;
    UserSegment s;
    s.InitFromJson(&sale);
    return s;
  }
};

TEST_F(UserSegmentTest, BothFormsReadTheSameNames) {
  struct Case {
    const char* label;
    std::string xml;
    std::string json;
    unsigned min, max, payday;
    bool stuck;
    EPayerType payer;
    EShopperType shopper;
    std::string country;
  };
  // Payday goes in as days and is expected in seconds: 7 becomes 604800. In the last row the
  // shopper word "shopper" sets no condition, and levelStuck 2 reads as false, unlike 1.
  const Case cases[] = {
      {"nothing given", "", "{}", 0, 0, 0, false, PAYER_ANY, SHOPPER_ANY, ""},
      {"all given", R"(payer="payer" shopper="nonpayer" min_level="5" max_level="40" payday="7" levelStuck="1" country="DE")",
       R"({"payer":"payer","shopper":"nonpayer","min_level":5,"max_level":40,"payday":7,"levelStuck":1,"country":"DE"})",
       5, 40, 7 * 86400, true, PAYER_PAYER, SHOPPER_NON_SHOPPER, "DE"},
      {"shopper is no shopper word", R"(payer="nonpayer" shopper="shopper" levelStuck="2")",
       R"({"payer":"nonpayer","shopper":"shopper","levelStuck":2})", 0, 0, 0, false,
       PAYER_NON_PAYER, SHOPPER_ANY, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const UserSegment& s :
         {fromXml(c.xml), fromJson(std::string(R"({"segment":)") + c.json + "}")}) {
      EXPECT_EQ(s.MinLevel(), c.min);
      EXPECT_EQ(s.MaxLevel(), c.max);
      EXPECT_EQ(s.PaydayLimit(), c.payday);
      EXPECT_EQ(s.LevelStuck(), c.stuck);
      EXPECT_EQ(s.Payer(), c.payer);
      EXPECT_EQ(s.Shopper(), c.shopper);
      EXPECT_EQ(s.Country(), c.country);
    }
  }
}

TEST_F(UserSegmentTest, ASaleWithoutASegmentAdmitsEverybody) {
  reachLevel(3);
  for (const char* text : {"{}", R"({"segment":null})", R"({"type":"sale","items":[]})"}) {
    SCOPED_TRACE(text);
    UserSegment s = fromJson(text);
    EXPECT_EQ(s.MinLevel(), 0u);
    EXPECT_TRUE(s.IsUserInSegment());
  }
  UserSegment none;
  // A null sale pointer is accepted too and leaves the segment without a condition.
  none.InitFromJson(nullptr);
  EXPECT_TRUE(none.IsUserInSegment());
}

TEST_F(UserSegmentTest, WhoIsAdmitted) {
  struct Case {
    const char* label;
    std::string attributes;
    // Prepares the player for a row; null leaves him as SetUp() made him. The fixture is passed in
    // because locatedIn() calls a member on it.
    std::function<void(EconomyTest*)> player;
    bool admitted;
  };
  // Captures are by value, since the returned function runs after the factory's parameter is gone.
  auto level = [](int next) { return [next](EconomyTest*) { reachLevel(next); }; };
  auto paying = [](bool on) { return [on](EconomyTest*) { profile()->SetPaying(on); }; };
  auto shopper = [](bool on) { return [on](EconomyTest*) { profile()->SetShopper(on); }; };
  auto paidAgo = [](long long seconds) {
    return [seconds](EconomyTest*) {
      profile()->SetStorePayday(static_cast<long>(kStart - seconds), false);
    };
  };
  auto wonAgo = [](long long seconds) {
    return [seconds](EconomyTest*) {
      // Despite its name the setter receives a time in seconds: 3600 means a last win at kStart -
      // 3600.
      profile()->SetLastWinYear(static_cast<unsigned long>(kStart - seconds));
    };
  };
  auto locatedIn = [](const char* country) {
    return [country](EconomyTest* t) { t->locate(country); };
  };
  // Level limits are inclusive: 30 passes min 30, 10 passes max 10, and max 0 sets no upper limit.
  // A payday of 7 admits again at 604800 seconds, not at 518400. Countries must match whole, so
  // DEU fails DE. In the 49711 row the product is 4295030400, which is 63104 above 2^32; a limit
  // wrapped to 63104 would admit a player who paid 86400 seconds ago.
  const Case cases[] = {
      {"no attributes", "", level(1), true},
      {"min 30, max 0, at 30", R"(min_level="30" max_level="0")", level(30), true},
      {"min 30, max 0, at 90", R"(min_level="30" max_level="0")", level(90), true},
      {"min 30, at 29", R"(min_level="30")", level(29), false},
      {"max 10, at 10", R"(max_level="10")", level(10), true},
      {"max 10, at 11", R"(max_level="10")", level(11), false},
      {"payer, paying", R"(payer="payer")", paying(true), true},
      {"payer, not paying", R"(payer="payer")", paying(false), false},
      {"nonpayer, paying", R"(payer="nonpayer")", paying(true), false},
      {"nonpayer shopper, shopper", R"(shopper="nonpayer")", shopper(true), false},
      {"payer shopper, shopper", R"(shopper="payer")", shopper(true), true},
      {"shopper word, no condition", R"(shopper="shopper")", shopper(false), true},
      {"payday 7, never paid", R"(payday="7")", nullptr, true},
      {"payday 7, paid 6 days ago", R"(payday="7")", paidAgo(6 * 86400), false},
      {"payday 7, paid exactly 7 days ago", R"(payday="7")", paidAgo(7 * 86400), true},
      // 49711 days do not fit in 32 bits of seconds; they must not wrap
      // round to less than a day.
      {"payday 49711, paid a day ago", R"(payday="49711")", paidAgo(86400), false},
      {"stuck, never won", R"(levelStuck="1")", nullptr, true},
      {"stuck, won an hour ago", R"(levelStuck="1")", wonAgo(3600), false},
      {"stuck, won 48 hours ago", R"(levelStuck="1")", wonAgo(172800), true},
      {"country before the answer", R"(country="DE")", nullptr, false},
      {"country, same", R"(country="DE")", locatedIn("DE"), true},
      {"country, another", R"(country="DE")", locatedIn("DEU"), false},
      {"no country, any answer", "", locatedIn("FR"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // GoogleTest has already run SetUp() before the body, so TearDown() comes first to keep the
    // calls paired; its own final TearDown() closes the last row.
    TearDown();
    SetUp();
    if (c.player) c.player(this);
    UserSegment s = fromXml(c.attributes);
    EXPECT_EQ(s.IsUserInSegment(), c.admitted);
  }
}

}  // namespace
