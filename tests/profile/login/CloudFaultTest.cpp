// Faults and absent identities: an error answer in any form changes no
// level anywhere, and a device without both ids never looks up or
// overwrites a record.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <android/log_desktop.h>

#include <cstring>

#include "halvex/network/KSocket.h"
#include "tests/profile/login/LoginFixture.h"

namespace cloudtest {
namespace {

using Levels = std::vector<int>;

// A request thread still closing at the fork would leave the child a lock
// nobody releases, and its requests would hang until they time out.
pid_t QuietFork() {
  EXPECT_TRUE(KNetwork::KSocket::waitForThreads(20000));
  std::fflush(nullptr);
  return fork();
}

struct Fault {
  const char* what;
  const char* plan;  // a rig fault for "getObjects"; null: the device is offline
};

const Fault kFaults[] = {
    {"an HTTP 500", R"({"kind": "status", "status": 500, "reason": "Internal \"Server\" Error"})"},
    {"offline", nullptr},
    {"a closed connection", R"({"kind": "close"})"},
    {"an unparsable body", R"({"kind": "unparsable"})"},
    {"the backend's error", R"({"kind": "error", "form": "true"})"},
    {"the backend's error object", R"({"kind": "error", "form": "object"})"},
};

class CloudFaultTest : public CloudTest {
 protected:
  void arm(const Fault& f, int count = 1) {
    if (f.plan)
      ASSERT_TRUE(rig().fault("getObjects", queuetest::parse(f.plan), count)) << rig().why();
    else
      sInternet = false;
  }
  void disarm() {
    sInternet = true;
    rig().reset();
  }
};

TEST_F(CloudFaultTest, AFailedBackupReadWritesNothing) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.what);
    ASSERT_TRUE(rig().reset());
    auto a = device(std::string("a-") + f.what, "ad-a", "vendor-a");
    auto b = device(std::string("b-") + f.what, "ad-b", "vendor-b");
    install(*a);
    login(*a, "3003");
    play(*a, 1, 3);
    install(*b);
    login(*b, "3003");
    play(*b, 4, 4);
    ASSERT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 4}));
    // A plays on without knowing level 4; its backup read fails.
    for (int l = 5; l <= 6; ++l) a->SaveLevel(l, 3, 6000);
    arm(f);
    sync().SetCallbacks(&a->answers);
    a->DoBackup();
    ASSERT_TRUE(pump(*a));
    sInternet = true;
    EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 4}));
    EXPECT_EQ(a->Levels(), (Levels{1, 2, 3, 5, 6}));
    // The next backup, once the backend answers, merges both sides.
    a->DoBackup();
    ASSERT_TRUE(pump(*a));
    EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 4, 5, 6}));
  }
}

TEST_F(CloudFaultTest, AFailedDeviceBackupReadWritesNothing) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.what);
    ASSERT_TRUE(rig().reset());
    auto a = device(std::string("a-") + f.what, "ad-a", "vendor-a");
    install(*a);
    play(*a, 1, 2);
    a->AddCoins(30, false);
    const Json::Value before = a->GetDocument();
    const size_t saves = rig().calls().size();
    arm(f);
    sync().SetCallbacks(&a->answers);
    a->BackupDevice();
    ASSERT_TRUE(pump(*a));
    sInternet = true;
    EXPECT_EQ(a->GetDocument(), before);
    for (Json::ArrayIndex i = static_cast<Json::ArrayIndex>(saves); i < rig().calls().size(); ++i)
      EXPECT_NE(rig().calls()[i]["function"], "saveObjects");
    EXPECT_EQ(LevelsOf(records("Devices")[0]), (Levels{1, 2}));
  }
}

