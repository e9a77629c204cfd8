// The shop's info bubble and its purchase overlay in the real widget tree
// of a headless GL surface, with our own pictures and layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/economy/widgets/StoreInfo.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/EconomyWindowTest.h"
#include "tests/support/TestSupport.h"

namespace {

// Alpha sits in the top byte, then red, green and blue, so a read-back pixel of the plate has r
// 0x30 and b 0xC0.
constexpr uint32_t kPlate = 0xFF3060C0u;

// The picture sizes and layout numbers set here are what the expected rectangles below are worked
// out from, so a change to one must be carried into the other.
class StoreInfoTest : public economytest::EconomyWindowTest {
 protected:
  void SetUp() override {
    economytest::EconomyWindowTest::SetUp();
    picture("images/tutorial/w_tutorial", 100, 60, kPlate);
    picture("images/commons/buttons/btn_close", 30, 30, 0xFFFF0000u);
    // textRect has no x: the bubble centres the text across its picture. exitBtn gives the
    // button's centre, measured from the picture's top left corner.
    layout(R"(<StoreInfo><textRect y="10" w="80" h="60"/><exitBtn x="85" y="10"/>
      <exitBtnRect x="4" w="36" y="6"/></StoreInfo>)");
  }
  // A bubble at (400, 300) in the widget tree.
  Kivo::StoreInfo* Show(const std::wstring& text) {
    auto* info = new Kivo::StoreInfo;
    info->Init(Kivo::KivoVector2{400, 300}, text);
    app_->GetWidgetManager()->AddWidget(info);
    return info;
  }
  // The delete list is emptied at once, so no bubble is left over for the next case; the pointer
  // must not be used after this call.
  void Remove(Kivo::StoreInfo* info) {
    app_->GetWidgetManager()->RemoveWidget(info);
    app_->ProcessSafeDeleteList();
  }
  // No frame runs between press and release, so anything the button does over time shows only
  // after further Steps.
  void Release(int x, int y) {
    app_->GetWidgetManager()->MouseDown(x, y, 1);
    app_->GetWidgetManager()->MouseUp(x, y, 1);
  }
};

TEST_F(StoreInfoTest, TheBubbleIsLaidOutAroundItsCentreAndCoversTheScreen) {
  struct Case {
    const char* what;
    bool resource;
    int w, h;
  } cases[] = {{"the shared picture", false, 100, 60}, {"the resource", true, 120, 50}};
  // The order of the cases matters: once the resource is loaded it wins over the shared picture,
  // so the shared picture has to be checked first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.resource) {
      picture("art/bubble", 120, 50, kPlate);
      ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"),
                                         R"(<root><group name="shop"><res name="tutorial_back" image="art/bubble"/></group></root>)"));
      TResourceManager::GetInstance()->LoadXml("shop", false);
    }
    Kivo::StoreInfo* info = Show(L"Hammer");
    EXPECT_EQ(info->mX, 0);
    EXPECT_EQ(info->mWidth, kW);
    EXPECT_EQ(info->mHeight, kH);
    // The 100 x 60 picture puts the corner at (350, 270), the 120 x 50 one at (340, 275).
    const int left = 400 - c.w / 2, top = 300 - c.h / 2;
    const TSprite& parent = *info->GetParentSprite();
    EXPECT_FLOAT_EQ(parent.spec.transform.m20, left);
    EXPECT_FLOAT_EQ(parent.spec.transform.m21, top);
    EXPECT_FLOAT_EQ(parent.spec.alpha, 0);
    // For the shared picture this is x 350 + (100 - 80) / 2 = 360 and y 280.
    EXPECT_EQ(info->GetTextRect(), Kivo::TRect<int>(left + (c.w - 80) / 2, top + 10, 80, 60));
    Kivo::Button* close = info->GetCloseButton();
    EXPECT_EQ(close->mNominalRect, Kivo::TRect<int>(left + 85 - 15, top + 10 - 15, 30, 30));
    // The touch zone is larger than the button's 30 x 30 picture.
    EXPECT_EQ(close->GetRect().width, 40);
    EXPECT_EQ(close->GetRect().height, 36);
    // Before the first step GetAlpha reads 255 although the parent sprite is still at alpha 0; the
    // fade value appears only once a frame has run.
    EXPECT_EQ(info->GetAlpha(), 255);
    Remove(info);
  }
}

