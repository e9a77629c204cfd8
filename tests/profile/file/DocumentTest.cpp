// The profile's life, its named in-memory values and its small top-level
// operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/profile/file/ProfileFileFixture.h"

namespace {

using GamePlay::PlayerProfile;
using profiletest::ProfileFileTest;
using profiletest::TestProfile;

TEST_F(ProfileFileTest, NamedValuesAreKeptInMemoryOnly) {
  TestProfile p;
  p.LoadProfile(document(1));
  // Flags ignore the default; integers and texts return it until set.
  EXPECT_FALSE(p.GetBoolValue("addstar", true));
  EXPECT_FALSE(p.HaveBoolValue("addstar"));
  EXPECT_EQ(p.GetIntegerValue("addstar", 7), 7);
  EXPECT_EQ(p.GetStringValue("PlayedLevel", L"none"), L"none");
  p.SetBoolValue("use_coins", true);
  p.SetIntegerValue("addstar", 2);
  p.SetIntegerValue("addstar", 3);  // replaces
  p.SetStringValue("PlayedLevel", L"12");
  EXPECT_TRUE(p.GetBoolValue("use_coins", false));
  EXPECT_TRUE(p.HaveBoolValue("use_coins"));
  EXPECT_EQ(p.GetIntegerValue("addstar", 7), 3);
  EXPECT_EQ(p.GetStringValue("PlayedLevel", L""), L"12");
  const Json::Value before = p.GetDocument();
  p.RemoveIntegerValue("addstar");
  p.RemoveIntegerValue("never set");
  EXPECT_EQ(p.GetIntegerValue("addstar", 7), 7);
  EXPECT_EQ(p.GetDocument(), before);
  p.ClearAllValues();
  EXPECT_FALSE(p.HaveBoolValue("use_coins"));
  EXPECT_EQ(p.GetStringValue("PlayedLevel", L"none"), L"none");
}

TEST_F(ProfileFileTest, TopLevelValuesReachTheDocument) {
  TestProfile p;
  // Before any load a save writes nothing: not even values set already.
  testsupport::LogCapture log;
  p.SetGPLogin(false);
  EXPECT_TRUE(log.contains("GPLogin is set to false"));
  EXPECT_FALSE(p.SaveProfile());
  EXPECT_TRUE(log.contains("TProfile::SaveProfile() - nothing to save. Abort action"));
  EXPECT_FALSE(testsupport::fileExists(saveFile()));

  p.LoadProfile(Json::Value());  // a first launch: the snapshot is filled
  ASSERT_FALSE(p.GetTempJson().isNull());
  p.SetLoginStatus(false);  // unchanged, but the snapshot still goes
  EXPECT_TRUE(p.GetTempJson().isNull());
  EXPECT_EQ(p.GetDocument()["LoginStatus"], false);
  p.SetGPLogin(true);
  EXPECT_EQ(p.GetDocument()["Device"][1]["GPLogin"], true);

  // The crash flag is saved at once.
  EXPECT_FALSE(p.GetDynamicCrashFlag());
  p.SetDynamicCrashFlag(true);
  EXPECT_TRUE(p.GetDynamicCrashFlag());
  Json::Value saved;
  ASSERT_TRUE(PlayerProfile::ReadSaveFile(saveFile(), saved));
  EXPECT_EQ(saved["DynamicCrashFlag"], true);

  // A device id is taken only while none is known.
  p.SetDeviceId("first");
  p.SetDeviceId("second");
  EXPECT_EQ(p.GetDeviceId(), "first");
  EXPECT_EQ(p.GetDeviceObjectId(), "first");
  log.clear();
  p.SaveOnServer();
  EXPECT_EQ(messages(log), (std::vector<std::string>{"TProfile::SaveOnServer()"}));
}

TEST_F(ProfileFileTest, ShutdownBeforeALoadWritesNothing) {
  PlayerProfile* first = PlayerProfile::GetProfile();
  EXPECT_EQ(PlayerProfile::GetProfile(), first);
  first->SetBoolValue("noSynch", true);
  PlayerProfile::Shutdown();
  EXPECT_FALSE(testsupport::fileExists(saveFile()));
  EXPECT_FALSE(PlayerProfile::GetProfile()->HaveBoolValue("noSynch"));
  // After a load, shutting down saves.
  PlayerProfile::GetProfile()->LoadProfile(document(8));
  PlayerProfile::Shutdown();
  Json::Value saved;
  ASSERT_TRUE(PlayerProfile::ReadSaveFile(saveFile(), saved));
  EXPECT_EQ(coins(saved), 8);
  PlayerProfile::Shutdown();  // none left: nothing
}

TEST_F(ProfileFileTest, JsonValuesAreLoggedInChunks) {
  testsupport::LogCapture log;
  // 4998 characters in quotes: 5000 once the final line feed is cut.
  PlayerProfile::LogJsonData(Json::Value(std::string(4998, 'a')));
  std::vector<std::string> lines = messages(log);
  ASSERT_EQ(lines.size(), 3u);
  // The log keeps 2047 characters of a message: the chunks of 2048 lose
  // their last.
  EXPECT_EQ(lines[0], "\"" + std::string(2046, 'a'));
  EXPECT_EQ(lines[1], std::string(2047, 'a'));
  EXPECT_EQ(lines[2], std::string(5000 - 4096 - 1, 'a') + "\"");

  log.clear();
  Json::Value nested;
  nested["a"]["b"] = 1;
  PlayerProfile::LogJsonData(nested);
  EXPECT_EQ(messages(log), (std::vector<std::string>{"{\n\t\"a\" : {\n\t\t\"b\" : 1\n\t}\n}"}));
  log.clear();
  PlayerProfile::LogJsonData(Json::Value());
  EXPECT_EQ(messages(log), (std::vector<std::string>{"null"}));
}

}  // namespace
