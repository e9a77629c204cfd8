// The messages window over the popup rig: its pictures and layout numbers
// in the test's package, the bitmap font as the game's fonts, a player with
// two friends, and the mailbox filled by the test.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/LoadingScreen.h"
#include "game/social/SocialProfile.h"
#include "game/social/mailbox/NotificationWindow.h"
#include "game/social/mailbox/Notifications.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/social/facebook/SocialFixture.h"

namespace inboxtest {

using Kivo::social::Notifications;

// The player's own id, then the two friends'. Mail files the mailbox under kOwn, and SetUp puts kB
// and kC in the friend list. An id outside the three, such as 100000000000999, stands for a
// stranger in the tests.
constexpr const char* kOwn = "100000000000301";
constexpr const char* kB = "100000000000302";
constexpr const char* kC = "100000000000303";
constexpr int kRow = 60;          // "tabItem_h" and the row picture's height
constexpr int kListX = 20;        // the list's corner on the screen
// 100 is the slider's y in the layout below and 5 is half of the 10 pixel high arrow_up picture,
// so a change to either must be made here too.
constexpr int kListY = 100 + 5;   // moved down by half the up arrow's height

// A test fills the mailbox through Mail, FriendNews and DevNews, then calls Init on a Window,
// which makes the rows from what is there at that moment. The singletons set up here are shared by
// the whole process, so TearDown has to undo each of them.
class InboxTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
    graphicstest::initTextCharacters(L" 0123456789.,!abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    font_ = std::make_unique<Kivo::KivoFont>(std::string("fonts/bitmap_sans_24.xml"));
    // Both globals borrow the font that font_ owns, so they must be cleared before it is released.
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_70 = font_.get();
    picture("images/commons/windows/notification/base", 100, 100, 0xFF402010u);
    picture("images/commons/fields/field_message2", 150, 50, 0xFF2040A0u);
    picture("images/commons/buttons/checkbox2", 20, 20, 0xFFFFFFFFu);
    picture("images/commons/buttons/accept", 20, 20, 0xFF00FF00u);
    picture("images/commons/buttons/arrow_up", 20, 10, 0xFFFFFF00u);
    picture("images/commons/buttons/arrow_down", 20, 10, 0xFFFFFF00u);
    picture("images/news/one", 32, 32, 0xFFFF00FFu);
    // The tests' pixel numbers rest on this layout: the slider's corner gives kListX and kListY,
    // five rows of 60 fill its height of 300, and "send" at (200, 430) places the accept.
    layout(R"(<NotificationWindow><base x="0" y="0"/><slider x="20" y="100" w="400" h="300"/>
      <row num="5"/><tabItem h="60"/><title x="0" y="10" w="500" h="40"/>
      <send x="200" y="430"/><checkAll x="20" y="430"/></NotificationWindow>
      <Notification><tabItem_ava x="4" y="4" w="52"/><texts x1="60" w1="300" x2="60" x3="60" w3="300"/>
      <tabItem_check x="370" y="20"/></Notification>)");
    texts(R"(<String id="NOTIFICATION_SEND_LIVE_TEXT">sent you a life</String>
      <String id="NOTIFICATION_HELP_LIVE_TEXT">asks for a life</String>
      <String id="NOTIFICATION_SEND_MOVES_TEXT">sent you moves</String>
      <String id="IDS_NEWS_1">opened a castle</String>
      <String id="BUTTONS.ACCEPT">Accept</String>)");
    profile_ = std::make_unique<socialtest::QuietProfile>(dir_.file("appdata/"));
    // Device and Progress are arrays whose second entry carries the data; the first stays empty.
    // MaxHearts of 5 is the ceiling the accept tests count from: a player with 4 hearts has room
    // for one gift.
    Json::Value doc(Json::objectValue);
    doc["Device"].append(Json::Value(Json::objectValue));
    doc["Device"].append(Json::Value(Json::objectValue));
    doc["Progress"].append(Json::Value(Json::objectValue));
    doc["Progress"].append(Json::Value(Json::objectValue))["MaxHearts"] = 5;
    profile_->LoadProfile(doc);
    profile_->SetLoginStatus(true);
    Kivo::social::UseProfile(profile_.get());
    Kivo::TInstances::GetTInst().mMyFriend = Kivo::MakeFriendRecord();
    Kivo::TInstances::GetTInst().mMyFriend->facebookId = kOwn;
    friends_ = Kivo::social::FriendManager::GetInstance();
    std::vector<Kivo::social::FriendPtr> list;
    for (const char* id : {kB, kC}) {
      auto f = std::make_shared<Kivo::FBFriend>();
      f->facebookId = id;
      f->installed = true;
      // The id is compared as a string, since comparing two char pointers would compare addresses.
      f->firstName = id == std::string(kB) ? L"Bea" : L"Cal";
      f->avatar.downloaded = true;
      list.push_back(f);
    }
    friends_->SetFbFriends(list);
    friends_->mFriendsListComplete = true;
    // The empty list passed after the flag does not take the two friends away: the tests still get
    // rows for them.
    friends_->SetFbFriends({});
    mailbox_ = Notifications::GetInstance();
    // A fixed level in place of a real lookup. A test that shuts the mailbox down and fetches a
    // new one has to set this again.
    mailbox_->highestLevel = [] { return 30; };
    Kivo::DataManager::getInstance()->mNotificationsDev = 1;
    Kivo::DataManager::getInstance()->mNotificationsMax = 3;
  }
  void TearDown() override {
    // The mailbox goes first, then Facebook and the friends, while the profile they were given is
    // still alive. One test destroys the friend manager itself, so Destroy also runs here a second
    // time.
    Notifications::Shutdown();
    Kivo::social::TFacebook::ShutDown();
    Kivo::social::FriendManager::Destroy();
    Kivo::TInstances::GetTInst().mMyFriend.reset();
    Kivo::social::UseProfile(nullptr);
    Kivo::FONT_ZEZOZ_IVU_56 = Kivo::FONT_ZEZOZ_IVU_70 = nullptr;
    popuptest::PopupTest::TearDown();
    font_.reset();
  }
  // Replaces the player's whole list, so a second call does not add to the first. The JSON maps a
  // sender's id to its codes: "sl" is a life sent, "al" a life asked for, "m_12" moves for level
  // 12.
  void Mail(const std::string& json) { mailbox_->mail[kOwn]["list"] = socialtest::Parse(json); }
  // Adds to the news already there, so a test that wants a known set clears friendsNews first.
  // Kind 1 shows up in Rows as "news_1".
  void FriendNews(const std::string& fid, int kind, int value) {
    auto n = std::make_unique<Notifications::msgFriends>();
    n->fid = fid;
    n->kind = kind;
    n->value = value;
    mailbox_->friendsNews.push_back(std::move(n));
  }
  void DevNews(bool loaded) {
    // The key is the same on every call, so there is one entry at most. Calling with `loaded`
    // false leaves an image from an earlier call in place; clear devNews first to get an entry
    // without a picture.
    Notifications::msgDev& d = mailbox_->devNews[dir_.file("appdata/devNews/one.png")];
    d.text = "new levels";
    d.link = "https://example.test/news";
    if (loaded) d.image = StageArt::SharedImage("images/news/one");
  }
  // The window comes back before Init, because whether Init succeeds is part of what the tests
  // check.
  std::unique_ptr<Kivo::TNotificationWindow> Window() {
    auto w = std::make_unique<Kivo::TNotificationWindow>();
    return w;
  }
  // The rows as "<kind> <response or news kind> <fid>".
  static std::vector<std::string> Rows(Kivo::TNotificationWindow& w) {
    std::vector<std::string> out;
    // Kind 0 is news and prints its news kind; other kinds print the response. Developer news has
    // neither a news kind nor a friend, so its row reads "0" followed by two spaces.
    for (const auto& r : w.mState->rows)
      out.push_back(std::to_string(r->kind) + " " + (r->kind ? r->response : r->newsKind) + " " + r->fid);
    return out;
  }

  std::unique_ptr<Kivo::KivoFont> font_;
  std::unique_ptr<socialtest::QuietProfile> profile_;
  // Both pointers are borrowed from singletons and dangle once these are shut down; a test that
  // does so must fetch or clear them again.
  Kivo::social::FriendManager* friends_ = nullptr;
  Notifications* mailbox_ = nullptr;
};

}  // namespace inboxtest
