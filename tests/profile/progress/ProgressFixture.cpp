/*
 * Lets the progress code run on a document in memory, with saves and loads replaced by counters
 * and a list that tests can inspect. A load notes the document it was given and then applies it,
 * so a save followed by a reload can be followed step by step. The game data is XML text that
 * WithTables places in files for the real readers.
 */
#include "tests/profile/progress/ProgressFixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/TestSupport.h"

namespace progresstest {

DocProfile::DocProfile() {
  doc = Parse(R"({"Device": ["", {}], "Progress": ["", {}]})");
}

// The copy comes first because P() and D() refer into doc, and the progress steps may rewrite it;
// the caller's document stays as it was.
bool DocProfile::Apply(const Json::Value& d) {
  doc = d;
  return ApplyProgress(doc);
}

int DocProfile::GetIntegerValue(const std::string& key, int fallback) {
  auto found = ints.find(key);
  return found == ints.end() ? fallback : found->second;
}

bool DocProfile::SaveProfile() {
  ++saves;
  return true;
}

// A null document is noted in loads but not applied, and the call still succeeds.
bool DocProfile::LoadProfile(const Json::Value& d) {
  loads.push_back(d);
  if (!d.isNull()) Apply(d);
  return true;
}

// Bad JSON fails the test with the parser's errors and the text, but the test goes on with
// whatever was parsed.
Json::Value Parse(const std::string& text) {
  Json::Value v;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(text);
  EXPECT_TRUE(Json::parseFromStream(builder, in, &v, &errors)) << errors << "\n" << text;
  return v;
}

namespace {

std::string PuzzleTable() {
  std::string levels;
  for (int l = 1; l <= 12; ++l)
    levels += "<level name='" + std::to_string(l) + "' type='moves' moves='20' " +
              (l == 9 ? "star1='500' star2='500' star3='900'/>"
                      : "star1='1000' star2='3000' star3='6000'/>");
  return "<root><levels>" + levels + "</levels></root>";
}

}  // namespace

const std::map<std::string, std::string> kTables = {
    {"properties/match3_puzzle.xml", PuzzleTable()},
    {"properties/map_new.xml",
     "<root><chapters>"
     "<c name='1'><levels><s name='1'><l name='1'/><l name='2'/><l name='3'/></s>"
     "<s name='2'><l name='4'/><l name='5'/><l name='6'/><l name='7'/></s></levels></c>"
     "<c name='2'><levels><s name='3'><l name='8'/><l name='9'/><l name='10'/><l name='11'/>"
     "<l name='12'/></s></levels></c>"
     "</chapters></root>"},
    {"properties/castles.xml",
     "<castles><group name='1'>"
     "<castle id='1' stage='2'><bad_bots><bot type='b'/><bot type='b'/></bad_bots>"
     "<good_bots><bot type='g'/><bot type='g'/></good_bots></castle>"
     "<castle id='2' stage='3'><bad_bots><bot type='b'/></bad_bots>"
     "<good_bots><bot type='g'/><bot type='g'/><bot type='g'/></good_bots></castle>"
     "</group></castles>"},
    {"properties/buildings.xml",
     "<buildings>"
     "<b name='well' stars='3' chapter='1' stage='1' carriage_level='2'/>"
     "<b name='mill' stars='6' chapter='1' stage='1' carriage_level='3'/>"
     "<b name='tower' stars='4' chapter='1' stage='2' carriage_level='4'/>"
     "<b name='gate' stars='2' chapter='2' stage='3' carriage_level='5'/>"
     "</buildings>"},
};

// The body has its own process, so what it writes to captured variables does not come back; check
// results inside it.
void WithTables(const std::map<std::string, std::string>& files, const std::function<void()>& body) {
  testsupport::inChildInFolder(files, body);
}

}  // namespace progresstest