TEST_F(StoreInfoTest, ItFadesInAndOutInAQuarterSecondAndIgnoresQuitUntilShown) {
  Kivo::StoreInfo* info = Show(L"Hammer");
  Steps(1);
  // The fade follows a quarter sine wave. One frame of 1/60 s is 4/60 of the quarter second, so
  // the alpha is sin(6 degrees) * 255, cut down to 26.
  EXPECT_EQ(info->GetAlpha(), static_cast<int>(std::sin(3.14159265f / 2 * (4.0f / 60)) * 255));
  info->Quit();
  // Fourteen frames have now run and the fade ends at the fifteenth. The test looks at frames 14
  // and 16, so rounding of the summed time cannot decide the result.
  Steps(13);
  EXPECT_FALSE(info->IsShown());
  EXPECT_FALSE(info->IsClosing());
  EXPECT_LT(info->GetAlpha(), 255);
  Steps(2);
  EXPECT_TRUE(info->IsShown());
  EXPECT_EQ(info->GetAlpha(), 255);
  // the picture is there, at full strength
  const gltest::Image shown = Screen();
  // This point lies two pixels inside the plate's left edge, clear of the text, which starts at x
  // 360, and of the close button, so it shows the bare plate colour.
  const gltest::RGBA centre = shown.at(352, 325);
  EXPECT_EQ(centre.r, 0x30);
  EXPECT_EQ(centre.b, 0xC0);
  info->Quit();
  EXPECT_TRUE(info->IsClosing());
  Steps(14);
  EXPECT_FALSE(info->mFinished);
  EXPECT_GT(info->GetAlpha(), 0);
  Steps(2);
  EXPECT_TRUE(info->mFinished);
  EXPECT_EQ(info->GetAlpha(), 0);
  // The finished bubble can still be read, so taking it out of the tree is left to the test.
  Remove(info);
}

