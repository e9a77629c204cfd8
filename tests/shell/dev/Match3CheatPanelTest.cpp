// The board's piece strip with a real atlas of the test's own pieces on a
// headless GL surface: its place on phones and tablets, a drag and its drop
// point, the kind cycle of taps, the closed strip, and the strip read back.
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/dev/TMatch3CheatPanel.h"
#include "tests/shell/dev/CheatsTestSupport.h"

namespace {

// Fixture for the piece strip: SetUp builds a one-row atlas on disk and loads it, make() builds a
// closed panel with three pieces from it, and each test then drives the panel's mouse calls
// directly and reads its public fields back.
class Match3CheatPanelTest : public cheattest::CheatsTest {
 protected:
  void SetUp() override {
    cheattest::CheatsTest::SetUp();
    // Every frame is a 16 x 16 square of its own colour, in one row.
    std::string frames;
    // The order fixes both a frame's place in the row and its colour, so the first three entries
    // must stay "0", "2", "5" for the drawing test, which works out their colours from 0, 1 and 2.
    const char* names[] = {"0", "2", "5", "v0", "v2", "v5", "h0", "h2", "h5", "cb0", "cb2", "cb5", "multicolor"};
    const int count = static_cast<int>(sizeof names / sizeof *names);
    std::vector<uint32_t> pixels(static_cast<size_t>(16 * count * 16));
    for (int i = 0; i < count; ++i) {
      frames += "<SubTexture name=\"" + std::string(names[i]) + "\" x=\"" + std::to_string(16 * i) +
                "\" y=\"0\" width=\"16\" height=\"16\"/>";
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          // A row of the sheet is 16 * count = 208 pixels, so frame 1 at y = 1, x = 0 lands at
          // index 224. Only red varies: frame 0 gets 5, frame 1 gets 15 and the last, frame 12,
          // gets 125, which still fits the channel and never equals the plate's 0x20.
          pixels[static_cast<size_t>(y * 16 * count + 16 * i + x)] =
              0xFF000000u | static_cast<uint32_t>(10 * i + 5) << 16;
        }
      }
    }
    imagetest::writeImage(dir_.file("cheats.png"), 16 * count, 16, pixels);
    ASSERT_TRUE(testsupport::writeFile(dir_.file("cheats.xml"),
                                       "<TextureAtlas imagePath=\"cheats.png\">" + frames + "</TextureAtlas>"));
    picture("images/match3/interface/cheatpanel", 68, 150, 0xFF202020u);
    // The XML names the PNG, so both files are written before the atlas is created.
    atlas_ = TAtlasTexture::Create("cheats.xml", false);
    ASSERT_TRUE(atlas_);
    Kivo::TInstances::GetTInst().mIsRetina = false;
  }
  void TearDown() override {
    // The flag lives in a shared instance and outlasts the test. CheatsTest::TearDown sets the
    // cheat mode and tablet flags back itself, but not this one.
    Kivo::TInstances::GetTInst().mIsRetina = true;
    cheattest::CheatsTest::TearDown();
  }
  // The device flags must be set before this call, since the strip's place and spacing follow
  // them. The order of the AddPiece calls gives the order along the strip.
  std::unique_ptr<TMatch3CheatPanel> make() {
    auto panel = std::make_unique<TMatch3CheatPanel>(dev(), atlas_);
    for (const char* n : {"0", "2", "5"}) panel->AddPiece(n);
    return panel;
  }
  Kivo::SharedItemRef<Kivo::KivoImage> dev() {
    return Kivo::gKivoAppBase->GetImageManager()->GetSharedImage("images/match3/interface/cheatpanel", "", true,
                                                                 nullptr);
  }
  // Reads the name each piece carries now, which changes with the kind shown, while baseName is
  // what the placement test compares frames with.
  static std::vector<std::string> names(const TMatch3CheatPanel& p) {
    std::vector<std::string> out;
    for (const auto* piece : p.pieces) out.push_back(piece->name);
    return out;
  }

  std::shared_ptr<TAtlasTexture> atlas_;
};

