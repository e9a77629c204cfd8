// The question a first launch asks when the backend holds this device's
// progress, over the real stage: each answer leads to the right profile,
// every way out clears "load_question_window", and the window shows its
// plate and the buttons of its state.
#include "game/profile/LoadProgress.h"

#include "game/profile/PlayerProfile.h"
#include "game/shell/windows/Button.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace {

using popuptest::Owner;

// A real profile in the test's app-data folder; what it sends to the
// backend is kept instead.
class QuestionProfile : public GamePlay::PlayerProfile {
 public:
  std::string folder;
  std::vector<Json::Value> deviceSends;

 protected:
  std::string AppDataFolder() override { return folder; }
  std::string AdId() override { return "ad-q"; }
  std::string VendorId() override { return "vendor-q"; }
  void SendDeviceRequest(const Json::Value& query, bool) override { deviceSends.push_back(query); }
  void SendProgressRequest(const Json::Value&, bool) override {}
  bool DeveloperMode() override { return false; }
  std::string RunningVersion() override { return "1.5.1"; }
  void ReloadTutorialStep() override {}
};

// The backend's record for this device: two levels and 77 coins.
Json::Value FoundRecord() {
  Json::Value r;
  Json::Reader().parse(R"({"objectId": "srv-1", "AdId": "ad-q", "VendorId": "vendor-q", "Facebook_ID": "",
                           "Coins": 77, "Hearts": 5, "MaxHearts": 5,
                           "Progress": {"p": [[1, 6000, 3], [2, 3500, 2]]}})",
                       r);
  return r;
}

class LoadProgressTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    // A 160 x 80 grey plate, at (320, 260) on the 800 x 600 screen; 40 x 30
    // buttons: yes green at (10, 45), no red at (110, 45) of the plate, OK
    // blue centred on the screen at the same height.
    picture("images/commons/windows/base_connect", 160, 80, 0xFF808080u);
    picture("images/commons/buttons/btn_yes", 40, 30, 0xFF00FF00u);
    picture("images/commons/buttons/btn_no", 40, 30, 0xFFFF0000u);
    picture("images/commons/buttons/btn_ok", 40, 30, 0xFF0000FFu);
    layout(R"(<ProgressQuestion><yes x="10" y="45" w="40" h="30"/><no x="110" y="45" w="40" h="30"/>
      <text x="10" y="5" w="140" h="35"/></ProgressQuestion>)");
    texts(R"(<String id="SYNCHRONIZATION_FOUND">Found</String>
             <String id="SYNCHRONIZATION_COMPLETE">Complete</String>)");
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/settings.xml"),
        testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/settings.xml")));
    ASSERT_EQ(testsupport::runContentScript("make_start_profile.py", dir_.path()), 0);
    profile_.folder = dir_.file("appdata/");
    profile_.LoadProfile(Json::Value());
    profile_.deviceSends.clear();
  }

  // The first launch's answer makes the question; it flies in.
  Kivo::LoadProgress* ask() {
    // As the first launch's load leaves it while the question is open.
    profile_.SetBoolValue("load_question_window", true);
    profile_.FirstLaunch(FoundRecord());
    auto* window = dynamic_cast<Kivo::LoadProgress*>(profile_.TakeQuestionWindow());
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    // Handed over once only.
    EXPECT_EQ(profile_.TakeQuestionWindow(), nullptr);
    EXPECT_TRUE(owner_.Push_to_queue(L"ProgressQuestion", window, &owner_));
    Steps(40, &owner_);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
    return window;
  }
  // Runs until the window has flown out and is deleted.
  void close() {
    Steps(90, &owner_);
    EXPECT_TRUE(stage_->GetActors().empty());
    EXPECT_EQ(profile_.GetLoadQuestion(), nullptr);
    EXPECT_FALSE(profile_.HaveBoolValue("load_question_window"));
  }
  int coins() { return profile_.GetDocument()["Device"][1]["Coins"].asInt(); }

  QuestionProfile profile_;
  Owner owner_;
};