TEST_F(StoreInfoTest, AReleaseOutsideTheButtonClosesAndOneOnItClosesThroughTheButton) {
  struct Case {
    const char* what;
    int x, y;
    bool closingAtOnce;
  } cases[] = {
      {"elsewhere on the bubble", 380, 320, true},
      {"off the bubble", 50, 50, true},
      {"on the close button", 400 - 50 + 85, 300 - 30 + 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::StoreInfo* info = Show(L"Hammer");
    // Twenty frames outlast the fade in; before its end the bubble would ignore a request to
    // close.
    Steps(20);
    ASSERT_TRUE(info->IsShown());
    Release(c.x, c.y);
    EXPECT_EQ(info->IsClosing(), c.closingAtOnce);
    // the button tells its listener once its press has sprung back
    for (int i = 0; i < 30 && !info->IsClosing(); ++i) Steps(1);
    // The wait above gives up after 30 frames, so a button that never reports fails here instead
    // of hanging the test.
    EXPECT_TRUE(info->IsClosing());
    Remove(info);
  }
}

TEST_F(StoreInfoTest, ATextTallerThanItsRectangleIsScaledToItsHeight) {
  struct Case {
    const wchar_t* text;
    bool shrunk;
  } cases[] = {
      {L"Ham", false},
      {L"A hammer breaks one piece of your choice on the board and it also breaks the cover under "
       L"it, which helps a lot on hard levels",
       true},
  };
  for (const Case& c : cases) {
    Kivo::StoreInfo* info = Show(c.text);
    // The scale is 0 until the bubble has been stepped and drawn, which is why it is compared only
    // after Screen().
    EXPECT_FLOAT_EQ(info->GetTextScale(), 0);
    Steps(20);
    Screen();
    Kivo::Graphics g(nullptr);
    g.SetFont(small_.get());
    // Measures with the font and the 80 pixel width the bubble uses. A wrapped height of 90, for
    // example, would give a scale of 60 / 90, about 0.67.
    const int wrapped = g.GetWordWrappedHeight(c.text, 80, -1, 0);
    if (c.shrunk) {
      // Without this check a text that happens to fit would leave the shrinking untested.
      ASSERT_GT(wrapped, 60);
      EXPECT_FLOAT_EQ(info->GetTextScale(), 60.0f / wrapped);
    } else {
      // A text that fits keeps its size; it is not enlarged to fill the rectangle.
      EXPECT_FLOAT_EQ(info->GetTextScale(), 1);
    }
    Remove(info);
  }
}

// The overlay's touch target: only the order and places of the calls matter.
struct Touches : Kivo::Widget {
  void MouseDown(int x, int y, int count) override { calls.push_back("down " + At(x, y) + " " + std::to_string(count)); }
  void MouseUp(int x, int y, int count) override { calls.push_back("up " + At(x, y) + " " + std::to_string(count)); }
  void MouseDrag(int x, int y) override { calls.push_back("drag " + At(x, y)); }
  static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  std::vector<std::string> calls;
};

TEST_F(StoreInfoTest, TheOverlayDrawsBothSpritesAndPassesTouchesOnMovedByItsCorner) {
  picture("art/shop", 100, 80, 0xFF00FF00u);
  picture("art/item", 10, 10, 0xFFFF00FFu);
  Kivo::StoreWidget overlay;
  overlay.SetRect(Kivo::TRect<int>(30, 40, 300, 200));
  EXPECT_EQ(overlay.mX, 30);
  EXPECT_EQ(overlay.mWidth, 300);
  // nothing set yet: drawing and touching do nothing
  overlay.MouseDown(1, 1, 1);
  overlay.mBackground = TSprite::Create(0, StageArt::SharedImage("art/shop"));
  overlay.mBackground->spec.transform.m20 = 5;
  overlay.mAnimated = TSprite::Create(0, StageArt::SharedImage("art/item"));
  // The 10 x 10 item now covers x 50 to 59 and y 60 to 69, on top of the shop picture.
  overlay.SetPosAnim(Kivo::TPoint<int>(50, 60));
  auto target = std::make_shared<Touches>();
  overlay.mTouchTarget = target;
  overlay.MouseDown(10, 20, 1);
  overlay.MouseDrag(11, 21);
  overlay.MouseUp(12, 22, 1);
  // The overlay's corner (30, 40) is added to each point: (10, 20) arrives as (40, 60).
  EXPECT_EQ(target->calls, (std::vector<std::string>{"down 40,60 1", "drag 41,61", "up 42,62 1"}));

  Kivo::KivoImage picture;
  picture.Create(120, 90);
  ASSERT_TRUE(picture.GetRavezImage()->makeRenderTarget(120, 90, true, false, false));
  // Pixels that nothing is drawn on must read alpha 0, which the check at x 2 relies on.
  picture.GetRavezImage()->clearRenderTarget();
  {
    Kivo::Graphics g(&picture);
    g.ClearClipRect();
    // Drawing uses the overlay's own coordinates: the shop sprite lands at x 5, not at 35, unlike
    // the touches, which are moved by the corner.
    overlay.Draw(&g);
    Kivo::Graphics::Finalize();
  }
  // The name is given without an ending, and the picture is read back from overlay.png.
  ASSERT_TRUE(picture.saveTexture(Kivo::StringToKivoString(dir_.file("overlay"))));
  const gltest::Image img = gltest::decodePNG(dir_.file("overlay.png"));
  EXPECT_EQ(img.at(2, 10).a, 0);     // the shop sprite starts at x 5
  EXPECT_EQ(img.at(20, 10).g, 255);  // the shop sprite
  EXPECT_EQ(img.at(55, 65).r, 255);  // the item at its animation point
  EXPECT_EQ(img.at(55, 65).g, 0);
  EXPECT_EQ(img.at(45, 65).g, 255);  // beside it the shop again
}

// The game's own panel, close button and layout group: the description and
// the close button sit on the bubble's panel, and the text reads on it.
class StoreInfoContentTest : public StoreInfoTest {
 protected:
  void SetUp() override {
    StoreInfoTest::SetUp();
    for (const char* script : {"make_tutorial_art.py", "make_window_art.py"})
      ASSERT_EQ(testsupport::runContentScript(script, dir_.path()), 0) << script;
    // The fixture's own numbers were read already.
    Kivo::Settings::ShutDown();
    ShippedTextsAndLayouts();
  }
};

TEST_F(StoreInfoContentTest, TheGamesBubbleHoldsItsTextAndCloseButtonOnItsPanel) {
  Kivo::StoreInfo* info = Show(L"Hammer");
  const Kivo::SharedItemRef<Kivo::KivoImage> panel = StageArt::SharedImage("images/tutorial/w_tutorial");
  ASSERT_TRUE(panel);
  // The plate is worked out from the picture's real size, so the test follows the art when its
  // size changes.
  const Kivo::TRect<int> plate(400 - panel->GetWidth() / 2, 300 - panel->GetHeight() / 2, panel->GetWidth(),
                               panel->GetHeight());
  auto inside = [&plate](const Kivo::TRect<int>& r) {
    // The last pixel of a rectangle is at x + width - 1; with both opposite corners on the plate,
    // the whole rectangle is.
    return plate.Contains(r.x, r.y) && plate.Contains(r.x + r.width - 1, r.y + r.height - 1);
  };
  const Kivo::TRect<int> text = info->GetTextRect();
  EXPECT_GT(text.width, plate.width / 2);
  EXPECT_GT(text.height, plate.height / 2);
  EXPECT_TRUE(inside(text));
  Kivo::Button* close = info->GetCloseButton();
  Kivo::TRect<int> zone = close->GetRect();
  // The button's rectangle is relative to the button, so its position is added before comparing
  // with the plate, which is in screen coordinates.
  zone.x += close->mX;
  zone.y += close->mY;
  EXPECT_GE(zone.width, 40);
  EXPECT_GE(zone.height, 40);
  EXPECT_TRUE(inside(zone));
  // Only the centre of the touch zone has to be clear of the text; its edges may overlap it.
  EXPECT_FALSE(text.Contains(zone.x + zone.width / 2, zone.y + zone.height / 2));
  Steps(20);
  ASSERT_TRUE(info->IsShown());
  // The text stands out dark on the light panel.
  const gltest::Image shown = Screen();
  const int dark = gltest::countIn(shown, text.x, text.y, text.width, text.height,
                                   [](gltest::RGBA p) { return p.r < 140 && p.g < 120 && p.b < 100; });
  // Counting dark pixels shows that text was drawn without tying the test to exact glyph shapes.
  EXPECT_GT(dark, 20);
  Remove(info);
}

}  // namespace
