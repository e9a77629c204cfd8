// The yes/no question over the real stage: how each answer comes back to
// its owner, the music on a yes, the cached background, the decoration on
// phones and tablets, and where the window and its buttons land on screen.
#include <cstdio>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/windows/StandartConfirmPopup.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace {

using popuptest::Owner;

// The question's plate and buttons of ConfirmPopupPackage.
class ConfirmPopupTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    ConfirmPopupPackage();
  }
  std::string cache() const { return dir_.file("appdata/arts_window/standartConfirmWindow.png"); }

  // Pushed on the owner's queue and flown in.
  Kivo::StandartConfirmPopup* show(Owner& owner) {
    auto* popup = new Kivo::StandartConfirmPopup(L"Leave?", L"Yes", L"No", 1, 0, true);
    EXPECT_TRUE(owner.Push_to_queue(L"Confirm", popup, &owner));
    Steps(40, &owner);
    EXPECT_EQ(popup->GetFlyState(), Kivo::FlyingWindow::kIdle);
    return popup;
  }
};

TEST_F(ConfirmPopupTest, EachAnswerFliesOutWithItsCodeAndOnlyYesSilencesTheMusic) {
  // The plate stands at (300, 250) on the 800 x 600 screen.
  struct Case {
    const char* answer;
    std::string pop;
    int fadeOuts;
  };
  const Case cases[] = {{"back", "Confirm 0", 0}, {"no", "Confirm 0", 0}, {"yes", "Confirm 1", 1},
                        {"other key", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    app_->music->fadeOuts = 0;
    Owner owner;
    Kivo::StandartConfirmPopup* popup = show(owner);
    const std::string answer = c.answer;
    if (answer == "back") popup->KeyUp(98);
    if (answer == "other key") popup->KeyUp(97);
    if (answer == "yes") Click(350, 320);
    if (answer == "no") Click(450, 320);
    Steps(90, &owner);
    EXPECT_EQ(owner.pops, c.pop.empty() ? popuptest::Log{} : popuptest::Log{c.pop});
    EXPECT_EQ(app_->music->fadeOuts, c.fadeOuts);
    if (c.pop.empty()) {
      popup->KeyUp(98);
      Steps(90, &owner);
      EXPECT_EQ(owner.pops, popuptest::Log{"Confirm 0"});
    }
    EXPECT_TRUE(stage_->GetActors().empty());
  }
}

TEST_F(ConfirmPopupTest, TheSecondShowingReadsTheCachedPlate) {
  Owner owner;
  Kivo::StandartConfirmPopup* first = show(owner);
  EXPECT_EQ(first->mBackgroundImage->GetWidth(), 200);
  ASSERT_TRUE(testsupport::fileExists(cache()));
  first->KeyUp(98);
  Steps(90, &owner);

  // Without its description the plate could only come from the cache.
  ASSERT_EQ(std::remove(dir_.file("properties/QuitWindow.xml").c_str()), 0);
  Kivo::StandartConfirmPopup* second = show(owner);
  ASSERT_TRUE(second->mBackgroundImage);
  EXPECT_EQ(second->mBackgroundImage->GetWidth(), 200);
  EXPECT_EQ(second->mBackgroundImage->GetHeight(), 100);
  second->KeyUp(98);
  Steps(90, &owner);
}

TEST_F(ConfirmPopupTest, TheDecorationIsAddedOnTabletsOnly) {
  for (bool phone : {true, false}) {
    Kivo::TInstances::GetTInst().mIsPhone = phone;
    Kivo::StandartConfirmPopup popup(L"Leave?", L"", L"", 1, 0, false);
    popup.AddImages(popup.mBackgroundImage, 10, 10);
    EXPECT_EQ(popup.mBackgroundSprite->GetChildCount(), phone ? 0u : 1u) << phone;
  }
}

TEST_F(ConfirmPopupTest, ThePlateAndButtonsStandCentredOnceFlownIn) {
  Owner owner;
  Kivo::StandartConfirmPopup* popup = show(owner);
  const gltest::Image img = Screen();
  popup->KeyUp(98);
  Steps(90, &owner);
  struct Spot {
    int x, y;
    gltest::RGBA want;
  };
  // The plate's parchment, blue sides and buttons.
  const Spot spots[] = {{320, 265, {244, 234, 163, 255}}, {301, 260, {0, 0, 255, 255}},
                        {497, 260, {0, 0, 255, 255}},     {350, 320, {0, 255, 0, 255}},
                        {450, 320, {255, 0, 0, 255}}};
  for (const Spot& s : spots)
    EXPECT_TRUE(rendertest::near(img.at(s.x, s.y), s.want, 3))
        << s.x << "," << s.y << " is " << img.at(s.x, s.y);
}

TEST_F(ConfirmPopupTest, TheQuestionReadsDarkOnTheParchment) {
  ASSERT_EQ(graphicstest::makeBitmapFont(dir_.file("fonts")), 0);
  graphicstest::initTextCharacters(L" leav?");
  Kivo::KivoFont font(std::string("fonts/bitmap_sans_24.xml"));
  Kivo::FONT_ZEZOZ_IVU_56 = &font;
  Owner owner;
  Kivo::StandartConfirmPopup* popup = show(owner);
  const gltest::Image img = Screen();
  Kivo::FONT_ZEZOZ_IVU_56 = nullptr;
  popup->KeyUp(98);
  Steps(90, &owner);
  // The question's box: the plate's x 20..180 about y 40, at (300, 250).
  int dark = 0, light = 0;
  for (int y = 275; y < 305; ++y) {
    for (int x = 320; x < 480; ++x) {
      const gltest::RGBA p = img.at(x, y);
      if (p.r < 120 && p.g < 90 && p.b < 60) ++dark;
      if (p.r > 250 && p.g > 250 && p.b > 250) ++light;
    }
  }
  EXPECT_GT(dark, 20) << "the question's letters";
  EXPECT_EQ(light, 0) << "no white letters on the light parchment";
}

}  // namespace
