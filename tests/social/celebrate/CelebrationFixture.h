// The celebration windows on the shell's popup rig (the real stage of a
// headless GL surface, a temporary package and app-data folder) with the
// social code over a real player profile: pictures, layouts and texts are
// the test's own, made here.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "tests/economy/EconomyWindowTest.h"
#include "tests/social/facebook/SocialFixture.h"
#include "tests/support/TestSupport.h"

namespace celebratetest {

// Gives the celebration tests one ready world: a profile, the player's own record, friends,
// pictures, layouts and texts. SetUp puts the profile and the record into the program's globals
// and then calls Package(), which writes the art and the layout that the tests' expected numbers
// come from. Tests make friends with Friend(), hand them pictures with GiveAvatar(), bring a
// window to rest with FlyIn() and look inside it with StateOf() or drawnWindow(). TearDown takes
// the globals down again in an order that keeps the profile alive until nothing points at it. The
// colours are ARGB with full alpha.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kGrey = 0xFF808080u;

class CelebrationTest : public economytest::EconomyWindowTest {
 protected:
  void SetUp() override {
    // The base goes first because the temporary folder, the app and the stage used below come from
    // it.
    economytest::EconomyWindowTest::SetUp();
    profile_ = std::make_unique<socialtest::QuietProfile>(dir_.file("appdata/"));
    // Both calls get the bare pointer while profile_ stays the owner, so both have to be cleared
    // before profile_ is reset.
    GamePlay::TProfile::SetProfile(profile_.get());
    Kivo::social::UseProfile(profile_.get());
    // me() reads this global, so the record has to be here before the lines that fill it in.
    Kivo::TInstances::GetTInst().mMyFriend = Kivo::MakeFriendRecord();
    me()->facebookId = "1000";
    me()->firstName = L"Ann";
    me()->gender = "female";
    Kivo::TInstances::GetTInst().mAnalyticsOff = true;
    Kivo::TInstances::GetTInst().mInternet = true;
    Package();
  }
  void TearDown() override {
    // Windows go first, from the stage and then from the delete list, while the profile, the
    // friend manager and the player's record they may use still exist.
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    Kivo::social::TFacebook::ShutDown();
    Kivo::social::FriendManager::Destroy();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    Kivo::TInstances::GetTInst().mAnalyticsOff = false;
    Kivo::social::UseProfile(nullptr);
    GamePlay::TProfile::SetProfile(nullptr);
    profile_.reset();
    economytest::EconomyWindowTest::TearDown();
  }

  // The social library's state behind a window.
  template <class S>
  static S& StateOf(Kivo::CelebrationWindow& w) {
    // The cast is unchecked: S has to be the state type that belongs to this window, such as
    // OutrunState for an Outrun.
    return *static_cast<S*>(w.mState);
  }

  // Looks the record up on each call, so a test that replaces mMyFriend gets the new one, and null
  // after a reset. The pointer is borrowed and must not be deleted.
  Kivo::FBFriend* me() { return Kivo::TInstances::GetTInst().mMyFriend.get(); }

  // A playing friend the friend manager knows (a fake one it does not).
  Kivo::FBFriend* Friend(const std::string& id, int carriageLevel = 0, bool fake = false,
                         const std::string& gender = "male") {
    auto record = std::make_shared<Kivo::FBFriend>();
    record->facebookId = id;
    // Widens the id char by char, which is right for plain ASCII ids only.
    record->firstName = std::wstring(id.begin(), id.end());
    record->carriageLevel = carriageLevel;
    record->fake = fake;
    record->gender = gender;
    record->installed = true;
    // This share keeps the returned bare pointer good to the end of the test, even for a fake
    // friend or after the manager lets the record go.
    records_.push_back(record);
    if (!fake) Kivo::social::FriendManager::GetInstance()->SetFbFriends({record});
    return record.get();
  }
  // A w x h picture of one colour given to the friend as its avatar.
  void GiveAvatar(Kivo::FBFriend* who, int w, int h, uint32_t argb) {
    // The file is named after the friend's id, so two friends with different ids do not overwrite
    // each other's picture.
    const std::string name = "avatars/" + who->facebookId;
    picture(name, w, h, argb);
    who->avatar.picture = app_->GetImageManager()->GetSharedImage(name, "");
    who->avatar.downloaded = true;
    // A failed ASSERT returns from this helper only, not from the test that called it, and it
    // needs the function to return void.
    ASSERT_NE(who->avatar.picture.Get(), nullptr);
  }

