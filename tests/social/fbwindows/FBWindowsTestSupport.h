// The Facebook windows over the shell's popup rig (the real centre stage of
// a headless GL surface): the art of our content scripts, the shipped
// layouts and texts, a bitmap font for the texts, and the social code over
// a real profile in the rig's app-data folder, with the desktop activity's
// providers in the test JVM (the platform's answers, the internet flag). A
// login is played through the Facebook client's own answers or made through
// the desktop Facebook provider.
#pragma once

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/windows/TWaitWindow.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/fbwindows/AskWindow2.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/economy/notices/NoticeTestSupport.h"
#include "game/shell/Client.h"
#include "game/shell/StandInParts.h"
#include "halvex/display/MDisplay.h"
#include "tests/social/facebook/SocialFixture.h"
#include "tests/social/platform/PlatformFixture.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"
#include "tests/support/TestSupport.h"

namespace fbwindowstest {

// The notice windows' rig (the window kit's art, the shipped layouts and
// texts, the bitmap font) with the Facebook windows' art and the shipped
// common textures.
class FBWindowsTest : public noticetest::NoticeTest {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    ASSERT_TRUE(bench_.makeContent());
    ASSERT_TRUE(bench_.start());
    noticetest::NoticeTest::SetUp();
    for (const char* script : {"make_fbwindows_art.py", "make_facebook_art.py", "make_cheats_art.py",
                               "make_map_window_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/res.xml"),
        testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/res.xml")));
    TResourceManager::GetInstance()->LoadCommon();
    Kivo::FONT_ZEZOZ_IVU_70 = font_.get();

    profile_.reset(new socialtest::QuietProfile(dir_.file("appdata/")));
    Kivo::social::UseProfile(profile_.get());
    Kivo::TInstances::GetTInst().mInternet = true;
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    // The wait window logs in through the social library's own session.
    Kivo::Neighbours n = forward_.neighbours();
    n.facebook = Kivo::OwnFacebookSession();
    Kivo::SetNeighbours(n);
    MDisplay::getZURFaceBookCallBack() = &Kivo::Client::FaceBook_message;
    fb_ = Kivo::social::TFacebook::GetInstance();
    fb_->SetFocusCheck([] { return true; });
    friends_ = Kivo::social::FriendManager::GetInstance();
  }
  void TearDown() override {
    MDisplay::getZURFaceBookCallBack() = nullptr;
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    Kivo::social::TFacebook::ShutDown();
    Kivo::social::FriendManager::Destroy();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    Kivo::social::UseProfile(nullptr);
    profile_.reset();
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    Kivo::FONT_ZEZOZ_IVU_70 = nullptr;
    noticetest::NoticeTest::TearDown();
  }

