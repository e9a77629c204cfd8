// Tools: device type, the language table, URLs and settings. The device
// type and the language are kept for the life of the process, so each case
// runs in a child process of its own (a JVM, when one is needed, starts in
// the child).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "halvex/android/Tools.h"
#include "host/FileUtils.h"
#include "host/JniHelper.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::inChild;

// Fire TV takes precedence over phone, and tablet is what remains when neither flag is set.
TEST(ToolsDeviceType, WorkedOutOnceFromTheActivity) {
  struct Case {
    bool fireTV, phone;
    MDeviceType type;
  } cases[] = {
      {false, false, MDEVICE_TABLET},
      {false, true, MDEVICE_PHONE},
      {true, false, MDEVICE_FIRETV},
      {true, true, MDEVICE_FIRETV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fireTV) + "/" + std::to_string(c.phone));
    inChild([&] {
      TESTJVM_REQUIRE();
      ASSERT_TRUE(testactivity::install());
      testactivity::setStaticBool("fireTV", c.fireTV);
      testactivity::setStaticBool("phone", c.phone);
      EXPECT_EQ(Tools::getDeviceType(), c.type);
      // The questions behind the first answer are dropped here, so the empty log at the end proves
      // that the second answer came from the kept value.
      testactivity::takeLog();
      // Kept: the activity is not asked again, whatever it would say now.
      testactivity::setStaticBool("fireTV", !c.fireTV);
      // With both flags flipped, a fresh question would give another type in each of the four
      // cases. For example, tablet (false, false) would turn into Fire TV (true, true).
      testactivity::setStaticBool("phone", !c.phone);
      EXPECT_EQ(Tools::getDeviceType(), c.type);
      EXPECT_EQ(testactivity::takeLog(), "");
    });
  }
}

// No activity is installed in this child, so the calls have nobody to ask and return their
// fallbacks: tablet, no internet, magnitude zero.
TEST(ToolsDeviceType, TabletWithoutTheJavaMethods) {
  inChild([] {
    EXPECT_EQ(Tools::getDeviceType(), MDEVICE_TABLET);
    EXPECT_FALSE(Tools::isInternet());
    EXPECT_EQ(Tools::getScreenMagnitude(), 0.0f);
  });
}

// Unlike the device type, these answers are not kept: isInternet follows the switch from true to
// false, and IsInternet appears twice in the log.
TEST(ToolsForwarding, AsksTheActivityEveryTime) {
  inChild([] {
    TESTJVM_REQUIRE();
    ASSERT_TRUE(testactivity::install());
    EXPECT_TRUE(Tools::isInternet());
    testactivity::setStaticBool("internet", false);
    EXPECT_FALSE(Tools::isInternet());
    testactivity::setStaticBool("fireTV", true);
    EXPECT_TRUE(Tools::Is_FireTV());
    EXPECT_EQ(Tools::getScreenMagnitude(), 6.25f);
    EXPECT_EQ(Tools::getAndroidID(), "android-id-42");
    EXPECT_EQ(Tools::get_device_name(), "Test Device");
    // A failed JNI method lookup leaves a Java exception pending, and it has to be cleared before
    // the next call. The bundle string read right after this shows that later calls still work.
    EXPECT_EQ(Tools::get_app_version(), "");  // the activity's has another signature
    EXPECT_EQ(Tools::getBundleString("FacebookAppID"), "bundle:FacebookAppID");
    EXPECT_TRUE(Tools::isGoogleAccountLogged());
    Tools::LoginToGoogle();             // missing
    EXPECT_FALSE(Tools::getDevMode());  // missing
    // Methods the activity lacks leave no line, so get_app_version, LoginToGoogle and getDevMode
    // do not show up here.
    EXPECT_EQ(testactivity::takeLog(),
              "IsInternet\nIsInternet\nIsFireTV\nGetScreenMagnitude\nGetAndroidId\n"
              "GetDeviceName\nGetBundleString|FacebookAppID\nIsGoogleAccountLogged");
    // These five return empty strings without turning to the activity, as the empty log after them
    // confirms.
    EXPECT_EQ(Tools::idForDevice_vendor(), "");
    EXPECT_EQ(Tools::idForDevice_ad(), "");
    EXPECT_EQ(Tools::getBundleId(), "");
    EXPECT_EQ(Tools::getParam("mstat_ref"), "");
    EXPECT_EQ(Tools::get_last_lang("de"), "");
    EXPECT_EQ(testactivity::takeLog(), "");
  });
}

// The language table in the assets folder; LANG gives the device language
// (no JVM: the host falls back to it).
struct LangCase {
  const char* what;
  const char* lang;  // LANG
  const char* file;  // where the table is, "" for nowhere
  std::string table;
  std::string expected;  // get_lang
  // Null means the log is not checked, not that it has to be silent.
  const char* logLine;   // expected in the log, or null
};

class ToolsLanguage : public ::testing::Test {
 protected:
  void check(const LangCase& c) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    // LANG and the asset root change in the child only, and both are set before the first
    // get_lang, whose answer is kept. The next case therefore starts with no language chosen.
    inChild([&] {
      setenv("LANG", c.lang, 1);
      host::FileUtils::getInstance()->setAssetRoot(dir.path());
      if (*c.file) {
        std::filesystem::path p = std::filesystem::path(dir.path()) / c.file;
        // The fallback table lies two folders down, and writing it needs those folders to exist.
        std::filesystem::create_directories(p.parent_path());
        testsupport::writeFile(p.string(), c.table);
      }
      testsupport::LogCapture log;
      EXPECT_EQ(Tools::get_lang(), c.expected);
      if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
      }
      // The same answer for the rest of the process, even once the device
      // language would map to something else.
      setenv("LANG", "xx_XX.UTF-8", 1);
      // This table maps "xx" to "zz", an answer no case expects, so a second load and lookup would
      // be noticed.
      testsupport::writeFile(dir.file("languages.json"), R"([{"lang":"zz","types":["xx"]}])");
      EXPECT_EQ(Tools::get_lang(), c.expected);
    });
  }
};