  // Carriage art for levels 1-3; level 3 has wheels but no body.
  void Package() {
    // The sizes differ so that a test can name a picture by its width: bodies 100 and 110, wheels
    // 20, 24 and 28, silhouettes 50 and 40. Changing one here changes the expected numbers in the
    // tests.
    picture("images/carriages/1/body", 100, 60, kRed);
    picture("images/carriages/1/wheel", 20, 20, kGrey);
    picture("images/carriages/2/body", 110, 64, kGreen);
    picture("images/carriages/2/wheel", 24, 24, kGrey);
    picture("images/carriages/3/wheel", 28, 28, kGrey);
    picture("images/carriages/shadow", 120, 10, 0x80000000u);
    picture("images/friends/silhouette", 50, 50, kBlue);
    picture("images/friends/silhouette_woman", 40, 50, kGreen);
    picture("images/commons/buttons/btn_ok", 80, 40, kGreen);
    picture("images/commons/buttons/btn_tell", 90, 40, kGreen);
    picture("images/commons/buttons/share_checkbox", 30, 30, kGrey);
    picture("images/commons/buttons/accept", 30, 30, kGreen);
    picture("art/close", 30, 30, kRed);
    picture("art/plate", 150, 100, 0xFF303060u);
    picture("art/text_plate", 100, 40, 0xFF202020u);
    picture("images/commons/fields/field_ava", 60, 60, kGrey);
    for (const char* name : {"images/commons/icons/column", "images/commons/icons/column_lateral"})
      picture(name, 30, 100, 0xFF604020u);
    for (const char* name : {"images/commons/icons/column_down_cover", "images/commons/icons/column_upper_cover",
                             "images/commons/icons/column_lateral_upper", "images/commons/icons/column_lateral_down"})
      picture(name, 40, 10, 0xFF806040u);
    for (const char* name : {"images/commons/icons/I", "images/commons/icons/II", "images/commons/icons/III"})
      picture(name, 20, 30, kRed);
    picture("images/commons/icons/crown", 30, 20, 0xFFFFD700u);
    for (const char* name : {"images/outrun/smoke_big", "images/outrun/smoke_small", "images/outrun/victory_rays",
                             "images/outrun/race_rays"})
      picture(name, 40, 40, 0x40FFFFFFu);
    // The resource list has to be on disk before LoadCommon() below reads it; its entries name the
    // art pictures made above.
    EXPECT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root><group name="common">
      <res name="btn.close" image="art/close"/><res name="window.standart" image="art/plate"/>
      <res name="window.text" image="art/text_plate"/></group></root>)"));
    TResourceManager::GetInstance()->LoadCommon();
    // One string carries the layouts of all the windows side by side. The seat size of 40 is what
    // the avatar scales in the carriage tests are worked out from.
    layout(std::string(R"(<TCarriageList><ava size="40"/>)") + LevelKeys(1) + LevelKeys(2) + LevelKeys(3) +
           R"(</TCarriageList>)" + OutrunLayout() + OvertakeLayout() + PedestalLayout());
    texts(R"(<String id="SHARE">share</String><String id="IDS_OUTRUN_TITLE">outrun</String>
      <String id="IDS_OVERTAKE_TITLE">overtake</String><String id="OVERTAKE_DESCRIPTION">you passed </String>
      <String id="IDS_PEDESTAL_TITLE">first</String><String id="FB.SHARE.FIRST.NAME">first on %d</String>)");
  }
  // All levels get the same offsets, so the tests expect the wheels at -30 and 30 whichever art is
  // used. LevelKeys(1) gives a level1 element.
  static std::string LevelKeys(int n) {
    const std::string p = "level" + std::to_string(n);
    return "<" + p + " wheel_y=\"10\" wheel_1_x=\"-30\" wheel_2_x=\"30\" ava_x=\"0\" ava_y=\"-20\"/>";
  }
  // The outrun tests work their numbers out from here: the window at x 100 and the carriage at 150
  // make a start of 250, and the carriage scale is a percentage, 50 for half size. The race takes
  // t seconds, in which the player rolls p and the friend f.
  static std::string OutrunLayout() {
    return R"(<Outrun><bg x="100"/><bg y="50"/><title w="300"/><title h="40"/>
      <title x="200"/><title y="20"/><btn close_x="560"/><btn close_y="0"/>
      <btn share_x="300"/><btn share_y="420"/><carriage x="150"/><carriage y="300"/>
      <carriage scale="50"/><carriage cr="255"/><carriage cg="255"/><carriage cb="0"/>
      <carriage spacing="10"/><smoke big_x="60"/><smoke big_y="300"/>
      <victory rays_x="150"/><victory rays_y="260"/><friend carriage_x="250"/>
      <friend carriage_y="200"/><friend carriage_scale="80"/><friend carriage_cr="0"/>
      <friend carriage_cg="255"/><friend carriage_cb="255"/><friend carriage_spacing="8"/>
      <smoke small_x="200"/><smoke small_y="200"/><race rays_x="250"/><race rays_y="160"/>
      <move t="2"/><move p="300"/><move f="120"/></Outrun>)";
  }
  // The second side stands 200 to the right of the first: frame and avatar at 60 and 260, place at
  // 20 and 220.
  static std::string OvertakeLayout() {
    return R"(<Overtake><base x="200"/><base y="150"/><bg border_x="50"/><bg border_y="60"/>
      <share offset_y="10"/><title x="0"/><title y="10"/><title w="400"/><title h="40"/>
      <frame x1="60"/><frame y1="80"/><frame x2="260"/><frame y2="80"/><frame w="60"/>
      <arrow up_x="140"/><arrow up_y="90"/><arrow down_x="330"/><arrow down_y="90"/>
      <place x1="20"/><place y1="80"/><place x2="220"/><place y2="80"/>
      <placeTextCenter x1="10"/><placeTextCenter y1="10"/><placeTextCenter x2="10"/>
      <placeTextCenter y2="10"/><ava x1="60"/><ava y1="80"/><ava x2="260"/><ava y2="80"/>
      <playerNameCentered x1="0"/><playerNameCentered x2="0"/><description x="20"/>
      <description y="180"/><description w="360"/><description h="40"/><shareBtn y="230"/>
      </Overtake>)";
  }
  // The three pedestals share the lower edge dy 240 and differ in the upper one, uy, which leaves
  // heights of 40, 20 and 10. Each number stands 50 above its uy.
  static std::string PedestalLayout() {
    return R"(<Pedestal><title y="10"/><title h="40"/><pedestal1 uy="200"/><pedestal2 uy="220"/>
      <pedestal3 uy="230"/><column shift1="4"/><column shift2="6"/><column shift3="6"/>
      <pedestal1 dy="240"/><pedestal2 dy="240"/><pedestal3 dy="240"/><pedestal2 scale="60"/>
      <pedestal3 scale="40"/><ava w="40"/><ava y="50"/><crown y="60"/><gold x="0"/>
      <gold y="10"/><silver x="0"/><silver y="10"/><bronze x="0"/><bronze y="10"/>
      <pedestal1 numY="150"/><pedestal2 numY="170"/><pedestal3 numY="180"/><shareBtn y="250"/>
      </Pedestal>)";
  }

  // Steps the window itself, dt seconds a frame, until the fly-in is over.
  template <class W>
  void FlyIn(W* window, float dt = 1.0f / 60) {
    // The cap of 2000 frames, about 33 seconds at the default step, turns a window that never
    // arrives into a failed check instead of an endless loop.
    for (int i = 0; i < 2000 && window->GetFlyState() == Kivo::FlyingWindow::kFlyingIn; ++i) window->UpdateF(dt);
    ASSERT_EQ(window->GetFlyState(), Kivo::FlyingWindow::kIdle);
  }

  // The window's own drawing in a clear picture of the app's size, read back.
  gltest::Image drawnWindow(Kivo::FlyingWindow& window) {
    // The counter gives each shot a file of its own, so a test can draw more than once.
    return graphicstest::drawInto(kW, kH, dir_.file("window" + std::to_string(++shots_)),
                                  [&](Kivo::Graphics* g) { window.DrawEmbeded(g); });
  }
  int WaitWindows() const {
    int n = 0;
    // Each comparison adds 0 or 1, so n is the number of login waiting windows on the stage.
    for (const auto& actor : stage_->GetActors()) n += actor.GetActorName() == L"WaitForLogin";
    return n;
  }

  std::unique_ptr<socialtest::QuietProfile> profile_;
  // Members are destroyed after TearDown, so these shares outlast the friend manager and the
  // windows cleared there.
  std::vector<std::shared_ptr<Kivo::FBFriend>> records_;
};

}  // namespace celebratetest
