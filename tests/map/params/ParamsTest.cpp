// The parameter bag: kinds kept apart, replacement, defaults.
#include <gtest/gtest.h>

#include <string>

#include "game/map/contract/TParams.h"

namespace {

TEST(ParamsTest, EachKindAnswersFromItsOwnTable) {
  TParams bag;
  bag.AddParam("x", true);
  bag.AddParam("stars", 9);
  bag.AddParam("stars", 18);  // the second value replaces the first
  bag.AddParam("scale", 0.5f);
  bag.AddParam("name", std::string("chest1"));
  bag.AddParam("label", "text");  // a literal stays text
  bag.AddParam("pos", Kivo::KivoVector2(3, -4));

  struct Case {
    const char* name;
    bool b;
    int i;
    float f;
    std::string s;
    float vx;
  } cases[] = {
      // Only the bool table holds "x": every other kind gives its default.
      {"x", true, 7, 2.5f, "def", 1},
      {"stars", false, 18, 2.5f, "def", 1},
      {"scale", false, 7, 0.5f, "def", 1},
      {"name", false, 7, 2.5f, "chest1", 1},
      {"label", false, 7, 2.5f, "text", 1},
      {"pos", false, 7, 2.5f, "def", 3},
      {"absent", false, 7, 2.5f, "def", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bag.GetBool(c.name, false), c.b);
    EXPECT_EQ(bag.GetInt(c.name, 7), c.i);
    EXPECT_EQ(bag.GetFloat(c.name, 2.5f), c.f);
    EXPECT_EQ(bag.GetString(c.name, "def"), c.s);
    EXPECT_EQ(bag.GetVec(c.name, Kivo::KivoVector2(1, 1)).x, c.vx);
  }
  EXPECT_EQ(bag.GetVec("pos", Kivo::KivoVector2()).y, -4);

  // A default true is kept for an absent bool, and an empty bag gives every
  // default.
  TParams empty;
  EXPECT_TRUE(empty.GetBool("x", true));
  EXPECT_EQ(empty.GetInt("x", -1), -1);
  EXPECT_EQ(empty.GetString("x", ""), "");
}

}  // namespace
