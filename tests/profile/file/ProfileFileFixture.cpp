/*
 * Gives each test a known world: its own app-data and asset folders, game version "1.5.1" and a
 * fixed wall clock. Tests build a saved game with document(), put it on disk with writeSave(), and
 * read it back with loadedDocument(), which goes through a fresh profile. TearDown() clears the
 * save hook, the clock and the folder source, because these are process-wide and would reach the
 * next test.
 */
#include "tests/profile/file/ProfileFileFixture.h"

#include <filesystem>

#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "host/Clock.h"
#include "host/FileUtils.h"
#include "tests/support/AppDataFolder.h"

namespace profiletest {

void ProfileFileTest::SetUp() {
  appData_ = testsupport::useAppDataFolder(dir_.file("data"));
  const std::string assets = dir_.file("assets");
  ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", assets), 0);
  host::FileUtils::getInstance()->setAssetRoot(assets + "/");
  Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
  host::Clock::setWallTime(1767225600);
}

void ProfileFileTest::TearDown() {
  GamePlay::PlayerProfile::SetSaveStepHook(nullptr);
  host::Clock::setWallTime(0);
  Kivo::SetAppDataFolderSource(nullptr);
}

Json::Value ProfileFileTest::document(int coins, const std::string& version) {
  Json::Value doc;
  Json::Value& device = doc["Device"];
  device.append("dev-1");
  // Index 1 lies one past the id just appended, so the array grows and the record becomes the pair
  // [id, values].
  device[1]["Coins"] = coins;
  device[1]["Hearts"] = 5;
  device[1]["GameVersion"] = version;
  Json::Value& progress = doc["Progress"];
  progress.append("dev-1");
  progress[1]["Progress"]["l1"].append(1);
  progress[1]["Progress"]["l1"].append(3);
  progress[1]["Progress"]["l1"].append(5000);
  progress[1]["Progress"]["l1"].append(true);
  progress[1]["Version"] = version;
  doc["LoginStatus"] = false;
  return doc;
}

void ProfileFileTest::writeSave(const Json::Value& doc, bool plain, const std::string& name) {
  std::string text = Json::StyledWriter().write(doc);
  if (!plain) GamePlay::PlayerProfile::ConvertData(text);
  ASSERT_TRUE(testsupport::writeFile(appData_ + name, text));
}

std::vector<std::string> ProfileFileTest::messages(const testsupport::LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.lines()) {
    const size_t at = line.find(": ");
    // Only the first ": " cuts, so "x: y: z" gives "y: z".
    out.push_back(at == std::string::npos ? line : line.substr(at + 2));
  }
  return out;
}

Json::Value ProfileFileTest::loadedDocument() {
  TestProfile p;
  // A null document makes the profile read its own save file.
  p.LoadProfile(Json::Value());
  return p.GetDocument();
}

}  // namespace profiletest
