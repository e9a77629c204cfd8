// The coin panel over a headless GL surface with its layout and images in a
// temporary asset folder: the number it shows and its pulse on a driven
// clock, the drawn opacity of both layouts under a fade, and the add button
// asking the owner for the bank while the map HUD's button steps aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/panels/TGoldPanel.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/shell/panels/PanelTestSupport.h"

namespace {

constexpr int kW = 256, kH = 128;  // as the fixture's surface

const char kLayout[] = R"(<PanelSettings>
  <TGoldPanel>
    <sceneBankRect x="0" y="0" w="120" h="40"/>
    <match3BankRect x="0" y="0" w="120" h="40"/>
    <sceneOpen_bank_btn x="80" y="4" h="40"/>
    <match3Open_bank_btn x="80" y="4" h="40"/>
    <crystal_ico x="4" y="4"/>
    <sceneCrystal_text x="30" y="8" w="40" h="24"/>
    <match3Crystal_text x="30" y="8" w="40" h="24"/>
  </TGoldPanel>
  <UpperInterface>
    <label shift_x="2" y="0"/>
  </UpperInterface>
</PanelSettings>
)";

struct Fakes : shelltest::Recorder {
  int coins = 1200;
  bool hud = true, bankSale = false;
  int GetCoins() override { return coins; }
  bool GetActionActive(const std::string& kind) override { return bankSale && kind == "bank"; }
  bool HasUpperInterface() override { return hud; }
  void SetBankButtonVisible(bool on) override { rec(on ? "bank shown" : "bank hidden"); }
  void UpdateCoinsText(bool on) override { rec(on ? "coins text" : "coins text quiet"); }
};

struct Owner : Kivo::IPanelListener {
  std::vector<std::string>* log;
  void OpenBankPanel() override { log->push_back("open bank"); }
};

class GoldPanelTest : public paneltest::PanelTest {
 protected:
  void SetUp() override {
    paneltest::PanelTest::SetUp();
    Plate("images/commons/upper_interface/gui_gold", 120, 40, 0xFFFF0000);
    Plate("images/match3/interface/gold_panel", 120, 40, 0xFFFF0000);
    Plate("images/commons/upper_interface/interface_crystal", 16, 16, 0xFF0000FF);
    Plate("images/commons/buttons/shop_add", 30, 30, 0xFF00FF00);
    Plate("images/commons/upper_interface/label", 20, 10, 0xFFFFFF00);
    Start(kLayout);
    Kivo::SetNeighbours(fakes_.neighbours());
    owner_.log = &fakes_.calls;
  }
  void TearDown() override {
    if (app_) app_->GetWidgetManager()->RemoveAllWidgets(false, false);
    panel_.reset();
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    paneltest::PanelTest::TearDown();
  }
  Kivo::TGoldPanel& Make(Kivo::TGoldPanel::eGUI gui) {
    panel_.reset(new Kivo::TGoldPanel(&owner_, gui));
    panel_->SetPos({10, 20});
    app_->GetWidgetManager()->AddWidget(panel_.get());
    return *panel_;
  }

  Fakes fakes_;
  Owner owner_;
  std::unique_ptr<Kivo::TGoldPanel> panel_;
};

TEST_F(GoldPanelTest, ShowsTheCoinsAndPulsesOnlyWhenTheNumberChanges) {
  Kivo::TGoldPanel& p = Make(Kivo::TGoldPanel::GUI_MATCH3);
  EXPECT_EQ(p.ShownCoins(), 1200);  // built showing the profile, without a pulse
  EXPECT_FALSE(p.IsPulsing());

  p.UpdatePanelCoinsTextWithOffset(-50);
  EXPECT_EQ(Kivo::KivoStringToString(p.CoinString()), "1150");
  EXPECT_TRUE(p.IsPulsing());
  Frame(16);  // the first update only starts the clock
  Frame(100);
  EXPECT_NEAR(p.PulsePhase(), 0.16f, 1e-5f);  // a long frame counts 0.04 s at most

  p.UpdatePanelCoinsText();  // the reward has landed: a new pulse from the start
  EXPECT_EQ(Kivo::KivoStringToString(p.CoinString()), "1200");
  EXPECT_EQ(p.PulsePhase(), 0.0f);
  for (int i = 0; i < 7; ++i) Frame(40);  // past phase 1 the swell ends
  EXPECT_FALSE(p.IsPulsing());
  EXPECT_EQ(p.PulsePhase(), 0.0f);

  p.UpdatePanelCoinsText();  // unchanged: nothing moves
  EXPECT_FALSE(p.IsPulsing());
  fakes_.coins = 7;
  p.Refresh(true);  // a refresh shows the number without a pulse
  EXPECT_EQ(Kivo::KivoStringToString(p.CoinString()), "7");
  EXPECT_FALSE(p.IsPulsing());
}

