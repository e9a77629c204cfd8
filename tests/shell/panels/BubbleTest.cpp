// The speech bubble's message choice over the news a fake social service
// hands it, with the developer and maximum settings of the data tables and
// the framework's generator seeded by the test; its pop-in and breathing on
// a driven clock; and the tap mark.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/panels/Bubble.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/shell/panels/PanelTestSupport.h"

namespace {

using News = Kivo::SocialServices::FriendNews;
using Mail = Kivo::SocialServices::DevNews;

const char kLayout[] = R"(<PanelSettings>
  <Bubble>
    <pos x="20" y="10"/>
    <text_rect x="10" y="10" w="100" h="40"/>
  </Bubble>
</PanelSettings>
)";

struct Social : shelltest::Recorder {
  std::vector<Mail> mail;
  std::vector<News> news;
  std::map<std::string, std::string> friends;
  std::vector<Mail> GetDevMail() override { return mail; }
  std::vector<News> GetFriendsNews() override { return news; }
  bool GetFriendName(const std::string& id, Kivo::KivoString* name) override {
    auto it = friends.find(id);
    if (it == friends.end()) return false;
    *name = Kivo::StringToKivoString(it->second);
    return true;
  }
};

class BubbleTest : public paneltest::PanelTest {
 protected:
  void SetUp() override {
    paneltest::PanelTest::SetUp();
    Plate("images/comix/common/dialog", 120, 60, 0xFFFFFFFF);
    Plate("images/comix/common/dialog_small", 60, 30, 0xFFFFFFFF);
    Start(kLayout);
    social_.friends = {{"f1", "Ann"}, {"f2", "Bob"}};
    Kivo::SetNeighbours(social_.neighbours());
  }
  void TearDown() override {
    if (bubble_) app_->GetWidgetManager()->RemoveWidget(bubble_);  // it frees itself
    app_->ProcessSafeDeleteList();
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    paneltest::PanelTest::TearDown();
  }
  Kivo::Bubble& Make(int dev, int max) {
    Kivo::DataManager::getInstance()->mNotificationsDev = dev;
    Kivo::DataManager::getInstance()->mNotificationsMax = max;
    bubble_ = new Kivo::Bubble;
    bubble_->Init(false);
    app_->GetWidgetManager()->AddWidget(bubble_);
    return *bubble_;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto* m : bubble_->GetMessages()) out.push_back(Kivo::KivoStringToString(m->text));
    return out;
  }

  Social social_;
  Kivo::Bubble* bubble_ = nullptr;
};

struct ChoiceCase {
  const char* name;
  int dev, max;
  std::vector<Mail> mail;
  std::vector<News> news;
  std::vector<std::string> messages;  // localised texts are empty here
};

const ChoiceCase kChoices[] = {
    {"FriendNewsWhileAtMostMaxLessDev", 1, 3, {{"sale", true}, {"party", true}},
     {{"f1", 1, 0}, {"f2", 2, 0}}, {"sale", "party", "Ann "}},
    {"UnloadedMailIsLeftOut", 1, 3, {{"sale", false}, {"party", true}},
     {{"f1", 1, 0}, {"f2", 4, 7}, {"f1", 3, 0}}, {"party", "Ann ", "Bob  7"}},
    {"UnknownFriendAddsNothing", 1, 3, {}, {{"zz", 1, 0}, {"f2", 3, 0}}, {"Bob "}},
    {"OtherKindAddsAnEmptyMessage", 1, 3, {}, {{"f1", 5, 0}}, {""}},
    {"MaxBelowDevSetsNoLimit", 3, 1, {{"a", true}, {"b", true}, {"c", true}},
     {{"f1", 1, 0}, {"f2", 1, 0}, {"f1", 2, 0}}, {"a", "b", "c", "Ann ", "Bob ", "Ann "}},
    {"NoNews", 1, 3, {}, {}, {}},
};

class BubbleChoiceTest : public BubbleTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(BubbleChoiceTest, CollectsTheNewsAndShowsOneDrawnFromTheSeededGenerator) {
  const ChoiceCase& c = GetParam();
  social_.mail = c.mail;
  social_.news = c.news;
  const int n = static_cast<int>(c.messages.size());
  Kivo::SRand(1234);  // the draw the bubble should make, and the one after it
  const unsigned long want = n > 0 ? Kivo::Rand(n) : 0;
  const unsigned long after = Kivo::Rand();
  Kivo::SRand(1234);

  Kivo::Bubble& b = Make(c.dev, c.max);
  EXPECT_EQ(Messages(), c.messages);
  if (n == 0) {
    EXPECT_EQ(b.MessageText(), nullptr);  // the empty balloon only
    return;
  }
  ASSERT_NE(b.MessageText(), nullptr);
  EXPECT_EQ(Kivo::KivoStringToString(b.MessageText()->text), c.messages[want]);
  // One draw and no re-seeding: the run's sequence goes on where it was.
  EXPECT_EQ(Kivo::Rand(), after);
}

INSTANTIATE_TEST_SUITE_P(News, BubbleChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BubbleTest, PopsInWithAnOvershootThenBreathes) {
  social_.mail = {{"hello", true}};
  Kivo::Bubble& b = Make(1, 3);
  const auto scale = [&b] { return b.Balloon()->spec.transform.m00; };
  EXPECT_EQ(scale(), 0.0f);  // ready for the pop-in
  Frame(16);                 // the first update only starts the clock
  EXPECT_EQ(scale(), 0.0f);
  Frame(75);  // half-way
  EXPECT_NEAR(scale(), 1.36f * std::sin(static_cast<float>(M_PI) * 0.5f / 1.36f), 1e-4f);
  EXPECT_NEAR(scale(), 1.244f, 1e-3f);
  Frame(75);
  EXPECT_EQ(scale(), 1.0f);  // exactly, once the pop-in ends
  Frame(500);
  EXPECT_NEAR(scale(), 1.01f, 1e-4f);  // a quarter of the two-second breath
  EXPECT_EQ(b.MessageText()->spec.transform.m00, 0.3f);  // the text rides on the balloon
}

TEST_F(BubbleTest, ATapMarksItClickedAndNothingElse) {
  Kivo::Bubble& b = Make(1, 3);
  EXPECT_FALSE(b.clicked);
  b.MouseUp(5, 5);
  EXPECT_FALSE(b.clicked);
  b.MouseDown(5, 5, 1);
  EXPECT_TRUE(b.clicked);
  b.MouseDown(5, 5, 1);
  EXPECT_TRUE(b.clicked);
  EXPECT_EQ(b.GetRect(), Kivo::TRect<int>(20, 10, 120, 60));  // the balloon image's place
}

}  // namespace