TEST_F(CloudFaultTest, ABackupKilledAtAnyStepOfItsSaveLosesNoLevel) {
  using Step = GamePlay::PlayerProfile::SaveStep;
  const Step steps[] = {Step::TextReady, Step::LastCopyKept, Step::Written};
  for (Step step : steps) {
    SCOPED_TRACE(static_cast<int>(step));
    ASSERT_TRUE(rig().reset());
    const std::string name = "a" + std::to_string(static_cast<int>(step));
    auto a = device(name, "ad-a", "vendor-a");
    auto b = device(name + "b", "ad-b", "vendor-b");
    install(*a);
    login(*a, "1212");
    play(*a, 1, 3);
    install(*b);
    login(*b, "1212");
    play(*b, 4, 4);
    for (int l = 5; l <= 6; ++l) a->SaveLevel(l, 3, 6000);
    ASSERT_TRUE(a->SaveProfile());
    // The backup merges B's level in and saves; the process dies in that
    // save, before the merged record goes to the backend.
    static Step sKillAt;
    sKillAt = step;
    const pid_t pid = QuietFork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      GamePlay::PlayerProfile::SetSaveStepHook([](Step s) {
        if (s == sKillAt) raise(SIGKILL);
      });
      sync().SetCallbacks(&a->answers);
      a->DoBackup();
      pump(*a);
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 4}));
    // The same folder again: the old file or the merged one, never less.
    auto again = device(name, "ad-a", "vendor-a");
    again->LoadProfile(Json::Value());
    const Levels kept = again->Levels();
    EXPECT_TRUE(kept == (Levels{1, 2, 3, 5, 6}) || kept == (Levels{1, 2, 3, 4, 5, 6})) << kept.size();
    // Its next backup puts everything on the backend.
    sync().SetCallbacks(&again->answers);
    again->DoBackup();
    ASSERT_TRUE(pump(*again));
    EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 4, 5, 6}));
  }
}

TEST_F(CloudFaultTest, AnAcceptedQuestionKilledInItsSaveLosesNoLevel) {
  using Step = GamePlay::PlayerProfile::SaveStep;
  for (Step step : {Step::TextReady, Step::LastCopyKept, Step::Written}) {
    SCOPED_TRACE(static_cast<int>(step));
    ASSERT_TRUE(rig().reset());
    const std::string name = "q" + std::to_string(static_cast<int>(step));
    auto a = device(name, "ad-a", "vendor-a");
    install(*a);
    play(*a, 1, 4);
    auto again = device(name + "again", "ad-a", "vendor-a");
    install(*again);
    ASSERT_EQ(again->questions.size(), 1u);
    static Step sKillAt;
    sKillAt = step;
    const pid_t pid = QuietFork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      GamePlay::PlayerProfile::SetSaveStepHook([](Step s) {
        if (s == sKillAt) raise(SIGKILL);
      });
      // What "yes" does: the server's progress becomes the profile, saved.
      again->LoadProfile(again->questions[0]);
      again->SaveProfile();
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(LevelsOf(records("Devices")[0]), Range(1, 4));
    auto restarted = device(name + "again", "ad-a", "vendor-a");
    restarted->LoadProfile(Json::Value());
    const std::vector<int> kept = restarted->Levels();
    EXPECT_TRUE(kept.empty() || kept == Range(1, 4)) << kept.size();
  }
}

TEST_F(CloudFaultTest, ALoginKilledAsItsRecordIsFoundLosesNoLevel) {
  auto a = device("found-a", "ad-a", "vendor-a");
  install(*a);
  login(*a, "4004");
  play(*a, 1, 3);
  // A guest on another device, its levels backed up to its own record.
  auto b = device("found-b", "ad-b", "vendor-b");
  install(*b);
  play(*b, 5, 6);
  ASSERT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3}));
  // Its first login dies the moment the user's record arrives.
  const pid_t pid = QuietFork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    android_log::setWatcher([](const char* text) {
      if (std::strstr(text, "Progress data for login FOUND")) raise(SIGKILL);
    });
    b->facebookId = "4004";
    sync().SetCallbacks(&b->answers);
    b->Login(false);
    pump(*b);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  // The user's record is untouched. The guest's device record may already
  // hold the device answer's work: the two answers come in either order,
  // and the kill waits for the progress one.
  EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3}));
  // The same folder again keeps the guest's levels, and its login merges
  // them into the user's record on both sides.
  auto again = device("found-b", "ad-b", "vendor-b");
  install(*again);
  EXPECT_EQ(again->Levels(), (Levels{5, 6}));
  login(*again, "4004");
  EXPECT_EQ(again->Relation(), 3);
  EXPECT_EQ(again->Levels(), (Levels{1, 2, 3, 5, 6}));
  EXPECT_EQ(LevelsOf(records("Progress")[0]), (Levels{1, 2, 3, 5, 6}));
  auto reread = device("found-b", "ad-b", "vendor-b");
  reread->LoadProfile(Json::Value());
  EXPECT_EQ(reread->Levels(), (Levels{1, 2, 3, 5, 6}));
}

