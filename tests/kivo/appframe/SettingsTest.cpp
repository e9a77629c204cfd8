/*
 * Checks that settings and text tables travel correctly between files and a running application.
 * Init reads settings_reg.xml and End writes it, so a test writes its file before startApp and
 * reads the result after stopApp, except where a setter saves at once. Text tables are assets that
 * are read only when a load call asks for them.
 */
#include <gtest/gtest.h>

#include "KivoRavez/properties/KivoProperties.h"
#include "KivoRavez/properties/KivoPropertiesParser.h"
#include "KivoRavez/util/StringUtils.h"
#include "tests/kivo/appframe/AppFrameSupport.h"

namespace {

using appframe::AppFrameTest;

// Reads a file with a parser of its own, independent of the application's copy. A parse error is
// recorded with the parser's message, and the caller still gets whatever was read.
Kivo::KivoProperties parseBack(const std::string& path) {
  Kivo::KivoProperties p;
  Kivo::KivoPropertiesParser parser(&p);
  EXPECT_TRUE(parser.ParsePropertiesFile(Kivo::StringToWString(path), true))
      << Kivo::KivoStringToString(parser.GetErrorText());
  return p;
}

TEST_F(AppFrameTest, SettingsFileIsReadAtInitAndWrittenBackWholeAtEnd) {
  // Keys that the file does not give take their defaults: volumes 100 and not muted. In the broken
  // file "loud" is no integer, so reading stops there: the music volume of 30 is kept, the effects
  // volume stays 100 and the Muted key after it is never seen.
  struct Case {
    const char* what;
    const char* file;  // null: no file
    int music, sfx, maxMusic, maxSfx;
    bool muted;
  } cases[] = {
      {"fixture",
       "<Properties>\n"
       "<Integer id=\"MusicVolume\">40</Integer>\n<Integer id=\"SfxVolume\">70</Integer>\n"
       "<Integer id=\"MaxSfxVolume\">90</Integer>\n<Boolean id=\"Muted\">true</Boolean>\n"
       "<Boolean id=\"WaitForVSync\">false</Boolean>\n<String id=\"Lang\">fr</String>\n"
       "<Integer id=\"GameUpdateTimer\">12</Integer>\n</Properties>\n",
       40, 70, 100, 90, true},
      {"missing file", nullptr, 100, 100, 100, 100, false},
      {"broken file keeps the keys before the fault",
       "<Properties>\n<Integer id=\"MusicVolume\">30</Integer>\n"
       "<Integer id=\"SfxVolume\">loud</Integer>\n<Boolean id=\"Muted\">true</Boolean>\n",
       30, 100, 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous round wrote a settings file when it ended, and without this the missing-file
    // case would find it.
    testsupport::run("rm -rf " + testsupport::shellQuote(dir_.file("data")));
    if (c.file) writeSettings(c.file);
    startApp();
    EXPECT_EQ(app_->GetMusicVolume(), c.music);
    EXPECT_EQ(app_->GetSfxVolume(), c.sfx);
    EXPECT_EQ(app_->GetMaxMusicVolume(), c.maxMusic);
    EXPECT_EQ(app_->GetMaxSfxVolume(), c.maxSfx);
    EXPECT_EQ(app_->IsMuted(), c.muted);
    EXPECT_TRUE(app_->IsVSyncEnabled()) << "vertical sync is on whatever the file says";
    stopApp();

    Kivo::KivoProperties back = parseBack(settingsPath());
    // The fallbacks here and below differ from the expected values, so a key missing from the
    // written file fails the check instead of passing by chance.
    EXPECT_EQ(back.GetInteger(L"MusicVolume", -1), c.music);
    EXPECT_EQ(back.GetInteger(L"SfxVolume", -1), c.sfx);
    EXPECT_EQ(back.GetInteger(L"MaxMusicVolume", -1), c.maxMusic);
    EXPECT_EQ(back.GetInteger(L"MaxSfxVolume", -1), c.maxSfx);
    EXPECT_EQ(back.GetBoolean(L"Muted", !c.muted), c.muted);
    EXPECT_TRUE(back.GetBoolean(L"WaitForVSync", false));
    EXPECT_TRUE(back.HasBoolean(L"IsWindowed"));
    EXPECT_EQ(back.GetString(L"Lang"), c.file && std::string(c.what) == "fixture" ? L"fr" : L"en");
    if (std::string(c.what) == "fixture") {
      EXPECT_EQ(back.GetInteger(L"GameUpdateTimer", -1), 12) << "game keys are written back";
    }
  }
}

// A file that says muted starts the application with a mute count of 1, so one Unmute is enough.
// Setting the id then saves the whole settings, the new mute state included, while the application
// is still running.
TEST_F(AppFrameTest, UnmutingAndTheFacebookIdReachTheFile) {
  writeSettings("<Properties><Boolean id=\"Muted\">true</Boolean></Properties>");
  startApp();
  EXPECT_EQ(app_->MuteCount(), 1);
  app_->Unmute(false);
  app_->SetLastFbId(L"10045");
  // Written at once, before End.
  Kivo::KivoProperties now = parseBack(settingsPath());
  EXPECT_EQ(now.GetString(L"UserFbId"), L"10045");
  EXPECT_FALSE(now.GetBoolean(L"Muted", true));
  EXPECT_EQ(app_->GetLastFbId(), L"10045");
}

TEST_F(AppFrameTest, TextTablesLoadInOrderAndLookupsFallBack) {
  // IDS_QUIT stands in two of the tables with different texts, which shows which one wins. No
  // items table is written, so that load has to fail.
  writeAsset("properties/default.xml",
             "<Properties><String id=\"IDS_PLAY\">Play</String>"
             "<String id=\"IDS_QUIT\">Quit</String></Properties>");
  writeAsset("properties/default_android.xml",
             "<Properties><String id=\"IDS_QUIT\">Leave</String></Properties>");
  writeAsset("properties/default_dyn.xml",
             "<Properties><String id=\"IDS_SALE\">Sale</String></Properties>");
  startApp();
  EXPECT_EQ(app_->GetPropertiesString(L"IDS_PLAY"), L"") << "nothing loaded yet";
  EXPECT_EQ(app_->GetPropertiesDefString(L"IDS_PLAY", L"x"), L"x");
  EXPECT_TRUE(app_->LoadProperties());
  EXPECT_TRUE(app_->LoadExtraProperties());
  EXPECT_FALSE(app_->LoadItemsProperties()) << "a missing table answers false";
  EXPECT_EQ(app_->GetPropertiesString(L"IDS_PLAY"), L"Play");
  EXPECT_EQ(app_->GetPropertiesString(L"IDS_QUIT"), L"Leave") << "a later file overrides";
  EXPECT_EQ(app_->GetPropertiesString(L"IDS_SALE"), L"Sale");
  EXPECT_EQ(app_->GetPropertiesString(L"IDS_NONE"), L"");
  // Numbered text families end where the table gives no more.
  EXPECT_EQ(app_->GetPropertiesDefString(L"IDS_TIP_3", L"___###NO_MORE##__"), L"___###NO_MORE##__");
}

// A store's price carries the device's currency sign, which no text holds:
// the text engine can draw the common signs from the start.
TEST_F(AppFrameTest, StorePricesInTheCommonCurrenciesAreDrawable) {
  startApp();
  // The escapes are the euro, pound, yen and rouble signs.
  for (const char* price : {"2,99 \u20ac", "\u00a31.99", "\u00a5300", "199 \u20bd"}) {
    Kivo::KivoString out;
    EXPECT_TRUE(Kivo::MultibyteToUTF8(price, out)) << price;
  }
}

}  // namespace
