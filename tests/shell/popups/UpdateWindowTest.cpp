// The new-version prompt at both levels on the real stage: which buttons it
// has, what OK and the back key do, the store link reaching Java through the
// bridge, and the loading screen's flag once the prompt is gone.
#include "game/shell/Neighbours.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/UpdateWindow.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace {

using popuptest::Owner;

// A 120 x 80 plate at (340, 260); a 40 x 20 OK at (380, 310) and a
// 20 x 20 close button at (435, 265).
class UpdateWindowTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    TESTJVM_REQUIRE();
    ASSERT_TRUE(testactivity::install());
    Kivo::SetNeighbours(recorder_.neighbours());
    picture("images/commons/windows/base_connect", 120, 80, 0xFF808080u);
    picture("images/commons/buttons/btn_ok", 40, 20, 0xFF00FF00u);
    picture("images/commons/buttons/btn_close", 20, 20, 0xFFFF0000u);
    layout(R"(<UpdateWindow><yes y="50"/><no x="95" y="5"/>
      <text x="10" y="10" w="100" h="30"/></UpdateWindow>)");
  }
  void TearDown() override {
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    popuptest::PopupTest::TearDown();
  }
  shelltest::Recorder recorder_;
};

TEST_F(UpdateWindowTest, EachLevelAnswersOkCloseAndBackAsItShould) {
  struct Case {
    int level;
    const char* link;
    const char* action;
    bool opens, stays;
  };
  const Case cases[] = {
      {1, "https://store.example/halvex", "ok", true, false},
      {1, "", "ok", false, false},
      {1, "https://store.example/halvex", "close", false, false},
      {1, "https://store.example/halvex", "back", false, false},
      {2, "https://store.example/halvex", "ok", true, true},
      {2, "", "ok", false, true},
      {2, "https://store.example/halvex", "back", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.link + " " + c.action);
    texts(std::string(R"(<String id="NEW_UPDATE">A new version is out</String>)") +
          R"(<String id="GP_LINK">)" + c.link + "</String>");
    testactivity::takeLog();
    recorder_.bools["UpdWindowPush"] = true;
    Owner owner;
    auto* prompt = new Kivo::UpdateWindow(c.level);
    EXPECT_EQ(prompt->mCloseButton == nullptr, c.level == 2);
    EXPECT_EQ(prompt->mText, L"A new version is out");
    stage_->Push(L"UpdateWindow", prompt, &owner, false, 0);
    Steps(40);
    const std::string action = c.action;
    if (action == "ok") Click(400, 320);
    if (action == "close") Click(445, 275);
    if (action == "back") prompt->KeyUp(98);
    Steps(90);
    // The activity logs the link and then its code points.
    const std::string log = testactivity::takeLog();
    EXPECT_EQ(log.substr(0, log.find('|', 8) + 1),
              c.opens ? std::string("OpenUrl|") + c.link + "|" : std::string(""));
    EXPECT_EQ(stage_->IsActorExist(L"UpdateWindow"), c.stays);
    EXPECT_EQ(recorder_.bools["UpdWindowPush"], c.stays);
    if (c.stays) {
      prompt->KeyUp(98);
      Steps(90);
      EXPECT_FALSE(stage_->IsActorExist(L"UpdateWindow"));
      EXPECT_FALSE(recorder_.bools["UpdWindowPush"]);
    }
  }
}

}  // namespace