// Only the part of LANG before the underscore is looked up: "at_AT.UTF-8" becomes "at", which the
// first row lists, giving "de". Without a match or a usable table the answer is "en". In the
// odd-members case the last row alone would give "de", but it does not make up for the malformed
// entries ahead of it.
TEST_F(ToolsLanguage, DeviceLanguageThroughTheTable) {
  const std::string table = R"([
    // comments are allowed
    {"lang": "de", "types": ["de", "at"]},
    {"lang": "fr", "types": ["fr", "be"]},
    {"lang": "fr2", "types": ["fr"]},
    {"lang": "up", "types": ["SV"]}
  ])";
  const LangCase cases[] = {
      {"exact match", "de_DE.UTF-8", "languages.json", table, "de", nullptr},
      {"second type of a row", "at_AT.UTF-8", "languages.json", table, "de", nullptr},
      {"first row wins", "fr_FR.UTF-8", "languages.json", table, "fr", nullptr},
      {"no match", "it_IT.UTF-8", "languages.json", table, "en", nullptr},
      {"case-sensitive", "sv_SE.UTF-8", "languages.json", table, "en", nullptr},
      {"fallback folder", "de_DE.UTF-8", "1024/properties/languages.json", table, "de", nullptr},
      {"no table", "de_DE.UTF-8", "", "", "en", "languages.json doesn't exist"},
      {"broken file", "de_DE.UTF-8", "languages.json", "[{\"lang\": \"de\",", "en",
       "languages.json parse failed"},
      {"empty file", "de_DE.UTF-8", "languages.json", "", "en", "languages.json parse failed"},
      {"not an array", "de_DE.UTF-8", "languages.json", R"({"lang":"de","types":["de"]})", "en",
       "error in json"},
      {"odd members", "de_DE.UTF-8", "languages.json",
       R"([1, {"lang": 5, "types": "de"}, {"types": [7, "de"]}, {"lang":"de","types":["de"]}])",
       "en", nullptr},
  };
  for (const LangCase& c : cases) check(c);
}

// A failed load is not remembered, so a repaired file is picked up by the next call; a successful
// load is final. translate_lang also differs from get_lang: it takes the code whole, so "de_AT"
// finds nothing, and it returns an empty string instead of "en".
TEST_F(ToolsLanguage, FailedLoadIsTriedAgain) {
  testsupport::TempDir dir;
  inChild([&] {
    host::FileUtils::getInstance()->setAssetRoot(dir.path());
    testsupport::LogCapture log;
    testsupport::writeFile(dir.file("languages.json"), "[{");
    EXPECT_EQ(Tools::translate_lang("de"), "");
    EXPECT_TRUE(log.contains("languages.json parse failed"));
    testsupport::writeFile(dir.file("languages.json"), R"([{"lang":"de","types":["de"]}])");
    EXPECT_EQ(Tools::translate_lang("de"), "de");
    EXPECT_EQ(Tools::translate_lang("de_AT"), "");
    // Once loaded, the table stays.
    testsupport::writeFile(dir.file("languages.json"), R"([{"lang":"x","types":["de"]}])");
    EXPECT_EQ(Tools::translate_lang("de"), "de");
  });
}

// The query starts with "?" or, if the base already has one, continues with "&"; no parameters
// leave the base untouched. In values, space, "&", "/" and "?" become lower-case hex escapes,
// while "=" and "," pass through. A character above 0xFF loses its high byte: U+0141 is cut to
// 0x41 and comes out as "A".
TEST(ToolsUrl, QueryAppendedWithEncodedValues) {
  using Params = std::vector<std::pair<std::wstring, std::wstring>>;
  struct Case {
    std::wstring base;
    // A vector of pairs keeps the parameters in the order given, which the expected URLs rely on.
    Params params;
    std::wstring url;
  } cases[] = {
      {L"/x", {{L"a", L"1 2"}, {L"b", L"&"}}, L"/x?a=1%202&b=%26"},
      {L"/x?y=1", {{L"a", L"1 2"}}, L"/x?y=1&a=1%202"},
      {L"/x", {}, L"/x"},
      {L"/x", {{L"n m", L"v"}}, L"/x?n m=v"},  // names go as they are
      {L"/x", {{L"p", L"path/to?"}, {L"q", L"a=b,c"}}, L"/x?p=path%2fto%3f&q=a=b,c"},
      // Values are cut to their low bytes.
      {L"/x", {{L"u", L"\u00fc\u0141"}}, L"/x?u=%fcA"},
      {L"http://h/p", {{L"e", L""}}, L"http://h/p?e="},
  };
  for (const Case& c : cases) EXPECT_EQ(Tools::generateURL(c.base, c.params), c.url);
}

TEST(ToolsSettings, SetParamIsKeptInTheHostSettings) {
  testsupport::TempDir dir;
  inChild([&] {
    // Set before the first use of the settings, so that UserDefault.xml is written to the
    // temporary folder.
    host::FileUtils::getInstance()->setWritablePath(dir.path());
    Tools::setParam("SUPPORT_ID", "dev_42");
    EXPECT_EQ(host::UserDefault::getInstance()->getStringForKey("SUPPORT_ID"), "dev_42");
    // Reading the file itself shows that the value is already on disk, without a separate flush in
    // this case.
    EXPECT_NE(testsupport::readFile(dir.file("UserDefault.xml")).find("dev_42"), std::string::npos);
  });
}

}  // namespace
