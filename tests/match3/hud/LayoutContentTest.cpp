// Where the content's layout puts a timer level's clock: its icon (the
// picture the content scripts draw) and the time beside it, in the free
// strip left of the board's frame, clear of the coins plate above, and the
// moves count still on the moves plate that the icon's corner shares; and
// a comic's skip button wholly on the game screen.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/foundation/stage/StageArt.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/match3/board/ContentScriptTest.h"

namespace {

struct Box {
  int x0, y0, x1, y1;
};

// A PNG's width and height from its header chunk.
bool PngSize(const std::string& path, int& w, int& h) {
  std::ifstream f(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  auto be = [&](int at) {
    return static_cast<int>((uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
                            (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]));
  };
  w = be(16);
  h = be(20);
  return true;
}

// The content's layout file over the pictures one content script makes.
class LayoutContentTest : public contenttest::ContentScriptTest {
 protected:
  explicit LayoutContentTest(std::string script) : ContentScriptTest(std::move(script)) {}
  const std::map<std::string, int>& Group(const wchar_t* name) {
    std::filesystem::create_directories(asset("properties"));
    EXPECT_TRUE(testsupport::writeFile(
        asset("properties/panels_settings.xml"),
        testsupport::readFile(testsupport::sourceDir() +
                              "/content/assets/properties/panels_settings.xml")));
    Kivo::Settings::ExtractInterfaceSettings_all();
    return Kivo::Settings::ExtractInterfaceSettings(std::wstring(name));
  }
};

class TimerLayoutContentTest : public LayoutContentTest {
 protected:
  TimerLayoutContentTest() : LayoutContentTest("make_tutorial_art.py") {}
};

class ComicLayoutContentTest : public LayoutContentTest {
 protected:
  ComicLayoutContentTest() : LayoutContentTest("make_comix_art.py") {}
};

TEST_F(TimerLayoutContentTest, TheClockIconAndTheTimeStandSideBySideLeftOfTheBoard) {
  const std::map<std::string, int>& layout = Group(L"TMatch3Timer");
  auto key = [&](const char* k) { return StageArt::Setting(layout, k); };
  int iconW = 0, iconH = 0;
  ASSERT_TRUE(PngSize(asset("images/match3/interface/time.png"), iconW, iconH));
  ASSERT_GT(iconW, 0);

  const Box icon{key("cover_x"), key("cover_y"), key("cover_x") + iconW, key("cover_y") + iconH};
  const Box time{key("text_x"), key("text_y"), key("text_x") + key("text_w"),
                 key("text_y") + key("text_h")};
  const Box count{key("text_num_x"), key("text_num_y"), key("text_num_x") + key("text_w"),
                  key("text_num_y") + key("text_h")};
  // "00:00" in the counter's 75 font runs about 15 units past its box on
  // either side; the board's frame starts at 359, the coins plate ends at 96.
  const int kSpill = 15, kFrameX = 359, kCoinsBottom = 96;
  EXPECT_GE(icon.x0, 0);
  EXPECT_GE(icon.y0, kCoinsBottom);
  EXPECT_LE(icon.x1 + kSpill, time.x0);
  EXPECT_LE(time.x1 + kSpill, kFrameX);
  // Level with each other: the icon's middle at the time's middle.
  EXPECT_NEAR((icon.y0 + icon.y1) / 2.0, (time.y0 + time.y1) / 2.0, 5.0);
  // The moves count stays centred on the moves plate whose corner the icon takes.
  EXPECT_EQ(count.x0, icon.x0);
  EXPECT_EQ(count.y0, icon.y0);
}

// The button is placed by its centre; a missing group would put it half off
// the top-left corner.
TEST_F(ComicLayoutContentTest, TheSkipButtonStandsWhollyOnTheGameScreen) {
  const std::map<std::string, int>& layout = Group(L"Comix");
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(asset("commons/buttons/skip_btn.png"), w, h));
  for (const char* x : {"skip_pos_x", "skip_pos_de_x"}) {
    SCOPED_TRACE(x);
    const Box b{StageArt::Setting(layout, x) - w / 2, StageArt::Setting(layout, "skip_pos_y") - h / 2,
                StageArt::Setting(layout, x) + w / 2, StageArt::Setting(layout, "skip_pos_y") + h / 2};
    EXPECT_GE(b.x0, 0);
    EXPECT_GE(b.y0, 0);
    EXPECT_LE(b.x1, 1334);
    EXPECT_LE(b.y1, 750);
  }
}

}  // namespace
