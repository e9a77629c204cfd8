/*
 * Runs a test body in a child process dressed up as a chosen device, and stands in for the profile
 * and settings layers above the data tables. onDevice sets paths, activity answers and display key
 * first, then fills the instance object, runs the body and shuts the data manager down. The fakes
 * and the tests meet in the function-local statics at the bottom; what a body changes there stays
 * in its child process.
 */
#include "tests/foundation/data/DataTestSupport.h"

#include <gtest/gtest.h>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/contract/ProfileUpdates.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/display/MDisplay.h"
#include "host/FileUtils.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/support/TestSupport.h"

namespace datatest {

const Device kRetinaPhone88{"retina phone _88", true, false, "_88", true};
const Device kRetinaPhone40{"retina phone _40", true, false, "_40", true};
const Device kPhoneNoRetina{"phone without retina", false, false, "_88", true};
const Device kTablet57{"tablet _57", false, false, "_57", false};
const Device kTabletOther{"tablet _999", false, false, "_999", false};
const Device kTabletRetina{"retina tablet", false, true, "_57", false};

const char kPropertiesJson[] = R"({"config": {"company": "Co", "folder_title": "Game"}})";

void writeTree(const std::string& root, const std::map<std::string, std::string>& files) {
  for (const auto& f : files) {
    const std::string path = root + "/" + f.first;
    // The folder is everything before the last slash, so "anim/hero.xml" makes root/anim. A slash
    // is always found, because path joins root and name with one.
    testsupport::run("mkdir -p " + testsupport::shellQuote(path.substr(0, path.rfind('/'))));
    ASSERT_TRUE(testsupport::writeFile(path, f.second)) << path;
  }
}

void onDevice(const Device& device, const std::string& assets, const std::string& data,
              const std::function<void(TestApp&)>& body) {
  SCOPED_TRACE(device.label);
  testsupport::inChild([&] {
    host::FileUtils::getInstance()->setAssetRoot(assets + "/");
    host::FileUtils::getInstance()->setWritablePath(data + "/");
    TESTJVM_REQUIRE();
    ASSERT_TRUE(testactivity::install());
    testactivity::setStaticBool("phone", device.bridgePhone);
    testactivity::setStaticBool("fireTV", device.fireTV);
    MDisplay::supportedDimension.key = device.key;
    TestApp app;
    // What the shell's refresh would set.
    Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
    // Set apart from the bridge's answer: kPhoneNoRetina has the bridge deny being a phone while
    // this flag is true.
    inst.mIsPhone = device.phone;
    // Asked from the display rather than the Device, so the activity answers above must already be
    // in place.
    inst.mIsRetina = MDisplay::isRetina();
    inst.mFieldSize = device.key;
    body(app);
    Kivo::DataManager::Shutdown();
  });
}

std::vector<std::string>& profileCalls() {
  static std::vector<std::string> calls;
  return calls;
}

std::map<std::wstring, std::map<std::string, int>>& layoutPanels() {
  static std::map<std::wstring, std::map<std::string, int>> panels;
  return panels;
}

int& layoutReloads() {
  static int reloads = 0;
  return reloads;
}

}  // namespace datatest

// The fakes of the layers above.
namespace GamePlay {
bool SetProfileUpdateVersion(double version) {
  datatest::profileCalls().push_back("version " + std::to_string(static_cast<int>(version)));
  return true;
}
bool SaveProfile() {
  datatest::profileCalls().push_back("save");
  return true;
}
}  // namespace GamePlay

namespace Kivo {
Settings* Settings::getInstance() {
  static Settings settings;
  return &settings;
}
bool Settings::ExtractInterfaceSettings(std::wstring panel, std::map<std::string, int>& out) {
  // find, unlike operator[], adds no entry for an unknown panel; out is then left as it came and
  // the call still succeeds.
  auto it = datatest::layoutPanels().find(panel);
  if (it != datatest::layoutPanels().end())
    for (const auto& kv : it->second) out[kv.first] = kv.second;
  return true;
}
void Settings::Reload() { ++datatest::layoutReloads(); }
}  // namespace Kivo