TEST_F(Match3CheatPanelTest, TheStripSitsByTheDeviceAndItsPiecesRunAlongIt) {
  // Read once, before the loop changes the flags, so both phone cases expect the same height.
  const float f = Kivo::TInstances::GetTInst().GetFactorMap(false);
  struct Case {
    const char* label;
    bool tablet, retina;
    float x, y;
    Kivo::TRect<int> rect;
    float stepX, stepY;
  };
  const Case cases[] = {
      {"phone", false, false, 120, 100.5f, {120, 100, 68, static_cast<int>(144 / f)}, 0, 68},
      {"retina phone", false, true, 120, 201, {120, 201, 68, static_cast<int>(144 / f)}, 0, 144},
      {"tablet", true, true, 366, 195, {366, 195, 68, 150}, 68, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Kivo::TInstances::GetTInst().mIsTablet = c.tablet;
    Kivo::TInstances::GetTInst().mIsRetina = c.retina;
    auto panel = make();
    EXPECT_FLOAT_EQ(panel->background->spec.transform.m20, c.x);
    EXPECT_FLOAT_EQ(panel->background->spec.transform.m21, c.y);
    EXPECT_EQ(panel->panelRect.x, c.rect.x);
    EXPECT_EQ(panel->panelRect.y, c.rect.y);
    EXPECT_EQ(panel->panelRect.width, c.rect.width);
    EXPECT_EQ(panel->panelRect.height, c.rect.height);
    EXPECT_EQ(names(*panel), (std::vector<std::string>{"0", "2", "5"}));
    for (size_t i = 0; i < panel->pieces.size(); ++i) {
      const auto* p = panel->pieces[i];
      // The first piece sits one step in, not at the plate's origin. That leaves the first 68
      // units of a phone strip free of pieces, which is where the tap test presses.
      EXPECT_FLOAT_EQ(p->homeX, c.stepX * (i + 1));
      EXPECT_FLOAT_EQ(p->homeY, c.stepY * (i + 1));
      EXPECT_EQ(p->sprite->GetParent(), panel->background.get());
      EXPECT_EQ(p->sprite->frameName, p->baseName);
    }
    EXPECT_FALSE(panel->open);
  }
}

TEST_F(Match3CheatPanelTest, ADragReportsItsDropPointAndNameAndThePieceGoesHome) {
  auto panel = make();
  panel->open = true;
  // The second piece's square: (120, 100 + 136) to 72 further.
  EXPECT_FALSE(panel->MouseDown(120 + 80, 100 + 140)) << "beside the strip";
  EXPECT_FALSE(panel->MouseDrag(300, 400)) << "nothing held";
  ASSERT_TRUE(panel->MouseDown(120 + 10, 100 + 140));
  EXPECT_EQ(panel->dragged, panel->pieces[1]);
  ASSERT_TRUE(panel->MouseDrag(300, 400));
  // A held sprite is placed relative to the plate and 72 back from the pointer: x = 300 - 120 - 72
  // = 108 and y = 400 - 100.5 - 72 = 227.5.
  EXPECT_FLOAT_EQ(panel->pieces[1]->sprite->spec.transform.m20, 300 - 120 - 72);
  EXPECT_FLOAT_EQ(panel->pieces[1]->sprite->spec.transform.m21, 400 - 100.5f - 72);
  Kivo::KivoVector2 point{0, 0};
  std::string name;
  ASSERT_TRUE(panel->MouseUp(300, 400, &point, &name));
  // The drop point takes off the same 72 but stays in screen coordinates, giving (228, 328),
  // without the plate's position.
  EXPECT_FLOAT_EQ(point.x, 300 - 72);
  EXPECT_FLOAT_EQ(point.y, 400 - 72);
  EXPECT_EQ(name, "2");
  EXPECT_EQ(panel->dragged, nullptr);
  EXPECT_FALSE(panel->dragging);
  EXPECT_FLOAT_EQ(panel->pieces[1]->x, 0);
  EXPECT_FLOAT_EQ(panel->pieces[1]->y, 136);
  EXPECT_FLOAT_EQ(panel->pieces[1]->sprite->spec.transform.m21, 136);
  // A second release has nothing to drop.
  EXPECT_FALSE(panel->MouseUp(300, 400, &point, &name));
}

TEST_F(Match3CheatPanelTest, TapsOnTheStripCycleTheKindsAndADragCarriesTheKindShown) {
  auto panel = make();
  panel->open = true;
  const std::vector<std::vector<std::string>> shown = {
      {"v0", "v2", "v5"}, {"h0", "h2", "h5"}, {"cb0", "cb2", "cb5"},
      {"multicolor", "multicolor", "multicolor"}, {"0", "2", "5"}, {"v0", "v2", "v5"}};
  // The kind numbers are not consecutive: 3 and 5 are skipped. The sixth tap shows that the cycle
  // wraps from 0 back to 1.
  const int kinds[] = {1, 2, 4, 6, 0, 1};
  for (size_t tap = 0; tap < shown.size(); ++tap) {
    SCOPED_TRACE(tap);
    ASSERT_FALSE(panel->MouseDown(125, 105)) << "the strip's top holds no piece";
    // With no piece held, a release inside the strip counts as a tap. It returns false, and the
    // null outputs are accepted because there is no drop to report.
    EXPECT_FALSE(panel->MouseUp(125, 105, nullptr, nullptr));
    EXPECT_EQ(panel->type, kinds[tap]);
    EXPECT_EQ(names(*panel), shown[tap]);
    for (const auto* p : panel->pieces) EXPECT_EQ(p->sprite->frameName, p->name);
  }
  // A release outside the strip changes nothing.
  EXPECT_FALSE(panel->MouseUp(700, 500, nullptr, nullptr));
  EXPECT_EQ(names(*panel), shown.back());
  // The first piece starts at 100 + 68 = 168, so y = 170 takes hold of it. Letting go at once,
  // still inside the strip, is reported as a drop under the current kind's name.
  ASSERT_TRUE(panel->MouseDown(125, 100 + 70));
  Kivo::KivoVector2 point{0, 0};
  std::string name;
  ASSERT_TRUE(panel->MouseUp(125, 170, &point, &name));
  EXPECT_EQ(name, "v0");
}

TEST_F(Match3CheatPanelTest, AClosedStripTakesNoInputAndDrawsNothing) {
  auto panel = make();
  // Marker values, so that any write to the outputs by a refused release would show.
  Kivo::KivoVector2 point{5, 5};
  std::string name = "kept";
  // On an open strip this press would take the first piece, and the release at (125, 105) would
  // change the kind.
  EXPECT_FALSE(panel->MouseDown(125, 170));
  EXPECT_FALSE(panel->MouseDrag(300, 300));
  EXPECT_FALSE(panel->MouseUp(125, 105, &point, &name));
  EXPECT_EQ(panel->type, 0);
  EXPECT_EQ(panel->dragged, nullptr);
  EXPECT_EQ(name, "kept");
  EXPECT_FLOAT_EQ(point.x, 5);
  EXPECT_FLOAT_EQ(panel->pieces[0]->sprite->spec.transform.m21, 68);
}

// The board draws the strip after itself; here a widget stands in for it.
class StripHost : public Kivo::Widget {
 public:
  // The strip is borrowed, so it must outlive the host.
  explicit StripHost(TMatch3CheatPanel* strip) : mStrip(strip) {}
  void Draw(Kivo::Graphics* g) override { mStrip->Draw(g); }
  TMatch3CheatPanel* mStrip;
};

TEST_F(Match3CheatPanelTest, TheOpenStripDrawsItsPlateAndItsPiecesAtHome) {
  auto panel = make();
  StripHost host(panel.get());
  host.Resize(0, 0, kW, kH);
  // Added after the white board, so the strip draws over it. The host is a local variable, so it
  // has to leave the manager before the test returns.
  app_->GetWidgetManager()->AddWidget(&host);
  Screen();  // the atlas batches from its second draw on
  const gltest::Image shut = Screen();
  // This point is 10 across and about 10 down the plate, above the first piece, so it shows either
  // the board or the plate.
  EXPECT_EQ(shut.at(130, 110).r, 255) << "the white board alone";
  panel->open = true;
  Screen();
  const gltest::Image shown = Screen();
  app_->GetWidgetManager()->RemoveWidget(&host);
  EXPECT_EQ(shown.at(130, 110).r, 0x20) << "the plate";
  // Pieces "0", "2" and "5" (frames 0, 1, 2) at 68, 136 and 204 down the plate.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Samples the middle of each 16 x 16 frame, 8 in and 8 down. For i = 2 that is (128, 312),
    // where red must be 25.
    EXPECT_EQ(shown.at(128, 100 + 68 * (i + 1) + 8).r, 10 * i + 5);
  }
}

}  // namespace