  void Send(const std::string& name, const std::string& data) {
    fb_->SetEventFromFacebook(socialtest::Event(name, socialtest::Parse(data)));
  }
  // The login as the client hears it: the platform's yes, the account, the
  // friends' pages (each friend an object of the graph's friends answer)
  // and the profile's answer.
  void LogIn(const std::vector<std::string>& friendsJson = {}) {
    fb_->Login();
    Send("Login", R"({"loginAnswer":true})");
    fb_->update();
    Send("AccountInfo",
         R"({"id":"100000000000101","first_name":"Mira","last_name":"Quell","gender":"female",
             "picture":{"data":{"is_silhouette":true,"url":""}}})");
    fb_->update();
    std::string page = R"({"data":[)";
    for (size_t i = 0; i < friendsJson.size(); ++i) page += (i ? "," : "") + friendsJson[i];
    page += R"(],"paging":{},"summary":{"total_count":)" + std::to_string(friendsJson.size()) + "}}";
    Send("FriendsInfo", page);
    fb_->update();
    fb_->ProfileCame();
    profile_->SetLoginStatus(true);
    ASSERT_TRUE(fb_->IsLogged());
  }
  std::unique_ptr<socialtest::QuietProfile> profile_;
  // The shipped layout with the ask window moved onto the rig's smaller
  // screen.
  void AskWindowOnTheRig() {
    std::string panels = testsupport::readFile(dir_.file("properties/panels_settings.xml"));
    const std::string shipped = R"(<base x="303" y="110"/>)";
    const size_t at = panels.find(shipped, panels.find("<AskWindow>"));
    ASSERT_NE(at, std::string::npos);
    panels.replace(at, shipped.size(), R"(<base x="20" y="20"/>)");
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/panels_settings.xml"), panels));
    Kivo::Settings::ExtractInterfaceSettings_all();
  }
  // One frame of the providers, the Facebook client and the screen.
  void Frame(popuptest::Owner* owner = nullptr) {
    bench_.frame();
    fb_->update();
    Step(1.0f / 60, owner);
  }
  void Frames(int n, popuptest::Owner* owner = nullptr) {
    for (int i = 0; i < n; ++i) Frame(owner);
  }
  // What a rig runs before each frame a test waits through (the backend's
  // queue).
  virtual void BeforeFrame() {}
  template <typename Done>
  bool FramesUntil(Done done, popuptest::Owner* owner, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) {
      BeforeFrame();
      Frame(owner);
    }
    return done();
  }
  Kivo::TWaitWindow* WaitWindow() {
    for (const auto& a : stage_->GetActors())
      if (a.GetActorName() == Kivo::kWaitWindowName) return dynamic_cast<Kivo::TWaitWindow*>(a.GetActorWidget());
    return nullptr;
  }
  // The ask window's login button, the provider's login, the profile's
  // answer (the test's) and the wait window's OK, until the window lists
  // the friends.
  void LogInThroughTheWindow(Kivo::AskWindow2* w, popuptest::Owner* owner) {
    forward_.loginState = 2;
    Tap(w->LoginButton());
    ASSERT_TRUE(FramesUntil([&] { return WaitWindow() != nullptr; }, owner));
    ASSERT_TRUE(FramesUntil([&] { return fb_->AccountArrived() && fb_->FriendsArrived(); }, owner))
        << bench_.log();
    Frames(6, owner);  // the invitable friends
    EXPECT_TRUE(w->AllRows().empty()) << "no lists before the profile's login";
    fb_->ProfileCame();
    profile_->SetLoginStatus(true);
    forward_.facebookLogged = true;
    forward_.loginState = 0;
    ASSERT_TRUE(FramesUntil([&] { return WaitWindow() && WaitWindow()->mFinished; }, owner));
    WaitWindow()->ButtonDepress(WaitWindow()->mOkButton->GetID());
    ASSERT_TRUE(FramesUntil([&] { return WaitWindow() == nullptr; }, owner));
    ASSERT_TRUE(FramesUntil([&] { return !w->PlayingRows().empty(); }, owner));
  }
  // The cached-background road: the window opened through the owner
  // composes its background (the shared picture of that name) and writes
  // the cache file; `first` sees it open. Then it closes, and as in a later
  // run its description and the picture in memory are gone, so the window
  // opened again can only take the picture from the cache file.
  template <typename Open, typename First>
  auto ReopenedFromTheCache(popuptest::Owner& owner, Open open, const std::string& description,
                            const wchar_t* picture, First first) -> decltype(open()) {
    auto* w = open();
    if (!w) return nullptr;
    first(w);
    w->KeyUp(98);
    Steps(90, &owner);
    EXPECT_EQ(std::remove(dir_.file(description).c_str()), 0) << description;
    EXPECT_TRUE(app_->GetImageManager()->RemoveSharedImage(picture, L"")) << Kivo::KivoStringToString(picture);
    return open();
  }
  // Pixels of a screen rectangle (cut to the screen) whose colours differ
  // between two screens.
  static int DifferingPixels(const gltest::Image& a, const gltest::Image& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(kH, y0 + h); ++y)
      for (int x = std::max(0, x0); x < std::min(kW, x0 + w); ++x) {
        const gltest::RGBA p = a.at(x, y), q = b.at(x, y);
        n += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    return n;
  }

  // The provider's log lines of a call, the call's name cut.
  std::vector<std::string> Calls(const std::string& name) const {
    std::vector<std::string> out;
    std::istringstream in(bench_.log());
    for (std::string line; std::getline(in, line);)
      if (line.rfind(name + " ", 0) == 0) out.push_back(line.substr(name.size() + 1));
    return out;
  }

  // Owners outlive the stage's clean-up, which tells them of windows a
  // failed test left open.
  popuptest::Owner owner_, secondOwner_;
  testsupport::DesktopBench bench_;
  socialtest::Forwarder forward_;
  Kivo::social::TFacebook* fb_ = nullptr;
  Kivo::social::FriendManager* friends_ = nullptr;
};

}  // namespace fbwindowstest
