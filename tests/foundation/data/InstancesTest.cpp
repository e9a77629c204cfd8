/*
 * Checks how TInstances picks file names, map factors, analytics labels, window order and XML
 * results for different devices. SetUp writes the asset tree, then each test enters a child
 * process through onProfile, which fills the three device fields directly instead of asking an
 * activity or display. The singleton's state therefore starts fresh for each call, and most tests
 * compare it with a table of inputs and expected answers.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "host/FileUtils.h"
#include "tests/foundation/data/DataTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using datatest::onDevice;
using Kivo::TInstances;

// Which device the instance object believes it is on.
struct Profile {
  const char* label;
  bool phone, retina;
  const char* key;
};

// The order matters: DeviceAnswersOverTheDoubles pairs these rows with its own by index, and the
// other tests take row 0 as their retina phone.
const Profile kProfiles[] = {
    {"retina phone", true, true, "_88"},  {"retina phone _40", true, true, "_40"},
    {"phone", true, false, "_88"},        {"retina tablet", false, true, "_57"},
    {"tablet _57", false, false, "_57"},  {"tablet _171", false, false, "_171"},
    {"tablet other", false, false, "_9"},
};

class InstancesTest : public ::testing::Test {
 protected:
  // The files left out count too. There is no anim/hero.xml or anim/plain.xml, so rows expecting
  // those names show that a plain name comes back without such a file existing.
  void SetUp() override {
    datatest::writeTree(dir_.file("assets"), {{"properties.json", datatest::kPropertiesJson},
                                              {"anim/hero@2x.xml", "<a/>"},
                                              {"anim/hero-iPhone@2x.xml", "<a/>"},
                                              {"anim/hero-iPhone.xml", "<a/>"},
                                              {"anim/only@2x.xml", "<a/>"},
                                              {"properties/map_new.xml", mapWithChapters()}});
  }

  // Chapters 1-5 with 20 levels each, chapter 7 holding levels 101-140;
  // chapter 6 is missing from the map.
  static std::string mapWithChapters() {
    std::string xml = "<root><chapters>";
    // Runs on across chapters instead of restarting: chapter 2 begins at 21, chapter 5 ends at
    // 100, and chapter 7 follows at 101.
    int level = 1;
    for (int c : {1, 2, 3, 4, 5, 7}) {
      xml += "<chapter name=\"" + std::to_string(c) + "\"><levels><stage name=\"" +
             std::to_string(c) + "\">";
      for (int i = 0; i < (c == 7 ? 40 : 20); ++i)
        xml += "<level name=\"" + std::to_string(level++) + "\"/>";
      xml += "</stage></levels></chapter>";
    }
    return xml + "</chapters></root>";
  }

  void onProfile(const Profile& p, const std::function<void(TInstances&)>& body) {
    SCOPED_TRACE(p.label);
    testsupport::inChild([&] {
      host::FileUtils::getInstance()->setAssetRoot(dir_.file("assets/"));
      host::FileUtils::getInstance()->setWritablePath(dir_.file("data/"));
      TInstances& t = TInstances::GetTInst();
      t.mIsPhone = p.phone;
      t.mIsRetina = p.retina;
      t.mFieldSize = p.key;
      body(t);
    });
  }

  testsupport::TempDir dir_;
};

TEST_F(InstancesTest, DeviceAnswersOverTheDoubles) {
  struct Expected {
    const char* hero;  // ConvertXmlFileName("anim/hero")
    const char* hd;    // ConvertXmlFileName("anim/only@2x")
    const char* none;  // ConvertXmlFileName("anim/plain")
    float factor;      // GetFactorMap(false)
    const char* code;
  } expected[] = {
      {"anim/hero-iPhone@2x.xml", "anim/only@2x.xml", "anim/plain.xml", 2.0f, "960"},
      {"anim/hero-iPhone@2x.xml", "anim/only@2x.xml", "anim/plain.xml", 2.0f, "960x720"},
      {"anim/hero-iPhone.xml", "anim/only@2x.xml", "anim/plain.xml", 2.0f, "480"},
      {"anim/hero@2x.xml", "anim/only@2x.xml", "anim/plain.xml", 1.0f, "2048"},
      {"anim/hero.xml", "anim/only@2x.xml", "anim/plain.xml", 2.0f, "1138x768"},
      {"anim/hero.xml", "anim/only@2x.xml", "anim/plain.xml", 2.0f, "1366"},
      {"anim/hero.xml", "anim/only@2x.xml", "anim/plain.xml", 2.0f, "1024"},
  };
  // Catches a missing or extra row at compile time, but not rows in a different order from
  // kProfiles.
  static_assert(sizeof(expected) / sizeof(expected[0]) == sizeof(kProfiles) / sizeof(kProfiles[0]),
                "one row per profile");
  for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i) {
    const Expected& e = expected[i];
    onProfile(kProfiles[i], [&](TInstances& t) {
      EXPECT_EQ(t.ConvertXmlFileName("anim/hero"), e.hero);
      // A name that already holds the variant only gains ".xml".
      EXPECT_EQ(t.ConvertXmlFileName("anim/only@2x"), e.hd);
      EXPECT_EQ(t.ConvertXmlFileName("anim/plain"), e.none);
      EXPECT_FLOAT_EQ(t.GetFactorMap(false), e.factor);
      EXPECT_EQ(t.GetDeviceResolutionCode(), e.code);
    });
  }
}

TEST_F(InstancesTest, MapFactorOfA750WideWindow) {
  onProfile(kProfiles[0], [&](TInstances& t) {
    // onProfile creates no application object, so the body makes its own to carry the window size.
    datatest::TestApp app;
    app.SetDimensions(750, 1334);
    // 2.7306666 equals 2048 / 750. The tolerance leaves room for float rounding, as neighbouring
    // floats here lie about 2.4e-7 apart.
    EXPECT_NEAR(t.GetFactorMap(true), 2.7306666, 1e-6);
    EXPECT_FLOAT_EQ(t.GetFactorMap(false), 2.0f);
    app.SetDimensions(1136, 640);
    // 2048 / 1136 would be only about 1.80, yet 2 is expected, the same as the factor without the
    // window.
    EXPECT_FLOAT_EQ(t.GetFactorMap(true), 2.0f);
  });
}

TEST_F(InstancesTest, AnalyticsLabels) {
  onProfile(kProfiles[0], [&](TInstances& t) {
    datatest::TestApp app;
    // Short numbers are zero-filled to four digits and 1234 stays as it is. A fifth digit is not
    // cut off: 12345 gains one leading zero.
    struct {
      int level;
      const char* value;
    } values[] = {{7, "#0007"}, {123, "#0123"}, {1234, "#1234"}, {12345, "#012345"}, {0, "#0000"}};
    for (const auto& v : values) EXPECT_EQ(t.GenerateSWRVELevelValue(v.level), v.value);

    // Numbering restarts per block of five chapters, not per chapter. Level 90 lies in chapter 5
    // and stays 90, while level 130 lies in chapter 7 and loses the 100 levels of chapters 1-5,
    // giving 30.
    struct {
      int level;
      const char* chapter;
      const char* upsight;
    } levels[] = {
        {5, "Chapters 1-5", "5"},
        {90, "Chapters 1-5", "90"},
        // Chapter 7: the five chapters before its block count, the missing
        // chapter 6 counts nothing (and never stops the lookup).
        {130, "Chapters 6-10", "30"},
        {101, "Chapters 6-10", "1"},
        // Not on the map: chapter 1.
        {999, "Chapters 1-5", "999"},
    };
    for (const auto& l : levels) {
      EXPECT_EQ(t.GenerateSWRVEChapter(l.level), l.chapter) << l.level;
      EXPECT_EQ(t.GenerateUpsightLevelValue(l.level), l.upsight) << l.level;
    }
    // Confirms the gap that the rows for levels 130 and 101 have to step over.
    EXPECT_EQ(Kivo::DataManager::getInstance()->getChapterById(6), nullptr);

    // Upper bounds are inclusive, so 5 still gives "3-5" and "5-10" really starts at 6. A negative
    // count shares the label of everything above 500.
    struct {
      int days;
      const char* label;
    } days[] = {{0, "0"},         {2, "2"},      {3, "3-5"},    {5, "3-5"},    {6, "5-10"},
                {10, "5-10"},     {11, "11-20"}, {60, "41-60"}, {61, "61-80"}, {150, "101-150"},
                {500, "401-500"}, {501, "501<"}, {-1, "501<"}};
    for (const auto& d : days) EXPECT_EQ(t.GenerateSWRVEday(d.days), d.label) << d.days;
  });
}

TEST_F(InstancesTest, WindowPriorityList) {
  onProfile(kProfiles[0], [&](TInstances& t) {
    // Created before the first push, so the lines logged while pushing are captured.
    testsupport::LogCapture log;
    t.pushWindowList(L"castle", 5);
    t.pushWindowList(L"daily", 2);
    t.pushWindowList(L"friends", 2);
    t.pushWindowList(L"offer", 9);
    auto names = [&t] {
      std::wstring all;
      for (const auto& w : t.mWindowPriority) all += w.first + L" ";
      return all;
    };
    // Lower numbers come first, and equal priorities keep their push order: daily and friends both
    // have 2, and daily was pushed earlier.
    EXPECT_EQ(names(), L"daily friends castle offer ");
    EXPECT_TRUE(log.contains("priorityListWindows name = friends, priority = 2"));
    t.eraseWindowList(L"castle");
    // An unknown or empty name must leave the list unchanged.
    t.eraseWindowList(L"missing");
    t.eraseWindowList(L"");
    EXPECT_EQ(names(), L"daily friends offer ");
    EXPECT_TRUE(log.contains("priorityListWindows name = castle, priority = 5"));
  });
}

TEST_F(InstancesTest, TinyXmlBranchReportsTheParse) {
  // Adds to the folder SetUp already filled. In broken.xml the bot element is never closed, so the
  // closing bots tag does not match.
  datatest::writeTree(dir_.file("assets"), {{"good.xml", "<bots><bot name=\"a\"/></bots>"},
                                            {"broken.xml", "<bots><bot name=\"a\"></bots>"}});
  onProfile(kProfiles[0], [&](TInstances& t) {
    struct {
      const char* path;
      bool ok;
    } cases[] = {{"good.xml", true}, {"broken.xml", false}, {"missing.xml", false}};
    for (const auto& c : cases) {
      // A new document for each case keeps the error state of one parse out of the next.
      TiXmlDocument doc;
      EXPECT_EQ(t.LoadFile(c.path, &doc), c.ok) << c.path;
    }
    // The cast gives the null a document type, so this is the same TinyXML call as above; even a
    // well-formed file must then report failure.
    EXPECT_FALSE(t.LoadFile("good.xml", static_cast<TiXmlDocument*>(nullptr)));
  });
}

}  // namespace