TEST_F(GoldPanelTest, TheSwellPeaksAtAFifthLarger) {
  Kivo::TGoldPanel& p = Make(Kivo::TGoldPanel::GUI_MATCH3);
  p.UpdatePanelCoinsTextWithOffset(1);
  Frame(16);
  float highest = 0;
  for (int i = 0; i < 20; ++i) {
    Frame(25);
    highest = std::max(highest, p.CoinText()->spec.transform.m00);
  }
  EXPECT_NEAR(highest, 1.2f, 0.01f);
  EXPECT_NEAR(p.CoinText()->spec.transform.m00, 1.0f, 1e-5f);
}

struct FadeCase {
  const char* name;
  Kivo::TGoldPanel::eGUI gui;
  float fade;
  int alpha;  // of the plate and the button as drawn
};

class GoldPanelFadeTest : public GoldPanelTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(GoldPanelFadeTest, PlateAndButtonFollowTheFadeOnlyInTheMatch3Layout) {
  const FadeCase& c = GetParam();
  Kivo::TGoldPanel& p = Make(c.gui);
  p.fade = c.fade;
  Frame(16);
  const gltest::Image shot = Screen();
  // Drawn over a clear screen, a colour channel carries the opacity as drawn.
  const gltest::RGBA plate = shot.at(10 + 5, 20 + 30);  // plate only, below the icon
  EXPECT_NEAR(plate.r, c.alpha, 3);
  int button = 0;  // the add image is the only green on the screen
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (shot.at(x, y).r == 0) button = std::max<int>(button, shot.at(x, y).g);
  EXPECT_NEAR(button, c.alpha, 3);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GoldPanelFadeTest,
                         ::testing::Values(FadeCase{"Match3Half", Kivo::TGoldPanel::GUI_MATCH3, 83, 128},
                                           FadeCase{"Match3Full", Kivo::TGoldPanel::GUI_MATCH3, 166, 255},
                                           FadeCase{"SceneIgnoresFade", Kivo::TGoldPanel::GUI_SCENE, 83, 255},
                                           FadeCase{"SceneAtZero", Kivo::TGoldPanel::GUI_SCENE, 0, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PressCase {
  const char* name;
  bool hud;
  std::vector<std::string> calls;
};

class GoldPanelPressTest : public GoldPanelTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GoldPanelPressTest, TheAddButtonAsksForTheBank) {
  const PressCase& c = GetParam();
  fakes_.hud = c.hud;
  Kivo::TGoldPanel& p = Make(Kivo::TGoldPanel::GUI_SCENE);
  Frame(16);
  fakes_.calls.clear();
  p.MouseDown(95, 19, 1);
  for (int i = 0; i < 5; ++i) Frame(16);
  p.MouseUp(95, 19);
  for (int i = 0; i < 30; ++i) Frame(16);
  std::vector<std::string> seen;
  for (const auto& call : fakes_.calls)
    if (call.rfind("bank", 0) == 0 || call == "open bank") seen.push_back(call);
  EXPECT_EQ(seen, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, GoldPanelPressTest,
    ::testing::Values(
        PressCase{"WithMapHud", true, {"bank hidden", "bank shown", "open bank", "bank shown"}},
        PressCase{"WithoutMapHud", false, {"open bank"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoldPanelTest, APressOutsideTheButtonDoesNothing) {
  Kivo::TGoldPanel& p = Make(Kivo::TGoldPanel::GUI_SCENE);
  Frame(16);
  p.MouseDown(5, 5, 1);
  p.MouseUp(5, 5);
  for (int i = 0; i < 30; ++i) Frame(16);
  EXPECT_FALSE(fakes_.called("open bank"));
}

TEST_F(GoldPanelTest, GoingAwayRefreshesTheHudAndShowsItsBankButton) {
  Make(Kivo::TGoldPanel::GUI_SCENE);
  fakes_.calls.clear();
  app_->GetWidgetManager()->RemoveWidget(panel_.get());
  panel_.reset();
  EXPECT_EQ(fakes_.calls, (std::vector<std::string>{"coins text quiet", "bank shown"}));
}

}  // namespace
