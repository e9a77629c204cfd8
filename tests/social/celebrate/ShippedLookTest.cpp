// The three windows over the content scripts' art and the shipped layouts,
// texts and resources, drawn into a 1334 x 750 picture (kept as
// "<window>.png" in the test's folder): every picture they name is made by
// a script and lands where the layout puts it.
#include <cstdlib>

#include "game/social/celebrate/OutrunState.h"
#include "game/social/celebrate/OvertakeState.h"
#include "game/social/celebrate/PedestalState.h"
#include "tests/social/celebrate/CelebrationFixture.h"

namespace celebratetest {
namespace {

class ShippedLookTest : public CelebrationTest {
 protected:
  void SetUp() override {
    CelebrationTest::SetUp();
    for (const char* script : {"make_celebration_art.py", "make_carriage_art.py", "make_window_art.py",
                               "make_end_window_art.py", "make_hud_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    const std::string props = testsupport::sourceDir() + "/content/assets/properties/";
    for (const char* name : {"res.xml", "sound.xml"})
      ASSERT_TRUE(testsupport::writeFile(dir_.file(std::string("properties/") + name),
                                         testsupport::readFile(props + name)));
    ShippedTextsAndLayouts();
    TResourceManager::Shutdown();
    TResourceManager::GetInstance()->LoadCommon();
    me()->levelScore = 12400;
    me()->place = 1;
    me()->carriageLevel = 2;
  }
  // The picture drawn into a screen-sized target, read back.
  gltest::Image Look(Kivo::FlyingWindow& window, const std::string& name) {
    const gltest::Image image =
        graphicstest::drawInto(kScreenW, kScreenH, dir_.file(name), [&](Kivo::Graphics* g) { window.DrawEmbeded(g); });
    if (const char* keep = std::getenv("CELEBRATION_LOOKS"))
      testsupport::run("cp " + testsupport::shellQuote(dir_.file(name) + ".png") + " " + testsupport::shellQuote(keep));
    return image;
  }
  static bool Opaque(const gltest::RGBA& p) { return p.a == 255; }
  static constexpr int kScreenW = 1334, kScreenH = 750;
};

TEST_F(ShippedLookTest, TheOutrunRaceEndsWithThePlayersCarriageAhead) {
  Kivo::FBFriend* pal = Friend("Pia", 0);
  Kivo::Outrun window(pal);
  auto& s = StateOf<Kivo::celebrate::OutrunState>(window);
  EXPECT_EQ(s.myCarriage.carriageNumber, 3);
  EXPECT_EQ(s.friendCarriage.carriageNumber, 1);
  FlyIn(&window);
  for (int i = 0; i < 200; ++i) window.UpdateF(1.0f / 60);
  EXPECT_FALSE(s.raceRunning);
  EXPECT_FLOAT_EQ(s.myGroup->spec.transform.m20, 317 + 110 + 420.0f);
  EXPECT_FLOAT_EQ(s.friendGroup->spec.transform.m20, 317 + 300 + 120.0f);
  const gltest::Image look = Look(window, "outrun");
  // The plate's road at (317 + 60, 155 + 320) and its frame's corner.
  EXPECT_TRUE(Opaque(look.at(377, 475)));
  EXPECT_TRUE(Opaque(look.at(330, 170)));
  EXPECT_FALSE(Opaque(look.at(300, 140))) << "nothing outside the plate";
}

TEST_F(ShippedLookTest, TheOvertakeAndThePedestalStandOnTheirPlates) {
  Kivo::FBFriend* beaten = Friend("Ola", 1);
  beaten->levelScore = 9000;
  Kivo::Overtake overtake(beaten, 2);
  FlyIn(&overtake);
  const gltest::Image a = Look(overtake, "overtake");
  const auto& o = StateOf<Kivo::celebrate::OvertakeState>(overtake);
  // The friend's avatar frame at its layout place.
  EXPECT_TRUE(Opaque(a.at(o.frame2At.x + 5, o.frame2At.y + 5)));
  EXPECT_TRUE(Opaque(a.at(o.origin.x + 100, o.origin.y + 40))) << "the title band, beside the title";

  Kivo::FBFriend* second = Friend("Sam", 1);
  second->levelScore = 8000;
  Kivo::FBFriend* third = Friend("Tove", 0);
  third->levelScore = 4000;
  Kivo::FBFriend* ranked[3] = {me(), second, third};
  Kivo::Pedestal pedestal;
  pedestal.Init(ranked);
  FlyIn(&pedestal);
  for (int i = 0; i < 300; ++i) pedestal.UpdateF(1.0f / 60);
  const auto& p = StateOf<Kivo::celebrate::PedestalState>(pedestal);
  EXPECT_EQ(p.states[2], 0);
  EXPECT_FALSE(p.active[2]) << "all three risen, the crown shown";
  const gltest::Image b = Look(pedestal, "pedestal");
  // The middle column's body halfway between its top and its base.
  const int x = p.centre.x, y = static_cast<int>(p.plateTop) + (p.tops[0] + 330) / 2;
  EXPECT_TRUE(Opaque(b.at(x, y)));
}

}  // namespace
}  // namespace celebratetest
