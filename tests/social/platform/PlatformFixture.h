// The social fixture over the desktop Facebook provider: the platform's
// answers reach the game's Facebook handler on the frame, which hands them
// to the client; a frame then runs the client's step.
#pragma once

#include "game/shell/Client.h"
#include "halvex/display/MDisplay.h"
#include "tests/social/facebook/SocialFixture.h"
#include "tests/social/platform/ProviderCalls.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"

namespace socialtest {

// The shell's recorder, with the Facebook answers going on to the client.
struct Forwarder : shelltest::Recorder {
  void SetEventFromFacebook(const Json::Value& e) override {
    Kivo::social::TFacebook::GetInstance()->SetEventFromFacebook(e);
  }
};

class PlatformTest : public SocialTest {
 protected:
  void SetUp() override {
    TESTJVM_REQUIRE();
    ASSERT_TRUE(bench.makeContent());
    ASSERT_TRUE(bench.start(benchOptions));
    SocialTest::SetUp();
    Kivo::SetNeighbours(forward.neighbours());
    MDisplay::getZURFaceBookCallBack() = &Kivo::Client::FaceBook_message;
  }
  void TearDown() override {
    MDisplay::getZURFaceBookCallBack() = nullptr;
    SocialTest::TearDown();
  }
  bool Frame() {
    const bool ok = bench.frame();
    fb->update();
    return ok;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  template <typename Done>
  bool FramesUntil(Done done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }
  // The provider's log lines that start with the call's name, the name cut.
  std::vector<std::string> Calls(const std::string& name) const {
    return socialtest::ProviderCalls(bench.log(), name);
  }
  int CountCalls(const std::string& name) const {
    int n = 0;
    for (const std::string& c : forward.calls) n += c == name;
    return n;
  }
  // Logs in through the provider; the profile's answer is the test's.
  void LogIn() {
    fb->Login();
    ASSERT_TRUE(FramesUntil([&] { return fb->FriendsArrived() && fb->AccountArrived(); }))
        << fb->PendingEventCount() << " " << bench.frames() << "\n" << bench.log();
    Frames(6);  // the invitable friends and both request pages
  }

  testsupport::DesktopBench bench;
  std::vector<std::string> benchOptions;  // the desktop activity's run options
  Forwarder forward;
};

}  // namespace socialtest
