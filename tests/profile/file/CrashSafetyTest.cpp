// A save killed at any point leaves a file that loads (the old one or the
// new one), and a file that does not read is kept aside while the copy of
// the save before it loads.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/profile/file/ProfileFileFixture.h"

namespace {

using GamePlay::PlayerProfile;
using profiletest::ProfileFileTest;
using profiletest::TestProfile;

PlayerProfile::SaveStep gKillAt;
void KillHere(PlayerProfile::SaveStep step) {
  if (step == gKillAt) ::raise(SIGKILL);
}

TEST_F(ProfileFileTest, SaveKilledAtEachStepLeavesTheOldOrTheNewProfile) {
  using Step = PlayerProfile::SaveStep;
  struct Case {
    const char* name;
    Step step;
    int coins;  // what the next start loads
  } cases[] = {
      {"text made", Step::TextReady, 100},
      {"old file kept as .last", Step::LastCopyKept, 100},
      {"new file in place", Step::Written, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeSave(document(100));
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TestProfile p;
      p.LoadProfile(Json::Value());
      p.Device()["Coins"] = 200;
      gKillAt = c.step;
      PlayerProfile::SetSaveStepHook(KillHere);
      p.SaveProfile();
      _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(coins(loadedDocument()), c.coins);
    EXPECT_FALSE(testsupport::fileExists(saveFile() + ".bad"));
  }
}

TEST_F(ProfileFileTest, SaveKeepsThePreviousFileAsLast) {
  writeSave(document(100));
  const std::string before = testsupport::readFile(saveFile());
  TestProfile p;
  p.LoadProfile(Json::Value());  // saves once: .last is the file it read
  EXPECT_EQ(testsupport::readFile(saveFile() + ".last"), before);
  p.Device()["Coins"] = 150;
  const std::string loaded = testsupport::readFile(saveFile());
  ASSERT_TRUE(p.SaveProfile());
  EXPECT_EQ(testsupport::readFile(saveFile() + ".last"), loaded);
  // What a writer killed half-way leaves behind changes nothing.
  ASSERT_TRUE(testsupport::writeFile(appData() + ".player.prf.Ab12Cd", "\xFF{ half"));
  EXPECT_EQ(coins(loadedDocument()), 150);
  EXPECT_FALSE(testsupport::fileExists(saveFile() + ".bad"));
}

TEST_F(ProfileFileTest, UnreadableFileIsKeptAsBadAndTheLastCopyLoads) {
  writeSave(document(100));
  const std::string good = testsupport::readFile(saveFile());
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"garbage", std::string("\x13\x37 not a profile \x00\x01", 20)},
      {"empty", ""},
      {"not a profile", "[1, 2, 3]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove((saveFile() + ".bad").c_str());
    writeSave(document(100), false, "player.prf.last");
    ASSERT_TRUE(testsupport::writeFile(saveFile(), c.bytes));
    testsupport::LogCapture log;
    TestProfile p;
    EXPECT_FALSE(p.LoadProfile(Json::Value()));
    EXPECT_EQ(coins(p.GetDocument()), 100);
    EXPECT_EQ(testsupport::readFile(saveFile() + ".bad"), c.bytes);
    EXPECT_FALSE(log.contains("Parsing profile data failed"));
    // Not a first launch: nothing asked of the backend.
    EXPECT_TRUE(p.deviceRequests.empty());
    EXPECT_FALSE(p.HaveBoolValue("just_installed"));
    // The load saved a good file again.
    Json::Value doc;
    EXPECT_TRUE(PlayerProfile::ReadSaveFile(saveFile(), doc));
    EXPECT_EQ(coins(doc), 100);
  }
}

TEST_F(ProfileFileTest, OnlyTheLastCopyLeftLoadsIt) {
  // A start stopped after setting an unreadable file aside, before saving.
  writeSave(document(100), false, "player.prf.last");
  TestProfile p;
  p.LoadProfile(Json::Value());
  EXPECT_EQ(coins(p.GetDocument()), 100);
  EXPECT_FALSE(p.HaveBoolValue("just_installed"));
  Json::Value doc;
  EXPECT_TRUE(PlayerProfile::ReadSaveFile(saveFile(), doc));
  // Deleting the save file deletes its kept copy too: the next start is a
  // first launch.
  p.DeleteSaveFile();
  EXPECT_FALSE(testsupport::fileExists(saveFile()));
  EXPECT_FALSE(testsupport::fileExists(saveFile() + ".last"));
  TestProfile fresh;
  fresh.LoadProfile(Json::Value());
  EXPECT_TRUE(fresh.HaveBoolValue("just_installed"));
  // An unreadable copy alone is a first launch as well.
  std::remove(saveFile().c_str());
  ASSERT_TRUE(testsupport::writeFile(saveFile() + ".last", "\xFF\x01"));
  TestProfile again;
  again.LoadProfile(Json::Value());
  EXPECT_TRUE(again.HaveBoolValue("just_installed"));
}

TEST_F(ProfileFileTest, NoGoodCopyFallsBackToTheStartProfile) {
  for (bool withLast : {false, true}) {
    SCOPED_TRACE(withLast ? "bad .last" : "no .last");
    std::remove((saveFile() + ".last").c_str());
    if (withLast) {
      ASSERT_TRUE(testsupport::writeFile(saveFile() + ".last", "\xFF\x01\x02"));
    }
    ASSERT_TRUE(testsupport::writeFile(saveFile(), "\xFF garbage"));
    testsupport::LogCapture log;
    TestProfile p;
    EXPECT_TRUE(p.LoadProfile(Json::Value()));
    EXPECT_TRUE(log.contains("Parsing profile data failed. Loading startProfile.prf"));
    EXPECT_EQ(testsupport::readFile(saveFile() + ".bad"), "\xFF garbage");
    EXPECT_EQ(coins(p.GetDocument()), 0);
    EXPECT_EQ(p.GetDocument()["Device"][1]["Hearts"].asInt(), 5);
    EXPECT_TRUE(p.FirstLaunchOn());
    EXPECT_EQ(p.Progress()["FirstLaunchMatch3"], true);
    EXPECT_EQ(p.Progress()["FirstRateIt"], false);
    EXPECT_TRUE(p.deviceRequests.empty());
    Json::Value doc;
    EXPECT_TRUE(PlayerProfile::ReadSaveFile(saveFile(), doc));
  }
}

TEST_F(ProfileFileTest, SaveThatCannotWriteReportsItAndKeepsTheValues) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TestProfile p;
  p.LoadProfile(document(100));
  ASSERT_TRUE(p.SaveProfile());
  const std::string before = testsupport::readFile(saveFile());
  ASSERT_EQ(::chmod(appData().c_str(), 0500), 0);
  testsupport::LogCapture log;
  p.Device()["Coins"] = 999;
  EXPECT_FALSE(p.SaveProfile());
  EXPECT_TRUE(log.contains("TProfile::SaveProfile() - cannot write player.prf"));
  ::chmod(appData().c_str(), 0700);
  EXPECT_EQ(coins(p.GetDocument()), 999);
  EXPECT_EQ(testsupport::readFile(saveFile()), before);
}

}  // namespace
