// The start-up JSON reader over text from files and from Java, deep nesting
// included.
#include <gtest/gtest.h>

#include <string>

#include "halvex/resource/MResource.h"
#include "halvex/util/MStartupJson.h"
#include "host/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// n arrays, one inside the other.
std::string nestedArrays(int n) { return std::string(n, '[') + std::string(n, ']'); }

// Values nested n deep: n - 1 objects, one inside the other, with a number
// innermost (the number is a level too).
std::string nestedValues(int n) {
  std::string text;
  for (int i = 1; i < n; ++i) text += "{\"a\":";
  return text + "1" + std::string(n - 1, '}');
}

bool parses(const std::string& text) {
  Json::Value root;
  return MStartupJson::parse(text.data(), text.size(), root);
}

TEST(StartupJson, ParseCases) {
  const int limit = MStartupJson::kMaxNesting;
  struct Case {
    const char* what;
    std::string text;
    bool ok;
  } cases[] = {
      {"object", R"({"config": {"company": "Acme"}})", true},
      {"comments", "// note\n{\"a\": /* one */ 1}", true},
      {"broken", "{ broken", false},
      {"empty", "", false},
      {"arrays at the limit", nestedArrays(limit), true},
      {"values at the limit", nestedValues(limit), true},
      {"arrays one past the limit", nestedArrays(limit + 1), false},
      {"values one past the limit", nestedValues(limit + 1), false},
      {"1001 arrays", nestedArrays(1001), false},
      {"1001 values", nestedValues(1001), false},
      {"far too deep", nestedArrays(200000), false},
      {"deep and unclosed", std::string(5000, '['), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parses(c.text), c.ok);
  }
  // A failed parse leaves no half-read value behind.
  Json::Value root = "before";
  const std::string deep = nestedValues(1001);
  EXPECT_FALSE(MStartupJson::parse(deep.data(), deep.size(), root));
  EXPECT_TRUE(root.isNull());
}

TEST(StartupJson, DeepFileFailsWithItsLogLine) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  host::FileUtils::getInstance()->setAssetRoot(dir.path() + "/");
  ASSERT_TRUE(testsupport::writeFile(dir.file("languages.json"), nestedArrays(1001)));
  Json::Value root;
  EXPECT_FALSE(MStartupJson::load("languages.json", root));
  EXPECT_TRUE(log.contains("languages.json parse failed"));
  ASSERT_TRUE(testsupport::writeFile(dir.file("languages.json"), nestedArrays(3)));
  EXPECT_TRUE(MStartupJson::load("languages.json", root));
  MResource::cleanup();
  host::FileUtils::getInstance()->setAssetRoot("./");
}

}  // namespace
