/*
 * Runs simulated devices one after another through the one shared synchronizer. The suite builds a
 * single asset folder, and each test then configures the synchronizer on top of the queue fixture.
 * The action helpers point the synchronizer's callbacks at their device, start the work and pump
 * frames until it goes quiet. Since there is one callback target, a device's work should settle
 * before the next device is used.
 */
#include "tests/profile/login/LoginFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "game/profile/ProgressJson.h"
#include "host/FileUtils.h"

namespace cloudtest {

std::string CloudTest::sAssets;

void CloudTest::SetUpTestSuite() {
  // Static, because sAssets keeps only the path while the folder object has to outlive this
  // function.
  static testsupport::TempDir assets;
  sAssets = assets.path();
  ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", sAssets), 0);
  std::string levels;
  for (int l = 1; l <= 12; ++l)
    levels += "<level name='" + std::to_string(l) + "' type='moves' moves='20' star1='1000' star2='3000' star3='6000'/>";
  ASSERT_TRUE(testsupport::writeFile(assets.file("properties/match3_puzzle.xml"),
                                     "<root><levels>" + levels + "</levels></root>"));
  ASSERT_TRUE(testsupport::writeFile(
      assets.file("properties/settings.xml"),
      testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/settings.xml")));
  host::FileUtils::getInstance()->setAssetRoot(sAssets + "/");
}

void CloudTest::SetUp() {
  queuetest::QueueTest::SetUp();
  sync().Configure(testsupport::BackendRig::kAppId, testsupport::BackendRig::kRestKey, rig().functionsUrl());
  sync().SetInternetCheck([] { return sInternet; });
}

void CloudTest::TearDown() {
  // What the profiles logged tells why a flow went astray.
  if (HasFailure())
    for (const std::string& line : log.lines()) std::fprintf(stderr, "%s\n", line.c_str());
  // The reverse of SetUp: the synchronizer goes before the queue fixture it was configured on.
  ProfileSynchronizer::Shutdown();
  queuetest::QueueTest::TearDown();
}

std::unique_ptr<Device> CloudTest::device(const std::string& name, const std::string& adId,
                                          const std::string& vendorId) {
  const std::string folder = dir_.file(name) + "/";
  std::filesystem::create_directories(folder);
  return std::unique_ptr<Device>(new Device(folder, adId, vendorId));
}

bool CloudTest::pump(Device& d) {
  sync().SetCallbacks(&d.answers);
  int idle = 0;
  // One quiet frame is not enough, as an answer may start the next request a frame later. Three in
  // a row are needed and a busy frame starts the count again: quiet, quiet, busy, quiet, quiet,
  // quiet ends on the sixth.
  return frames([&] {
    sync().Update();
    const bool quiet = !sync().ProgressRunning() && !sync().DeviceRunning() &&
                       ParseManager::GetInstance()->RequestCount() == 0;
    idle = quiet ? idle + 1 : 0;
    return idle >= 3;
  });
}

void CloudTest::install(Device& d) {
  sync().SetCallbacks(&d.answers);
  d.LoadProfile(Json::Value());
  ASSERT_TRUE(pump(d));
}

// The first pump brings in the answers. The comparison runs only if both came, and the second pump
// drains whatever it started. A failed ASSERT leaves this helper, not the calling test.
void CloudTest::login(Device& d, const std::string& facebookId) {
  d.facebookId = facebookId;
  sync().SetCallbacks(&d.answers);
  d.Login(false);
  ASSERT_TRUE(pump(d));
  if (d.BothAnswersCame()) d.CompareWithTemp();
  ASSERT_TRUE(pump(d));
}

void CloudTest::play(Device& d, int from, int to, int score) {
  for (int l = from; l <= to; ++l) d.SaveLevel(l, 3, score);
  ASSERT_TRUE(d.SaveProfile());
  sync().SetCallbacks(&d.answers);
  d.DoBackup();
  ASSERT_TRUE(pump(d));
}

Json::Value CloudTest::records(const std::string& className) {
  queuetest::Recorder recorder;
  Json::Value q = getObjects(className);
  const int id = QueryManager::GetInstance()->Push_query(q, &recorder, recorder.callback());
  EXPECT_GE(id, 0);
  EXPECT_TRUE(frames([&] { return !recorder.answers.empty(); }));
  // Without an answer the caller gets an empty array, so counting its records still works.
  if (recorder.answers.empty()) return Json::Value(Json::arrayValue);
  return queuetest::parse(recorder.answers[0].second)["result"]["result"];
}

// A "p" array holds entries that start with the level number; otherwise the member names carry it,
// "l12" giving 12. Names come in text order, "l10" before "l2", hence the sort.
std::vector<int> LevelsOf(const Json::Value& record) {
  std::vector<int> out;
  const Json::Value& p = GamePlay::progressjson::Member(record, "Progress");
  if (p.isObject() && p.isMember("p")) {
    for (const Json::Value& e : p["p"])
      if (e.isArray() && !e.empty()) out.push_back(e[0].asInt());
  } else if (p.isObject()) {
    for (const std::string& key : p.getMemberNames()) out.push_back(std::stoi(key.substr(1)));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Both ends are included: 4 to 6 gives 4, 5, 6, and from above to gives an empty list.
std::vector<int> CloudTest::Range(int from, int to) {
  std::vector<int> out;
  for (int l = from; l <= to; ++l) out.push_back(l);
  return out;
}

std::vector<int> Device::Levels() const { return LevelsOf(GetDocument()["Progress"][1]); }

}  // namespace cloudtest