TEST_F(LoadProgressTest, YesLoadsTheServerProgressThenOkWritesItBack) {
  Kivo::LoadProgress* window = ask();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->mText, L"Found");
  Click(350, 320);  // yes
  Steps(30, &owner_);
  EXPECT_EQ(coins(), 77);
  EXPECT_EQ(profile_.GetLevels().size(), 2u);
  EXPECT_EQ(profile_.GetDeviceId(), "srv-1");
  // Saved before anything else can happen.
  Json::Value saved;
  ASSERT_TRUE(GamePlay::PlayerProfile::ReadSaveFile(profile_.folder + "player.prf", saved));
  EXPECT_EQ(saved["Device"][1]["Coins"], 77);
  EXPECT_EQ(window->mText, L"Complete");
  EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
  EXPECT_TRUE(profile_.deviceSends.empty());
  // Only OK is left: the yes and no places show the plate.
  const gltest::Image img = Screen();
  EXPECT_TRUE(rendertest::near(img.at(350, 320), {128, 128, 128, 255}, 3)) << img.at(350, 320);
  EXPECT_TRUE(rendertest::near(img.at(450, 320), {128, 128, 128, 255}, 3)) << img.at(450, 320);
  EXPECT_TRUE(rendertest::near(img.at(400, 320), {0, 0, 255, 255}, 3)) << img.at(400, 320);
  Click(400, 320);  // OK
  close();
  ASSERT_EQ(profile_.deviceSends.size(), 1u);
  const Json::Value& record = profile_.deviceSends[0]["data"][0];
  EXPECT_EQ(profile_.deviceSends[0]["Method"], "save");
  EXPECT_EQ(record["objectId"], "srv-1");
  EXPECT_EQ(record["Coins"], 77);
  EXPECT_EQ(record["AdId"], "ad-q");
}

TEST_F(LoadProgressTest, NoKeepsTheNewDeviceAndWritesItOverTheRecord) {
  Kivo::LoadProgress* window = ask();
  ASSERT_TRUE(window);
  const gltest::Image img = Screen();
  EXPECT_TRUE(rendertest::near(img.at(325, 265), {128, 128, 128, 255}, 3)) << img.at(325, 265);
  EXPECT_TRUE(rendertest::near(img.at(350, 320), {0, 255, 0, 255}, 3)) << img.at(350, 320);
  EXPECT_TRUE(rendertest::near(img.at(450, 320), {255, 0, 0, 255}, 3)) << img.at(450, 320);
  Click(450, 320);  // no
  close();
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(profile_.GetLevels().empty());
  ASSERT_EQ(profile_.deviceSends.size(), 1u);
  const Json::Value& record = profile_.deviceSends[0]["data"][0];
  EXPECT_EQ(record["objectId"], "srv-1");
  EXPECT_EQ(record["Coins"], 0);
  // The server's levels are replaced by this device's (none).
  EXPECT_TRUE(record["Progress"].isObject() && record["Progress"].empty()) << record["Progress"];
}

TEST_F(LoadProgressTest, TheBackKeyClosesWithoutWritingOverTheRecordAndNotTwice) {
  struct Case {
    const char* what;
    bool afterYes;
  } cases[] = {{"the question", false}, {"the confirmation", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_.deviceSends.clear();
    Kivo::LoadProgress* window = ask();
    ASSERT_TRUE(window);
    if (c.afterYes) {
      Click(350, 320);
      Steps(30, &owner_);
    }
    window->KeyUp(97);  // not the back key
    Steps(5, &owner_);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
    window->KeyUp(98);
    EXPECT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    EXPECT_FALSE(profile_.HaveBoolValue("load_question_window"));
    // While it flies out neither the key nor a button does anything.
    profile_.SetBoolValue("load_question_window", true);
    window->KeyUp(98);
    window->ButtonDepress(Kivo::LoadProgress::kNo);
    EXPECT_TRUE(profile_.HaveBoolValue("load_question_window"));
    profile_.RemoveBoolValue("load_question_window");
    close();
    EXPECT_EQ(owner_.pops.size(), c.afterYes ? 2u : 1u);
    if (c.afterYes) {
      // The loaded profile is the found record's already.
      EXPECT_TRUE(profile_.deviceSends.empty());
      EXPECT_EQ(profile_.GetDeviceId(), "srv-1");
      continue;
    }
    // Nothing goes to the record found: this device registers its own, and
    // no later backup can write over the progress found.
    ASSERT_EQ(profile_.deviceSends.size(), 1u);
    EXPECT_FALSE(profile_.deviceSends[0]["data"][0].isMember("objectId"));
    EXPECT_EQ(profile_.deviceSends[0]["data"][0]["AdId"], "ad-q");
    EXPECT_TRUE(profile_.GetDeviceId().empty());
    EXPECT_TRUE(profile_.GetProgressId().empty());
  }
}

}  // namespace
