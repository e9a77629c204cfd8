/*
 * Builds and takes down the world the bank's tests run in, and holds the helpers that drive a
 * window through it. The first fixture writes content and tables to a temporary folder, starts the
 * desktop bench over it, loads an empty profile and takes the store instance; the second adds the
 * bank's own art, layout, texts and clock. Time moves only through Frame, so the helpers wait by
 * counting frames until a condition holds. Much of the state is global, and TearDown has to undo
 * what SetUp installed.
 */
#include "tests/economy/bank/BankTestSupport.h"

#include "KivoRavez/util/PathUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "halvex/android/Tools.h"
#include "halvex/android/MIAPInterface.h"
#include "host/FileUtils.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/jvm/TestJvm.h"

namespace banktest {

void EconomyWindowTest::SetUp() {
  economytest::EconomyWindowTest::SetUp();
  TESTJVM_REQUIRE();
  ASSERT_EQ(testsupport::runContentScript("make_social_content.py", dir_.path()), 0);
  ASSERT_TRUE(storetest::WriteTables(dir_.path()));
  // The tables above are written into this folder first; the bench and the store then start with
  // the folder already filled.
  host::FileUtils::getInstance()->setAssetRoot(dir_.path() + "/");
  const std::string data = testsupport::useAppDataFolder(dir_.file("data"));
  Kivo::gAppDataFolder = Kivo::StringToKivoString(data);
  ASSERT_TRUE(bench.start({"--assets", dir_.path(), "--app-data", dir_.file("device")}));
  profile = GamePlay::PlayerProfile::GetProfile();
  profile->LoadProfile(Json::Value());
  TriggerSystem::SetInstance(&triggers);
  Kivo::StoreKitFlow::sMapHud = []() -> Kivo::IBankListener* { return nullptr; };
  store = Kivo::StoreKit::GetInstance();
}

void EconomyWindowTest::TearDown() {
  // Widgets go first: the stage is emptied and the delete list processed while the store, the
  // profile and the data manager still exist.
  stage_->CleanUp();
  app_->ProcessSafeDeleteList();
  Kivo::StoreKit::ShutDown();
  MIAPInterface::cleanup();
  GamePlay::PlayerProfile::Shutdown();
  Kivo::DataManager::Shutdown();
  // The trigger system is a member of the fixture, so the global pointer to it is cleared before
  // the fixture dies.
  TriggerSystem::SetInstance(nullptr);
  Kivo::SetAppDataFolderSource(nullptr);
  economytest::EconomyWindowTest::TearDown();
}

void EconomyWindowTest::Frame() {
  bench.frame();
  // The fixed step makes frame counts stand for time: the 600 frames FramesUntil allows by default
  // are 10 seconds.
  store->Update(1.0f / 60.0f);
  Step(1.0f / 60.0f, &owner);
}

void EconomyWindowTest::PanelPictures() {
  picture("images/commons/upper_interface/gui_gold", 24, 16, 0xFFFF00FFu);
  picture("images/match3/interface/gold_panel", 24, 16, 0xFF00FFFFu);
}

// Samples one pixel 2 in from the expected left edge and one 2 outside it. The first must have the
// panel's colour, the second must not, which brackets the edge. Both pictures have full blue, so
// red and green alone tell them apart.
void EconomyWindowTest::ExpectPanelAt(bool scene, int x, int y) {
  // The window's fade is known from its first drawing; the panel takes it
  // on the next frame.
  Screen();
  Frame();
  const gltest::Image screen = Screen();
  const gltest::RGBA inside = screen.at(x + 2, y + 2), outside = screen.at(x - 2, y + 2);
  const int r = scene ? 255 : 0, g = scene ? 0 : 255;
  EXPECT_EQ(int(inside.r), r);
  EXPECT_EQ(int(inside.g), g);
  EXPECT_EQ(int(inside.b), 255);
  EXPECT_FALSE(outside.r == r && outside.g == g && outside.b == 255);
}

void BankTest::SetUp() {
  EconomyWindowTest::SetUp();
  picture("images/bank/btn_buy_1", 100, 40, 0xFF2060C0u);
  for (int n = 1; n <= 6; ++n) picture("images/bank/gold_" + std::to_string(n), 30, 30, 0xFFE0C020u);
  picture("images/buy_lives/coin", 10, 10, 0xFFFFD000u);
  picture("art/close", 20, 20, 0xFFC02020u);
  picture("art/border_1", 8, 8, 0xFF804020u);
  picture("art/border_2", 8, 8, 0xFF804020u);
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root>
      <group name="common">
        <res name="window.border_1" image="art/border_1"/>
        <res name="window.border_2" image="art/border_2"/>
        <res name="btn.close" image="art/close"/>
      </group></root>)"));
  // Reads the res.xml written just above, so the file has to exist by now.
  TResourceManager::GetInstance()->LoadCommon();
  ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/bank_window.xml"),
                                     R"(<root fw="760" fh="400" bgx="0" bgy="0" w="760" h="400"/>)"));
  std::string panel = R"(<BankWindow><mOrigin x="20" y="100"/><title x="10" y="10" w="740" h="40"/>
      <offsetPos x="0"/><shift_button_text y="10"/><exitBtn x="720" y="10"/><timer y="60"/>
      <sale x="380" y="120"/><dragon x="600" y="20"/>
      <plus x="6" y="2"/><pu_txt y="8"/>
      <percent_rect w="60"/><discount_text x="4" y="6"/><discount x="50" y="-50"/>
      <sceneGoldPanel x="30" y="10"/><match3GoldPanel x="50" y="12"/>)";
  // These three tags stay open here; the loop adds one y attribute for each bundle, and they are
  // closed after it.
  std::string popular = "<popular x=\"2\"", best = "<best x=\"403\"",
              bonus = "<bonus_item x=\"40\" w=\"40\" h=\"40\" w_boost=\"36\" h_boost=\"30\" "
                      "w_pu=\"20\" h_pu=\"24\"";
  for (int n = 1; n <= 6; ++n) {
    // Names count from 1 but the y attributes from 0. For n = 3, x is 10 + 120 * 2 = 250, so
    // buyButton_3 stands at 250, and popular gets y2="140", bonus_item y2="253".
    const std::string x = std::to_string(10 + 120 * (n - 1)), i = std::to_string(n), k = std::to_string(n - 1);
    panel += "<buyButton_" + i + " x=\"" + x + "\" y=\"300\" offset=\"0\" w=\"90\"/>";
    panel += "<goldPos_" + i + " x=\"" + x + "\" y=\"150\"/>";
    panel += "<reward_" + i + " x=\"" + x + "\" y=\"200\" w=\"100\" h=\"30\" offset_y=\"12\" offset_old_y=\"26\"/>";
    popular += " y" + k + "=\"" + std::to_string(80 + 20 * n) + "\"";
    best += " y" + k + "=\"" + std::to_string(80 + 20 * n) + "\"";
    bonus += " y" + k + "=\"" + std::to_string(250 + n) + "\"";
  }
  panel += popular + "/>" + best + "/>" + bonus + "/>";
  layout(panel + "</BankWindow>");
  texts(R"(<String id="IDS_BANK_TITLE">Bank</String><String id="IDS_SHOW_ACTION_DAY">d </String>)"
        R"(<String id="BankAction">Sale ends in</String>)");
  economy::Clocks clocks;
  // Reads the member at each call, so a test can move the server time midway. It captures the
  // fixture, which is why TearDown resets the clocks.
  clocks.serverSeconds = [this] { return serverNow; };
  economy::SetClocks(clocks);
  // Signed in: no invitation to sign in stands between a test and its presses.
  if (signIn) Tools::LoginToGoogle();
}

