/*
 * Drives the content update from the published records to the installed files, through the
 * loopback backend. Most cases publish records, start the check with run() and then compare the
 * updates folder, the stored version, the crash flag and the log. The rule behind them is all or
 * nothing: downloads go to "_tmp" names first, and one bad file keeps the whole update out. Other
 * cases stall a download, kill the process in the middle of an install, or reload a game table
 * from the installed file. Cases that loop over a table reset the backend for each row, and clear
 * folder and version where an earlier row would show through.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "tests/support/AppDataFolder.h"
#include "halvex/network/KSocket.h"
#include "halvex/resource/MResource.h"
#include "tests/halvex/network/PeerSupport.h"
#include "tests/profile/cloud/CloudFixture.h"

namespace cloudtest {
namespace {

using testsupport::fileExists;
using testsupport::readFile;

// Level1 is listed for both resolutions and one picture for each resolution alone, so a test can
// tell which were chosen. The last name climbs out of the folder.
const char kManifest[] =
    "<?xml version=\"1.0\"?>\n<files>\n"
    "  <file name=\"1024/images/level1.png\"/>\n"
    "  <file name=\"2048/images/level1.png\"/>\n"
    "  <file name=\"1024/images/only1024.png\"/>\n"
    "  <file name=\"2048/images/only2048.png\"/>\n"
    "  <file name=\"1024/../../../escaped.png\"/>\n"
    "</files>\n";

// One file of an update as the people who run the game publish it.
struct Published {
  // The defaults describe a correct file at version 1 in the top folder, so a case spells out only
  // what it changes.
  Published(std::string filename, std::string bytes, double version = 1, std::string directory = "",
            std::string md5 = "auto", std::string stored = "")
      : filename(std::move(filename)), bytes(std::move(bytes)), version(version),
        directory(std::move(directory)), md5(std::move(md5)), stored(std::move(stored)) {}
  std::string filename;
  std::string bytes;
  double version;
  std::string directory;
  std::string md5;     // "auto": the bytes' digest; "none": no member
  std::string stored;  // the stored file's name ("" : the file name)
};

class ContentUpdateTest : public CloudTest {
 protected:
  Json::Value record(const Published& p) {
    Json::Value r;
    r["filename"] = p.filename;
    // Left out when empty, so the client also meets records without the member.
    if (!p.directory.empty()) r["directory"] = p.directory;
    // The stored name may differ from the published one, which lets a case publish a file name
    // that must be refused while the backend stores the bytes under an ordinary name.
    r["file"] = fileMember(p.stored.empty() ? p.filename : p.stored, p.bytes);
    // Any text other than the two keywords is sent as it stands, so a case can publish a wrong
    // digest.
    if (p.md5 == "auto")
      r["md5"] = md5(p.bytes);
    else if (p.md5 != "none")
      r["md5"] = p.md5;
    r["version"] = p.version;
    r["application_version"] = "1.5.4";
    r["device"] = "all";
    r["language"] = "all";
    r["platform"] = "Android";
    return r;
  }

  void publish(const std::vector<Published>& files, const std::string& className = "Updates") {
    Json::Value list(Json::arrayValue);
    for (const Published& p : files) list.append(record(p));
    ASSERT_FALSE(rig().seed(className, list).isNull()) << rig().why();
  }

  std::string zip(const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> entries = {
        {"updatedFiles.xml", kManifest},
        {"1024/images/level1.png", "level one at 1024"},
        {"2048/images/level1.png", "level one at 2048"},
        {"1024/images/only1024.png", "only 1024"},
        {"2048/images/only2048.png", "only 2048"},
        {"1024/../../../escaped.png", "escaped"}};
    // An extra entry with a name already in the map replaces that entry's content.
    for (const auto& e : extra) entries[e.first] = e.second;
    return makeZip(dir_.file("pack.zip"), entries);
  }

  // Starts the update and runs it to its end, noting each progress value.
  bool run(std::vector<int>* seen = nullptr) {
    cloud()->CheckForUpdates();
    CloudData* c = cloud();
    return frames([&] {
      // The cast cuts the fraction, so a third of the way, 33.3, is noted as 33. A value is noted
      // only when it differs from the last one.
      const int p = static_cast<int>(c->GetUpdatingProgress());
      if (seen && (seen->empty() || seen->back() != p)) seen->push_back(p);
      // Progress 0 is also where a failed update ends, so it counts as the end only together with
      // the failure flag. A finished check ends at 100, whether or not it failed.
      return ParseManager::GetInstance()->RequestCount() == 0 && !c->IsDownloading() &&
             (p == 100 || (p == 0 && c->IsUpdateFailed()));
    });
  }

  // Nothing half-made is left: no "_tmp" file anywhere in the folder.
  void expectNoTemporaries() {
    for (const std::string& f : filesUnder(appData()))
      EXPECT_EQ(f.find("_tmp"), std::string::npos) << f;
  }
};

TEST_F(ContentUpdateTest, InstallsFilesAndAnArchiveAndTakesTheHighestVersion) {
  // A packaged archive is mounted before, and is mounted again after.
  const std::string package = dir_.file("package.zip");
  // Serves as the game's own package. Its single entry is read again at the end, to prove that the
  // update put the archive back.
  makeZip(package, {{"packaged.txt", "from the package"}});
  ASSERT_EQ(MResource::addArchive(Kivo::StringToKivoString(package).c_str(), nullptr, 0, nullptr), 0);
  // The highest version is on the archive, 1.5, and not on the first record, so the stored version
  // can't simply come from whichever file is handled first.
  publish({{"table.xml", "<root>new table</root>", 1.25, "properties"},
           {"note.txt", "a note", 1.0},
           {"pack.zip", zip(), 1.5}});
  std::vector<int> seen;
  ASSERT_TRUE(run(&seen));
  EXPECT_FALSE(cloud()->IsUpdateFailed());
  // Three files: one third each, in the order of their keys.
  std::vector<int> downloading;
  // Values of 0 and 1 belong to the time before the first file is done and are left out. With
  // three files the steps are 100/3 = 33.3, then 66.7, then 100, cut to whole numbers.
  for (int p : seen)
    if (p > 1) downloading.push_back(p);
  EXPECT_EQ(downloading, (std::vector<int>{33, 66, 100}));
  EXPECT_EQ(readFile(updates() + "properties/table.xml"), "<root>new table</root>");
  EXPECT_EQ(readFile(updates() + "note.txt"), "a note");
  // This device's pictures without their folder; nothing of another
  // resolution; the archive itself goes once unpacked.
  EXPECT_EQ(readFile(updates() + "images/level1.png"), "level one at 1024");
  EXPECT_TRUE(fileExists(updates() + "images/only1024.png"));
  EXPECT_FALSE(fileExists(updates() + "images/only2048.png"));
  EXPECT_FALSE(fileExists(updates() + "pack.zip"));
  // The manifest's name that climbs out is refused wherever it would land.
  for (const std::string& f : filesUnder(dir_.path()))
    EXPECT_EQ(f.find("escaped"), std::string::npos) << f;
  expectNoTemporaries();
  EXPECT_DOUBLE_EQ(profile()->GetUpdateVersion(), 1.5);
  EXPECT_FALSE(profile()->GetDynamicCrashFlag());
  EXPECT_TRUE(log.contains("DataManager reload all"));
  // The packaged archive reads again.
  unsigned char* bytes = nullptr;
  unsigned int size = 0;
  ASSERT_TRUE(MResource::loadResource("packaged.txt", bytes, size));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), "from the package");
  // The loaded buffer belongs to the caller, who frees it as an array.
  delete[] bytes;

  // The question asked for this version's newer content only.
  std::vector<Json::Value> asked = calls("getObjects");
  ASSERT_EQ(asked.size(), 1u);
  const Json::Value& settings = asked[0]["settings"];
  EXPECT_EQ(settings["ClassName"].asString(), "Updates");
  EXPECT_EQ(settings["limit"].asInt(), 1000);
  // Nothing was installed yet, so the question starts from version 0.
  EXPECT_EQ(Json::FastWriter().write(settings["constraint"][1]), "[\"version\",\"greaterThan\",0]\n");
  EXPECT_EQ(settings["constraint"][0][2].asString(), "1.5.4");

  // A second check finds nothing newer and downloads nothing.
  ASSERT_TRUE(rig().reset());
  ASSERT_TRUE(run());
  EXPECT_EQ(cloud()->GetUpdatingProgress(), 100.0f);
  EXPECT_TRUE(log.contains("CloudData: Not found files for dynamic update"));
  ASSERT_EQ(calls("getObjects").size(), 1u);
  // The version stored by the first run, 1.5, is now the lower bound of the question.
  EXPECT_EQ(firstCall("getObjects")["settings"]["constraint"][1][2].asDouble(), 1.5);
}

// The key is the folder together with the name: "a.txt" twice in one folder is one file, "a.txt"
// and "sub/deeper/a.txt" are two.
TEST_F(ContentUpdateTest, FilesAreKeyedByFolderAndName) {
  struct Case {
    const char* label;
    std::vector<Published> files;
    std::map<std::string, std::string> installed;  // below the updates folder
    double version;
  };
  const std::vector<Case> cases = {
      {"one name twice: the later record wins",
       {{"a.txt", "first", 1.0}, {"a.txt", "second", 1.25}},
       {{"a.txt", "second"}},
       1.25},
      {"one name in two folders: both",
       {{"a.txt", "top", 1.0}, {"a.txt", "below", 1.0, "sub/deeper"}},
       {{"a.txt", "top"}, {"sub/deeper/a.txt", "below"}},
       1.0},
      {"a lower version does not lower the installed one",
       {{"a.txt", "high", 2.5}, {"b.txt", "low", 0.5}},
       {{"a.txt", "high"}, {"b.txt", "low"}},
       2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(rig().reset());
    std::filesystem::remove_all(appData() + "Updates");
    // Each row starts from 0, because only versions above the stored one are asked for: after the
    // first row's 1.25, the second row's files at 1.0 would not be offered.
    profile()->SetUpdateVersion(0);
    publish(c.files);
    ASSERT_TRUE(run());
    EXPECT_FALSE(cloud()->IsUpdateFailed());
    std::vector<std::string> names;
    for (const auto& f : c.installed) {
      names.push_back(f.first);
      EXPECT_EQ(readFile(updates() + f.first), f.second) << f.first;
    }
    // Both lists are in sorted order, one from the map and one from filesUnder(), so they can be
    // compared as they are. A leftover file would show here too.
    EXPECT_EQ(filesUnder(updates()), names);
    EXPECT_DOUBLE_EQ(profile()->GetUpdateVersion(), c.version);
  }
}

TEST_F(ContentUpdateTest, AFailedDownloadOrCheckInstallsNothing) {
  struct Case {
    const char* label;
    std::vector<Published> files;
    Json::Value fault;  // for the file downloads
  };
  // Where a row has two files, one of them is correct, and it must not be installed either. The
  // damaged body arrives with status 200, so only its digest can give it away.
  const std::vector<Case> cases = {
      {"a wrong digest", {{"a.txt", "new a", 2}, {"b.txt", "new b", 2, "", "0123456789abcdef0123456789abcdef"}}, {}},
      {"a digest in capitals", {{"a.txt", "new a", 2, "", md5("new a")}, {"b.txt", "new b", 2}}, {}},
      {"no digest", {{"a.txt", "new a", 2}, {"b.txt", "new b", 2, "", "none"}}, {}},
      {"an HTTP error", {{"a.txt", "new a", 2}}, parse(R"({"kind":"status","status":500,"reason":"Broken"})")},
      {"a damaged body", {{"a.txt", "new a", 2}}, parse(R"({"kind":"status","status":200,"body":"new"})")},
      {"a cut connection", {{"a.txt", "new a", 2}}, parse(R"({"kind":"close"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(rig().reset());
    // What an earlier update installed stays as it was.
    std::filesystem::remove_all(appData() + "Updates");
    std::filesystem::create_directories(updates());
    // The old file and stored version 1 stand for an earlier update. The published files have
    // version 2, so they are offered, and any replacement would show.
    testsupport::writeFile(updates() + "a.txt", "old a");
    profile()->SetUpdateVersion(1);
    std::vector<Published> files = c.files;
    // The table holds the digest in small letters; here it is swapped for the same digest in
    // capitals, which must count as a mismatch.
    if (std::string(c.label) == "a digest in capitals") {
      std::string upper = md5("new a");
      std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
      files[0].md5 = upper;
    }
    publish(files);
    // Rows without a fault leave this null: there the download itself succeeds and the digest
    // check has to stop the update.
    if (!c.fault.isNull()) {
      ASSERT_TRUE(rig().fault("files", c.fault));
    }
    ASSERT_TRUE(run());
    EXPECT_TRUE(cloud()->IsUpdateFailed());
    EXPECT_EQ(cloud()->GetUpdatingProgress(), 0.0f);
    EXPECT_TRUE(log.contains("CloudData: ERROR IN DYNAMIC UPDATE!!!"));
    EXPECT_EQ(readFile(updates() + "a.txt"), "old a");
    EXPECT_EQ(filesUnder(updates()), std::vector<std::string>{"a.txt"});
    EXPECT_DOUBLE_EQ(profile()->GetUpdateVersion(), 1);
    EXPECT_FALSE(profile()->GetDynamicCrashFlag());
    // The client must be idle again, so that a later check can start.
    EXPECT_EQ(cloud()->WorkState(), 0);
    expectNoTemporaries();
  }
}

TEST_F(ContentUpdateTest, AnswersThatCarryNoUpdate) {
  struct Case {
    const char* label;
    Json::Value fault;  // for getObjects
    float progress;
    bool failed;
    const char* line;
  };
  // Error answers and HTTP errors end at progress 0 as failures. An answer that arrives but
  // reports a failed function, or can't be parsed, ends at 100, and only the unparsable one is
  // marked as failed.
  const std::vector<Case> cases = {
      {"error true", parse(R"({"kind":"error","form":"true"})"), 0, true,
       "Error in server answer for DynamicUpdatesCallback"},
      {"error object", parse(R"({"kind":"error","form":"object"})"), 0, true,
       "Error in server answer for DynamicUpdatesCallback with code '141' and description 'the "
       "cloud function failed'"},
      {"timeout", parse(R"({"kind":"error","form":"timeout"})"), 0, true,
       "Error in server answer for DynamicUpdatesCallback via timeout"},
      {"HTTP error", parse(R"({"kind":"status","status":503,"reason":"Down"})"), 0, true,
       "Error in server answer for DynamicUpdatesCallback with code '503'"},
      {"the function failed", parse(R"({"kind":"error","form":"result"})"), 100, false,
       "CloudData: Dynamic update completed with ERROR"},
      {"unparsable", parse(R"({"kind":"unparsable"})"), 100, true,
       "CloudData: Invalid incoming value for dynamic update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(rig().reset());
    // A newer file is on offer in each row, so it is the faulty answer that keeps it from being
    // installed.
    publish({{"a.txt", "new a", 2}});
    ASSERT_TRUE(rig().fault("getObjects", c.fault));
    ASSERT_TRUE(run());
    EXPECT_EQ(cloud()->GetUpdatingProgress(), c.progress);
    EXPECT_EQ(cloud()->IsUpdateFailed(), c.failed);
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    EXPECT_FALSE(fileExists(updates() + "a.txt"));
  }
  // Offline nothing is asked and the loading screen goes on at once.
  CloudData::Shutdown();
  QueryManager::GetInstance()->SetInternetCheck([] { return false; });
  ASSERT_TRUE(rig().reset());
  cloud()->CheckForUpdates();
  // Read without a single frame in between: the check itself has to set the progress when there is
  // no connection.
  EXPECT_EQ(cloud()->GetUpdatingProgress(), 100.0f);
  EXPECT_TRUE(calls("getObjects").empty());
}

TEST_F(ContentUpdateTest, ANameThatLeavesTheFolderFailsTheUpdate) {
  struct Case {
    const char* directory;
    const char* filename;
  };
  // The form of a name decides, not where it would land: "ok" with "sub/../../x" resolves to "x"
  // inside the updates folder and is still refused. So are doubled slashes, "." parts, backslashes
  // and an empty file name.
  const Case cases[] = {{"../..", "player.prf"}, {"/tmp", "abs.txt"},   {"a\\b", "x.txt"},
                        {"a//b", "x.txt"},       {"./x", "y.txt"},      {"", "../player.prf"},
                        {"", "/etc/x"},          {"ok", "sub/../../x"}, {"ok", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + " | " + c.filename);
    ASSERT_TRUE(rig().reset());
    std::filesystem::remove_all(appData() + "Updates");
    // The bad record's bytes are stored as "bad.txt", so the refusal can only concern the
    // published name. The good file beside it must stay out as well.
    publish({{"good.txt", "good", 2}, {c.filename, "bad", 2, c.directory, "auto", "bad.txt"}});
    ASSERT_TRUE(run());
    EXPECT_TRUE(cloud()->IsUpdateFailed());
    EXPECT_TRUE(log.contains("CloudData: refused file name"));
    EXPECT_FALSE(fileExists(updates() + "good.txt"));
    // Nothing was written anywhere: the player's file is the profile's own.
    for (const std::string& f : filesUnder(dir_.path()))
      EXPECT_TRUE(f.rfind("data/Co/Game/player.prf", 0) == 0 || f.rfind("assets/", 0) == 0) << f;
  }
}

TEST_F(ContentUpdateTest, OnlyVerifiedTlsBringsContent) {
  const std::string certs = dir_.file("certs");
  std::filesystem::create_directories(certs);
  ASSERT_EQ(testsupport::run("sh " +
                             testsupport::shellQuote(testsupport::sourceDir() +
                                                     "/tests/halvex/network/make_certs.sh") +
                             " " + testsupport::shellQuote(certs) + " >/dev/null 2>&1"),
            0);
  // A peer whose certificate a CA this client does not know signed.
  nettest::Peer stranger(certs + "/stranger.pem", certs + "/stranger.key");
  // A port above 0 shows that the peer is listening; otherwise the last row would fail for want of
  // a connection and prove nothing about certificates.
  ASSERT_GT(stranger.port(), 0);
  const std::string strangerUrl = KHttp::narrow(stranger.url("/big/5", "https", "localhost"));
  struct Case {
    const char* label;
    std::string url;
    const char* line;
  };
  // The first two are refused by their address, before any download starts. The third has a proper
  // https address, so it gets as far as the download and fails there, which is why its line names
  // the temporary file.
  const Case cases[] = {
      {"plain http", "http://127.0.0.1:" + std::to_string(rig().port()) + "/1/files/x/a.txt",
       "CloudData: refused download address of a.txt: not https"},
      {"another address form", "ftp://127.0.0.1/a.txt",
       "CloudData: refused download address of a.txt: not https"},
      {"a foreign CA's certificate", strangerUrl, "CloudData: download of a.txt_tmp failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(rig().reset());
    Json::Value r = record({"a.txt", "hello", 2});
    // Setting null first drops the stored-file member, so that the record carries nothing but the
    // address.
    r["file"] = Json::Value();
    r["file"]["url"] = c.url;
    // The digest fits the content the record claims to have, so a failure can't be put down to a
    // malformed record.
    r["md5"] = md5("hello");
    // A class of its own: elsewhere "file" holds stored files.
    category_ = "2";
    ASSERT_FALSE(rig().seed("UpdatesA", list(r)).isNull()) << rig().why();
    ASSERT_TRUE(run());
    EXPECT_TRUE(cloud()->IsUpdateFailed());
    EXPECT_TRUE(log.contains(c.line)) << c.line;
    EXPECT_FALSE(fileExists(updates() + "a.txt"));
  }
}

TEST_F(ContentUpdateTest, AStalledDownloadTimesOutByItsKind) {
  struct Case {
    Published file;
    double limit;
  };
  // An ordinary file may take 20 seconds and an archive 600.
  const Case cases[] = {{{"a.txt", "a", 2}, 20}, {{"pack.zip", "zip bytes", 2}, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename);
    ASSERT_TRUE(rig().reset());
    publish({c.file});
    ASSERT_TRUE(rig().fault("files", parse(R"({"kind":"hold"})")));
    cloud()->CheckForUpdates();
    // The clock may be stepped only once the backend really holds the request; before that, the
    // download might not have begun.
    ASSERT_TRUE(frames([] { return rig().held() == 1; }));
    // Time spent away moves the limit on.
    advance(10);
    // Ten seconds pass and the time-out moves by the same ten, so the full limit is still ahead.
    // For the text file the clock then goes to 30 s, of which 20 count.
    delayTimeouts(10);
    advance(c.limit);
    // Exactly at the limit the download must still be alive, however many frames run.
    for (int i = 0; i < 20; ++i) cloud()->Update();
    EXPECT_TRUE(cloud()->IsDownloading()) << "still waiting at the limit";
    // Just past the limit, a single frame has to end the download and fail the update.
    advance(1.5);
    cloud()->Update();
    EXPECT_FALSE(cloud()->IsDownloading());
    EXPECT_TRUE(cloud()->IsUpdateFailed());
    EXPECT_EQ(cloud()->GetUpdatingProgress(), 0.0f);
    expectNoTemporaries();
  }
}

TEST_F(ContentUpdateTest, ClassAndGameUpdateChoices) {
  struct Category {
    const char* value;
    const char* className;
  };
  // Only "2" and "3" lead to classes of their own; the empty, failed and unknown values all fall
  // back to "Updates".
  const Category categories[] = {{"0", "Updates"}, {"", "Updates"},   {"1", "Updates"},
                                 {"fail", "Updates"}, {"2", "UpdatesA"}, {"3", "UpdatesB"},
                                 {"4", "Updates"}};
  for (const Category& c : categories) {
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(rig().reset());
    category_ = c.value;
    // Nothing is published here, so the check ends at 100 after its one question.
    ASSERT_TRUE(run());
    ASSERT_EQ(calls("getObjects").size(), 1u);
    EXPECT_EQ(firstCall("getObjects")["settings"]["ClassName"].asString(), c.className);
  }

  struct Game {
    const char* record;
    int crit;  // -1: not stored
    bool multi;
  };
  // A CritUpdVer of 1 or 2 is stored, while 3 is ignored and leaves the value unset.
  // "Multidevices" is taken over in each row, and counts as false when the record lacks it.
  const Game games[] = {{R"({"CritUpdVer":1,"Multidevices":true})", 1, true},
                        {R"({"CritUpdVer":2})", 2, false},
                        {R"({"CritUpdVer":3,"Multidevices":true})", -1, true},
                        {R"({"Multidevices":false})", -1, false}};
  for (const Game& g : games) {
    SCOPED_TRACE(g.record);
    ASSERT_TRUE(rig().reset());
    // Without this the third row would still find the 2 stored by the second instead of nothing.
    // "Multidevices" is not cleared, so the second row must itself turn the first row's true back
    // to false.
    profile()->RemoveIntegerValue("CritUpdVer");
    Json::Value r = parse(g.record);
    r["GameVersion"] = "1.5.4";
    r["platform"] = "all";
    ASSERT_FALSE(rig().seed("UpdatesVer", list(r)).isNull());
    cloud()->CheckForGameUpdate();
    // The game update check has no progress of its own to follow, so the test waits until the
    // client is idle.
    ASSERT_TRUE(settle());
    EXPECT_EQ(profile()->GetIntegerValue("CritUpdVer", -1), g.crit);
    EXPECT_EQ(profile()->GetBoolValue("Multidevices", false), g.multi);
    const Json::Value asked = firstCall("getObjects")["settings"];
    EXPECT_EQ(asked["ClassName"].asString(), "UpdatesVer");
    EXPECT_EQ(Json::FastWriter().write(asked["constraint"]),
              "[[\"GameVersion\",\"equalTo\",\"1.5.4\"],[\"platform\",\"containedIn\",[\"Android\","
              "\"all\"]]]\n");
  }
}

// The run is killed after the first file has been moved into place; the
// next start on the same folder drops the half-made install and installs
// the whole update once.
TEST_F(ContentUpdateTest, AnInstallKilledHalfwayComesAgainWhole) {
  publish({{"a.txt", "new a", 1.25}, {"b.txt", "new b", 1.25}, {"pack.zip", zip(), 1.0}});
  // An older version is stored and saved, so the test can tell later whether the restart goes back
  // to 0 or only to 0.5.
  profile()->SetUpdateVersion(0.5);
  profile()->SaveProfile();
  // No request thread may be left at the fork holding a lock.
  ASSERT_TRUE(KNetwork::KSocket::waitForThreads(20000));
  ::fflush(nullptr);
  // The install is killed in a child process, so the test itself survives. The child shares the
  // data folder, but its changes to the profile in memory stay its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGKILL can't be caught, so no destructor or shutdown code gets to tidy up, as in a real
    // crash.
    CloudData::SetInstallStepHook([](const std::string&) { ::kill(::getpid(), SIGKILL); });
    cloud()->CheckForUpdates();
    // The condition never holds, so the frames go on until the hook kills the child. Should that
    // not happen, the child exits with code 3 instead of running on into the rest of the tests,
    // and the parent sees no signal.
    frames([] { return false; }, 20000);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  // The killed run left one file in place and the others downloaded.
  EXPECT_EQ(readFile(updates() + "a.txt"), "new a");
  // Finding b.txt still under its temporary name shows that all downloads come before the first
  // move into place.
  EXPECT_TRUE(fileExists(updates() + "b.txt_tmp"));

  // The next start, on the same folder (this process's profile never saw
  // the killed run: it reads the file again).
  CloudData::Shutdown();
  profile()->LoadProfile(Json::Value());
  // The flag was written to disk by the child before it began to install; it is what tells the
  // next start that the install did not finish.
  ASSERT_TRUE(profile()->GetDynamicCrashFlag());
  // The client was shut down above, so the new instance has to be given its environment again.
  startClient();
  ASSERT_TRUE(rig().reset());
  publish({{"a.txt", "new a", 1.25}, {"b.txt", "new b", 1.25}, {"pack.zip", zip(), 1.0}});
  cloud()->CheckForUpdates();
  // Checked before any frame runs: the half-made install is dropped inside CheckForUpdates itself.
  EXPECT_FALSE(fileExists(appData() + "Updates"));
  // The version goes to 0 and not back to 0.5, because the whole folder is gone, including
  // anything older updates had installed. Keeping 0.5 would leave those files out of the next
  // question.
  EXPECT_DOUBLE_EQ(profile()->GetUpdateVersion(), 0);
  EXPECT_FALSE(profile()->GetDynamicCrashFlag());
  CloudData* c = cloud();
  // run() would start a second check, so the wait for the end is spelled out here.
  ASSERT_TRUE(frames([c] {
    return ParseManager::GetInstance()->RequestCount() == 0 && !c->IsDownloading() &&
           c->GetUpdatingProgress() == 100.0f;
  }));
  const std::vector<Json::Value> asked = calls("getObjects");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(Json::FastWriter().write(asked[0]["settings"]["constraint"][1]),
            "[\"version\",\"greaterThan\",0]\n");
  // The archive's pictures are there but the archive is not, and no "_tmp" file of the killed run
  // is left.
  EXPECT_EQ(filesUnder(updates()),
            (std::vector<std::string>{"a.txt", "b.txt", "images/level1.png", "images/only1024.png"}));
  EXPECT_DOUBLE_EQ(profile()->GetUpdateVersion(), 1.25);
  EXPECT_FALSE(profile()->GetDynamicCrashFlag());
  // After a restart the saved profile agrees.
  GamePlay::PlayerProfile::Shutdown();
  // Loading anew after the shutdown reads the saved file, so these checks show that version and
  // flag were written out and not only held in memory.
  profile()->LoadProfile(Json::Value());
  EXPECT_DOUBLE_EQ(profile()->GetUpdateVersion(), 1.25);
  EXPECT_FALSE(profile()->GetDynamicCrashFlag());
}


// The application whose version names the folder the search paths look in
// first, as the running game's does.
struct VersionedApp : Kivo::KivoAppBase {
  VersionedApp() { SetVersion("1.5.4"); }
};

// A table the update replaces is read from the update once the tables
// reload, not from the package.
TEST_F(ContentUpdateTest, ATableReadsTheInstalledFileAfterTheReload) {
  // The packaged table ends at id 3 and the update adds id 4 with other values, so a lookup of 4
  // tells which of the two files was read.
  const char kPackaged[] =
      "<root><bonus id=\"1\" num=\"5\" type=\"moves\"/>"
      "<bonus id=\"3\" num=\"10\" type=\"moves\"/></root>";
  const char kUpdated[] =
      "<root><bonus id=\"1\" num=\"5\" type=\"moves\"/>"
      "<bonus id=\"3\" num=\"10\" type=\"moves\"/>"
      "<bonus id=\"4\" num=\"15\" type=\"hammer\"/></root>";
  // Written into the asset folder before the tables load, where it takes the place of the packaged
  // table.
  ASSERT_TRUE(testsupport::writeFile(dir_.file("assets/properties/bonus.xml"), kPackaged));
  VersionedApp app;
  testsupport::useAppDataFolder(dir_.file("data"));
  Kivo::DataManager* tables = Kivo::DataManager::getInstance();
  // The table manager is one shared instance, so it may hold tables read earlier; this makes it
  // read the packaged one.
  tables->reloadAll();
  // The package knows three continues: a fourth gets the last one's bonus.
  ASSERT_EQ(tables->GetBonusData(4).id, 3);
  publish({{"bonus.xml", kUpdated, 1.5, "properties"}});
  // The test does not reload the tables itself afterwards; the update has to do it, and the
  // pointer obtained before must then give the new values.
  ASSERT_TRUE(run());
  EXPECT_FALSE(cloud()->IsUpdateFailed());
  const auto fourth = tables->GetBonusData(4);
  EXPECT_EQ(fourth.id, 4);
  EXPECT_EQ(fourth.num, 15);
  EXPECT_EQ(fourth.type, "hammer");
  // The next start reads it so too.
  Kivo::DataManager::Shutdown();
  // After the shutdown a new instance reads its tables from scratch and must find the installed
  // file without any update running.
  EXPECT_EQ(Kivo::DataManager::getInstance()->GetBonusData(4).num, 15);
  // Drops the instance again, so later tests don't get tables that came from this test's folder.
  Kivo::DataManager::Shutdown();
}

}  // namespace
}  // namespace cloudtest
