/*
 * Runs Lua snippets in a script engine, turns a global table into a tree of typed nodes, and
 * checks reading, cloning and writing that tree back as Lua source. The convert helper goes from
 * source to tree; the round-trip cases feed the written text to it again, so that text has to be a
 * whole assignment to the name being looked up. The last case checks the str class with no script
 * involved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KivoRavez/script/TLuaObjectWrapper.h"
#include "KivoRavez/script/TScript.h"
#include "game/foundation/script/TLuaTableWrapper.h"

namespace {

// The global table `name` of a script that ran `code`, as a value tree.
std::unique_ptr<TLuaTableWrapper> convert(const std::string& code, const char* name = "_params") {
  TScript script;
  script.DoLuaString(code.c_str());
  // Locals die in reverse order, so the table handle goes before the script it came from. The
  // returned tree outlives both and has to hold its own values.
  std::unique_ptr<TLuaTable> table(script.GetGlobalTable(name));
  std::unique_ptr<TLuaTableWrapper> tree(TLuaTableWrapper::ConvertLuaTable(table.get()));
  // The node name becomes the left side of the assignment in GetLuaCode; an unnamed node writes
  // only its braces.
  tree->SetNodeName(name);
  return tree;
}

TEST(ScriptValues, ATableConvertsAndWritesBackAsOneAssignment) {
  auto tree = convert(
      "_params = {3, 5, x = 'a', b = true, f = function() end, sub = {}, n = '12'}");
  std::string keys;
  for (const auto& [key, child] : tree->GetChildren()) keys += key + " ";
  EXPECT_EQ(keys, "1 2 n sub x ") << "booleans and functions are not carried over";
  EXPECT_FLOAT_EQ(tree->GetReal("1", 0), 3);
  EXPECT_EQ(tree->GetTable("n")->GetKind(), TLuaTableWrapper::KindNumber) << "a numeric string is a number";
  EXPECT_EQ(tree->GetString("x"), "a");
  EXPECT_EQ(tree->GetLuaCode(),
            "_params = {[1] = 3.000000,[2] = 5.000000,n = 12.000000,sub = {},x = \"a\"}");
  EXPECT_EQ(TLuaTableWrapper().GetLuaCode(), "{}");
  std::unique_ptr<TLuaTableWrapper> empty(TLuaTableWrapper::ConvertLuaTable(nullptr));
  EXPECT_TRUE(empty->GetChildren().empty());
}

TEST(ScriptValues, WrittenBackCodeReadsBackTheSameValues) {
  struct {
    const char* label;
    std::string code;
  } cases[] = {
      {"ten array entries keep their places", "_params = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}"},
      {"quotes, a newline and long brackets",
       "_params = {s = 'it\\'s \"q\"\\nline ]] end [[ \\\\ \\0 x\\r\\t', t = {u = ']]'}}"},
      {"keys that are no field names",
       "_params = {['a b'] = 1, ['end'] = 2, ['x\"] = 1 os.exit() --'] = 3, ['9z'] = 4}"},
      {"a value that tries to close the table",
       "_params = {v = '\"}; os.exit(1); _params = {'}"},
  };
  for (const auto& c : cases) {
    auto first = convert(c.code);
    const std::string written = first->GetLuaCode();
    // The first pass may change the form, as '12' becomes 12.000000, so the second text is
    // compared with the first written text and not with the case's source.
    auto second = convert(written);
    EXPECT_EQ(second->GetLuaCode(), written) << c.label << "\n" << written;
    EXPECT_EQ(second->GetChildren().size(), first->GetChildren().size()) << c.label;
  }
  auto tree = convert(cases[0].code);
  auto back = convert(tree->GetLuaCode());
  // In text order "10" comes before "2", so the written code needs explicit indices to keep 100
  // out of place 2.
  EXPECT_FLOAT_EQ(back->GetReal("10", 0), 100) << "entry 10 is not moved to index 2";
  EXPECT_FLOAT_EQ(back->GetReal("2", 0), 20);
  auto text = convert(convert(cases[1].code)->GetLuaCode());
  // The text holds a zero byte, so its length is the array size less the terminator; a string
  // built from the pointer alone would stop at that byte.
  const char kText[] = "it's \"q\"\nline ]] end [[ \\ \0 x\r\t";
  EXPECT_EQ(text->GetString("s"), std::string(kText, sizeof kText - 1));
}

TEST(ScriptValues, ReadersGiveDefaultsAndAddMissingKeys) {
  TLuaTableWrapper root;
  root.SetReal("speed", 2.9f);
  root.SetString("name", "hero");
  EXPECT_EQ(root.GetInt("speed", 7), 2) << "truncated";
  EXPECT_EQ(root.GetInt("name", 7), 7);
  EXPECT_EQ(root.GetString("speed"), "");
  EXPECT_FLOAT_EQ(root.GetReal("missing", 2), 2);
  // Checked before GetTable is called, because GetTable adds a missing key too and would hide
  // whether GetReal did.
  ASSERT_EQ(root.GetChildren().count("missing"), 1u);
  EXPECT_EQ(root.GetTable("missing")->GetKind(), TLuaTableWrapper::KindTable);
  EXPECT_EQ(root.GetTable("missing")->GetNodeName(), "missing");

  // A clone is deep: changing it leaves the original alone.
  root.GetTable("nested")->SetReal("n", 1);
  std::unique_ptr<TLuaTableWrapper> copy(root.Clone());
  copy->GetTable("nested")->SetReal("n", 5);
  copy->SetString("name", "other");
  EXPECT_FLOAT_EQ(root.GetTable("nested")->GetReal("n", 0), 1);
  EXPECT_EQ(root.GetString("name"), "hero");
  root.SetTable("nested", new TLuaTableWrapper(3.0f));  // the old child is freed
  EXPECT_FLOAT_EQ(root.GetReal("nested", 0), 3);
}

TEST(ScriptValues, Strings) {
  struct {
    const char* text;
    int value;
  } cases[] = {{"42", 42}, {"-5", -5}, {"0x1F", 31}, {"12a", 0}, {"", 0}, {"abc", 0}};
  // The whole text has to be a number: "12a" gives 0, not 12.
  for (const auto& c : cases) EXPECT_EQ(str(c.text).to_int(), c.value) << c.text;
  const char* none = nullptr;
  EXPECT_TRUE(str(none).empty());
  EXPECT_TRUE(str() == none);
  EXPECT_TRUE(str(L"wide") == "wide");
  str a("ab");
  const str b = (a += "cd");
  EXPECT_EQ(a, "abcd");
  EXPECT_EQ(b, "abcd");
  EXPECT_EQ(str::getFormatted("%d-%s", 7, "x"), "7-x");
}

}  // namespace
