// Layout numbers of panels_settings.xml in both caches, and a reload.
#include "game/shell/contract/ShellServices.h"
#include "tests/shell/app/ClientHarness.h"

namespace shelltest {
namespace {

using Numbers = Kivo::Settings::Numbers;

// Gives each reading rule something to act on: a hex number, a text value, a repeated b, an
// element nested one level too deep and a second A panel.
const char kLayout[] = R"(<PanelSettings>
  <A>
    <b x="5" y="0x10" label="go" n="-3"/>
    <b x="9" z="1"/>
    <deep><c x="1"/></deep>
  </A>
  <B><q w="7"/></B>
  <A>
    <e x="2"/>
    <b x="11" w="4"/>
  </A>
</PanelSettings>
)";

class SettingsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    writeContent();
    // Written after the common content and before the start, because the start already reads this
    // file into the cache of all panels.
    write("properties/panels_settings.xml", kLayout);
    start();
  }
};

TEST_F(SettingsTest, BothCachesReadTheFileAsItSays) {
  // Here b_x is 5 from the first b, not 9 or 11, and 0x10 reads as 16. The label "go" is no number
  // and gives no key.
  Numbers& all = Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"A"));
  // first values win, also across the two A panels; deeper elements add nothing
  EXPECT_EQ(all, (Numbers{{"b_x", 5}, {"b_y", 16}, {"b_n", -3}, {"b_z", 1}, {"e_x", 2},
                          {"b_w", 4}}));
  EXPECT_TRUE(Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"Missing")).empty());

  Numbers copy{{"old", 1}};
  // The caller's map is replaced, not merged into: "old" is gone afterwards.
  EXPECT_TRUE(Kivo::Settings::ExtractInterfaceSettings(L"A", copy));
  // the second A replaces the first group
  EXPECT_EQ(copy, (Numbers{{"e_x", 2}, {"b_x", 11}, {"b_w", 4}}));
  Numbers b;
  EXPECT_TRUE(Kivo::Settings::ExtractInterfaceSettings(L"B", b));
  EXPECT_EQ(b, (Numbers{{"q_w", 7}}));
  Numbers untouched{{"keep", 3}};
  // True tells that the settings were available, not that the panel was found; an unknown name
  // leaves the caller's map alone.
  EXPECT_TRUE(Kivo::Settings::ExtractInterfaceSettings(L"Nowhere", untouched));
  EXPECT_EQ(untouched, (Numbers{{"keep", 3}}));
}

TEST_F(SettingsTest, AReferenceTakenBeforeAReloadReadsTheNewValue) {
  Numbers& held = Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"B"));
  Numbers copy;
  Kivo::Settings::ExtractInterfaceSettings(L"B", copy);  // loads the per-panel cache
  write("properties/panels_settings.xml", "<PanelSettings><B><q w=\"8\"/></B></PanelSettings>");
  Kivo::Settings::Reload();
  EXPECT_EQ(held, (Numbers{{"q_w", 8}}));
  // The same address proves that the reload refills the existing map, so references held by
  // callers stay valid.
  EXPECT_EQ(&held, &Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"B")));
  // a panel the new file lacks keeps its map, now empty
  EXPECT_TRUE(Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"A")).empty());
  Kivo::Settings::ExtractInterfaceSettings(L"B", copy);
  EXPECT_EQ(copy, (Numbers{{"q_w", 8}}));
}

TEST_F(SettingsTest, AReloadBeforeAnyPerPanelRequestDoesNothing) {
  write("properties/panels_settings.xml", "<PanelSettings><B><q w=\"8\"/></B></PanelSettings>");
  // The file now says 8, yet 7 is still read below: without an earlier per-panel request the
  // reload leaves the cache of all panels as it was.
  Kivo::Settings::Reload();
  EXPECT_EQ(Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"B")), (Numbers{{"q_w", 7}}));
}

TEST_F(SettingsTest, AFileThatCannotBeOpenedKeepsTheCacheAndIsNotRetried) {
  Kivo::Settings::ShutDown();
  testsupport::run("rm " + testsupport::shellQuote(dir_.file("assets/properties/panels_settings.xml")));
  Kivo::Settings::ExtractInterfaceSettings_all();
  EXPECT_EQ(Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"B")), (Numbers{{"q_w", 7}}));
  Numbers out{{"keep", 1}};
  EXPECT_FALSE(Kivo::Settings::ExtractInterfaceSettings(L"B", out));
  write("properties/panels_settings.xml", kLayout);
  // True although the file's numbers are not taken: the failed attempt above counts as the load,
  // so panel B is not found and out keeps its value.
  EXPECT_TRUE(Kivo::Settings::ExtractInterfaceSettings(L"B", out));
  EXPECT_EQ(out, (Numbers{{"keep", 1}}));
}

}  // namespace
}  // namespace shelltest