void BankTest::TearDown() {
  economy::ResetClocks();
  EconomyWindowTest::TearDown();
}

Kivo::Bank* BankTest::OpenBank(int needed, const char* source) {
  auto* bank = new Kivo::Bank(Kivo::TRect<int>(700, 20, 40, 20), &coins, false, source);
  bank->mCoinsNeeded = needed;
  Open(L"bankWindow", bank);
  return bank;
}

void BankTest::Rest(Kivo::Bank* bank) {
  ASSERT_TRUE(FramesUntil([&] { return bank->GetFlyState() == Kivo::FlyingWindow::kIdle; }));
}

// The pop count is taken beforehand, so this also works when the owner has already logged other
// closes. Buttons 0 to 5 buy; 6 closes.
void BankTest::Close(Kivo::Bank* bank) {
  const size_t pops = owner.pops.size();
  Rest(bank);
  bank->ButtonDepress(6);
  ASSERT_TRUE(FramesUntil([&] { return owner.pops.size() == pops + 1; }));
}

void BankTest::Press(Kivo::Bank* bank, int n) {
  Rest(bank);
  bank->ButtonDepress(n - 1);
}

// Walks the record line by line from the offset and keeps lines that start with Swrve or Upsight
// and contain "Bank". A last line without a newline still counts; an offset at or past the end
// gives an empty list.
std::vector<std::string> BankReports(const std::string& log, size_t from) {
  std::vector<std::string> lines;
  size_t at = from;
  while (at < log.size()) {
    size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(at, end - at);
    const bool analytics = line.rfind("Swrve", 0) == 0 || line.rfind("Upsight", 0) == 0;
    if (analytics && line.find("Bank") != std::string::npos)
      lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

}  // namespace banktest