TEST_F(CloudFaultTest, AFailedLoginAdoptsNothingAndLogsOut) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.what);
    ASSERT_TRUE(rig().reset());
    auto a = device(std::string("a-") + f.what, "ad-a", "vendor-a");
    install(*a);
    login(*a, "4004");
    play(*a, 1, 2);
    // A guest on another device with levels of its own logs in as that user.
    auto b = device(std::string("b-") + f.what, "ad-b", "vendor-b");
    install(*b);
    play(*b, 7, 8);
    const Json::Value before = b->GetDocument();
    arm(f, 2);
    login(*b, "4004");
    sInternet = true;
    EXPECT_GE(b->logouts, 1);
    EXPECT_FALSE(b->GetLoginStatus());
    EXPECT_EQ(b->GetDocument(), before);
    EXPECT_EQ(b->Levels(), (Levels{7, 8}));
    const Json::Value progress = records("Progress");
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(LevelsOf(progress[0]), (Levels{1, 2}));
  }
}

TEST_F(CloudFaultTest, AFailedFirstLaunchRegistersAndOffersNothing) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.what);
    ASSERT_TRUE(rig().reset());
    auto a = device(std::string("a-") + f.what, "ad-a", "vendor-a");
    install(*a);
    play(*a, 1, 3);
    const Json::Value before = records("Devices");
    auto again = device(std::string("again-") + f.what, "ad-a", "vendor-a");
    arm(f);
    install(*again);
    sInternet = true;
    EXPECT_TRUE(again->questions.empty());
    EXPECT_FALSE(again->HaveBoolValue("load_question_window"));
    EXPECT_TRUE(again->GetDeviceId().empty());
    EXPECT_TRUE(again->Levels().empty());
    ASSERT_EQ(records("Devices").size(), 1u);
    EXPECT_EQ(LevelsOf(records("Devices")[0]), (Levels{1, 2, 3}));
  }
}

TEST_F(CloudFaultTest, DevicesWithoutBothIdsNeverFindOrOverwriteARecord) {
  struct Ids {
    const char* what;
    const char* ad;
    const char* vendor;
  } cases[] = {
      {"no ids", "", ""},
      {"all zeros", "00000000-0000-0000-0000-000000000000", "0000000000000000"},
      {"an ad id only", "ad-x", ""},
      {"a vendor id only", "", "vendor-x"},
      {"zeros and a vendor id", "0000", "vendor-x"},
  };
  for (const Ids& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(rig().reset());
    // Records another install left with the same absent ids, and one with
    // the present id.
    Json::Value seeded(Json::arrayValue);
    for (const char* ad : {c.ad, "ad-x"}) {
      Json::Value r;
      r["AdId"] = ad;
      r["VendorId"] = c.vendor;
      r["Facebook_ID"] = "";
      r["Coins"] = 500;
      r["Progress"] = queuetest::parse(R"({"p": [[1, 900], [2, 900]]})");
      seeded.append(r);
    }
    ASSERT_TRUE(rig().seed("Devices", seeded).isArray()) << rig().why();
    const Json::Value before = records("Devices");

    auto d = device(std::string("d-") + c.what, c.ad, c.vendor);
    install(*d);
    EXPECT_TRUE(d->questions.empty());
    d->ResetProfileOnServer("");
    d->DoBackup();
    ASSERT_TRUE(pump(*d));
    login(*d, "5005");
    // Nothing looked a device up by its ids.
    for (const Json::Value& call : rig().calls()) {
      const Json::Value& settings = call["body"]["settings"];
      EXPECT_FALSE(call["function"] == "getObjects" && settings["ClassName"] == "Devices" &&
                   settings.isMember("predicate"))
          << call;
    }
    // The seeded records are as they were.
    const Json::Value after = records("Devices");
    for (const Json::Value& old : before) {
      bool same = false;
      for (const Json::Value& now : after)
        if (now["objectId"] == old["objectId"])
          same = now["Coins"] == old["Coins"] && LevelsOf(now) == LevelsOf(old);
      EXPECT_TRUE(same) << old;
    }
  }
}

}  // namespace
}  // namespace cloudtest
