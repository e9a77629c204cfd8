// The messages window over the content's own pictures, layout groups and
// texts, drawn on a headless GL surface and read back.
#include <initializer_list>

#include "game/profile/contract/Profile.h"
#include "tests/social/inbox/InboxFixture.h"

namespace inboxtest {
namespace {

struct Colour {
  int r, g, b;
};

bool Near(const gltest::RGBA& p, Colour c) {
  return std::abs(p.r - c.r) <= 8 && std::abs(p.g - c.g) <= 8 && std::abs(p.b - c.b) <= 8;
}

// The window drawn once on a surface of the game's size, read back.
gltest::Image Shot(Kivo::TNotificationWindow& w, const std::string& file) {
  Kivo::KivoImage target;
  target.Create(1334, 750);
  EXPECT_TRUE(target.GetRavezImage()->makeRenderTarget(1334, 750, true, false, false));
  target.GetRavezImage()->clearRenderTarget();
  {
    Kivo::Graphics g(&target);
    g.ClearClipRect();
    w.DrawEmbeded(&g);
    Kivo::Graphics::Finalize();
  }
  EXPECT_TRUE(target.saveTexture(Kivo::StringToKivoString(file)));
  return gltest::decodePNG(file + ".png");
}

struct Probe {
  const char* what;
  int x, y;
  Colour want;
};

void ExpectColours(const gltest::Image& img, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    const gltest::RGBA px = img.at(p.x, p.y);
    EXPECT_TRUE(Near(px, p.want)) << p.what << ": " << int(px.r) << "," << int(px.g) << "," << int(px.b);
  }
}

TEST_F(InboxTest, TheShippedWindowShowsItsRowsOnItsPlate) {
  ShippedTextsAndLayouts();
  ASSERT_EQ(testsupport::runContentScript("make_inbox_art.py", dir_.path()), 0);
  // The wide button's size places the accept.
  ASSERT_EQ(testsupport::runContentScript("make_cheats_art.py", dir_.path()), 0);
  Mail(R"({"100000000000302": ["sl"], "100000000000303": ["al"]})");
  mailbox_->friendsNews.clear();
  auto w = Window();
  ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
  ASSERT_EQ(w->mState->rows.size(), 2u);
  EXPECT_EQ(w->mState->rows[0]->headline, L"A life for you");
  EXPECT_EQ(w->mState->rows[1]->headline, L"Send Cal a life");

  const gltest::Image img = Shot(*w, dir_.file("inbox"));
  // The plate at (217, 35); the list 50 in, 110 down and half an arrow
  // more; rows 90 apart.
  ExpectColours(img, {
      {"the plate", 257, 75, {244, 234, 163}},
      {"the first row", 1037, 200, {96, 62, 150}},
      {"the second row", 1037, 290, {96, 62, 150}},
      {"no third row", 1037, 380, {244, 234, 163}},
      {"the first row's heart, a life sent", 387, 202, {220, 30, 50}},
      {"the second row's heart, a life asked", 387, 292, {250, 170, 180}},
      {"outside the window", 100, 100, {0, 0, 0}},
  });
  // The accept, centred at the plate's "send" plus half the wide button
  // (667, 647): its green plate carries no text; the label is the game's.
  EXPECT_TRUE(Near(img.at(560, 647), {60, 170, 70})) << "the accept's plate";
  int label = 0;
  for (int y = 607; y < 681; ++y)
    for (int x = 547; x < 787; ++x) label += Near(img.at(x, y), {255, 255, 255}) ? 1 : 0;
  EXPECT_GT(label, 40) << "the label's white letters";
}

// The player's profile as the map's carriages read it, while the guard lives.
struct MapProfile {
  explicit MapProfile(GamePlay::TProfile* p) { GamePlay::TProfile::SetProfile(p); }
  ~MapProfile() {
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::DataManager::getInstance()->unloadChests();
  }
};

// A friend's carriage news shows the friend's carriage of that level with
// the face on its seat in place of the avatar; without a picture of the
// friend's own, the silhouette of the friend's gender. The player's own
// news shows the own carriage: a level without pictures takes the highest
// built chest's, not the highest lower folder as a friend's would.
TEST_F(InboxTest, ACarriageNewsRowShowsTheFriendsCarriageWithTheFaceOnItsSeat) {
  ShippedTextsAndLayouts();
  for (const char* script : {"make_inbox_art.py", "make_cheats_art.py", "make_carriage_art.py"})
    ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
  picture("images/friends/silhouette", 64, 64, 0xFF20C0C0u);
  picture("images/friends/silhouette_woman", 64, 64, 0xFFC020C0u);
  mailbox_->friendsNews.clear();
  Kivo::DataManager::getInstance()->mNotificationsDev = 0;
  FriendNews(kB, 2, 0);  // carriage level 0: folder 1
  FriendNews(kC, 2, 1);  // folder 2
  friends_->GetFriendByFBId(kC)->gender = "female";
  // The player among the friends, with a face of its own and chest2 built
  // (carriage level 2: folder 3).
  picture("images/friends/own_face", 64, 64, 0xFFE0E020u);
  auto me = std::make_shared<Kivo::FBFriend>();
  me->facebookId = kOwn;
  me->installed = true;
  me->firstName = L"Mira";
  me->avatar.downloaded = true;
  me->avatar.picture = StageArt::SharedImage("images/friends/own_face");
  friends_->SetFbFriends({me});
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/buildings.xml"),
                                     testsupport::readFile(testsupport::sourceDir() +
                                                           "/content/assets/properties/buildings.xml")));
  Kivo::DataManager::getInstance()->unloadChests();
  MapProfile map(profile_.get());
  profile_->AddBuild("chest2");
  FriendNews(kOwn, 2, 9);  // folder 10 has no pictures
  auto w = Window();
  ASSERT_TRUE(w->Init(socialtest::Parse("{}")));
  ASSERT_EQ(w->mState->rows.size(), 3u);
  const gltest::Image img = Shot(*w, dir_.file("carriage"));
  // The list at (267, 160), rows 90 apart; a carriage's centre at the
  // row's "carriage" (40, 40), scaled 0.45: folder 1's 120 x 80 body spans
  // 54 x 36 pixels, the 40 pixel face 18, its seat 50 x 0.45 above the
  // centre (53 for folder 2).
  ExpectColours(img, {
      {"the first body, between its windows and wheels", 301, 209, {150, 70, 40}},
      {"the first face, a man's", 307, 175, {32, 192, 192}},
      {"the row beside the first carriage", 360, 230, {96, 62, 150}},
      {"the second body", 300, 299, {40, 110, 170}},
      {"the second face, a woman's", 307, 264, {192, 32, 192}},
      // Folder 3's 140 x 92 body; folder 4's would be yellow here. Level 10
      // has no seat offset: the face on the body's centre.
      {"the own body, folder 3's", 282, 372, {60, 140, 70}},
      {"the own face", 307, 380, {224, 224, 32}},
  });
}

}  // namespace
}  // namespace inboxtest
